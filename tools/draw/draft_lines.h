// The changes the drafting tools make to a style: a new structure line
// through design points, on the style's structure drawing or inside a piece
// (where an internal line shows it in every size). The tools collect picks
// and call these; each takes plain values and adds what it makes to its
// owner before it returns.
#pragma once

#include <vector>

#include "platform/types.h"

class CGStyle;
class CGPattern;
class CGDPoint;
class CGDCurve;
class CGPAssistantLine;
class CGPPrimitive;
class CPickResult;

// Kinds of the control points of a drafted line.
enum : int { kDraftCorner = 1, kDraftSmooth = 2 };

struct CDraftPoint {
    CGDPoint* point = nullptr;
    int kind = kDraftCorner;
};

struct CDraftLine {
    CGDCurve* curve = nullptr;
    CGPAssistantLine* line = nullptr;   // on a piece: the internal line showing the curve
};

// A line through the points with the current line colour, type and width.
// On a piece the curve belongs to the piece, hidden, and a new internal line
// shows it in every size, its ends tied to the outlines they were picked on
// (startOutline, endOutline; null for none). The line is closed when its
// first and last points are one point, or when closed is set. The first and
// last control points are grade points. Null for fewer than two points.
CDraftLine AddDraftLine(CGStyle* style, CGPattern* pattern, const std::vector<CDraftPoint>& points, bool closed,
                        CGPPrimitive* startOutline = nullptr, CGPPrimitive* endOutline = nullptr);

// The line-shape values of the settings on a new curve: the shape's height
// and spacing, and with line type 130 and a chosen shape the figure itself,
// scaled from the shape's units per mm to the curve's style's.
void ApplyCurrentLineShape(CGDCurve* curve);

// Shows an existing or made design point: on the style the point is shown,
// on a piece a point element is added to every size.
void ShowDraftPoint(CGStyle* style, CGPattern* pattern, CGDPoint* point);

// A pick of a whole mark on a piece (a drill hole, a buttonhole, any mark
// when onlyHoles is false) stands for the design point the mark is anchored
// to, or for a free position when it has none.
void TakeMarkAnchor(CPickResult& pick, bool onlyHoles);

// A point of one frame (a piece's own coordinates, or the model for null)
// in another: through the work area placement of both pieces.
CPoint CarryPoint(CPoint p, CGPattern* from, CGPattern* to);
