#include "geometry/splines.h"

#include <algorithm>
#include <cmath>

#include "geometry/kernel_math.h"
#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/units.h"

using geometry_detail::IsNegligible;

namespace {

// A refinement run that has not settled after this many new nodes in one
// span is stopped: only broken (infinite or huge) input gets here.
constexpr int kMaxNodesPerSpan = 1 << 20;

struct Vec {
    double x = 0, y = 0;
};

// One sample of a span: position and the chord parameter within the span.
struct SplineNode {
    double x, y, t;
};

// Hermite cubic of one span: p(s) = p0 + m*s + c*s^2 + d*s^3, 0 <= s <= h.
struct Span {
    Vec p0, m, c, d;
    double h;
    Vec At(double s) const {
        return {p0.x + s * (m.x + s * (c.x + s * d.x)), p0.y + s * (m.y + s * (c.y + s * d.y))};
    }
};

Vec UnitVector(CPoint from, CPoint to) {
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    return {dx / len, dy / len};
}

struct SplineInput {
    CPointList pts;  // P0..Pn, closing point included for a closed curve
    std::vector<double> h;
    bool closed = false;
    bool startTangent = false, endTangent = false, natural = false;
    Vec startDir, endDir;
};

// Tangent vectors m0..mn for one coordinate (x when useX), by the chord-length
// C2 conditions; false when the system is singular.
bool SolveTangents(const SplineInput& in, bool useX, std::vector<double>& m) {
    const int n = static_cast<int>(in.pts.size()) - 1;
    auto coord = [&](int i) { return useX ? double(in.pts[i].x) : double(in.pts[i].y); };
    auto slope = [&](int i) { return (coord(i + 1) - coord(i)) / in.h[i]; };  // delta_i / h_i
    auto interior = [&](int i, int prev, std::vector<TridiagonalRow>& rows, std::vector<double>& rhs) {
        const double alpha = in.h[i] / (in.h[prev] + in.h[i]);
        const double beta = 1 - alpha;
        rows[i] = {alpha, 2.0, beta};
        rhs[i] = 3 * (beta * slope(i) + alpha * slope(prev));
    };

    if (in.closed) {
        std::vector<TridiagonalRow> rows(n);
        std::vector<double> rhs(n);
        for (int i = 0; i < n; ++i) interior(i, i == 0 ? n - 1 : i - 1, rows, rhs);
        if (!SolveCyclicTridiagonal(rows, rhs)) return false;
        m = rhs;
        m.push_back(rhs[0]);
        return true;
    }
    std::vector<TridiagonalRow> rows(n + 1);
    std::vector<double> rhs(n + 1);
    for (int i = 1; i < n; ++i) interior(i, i - 1, rows, rhs);
    const double startU = useX ? in.startDir.x : in.startDir.y;
    const double endU = useX ? in.endDir.x : in.endDir.y;
    if (in.startTangent) {
        rows[0] = {0, 2, 0}, rhs[0] = 2 * startU;
    } else if (in.natural) {
        rows[0] = {0, 2, 1}, rhs[0] = 3 * slope(0);
    } else {
        rows[0] = {0, 2, 2}, rhs[0] = 4 * slope(0);  // end span is a parabola
    }
    if (in.endTangent) {
        rows[n] = {0, 2, 0}, rhs[n] = 2 * endU;
    } else if (in.natural) {
        rows[n] = {1, 2, 0}, rhs[n] = 3 * slope(n - 1);
    } else {
        rows[n] = {2, 2, 0}, rhs[n] = 4 * slope(n - 1);
    }
    if (!SolveTridiagonal(rows, rhs)) return false;
    m = std::move(rhs);
    return true;
}

Span MakeSpan(CPoint p, CPoint q, Vec m0, Vec m1, double h) {
    auto c = [h](double a, double b, double ma, double mb) { return 3 * (b - a) / (h * h) - (2 * ma + mb) / h; };
    auto d = [h](double a, double b, double ma, double mb) { return 2 * (a - b) / (h * h * h) + (mb + ma) / (h * h); };
    Span s;
    s.p0 = {double(p.x), double(p.y)};
    s.m = m0;
    s.c = {c(p.x, q.x, m0.x, m1.x), c(p.y, q.y, m0.y, m1.y)};
    s.d = {d(p.x, q.x, m0.x, m1.x), d(p.y, q.y, m0.y, m1.y)};
    s.h = h;
    return s;
}

// Parameters where the span runs parallel to the chord delta (the curve's
// stationary distances from it): larger root first.
int ChordParallelRoots(const Span& sp, double dx, double dy, double roots[2]) {
    const double i = sp.m.x * dy - sp.m.y * dx;
    const double l = 2 * (sp.c.x * dy - sp.c.y * dx);
    const double n = 3 * (sp.d.x * dy - sp.d.y * dx);
    if (IsNegligible(i) && IsNegligible(l) && IsNegligible(n)) return 0;
    if (IsNegligible(n)) {
        if (IsNegligible(l)) return 0;
        roots[0] = -i / l;
        return 1;
    }
    const double disc = l * l - 4 * i * n;
    if (disc + 1 < 1) return 0;
    // A discriminant just below zero passes the test above; it counts as 0.
    const double s = std::sqrt(std::max(disc, 0.0));
    const double r1 = (s - l) / (2 * n), r2 = (-l - s) / (2 * n);
    roots[0] = std::max(r1, r2);
    roots[1] = std::min(r1, r2);
    return roots[0] != roots[1] ? 2 : 1;
}

// Samples one span from node a to node b, appending every node after a.
// pending is scratch space the caller keeps for all spans.
void SampleSpan(const Span& sp, const SplineNode& a0, const SplineNode& b0, double tol,
                std::vector<SplineNode>& out, std::vector<SplineNode>& pending) {
    pending.assign(1, b0);  // successors of a, nearest last
    SplineNode a = a0;
    int inserted = 0;
    while (!pending.empty()) {
        const SplineNode b = pending.back();
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double chord = std::sqrt(dx * dx + dy * dy);
        double roots[2];
        const int count = inserted < kMaxNodesPerSpan ? ChordParallelRoots(sp, dx, dy, roots) : 0;
        bool grew = false;
        for (int k = 0; k < count; ++k) {
            const double s = roots[k];
            if (!(a.t < s && s < b.t)) continue;
            const Vec q = sp.At(s);
            const double dist = IsNegligible(chord)
                                    ? 0.0
                                    : std::fabs(dy * q.x - dx * q.y + dx * a.y - dy * a.x) / chord;
            const SplineNode& current = pending.back();
            const bool fresh = !(q.x == a.x && q.y == a.y) && !(q.x == current.x && q.y == current.y);
            if (dist >= tol && fresh) {
                pending.push_back({q.x, q.y, s});
                grew = true;
                ++inserted;
            }
        }
        if (grew) continue;
        a = b;
        pending.pop_back();
        out.push_back(a);
    }
}

bool PrepareInput(const CPointList& list, bool closed, bool startTangentGiven, CPoint startTangentPoint,
                  bool endTangentGiven, CPoint endTangentPoint, bool naturalEnds, SplineInput& in) {
    in.pts = list;
    RemoveDuplicatePoints(in.pts);
    // A closed list is expected to repeat its first point; one that does not
    // is closed here rather than read as a curve with a missing span.
    if (closed && in.pts.size() >= 2 && in.pts.front() != in.pts.back()) in.pts.push_back(in.pts.front());
    in.closed = closed;
    in.natural = naturalEnds;
    if (in.pts.size() < (closed ? 4u : 3u)) return false;
    in.startTangent = !closed && startTangentGiven && startTangentPoint != in.pts.front();
    in.endTangent = !closed && endTangentGiven && endTangentPoint != in.pts.back();
    if (in.startTangent) in.startDir = UnitVector(startTangentPoint, in.pts.front());
    if (in.endTangent) in.endDir = UnitVector(in.pts.back(), endTangentPoint);
    for (std::size_t i = 0; i + 1 < in.pts.size(); ++i) {
        const double h = std::hypot(double(in.pts[i + 1].x) - in.pts[i].x, double(in.pts[i + 1].y) - in.pts[i].y);
        if (IsNegligible(h)) return false;
        in.h.push_back(h);
    }
    return true;
}

}  // namespace

