#include "geometry/ctrl_point_curves.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/normals.h"
#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "geometry/splines.h"
#include "geometry/units.h"

namespace {

double CtrlSquaredDistance(CPoint a, CPoint b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return dx * dx + dy * dy;
}

// A line a*x + b*y + c = 0 that may be missing (a null direction).
struct NormalLine {
    bool valid = false;
    double a = 0, b = 0, c = 0;
};

NormalLine PerpendicularAt(CPoint s, CPoint toward) {
    NormalLine line;
    const CPoint v = toward - s;
    if (v == CPoint()) return line;
    GetLineCoef(s, {s.x - v.y, s.y + v.x}, line.a, line.b, line.c);
    line.valid = true;
    return line;
}

// The neighbour of p[k] in the given direction at a squared distance of at
// least minSquared, or the end of p in that direction.
CPoint FarEnoughNeighbour(const CPointList& p, int k, int step, double minSquared) {
    const int n = static_cast<int>(p.size());
    for (int i = k + step; i >= 0 && i < n; i += step)
        if (CtrlSquaredDistance(p[i], p[k]) >= minSquared) return p[i];
    return step < 0 ? p.front() : p.back();
}

NormalLine NormalAt(int upm, const CPointList& p, int k) {
    const int n = static_cast<int>(p.size());
    const CPoint s = p[k];
    const CPoint before = FarEnoughNeighbour(p, k, -1, upm), after = FarEnoughNeighbour(p, k, 1, upm);
    if (k == 0 || before == s) return PerpendicularAt(s, after);
    if (k == n - 1 || after == s) return PerpendicularAt(s, before);
    const double lb = std::sqrt(CtrlSquaredDistance(before, s)), la = std::sqrt(CtrlSquaredDistance(after, s));
    const double d = std::max(lb, la);
    auto stretched = [&](CPoint q, double len) {
        const double f = d / len;
        return CPoint{s.x + RoundToInt((q.x - double(s.x)) * f), s.y + RoundToInt((q.y - double(s.y)) * f)};
    };
    const CPointList three{stretched(before, lb), s, stretched(after, la)};
    NormalLine line;
    line.valid = GetNormalLineOnPolyline(upm, three, s, d, line.a, line.b, line.c);
    return line.valid ? line : PerpendicularAt(s, after);
}

// Squared distance from s to q: its vertices and the crossings of the normal.
double SquaredDistanceAlong(CPoint s, const NormalLine& line, const CPointList& q) {
    if (s == q.front()) return 0.0;
    double best = DBL_MAX;
    for (const CPoint& v : q) best = std::min(best, CtrlSquaredDistance(s, v));
    if (!line.valid) return best;
    for (std::size_t i = 0; i + 1 < q.size(); ++i) {
        CPoint x;
        const int r = IntersectLineSegment(line.a, line.b, line.c, q[i], q[i + 1], x);
        if (r == 1) best = std::min(best, CtrlSquaredDistance(s, x));
        if (r == 3) {
            if (s == q[i] || s == q[i + 1]) best = 0.0;
            break;
        }
    }
    return best;
}

CPointList Spline(const CPointList& keys, bool closed) {
    CPointList out;
    SplineThroughPointsPlain(keys, closed, 0.5, out, true);
    if (closed && !out.empty() && out.back() != out.front()) out.push_back(out.front());
    return out;
}

// The stretch of a line between two consecutive keys, and where it starts in
// the line (-1 when a key was not found: the part is then the bare chord).
struct Part {
    CPointList points;
    int start = -1;
};

std::vector<Part> PartsBetweenKeys(const CPointList& line, const CPointList& keys) {
    std::vector<Part> parts;
    auto find = [&line](CPoint p, int from) {
        for (int i = std::max(from, 0); i < static_cast<int>(line.size()); ++i)
            if (line[i] == p) return i;
        return -1;
    };
    int pos = find(keys.front(), 0);
    for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
        const int next = pos < 0 ? -1 : find(keys[k + 1], pos + 1);
        if (pos < 0 || next < 0) {
            parts.push_back({{keys[k], keys[k + 1]}, -1});
        } else {
            parts.push_back({CPointList(line.begin() + pos, line.begin() + next + 1), pos});
        }
        if (next >= 0) pos = next;
    }
    return parts;
}

