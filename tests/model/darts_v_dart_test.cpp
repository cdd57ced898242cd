#include <gtest/gtest.h>

#include <algorithm>

#include "curve_fixture.h"
#include "model/darts/v_dart.h"
#include "model/element_registry.h"

void RegisterDartKinds();

namespace {

// A 100 x 60 mm rectangle whose top edge carries the leg ends of a dart
// pointing into the piece (y grows into it).
struct VDartFixture {
    explicit VDartFixture(CPoint e1 = {4000, 0}, CPoint e2 = {6000, 0}, CPoint tip = {5000, 2000}, int sizes = 1)
        : f(sizes) {
        RegisterDartKinds();
        curve = f.AddCurve({{{0, 0}},
                            {e1, CPK_OPENING_START},
                            {e2, CPK_OPENING_END},
                            {{10000, 0}},
                            {{10000, 6000}},
                            {{0, 6000}}});
        legEnd1 = curve->GetCtrlPointByIndex(1)->m_pPoint;
        legEnd2 = curve->GetCtrlPointByIndex(2)->m_pPoint;
        tipPoint = AddPoint(f.pattern, tip);
        leg = AddCurve(f.pattern, {legEnd1, tipPoint});
        dart = static_cast<CGPVDart*>(f.pattern->AddElement(std::make_unique<CGPVDart>(f.pattern)));
        f.pattern->AddSizeElement(-1, dart);
        dart->SetNotchAttributes(0, kNotchT, 500, 300);
        dart->SetParams(curve, legEnd1, legEnd2, tipPoint, leg, 600);
        curve->SetModified(-1);
    }
    CPointList Outline() { return CurveFixture::Outline(curve); }