bool SplineThroughPoints(const CPointList& list, bool closed, double tolerance, CPointList& out,
                         bool startTangentGiven, CPoint startTangentPoint, bool endTangentGiven,
                         CPoint endTangentPoint, bool naturalEnds) {
    SplineInput in;
    std::vector<double> mx, my;
    if (!PrepareInput(list, closed, startTangentGiven, startTangentPoint, endTangentGiven, endTangentPoint,
                      naturalEnds, in) ||
        !SolveTangents(in, true, mx) || !SolveTangents(in, false, my)) {
        out = list;
        return false;
    }
    if (!(tolerance >= 0.5)) tolerance = 0.5;

    std::vector<SplineNode> nodes{{double(in.pts[0].x), double(in.pts[0].y), 0.0}};
    nodes.reserve(in.pts.size() * 2);
    std::vector<SplineNode> pending;
    for (std::size_t i = 0; i + 1 < in.pts.size(); ++i) {
        const Span sp = MakeSpan(in.pts[i], in.pts[i + 1], {mx[i], my[i]}, {mx[i + 1], my[i + 1]}, in.h[i]);
        const SplineNode a{double(in.pts[i].x), double(in.pts[i].y), 0.0};
        const SplineNode b{double(in.pts[i + 1].x), double(in.pts[i + 1].y), in.h[i]};
        SampleSpan(sp, a, b, tolerance, nodes, pending);
    }

    CPointList result;
    result.reserve(nodes.size());
    for (const SplineNode& n : nodes) result.emplace_back(RoundToInt(n.x), RoundToInt(n.y));
    RemoveDuplicatePoints(result);
    if (closed && result.size() > 1) result.pop_back();
    out = std::move(result);
    return true;
}

