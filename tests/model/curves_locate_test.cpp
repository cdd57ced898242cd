#include <gtest/gtest.h>

#include "curve_fixture.h"

namespace {

TEST(CurveLocate, PointOnAnInnerControlPointGivesItsPredecessor) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CPoint nearest;
    double dist = 0;
    CGPCtrlPoint *before = nullptr, *at = nullptr, *after = nullptr;
    ASSERT_TRUE(c->FindPointSpanCtrl(0, 5, {10000, 0}, nearest, dist, before, at, after));
    EXPECT_EQ(before, c->GetCtrlPointByIndex(0));
    EXPECT_EQ(after, c->GetCtrlPointByIndex(1));
    EXPECT_EQ(at, after);
    // On the closing edge of a one-span curve the pair wraps round.
    ASSERT_TRUE(c->FindPointSpanCtrl(0, 5, {0, 3000}, nearest, dist, before, at, after));
    EXPECT_EQ(before, c->GetCtrlPointByIndex(3));
    EXPECT_EQ(after, c->GetCtrlPointByIndex(0));
    EXPECT_EQ(at, nullptr);
    EXPECT_FALSE(c->FindPointSpanCtrl(0, 5, {5000, 3000}, nearest, dist, before, at, after));
    // The pattern's element hit test reports the same pair as indices.
    int i1 = -1, i2 = -1;
    CPoint hit;
    ASSERT_TRUE(c->HitTest(0, {5000, 3}, 5, i1, i2, hit, dist));
    EXPECT_EQ(hit, CPoint(5000, 0));
    EXPECT_EQ(i1, 0);
    EXPECT_EQ(i2, 1);
    EXPECT_NEAR(dist, 3, 1e-9);
}

TEST(CurveLocate, SpanLengthFromAControlPoint) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    int span = 0;
    EXPECT_EQ(c->GetSpanLengthAt(0, {10000, 2000}, c->GetCtrlPointByIndex(0), c->GetCtrlPointByIndex(2), span), 12000);
    EXPECT_EQ(span, 16000);
    // B before A: the walk wraps round the end of the outline.
    EXPECT_EQ(c->GetSpanLengthAt(0, {0, 3000}, c->GetCtrlPointByIndex(2), c->GetCtrlPointByIndex(0), span), 13000);
    EXPECT_EQ(span, 16000);
}

TEST(CurveLocate, GradingAPointOnACurveKeepsItsRatio) {
    CurveFixture f(2);
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    c->GetCtrlPointByIndex(1)->m_pPoint->SetPosition(1, 20000, 0);
    c->GetCtrlPointByIndex(2)->m_pPoint->SetPosition(1, 20000, 6000);
    c->SetModified(-1);
    CGDPoint* d = AddPoint(f.pattern, CPoint(2500, 0));
    c->GradePointProportionally(0, d);
    EXPECT_EQ(d->GetPosition(1), CPoint(5000, 0));
}

TEST(CurveLocate, SeamValuesAtAnInsertedPoint) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CurveFixture::SetSeam(c, 0, 500, 500);
    CurveFixture::SetSeam(c, 2, 800, 800);
    CGDPoint* p = c->GetCtrlPointByIndex(1)->m_pPoint;
    CGPCurve::SeamValues v;
    ASSERT_TRUE(c->GetSeamAtPoint(p, v));
    EXPECT_EQ(v.widthIn, 500);
    EXPECT_EQ(v.widthOut, 800);
    EXPECT_EQ(v.type, 1);
    CGDPoint stranger(f.pattern, 0, 1);
    EXPECT_FALSE(c->GetSeamAtPoint(&stranger, v));
}

TEST(CurveLocate, SeamSideSummaries) {
    struct Case {
        std::vector<std::pair<int, int>> widths;
        bool onlyNegative;
        bool mixed;
    };
    const Case cases[] = {
        {{{-5, 0}, {0, 0}}, true, false},
        {{{-5, 0}, {3, 0}}, false, true},
        {{{-5, 5}}, true, true},
        {{{0, 0}, {0, 0}}, false, false},
    };
    for (const Case& k : cases) {
        CurveFixture f;
        CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
        for (size_t i = 0; i < k.widths.size(); ++i)
            CurveFixture::SetSeam(c, static_cast<int>(i), k.widths[i].first, k.widths[i].second);
        EXPECT_EQ(c->HasOnlyNegativeSeam(), k.onlyNegative);
        EXPECT_EQ(c->HasMixedSeamSides(), k.mixed);
    }
}

TEST(CurveLocate, LinkedExtensionIsTheDistanceToTheLinkedSeam) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CurveFixture::SeamEverywhere(c, 1000);
    CGPSeamRec* target = CurveFixture::SetSeam(c, 1, 1000, 1000, 4);
    // The incoming edge continued beyond (10000, 0) meets the seam 10 mm on.
    EXPECT_EQ(c->CalcLinkedSeamWidth(0, target), 1000);
    CGPOutline* other = f.AddCorners({{20000, 0}, {30000, 0}, {30000, 6000}});
    CGPSeamRec* linking = CurveFixture::SetSeam(other, 1, 1000, 1000, 6);
    linking->m_pLinkedRec = target;
    EXPECT_EQ(linking->UpdateLinkedWidth(0), 1000);
    linking->m_pLinkedRec = nullptr;
    EXPECT_EQ(linking->UpdateLinkedWidth(0), 0);
}

}  // namespace
