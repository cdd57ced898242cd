#include <gtest/gtest.h>

#include "curve_fixture.h"
#include "model/element_registry.h"
#include "platform/archive.h"

namespace {

TEST(CurveKinds, CutAndNetLinesByPartner) {
    CurveFixture f;
    CGPOutline* o = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    const CPointList outline = CurveFixture::Outline(o);
    CPointList cut, net;
    o->GetCutAndNetLines(0, cut, net);
    EXPECT_EQ(cut, outline);
    EXPECT_EQ(net, outline);

    auto* x = f.AddCurve<CGPOutlineEx>({{{-1000, -1000}}, {{11000, -1000}}, {{11000, 7000}}, {{-1000, 7000}}});
    x->SetSource(o, 0);   // the partner plays the net line, the outline the seam line
    o->SetPartner(x);
    o->SetSeamOutside(1);
    o->SetModified(-1);
    o->GetCutAndNetLines(0, cut, net);
    EXPECT_EQ(cut, outline);
    EXPECT_EQ(net, CurveFixture::Outline(x));
}

TEST(CurveKinds, ReplacePatternRefOnlyForTheLink) {
    CurveFixture f;
    CGPOutline* o = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}});
    auto* x = f.AddCurve<CGPOutlineEx>({{{0, 0}}, {{1, 0}}, {{1, 1}}});
    CurveFixture::Outline(o);
    o->ReplacePatternRef(x, nullptr);
    EXPECT_FALSE(o->IsModified(0));
    o->SetPartner(x);
    o->ReplacePatternRef(x, nullptr);
    EXPECT_EQ(o->GetPartner(), nullptr);
    EXPECT_TRUE(o->IsModified(0));
}

TEST(CurveKinds, StyleWithCurvesSavesAndReopens) {
    RegisterBuiltInElementKinds();
    CurveFixture f;
    CGPOutline* o = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CurveFixture::SeamEverywhere(o, 1000);
    f.AddCurve<CGPInnerOutline>({{{1000, 1000}, CPK_CURVE}, {{2000, 1000}, CPK_CURVE}, {{2000, 2000}, CPK_CURVE}});
    const CPointList seam = CurveFixture::Seam(o);
    std::vector<std::uint8_t> buffer;
    {
        CArchive out(buffer, CArchive::store);
        ASSERT_EQ(f.style->Write(out, 0), 1);
        out.Close();
    }
    CGStyle copy;
    CArchive in(buffer, CArchive::load);
    int code = 0;
    ASSERT_EQ(copy.Read(in, code), 1);
    ASSERT_EQ(copy.GetPatternCount(), 1);
    CGPattern* p = copy.GetPatternAt(0);
    std::vector<CGPCurve*> curves;
    for (int i = 0; i < p->GetElementCount(); ++i)
        if (auto* c = dynamic_cast<CGPCurve*>(p->GetElementAt(i))) curves.push_back(c);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0]->GetType(), kOutline);
    EXPECT_EQ(curves[1]->GetType(), kInnerOutline);
    EXPECT_EQ(CurveFixture::Seam(curves[0]), seam);
    ForgetStyleErrors(&copy);
}

TEST(CurveKinds, DeletingALinkTargetTurnsMirroredCornersIntoIntersecting) {
    CurveFixture f;
    CGPOutline* a = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}});
    CGPOutline* b = f.AddCorners({{20000, 0}, {30000, 0}, {30000, 6000}});
    CGPSeamRec* target = CurveFixture::SetSeam(a, 1, 1000, 1000, 1);
    CGPSeamRec* linking = CurveFixture::SetSeam(b, 1, 1000, 1000, 3);
    linking->m_pLinkedRec = target;
    CGPSeamRec* extend = CurveFixture::SetSeam(a, 2, 1000, 1000, 4);
    CGPSeamRec* toExtend = CurveFixture::SetSeam(b, 2, 1000, 1000, 6);
    toExtend->m_pLinkedRec = extend;
    a->DeleteSeamRec(a->GetCtrlPointByIndex(1));
    EXPECT_EQ(linking->m_nType, 1);
    EXPECT_EQ(linking->m_pLinkedRec, nullptr);
    a->DeleteSeamRec(a->GetCtrlPointByIndex(2));
    EXPECT_EQ(toExtend->m_nType, 6);
    EXPECT_EQ(toExtend->m_pLinkedRec, nullptr);
}

