#include "test_kinds.h"

#include "geometry/polylines.h"

bool TestElement::FindNearestCtrlPoint(int size, CPoint p, double tol, CGDPPrimitive*& point, double& distance) {
    double best = 1.7976931348623157e308;
    for (CGDPPrimitive* r : refs) {
        auto* q = dynamic_cast<CGDPoint*>(r);
        if (!q) continue;
        double d = 0;
        DistanceD(p, q->GetPosition(size), d);
        if (d < best) {
            best = d;
            point = q;
        }
    }
    if (best > tol) return false;
    distance = best;
    return true;
}
