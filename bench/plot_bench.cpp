// Plotting a large order: 200 pieces of 10 sizes, each an outline of 40
// points and 49 short marks, laid out 20 by 10 in the work area, through the
// plot job into an HPGL file: the page loop redraws the whole work area for
// every frame, so the frame grid multiplies the work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "geometry/bounds.h"
#include "geometry/point_transforms.h"
#include "model/pattern.h"
#include "model/plot_helpers.h"
#include "model/style.h"
#include "output/plot/plot_job.h"

namespace {

constexpr int kPlotPieces = 200;
constexpr int kPlotSizes = 10;
constexpr int kPlotMarks = 49;
constexpr int kPlotOutlinePoints = 40;
constexpr int kPlotPieceSpan = 40000;   // 400 mm

class PlotBenchLine : public CGPPrimitive {
public:
    PlotBenchLine(CGPattern* pattern, int type, std::vector<CGDPoint*> points)
        : CGPPrimitive(pattern, type), m_points(std::move(points)) {}
    bool GetPoints(int size, CPointList& out) override {
        out.clear();
        for (CGDPoint* p : m_points) out.push_back(p->GetPosition(size));
        return !out.empty();
    }
    void Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF) override {
        CPointList points, placed;
        GetPoints(size, points);
        RotatePointList(points, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA, placed);
        plot->SetPen(1, 0, 0.35, 3.0);
        PlotPointList(plot, placed, place.scale, place.origin.x, place.origin.y);
    }

protected:
    CRect CalcBoundRect(int size) override {
        CPointList points;
        GetPoints(size, points);
        return GetPolylineRect(points);
    }

private:
    std::vector<CGDPoint*> m_points;
};

void AddPlotBenchPiece(CGStyle& style, int index) {
    auto owned = std::make_unique<CGPattern>(&style);
    CGPattern* pattern = owned.get();
    style.AddPattern(std::move(owned));
    std::vector<CGDPoint*> points;
    const int x0 = (index % 20) * kPlotPieceSpan, y0 = (index / 20) * kPlotPieceSpan;
    for (int k = 0; k < kPlotOutlinePoints; ++k) {
        auto point = std::make_unique<CGDPoint>(pattern, 0, 1);
        const double a = 2 * 3.141592653589793 * k / kPlotOutlinePoints;
        for (int s = 0; s < kPlotSizes; ++s) {
            const double r = 15000 + 100 * s;
            point->SetPosition(s, x0 + static_cast<int>(r * std::cos(a)), y0 + static_cast<int>(r * std::sin(a)));
        }
        points.push_back(point.get());
        pattern->AddDesignElement(std::move(point));
    }
    points.push_back(points.front());
    pattern->AddSizeElement(-1, pattern->AddElement(std::make_unique<PlotBenchLine>(pattern, kOutline, points)));
    for (int e = 1; e <= kPlotMarks; ++e) {
        std::vector<CGDPoint*> pair{points[e % kPlotOutlinePoints], points[(e + 1) % kPlotOutlinePoints]};
        pattern->AddSizeElement(-1, pattern->AddElement(std::make_unique<PlotBenchLine>(pattern, kNotch, pair)));
    }
    pattern->SetPlacement(1, CPoint(), CPoint(x0, y0), 0.0);
}

std::unique_ptr<CGStyle> MakePlotBenchStyle() {
    auto style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    for (int s = 0; s < kPlotSizes; ++s) style->InsertSize(s, "S" + std::to_string(s), 0, 1, "", s == 0);
    style->SetBaseSize(0);
    for (int i = 0; i < kPlotPieces; ++i) AddPlotBenchPiece(*style, i);
    return style;
}

// range(0): 0 one frame for the whole plot (HPGL/2_1PAGE on paper as wide
// as the plot), 1 the frame grid of plain HPGL/2 on 1600 mm paper.
void BM_PlotLargeStyleToHpgl(benchmark::State& state) {
    auto style = MakePlotBenchStyle();
    CPlotSettings settings;
    settings.typeName = state.range(0) == 0 ? "HPGL/2_1PAGE" : "HPGL/2";
    if (state.range(0) == 0) settings.paperWidthMM = 5000;
    const std::string path = (std::filesystem::temp_directory_path() / "qmkvt_plot_bench.plt").string();
    CPlotJobResult result;
    for (auto _ : state) {
        CPlotContextArgs args;
        args.toFile = 0;
        args.name = path;
        result = PlotStyleWorkArea(*style, settings, args);
        benchmark::DoNotOptimize(result.ok);
    }
    state.counters["pages"] = result.pages;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_PlotLargeStyleToHpgl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
