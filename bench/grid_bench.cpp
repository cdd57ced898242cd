// The spreadsheet grid: scrolling and repainting a size table of 200 sizes by
// 500 lines, and inserting a line into grids of growing size.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "controls/grid/grid_ctrl.h"

namespace {

// rows x linesPerRow lines, `sizes` data columns, every cell filled.
void FillBenchGrid(CGridCtrl& g, int rows, int linesPerRow, int sizes) {
    g.DeleteAllRows();
    g.SetLayout(rows + 1, sizes + 2, linesPerRow, 4, 104, 108, 1, 0, RGB(255, 0, 0), nullptr);
    g.BuildRows();
    for (int r = 1; r <= rows; ++r)
        for (int l = 0; l < linesPerRow; ++l)
            for (int c = 1; c < sizes + 2; ++c) g.SetCellText(r, c, l, std::to_string(r * 10 + l + c));
    g.resize(1280, 800);
    g.SetClientSize(1280, 800);
    g.RecalcLayout();
}

void BM_GridScrollAndRepaint(benchmark::State& state) {
    CGridCtrl grid;
    FillBenchGrid(grid, 50, 10, 200);  // 500 lines of 200 sizes
    QImage frame(1280, 800, QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        // One scroll step per frame, by turns a line down and a size to the
        // right, laid out and painted.
        if (step % 2) grid.ScrollLines(CGridModel::ThumbTrack, (step % 400) + 1);
        else grid.ScrollColumns(CGridModel::ThumbTrack, (step % 150) + 1);
        ++step;
        frame = grid.RenderToImage();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_GridScrollAndRepaint)->Unit(benchmark::kMillisecond);

// The two parts of a frame: the layout after a scroll, and the painting.
void BM_GridScrollLayoutOnly(benchmark::State& state) {
    CGridCtrl grid;
    FillBenchGrid(grid, 50, 10, 200);
    int step = 0;
    for (auto _ : state) grid.ScrollLines(CGridModel::ThumbTrack, (step++ % 400) + 1);
}
BENCHMARK(BM_GridScrollLayoutOnly)->Unit(benchmark::kMillisecond);

void BM_GridRepaintOnly(benchmark::State& state) {
    CGridCtrl grid;
    FillBenchGrid(grid, 50, 10, 200);
    for (auto _ : state) {
        QImage frame = grid.RenderToImage();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_GridRepaintOnly)->Unit(benchmark::kMillisecond);

void BM_GridInsertLine(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    CGridCtrl grid;
    FillBenchGrid(grid, rows, 10, 20);
    for (auto _ : state) {
        grid.InsertLine(rows / 2, 4);
        state.PauseTiming();
        grid.DeleteLine(rows / 2, 5);
        state.ResumeTiming();
    }
    state.SetComplexityN(rows * 10);
}
BENCHMARK(BM_GridInsertLine)->RangeMultiplier(2)->Range(50, 800)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
