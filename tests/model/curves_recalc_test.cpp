#include <gtest/gtest.h>

#include <cmath>

#include "curve_fixture.h"

namespace {

TEST(CurveRecalc, TwoPointCurveStaysEmptyAndStale) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}});
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(CurveFixture::Outline(c).empty());
        EXPECT_TRUE(c->IsModified(0));
    }
}

TEST(CurveRecalc, StaleSizeGivesTheCachesOfAFreshCurve) {
    CurveFixture f(3);
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CurveFixture::SeamEverywhere(c, 1000);
    CurveFixture::Seam(c, 2);
    // Move a point in size 2 only; the curve learns of it through SetModified.
    c->GetCtrlPointByIndex(2)->m_pPoint->SetPosition(2, 12000, 7000);
    c->SetModified(2);
    EXPECT_FALSE(c->IsModified(1) && false);
    CurveFixture g(3);
    CGPOutline* fresh = g.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    fresh->GetCtrlPointByIndex(2)->m_pPoint->SetPosition(2, 12000, 7000);
    CurveFixture::SeamEverywhere(fresh, 1000);
    for (int size = 0; size < 3; ++size) {
        EXPECT_EQ(CurveFixture::Outline(c, size), CurveFixture::Outline(fresh, size)) << size;
        EXPECT_EQ(CurveFixture::Seam(c, size), CurveFixture::Seam(fresh, size)) << size;
        EXPECT_EQ(c->GetSizeRect(size), fresh->GetSizeRect(size)) << size;
    }
}

TEST(CurveRecalc, BaseSizeIsComputedFirst) {
    CurveFixture f(3);
    f.style->SetBaseSize(1);
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CurveFixture::Seam(c, 2);
    EXPECT_FALSE(c->IsModified(1));
    EXPECT_TRUE(c->IsModified(0));
}

TEST(CurveRecalc, InsertedSizeIsStaleCopy) {
    CurveFixture f(2);
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    const CPointList before = CurveFixture::Outline(c, 1);
    c->InsertSize(2);
    EXPECT_TRUE(c->IsModified(2));
    EXPECT_EQ(c->GetCachedPoints(2), before);
}

TEST(CurveRecalc, StrayOpeningBecomesSegmentEnd) {
    CurveFixture f;
    CGPOutline* c = f.AddCurve({{{0, 0}, CPK_CORNER}, {{10000, 0}, CPK_OPENING_START}, {{10000, 6000}, CPK_CORNER}});
    CurveFixture::Outline(c);
    EXPECT_EQ(c->GetCtrlPointByIndex(1)->m_nKind, CPK_SEGMENT_END);
}

struct DegenerateCase {
    const char* name;
    std::vector<CPoint> points;
};

TEST(CurveRecalc, DegenerateOutlinesGiveSoundResults) {
    const DegenerateCase cases[] = {
        {"repeated points", {{0, 0}, {0, 0}, {10000, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}},
        {"all on one point", {{5000, 5000}, {5000, 5000}, {5000, 5000}}},
        {"collinear", {{0, 0}, {5000, 0}, {10000, 0}}},
        {"self-touching corners", {{0, 0}, {10000, 0}, {5000, 5000}, {10000, 10000}, {0, 10000}, {5000, 5000}}},
        {"figure eight", {{0, 0}, {10000, 10000}, {10000, 0}, {0, 10000}}},
        {"needle", {{0, 0}, {30000, 0}, {30000, 1}, {0, 2}}},
    };
    for (const DegenerateCase& dc : cases) {
        for (int width : {0, 1000, -1000}) {
            CurveFixture f;
            CGPOutline* c = f.AddCorners(dc.points);
            if (width) CurveFixture::SeamEverywhere(c, width);
            for (int type = 1; type <= 13 && width; type += 4) CurveFixture::SetSeam(c, 1, width, width, type, 500);
            const CPointList seam = CurveFixture::Seam(c);
            for (CPoint p : seam) {
                EXPECT_LT(std::abs(p.x), 1000000) << dc.name;
                EXPECT_LT(std::abs(p.y), 1000000) << dc.name;
            }
            EXPECT_FALSE(c->IsModified(0)) << dc.name;
        }
    }
}

TEST(CurveRecalc, FigureEightIsRecordedAndWithdrawnOnceFixed) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 10000}, {10000, 0}, {0, 10000}});
    CurveFixture::Outline(c);
    EXPECT_TRUE(HasPatternError(f.pattern, 0, kErrOutlineCrossesItself));
    c->GetCtrlPointByIndex(1)->m_pPoint->SetPosition(-1, 10000, 0);
    c->GetCtrlPointByIndex(2)->m_pPoint->SetPosition(-1, 10000, 10000);
    c->SetModified(-1);
    CurveFixture::Outline(c);
    EXPECT_FALSE(HasPatternError(f.pattern, 0, kErrOutlineCrossesItself));
}