bool SplineThroughPointsPlain(const CPointList& list, bool closed, double tolerance, CPointList& out,
                              bool naturalEnds) {
    return SplineThroughPoints(list, closed, tolerance, out, false, CPoint(), false, CPoint(), naturalEnds);
}

bool SplinePoints(const CPointList& list, bool closed, double tolerance, CPointList& out, bool naturalEnds) {
    return SplineThroughPointsPlain(list, closed, tolerance, out, naturalEnds);
}

bool SplinePointsEx(const CPointList& list, bool closed, double tolerance, CPointList& out,
                    bool startTangentGiven, CPoint startTangentPoint, bool endTangentGiven,
                    CPoint endTangentPoint, bool naturalEnds) {
    return SplineThroughPoints(list, closed, tolerance, out, startTangentGiven, startTangentPoint,
                               endTangentGiven, endTangentPoint, naturalEnds);
}

bool SolveTridiagonal(const std::vector<TridiagonalRow>& rows, std::vector<double>& rhs) {
    const std::size_t n = rows.size();
    if (n == 0 || rhs.size() < n) return false;
    std::vector<double> upper(n), diag(n);
    for (std::size_t k = 0; k < n; ++k) diag[k] = rows[k][1];
    for (std::size_t k = 0; k < n; ++k) {
        if (IsNegligible(diag[k])) return false;
        upper[k] = rows[k][2] / diag[k];
        rhs[k] /= diag[k];
        if (k + 1 < n) {
            const double lower = rows[k + 1][0];
            diag[k + 1] -= lower * upper[k];
            rhs[k + 1] -= lower * rhs[k];
        }
    }
    for (std::size_t k = n - 1; k-- > 0;) rhs[k] -= upper[k] * rhs[k + 1];
    return true;
}

