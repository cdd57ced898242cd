#include "model/sewing_template/design_curve_points.h"

#include "model/structure/design_curve.h"

bool IsClosedDesignCurve(const CGDPPrimitive* element) {
    const auto* curve = dynamic_cast<const CGDCurve*>(element);
    return curve && curve->IsClosed();
}

bool GetDesignCurvePoints(const CGDPPrimitive* element, int size, std::vector<CDesignCurvePoint>& out) {
    out.clear();
    const auto* curve = dynamic_cast<const CGDCurve*>(element);
    if (!curve) return false;
    CtrlPointList points;
    curve->GetCtrlPoints(points);
    for (const CGDCtrlPoint* c : points)
        if (c && c->designPoint) out.push_back({c->designPoint->GetPosition(size), c->kind, c->speed, c->attachRecord.get()});
    return true;
}
