#include "geometry/point_lists.h"

#include <algorithm>
#include <cstdlib>

void RemoveDuplicatePoints(CPointList& list) {
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

void RemoveDuplicatePointsClosed(CPointList& list) {
    RemoveDuplicatePoints(list);
    if (list.size() >= 2 && list.back() == list.front()) list.pop_back();
}

bool IsSameDirection(CPoint a, CPoint b, CPoint c, CPoint d) {
    auto agree = [](double u, double v) { return (u >= 0 && v >= 0) || (u <= 0 && v <= 0); };
    return agree(double(a.x) - b.x, double(c.x) - d.x) && agree(double(a.y) - b.y, double(c.y) - d.y);
}

double GetSegmentRatio(CPoint pt, CPoint p1, CPoint p2) {
    if (p1 == p2) return 0.0;
    const double dx = double(p2.x) - p1.x;
    const double dy = double(p2.y) - p1.y;
    if (std::abs(dy) > std::abs(dx)) return (double(pt.y) - p1.y) / dy;
    return (double(pt.x) - p1.x) / dx;
}

double SignedArea(const CPointList& list) {
    const std::size_t n = list.size();
    if (n < 3) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const CPoint& prev = list[(i + n - 1) % n];
        const CPoint& next = list[(i + 1) % n];
        sum += double(list[i].x) * (double(next.y) - prev.y);
    }
    return sum / 2.0;
}

CRect RectFrom2Points(CPoint p1, CPoint p2) {
    return CRect(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x) + 1,
                 std::max(p1.y, p2.y) + 1);
}