// The keys begin with the first dense point and end with the last.
void SpanKeys(const CPointList& dense, CPointList& keys) {
    if (keys.empty() || keys.front() != dense.front()) keys.insert(keys.begin(), dense.front());
    if (keys.back() != dense.back()) keys.push_back(dense.back());
}

// Inserts, pass by pass, the dense point farthest from the spline between
// two keys, unless it lies within the tolerance of either key.
void WorstPointPhase(int upm, const CPointList& dense, double tolerance, CPointList& keys, bool closed,
                     double largest) {
    while (tolerance < largest && keys.size() <= dense.size()) {
        const std::vector<Part> denseParts = PartsBetweenKeys(dense, keys);
        const std::vector<Part> curveParts = PartsBetweenKeys(Spline(keys, closed), keys);
        double best = -1.0;
        std::size_t bestPair = 0;
        CPoint bestPoint;
        for (std::size_t k = 0; k < denseParts.size(); ++k) {
            double d = 0.0;
            const CPoint p = MaxDeviationAlongNormals(upm, denseParts[k].points, curveParts[k].points, d);
            if (Distance(p, keys[k]) > tolerance && Distance(p, keys[k + 1]) > tolerance && d > best) {
                best = d;
                bestPair = k;
                bestPoint = p;
            }
        }
        // A pass whose worst part already fits adds nothing: a needless key
        // would only bend the neighbouring spans away from the dense points.
        if (best <= tolerance) return;
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(bestPair) + 1, bestPoint);
        largest = best;
    }
}

// Adds the midpoint of the dense part between the two keys whose spline part
// strays farthest, a few passes at most.
void MidpointPhase(int upm, CPointList& dense, double tolerance, CPointList& keys) {
    const int passes = keys.size() < 4 ? 7 - static_cast<int>(keys.size()) : 3;
    for (int pass = 0; pass < passes; ++pass) {
        const CPointList curve = Spline(keys, false);
        double whole = 0.0;
        MaxDeviationAlongNormals(upm, curve, dense, whole);
        if (tolerance >= whole) return;
        const std::vector<Part> denseParts = PartsBetweenKeys(dense, keys);
        const std::vector<Part> curveParts = PartsBetweenKeys(curve, keys);
        double best = -1.0;
        std::size_t pair = 0;
        for (std::size_t k = 0; k < denseParts.size(); ++k) {
            double d = 0.0;
            MaxDeviationAlongNormals(upm, curveParts[k].points, denseParts[k].points, d);
            if (d > best) {
                best = d;
                pair = k;
            }
        }
        if (tolerance >= best) return;
        const Part& part = denseParts[pair];
        double length = 0.0;
        PolylineLengthD(part.points, length);
        CPoint mid;
        int segStart = kNoPos, vertex = kNoPos, segEnd = kNoPos;
        if (!PointAtPolylineLength(part.points, length / 2.0, &mid, &segStart, &vertex, &segEnd)) return;
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(pair) + 1, mid);
        if (vertex == kNoPos && part.start >= 0 && segStart >= 0)
            dense.insert(dense.begin() + part.start + segStart + 1, mid);
    }
}

bool IsFixed(const CCtrlPointRec& r) { return r.type == 1 || r.type == 3; }

// Appends a record unless it sits where the record before it does.
void AppendRecord(CCtrlPointList& out, const CCtrlPointRec& r) {
    if (out.empty() || out.back().point != r.point) out.push_back(r);
}

CPointList DensePositions(const CCtrlPointList& input) {
    CPointList dense;
    for (const CCtrlPointRec& r : input) dense.push_back(r.point);
    RemoveDuplicatePoints(dense);
    return dense;
}

