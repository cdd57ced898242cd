// The parallel offset of a closed line of four segments, with its joins,
// loop removal and split back into segments, on lines of 100 to 100,000
// points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "geometry/parallel_offset.h"

namespace {

constexpr double kParallelPi = 3.14159265358979323846;

// A closed wavy ring with points about 20 units apart and one wave every 50
// points, cut into four segments that share their ends. The inner offset at
// 300 units is wider than the waves are deep, so it loops at every wave.
std::vector<CPointList> WavyRingSegments(int n) {
    const double radius = n * 20.0 / (2 * kParallelPi);
    const int waves = std::max(1, n / 50);
    CPointList ring;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kParallelPi * k / n;
        const double r = radius + 250.0 * std::sin(waves * a);
        ring.push_back({int(std::lround(r * std::cos(a))), int(std::lround(r * std::sin(a)))});
    }
    ring.push_back(ring.front());
    std::vector<CPointList> segments(4);
    const std::size_t quarter = ring.size() / 4;
    for (std::size_t s = 0; s < 4; ++s) {
        const std::size_t from = s * quarter;
        const std::size_t to = s == 3 ? ring.size() - 1 : (s + 1) * quarter;
        segments[s].assign(ring.begin() + from, ring.begin() + to + 1);
    }
    return segments;
}

void BM_ParallelOffsetSegments(benchmark::State& state) {
    const std::vector<CPointList> segments = WavyRingSegments(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<CPointList> result;
        CParallelOffset::OffsetSegments(100, 0, 300.0, segments, result);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_ParallelOffsetSegments)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond)->Complexity();

BENCHMARK_MAIN();
