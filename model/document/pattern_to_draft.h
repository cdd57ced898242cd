// Tracing pattern pieces back into structure lines: the base size of a
// piece's outlines, inner outlines, points and assistant lines, and on
// request its marks (drill and button holes, texts, notches, darts and
// pleats), becomes new structure points, curves and texts of the style,
// where the piece lies in the work area and the same in every size.
#pragma once

#include "platform/types.h"

class CGPattern;

// The colour, style and width the new lines take.
struct CSketchLines {
    COLORREF colour = 0;
    int style = 0;
    int width = 1;
};

// The control-point kind a piece curve's kind becomes on a structure curve:
// corners and span ends 1, curve points 2 and 4, arc points 8, else 0.
int SketchCtrlPointKind(int pieceKind);
// Traces one piece, its marks too when asked; the number of structure
// curves made.
int PatternToDraftSketch(CGPattern& pattern, const CSketchLines& lines, bool withMarks = false);
