// The geometry kernel on outlines of 100 to 100,000 points: sampling the
// interpolating spline through key points, point-in-polygon queries against
// a long outline, and the crossings of two long polylines (indexed pairing).
#include <benchmark/benchmark.h>

#include <cmath>

#include "geometry/point_in_polygon.h"
#include "geometry/polyline_intersections.h"
#include "geometry/splines.h"
#include "geometry/transforms.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kTolerance = 5.0;  // 0.05 mm at 100 units per mm

// Key points along a wave: 5 mm apart, 2 mm up and down, so every span bends.
CPointList WaveKeys(int n) {
    CPointList keys;
    keys.reserve(n);
    for (int i = 0; i < n; ++i)
        keys.emplace_back(i * 500, static_cast<int>(std::lround(200 * std::sin(i * 0.7))));
    return keys;
}

// A closed star-shaped outline of n corners (radius 1 m, wavy), first point repeated.
CPointList StarOutline(int n, bool repeatFirst) {
    CPointList ring;
    ring.reserve(n + 1);
    for (int i = 0; i < n; ++i) {
        const double a = kTwoPi * i / n;
        const double r = 100000.0 * (1.0 + 0.2 * std::sin(7 * a) + 0.05 * std::sin(131 * a));
        ring.emplace_back(static_cast<int>(std::lround(r * std::cos(a))), static_cast<int>(std::lround(r * std::sin(a))));
    }
    if (repeatFirst) ring.push_back(ring.front());
    return ring;
}

void BM_SplineSamplingOpen(benchmark::State& state) {
    const CPointList keys = WaveKeys(static_cast<int>(state.range(0)));
    CPointList out;
    for (auto _ : state) {
        SplinePoints(keys, false, kTolerance, out, false);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["out_points"] = static_cast<double>(out.size());
}
BENCHMARK(BM_SplineSamplingOpen)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);

void BM_SplineSamplingClosed(benchmark::State& state) {
    const CPointList keys = StarOutline(static_cast<int>(state.range(0)), true);
    CPointList out;
    for (auto _ : state) {
        SplinePoints(keys, true, kTolerance, out, false);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["out_points"] = static_cast<double>(out.size());
}
BENCHMARK(BM_SplineSamplingClosed)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);

// 100 query points on a grid over the outline's box, about half of them inside.
void BM_PointInPolygon(benchmark::State& state) {
    const CPointList outline = StarOutline(static_cast<int>(state.range(0)), false);
    constexpr int kQueries = 100;
    int inside = 0;
    for (auto _ : state) {
        inside = 0;
        for (int q = 0; q < kQueries; ++q) {
            const int x = -125000 + (q % 10) * 25000 + 1234, y = -125000 + (q / 10) * 25000 + 567;
            inside += PtInPolygonRgn(x, y, outline) ? 1 : 0;
        }
        benchmark::DoNotOptimize(inside);
    }
    state.SetItemsProcessed(state.iterations() * kQueries);
    state.counters["inside"] = inside;
}
BENCHMARK(BM_PointInPolygon)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);

// Two long wavy outlines that cross each other at many places.
void BM_IntersectPolylines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const CPointList a = StarOutline(n, true);
    CPointList b;
    ScaleRotatePointList(CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 13), a, b);  // turned a little
    CPointList out;
    for (auto _ : state) {
        IntersectPolylines(a, b, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["crossings"] = static_cast<double>(out.size());
}
BENCHMARK(BM_IntersectPolylines)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