TEST(CurveKinds, ScaleDoublesWidthsAndStitchesButNotLengths) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}});
    CGPSeamRec* r = CurveFixture::SetSeam(c, 0, 100, 200, 6, 30);
    r->m_nLength1 = 7;
    CGPCtrlPoint* p = c->GetCtrlPointByIndex(0);
    p->SetStitchRec(std::make_unique<CGPStitchRec>(p, std::array<int, 20>{1, 0, 1, 0, 10, 20, 30, 40, 50, 60,
                                                                           1, 0, 1, 0, 10, 20, 30, 40, 50, 60}));
    c->Scale(2.0);
    EXPECT_EQ(r->m_nWidthIn, 200);
    EXPECT_EQ(r->m_nExtend, 60);
    EXPECT_EQ(r->m_nLength1, 7);
    EXPECT_EQ(p->m_pStitchRec->m_in, p->m_pStitchRec->m_out);
    EXPECT_EQ(p->m_pStitchRec->m_in.length, 120);
}

TEST(CurveKinds, RemovingAStitchRecordRepairsItsNeighbours) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    for (int i : {0, 1}) c->GetCtrlPointByIndex(i)->SetStitchRec(std::make_unique<CGPStitchRec>());
    c->GetCtrlPointByIndex(0)->m_pStitchRec->m_out = CStitchHalf{1, 0, 1};
    c->GetCtrlPointByIndex(1)->m_pStitchRec->m_in = CStitchHalf{1, 0, 1};
    c->DeleteStitchRec(c->GetCtrlPointByIndex(0));
    EXPECT_EQ(c->GetCtrlPointByIndex(1)->m_pStitchRec, nullptr);
}

TEST(CurveKinds, DependsOnCurveThroughARingOfLinks) {
    CurveFixture f;
    CGPOutline* a = f.AddCorners({{0, 0}, {1000, 0}, {1000, 1000}});
    CGPOutline* b = f.AddCorners({{0, 0}, {1000, 0}, {1000, 1000}});
    CGPOutline* c = f.AddCorners({{0, 0}, {1000, 0}, {1000, 1000}});
    CGPSeamRec* ra = CurveFixture::SetSeam(a, 0, 1, 1);
    CGPSeamRec* rb = CurveFixture::SetSeam(b, 0, 1, 1);
    CGPSeamRec* rc = CurveFixture::SetSeam(c, 0, 1, 1);
    ra->m_pLinkedRec = rb;
    rb->m_pLinkedRec = rc;
    EXPECT_FALSE(a->DependsOnCurve(b));
    rc->m_pLinkedRec = ra;
    EXPECT_TRUE(a->DependsOnCurve(b));
    EXPECT_FALSE(a->DependsOnCurve(a));
    ra->m_pLinkedRec = rb->m_pLinkedRec = rc->m_pLinkedRec = nullptr;
}

}  // namespace

namespace {

std::vector<std::pair<int, int>> Widths(const CGPCurve* c) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < c->GetCtrlPointCount(); ++i) {
        const CGPSeamRec* r = c->GetCtrlPointByIndex(i)->m_pSeamRec.get();
        out.push_back(r ? std::make_pair(r->m_nWidthIn, r->m_nWidthOut) : std::make_pair(-1, -1));
    }
    return out;
}

TEST(CurveSeamRecords, SeamBetweenTwoPointsReplacesTheRecordsBetween) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CurveFixture::SeamEverywhere(c, 1000);
    CGPCtrlPoint* p1 = c->GetCtrlPointByIndex(1);
    CGPCtrlPoint* p3 = c->GetCtrlPointByIndex(3);
    c->LinkSeamRecs(new CGPSeamRec(p1, 1000, 500, 1, 0, 0, 0, nullptr), new CGPSeamRec(p3, 500, 1000, 1, 0, 0, 0, nullptr));
    EXPECT_EQ(Widths(c), (std::vector<std::pair<int, int>>{{1000, 1000}, {1000, 500}, {-1, -1}, {500, 1000}}));
    // Records of no width at all go, with every other record of the curve.
    c->LinkSeamRecs(new CGPSeamRec(p1, 0, 0, 1, 0, 0, 0, nullptr), new CGPSeamRec(p3, 0, 0, 1, 0, 0, 0, nullptr));
    CurveFixture::SetSeam(c, 0, 0, 0);
    c->LinkSeamRecs(new CGPSeamRec(p1, 0, 0, 1, 0, 0, 0, nullptr), new CGPSeamRec(p3, 0, 0, 1, 0, 0, 0, nullptr));
    EXPECT_EQ(Widths(c), (std::vector<std::pair<int, int>>(4, {-1, -1})));
}

