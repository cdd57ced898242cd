// The style model at the size of a large order: 200 pieces of 10 sizes with
// 50 elements each. Inserting a size runs through every per-size array of
// the model; picking a piece curve asks every work-area piece.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "geometry/bounds.h"
#include "geometry/polylines.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

constexpr int kPieces = 200;
constexpr int kSizes = 10;
constexpr int kElements = 50;
constexpr int kOutlinePoints = 40;
constexpr int kPieceSpan = 40000;   // 400 mm

// A piece curve through structure points of its pattern.
class BenchCurve : public CGPPrimitive {
public:
    BenchCurve(CGPattern* pattern, int type, std::vector<CGDPoint*> points)
        : CGPPrimitive(pattern, type), m_points(std::move(points)) {}

    bool GetPoints(int size, CPointList& out) override {
        out.clear();
        for (CGDPoint* p : m_points) out.push_back(p->GetPosition(size));
        return !out.empty();
    }
    bool FindNearestCtrlPointEx(int size, CPoint p, double tolerance, CGPCtrlPoint*& pieceCtrl,
                                CGDCtrlPoint*& designCtrl, double& distance, int, int) override {
        double best = 1e300;
        for (CGDPoint* q : m_points) {
            double d = 0;
            DistanceD(p, q->GetPosition(size), d);
            best = std::min(best, d);
        }
        if (best > tolerance) return false;
        pieceCtrl = nullptr;
        designCtrl = nullptr;
        distance = best;
        return true;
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

// One piece: an outline of structure points around a circle graded by 1 mm
// per size, and marks that fill the element list up to kElements.
void AddPiece(CGStyle& style, int index) {
    auto owned = std::make_unique<CGPattern>(&style);
    CGPattern* pattern = owned.get();
    style.AddPattern(std::move(owned));
    std::vector<CGDPoint*> points;
    for (int k = 0; k < kOutlinePoints; ++k) {
        auto point = std::make_unique<CGDPoint>(pattern, 0, 1);
        const double a = 2 * 3.141592653589793 * k / kOutlinePoints;
        for (int s = 0; s < kSizes; ++s) {
            const double r = 15000 + 100 * s;
            point->SetPosition(s, static_cast<int>(r * std::cos(a)), static_cast<int>(r * std::sin(a)));
        }
        points.push_back(point.get());
        pattern->AddDesignElement(std::move(point));
    }
    pattern->AddSizeElement(-1, pattern->AddElement(std::make_unique<BenchCurve>(pattern, kOutline, points)));
    for (int e = 1; e < kElements; ++e) {
        std::vector<CGDPoint*> pair{points[e % kOutlinePoints], points[(e + 1) % kOutlinePoints]};
        pattern->AddSizeElement(-1, pattern->AddElement(std::make_unique<BenchCurve>(pattern, kNotch, pair)));
    }
    pattern->SetPlacement(1, CPoint(-(index % 20) * kPieceSpan, -(index / 20) * kPieceSpan), CPoint(), 0.0);
}

std::unique_ptr<CGStyle> MakeLargeStyle() {
    auto style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    for (int s = 0; s < kSizes; ++s) style->InsertSize(s, "S" + std::to_string(s), 0, 1, "", s == 0);
    style->SetBaseSize(0);
    style->SetViewTransform(10.0, CPoint());
    for (int i = 0; i < kPieces; ++i) AddPiece(*style, i);
    return style;
}

void BM_InsertAndDeleteSize(benchmark::State& state) {
    auto style = MakeLargeStyle();
    for (auto _ : state) {
        style->InsertSize(kSizes / 2, "new", 0, 1, "", 0);
        style->DeleteSize(kSizes / 2);
    }
    state.SetLabel("200 pieces x 10 sizes x 50 elements; insert + delete");
}
BENCHMARK(BM_InsertAndDeleteSize)->Unit(benchmark::kMillisecond);

void BM_PickPieceCurve(benchmark::State& state) {
    auto style = MakeLargeStyle();
    // A view point on the outline of the last piece of the grid.
    const CPoint view = style->GetPatternAt(kPieces - 1)->PatternToView(CPoint(15000, 0));
    auto pick = [&] {
        CGPCtrlPoint* part = nullptr;
        CGPattern* pattern = nullptr;
        CGPPrimitive* element = nullptr;
        double distance = 0;
        return style->FindPatternCurveAt(view, 50.0, part, pattern, element, distance) ? pattern : nullptr;
    };
    if (pick() != style->GetPatternAt(kPieces - 1)) state.SkipWithError("the pick missed the piece");
    for (auto _ : state) benchmark::DoNotOptimize(pick());
}
BENCHMARK(BM_PickPieceCurve)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
