// Decorated lines of the largest length a document may hold are laid with a
// bounded number of units, so that saving and drawing them stays quick.
#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "model/decoration_limits.h"
#include "model/stream_format.h"
#include "stream_fixtures.h"
#include "structure_fixture.h"

TEST(DecorationLimits, TheUnitBoundIsPinned) {
    EXPECT_EQ(kMaxDecorationUnits, 10000);
    EXPECT_EQ(BoundedDecorationPeriod(100, 50000), 100);
    EXPECT_EQ(BoundedDecorationPeriod(1, 1e9), 1e9 / kMaxDecorationUnits);
}

TEST(DecorationLimits, StructureCurveAcrossTheWholeRangeIsDecoratedInBoundedUnits) {
    auto style = MakeStyle(1);
    const int limit = kvt::CoordinateLimit(style->GetUnitsPerMM());
    CGDCurve* curve = AddKindCurve(style.get(), {{-limit, -limit}, {limit, -limit}, {limit, limit}}, {1, 1, 1});
    for (int kind : {kDecorWave, kDecorZigzag, kDecorSquareWave, kDecorScallops})
        for (int variant : {0, 1, 2, 4}) {
            curve->SetDecoration(kind, variant, 50, 1);
            CPointList points;
            curve->GetDecoratedPoints(0, points);
            ASSERT_GT(points.size(), 2u) << kind << " " << variant;
            // The wave takes the most points a unit: four quarter arcs.
            EXPECT_LT(points.size(), 80u * kMaxDecorationUnits) << kind << " " << variant;
        }
}

TEST(DecorationLimits, StitchAlongTheWholeRangeIsDecoratedAndDashedInBoundedUnits) {
    CurveFixture f;
    const int limit = kvt::CoordinateLimit(f.style->GetUnitsPerMM());
    CGPOutline* c = f.AddCorners({{-limit, -limit}, {limit, -limit}, {limit, limit}, {-limit, limit}});
    for (int decor : {1, 2, 4, 8}) {
        CGPStitchRec* s = c->GetCtrlPointByIndex(0)->SetStitchRec(std::make_unique<CGPStitchRec>());
        s->m_out = CStitchHalf{1, 0, 1, decor, 500, 0, 0, 1, 100, 0, 1, 1, 1};
        c->SetModified(-1);
        CCurveLineList lines;
        c->GetLineRecs(0, lines);
        ASSERT_FALSE(lines.empty()) << decor;
        std::size_t points = 0;
        for (const CCurveLineRec& r : lines) points += r.points.size();
        EXPECT_LT(lines.size(), 3u * kMaxDecorationUnits) << decor;
        EXPECT_LT(points, 100u * kMaxDecorationUnits) << decor;
    }
    // The export block writes these lines.
    EXPECT_GT(WriteStyle(*f.style, 1).size(), 0u);
}