TEST(CurveSeamRecords, RecordAlignedToTheAxisOfASymmetricPiece) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {5000, 0}, {5000, 6000}, {0, 6000}});
    f.pattern->SetSymmetryAxis(c->GetCtrlPointByIndex(0)->m_pPoint, c->GetCtrlPointByIndex(3)->m_pPoint);
    CGPCtrlPoint* p1 = c->GetCtrlPointByIndex(1);
    c->LinkSeamRecs(new CGPSeamRec(p1, 800, 900, 1, 0, 0, 0, nullptr), nullptr);
    c->AlignSeamRecToAxis(new CGPSeamRec(p1, 800, 900, 1, 0, 0, 0, nullptr));
    EXPECT_EQ(Widths(c), (std::vector<std::pair<int, int>>{{800, 0}, {800, 900}, {-1, -1}, {0, 900}}));
}

}  // namespace

namespace {

TEST(CurveSeamRecords, DeletingAPatternLeavesNoLinkOrErrorBehind) {
    CurveFixture f;
    CGPOutline* a = f.AddCorners({{0, 0}, {10000, 10000}, {10000, 0}, {0, 10000}});   // crosses itself
    CGPSeamRec* target = CurveFixture::SetSeam(a, 1, 1000, 1000, 1);
    CurveFixture::Outline(a);
    ASSERT_TRUE(HasPatternError(f.pattern, 0, kErrOutlineCrossesItself));
    CGPattern* other = f.style->AddPattern(std::make_unique<CGPattern>(f.style.get()));
    auto curve = std::make_unique<CGPOutline>(other);
    for (CPoint at : {CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 1000)}) {
        auto c = std::make_unique<CGPCtrlPoint>();
        c->m_nKind = CPK_CORNER;
        c->m_pPoint = AddPoint(other, at);
        curve->AddCtrlPointTail(std::move(c));
    }
    CGPOutline* b = static_cast<CGPOutline*>(other->AddElement(std::move(curve)));
    CGPSeamRec* linking = CurveFixture::SetSeam(b, 0, 500, 500, 2);
    linking->m_pLinkedRec = target;
    CGPattern* first = f.pattern;
    f.style->DeletePattern(first);
    EXPECT_EQ(linking->m_pLinkedRec, nullptr);
    EXPECT_EQ(linking->m_nType, 1);
    for (const CElementRef& r : StyleErrorList(f.style.get())) EXPECT_NE(r.element, first);
}

}  // namespace

namespace {

TEST(CurveSeamRecords, ReplacingTheControlPointsDropsTheLeavingOnes) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}, {0, 3000}});
    CurveFixture::SeamEverywhere(c, 1000);
    for (int i : {1, 4}) c->GetCtrlPointByIndex(i)->SetStitchRec(std::make_unique<CGPStitchRec>());
    c->GetCtrlPointByIndex(1)->m_pStitchRec->m_out = CStitchHalf{1, 0, 1};
    c->GetCtrlPointByIndex(4)->m_pStitchRec->m_in = CStitchHalf{1, 0, 1};
    CGPOutline* other = f.AddCorners({{20000, 0}, {30000, 0}, {30000, 6000}});
    CGPSeamRec* linking = CurveFixture::SetSeam(other, 0, 500, 500, 2);
    linking->m_pLinkedRec = c->GetCtrlPointByIndex(4)->m_pSeamRec.get();
    // Keep the first four points: the last one leaves.
    CCtrlPointPtrs keep;
    c->GetCtrlPoints(keep);
    std::vector<std::unique_ptr<CGPCtrlPoint>> points;
    for (int i = 0; i < 4; ++i) points.emplace_back(keep[i]);
    c->SetCtrlPoints(std::move(points), false);
    EXPECT_EQ(c->GetCtrlPointCount(), 4);
    EXPECT_EQ(linking->m_pLinkedRec, nullptr);
    EXPECT_EQ(CurveFixture::Outline(c).size(), 4u);
}

}  // namespace

namespace {

TEST(CurveKinds, MadeToMeasurePointsAndDetachedAttachments) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}});
    c->GetCtrlPointByIndex(1)->m_bGraded = 1;
    c->GetCtrlPointByIndex(1)->SetTag(1);
    std::vector<CMTMCtrlPoint> points;
    ASSERT_TRUE(c->GetMTMCtrlPoints(points));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].point, c->GetCtrlPointByIndex(1)->m_pPoint);
    EXPECT_EQ(points[1].graded, 1);
    EXPECT_EQ(points[1].mark, 1);
    EXPECT_EQ(points[0].mark, 0);
    CGCtrlPointRec rec{1, {4, 5, 6, 7, 8, 9}, 0};
    c->GetCtrlPointByIndex(2)->SetAttachRecord(&rec);
    c->DetachFromStyleStructure();
    EXPECT_EQ(c->GetCtrlPointByIndex(2)->m_pAttachRec->ints, (std::vector<int>{-1, -1, -1, 7, 8, 9}));
}

}  // namespace
