#include "geometry/curve_fitting.h"

#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_distances.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/splines.h"
#include "geometry/transforms.h"
#include "geometry/units.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace {

using geometry_detail::PolylineDistanceIndex;

constexpr std::size_t kMinDensePoints = 4;
constexpr double kUnitLengthMM = 10.0;      // refinement unit: 1 cm
constexpr double kFallbackFactor = 10.0;    // best near miss accepted within 10 x tolerance

std::uint64_t Key(CPoint p) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) | static_cast<std::uint32_t>(p.y);
}

std::unordered_set<std::uint64_t> PointSet(const CPointList& points) {
    std::unordered_set<std::uint64_t> set;
    set.reserve(points.size() * 2);
    for (const auto& p : points) set.insert(Key(p));
    return set;
}

CPointList FittedSpline(const CPointList& keys, bool closed, const SplineFitOptions& o) {
    CPointList out;
    SplinePointsEx(keys, closed, o.step, out, o.startTangentGiven, o.startTangentPoint, o.endTangentGiven,
                   o.endTangentPoint, o.naturalEnds);
    // The closed spline leaves out its closing point; without the closing
    // span the dense points near the start would never be within reach.
    if (closed && !out.empty() && out.back() != out.front()) out.push_back(out.front());
    return out;
}

bool IsClosed(const CPointList& dense) { return dense.front() == dense.back(); }

// Every dense point within the tolerance of the spline through the keys.
bool SplineFollows(const CPointList& dense, const CPointList& keys, double tolerance, const SplineFitOptions& o) {
    const CPointList curve = FittedSpline(keys, IsClosed(dense), o);
    PolylineDistanceIndex index(curve);
    return std::all_of(dense.begin(), dense.end(), [&](const CPoint& p) { return index.Within(p, tolerance); });
}

// The key list runs from the first dense point to the last.
void SpanDense(const CPointList& dense, CPointList& keys) {
    if (keys.empty()) {
        keys = {dense.front(), dense.back()};
        return;
    }
    if (keys.front() != dense.front()) keys.insert(keys.begin(), dense.front());
    if (keys.back() != dense.back()) keys.push_back(dense.back());
}

// Only wished-for keys that are dense points count, in dense order.
void KeepKeysOnDense(const CPointList& dense, CPointList& keys) {
    if (keys.size() < 2) return;
    const auto wished = PointSet(keys);
    CPointList kept;
    for (const auto& p : dense)
        if (wished.count(Key(p))) kept.push_back(p);
    keys = std::move(kept);
}

// A closed curve starts from its first point and the dense vertices nearest
// to one and two thirds of its length.
void DivideClosed(const CPointList& dense, CPointList& keys) {
    double length = 0.0;
    PolylineLengthD(dense, length);
    keys = {dense.front()};
    for (double share : {1.0 / 3.0, 2.0 / 3.0}) {
        CPoint at = dense.front();
        PointAtDistanceFromPos(dense, 0, length * share, &at);
        int dist = 0;
        keys.push_back(NearestListPoint(at, dense, dist));
    }
    keys.push_back(dense.back());
    RemoveDuplicatePoints(keys);
}

bool GreedyInsertion(const CPointList& dense, CPointList& keys, double tolerance, const SplineFitOptions& o) {
    while (keys.size() <= dense.size()) {
        if (SplineFollows(dense, keys, tolerance, o)) return true;
        if (!InsertFarthestPoint(dense, keys)) break;
    }
    return false;
}

// The refinement's working state: the anchors, the dense part, chord list
// and length between each pair of anchors.
struct RefineParts {
    CPointList anchors;
    std::vector<CPointList> dense;
    std::vector<CPointList> chords;
    std::vector<double> lengths;
};

RefineParts SplitAtAnchors(const CPointList& dense, const CPointList& keys) {
    RefineParts r;
    r.anchors = keys;
    SplitPolylineAtPoints(dense, keys, r.dense);
    // Keys that are not dense points in order leave fewer parts than gaps.
    const std::size_t parts = std::min(r.dense.size(), keys.size() - 1);
    r.dense.resize(parts);
    for (std::size_t i = 0; i < parts; ++i) {
        r.chords.push_back({keys[i], keys[i + 1]});
        double len = 0.0;
        PolylineLengthD(r.dense[i], len);
        r.lengths.push_back(len);
    }
    return r;
}

CPointList JoinChords(const std::vector<CPointList>& chords) {
    CPointList joined = chords.front();
    for (std::size_t i = 1; i < chords.size(); ++i) joined.insert(joined.end(), chords[i].begin() + 1, chords[i].end());
    return joined;
}

// Part w gets one more point, all of its points spaced evenly along it.
void Respace(const CPointList& dense, double length, CPointList& chord) {
    const std::size_t c = chord.size();
    CPointList spaced{chord.front()};
    for (std::size_t k = 1; k < c; ++k) {
        CPoint at = dense.back();
        PointAtDistanceFromPos(dense, 0, static_cast<double>(k) * length / static_cast<double>(c), &at);
        spaced.push_back(at);
    }
    spaced.push_back(chord.back());
    chord = std::move(spaced);
}

