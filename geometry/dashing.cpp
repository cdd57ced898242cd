#include "geometry/dashing.h"

#include <cmath>
#include <cstdlib>

#include "geometry/arcs.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"

namespace {

double Dist(CPoint a, CPoint b) {
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// Cuts the remainder at its point `length` from the start: the head goes to
// `head` (when wanted) and the remainder becomes the tail. False when the
// remainder is shorter than that, or the cut would not shorten it.
bool CutFront(int unitsPerMM, CPointList& rest, double length, CPointList* head) {
    CPoint at;
    if (!PointAtDistanceFromPos(rest, 0, length, &at)) return false;
    CPointList tail;
    GetPolylineTail(unitsPerMM, rest, at, tail);
    if (head) GetPolylineHead(unitsPerMM, rest, at, *head);
    // A tail as long as the remainder would never end the walk.
    if (tail.size() > rest.size() || (tail.size() == rest.size() && tail.front() == rest.front()))
        tail.clear();
    rest = std::move(tail);
    return true;
}

}  // namespace

void DashPolyline(int unitsPerMM, const CPointList& polyline, int dash, int gap,
                  std::vector<CPointList>& out) {
    out.clear();
    const double dashLen = std::abs(static_cast<double>(dash));
    const double gapLen = std::abs(static_cast<double>(gap));
    if (gapLen == 0.0) {
        if (!polyline.empty()) out.push_back(polyline);
        return;
    }
    if (dashLen == 0.0) return;
    CPointList rest(polyline);
    RemoveDuplicatePoints(rest);
    if (rest.size() < 2) return;

    // A line that closes on itself keeps its closing stretch as a gap.
    if (rest.size() >= 3 && Dist(rest.front(), rest.back()) < unitsPerMM * 0.05 &&
        PolylineLength(rest) > dashLen + gapLen) {
        CPoint end;
        PointAtDistanceFromPos(rest, static_cast<int>(rest.size()) - 1, -gapLen, &end);
        CPointList head;
        GetPolylineHead(unitsPerMM, rest, end, head);
        rest = std::move(head);
    }
    while (rest.size() >= 2) {
        CPointList piece;
        if (!CutFront(unitsPerMM, rest, dashLen, &piece)) {
            out.push_back(std::move(rest));
            return;
        }
        out.push_back(std::move(piece));
        if (rest.size() < 2 || !CutFront(unitsPerMM, rest, gapLen, nullptr)) return;
    }
}

void CircleChainAlongPolyline(const CPointList& polyline, int radius, int spacing, double tol,
                              std::vector<CPointList>& out) {
    out.clear();
    const double r = std::abs(static_cast<double>(radius));
    const double step = std::abs(static_cast<double>(spacing));
    tol = std::fabs(tol);
    if (polyline.empty() || r == 0.0 || step == 0.0 || tol == 0.0) return;
    for (long long k = 0;; ++k) {
        CPoint centre;
        if (!PointAtDistanceFromPos(polyline, 0, static_cast<double>(k) * step, &centre)) return;
        CPointList circle;
        const CPoint onCircle{RoundToInt(centre.x + r), centre.y};
        if (!CircleToPolyline(centre, onCircle, circle, tol) || circle.size() <= 2) return;
        out.push_back(std::move(circle));
    }
}
