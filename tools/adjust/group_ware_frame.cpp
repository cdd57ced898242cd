#include "tools/adjust/group_ware_frame.h"

#include <cmath>

#include "geometry/point_transforms.h"
#include "geometry/units.h"

namespace {

double FrameSideLength(CPoint a, CPoint b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

}  // namespace

double CGroupWareFrame::Width() const { return FrameSideLength(lt, rt); }
double CGroupWareFrame::Height() const { return FrameSideLength(lt, lb); }

CGroupWareFrame GroupWareFrameOf(const CRect& rect) {
    CGroupWareFrame f;
    f.lt = CPoint(rect.left, rect.top);
    f.rt = CPoint(rect.right, rect.top);
    f.rb = CPoint(rect.right, rect.bottom);
    f.lb = CPoint(rect.left, rect.bottom);
    f.centre = CPoint(RoundToInt((rect.left + rect.right) / 2.0), RoundToInt((rect.top + rect.bottom) / 2.0));
    return f;
}

void GroupWareScale(const CGroupWareFrame& start, const CGroupWareFrame& work, double& sx, double& sy) {
    const double w0 = start.Width();
    const double h0 = start.Height();
    sx = w0 > 0 ? work.Width() / w0 : 1.0;
    sy = h0 > 0 ? work.Height() / h0 : 1.0;
}

CGroupWareFrame RebuildGroupWareFrame(const CGroupWareFrame& start, CPoint centre, double angle, double w, double h) {
    const double w0 = start.Width();
    const double h0 = start.Height();
    const double sx = w0 > 0 ? w / w0 : 1.0;
    const double sy = h0 > 0 ? h / h0 : 1.0;
    const double sinA = std::sin(angle);
    const double cosA = std::cos(angle);
    const CPoint c = start.centre;
    auto map = [&](CPoint p) {
        CPoint q(RoundToInt((p.x - c.x) * sx) + c.x, RoundToInt((p.y - c.y) * sy) + c.y);
        RotatePoint(q, c.x, c.y, sinA, cosA);
        return q + (centre - c);
    };
    CGroupWareFrame f;
    f.lt = map(start.lt);
    f.rt = map(start.rt);
    f.rb = map(start.rb);
    f.lb = map(start.lb);
    f.centre = centre;
    return f;
}
