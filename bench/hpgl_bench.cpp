// Plot conversion: a plot of n strokes (pieces of 100 strokes each, laid
// out in a grid, every side drawn as 24 strokes meeting end to end, with a
// slit, a vee and a grain line inside) read and converted into piece groups.
#include <benchmark/benchmark.h>

#include <string>

#include "exchange/hpgl/hpgl_converter.h"

namespace {

constexpr int kStrokesPerPiece = 100;

std::string HpglBenchPlot(int strokes) {
    std::string plot = "IN;SP1;";
    const int pieces = strokes / kStrokesPerPiece;
    const int columns = 32;
    auto pu = [&](int x, int y) { plot += "PU" + std::to_string(x) + "," + std::to_string(y) + ";"; };
    auto pd = [&](int x, int y) { plot += "PD" + std::to_string(x) + "," + std::to_string(y) + ";"; };
    for (int p = 0; p < pieces; ++p) {
        const int x0 = (p % columns) * 6000, y0 = (p / columns) * 5000;
        const int w = 4800, h = 3600;
        const int corners[5][2] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}, {x0, y0}};
        int drawn = 0;
        for (int side = 0; side < 4; ++side)
            for (int k = 0; k < 24; ++k, ++drawn) {
                const auto* a = corners[side];
                const auto* b = corners[side + 1];
                pu(a[0] + (b[0] - a[0]) * k / 24, a[1] + (b[1] - a[1]) * k / 24);
                pd(a[0] + (b[0] - a[0]) * (k + 1) / 24, a[1] + (b[1] - a[1]) * (k + 1) / 24);
            }
        // The marks stand on the outline between the ends of its strokes.
        pu(x0 + 2450, y0);   // slit
        pd(x0 + 2450, y0 + 200);
        pu(x0 + 1050, y0 + h);   // vee
        pd(x0 + 1150, y0 + h - 150);
        plot += "PD" + std::to_string(x0 + 1250) + "," + std::to_string(y0 + h) + ";";
        pu(x0 + 1000, y0 + 1800);   // grain line
        pd(x0 + 3800, y0 + 1800);
        drawn += 3;
        for (; drawn < kStrokesPerPiece; ++drawn) {   // short inner strokes
            pu(x0 + 600 + drawn * 20, y0 + 900);
            pd(x0 + 600 + drawn * 20, y0 + 1300);
        }
    }
    return plot;
}

void BM_HpglConvert(benchmark::State& state) {
    const std::string plot = HpglBenchPlot(static_cast<int>(state.range(0)));
    std::size_t groups = 0;
    for (auto _ : state) {
        CHpglConverter converter;
        converter.RunText(plot, 40.0, kHpglMarksFromStrokes);
        groups = converter.Groups().size();
        benchmark::DoNotOptimize(groups);
    }
    state.counters["groups"] = static_cast<double>(groups);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HpglConvert)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