// Keys that are not yet records become type-1 records in curve order.
void MergeKeys(const CPointList& keys, CCtrlPointList& out) {
    std::size_t j = 0;
    for (const CPoint& key : keys) {
        if (j < out.size() && out[j].point == key) {
            ++j;
            continue;
        }
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(j), CCtrlPointRec(key, 1, 0));
        ++j;
    }
}

CPointList Positions(const CCtrlPointList& records) {
    CPointList points;
    for (const CCtrlPointRec& r : records) points.push_back(r.point);
    return points;
}

}  // namespace

CPoint MaxDeviationAlongNormals(int unitsPerMM, const CPointList& p, const CPointList& q,
                                double& distance) {
    distance = 0.0;
    if (p.empty()) return CPoint();
    if (q.empty()) {
        distance = DBL_MAX;
        return p.front();
    }
    double best = -1.0;
    CPoint farthest = p.front();
    for (int k = 0; k < static_cast<int>(p.size()); ++k) {
        const double sq = SquaredDistanceAlong(p[k], NormalAt(unitsPerMM, p, k), q);
        if (sq > best) {
            best = sq;
            farthest = p[k];
        }
    }
    distance = std::sqrt(best);
    return farthest;
}

int FitSplineKeysOpen(int unitsPerMM, CPointList& dense, double tolerance, CPointList& keys) {
    if (dense.size() < 3) return 0;
    SpanKeys(dense, keys);
    double largest = tolerance + 1.0;
    if (keys.size() > 2) MaxDeviationAlongNormals(unitsPerMM, dense, Spline(keys, false), largest);
    WorstPointPhase(unitsPerMM, dense, tolerance, keys, false, largest);
    MidpointPhase(unitsPerMM, dense, tolerance, keys);
    return 1;
}

int FitSplineKeysClosed(int unitsPerMM, const CPointList& denseIn, double tolerance, CPointList& keys) {
    if (denseIn.size() < 3) return 0;
    CPointList dense = denseIn;
    if (keys.size() < 3) {
        double d = 0.0;
        const CPoint far = MaxDeviationAlongNormals(unitsPerMM, dense, {dense.front(), dense.back()}, d);
        keys.insert(keys.empty() ? keys.end() : keys.begin() + 1, far);
    }
    if (dense.back() != dense.front()) dense.push_back(dense.front());
    SpanKeys(dense, keys);
    WorstPointPhase(unitsPerMM, dense, tolerance, keys, true, tolerance + 1.0);
    if (keys.size() >= 2) keys.pop_back();
    return 1;
}

int CurveFromCtrlPoints(int unitsPerMM, const CCtrlPointList& input, double tolerance,
                        CCtrlPointList& out) {
    out.clear();
    if (input.size() <= 2) {
        out = input;
        if (!out.empty()) out.front().type = out.back().type = 0;
        return 1;
    }
    CCtrlPointRec first = input.front();
    first.type = 0;
    out.push_back(first);
    for (std::size_t i = 0; i + 1 < input.size(); ++i)
        if (IsFixed(input[i])) AppendRecord(out, input[i]);
    CCtrlPointRec last = input.back();
    last.type = 0;
    AppendRecord(out, last);

    CPointList dense = DensePositions(input);
    CPointList keys = Positions(out);
    FitSplineKeysOpen(unitsPerMM, dense, tolerance, keys);
    MergeKeys(keys, out);
    return 1;
}

int CurveFromCtrlPointsEx(int unitsPerMM, const CCtrlPointList& input, double tolerance,
                          CCtrlPointList& out) {
    out.clear();
    if (input.size() <= 2) {
        out = input;
        return 1;
    }
    for (const CCtrlPointRec& r : input)
        if (IsFixed(r)) AppendRecord(out, r);
    CPointList dense = DensePositions(input);
    CPointList keys = Positions(out);
    FitSplineKeysClosed(unitsPerMM, dense, tolerance, keys);
    MergeKeys(keys, out);
    return 1;
}
