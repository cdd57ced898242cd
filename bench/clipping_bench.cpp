// Clipping a closed wavy ring of 100,000 points by a circle of 4,000 or
// 100,000 points that it crosses 2,000 times, and, where the Clipper library is installed, the same cut made by it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "geometry/clipping.h"

#ifdef QMKVT_HAVE_CLIPPER
#include <clipper.hpp>
#endif

namespace {

constexpr double kClipBenchPi = 3.14159265358979323846;
constexpr int kRingPoints = 100000;
constexpr int kRingWaves = 1000;  // each wave crosses the circle twice
constexpr double kCircleRadius = 1000000.0;

// The ring waves 5 % either side of the circle, closed by its first point.
CPointList ClipBenchRing() {
    CPointList ring;
    for (int k = 0; k < kRingPoints; ++k) {
        const double a = 2 * kClipBenchPi * k / kRingPoints;
        const double r = kCircleRadius * (1.0 + 0.05 * std::sin(kRingWaves * a + 0.5));
        ring.push_back({int(std::lround(r * std::cos(a))), int(std::lround(r * std::sin(a)))});
    }
    ring.push_back(ring.front());
    return ring;
}

// A circle of n points (the benchmarks' argument).
CPointList ClipBenchCircle(int n) {
    CPointList circle;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kClipBenchPi * k / n;
        circle.push_back({int(std::lround(kCircleRadius * std::cos(a))), int(std::lround(kCircleRadius * std::sin(a)))});
    }
    return circle;
}

void BM_ClipWavyRingByCircle(benchmark::State& state) {
    const CPointList ring = ClipBenchRing(), circle = ClipBenchCircle(static_cast<int>(state.range(0)));
    std::size_t pieces = 0;
    for (auto _ : state) {
        CPointList line = ring;
        std::vector<CPointList> out;
        ClipPolylineToOutline(100, line, circle, out);
        pieces = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}

#ifdef QMKVT_HAVE_CLIPPER
void BM_ClipWavyRingByCircleClipper(benchmark::State& state) {
    ClipperLib::Path ring, circle;
    for (const CPoint& p : ClipBenchRing()) ring.emplace_back(p.x, p.y);
    for (const CPoint& p : ClipBenchCircle(static_cast<int>(state.range(0)))) circle.emplace_back(p.x, p.y);
    std::size_t pieces = 0;
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPath(ring, ClipperLib::ptSubject, false);
        clipper.AddPath(circle, ClipperLib::ptClip, true);
        ClipperLib::PolyTree tree;
        clipper.Execute(ClipperLib::ctIntersection, tree);
        ClipperLib::Paths open;
        ClipperLib::OpenPathsFromPolyTree(tree, open);
        pieces = open.size();
        benchmark::DoNotOptimize(open.data());
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_ClipWavyRingByCircleClipper)->Arg(4000)->Arg(100000)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK(BM_ClipWavyRingByCircle)->Arg(4000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
