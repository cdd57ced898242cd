// The varying-width offset with its loop removal, and the clipping of a
// polyline by an outline, on lists of 100 to 100,000 points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "geometry/clipping.h"
#include "geometry/offset.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A closed wavy ring with points about 20 units apart and one wave every 50
// points. The inner offset at 200 to 500 units is wider than the waves are
// deep, so it loops at every wave and the loop removal has real work.
CPointList WavyRing(int n) {
    const double radius = n * 20.0 / (2 * kPi);
    const int waves = std::max(1, n / 50);
    CPointList ring;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kPi * k / n;
        const double r = radius + 250.0 * std::sin(waves * a);
        ring.push_back({int(std::lround(r * std::cos(a))), int(std::lround(r * std::sin(a)))});
    }
    ring.push_back(ring.front());
    return ring;
}

// A circle outline of n points and a wave of n points that crosses it forty times.
void CircleAndWave(int n, CPointList& circle, CPointList& wave) {
    const double radius = 100000.0;
    circle.clear();
    wave.clear();
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kPi * k / n;
        circle.push_back({int(std::lround(radius * std::cos(a))), int(std::lround(radius * std::sin(a)))});
    }
    for (int k = 0; k < n; ++k) {
        const double x = -1.2 * radius + 2.4 * radius * k / (n - 1);
        wave.push_back({int(std::lround(x)), int(std::lround(1.2 * radius * std::sin(10 * kPi * x / (2.4 * radius))))});
    }
}

void BM_OffsetPolylineVarWidth(benchmark::State& state) {
    const CPointList ring = WavyRing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CPointList line = ring, out;
        OffsetPolylineVarWidth(line, 200.0, 500.0, false, out, 0.0);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(state.range(0));
}

void BM_ClipPolylineToOutline(benchmark::State& state) {
    CPointList circle, wave;
    CircleAndWave(static_cast<int>(state.range(0)), circle, wave);
    for (auto _ : state) {
        CPointList line = wave;
        std::vector<CPointList> pieces;
        ClipPolylineToOutline(100, line, circle, pieces);
        benchmark::DoNotOptimize(pieces.data());
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_OffsetPolylineVarWidth)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_ClipPolylineToOutline)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond)->Complexity();

BENCHMARK_MAIN();
