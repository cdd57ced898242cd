// Composing a frame of the design view: a style of 200 pieces in 10 sizes on
// a shown 1920 x 1080 client area, on the plain and the smooth path, against
// the same fills, outlines and dots drawn straight with QPainter; and a
// rubber band moved over the kept style layer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#ifdef QMKVT_BENCH_OPENGL
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#endif

#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <memory>

#include "app/design_doc.h"
#include "app/design_view.h"
#include "app/qpainter_draw_context.h"
#include "tools/base/krv_tool.h"
#include "tools/base/tool_table.h"
#include "geometry/view_mapping.h"
#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"
#include "model/style_file_stream.h"
#include "platform/archive.h"
#include "settings/config_values.h"

namespace {

constexpr int kPieces = 200;
constexpr int kSizes = 10;
constexpr int kPointsPerPiece = 40;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kScale = 50.0;   // 0.5 mm per pixel

// Corner k of piece i in size s: a wavy ring, the sizes growing outwards.
CPoint Corner(int k, int s) {
    double a = 2 * M_PI * k / kPointsPerPiece;
    double r = 1700 + 200 * std::sin(5 * a) + 50 * s;
    return {static_cast<int>(2400 + r * std::cos(a)), static_cast<int>(2700 + r * std::sin(a))};
}

std::unique_ptr<CGStyle> MakeStyle() {
    auto style = std::make_unique<CGStyle>("B", "Bench", "", "", "", kStyleVersion, 100);
    for (int s = 0; s < kSizes; ++s) style->InsertSize(s, "S" + std::to_string(s), RGB(20 * s, 0, 0), 1, "", s == 0);
    style->SetViewTransform(kScale, CPoint(0, 0));
    for (int i = 0; i < kPieces; ++i) {
        CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        auto outline = std::make_unique<CGPOutline>(p);
        for (int k = 0; k < kPointsPerPiece; ++k) {
            auto point = std::make_unique<CGDPoint>(p, 0, 1);
            for (int s = 0; s < kSizes; ++s) point->SetPosition(s, Corner(k, s).x, Corner(k, s).y);
            auto ctrl = std::make_unique<CGPCtrlPoint>(outline.get());
            ctrl->m_nKind = CPK_CORNER;
            ctrl->m_pPoint = point.get();
            outline->AddCtrlPointTail(std::move(ctrl));
            p->AddDesignElement(std::move(point));
        }
        p->AddSizeElement(-1, p->AddElement(std::move(outline)));
        // A 20 x 10 grid of pieces over the work area.
        CPoint offset(-(i % 20) * 4800, -(i / 20) * 5400);
        p->SetPlacement(1, offset, CPoint(2400, 2700), 0.0);
    }
    return style;
}

// The share of pixels that are not white: whether the frame holds the pieces.
double InkShare(const QImage& image) {
    std::int64_t ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != 0xFFFFFFFF;
    return static_cast<double>(ink) / (static_cast<double>(image.width()) * image.height());
}

// A view shown (off screen) with a client area of exactly 1920 x 1080.
struct ShownView {
    explicit ShownView(CGStyle* style) {
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(kWidth, kHeight);
        view.show();
        const QSize client = view.viewport()->size();
        view.resize(2 * kWidth - client.width(), 2 * kHeight - client.height());
        QApplication::processEvents();
        view.SetStyle(style);
        style->SetViewTransform(kScale, CPoint(0, 0));
    }
    void Count(benchmark::State& state) const {
        state.counters["width"] = view.viewport()->width();
        state.counters["height"] = view.viewport()->height();
    }
    CDesignView view;
};

void KeepFrame(const QImage& frame, const char* name) {
    // QMKVT_BENCH_PNG=folder keeps the last frame for a look.
    if (qEnvironmentVariableIsSet("QMKVT_BENCH_PNG"))
        frame.save(qEnvironmentVariable("QMKVT_BENCH_PNG") + "/" + name + ".png");
}

// A full repaint: every layer composed again.
void ComposeFrames(benchmark::State& state, bool smooth) {
    auto style = MakeStyle();
    Config().SmoothCurves = smooth ? 1 : 0;
    ShownView shown(style.get());
    shown.view.RenderImage();   // caches of the curves filled once, as after loading
    QImage frame;
    for (auto _ : state) frame = shown.view.RenderImage();
    state.counters["ink"] = InkShare(frame);
    shown.Count(state);
    KeepFrame(frame, smooth ? "view_smooth" : "view_plain");
    Config().SmoothCurves = 0;
}

void BM_ViewPlain(benchmark::State& state) { ComposeFrames(state, false); }
void BM_ViewSmooth(benchmark::State& state) { ComposeFrames(state, true); }

#ifdef QMKVT_BENCH_OPENGL
// The same full repaint through an OpenGL-backed painter into a frame
// buffer object, finished with glFinish; the renderer is the label.
void ComposeOnOpenGL(benchmark::State& state, bool smooth) {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    state.SetLabel(reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER)));
    QOpenGLFramebufferObject fbo(kWidth, kHeight, QOpenGLFramebufferObject::CombinedDepthStencil);
    fbo.bind();
    QOpenGLPaintDevice device(kWidth, kHeight);
    auto style = MakeStyle();
    Config().SmoothCurves = smooth ? 1 : 0;
    ShownView shown(style.get());
    auto frame = [&] {
        QPainter painter(&device);
        CQPainterDrawContext dc(painter, smooth ? DrawKind::Smooth : DrawKind::Plain);
        dc.SetClientRect(CRect(0, 0, kWidth - 1, kHeight - 1));
        shown.view.OnDraw(dc, CRect(0, 0, kWidth, kHeight));
        painter.end();
        context.functions()->glFinish();
    };
    frame();
    for (auto _ : state) frame();
    state.counters["ink"] = InkShare(fbo.toImage());
    Config().SmoothCurves = 0;
}

