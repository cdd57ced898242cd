// Finding the line of a piece under the cursor for the grading tools that
// work on whole lines: an outline or inner-outline span between two control
// points (its kind and base-size polyline), or a whole assistant line.
#pragma once

#include "model/curves/pattern_curve.h"
#include "model/piece_element.h"
#include "platform/types.h"

class CGPPrimitive;
class CGPattern;
class CGStyle;

struct CGradeLinePick {
    CGPPrimitive* element = nullptr;
    CCtrlPointPtrs ctrl;   // an outline span's control points; empty for an assistant line
    int kind = 0;
    CPointList polyline;   // in the piece's coordinates, in the size it was found in
    bool operator==(const CGradeLinePick&) const = default;
};

// The polyline of an assistant line's structure curve in the size, closed
// when the curve is closed and has more than two points; empty when the
// line shows no structure curve.
CPointList AssistantLinePolyline(const CGPPrimitive* line, int size);

// The nearest line within tol (model units) of the view point among the
// work-area pieces that are not linked twins (or on that one piece), in the
// size: outline spans of outlines and inner outlines, whole assistant lines,
// as the types ask.
bool FindGradeLineAt(const CGStyle* style, CPoint view, double tol, int size, CGradeLinePick& out,
                     int types = kOutline | kInnerOutline | kAssistantLine, const CGPattern* only = nullptr);
