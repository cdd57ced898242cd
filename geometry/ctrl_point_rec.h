// A typed control point kept by value in lists by the control-point curve
// builders and by the converters of the formula-method designs.
#pragma once

#include <vector>

#include "platform/types.h"

struct CCtrlPointRec {
    CPoint point;   // position
    int type = 0;   // kind of the point; the curve builders fix types 1 and 3
    int extra = 0;  // a further value carried with the point

    CCtrlPointRec() = default;
    CCtrlPointRec(CPoint p, int t, int e) : point(p), type(t), extra(e) {}
    friend bool operator==(const CCtrlPointRec&, const CCtrlPointRec&) = default;
};

using CCtrlPointList = std::vector<CCtrlPointRec>;
