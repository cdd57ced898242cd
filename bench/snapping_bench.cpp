// Snapping on every mouse move over a big style: 10,000 structure elements
// (3,334 straight lines through 6,667 points on a grid, crossing each other)
// and 200 rectangular pieces in the work area, the whole style in a view of
// 1920 x 1080 pixels (1 mm per pixel, so the grab radius is 10 mm). One snapped move of the curve
// tool (the default searches: points, crossings, lines, division points,
// pieces, free position), the same move followed by drawing the tool's
// feedback into a 1920 x 1080 picture, and for comparison the style's own
// linear search for the nearest line.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

#include "app/qpainter_draw_context.h"
#include "model/curves/curve_kinds.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/snap_index.h"
#include "tools/base/tool_host.h"
#include "tools/draw/curve_tool.h"

namespace {

constexpr double kBenchScale = 100.0;   // 1 mm per pixel at 100 units per mm: the whole drawing in view
constexpr int kLines = 3334;
constexpr int kPieces = 200;

class CBenchHost : public IToolHost {
public:
    CGStyle* style = nullptr;
    CGStyle* GetStyle() const override { return style; }
    void InvalidateView() override {}
    void SetToolCursor(int) override {}
    void SetStatusPrompt(int) override {}
    CRect GetViewClientRect() const override { return {0, 0, 1920, 1080}; }
    void EndTemporaryZoom() override {}
    void MoveCursorTo(CPoint) override {}
    void BeginBaseLineCapture() override {}
    void EndBaseLineCapture() override {}
    int MessageBox(const std::string&, unsigned) override { return 1; }
    bool RunToolDialog(CToolDialogRequest&) override { return false; }
    IUndoSink* GetUndoSink() const override { return nullptr; }
};

CGDPoint* BenchPoint(CGStyle* style, CPoint at) {
    auto p = std::make_unique<CGDPoint>(style, 0, 0);
    CGDPoint* raw = p.get();
    style->AddDesignElement(std::move(p));
    raw->SetPosition(-1, at);
    return raw;
}

// Lines of 10 to 30 mm in a 2 by 1 m field, each starting at a grid point and
// running in one of four directions, so that many cross.
std::unique_ptr<CGStyle> MakeBigStyle() {
    auto style = std::make_unique<CGStyle>("B", "Bench", "", "", "", kStyleVersion, 100);
    style->InsertSize(0, "M", 0, 1, "", 1);
    style->SetBaseSize(0);
    style->SetViewTransform(kBenchScale, CPoint(0, 0));
    const int columns = 58;
    for (int i = 0; i < kLines; ++i) {
        const CPoint a((i % columns) * 3400, (i / columns) * 3400);
        const int length = 1000 + (i * 37 % 2000);
        const CPoint steps[] = {{length, 0}, {0, length}, {length, length / 2}, {length / 2, -length}};
        CGDPoint* p = BenchPoint(style.get(), a);
        CGDPoint* q = BenchPoint(style.get(), a + steps[i % 4]);
        auto curve = std::make_unique<CGDCurve>(style.get(), 0, 1);
        CtrlPointOwnedList list;
        for (CGDPoint* e : {p, q}) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->designPoint = e;
            list.push_back(std::move(cp));
        }
        curve->SetCtrlPoints(std::move(list));
        style->AddDesignElement(std::move(curve));
    }
    BenchPoint(style.get(), {-5000, -5000});   // the 10,000th element
    // 200 pieces of 8 x 6 cm over the drawing, some of them turned.
    for (int n = 0; n < kPieces; ++n) {
        CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        auto outline = std::make_unique<CGPOutline>(pattern);
        for (CPoint at : {CPoint(0, 0), CPoint(8000, 0), CPoint(8000, 6000), CPoint(0, 6000)}) {
            auto point = std::make_unique<CGDPoint>(pattern, 0, 0);
            CGDPoint* raw = point.get();
            pattern->AddDesignElement(std::move(point));
            raw->SetPosition(-1, at);
            auto cp = std::make_unique<CGPCtrlPoint>();
            cp->m_nKind = CPK_CORNER;
            cp->m_pPoint = raw;
            outline->AddCtrlPointTail(std::move(cp));
        }
        auto* curve = static_cast<CGPOutline*>(pattern->AddElement(std::move(outline)));
        pattern->AddSizeElement(-1, curve);
        curve->SetModified(-1);
        const CPoint offset(-((n % 20) * 9600 + 500), -((n / 20) * 10000 + 500));
        pattern->SetPlacement(1, offset, CPoint(4000, 3000), 0.1 * (n % 7));
    }
    return style;
}

