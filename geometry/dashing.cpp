#include "geometry/dashing.h"

#include <cfloat>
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

// The points at growing distances from the start of a polyline, each exactly
// as PointAtDistanceFromPos from the first vertex gives it, but walking on
// from the previous one instead of from the start: the lengths are summed in
// the same order, so the same segment is reached with the same sum.
class ForwardWalk {
public:
    explicit ForwardWalk(const CPointList& list) : list_(list), p0_(list.front()), p1_(list.front()) {}

    // d must not be smaller than the distance of the previous call.
    bool At(double d, CPoint& out) {
        if (std::fabs(d) <= DBL_MIN) {
            out = list_.front();
            return true;
        }
        const std::size_t n = list_.size();
        while (next_ < n && walked_ < d) {
            p0_ = p1_;
            p1_ = list_[next_++];
            len_ = Dist(p0_, p1_);
            walked_ += len_;
        }
        if (walked_ < d) {
            out = list_.back();
            return false;
        }
        const double e = walked_ - d;
        out = {p1_.x + RoundToInt(e / len_ * (static_cast<double>(p0_.x) - p1_.x)),
               p1_.y + RoundToInt(e / len_ * (static_cast<double>(p0_.y) - p1_.y))};
        return true;
    }

private:
    const CPointList& list_;
    std::size_t next_ = 0;
    double walked_ = 0.0, len_ = 0.0;
    CPoint p0_, p1_;
};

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
    // A polyline of one point has no distance to walk.
    if (polyline.size() < 2 || r == 0.0 || step == 0.0 || tol == 0.0) return;
    ForwardWalk walk(polyline);
    for (long long k = 0;; ++k) {
        CPoint centre;
        if (!walk.At(static_cast<double>(k) * step, centre)) return;
        CPointList circle;
        const CPoint onCircle{RoundToInt(centre.x + r), centre.y};
        if (!CircleToPolyline(centre, onCircle, circle, tol) || circle.size() <= 2) return;
        out.push_back(std::move(circle));
    }
}
