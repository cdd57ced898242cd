// Composing a frame of the design view: a style of 200 pieces in 10 sizes on
// a 1920 x 1080 client area, on the plain and the smooth path, against the
// same polylines drawn straight with QPainter as the floor.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

#include "app/design_view.h"
#include "geometry/view_mapping.h"
#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"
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

void ComposeFrames(benchmark::State& state, bool smooth) {
    auto style = MakeStyle();
    CDesignView view;
    view.resize(kWidth, kHeight);
    view.SetStyle(style.get());
    Config().SmoothCurves = smooth ? 1 : 0;
    view.RenderImage();   // caches of the curves filled once, as after loading
    QImage frame;
    for (auto _ : state) frame = view.RenderImage();
    state.counters["ink"] = InkShare(frame);
    // QMKVT_BENCH_PNG=folder keeps the last frame for a look.
    if (qEnvironmentVariableIsSet("QMKVT_BENCH_PNG"))
        frame.save(qEnvironmentVariable("QMKVT_BENCH_PNG") + (smooth ? "/view_smooth.png" : "/view_plain.png"));
    Config().SmoothCurves = 0;
}

void BM_ViewPlain(benchmark::State& state) { ComposeFrames(state, false); }
void BM_ViewSmooth(benchmark::State& state) { ComposeFrames(state, true); }

// The floor: the closed outlines of every piece and size drawn straight.
void DrawRaw(benchmark::State& state, bool smooth) {
    auto style = MakeStyle();
    std::vector<QPolygonF> polygons;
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
        for (const QPolygonF& p : polygons) painter.drawPolyline(p);
    }
    state.counters["ink"] = InkShare(image);
}

void BM_RawQPainterAliased(benchmark::State& state) { DrawRaw(state, false); }
void BM_RawQPainterSmooth(benchmark::State& state) { DrawRaw(state, true); }

BENCHMARK(BM_ViewPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewSmooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawQPainterAliased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawQPainterSmooth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
