#include <gtest/gtest.h>

#include <algorithm>

#include "curve_fixture.h"
#include "model/darts/fish_eye_dart.h"
#include "model/darts/inner_tapered_dart.h"
#include "model/darts/inner_v_dart.h"
#include "model/darts/tapered_edge_dart.h"

void RegisterDartKinds();

namespace {

// A tapered dart on the top edge: leg ends 20 mm apart, waist 10 mm down
// and 2 mm in from the first leg end's side of the centre line, tip 30 mm down.
struct TaperedFixture {
    TaperedFixture() {
        RegisterDartKinds();
        curve = f.AddCurve({{{0, 0}},
                            {{4000, 0}, CPK_OPENING_START},
                            {{6000, 0}, CPK_OPENING_END},
                            {{10000, 0}},
                            {{10000, 6000}},
                            {{0, 6000}}});
        a = curve->GetCtrlPointByIndex(1)->m_pPoint;
        b = curve->GetCtrlPointByIndex(2)->m_pPoint;
        w = AddPoint(f.pattern, {4800, 1000});
        t = AddPoint(f.pattern, {5000, 3000});
        leg1 = AddCurve(f.pattern, {w, a});   // drawn from the waist
        leg2 = AddCurve(f.pattern, {w, t});
    }
    CurveFixture f;
    CGPOutline* curve = nullptr;
    CGDPoint *a = nullptr, *b = nullptr, *w = nullptr, *t = nullptr;
    TestCurve *leg1 = nullptr, *leg2 = nullptr;
};

TEST(DartsTapered, EdgeDartFoldsItsCapAndCarriesItsLegsToTheSeam) {
    TaperedFixture d;
    CurveFixture::SeamEverywhere(d.curve, 1000);
    auto* dart = static_cast<CGPDart4*>(d.f.pattern->AddElement(std::make_unique<CGPDart4>(d.f.pattern)));
    d.f.pattern->AddSizeElement(-1, dart);
    dart->SetNotchAttributes(0, kNotchI, 400, 200);
    dart->SetParams(d.curve, d.a, d.b, d.w, d.t, d.leg1, d.leg2, 500, 100);
    d.curve->SetModified(-1);
    const CPointList outline = RotatedToStart(CurveFixture::Outline(d.curve), {4000, 0});
    // Folded over the first leg's first stretch (A to the waist), the cap
    // rises above the edge and comes down at the second leg end.
    ASSERT_EQ(outline.size(), 9u);
    EXPECT_TRUE(std::all_of(outline.begin() + 1, outline.begin() + 4, [](CPoint p) { return p.y < -3000; }));
    EXPECT_EQ(outline[4], CPoint(6000, 0));

    const CGPDartRecord4 r = dart->GetSizeRecord(0);
    EXPECT_EQ(r.leg1.front(), CPoint(4000, 0));   // read from the leg end
    EXPECT_EQ(r.mirrorWaist, CPoint(5200, 1000));
    EXPECT_EQ(r.mirrorLeg1.front(), CPoint(6000, 0));
    const CGPDartRecord4 s = dart->GetSeamSizeRecord(0);
    ASSERT_GT(s.leg1.size(), 1u);
    EXPECT_EQ(s.legEnd1, s.leg1.front());
    EXPECT_NEAR(s.legEnd1.x, 3200, 10);   // out along (-800, -1000) to the seam line
    EXPECT_NEAR(s.legEnd1.y, -1000, 10);

    std::vector<CGPShapePoints> notches;
    dart->GetNotchShapes(0, false, notches);
    ASSERT_EQ(notches.size(), 2u);
    EXPECT_EQ(notches[1].m_ptBase, CPoint(6000, 0));
    CPointList drills;
    dart->GetDrillPoints(0, drills);
    EXPECT_EQ(drills, (CPointList{{5000, 2500}, {4900, 1000}, {5100, 1000}}));
}

TEST(DartsTapered, InnerDartsPlaceTheirDrillMarks) {
    TaperedFixture d;
    auto* d8 = static_cast<CGPDart8*>(d.f.pattern->AddElement(std::make_unique<CGPDart8>(d.f.pattern)));
    d8->SetParams(d.a, d.b, d.w, d.t, d.leg1, d.leg2, 500, 100, 0);
    CPointList drills;
    d8->GetDrillPoints(0, drills);
    // Tip, two waist marks, and with base offset 0 the base ends themselves.
    EXPECT_EQ(drills, (CPointList{{5000, 2500}, {4900, 1000}, {5100, 1000}, {4000, 0}, {6000, 0}}));
    EXPECT_TRUE(d8->IsPresentInSize(0));
    EXPECT_EQ(d8->GetSizeRecord(0).mirrorLeg2.back(), CPoint(5000, 3000));

    auto* d16 = static_cast<CGPDart16*>(d.f.pattern->AddElement(std::make_unique<CGPDart16>(d.f.pattern)));
    TestCurve* toEnd = AddCurve(d.f.pattern, {d.t, d.w});
    d16->SetParams(d.a, d.t, d.w, d.leg1, toEnd, 200, 100);
    const CGPDartRecord16 r16 = d16->GetSizeRecord(0);
    EXPECT_EQ(r16.leg1.front(), CPoint(4800, 1000));   // every leg starts at a waist
    EXPECT_EQ(r16.leg2.front(), CPoint(4800, 1000));
    d16->GetDrillPoints(0, drills);
    ASSERT_EQ(drills.size(), 4u);
    EXPECT_EQ(drills[2], CPoint(4063, 190));   // 2 mm from the first end toward the second

    auto* d2 = static_cast<CGPDart2*>(d.f.pattern->AddElement(std::make_unique<CGPDart2>(d.f.pattern)));
    d2->SetParams(d.a, d.b, d.t, AddCurve(d.f.pattern, {d.t, d.a}), 500, 300);
    EXPECT_EQ(d2->GetSizeRecord(0).leg1.front(), CPoint(4000, 0));
    EXPECT_EQ(d2->GetSizeRecord(0).leg2.front(), CPoint(6000, 0));
    d2->GetDrillPoints(0, drills);
    EXPECT_EQ(drills, (CPointList{{5000, 2500}, {4300, 0}, {5700, 0}}));
}

}  // namespace
