// Automatic arrangement of piece rectangles in the paper band: 50 to 800
// pieces, with and without quarter turns.
#include <benchmark/benchmark.h>

#include <random>

#include "geometry/auto_arrange.h"

namespace {

std::vector<CRect> BenchPieceRects(int n) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(500, 40000);
    std::vector<CRect> rects;
    for (int i = 0; i < n; ++i) rects.emplace_back(0, 0, side(random), side(random));
    return rects;
}

void BM_ArrangePieces(benchmark::State& state) {
    const std::vector<CRect> rects = BenchPieceRects(static_cast<int>(state.range(0)));
    const bool turning = state.range(1) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(ArrangeRectangles(rects, 150000, 500, turning));
}
BENCHMARK(BM_ArrangePieces)->Args({50, 0})->Args({200, 0})->Args({200, 1})->Args({800, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
