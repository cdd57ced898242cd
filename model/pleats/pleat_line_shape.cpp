#include <memory>

#include "model/pattern.h"
#include "model/pleats/pleat_frame.h"
#include "model/structure/design_curve.h"

CGDPPrimitive* AddStraightLineShape(CGPattern* pattern, CGDPoint* a, CGDPoint* b) {
    if (!pattern || !a || !b) return nullptr;
    CtrlPointOwnedList points;
    for (CGDPoint* p : {a, b}) {
        auto c = std::make_unique<CGDCtrlPoint>();
        c->kind = 1;
        c->designPoint = p;
        points.push_back(std::move(c));
    }
    auto shape = std::make_unique<CGDCurve>(pattern, 0xFFFFFF, 1);
    shape->SetCtrlPoints(std::move(points));
    CGDPPrimitive* raw = shape.get();
    pattern->AddDesignElement(std::move(shape));
    return raw;
}
