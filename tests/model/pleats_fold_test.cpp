#include <gtest/gtest.h>

#include <algorithm>

#include "curve_fixture.h"
#include "model/element_registry.h"
#include "model/pleats/box_pleat.h"
#include "model/pleats/knife_pleat.h"
#include "platform/archive.h"

void RegisterPleatKinds();

namespace {

// A piece whose top edge rises (y = x / 5) and whose bottom edge runs back
// along y = 6000 + x / 5, so that folded openings show. A pleat's lines run
// from the top edge (A, C) down to the bottom edge (B, D).
struct PleatFixture {
    explicit PleatFixture(int cx = 5000, int sizes = 1) : f(sizes) {
        RegisterPleatKinds();
        curve = f.AddCorners({{0, 0}, {10000, 2000}, {10000, 8000}, {0, 6000}});
        a = AddPoint(f.pattern, {4000, 800});
        c = AddPoint(f.pattern, {cx, cx / 5});
        b = AddPoint(f.pattern, {4000, 6800});
        d = AddPoint(f.pattern, {cx, 6000 + cx / 5});
        shape = AddCurve(f.pattern, {a, b});
    }
    template <class Kind>
    Kind* Add(int oneSided = 0) {
        auto* p = static_cast<Kind*>(f.pattern->AddElement(std::make_unique<Kind>(f.pattern, oneSided)));
        f.pattern->AddSizeElement(-1, p);
        return p;
    }
    CGPPleat1* Knife(int fold = 0, int oneSided = 0) {
        CGPPleat1* p = Add<CGPPleat1>(oneSided);
        p->SetParams4(0, kNotchT, 500, 300);
        p->SetParams3(500, 3, 1000);
        p->SetParamsEx(curve, oneSided ? nullptr : curve, a, b, c, d, shape, 0, fold, 0);
        curve->SetModified(-1);
        return p;
    }
    CGPPleat2* Box(int hidden = 1, int oneSided = 0) {
        CGPPleat2* p = Add<CGPPleat2>(oneSided);
        p->SetParams4(0, kNotchT, 500, 300);
        p->SetParams3(500, 3, 1000);
        p->SetParamsEx(curve, oneSided ? nullptr : curve, a, b, c, d, shape, 0, hidden);
        curve->SetModified(-1);
        return p;
    }
    CPointList From(CPoint start) { return RotatedToStart(CurveFixture::Outline(curve), start); }

