// What the templates read of a structure curve: whether it is closed and
// its control points with their sewing data. Kept apart so that the path
// code needs no knowledge of the structure curve's own headers.
#pragma once

#include <vector>

#include "platform/types.h"

class CGDPPrimitive;
struct CGCtrlPointRec;

struct CDesignCurvePoint {
    CPoint pos;
    int kind = 0;
    int speed = -1;                          // sewing speed level 0..3, -1 none
    const CGCtrlPointRec* record = nullptr;  // attachment record, owned by the curve
};

// False when the element is no structure curve.
bool IsClosedDesignCurve(const CGDPPrimitive* element);
bool GetDesignCurvePoints(const CGDPPrimitive* element, int size, std::vector<CDesignCurvePoint>& out);
