#include <gtest/gtest.h>

#include <cmath>

#include "curve_fixture.h"
#include "geometry/point_lists.h"
#include "geometry/polylines.h"

namespace {

CGPStitchRec* AddStitch(CGPCurve* c, int index) {
    CGPCtrlPoint* p = c->GetCtrlPointByIndex(index);
    CGPStitchRec* s = p->SetStitchRec(std::make_unique<CGPStitchRec>());
    c->SetModified(-1);
    return s;
}

CCurveLineList Lines(CGPCurve* c) {
    CCurveLineList out;
    c->GetLineRecs(0, out);
    return out;
}

TEST(SeamStitchLines, SingleRecordStitchesAllAround) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CGPStitchRec* s = AddStitch(c, 0);
    s->m_out = CStitchHalf{1, 0, 1, 0, 500};
    const CCurveLineList lines = Lines(c);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, 0);
    EXPECT_EQ(lines[0].from, c->GetCtrlPointByIndex(0));
    EXPECT_EQ(lines[0].to, nullptr);
    CPointList ring = lines[0].points;
    ASSERT_EQ(ring.front(), ring.back());
    ring.pop_back();
    EXPECT_EQ(RotatedToStart(ring, {500, 500}), (CPointList{{500, 500}, {9500, 500}, {9500, 5500}, {500, 5500}}));
}

TEST(SeamStitchLines, StitchBetweenTwoRecordsChangesItsDistance) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    AddStitch(c, 0)->m_out = CStitchHalf{1, 1, 1, 0, 500};
    AddStitch(c, 1)->m_in = CStitchHalf{1, 1, 0, 0, 1000};
    const CCurveLineList lines = Lines(c);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].to, c->GetCtrlPointByIndex(1));
    EXPECT_EQ(lines[0].points.front(), CPoint(0, 500));
    EXPECT_EQ(lines[0].points.back(), CPoint(10000, 1000));
}

TEST(SeamStitchLines, WithoutTheNextInHalfNoLine) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    AddStitch(c, 0)->m_out = CStitchHalf{1, 1, 1, 0, 500};
    AddStitch(c, 1);
    EXPECT_TRUE(Lines(c).empty());
}

TEST(SeamStitchLines, InvalidCodesAreRepairedAndGiveNothing) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CGPStitchRec* s = AddStitch(c, 0);
    s->m_out = CStitchHalf{1, 0, 3, 5, 500, 0, 0, 0, 0, -4000};
    AddStitch(c, 2);
    EXPECT_TRUE(Lines(c).empty());
    EXPECT_EQ(s->m_out.lineType, 0);
    EXPECT_EQ(s->m_out.decor, 0);
    EXPECT_EQ(s->m_out.length, 4000);
}

TEST(SeamStitchLines, LengthStitchIsCutAtItsLength) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {6000, 0}, {20000, 0}, {20000, 6000}, {0, 6000}});
    AddStitch(c, 0)->m_out = CStitchHalf{1, 1, 1, 0, 500, 0, 0, 0, 0, 10000};
    AddStitch(c, 3);
    const CCurveLineList lines = Lines(c);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(PolylineLength(lines[0].points), 10000, 100);
    EXPECT_EQ(lines[0].points.front().y, 500);
}

TEST(SeamStitchLines, CustomDashesReplaceTheDashedLine) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CStitchHalf h{1, 0, 2, 0, 500};
    h.dashOn = 1;
    h.dash = 400;
    h.gap = 200;
    AddStitch(c, 0)->m_out = h;
    const CCurveLineList lines = Lines(c);
    ASSERT_GT(lines.size(), 40u);
    for (const CCurveLineRec& r : lines) {
        EXPECT_EQ(r.kind, 0);
        EXPECT_LE(PolylineLength(r.points), 402);
    }
}

TEST(SeamStitchLines, ZigzagDecorationHasItsPeriods) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CPointList base{{0, 0}, {2000, 0}}, out;
    c->BuildDecorationLine(0, 2, 1, 600, 200, base, out);
    // Three whole periods of four points each and a last one cut at 200.
    ASSERT_GE(out.size(), 13u);
    EXPECT_EQ(out.front(), CPoint(0, 0));
    for (CPoint p : out) EXPECT_LE(std::abs(p.y), 100);
    EXPECT_NEAR(out.back().x, 2000, 2);
}

}  // namespace

namespace {

TEST(SeamStitchLines, EveryDecorationStaysWithinItsHeight) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    const CPointList base{{0, 0}, {1000, 0}, {2500, 0}};
    for (int decor : {1, 2, 4, 8}) {
        for (int mode : {1, 2, 4}) {
            CPointList out;
            c->BuildDecorationLine(0, decor, mode, 600, 200, base, out);
            ASSERT_GE(out.size(), 4u) << decor << "/" << mode;
            for (CPoint p : out) {
                EXPECT_LE(std::abs(p.y), 201) << decor << "/" << mode;
                EXPECT_GE(p.x, -160) << decor << "/" << mode;
                EXPECT_LE(p.x, 2660) << decor << "/" << mode;
            }
        }
    }
    CPointList none;
    c->BuildDecorationLine(0, 2, 1, 0.4, 200, base, none);   // a period under one unit draws nothing
    EXPECT_TRUE(none.empty());
}

}  // namespace
