// Where two lines meet at a corner and which parts of them remain. The
// lines are polylines in one frame; the results are the two kept legs, each
// running in its own line's direction, and the corner point they share.
// Tolerances are in model units of a style with upm units per millimetre.
#pragma once

#include "platform/types.h"

struct CCornerLegs {
    CPoint corner;
    CPointList leg1;
    CPointList leg2;
};

// Two lines clicked at s1 and s2: they are cut at their crossing nearest to
// s2, or extended (near ends first, then far ends, then both rays) to meet,
// and each keeps the part on the side of its click. False, legs empty, when
// the lines do not meet or a leg keeps fewer than two points.
bool ComputeCornerLegs(int upm, const CPointList& p1, CPoint s1, const CPointList& p2, CPoint s2,
                       CCornerLegs& out);

// Two lines and a point in one of the angles between them: the two arms
// that bound the angle holding the point. False when no angle holds it.
bool ChooseCornerArms(int upm, const CPointList& p1, const CPointList& p2, CPoint choice, CCornerLegs& out);