void BM_ViewPlainOpenGL(benchmark::State& state) { ComposeOnOpenGL(state, false); }
void BM_ViewSmoothOpenGL(benchmark::State& state) { ComposeOnOpenGL(state, true); }
BENCHMARK(BM_ViewPlainOpenGL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewSmoothOpenGL)->Unit(benchmark::kMillisecond);
#endif

// A tool whose feedback is a rubber band: a rectangle from the anchor to the
// cursor and a line along its diagonal.
class RubberBandTool : public CKRVTool {
public:
    void Draw(CDrawContext* dc) override {
        CSelectObject<CPen> pen(*dc, CPen{PS_DOT, 1.0f, RGB(0, 0, 255)});
        const CPoint corners[] = {m_anchor, {m_cursor.x, m_anchor.y}, m_cursor, {m_anchor.x, m_cursor.y}, m_anchor};
        dc->Polyline(std::span<const CPoint>(corners));
        dc->MoveTo(m_anchor);
        dc->LineTo(m_cursor);
    }
    void MoveTo(CPoint p) { m_cursor = p; }

private:
    CPoint m_anchor{200, 150};
    CPoint m_cursor{200, 150};
};

// A mouse move with a rubber band: the tool's feedback repainted over the
// kept style layer, through the window's own paint.
void MoveRubberBand(benchmark::State& state, bool smooth) {
    auto style = MakeStyle();
    Config().SmoothCurves = smooth ? 1 : 0;
    ShownView shown(style.get());
    auto band = std::make_unique<RubberBandTool>();
    RubberBandTool* tool = band.get();
    shown.view.ReplaceTool(kToolSmartPen, std::move(band));
    shown.view.RenderImage();
    int step = 0;
    for (auto _ : state) {
        ++step;
        tool->MoveTo(CPoint(300 + step % 1200, 200 + step % 700));
        shown.view.UpdateFeedback();
        shown.view.viewport()->repaint();
    }
    shown.Count(state);
    KeepFrame(shown.view.ComposeFrame(), smooth ? "band_smooth" : "band_plain");
    Config().SmoothCurves = 0;
}

void BM_RubberBandPlain(benchmark::State& state) { MoveRubberBand(state, false); }
void BM_RubberBandSmooth(benchmark::State& state) { MoveRubberBand(state, true); }