    CurveFixture f;
    CGPOutline* curve = nullptr;
    CGDPoint *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    TestCurve* shape = nullptr;
};

CPointList FirstPoints(const CPointList& list, size_t n) { return CPointList(list.begin(), list.begin() + std::min(n, list.size())); }

TEST(PleatsKnife, FoldsBothOpeningsAndFoldOtherSideSwapsTheCapBase) {
    struct Case {
        int fold;
        CPoint top, bottom;   // the folded edge's turning points
    };
    // Fold line A-B (x = 4000): the edge left of A, mirrored, meets the
    // mirrored middle line x = 3500; the other side mirrors about C-D.
    const Case cases[] = {{0, {4500, 700}, {4500, 6700}}, {1, {4500, 1100}, {4500, 7100}}};
    for (const Case& k : cases) {
        PleatFixture p;
        p.Knife(k.fold);
        EXPECT_EQ(FirstPoints(p.From({4000, 800}), 3), (CPointList{{4000, 800}, k.top, {5000, 1000}})) << k.fold;
        EXPECT_EQ(FirstPoints(p.From({5000, 7000}), 3), (CPointList{{5000, 7000}, k.bottom, {4000, 6800}})) << k.fold;
    }
}

TEST(PleatsKnife, SeamLineFollowsTheFold) {
    PleatFixture plain;
    CurveFixture::SeamEverywhere(plain.curve, 1000);
    const CPointList before = CurveFixture::Seam(plain.curve);
    PleatFixture p;
    CurveFixture::SeamEverywhere(p.curve, 1000);
    p.Knife(0);
    EXPECT_NE(CurveFixture::Seam(p.curve), before);
}

TEST(PleatsKnife, EachCurveFoldsOnlyItsOwnOpening) {
    PleatFixture p;
    CGPOutline* second = p.f.AddCorners({{0, 6000}, {10000, 8000}, {10000, 9000}, {0, 9000}});
    CGPPleat1* pleat = p.Add<CGPPleat1>();
    pleat->SetParamsEx(p.curve, second, p.a, p.b, p.c, p.d, p.shape, 0, 0, 0);
    // Only the top opening lies on this polyline; only it changes.
    CPointList top = {{0, 0}, {4000, 800}, {5000, 1000}, {10000, 2000}, {10000, 4000}, {0, 4000}};
    pleat->ApplyToOutline(0, top);
    EXPECT_EQ(std::count(top.begin(), top.end(), CPoint(4500, 700)), 2);
    // A one-sided pleat never folds a far end.
    CPointList bottom = {{10000, 8000}, {5000, 7000}, {4000, 6800}, {0, 6000}, {0, 9000}};
    CGPPleat1* oneSided = p.Add<CGPPleat1>(1);
    oneSided->SetParamsEx(p.curve, nullptr, p.a, p.b, p.c, p.d, p.shape, 0, 0, 0);
    const CPointList untouched = bottom;
    oneSided->ApplyToOutline(0, bottom);
    EXPECT_EQ(bottom, untouched);
}

TEST(PleatsKnife, OpeningsOfOneMillimetreOrLessLeaveTheOutline) {
    PleatFixture p(4100);   // |AC| and |BD| just over 1 mm by the slope, so make them exactly 1 mm:
    p.c->SetPosition(-1, {4100, 800});
    p.d->SetPosition(-1, {4100, 6800});
    CPointList outline = {{0, 800}, {4000, 800}, {4100, 800}, {10000, 800}, {10000, 6800}, {0, 6800}};
    const CPointList before = outline;
    p.Knife(0)->ApplyToOutline(0, outline);
    EXPECT_EQ(outline, before);
}

TEST(PleatsKnife, NotchExportListsTheExpectedPoints) {
    struct Case {
        int oneSided, length;
        size_t shapes;
    };
    for (const Case& k : {Case{0, 0, 4}, Case{1, 0, 2}, Case{0, -3000, 2}}) {
        PleatFixture p;
        CGPPleat1* pleat = p.Knife(0, k.oneSided);
        pleat->SetParamsEx(p.curve, k.oneSided ? nullptr : p.curve, p.a, p.b, p.c, p.d, p.shape, k.length, 0, 0);
        std::vector<CGPShapePoints> shapes;
        pleat->GetNotchShapes(0, false, shapes);
        ASSERT_EQ(shapes.size(), k.shapes) << k.oneSided << " " << k.length;
        EXPECT_EQ(shapes[0].m_ptBase, CPoint(4000, 800));
        EXPECT_EQ(shapes[0].m_ptTip, CPoint(4000, 1300));   // 5 mm down line 1
        EXPECT_EQ(shapes.back().m_ptBase, k.shapes == 4 ? CPoint(5000, 7000) : CPoint(5000, 1000));
    }
}

TEST(PleatsKnife, GeometryOfTheSize) {
    PleatFixture p;
    CGPPleat1* pleat = p.Knife(0);
    const CGPPleatRecord3 r = pleat->GetSizeRecord(0);
    EXPECT_EQ(r.m_aLine[0], (CPointList{{4000, 800}, {4000, 6800}}));
    EXPECT_EQ(r.m_aLine[1], (CPointList{{5000, 1000}, {5000, 7000}}));
    // The middles of A-C and B-D move onto the folded edges.
    EXPECT_EQ(r.m_aPoint[CGPPleatBase1::kRecM1], CPoint(4500, 700));
    EXPECT_EQ(r.m_aLine[2], (CPointList{{4500, 700}, {4500, 6700}}));
    // Three slant lines 5 mm apart, leaning 65 degrees, across the pleat.
    ASSERT_EQ(r.m_lstSlant[0].size(), 3u);
    for (const CPointPair& s : r.m_lstSlant[0]) {
        EXPECT_EQ(s.p1.x, 4000);
        EXPECT_EQ(s.p2.x, 5000);
    }
    EXPECT_NEAR(r.m_lstSlant[0][1].p1.y - r.m_lstSlant[0][0].p1.y, 500 / std::sin(1.1344640137963888), 2);
    // A pleat cut to 30 mm: lines 1 and 2 end 30 mm down, the middle line
    // where it meets the segment joining their ends.
    pleat->SetParamsEx(p.curve, p.curve, p.a, p.b, p.c, p.d, p.shape, -3000, 0, 0);
    const CGPPleatRecord3 cut = pleat->GetSizeRecord(0);
    EXPECT_EQ(cut.m_aLine[0].back(), CPoint(4000, 3800));
    EXPECT_EQ(cut.m_aLine[1].back(), CPoint(5000, 4000));
    EXPECT_EQ(cut.m_aLine[2].back(), CPoint(4500, 3900));
    EXPECT_EQ(cut.m_aLine[2].front(), CPoint(4500, 700));
}

TEST(PleatsKnife, HitTestIsThePleatArea) {
    PleatFixture p;
    CGPPleat1* pleat = p.Knife(0);
    pleat->GetSizeRecord(0);
    CPoint hit;
    double distance = 1;
    EXPECT_TRUE(pleat->HitTestPoint(0, {4600, 3000}, 0.0, hit, distance));
    EXPECT_EQ(hit, CPoint(4600, 3000));
    EXPECT_EQ(distance, 0.0);
    EXPECT_FALSE(pleat->HitTestPoint(0, {3990, 3000}, 1000.0, hit, distance));
}

TEST(PleatsBox, FoldsBothSidesOfEachOpening) {
    PleatFixture p(6000);
    p.Box(1);
    EXPECT_EQ(FirstPoints(p.From({4000, 800}), 5),
              (CPointList{{4000, 800}, {4500, 700}, {5000, 1000}, {5500, 1300}, {6000, 1200}}));
    EXPECT_EQ(FirstPoints(p.From({6000, 7200}), 5),
              (CPointList{{6000, 7200}, {5500, 7300}, {5000, 7000}, {4500, 6700}, {4000, 6800}}));
}

TEST(PleatsBox, RecordsAndNotchesByHiddenFlag) {
    struct Case {
        int hidden, oneSided;
        size_t notches;
    };
    for (const Case& k : {Case{1, 0, 6}, Case{0, 0, 8}, Case{1, 1, 3}, Case{0, 1, 4}}) {
        PleatFixture p(6000);
        CGPPleat2* pleat = p.Box(k.hidden, k.oneSided);
        const CGPPleatRecord7 r = pleat->GetSizeRecord(0);
        EXPECT_EQ(r.m_aLine[CGPPleatBase2::kLineP1].empty(), k.hidden == 1);
        EXPECT_EQ(r.m_aLine[CGPPleatBase2::kLineCentre].front(), CPoint(5000, 1000));
        std::vector<CGPShapePoints> shapes;
        pleat->GetNotchShapes(0, false, shapes);
        EXPECT_EQ(shapes.size(), k.notches) << k.hidden << " " << k.oneSided;
        CPoint hit;
        double distance = 1;
        EXPECT_TRUE(pleat->HitTestPoint(0, {4800, 3000}, 0, hit, distance));
    }
}

TEST(PleatsBox, OneSidedIgnoresItsLengths) {
    PleatFixture p(6000);
    CGPPleat2* pleat = p.Box(1, 1);
    pleat->SetParamsEx(p.curve, nullptr, p.a, p.b, p.c, p.d, p.shape, 2000, 1);
    EXPECT_EQ(pleat->GetSizeRecord(0).m_aLine[CGPPleatBase2::kLineAB].back(), CPoint(4000, 6800));
    pleat->SetParamsEx(p.curve, p.curve, p.a, p.b, p.c, p.d, p.shape, 2000, 1);
    EXPECT_EQ(pleat->GetSizeRecord(0).m_aLine[CGPPleatBase2::kLineAB].back(), CPoint(4000, 2800));
}

TEST(PleatsDamaged, NullReferencesAreSkippedNotFollowed) {
    PleatFixture p(6000);
    CGPPleat1* knife = p.Knife(0);
    CGPPleat2* box = p.Box(0);
    knife->SetParamsEx(p.curve, p.curve, p.a, nullptr, p.c, p.d, nullptr, 0, 0, 0);
    box->SetParamsEx(nullptr, p.curve, p.a, p.b, p.c, p.d, p.shape, 0, 0);
    p.curve->SetModified(-1);
    const CPointList outline = CurveFixture::Outline(p.curve);
    EXPECT_EQ(outline.size(), 4u);
    for (CGPPleat* pleat : std::initializer_list<CGPPleat*>{knife, box}) {
        EXPECT_EQ(FindPieceKindOf(*pleat)->exportPresent(*pleat, 0), 0);
        std::vector<std::uint8_t> bytes;
        CArchive ar(bytes, CArchive::store);
        EXPECT_EQ(pleat->WriteRecord(0, ar, 0), 1);
        CPoint hit;
        double distance = 0;
        EXPECT_FALSE(pleat->HitTestPoint(0, {4800, 3000}, 0, hit, distance));
    }
    std::vector<CGPShapePoints> shapes;
    knife->GetNotchShapes(0, true, shapes);
    EXPECT_TRUE(shapes.empty());
}

}  // namespace
