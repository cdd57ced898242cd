// Where the edge points of a pleat end go when its width changes. An end
// opened to width w about its middle m takes two points at w/2 on either
// side of the pleat axis, at right angles to the axis from m towards the
// other end; the one on the side of the reference point q (the outline
// point before the pleat) becomes the first edge point (P1 or P2), the
// other the second (P3 or P4). The two always take different places: when
// q lies on the axis, and no side can be told, the point turned
// counter-clockwise from the axis (+90 degrees) is the first.
#pragma once

#include "platform/types.h"

struct CPleatEndPoints {
    CPoint first;    // on q's side
    CPoint second;
};

// Width 0 (or an axis of no length) closes the end at m.
CPleatEndPoints PlacePleatEnd(CPoint m, CPoint towards, CPoint q, double width);

// 1 when x and q lie on the same side of the line through l1 and l2, 0
// when the segment x-q crosses it, -1 when q (or x) lies on the line, or
// the line has no direction.
int PleatSideOf(CPoint x, CPoint q, CPoint l1, CPoint l2);

// A pleat made on the piece widened or narrowed at one end from its old
// width to width: each of the end's two edge points p (first) and q
// (second) moves by half the change, away from or towards the other, so
// that the end keeps its middle; width 0 closes the end at its middle. An
// end that was closed (p equal to q) opens across the line towards
// `towards` (the other end's middle), the first point on ref's side.
CPleatEndPoints ResizePleatEnd(CPoint p, CPoint q, CPoint towards, CPoint ref, int oldWidth, int width);
