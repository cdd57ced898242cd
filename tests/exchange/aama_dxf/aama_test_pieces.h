// Small builders the AAMA/ASTM writer tests share.
#pragma once

#include <memory>

#include "model/curves/curve_kinds.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"

// A straight structure line of the piece from a to b (a dart's leg line or
// a pleat's line shape).
inline CGDCurve* AddAamaTestLine(CGPattern* piece, CGDPoint* a, CGDPoint* b) {
    auto curve = std::make_unique<CGDCurve>(piece, RGB(200, 0, 0), 1);
    CtrlPointOwnedList list;
    for (CGDPoint* p : {a, b}) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = CPK_CORNER;
        cp->designPoint = p;
        list.push_back(std::move(cp));
    }
    curve->SetCtrlPoints(std::move(list));
    CGDCurve* raw = curve.get();
    piece->AddDesignElement(std::move(curve));
    return raw;
}