bool SolveCyclicTridiagonal(const std::vector<TridiagonalRow>& rows, std::vector<double>& rhs) {
    const int n = static_cast<int>(rows.size());
    if (n < 3 || static_cast<int>(rhs.size()) < n) return false;
    const int last = n - 1;
    // Rows 0..n-2 as (diag, upper, column of the last variable); the last row
    // as its coefficients of the other variables (filled in by elimination).
    std::vector<double> diag(n), upper(n, 0.0), lastCol(n, 0.0), lastRow(n, 0.0);
    for (int k = 0; k < last; ++k) {
        diag[k] = rows[k][1];
        upper[k] = rows[k][2];
    }
    lastCol[0] = rows[0][0];
    lastCol[last - 1] += upper[last - 1];  // row n-2's upper neighbour is the last variable
    upper[last - 1] = 0.0;
    double lastDiag = rows[last][1];
    lastRow[0] = rows[last][2];
    lastRow[last - 1] += rows[last][0];

    for (int k = 0; k < last; ++k) {
        if (IsNegligible(diag[k])) return false;
        upper[k] /= diag[k];
        lastCol[k] /= diag[k];
        rhs[k] /= diag[k];
        if (k + 1 < last) {
            const double lower = rows[k + 1][0];
            diag[k + 1] -= lower * upper[k];
            lastCol[k + 1] -= lower * lastCol[k];
            rhs[k + 1] -= lower * rhs[k];
            lastRow[k + 1] -= lastRow[k] * upper[k];
        }
        lastDiag -= lastRow[k] * lastCol[k];
        rhs[last] -= lastRow[k] * rhs[k];
    }
    if (IsNegligible(lastDiag)) return false;
    rhs[last] /= lastDiag;
    for (int k = last - 1; k >= 0; --k)
        rhs[k] -= upper[k] * (k + 1 < last ? rhs[k + 1] : 0.0) + lastCol[k] * rhs[last];
    return true;
}

CPoint QuadBezierPoint(double p0x, double p0y, double cx, double cy, double p2x, double p2y, double t) {
    const double u = (1 - t) * (1 - t), v = 2 * (t - t * t), w = t * t;
    return CPoint(RoundToInt(u * p0x + v * cx + w * p2x), RoundToInt(u * p0y + v * cy + w * p2y));
}

double QuadBezierParamParallel(double p0x, double p0y, double cx, double cy, double p2x, double p2y,
                               CPoint a, CPoint b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double sx = p0x - 2 * cx + p2x, sy = p0y - 2 * cy + p2y;
    const double den = sy * dx - sx * dy;
    if (std::fabs(den) < geometry_detail::kTinyDouble) return -1.0;
    return ((cx - p0x) * dy - (cy - p0y) * dx) / den;
}

bool FlattenQuadraticCurve(const CPointList& list, double tolerance, CPointList& out) {
    if (list.size() < 3) {
        out = list;
        return true;
    }
    // Below half a unit no rounded point can settle the refinement.
    if (!(tolerance >= 0.5)) tolerance = 0.5;
    const CPoint p0 = list[0], mid = list[1], p2 = list[2];
    const double ex = (double(p0.x) + p2.x) / 2, ey = (double(p0.y) + p2.y) / 2;
    const double cx = 2.0 * mid.x - ex, cy = 2.0 * mid.y - ey;
    if (std::hypot(cx - ex, cy - ey) <= tolerance) {
        out = list;
        return true;
    }
    CPointList result{list[0]};
    for (std::size_t i = 1; i < list.size(); ++i) {
        std::vector<CPoint> pending{list[i]};
        CPoint a = result.back();
        int inserted = 0;
        while (!pending.empty()) {
            const CPoint b = pending.back();
            const double t = QuadBezierParamParallel(p0.x, p0.y, cx, cy, p2.x, p2.y, a, b);
            if (t >= 0 && t <= 1 && inserted < kMaxNodesPerSpan) {
                const CPoint q = QuadBezierPoint(p0.x, p0.y, cx, cy, p2.x, p2.y, t);
                CPoint foot;
                FootOnLineThrough(q.x, q.y, a, b, foot);
                if (q != a && q != b && std::hypot(double(q.x) - foot.x, double(q.y) - foot.y) >= tolerance) {
                    pending.push_back(q);
                    ++inserted;
                    continue;
                }
            }
            a = b;
            pending.pop_back();
            result.push_back(a);
        }
    }
    out = std::move(result);
    return true;
}
