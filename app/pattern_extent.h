// The part of the model that the pattern pieces of the work area cover, the
// same rule the view scrolls and zooms by; the document's preview needs it
// without a view.
#pragma once

#include "platform/types.h"

class CGStyle;
class CGPattern;

// Every shown size of the pattern, placed, in model units.
CRect PatternSizesRect(const CGStyle& style, CGPattern& pattern);
// The work-area pieces (linked twins left out); empty while the pieces are
// hidden.
CRect StylePatternExtent(const CGStyle& style);
