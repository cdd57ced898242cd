// Dragging an outline point with the adjust tool: one piece of 2,000
// control points in 10 sizes with a 1 cm seam allowance on every point,
// shown in a 1920 x 1080 view. Each step is one mouse move of the drag (the
// point moves in the base size, so every size moves with it) and the
// repaint that follows, seam lines recomputed.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "app/design_view.h"
#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"
#include "settings/config_values.h"
#include "tools/adjust/modify_border.h"
#include "tools/base/command_ids.h"
#include "tools/base/krv_tool.h"

namespace {

constexpr int kAdjustPoints = 2000;
constexpr int kAdjustSizes = 10;
constexpr int kAdjustWidth = 1920;
constexpr int kAdjustHeight = 1080;
constexpr int kUnitsPerMM = 100;
constexpr double kAdjustScale = 50.0;   // 0.5 mm per pixel

// Point k in size s: a wavy ring of about 15 cm, the sizes growing outwards.
CPoint AdjustRingPoint(int k, int s) {
    const double a = 2 * M_PI * k / kAdjustPoints;
    const double r = 15000 + 1500 * std::sin(7 * a) + 300 * s;
    return {static_cast<int>(25000 + r * std::cos(a)), static_cast<int>(25000 + r * std::sin(a))};
}

std::unique_ptr<CGStyle> MakeAdjustStyle() {
    auto style = std::make_unique<CGStyle>("B", "Bench", "", "", "", kStyleVersion, kUnitsPerMM);
    for (int s = 0; s < kAdjustSizes; ++s)
        style->InsertSize(s, "S" + std::to_string(s), RGB(20 * s, 0, 0), 1, "", s == 0);
    style->SetBaseSize(0);
    CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    auto outline = std::make_unique<CGPOutline>(p);
    for (int k = 0; k < kAdjustPoints; ++k) {
        auto point = std::make_unique<CGDPoint>(p, 0, 1);
        for (int s = 0; s < kAdjustSizes; ++s) point->SetPosition(s, AdjustRingPoint(k, s));
        auto ctrl = std::make_unique<CGPCtrlPoint>(outline.get());
        ctrl->m_nKind = CPK_CORNER;
        ctrl->m_pPoint = point.get();
        CGPCtrlPoint* raw = outline->AddCtrlPointTail(std::move(ctrl));
        raw->SetSeamRec(std::make_unique<CGPSeamRec>(raw, 10 * kUnitsPerMM, 10 * kUnitsPerMM, 1, 0, 0, 0, nullptr));
        p->AddDesignElement(std::move(point));
    }
    p->AddSizeElement(-1, p->AddElement(std::move(outline)));
    p->SetPlacement(1, CPoint(0, 0), CPoint(25000, 25000), 0.0);
    return style;
}

void BM_AdjustDragOutlinePoint(benchmark::State& state) {
    auto style = MakeAdjustStyle();
    CDesignView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(kAdjustWidth, kAdjustHeight);
    view.show();
    const QSize client = view.viewport()->size();
    view.resize(2 * kAdjustWidth - client.width(), 2 * kAdjustHeight - client.height());
    QApplication::processEvents();
    view.SetStyle(style.get());
    style->SetViewTransform(kAdjustScale, CPoint(0, 0));
    view.OnToolCommand(ID_TOOL_MODIFY);
    CKRVTool* tool = view.GetCurrentTool();
    CGPattern* piece = style->GetPatternAt(0);
    const CPoint grab = piece->PatternToView(AdjustRingPoint(0, 0));
    // Choose the span and pick the point up, as two clicks would.
    for (int click = 0; click < 2; ++click) {
        tool->OnMouseMove(0, grab);
        tool->OnLButtonDown(MK_LBUTTON, grab);
        tool->OnLButtonUp(0, grab);
    }
    auto* border = dynamic_cast<CTModifyBorder*>(tool->GetSubTool());
    if (!border || border->GetState() != 4) {
        state.SkipWithError("the outline point was not picked up");
        return;
    }
    view.viewport()->repaint();
    int step = 0;
    double moving = 0, painting = 0;
    for (auto _ : state) {
        ++step;
        const auto t0 = std::chrono::steady_clock::now();
        tool->OnMouseMove(MK_CONTROL, grab + CPoint(step % 40, (step / 40) % 40));
        const auto t1 = std::chrono::steady_clock::now();
        view.viewport()->repaint();
        const auto t2 = std::chrono::steady_clock::now();
        moving += std::chrono::duration<double, std::milli>(t1 - t0).count();
        painting += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    // Where the time goes: the tool's move, and the repaint after it.
    state.counters["move_ms"] = moving / std::max(step, 1);
    state.counters["paint_ms"] = painting / std::max(step, 1);
    state.counters["points"] = kAdjustPoints;
    state.counters["sizes"] = kAdjustSizes;
    tool->Cancel();
}

}  // namespace

BENCHMARK(BM_AdjustDragOutlinePoint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Config().SmoothCurves = 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