struct BenchScene {
    std::unique_ptr<CGStyle> style = MakeBigStyle();
    CBenchHost host;
    CTCurve tool{&host};
    std::vector<CPoint> cursors;

    BenchScene() {
        host.style = style.get();
        SharedSnapIndex().Update(style.get());
        // Cursor positions over the drawing and over the pieces, in pixels.
        for (int i = 0; i < 1000; ++i) cursors.emplace_back((i * 137) % 1920, (i * 71) % 1080);
        tool.OnMouseMove(0, cursors[0]);   // builds the index
    }
};

std::unique_ptr<BenchScene> g_scene;

BenchScene& Scene() {
    if (!g_scene) g_scene = std::make_unique<BenchScene>();
    return *g_scene;
}

void BM_SnappedMouseMove(benchmark::State& state) {
    BenchScene& scene = Scene();
    std::size_t i = 0;
    int found = 0;
    for (auto _ : state) {
        found += scene.tool.OnMouseMove(0, scene.cursors[i++ % scene.cursors.size()]);
    }
    benchmark::DoNotOptimize(found);
    state.counters["elements"] = scene.style->GetDesignElementCount();
    state.counters["pieces"] = scene.style->GetPatternCount();
}
BENCHMARK(BM_SnappedMouseMove)->Unit(benchmark::kMicrosecond);

void BM_SnappedMouseMoveWithFeedback(benchmark::State& state) {
    BenchScene& scene = Scene();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    // A first point taken, so that the preview line and the length tip are drawn too.
    scene.tool.Reset();
    scene.tool.OnLButtonDown(MK_LBUTTON, scene.cursors[3]);
    std::size_t i = 0;
    for (auto _ : state) {
        scene.tool.OnMouseMove(0, scene.cursors[i++ % scene.cursors.size()]);
        QPainter painter(&image);
        CQPainterDrawContext dc(painter, DrawKind::Smooth);
        scene.tool.Draw(&dc);
    }
    scene.tool.Reset();
}
BENCHMARK(BM_SnappedMouseMoveWithFeedback)->Unit(benchmark::kMicrosecond);

// The same without the tip texts: the picture of the marks and lines alone.
void BM_FeedbackWithoutTips(benchmark::State& state) {
    BenchScene& scene = Scene();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    scene.tool.Reset();
    scene.tool.OnLButtonDown(MK_LBUTTON, scene.cursors[3]);
    std::size_t i = 0;
    for (auto _ : state) {
        scene.tool.OnMouseMove(0, scene.cursors[i++ % scene.cursors.size()]);
        scene.tool.ClearTipTexts();
        QPainter painter(&image);
        CQPainterDrawContext dc(painter, DrawKind::Smooth);
        scene.tool.Draw(&dc);
    }
    scene.tool.Reset();
}
BENCHMARK(BM_FeedbackWithoutTips)->Unit(benchmark::kMicrosecond);

// The style's own search over every element, without the index.
void BM_LinearNearestLine(benchmark::State& state) {
    BenchScene& scene = Scene();
    const double tolerance = 10 * kBenchScale;
    std::size_t i = 0;
    for (auto _ : state) {
        CGDPPrimitive* element = nullptr;
        CPoint hit;
        double distance = 0;
        const CPoint model = scene.style->ViewToModel(scene.cursors[i++ % scene.cursors.size()]);
        benchmark::DoNotOptimize(scene.style->FindDesignElementAt(model, tolerance, 2, element, hit, distance));
    }
}
BENCHMARK(BM_LinearNearestLine)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_scene.reset();   // before the application goes
    return 0;
}
