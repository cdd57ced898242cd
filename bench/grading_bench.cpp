// One grade change in a style of 200 pieces in 10 sizes: the grade value
// arithmetic of one point, its new positions, and the pieces brought up to
// date (outline and seam line of every piece in every size, as the next
// picture asks for them; pieces the change did not touch answer from their
// caches).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "grading/point_grade_edits.h"
#include "grading/point_grade_values.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

constexpr int kGradeBenchSizes = 10;

struct GradedStyle {
    std::unique_ptr<CGStyle> style;
    std::vector<CGPOutline*> curves;
    std::vector<CGDPoint*> firstPoints;
};

// Pieces of 48 control points (a spline with corners every eighth point),
// each size 2 mm larger, a 10 mm seam all round.
GradedStyle MakeGradedStyle(int pieces) {
    GradedStyle g;
    g.style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    for (int i = 0; i < kGradeBenchSizes; ++i) g.style->InsertSize(i, "S" + std::to_string(i), 0, 1, "", 0);
    g.style->SetBaseSize(4);
    constexpr int n = 48;
    for (int p = 0; p < pieces; ++p) {
        CGPattern* pattern = g.style->AddPattern(std::make_unique<CGPattern>(g.style.get()));
        auto curve = std::make_unique<CGPOutline>(pattern);
        for (int k = 0; k < n; ++k) {
            auto point = std::make_unique<CGDPoint>(pattern, 0, 1);
            const double a = 2 * 3.14159265358979 * k / n;
            for (int s = 0; s < kGradeBenchSizes; ++s) {
                const double r = (150000.0 + 2000.0 * s) * (1.0 + 0.05 * std::sin(5 * a));
                point->SetPosition(s, static_cast<int>(std::lround(r * std::cos(a))),
                                   static_cast<int>(std::lround(r * std::sin(a))));
            }
            auto c = std::make_unique<CGPCtrlPoint>();
            c->m_nKind = k % 8 == 0 ? CPK_CORNER : CPK_CURVE;
            c->m_pPoint = point.get();
            c->m_bGraded = 1;
            if (k == 0) g.firstPoints.push_back(point.get());
            pattern->AddDesignElement(std::move(point));
            CGPCtrlPoint* raw = curve->AddCtrlPointTail(std::move(c));
            raw->SetSeamRec(std::make_unique<CGPSeamRec>(raw, 1000, 1000, 1, 0, 0, 0, nullptr));
        }
        g.curves.push_back(curve.get());
        CGPOutline* raw = curve.get();
        pattern->AddElement(std::move(curve));
        pattern->AddSizeElement(-1, raw);
        pattern->RebuildElementLinks();
    }
    return g;
}

void BringPiecesUpToDate(GradedStyle& g) {
    CPointList seam;
    for (CGPOutline* curve : g.curves)
        for (int s = 0; s < kGradeBenchSizes; ++s) curve->GetSeamLinePoints(s, seam);
    benchmark::DoNotOptimize(seam.data());
}

void BM_RegradeAfterOneGradeChange(benchmark::State& state) {
    GradedStyle g = MakeGradedStyle(static_cast<int>(state.range(0)));
    BringPiecesUpToDate(g);
    const CGradeSizeLayout layout(g.style.get());
    int step = 100;
    for (auto _ : state) {
        // "XY相等" on the first point of the first piece with a new step.
        CGDPoint* point = g.firstPoints.front();
        std::vector<CPoint> steps;
        ComputeSteps(point, kStepAbsolute, 0, 0.0, layout, steps);
        step = step == 100 ? 200 : 100;
        EqualizeSteps(steps, kStepAbsolute, 0, 5, kGradeAxisXY, CPoint(step, step), 0, layout);
        ValuesToAbsolute(kStepAbsolute, steps, layout);
        for (int size : ApplyAbsoluteValues(point, steps, kStepAbsolute, 0, 0.0, layout))
            point->GetOwnerPattern()->OnDesignElementChangedForSize(size, point);
        BringPiecesUpToDate(g);
    }
    ForgetStyleErrors(g.style.get());
}
BENCHMARK(BM_RegradeAfterOneGradeChange)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
