#include "geometry/transforms.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "geometry/circles.h"
#include "geometry/lines.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "geometry/units.h"

namespace {

constexpr int kNoIntDistance = 2147483647;

// Turn about o by the angle of o->b minus that of o->a, scaling the component
// along o->a by k and, for a similarity, the component across it too.
struct CarryAbout {
    CPoint o;
    double sinA, cosA, sinB, cosB, k;
    bool scaleAcross;

    CarryAbout(CPoint o_, CPoint a, CPoint b, bool similarity) : o(o_), scaleAcross(similarity) {
        const double alpha = GetAngle(o, a), beta = GetAngle(o, b);
        sinA = std::sin(-alpha);
        cosA = std::cos(-alpha);
        sinB = std::sin(beta);
        cosB = std::cos(beta);
        k = std::hypot(double(b.x) - o.x, double(b.y) - o.y) / std::hypot(double(a.x) - o.x, double(a.y) - o.y);
    }
    CPoint operator()(CPoint q) const {
        const double dx = double(q.x) - o.x, dy = double(q.y) - o.y;
        const double u = (dx * cosA - dy * sinA) * k;
        double v = dx * sinA + dy * cosA;
        if (scaleAcross) v *= k;
        return CPoint(RoundToInt(o.x + u * cosB - v * sinB), RoundToInt(o.y + u * sinB + v * cosB));
    }
};

void CarryList(CPoint o, CPoint a, CPoint b, const CPointList& in, CPointList& out, bool similarity) {
    if (a == b || o == a || o == b) {
        out = in;
        return;
    }
    const CarryAbout carry(o, a, b, similarity);
    CPointList result;
    result.reserve(in.size());
    for (const CPoint& q : in) result.push_back(carry(q));
    out = std::move(result);
}

// Below this many pairs a plain scan is quicker than sorting.
constexpr long long kSortedSearchThreshold = 4096;

// NearestListPoint over points sorted by x: the same point the plain scan
// finds (smallest rounded distance, first in list order among equals).
class SortedPoints {
public:
    explicit SortedPoints(const CPointList& list) : list_(list), order_(list.size()) {
        std::iota(order_.begin(), order_.end(), 0);
        std::sort(order_.begin(), order_.end(), [&](int a, int b) { return list[a].x < list[b].x; });
    }
    int Nearest(CPoint p, int& dist) const {
        auto mid = std::lower_bound(order_.begin(), order_.end(), p.x,
                                    [&](int i, int x) { return list_[i].x < x; });
        int best = kNoIntDistance, bestIndex = -1;
        auto consider = [&](int i) {
            const int d = Distance(p, list_[i]);
            if (d < best || (d == best && i < bestIndex)) {
                best = d;
                bestIndex = i;
            }
        };
        // A point whose x alone is more than best + 1 away rounds to more than best.
        auto near = [&](int i) { return std::fabs(double(list_[i].x) - p.x) <= double(best) + 1.0; };
        for (auto it = mid; it != order_.end() && near(*it); ++it) consider(*it);
        for (auto it = mid; it != order_.begin() && near(*(it - 1)); --it) consider(*(it - 1));
        dist = best;
        return bestIndex;
    }

private:
    const CPointList& list_;
    std::vector<int> order_;
};

}  // namespace

double PolygonArea(const CPointList& list) {
    const std::size_t n = list.size();
    if (n <= 2) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const CPoint& p = list[i];
        const CPoint& q = list[(i + 1) % n];
        sum += (double(p.y) + q.y) / 2 * (double(q.x) - p.x);
    }
    return std::fabs(sum);
}

void ScaleRotatePointList(CPoint o, CPoint a, CPoint b, const CPointList& in, CPointList& out) {
    CarryList(o, a, b, in, out, true);
}

void StretchRotatePointList(CPoint o, CPoint a, CPoint b, const CPointList& in, CPointList& out) {
    CarryList(o, a, b, in, out, false);
}

void ScaleRotatePoint(CPoint o, CPoint a, CPoint b, CPoint q, CPoint& out) {
    if (a == b || o == a || o == b || q == o) {
        out = q;
    } else if (q == a) {
        out = b;
    } else {
        out = CarryAbout(o, a, b, true)(q);
    }
}

CPoint NearestListPoint(CPoint p, const CPointList& list, int& dist) {
    dist = kNoIntDistance;
    CPoint best(0, 0);
    for (const CPoint& q : list) {
        const int d = Distance(p, q);
        if (d < dist) {
            dist = d;
            best = q;
        }
    }
    return best;
}

int NearestPointPair(const CPointList& list1, const CPointList& list2, CPoint& out1, CPoint& out2) {
    if (list1.empty() || list2.empty()) return kNoIntDistance;
    int best = kNoIntDistance;
    const bool sorted = static_cast<long long>(list1.size()) * static_cast<long long>(list2.size()) >
                        kSortedSearchThreshold;
    // The index keeps a reference to the list it sorts: list2 itself, or an
    // empty list that outlives it when the plain scan is used.
    const CPointList none;
    const SortedPoints index(sorted ? list2 : none);
    for (const CPoint& p : list1) {
        int d = kNoIntDistance;
        CPoint q;
        if (sorted) {
            const int i = index.Nearest(p, d);
            q = list2[i];
        } else {
            q = NearestListPoint(p, list2, d);
        }
        if (d < best) {
            best = d;
            out1 = p;
            out2 = q;
        }
    }
    return best;
}

bool IsPolylineStraight(const CPointList& list, double tol) {
    if (list.size() < 2) return false;
    const CPoint h = list.front();
    const double alpha = GetAngle(h, list.back());
    const double s = std::sin(-alpha), c = std::cos(-alpha);
    int lo = h.y, hi = h.y;
    for (CPoint p : list) {
        RotatePoint(p, h.x, h.y, s, c);
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
        if (double(hi) - h.y > tol || double(h.y) - lo > tol) return false;
    }
    return true;
}

bool SnapToAxisLine(CPoint p, CPoint q, double maxAngle, CPoint& out) {
    constexpr double kHalfPi = 1.570796326795, kThreeHalvesPi = 4.7123889803850005;
    const double a = GetAngle(p, q);
    const double t = maxAngle / 180 * kAnglePi;
    auto near = [&](double axis) { return axis - t <= a && a <= axis + t; };
    CPoint h;
    if (a <= t || a >= kAngleTwoPi - t || near(kAnglePi))
        h = CPoint(p.x + 1000, p.y);
    else if (near(kHalfPi) || near(kThreeHalvesPi))
        h = CPoint(p.x, p.y + 1000);
    else
        return false;
    FootOnLineThrough(q.x, q.y, p, h, out);
    return true;
}

void SortRecordsWithTolerance(const std::vector<CRect>& in, int tol, std::vector<CRect>& out) {
    std::vector<CRect> work = in;
    std::vector<CRect> result;
    result.reserve(work.size());
    while (!work.empty()) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < work.size(); ++i) {
            const CRect& b = work[best];
            const CRect& r = work[i];
            const double third = double(b.right) - r.right;
            if (third > tol || (std::fabs(third) < tol && double(b.bottom) - r.bottom > tol)) best = i;
        }
        result.push_back(work[best]);
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(best));
    }
    out = std::move(result);
}

void ExtendBounds(int x, int y, int& minX, int& minY, int& maxX, int& maxY) {
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
}