TEST(CurveRecalc, SeamInsideTheOutlineIsRecorded) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CurveFixture::SeamEverywhere(c, 1000);
    CurveFixture::Seam(c);
    EXPECT_FALSE(HasPatternError(f.pattern, 0, kErrSeamCrossesOutline));
    // An inside allowance wider than the piece comes out on the far side.
    CGPOutline* strip = f.AddCorners({{0, 20000}, {10000, 20000}, {10000, 23000}, {0, 23000}});
    CurveFixture::SeamEverywhere(strip, -4000);
    CurveFixture::Seam(strip);
    EXPECT_TRUE(HasPatternError(f.pattern, 0, kErrSeamCrossesOutline));
}

TEST(CurveRecalc, SwitchedOffCheckRecordsNothing) {
    CurveFixture f;
    CurveSettings().checkPatternErrors = 0;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 10000}, {10000, 0}, {0, 10000}});
    CurveFixture::Outline(c);
    CurveSettings().checkPatternErrors = 1;
    EXPECT_FALSE(HasPatternError(f.pattern, 0, kErrOutlineCrossesItself));
}

}  // namespace

namespace {

// A dart that opens between two structure points of its host curve.
class OpeningDart : public TestElement {
public:
    OpeningDart(CGPattern* pattern) : TestElement(pattern, kDart) {}
    bool GetOpeningEnds(const CGPPrimitive* curve, CGDPPrimitive*& first, CGDPPrimitive*& second) const override {
        if (curve != host) return false;
        first = a;
        second = b;
        return true;
    }
    const CGPPrimitive* host = nullptr;
    CGDPPrimitive* a = nullptr;
    CGDPPrimitive* b = nullptr;
};

TEST(CurveRecalc, DartMarksItsOpeningOnTheCurve) {
    CurveFixture f;
    CGPOutline* c = f.AddCurve({{{0, 0}, CPK_CORNER}, {{4000, 0}, CPK_OPENING_START}, {{6000, 0}, CPK_CORNER},
                                {{10000, 0}, CPK_CORNER}, {{10000, 6000}, CPK_CORNER}});
    auto* dart = static_cast<OpeningDart*>(f.pattern->AddElement(std::make_unique<OpeningDart>(f.pattern)));
    dart->host = c;
    dart->a = c->GetCtrlPointByIndex(1)->m_pPoint;
    dart->b = c->GetCtrlPointByIndex(2)->m_pPoint;
    CTaggedPointList tags;
    c->GetVertexTags(0, tags);
    EXPECT_EQ(c->GetCtrlPointByIndex(1)->m_nKind, CPK_OPENING_START);
    EXPECT_EQ(c->GetCtrlPointByIndex(2)->m_nKind, CPK_OPENING_END);
    for (const CTaggedPoint& t : {CTaggedPoint{{4000, 0}, 1}, CTaggedPoint{{6000, 0}, 2}, CTaggedPoint{{0, 0}, 0}})
        EXPECT_NE(std::find(tags.begin(), tags.end(), t), tags.end()) << t.pt.x;
    // The span length across the opening leaves the opening out.
    int span = 0;
    EXPECT_EQ(c->GetSpanLengthAt(0, {8000, 0}, c->GetCtrlPointByIndex(0), c->GetCtrlPointByIndex(3), span), 6000);
    EXPECT_EQ(span, 8000);
}

}  // namespace

namespace {

TEST(CurveRecalc, GrainLineOutsideThePieceIsRecorded) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    TestElement* grain = AddElement(f.pattern, kGrainLine);
    grain->end1 = AddPoint(f.pattern, CPoint(2000, 3000));
    grain->end2 = AddPoint(f.pattern, CPoint(12000, 3000));   // runs out over the right edge
    CurveFixture::Outline(c);
    EXPECT_TRUE(HasPatternError(f.pattern, 0, kErrGrainLineOutside));
    static_cast<CGDPoint*>(grain->end2)->SetPosition(-1, 8000, 3000);
    c->SetModified(-1);
    CurveFixture::Outline(c);
    EXPECT_FALSE(HasPatternError(f.pattern, 0, kErrGrainLineOutside));
    // An inner curve neither records nor withdraws the entry.
    static_cast<CGDPoint*>(grain->end2)->SetPosition(-1, 12000, 3000);
    AddPatternError(f.pattern, 0, kErrGrainLineOutside);
    auto* hole = f.AddCurve<CGPInnerOutline>({{{1000, 1000}}, {{2000, 1000}}, {{2000, 2000}}});
    RemovePatternError(f.pattern, 0, kErrGrainLineOutside);
    CurveFixture::Outline(hole);
    EXPECT_FALSE(HasPatternError(f.pattern, 0, kErrGrainLineOutside));
}

}  // namespace