// The largest deviation of a dense part from its part of the spline, and
// which part (the first of equals).
double WorstPart(const RefineParts& r, const CPointList& curve, std::size_t& worst) {
    std::vector<CPointList> curveParts;
    SplitPolylineAtPoints(curve, r.anchors, curveParts);
    double largest = -1.0;
    worst = 0;
    for (std::size_t i = 0; i < r.dense.size(); ++i) {
        const double d = i < curveParts.size() ? DirectedDistance(r.dense[i], curveParts[i]) : DBL_MAX;
        if (d > largest) {
            largest = d;
            worst = i;
        }
    }
    return largest;
}

}  // namespace

void SplitPolylineAtPoints(const CPointList& line, const CPointList& splits, std::vector<CPointList>& parts) {
    parts.clear();
    if (line.empty()) return;
    if (splits.empty() || line.size() == 1) {
        parts.push_back(line);
        return;
    }
    const auto at = PointSet(splits);
    parts.push_back({line.front()});
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        parts.back().push_back(line[i]);
        if (at.count(Key(line[i]))) parts.push_back({line[i]});
    }
    parts.back().push_back(line.back());
}

double FarthestFromChord(const CPointList& list, CPoint& farthest) {
    farthest = CPoint(0, 0);
    if (list.size() < 3) return -1.0;
    const CPoint first = list.front(), last = list.back();
    double best = -1.0;
    for (std::size_t i = 1; i + 1 < list.size(); ++i) {
        CPoint foot = first;
        if (first != last) ProjectPointOnLine(first, last, list[i], foot);
        const double d = std::hypot(static_cast<double>(list[i].x) - foot.x, static_cast<double>(list[i].y) - foot.y);
        if (d > best) {
            best = d;
            farthest = list[i];
        }
    }
    return best;
}

bool InsertFarthestPoint(const CPointList& dense, CPointList& keys) {
    if (keys.size() < 2) return false;
    std::vector<CPointList> parts;
    SplitPolylineAtPoints(dense, keys, parts);
    double best = -1.0;
    std::size_t bestPart = 0;
    CPoint bestPoint;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].size() <= 2) continue;
        CPoint p;
        const double d = FarthestFromChord(parts[i], p);
        if (d > best) {
            best = d;
            bestPart = i;
            bestPoint = p;
        }
    }
    if (best < 0.0) return false;
    const std::size_t after = std::min(bestPart + 1, keys.size());
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(after), bestPoint);
    return true;
}

bool RefineKeyPointsEvenly(const CPointList& dense, CPointList& keys, double tolerance, double unitLength,
                           const SplineFitOptions& spline, bool strict) {
    if (dense.size() < kMinDensePoints) return false;
    SpanDense(dense, keys);
    const bool closed = IsClosed(dense);
    if (DirectedDistance(dense, FittedSpline(keys, closed, spline)) < tolerance) return true;

    RefineParts parts = SplitAtAnchors(dense, keys);
    if (parts.dense.empty()) return false;
    CPointList working = keys;
    // Only the best list tried matters for the fallback; keeping every list
    // would cost memory quadratic in the dense points.
    CPointList bestTried;
    double bestDeviation = DBL_MAX;
    while (working.size() <= dense.size()) {
        std::size_t w = 0;
        const double deviation = WorstPart(parts, FittedSpline(working, closed, spline), w);
        if (deviation < tolerance) {
            keys = working;
            return true;
        }
        if (!strict && deviation < bestDeviation) {
            bestDeviation = deviation;
            bestTried = working;
        }
        const std::size_t c = parts.chords[w].size();
        if (RoundToInt(parts.lengths[w] / unitLength) <= static_cast<int>(c)) break;
        Respace(parts.dense[w], parts.lengths[w], parts.chords[w]);
        working = JoinChords(parts.chords);
    }
    if (!strict && !bestTried.empty() && bestDeviation < kFallbackFactor * tolerance) {
        keys = bestTried;
        return true;
    }
    return false;
}

bool FitCurveToPoints(int unitsPerMM, CPointList& dense, CPointList& keys, double step, double tolerance,
                      bool startTangentGiven, CPoint startTangentPoint, bool endTangentGiven,
                      CPoint endTangentPoint, bool naturalEnds, bool strict) {
    const SplineFitOptions spline{step, startTangentGiven, startTangentPoint, endTangentGiven, endTangentPoint,
                                  naturalEnds};
    RemoveDuplicatePoints(dense);
    RemoveDuplicatePoints(keys);
    if (dense.size() < kMinDensePoints) {
        keys = dense;
        return false;
    }
    KeepKeysOnDense(dense, keys);
    SpanDense(dense, keys);
    if (IsClosed(dense) && keys.size() < 3) {
        DivideClosed(dense, keys);
        if (keys.size() < 3) return false;
    }
    if (keys.size() >= 3 && SplineFollows(dense, keys, tolerance, spline)) return true;

    CPointList refined = keys;
    if (RefineKeyPointsEvenly(dense, refined, tolerance, kUnitLengthMM * unitsPerMM, spline, strict) &&
        refined.size() <= dense.size()) {
        keys = std::move(refined);
        return true;
    }
    if (GreedyInsertion(dense, keys, tolerance, spline)) return true;
    keys = dense;
    return false;
}
