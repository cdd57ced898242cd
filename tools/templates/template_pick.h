// Finding the sewing-template line under the cursor, for the tools that
// work on whole template elements.
#pragma once

#include "platform/types.h"

class CGStyle;
class CGPattern;
class CGPLaserTemplate;
class CPickResult;

// The template element of the base size whose line (or mark point) lies
// nearest to the view point within tolerance (model units), on the pieces
// in the work area that are not linked twins (only on piece when given);
// at receives the view point in the piece's coordinates. Null when none.
CGPLaserTemplate* FindTemplateAt(CGStyle* style, CPoint view, double tolerance, CGPattern* piece, CPoint& at);

// Makes pick the whole-element pick of the template under the view point
// (FindTemplateAt); false, with pick untouched, when there is none.
bool PickTemplateAt(CGStyle* style, CPoint view, double tolerance, CGPattern* piece, CPickResult& pick);