    CurveFixture f;
    CGPOutline* curve = nullptr;
    CGDPoint *legEnd1 = nullptr, *legEnd2 = nullptr, *tipPoint = nullptr;
    TestCurve* leg = nullptr;
    CGPVDart* dart = nullptr;
};

bool Near(CPoint a, CPoint b, int tol = 2) { return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol; }

TEST(DartsVDart, CapFoldsIntoTheOutlineAndTheSeamFollows) {
    VDartFixture d;
    CurveFixture::SeamEverywhere(d.curve, 1000);
    const CPointList outline = RotatedToStart(d.Outline(), {4000, 0});
    // The edge between the leg ends becomes the folded cap: a peak on the
    // dart's centre line, outside the edge by the mirrored stretch.
    ASSERT_GE(outline.size(), 3u);
    EXPECT_TRUE(Near(outline[1], {5000, -1333})) << outline[1].x << "," << outline[1].y;
    EXPECT_EQ(outline[2], CPoint(6000, 0));
    const CPointList seam = CurveFixture::Seam(d.curve);
    const int top = std::min_element(seam.begin(), seam.end(), [](CPoint a, CPoint b) { return a.y < b.y; })->y;
    EXPECT_LT(top, -1333 - 900);   // the seam line runs round the peak
}

TEST(DartsVDart, FoldDirectionPicksTheLegTheCapLiesOver) {
    struct Case {
        int direction;
        bool overSecond;
    };
    // An askew dart, so that the two folds differ.
    CPointList caps[3];
    for (int dir : {0, 1, 2}) {
        VDartFixture d({4000, 0}, {6000, 0}, {4600, 2500});
        d.dart->SetFoldDirection(dir);
        d.dart->SetModified(-1);
        d.f.pattern->NotifyElementChanged(d.dart, 1);
        caps[dir] = RotatedToStart(d.Outline(), {4000, 0});
        ASSERT_GE(caps[dir].size(), 3u);
        EXPECT_EQ(std::find(caps[dir].begin(), caps[dir].end(), CPoint(6000, 0)) - caps[dir].begin(), 2) << dir;
    }
    EXPECT_EQ(caps[0], caps[2]);
    EXPECT_NE(caps[0][1], caps[1][1]);
}

TEST(DartsVDart, DartOfOneMillimetreOrLessIsNeitherAppliedNorExported) {
    struct Case {
        CPoint e2, tip;
        bool open;
    };
    const Case cases[] = {
        {{4100, 0}, {4050, 2000}, false},   // leg ends exactly 1 mm apart
        {{4101, 0}, {4050, 2000}, true},    // one unit more
        {{6000, 0}, {5000, 100}, false},    // tip 1 mm from the base middle
        {{6000, 0}, {5000, 101}, true},
    };
    for (const Case& c : cases) {
        VDartFixture d({4000, 0}, c.e2, c.tip);
        const CPointList outline = d.Outline();
        const bool capped = std::any_of(outline.begin(), outline.end(), [](CPoint p) { return p.y < 0; });
        EXPECT_EQ(capped, c.open) << c.e2.x << " " << c.tip.y;
        const CPieceKind* kind = FindPieceKindOf(*d.dart);
        ASSERT_TRUE(kind && kind->exportPresent);
        EXPECT_EQ(kind->exportPresent(*d.dart, 0), c.open ? 1 : 0);
    }
}

TEST(DartsVDart, CollapsedInOneSizeIsAbsentThereOnly) {
    VDartFixture d({4000, 0}, {6000, 0}, {5000, 2000}, 2);
    d.legEnd2->SetPosition(1, {4050, 0});
    d.dart->SetModified(-1);
    const CPieceKind* kind = FindPieceKindOf(*d.dart);
    EXPECT_EQ(kind->exportPresent(*d.dart, 0), 1);
    EXPECT_EQ(kind->exportPresent(*d.dart, 1), 0);
    const CPointList outline1 = CurveFixture::Outline(d.curve, 1);
    EXPECT_TRUE(std::none_of(outline1.begin(), outline1.end(), [](CPoint p) { return p.y < 0; }));
}

TEST(DartsVDart, LegEndsInsideASegmentArePutInOnce) {
    CurveFixture f;
    RegisterDartKinds();
    CGPOutline* curve = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CGDPoint* e1 = AddPoint(f.pattern, {4000, 0});
    CGDPoint* e2 = AddPoint(f.pattern, {6000, 0});
    CGDPoint* tip = AddPoint(f.pattern, {5000, 2000});
    auto* dart = static_cast<CGPVDart*>(f.pattern->AddElement(std::make_unique<CGPVDart>(f.pattern)));
    f.pattern->AddSizeElement(-1, dart);
    dart->SetParams(curve, e1, e2, tip, AddCurve(f.pattern, {tip, e1}), 0);   // leg drawn from the tip
    curve->SetModified(-1);
    const CPointList outline = CurveFixture::Outline(curve);
    EXPECT_EQ(std::count(outline.begin(), outline.end(), CPoint(4000, 0)), 1);
    EXPECT_EQ(std::count(outline.begin(), outline.end(), CPoint(6000, 0)), 1);
    EXPECT_EQ(outline.size(), 7u);   // four corners, two leg ends, the peak
    // The leg drawn from the tip is read from the first leg end.
    EXPECT_EQ(dart->GetSizeRecord(0).leg1.front(), CPoint(4000, 0));
}

TEST(DartsVDart, RecordsOnOutlineAndSeamLine) {
    VDartFixture d;
    CurveFixture::SeamEverywhere(d.curve, 1000);
    const CGPDartRecordV r = d.dart->GetSizeRecord(0);
    EXPECT_EQ(r.leg1, (CPointList{{4000, 0}, {5000, 2000}}));
    EXPECT_EQ(r.leg2, (CPointList{{6000, 0}, {5000, 2000}}));
    // Carried out along the legs to the seam line above the cap.
    const CGPDartRecordV s = d.dart->GetSeamSizeRecord(0);
    ASSERT_GT(s.leg1.size(), 1u);
    EXPECT_EQ(s.legEnd1, s.leg1.front());
    // The outward ray from (4000, 0) away from (4045, 89) meets the straight
    // seam line 10 mm above the edge.
    EXPECT_TRUE(Near(s.legEnd1, {3494, -1000})) << s.legEnd1.x << "," << s.legEnd1.y;
    EXPECT_TRUE(Near(s.legEnd2, {6506, -1000}));
    EXPECT_EQ(s.tip, CPoint(5000, 2000));
}

TEST(DartsVDart, NotchExportAndDrillPoint) {
    VDartFixture d;
    std::vector<CGPShapePoints> shapes;
    d.dart->GetNotchShapes(0, false, shapes);
    ASSERT_EQ(shapes.size(), 2u);
    // 5 mm deep toward the point 1 mm along each leg ((4045, 89) and (5955, 89)).
    EXPECT_EQ(shapes[0].m_ptBase, CPoint(4000, 0));
    EXPECT_EQ(shapes[0].m_ptTip, CPoint(4226, 446));
    EXPECT_EQ(shapes[1].m_ptBase, CPoint(6000, 0));
    EXPECT_EQ(shapes[1].m_ptTip, CPoint(5774, 446));
    // Without a seam allowance the seam record has no legs: no notches there.
    d.dart->GetNotchShapes(0, true, shapes);
    EXPECT_TRUE(shapes.empty());
    EXPECT_EQ(d.dart->GetDrillPoint(0), CPoint(5000, 1400));
    d.dart->SetDrillOffset(0);
    EXPECT_EQ(d.dart->GetDrillPoint(0), CPoint(5000, 2000));
}

TEST(DartsVDart, UnresolvedReferencesComputeAndFoldNothing) {
    VDartFixture d;
    d.dart->SetParams(d.curve, d.legEnd1, nullptr, d.tipPoint, d.leg, 0);
    d.curve->SetModified(-1);
    const CPointList outline = CurveFixture::Outline(d.curve);
    EXPECT_TRUE(std::none_of(outline.begin(), outline.end(), [](CPoint p) { return p.y < 0; }));
    EXPECT_TRUE(d.dart->GetSizeRecord(0).leg1.empty());
    EXPECT_EQ(FindPieceKindOf(*d.dart)->exportPresent(*d.dart, 0), 0);
    std::vector<CGPShapePoints> shapes;
    d.dart->GetNotchShapes(0, false, shapes);
    EXPECT_TRUE(shapes.empty());
}

TEST(DartsVDart, SizesInsertedCopyTheirNeighbour) {
    VDartFixture d({4000, 0}, {6000, 0}, {5000, 2000}, 2);
    d.dart->GetSizeRecord(1);
    d.dart->InsertSize(2);
    d.dart->InsertSize(0);
    EXPECT_EQ(d.dart->GetSizeCount(), 4);
    EXPECT_TRUE(d.dart->IsModified(0));
    d.dart->RemoveSize(0);
    EXPECT_EQ(d.dart->GetSizeCount(), 3);
}

}  // namespace