// The same content drawn straight with QPainter: the base-size fill of every
// piece, the outlines of every size and a round dot on every corner.
void DrawRaw(benchmark::State& state, bool smooth, bool dots = true) {
    auto style = MakeStyle();
    std::vector<QPolygonF> polygons;   // piece by piece, size by size
    for (int i = 0; i < kPieces; ++i) {
        CPoint offset = style->GetPatternAt(i)->GetPlacementOffset();
        for (int s = 0; s < kSizes; ++s) {
            QPolygonF polygon;
            for (int k = 0; k <= kPointsPerPiece; ++k) {
                CDPoint v = ModelToViewPtD(Corner(k % kPointsPerPiece, s), kScale, offset.x, offset.y);
                polygon << QPointF(v.x, v.y);
            }
            polygons.push_back(polygon);
        }
    }
    const double dot = 2.0;   // the corner marks' radius
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        // The pens of the view's two paths: one-pixel cosmetic lines with
        // flat ends, pixel centres on whole coordinates when smooth.
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        if (smooth) painter.translate(0.5, 0.5);
        QPen pen(Qt::black, smooth ? 1.0 : 0.0, Qt::SolidLine, Qt::FlatCap);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(QColor(200, 220, 255));
        for (std::size_t i = 0; i < polygons.size(); i += kSizes) painter.drawPolygon(polygons[i]);
        for (const QPolygonF& p : polygons) painter.drawPolyline(p);
        if (!dots) continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (const QPolygonF& p : polygons)
            for (int k = 0; k < kPointsPerPiece; ++k) painter.drawEllipse(p[k], dot, dot);
    }
    state.counters["ink"] = InkShare(image);
    KeepFrame(image, smooth ? "raw_smooth" : "raw_plain");
}

void BM_RawQPainterAliased(benchmark::State& state) { DrawRaw(state, false); }
void BM_RawQPainterSmooth(benchmark::State& state) { DrawRaw(state, true); }
// Without the dots: the fills and outlines alone.
void BM_RawQPainterAliasedNoDots(benchmark::State& state) { DrawRaw(state, false, false); }
void BM_RawQPainterSmoothNoDots(benchmark::State& state) { DrawRaw(state, true, false); }

// Opening the style as the program does, up to its first painted frame:
// the document reads the file into a style of its own, the view takes it,
// sets its stored scale and work-area bounds, and composes the frame. The
// stream read of the same file alone is measured beside it.
std::string WriteBenchDocument() {
    const std::string path = "/tmp/qmkvt_open_bench_" + std::to_string(::getpid()) + ".kvt";
    auto style = MakeStyle();
    CArchive ar(path, CArchive::store);
    WriteStyleStream(*style, ar, true);
    ar.Close();
    return path;
}

void BM_OpenToFirstFrame(benchmark::State& state) {
    const std::string path = WriteBenchDocument();
    CGStyle empty;
    ShownView shown(&empty);
    QImage frame;
    for (auto _ : state) {
        auto doc = std::make_unique<CDesignDoc>();
        if (doc->OpenFile(path) != 1) state.SkipWithError("open failed");
        shown.view.SetStyle(doc->GetStyle());
        shown.view.ResetViewForStyle();
        frame = shown.view.RenderImage();
        state.PauseTiming();
        shown.view.SetStyle(&empty);
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["ink"] = InkShare(frame);
    std::remove(path.c_str());
}

void BM_StreamReadOfTheSameFile(benchmark::State& state) {
    const std::string path = WriteBenchDocument();
    for (auto _ : state) {
        auto style = std::make_unique<CGStyle>();
        CArchive ar(path, CArchive::load);
        if (ReadStyleStream(*style, ar) != 1) state.SkipWithError("read failed");
        state.PauseTiming();
        style.reset();
        state.ResumeTiming();
    }
    std::remove(path.c_str());
}

BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamReadOfTheSameFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewSmooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubberBandPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubberBandSmooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawQPainterAliased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawQPainterSmooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawQPainterAliasedNoDots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawQPainterSmoothNoDots)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
