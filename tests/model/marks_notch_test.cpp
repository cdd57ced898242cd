#include <gtest/gtest.h>

#include <algorithm>

#include "curve_fixture.h"
#include "model/marks/notch.h"
#include "model/marks/notch_corner.h"
#include "model/marks/notch_shape.h"

namespace {

// A 100 mm square (y grows into the piece), corner points at the four
// corners; size 1 is the square grown to 120 mm to the right and down.
struct NotchFixture {
    explicit NotchFixture(int sizes = 2, int seam = 0) : f(sizes) {
        curve = f.AddCorners({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
        for (int i = 0; i < 4; ++i) corner[i] = curve->GetCtrlPointByIndex(i)->m_pPoint;
        if (sizes > 1) {
            corner[1]->SetPosition(1, 12000, 0);
            corner[2]->SetPosition(1, 12000, 12000);
            corner[3]->SetPosition(1, 0, 12000);
        }
        if (seam) CurveFixture::SeamEverywhere(curve, seam);
        curve->SetModified(-1);
    }
    template <class Kind = CGPNotch, class... Args> Kind* Add(Args... args) {
        auto* n = static_cast<Kind*>(f.pattern->AddElement(std::make_unique<Kind>(f.pattern, args...)));
        f.pattern->AddSizeElement(-1, n);
        n->SetShapeParams({kNotchT, 500, 300, 0.0, 0, 0, 0, 0});
        return n;
    }
    CShapePointsList Marks(CGPNotchBase* n, int size = 0) {
        CShapePointsList out;
        n->GetOutline2(size, out);
        return out;
    }
    CShapePointsList CutMarks(CGPNotchBase* n, int size = 0) {
        CShapePointsList out;
        n->GetOutline(size, out);
        return out;
    }
    std::vector<CPoint> Bases(CGPNotchBase* n, int size = 0) {
        std::vector<CPoint> out;
        for (const CGPShapePoints& m : Marks(n, size)) out.push_back(m.m_ptBase);
        return out;
    }

    CurveFixture f;
    CGPOutline* curve = nullptr;
    CGDPoint* corner[4] = {};
};

}  // namespace

TEST(MarksNotch, DistanceNotchMarksTheOutlineAndTheSeamLineInEverySize) {
    NotchFixture n(2, 1000);
    CGPNotch* notch = n.Add(n.curve, n.corner[0], 5000, 1, 0);
    for (int size : {0, 1}) {
        const CShapePointsList marks = n.Marks(notch, size);
        ASSERT_EQ(marks.size(), 1u) << size;
        // 50 mm along the top edge, cut 5 mm into the piece, 3 mm wide.
        EXPECT_EQ(marks[0], CGPShapePoints({5000, 0}, {5000, 500}, {4850, 0}, {5150, 0}, {5150, 500}, {4850, 500}))
            << size;
        // On the seam line 10 mm outside, the same mark pointing the same way.
        const CShapePointsList cut = n.CutMarks(notch, size);
        ASSERT_EQ(cut.size(), 1u) << size;
        EXPECT_EQ(cut[0].m_ptBase, CPoint(5000, -1000)) << size;
        EXPECT_EQ(cut[0].m_ptTip, CPoint(5000, -500)) << size;
    }
    // A backward distance runs the other way round the outline.
    notch->SetPlacement0(n.curve, n.corner[0], -3000, 1, 0, 0);
    EXPECT_EQ(n.Bases(notch, 0), std::vector<CPoint>{CPoint(0, 3000)});
    EXPECT_EQ(n.Bases(notch, 1), std::vector<CPoint>{CPoint(0, 3000)});
    EXPECT_EQ(n.Marks(notch)[0].m_ptTip, CPoint(500, 3000));
}

TEST(MarksNotch, PlacementModesPutTheGroupWhereTheyShould) {
    struct Case {
        const char* name;
        int mode;
        int value;       // distance, or proportion in hundredths
        int count, spacing, oneWay;
        std::vector<CPoint> size0, size1;
    };
    const Case cases[] = {
        {"centred group", kNotchAtDistance, 5000, 3, 1000, 0, {{4000, 0}, {5000, 0}, {6000, 0}},
         {{4000, 0}, {5000, 0}, {6000, 0}}},
        {"one-way group", kNotchAtDistance, 5000, 2, 1000, 1, {{5000, 0}, {6000, 0}}, {{5000, 0}, {6000, 0}}},
        {"one-way backward", kNotchAtDistance, -1000, 2, 1000, 1, {{0, 1000}, {0, 2000}}, {{0, 1000}, {0, 2000}}},
        {"past the corner", kNotchAtDistance, 12500, 1, 0, 0, {{10000, 2500}}, {{12000, 500}}},
        {"wraps past the start", kNotchAtDistance, 40000 + 2000, 1, 0, 0, {{2000, 0}}, {{0, 6000}}},
        {"proportion", kNotchAtRatio, 25, 1, 0, 0, {{2500, 0}}, {{3000, 0}}},
        {"proportion from the second point", kNotchAtRatio, -25, 1, 0, 0, {{7500, 0}}, {{9000, 0}}},
    };
    for (const Case& c : cases) {
        NotchFixture n;
        CGPNotch* notch = n.Add(n.curve, n.corner[0], 0, 1, 0);
        if (c.mode == kNotchAtDistance)
            notch->SetPlacement0(n.curve, n.corner[0], c.value, c.count, c.spacing, c.oneWay);
        else
            notch->SetPlacement1Values(n.curve, n.corner[0], n.corner[1], c.value / 100.0, c.count, c.spacing,
                                       c.oneWay);
        EXPECT_EQ(n.Bases(notch, 0), c.size0) << c.name;
        EXPECT_EQ(n.Bases(notch, 1), c.size1) << c.name;
    }
}

TEST(MarksNotch, ADartOpeningIsNotCountedAlongTheLine) {
    CurveFixture f;
    CGPOutline* curve = f.AddCurve({{{0, 0}},
                                    {{4000, 0}, CPK_OPENING_START},
                                    {{6000, 0}, CPK_OPENING_END},
                                    {{10000, 0}},
                                    {{10000, 6000}},
                                    {{0, 6000}}});
    CGDPoint* start = curve->GetCtrlPointByIndex(0)->m_pPoint;
    auto* notch = static_cast<CGPNotch*>(f.pattern->AddElement(std::make_unique<CGPNotch>(f.pattern, curve, start, 5000, 1, 0)));
    notch->SetShapeParams({kNotchV, 500, 300, 0.0, 0, 0, 0, 0});
    CShapePointsList marks;
    notch->GetOutline2(0, marks);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].m_ptBase, CPoint(7000, 0));   // 40 mm, the opening, then 10 mm
    EXPECT_EQ(notch->CalcPosition(0), CPoint(7000, 0));
    // On the plain polyline the opening counts.
    notch->SetOnAltLine();
    notch->GetOutline2(0, marks);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].m_ptBase, CPoint(5000, 0));
}

TEST(MarksNotch, CornerNotchesTurnByQuarterTurnsAndAlwaysHaveOneCutMark) {
    NotchFixture n(1, 1000);
    CGPNotch* notch = n.Add(n.curve, 0, n.corner[1]);
    CShapePointsList marks = n.Marks(notch);
    ASSERT_EQ(marks.size(), 1u);
    // Along the line from the corner (forward runs down the right edge).
    EXPECT_EQ(marks[0].m_ptBase, CPoint(10000, 0));
    EXPECT_EQ(marks[0].m_ptTip, CPoint(10000, 500));
    EXPECT_EQ(n.CutMarks(notch).size(), 1u);
    // Reversed it runs back along the top edge.
    notch->SetPlacement2(n.curve, 1, n.corner[1]);
    notch->SetShapeParams({kNotchT, 500, 300, 90.0, 0, 0, 0, 0});
    marks = n.Marks(notch);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].m_ptTip, CPoint(10000, 500));   // (9500, 0) turned a quarter back
    EXPECT_EQ(n.CutMarks(notch).size(), 1u);
    // Only whole quarter turns are kept.
    for (auto [angle, kept] : {std::pair{90.0, 90.0}, {45.0, 0.0}, {180.0, 180.0}, {0.0, 0.0}}) {
        notch->SetShapeParams({kNotchT, 500, 300, angle, 0, 0, 0, 0});
        EXPECT_EQ(notch->GetShapeParams().angle, kept) << angle;
    }
}

TEST(MarksNotch, CornerNotchOnAStraightStretchCopiesItsMarkToTheSeamLine) {
    CurveFixture f;
    CGPOutline* curve = f.AddCorners({{0, 0}, {5000, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
    CurveFixture::SeamEverywhere(curve, 1000);
    CGDPoint* middle = curve->GetCtrlPointByIndex(1)->m_pPoint;
    auto* notch = static_cast<CGPNotch*>(f.pattern->AddElement(std::make_unique<CGPNotch>(f.pattern, curve, 0, middle)));
    notch->SetShapeParams({kNotchI, 500, 0, 0.0, 0, 0, 0, 0});
    CShapePointsList marks, cut;
    notch->GetOutline2(0, marks);
    notch->GetOutline(0, cut);
    ASSERT_EQ(marks.size(), 1u);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0], marks[0]);   // 180 degrees: no cut position is sought
}

TEST(MarksNotch, DegenerateLinesGiveNoMarksAndNeverHang) {
    CurveFixture f;
    // Every control point at one place: the line has no length at all.
    CGPOutline* flat = f.AddCorners({{3000, 3000}, {3000, 3000}, {3000, 3000}, {3000, 3000}});
    CGDPoint* p = flat->GetCtrlPointByIndex(0)->m_pPoint;
    for (int mode : {kNotchAtDistance, kNotchAtRatio, kNotchAtCorner}) {
        auto notch = std::make_unique<CGPNotch>(f.pattern);
        if (mode == kNotchAtDistance) notch->SetPlacement0(flat, p, 123456, 5, 100, 0);
        if (mode == kNotchAtRatio) notch->SetPlacement1Values(flat, p, flat->GetCtrlPointByIndex(2)->m_pPoint, 0.5, 2, 10, 0);
        if (mode == kNotchAtCorner) notch->SetPlacement2(flat, 0, p);
        notch->SetShapeParams({kNotchU, 500, 300, 0.0, 0, 0, 0, 0});
        CShapePointsList marks;
        notch->GetOutline2(0, marks);
        EXPECT_TRUE(marks.empty()) << mode;
        EXPECT_EQ(notch->CalcPosition(0), CPoint(3000, 3000)) << mode;
    }
    // A group too large for any document is cut to a bound.
    NotchFixture n(1);
    CGPNotch* big = n.Add(n.curve, n.corner[0], 0, 2000000000, 1);
    EXPECT_EQ(n.Marks(big).size(), static_cast<std::size_t>(kMaxNotchGroup));
}

TEST(MarksNotch, AnInsertedSizeTakesItsNeighboursValues) {
    NotchFixture n(2);
    CGPNotch* notch = n.Add(n.curve, n.corner[0], 0, 1, 0);
    notch->SetPlacement0List(n.curve, n.corner[0], {1000, 1400}, 1, 0, 0);
    n.f.style->InsertSize(1, "M", 0, 1, "", 0);   // between 10 mm and 14 mm
    EXPECT_EQ(notch->GetPlacement().distances, (std::vector<int>{1000, 1200, 1400}));
    n.f.style->InsertSize(0, "XS", 0, 1, "", 0);   // in front: carried on
    EXPECT_EQ(notch->GetPlacement().distances, (std::vector<int>{800, 1000, 1200, 1400}));
    n.f.style->DeleteSize(0);
    // Proportions carried past the end stop at 1.
    notch->SetPlacement1(n.curve, n.corner[0], n.corner[1], {0.5, 0.8, 0.95}, 1, 0, 0);
    n.f.style->InsertSize(3, "XL", 0, 1, "", 0);
    const std::vector<double> ratios = notch->GetPlacement().ratios;
    ASSERT_EQ(ratios.size(), 4u);
    EXPECT_DOUBLE_EQ(ratios[3], 1.0);
    EXPECT_EQ(n.Marks(notch, 3).size(), 1u);   // the new size computes its marks
    EXPECT_EQ(notch->GetSizeCount(), 4);

    // One size only: the new size copies it.
    NotchFixture one(1);
    CGPNotch* single = one.Add(one.curve, one.corner[0], 700, 1, 0);
    one.f.style->InsertSize(1, "M", 0, 1, "", 0);
    EXPECT_EQ(single->GetPlacement().distances, (std::vector<int>{700, 700}));
}

TEST(MarksNotch, ACurveChangeMakesItsNotchesStale) {
    NotchFixture n(3);
    CGPNotch* notch = n.Add(n.curve, n.corner[0], 5000, 1, 0);
    for (int s = 0; s < 3; ++s) n.Marks(notch, s);
    for (int s = 0; s < 3; ++s) EXPECT_FALSE(notch->IsModified(s));
    n.f.pattern->NotifyElementChangedForSize(2, n.curve, 1);
    EXPECT_FALSE(notch->IsModified(0));
    EXPECT_TRUE(notch->IsModified(2));
    // Moving the corner in size 2 moves the notch there only.
    n.corner[0]->SetPosition(2, 1000, 0);
    n.curve->SetModified(2);
    EXPECT_EQ(n.Bases(notch, 2), std::vector<CPoint>{CPoint(6000, 0)});
    EXPECT_EQ(n.Bases(notch, 0), std::vector<CPoint>{CPoint(5000, 0)});
    // Every setter marks every size.
    notch->SetShapeParams({kNotchBox, 400, 300, 0.0, 1, 0, 0, 0});
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(notch->IsModified(s));
    // Scaling doubles lengths and keeps proportions.
    notch->Scale(2.0);
    EXPECT_EQ(notch->GetShapeParams().depth, 800);
    EXPECT_EQ(notch->GetPlacement().distances, (std::vector<int>{10000, 10000, 10000}));
}

TEST(MarksNotch, PairsKeepTheirPartnersThroughClonesAndDeletion) {
    NotchFixture n(1);
    CGPNotch* notch = n.Add(n.curve, n.corner[0], 5000, 1, 0);
    CGPLinkedNotch* linked = n.Add<CGPLinkedNotch>(n.curve, n.corner[0], 5000, 1, 0);
    linked->SetLinkedElement(notch, 7);
    notch->SetLinkedElement(linked);
    auto* clone = dynamic_cast<CGPLinkedNotch*>(linked->Clone(nullptr));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetLinkedElement(), notch);
    EXPECT_EQ(clone->GetLinkValue(), 7);
    EXPECT_EQ(notch->GetLinkedElement(), linked);
    EXPECT_EQ(clone->GetShapeParams(), linked->GetShapeParams());
    n.f.pattern->ReplacePatternElementRefs(linked, nullptr);
    EXPECT_EQ(notch->GetLinkedElement(), nullptr);
    EXPECT_TRUE(notch->RefersToPattern(n.curve));
    EXPECT_FALSE(notch->RefersToPattern(linked));
}

TEST(MarksNotch, TheToolsPickTheSewingMarksOnly) {
    NotchFixture n(1, 1000);
    CGPNotch* notch = n.Add(n.curve, n.corner[0], 5000, 1, 0);
    CPoint hit;
    double d = 0;
    ASSERT_TRUE(notch->HitTestPoint(0, {5010, 300}, 50, hit, d));
    EXPECT_EQ(hit, CPoint(5000, 300));
    // The T's cross bar is nearer than its stem.
    ASSERT_TRUE(notch->HitTestPoint(0, {5100, 520}, 50, hit, d));
    EXPECT_EQ(hit, CPoint(5100, 500));
    EXPECT_FALSE(notch->HitTestPoint(0, {5000, -700}, 50, hit, d));   // a cut mark
}

TEST(MarksNotch, ANotchTurnedOutwardCastsItsCutMarkTheOtherWay) {
    NotchFixture n(1, 1000);
    CGPNotch* notch = n.Add(n.curve, n.corner[0], 5000, 1, 0);
    notch->SetShapeParams({kNotchI, 500, 0, 180.0, 0, 0, 0, 0});
    const CShapePointsList marks = n.Marks(notch);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].m_ptTip, CPoint(5000, -500));
    const CShapePointsList cut = n.CutMarks(notch);
    ASSERT_EQ(cut.size(), 1u);
    // From the base out through the tip: the top seam, not the bottom one.
    EXPECT_EQ(cut[0].m_ptBase, CPoint(5000, -1000));
    EXPECT_EQ(cut[0].m_ptTip, CPoint(5000, -1500));
}

TEST(MarksNotch, SeamCornerTypesGiveTheirDirectionPoints) {
    // The line comes in from the left to the corner and leaves downward.
    const CPoint a(-100, 0), b(0, 0), c(0, 100);
    struct Case {
        int type;
        bool reverse;
        CPoint d;
        std::optional<CPoint> k;
    };
    const Case cases[] = {
        {1, true, {100, 0}, {}},        {1, false, {0, -100}, {}},     {22, false, {0, -100}, {}},
        {2, false, {0, -100}, {}},      {14, true, {100, 0}, {}},      {3, true, {100, 0}, {}},
        {19, false, {0, -100}, {}},     {4, true, {100, 0}, CPoint(300, 0)}, {8, false, {0, -100}, {}},
        {5, true, {100, 0}, {}},        {7, false, {0, -100}, CPoint(0, -300)}, {10, true, {0, -100}, {}},
        {12, false, {100, 0}, {}},      {13, true, {-50, -50}, {}},    {13, false, {50, 50}, {}},
    };
    for (const Case& x : cases) {
        CPoint d;
        std::optional<CPoint> k;
        ASSERT_TRUE(CalcCornerDirection(a, b, c, x.reverse, x.type, 300, d, k)) << x.type;
        EXPECT_EQ(d, x.d) << x.type << " " << x.reverse;
        EXPECT_EQ(k, x.k) << x.type << " " << x.reverse;
    }
    CPoint d;
    std::optional<CPoint> k;
    EXPECT_FALSE(CalcCornerDirection(a, b, c, false, 13, 0, d, k));
    EXPECT_FALSE(CalcCornerDirection(a, b, c, false, 0, 300, d, k));
    EXPECT_FALSE(CalcCornerDirection(a, b, c, false, 23, 300, d, k));
    // A corner point on top of its neighbour has no direction to extend along.
    EXPECT_TRUE(CalcCornerDirection(b, b, c, true, 4, 300, d, k));
    EXPECT_FALSE(k.has_value());
}

TEST(MarksNotch, ASymmetricPieceMarksItsWholeOutline) {
    CurveFixture f(1);
    CGPOutline* half = f.AddCorners({{0, 0}, {5000, 0}, {5000, 10000}, {0, 10000}});
    // The axis runs up the left edge, so the half lies to its left.
    CGDPoint* top = half->GetCtrlPointByIndex(0)->m_pPoint;
    f.pattern->SetSymmetryAxis(half->GetCtrlPointByIndex(3)->m_pPoint, top);
    half->SetModified(-1);
    CPointList whole;
    half->GetUnfoldedPoints(0, whole);
    ASSERT_GT(whole.size(), 4u);
    auto* notch = static_cast<CGPNotch*>(f.pattern->AddElement(std::make_unique<CGPNotch>(f.pattern, half, top, 2000, 1, 0)));
    notch->SetShapeParams({kNotchT, 500, 300, 0.0, 0, 0, 0, 0});
    CShapePointsList marks;
    notch->GetOutline2(0, marks);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].m_ptBase, CPoint(2000, 0));
    EXPECT_EQ(marks[0].m_ptTip, CPoint(2000, 500));
    // On the fold itself the whole outline has no line: the half's is used.
    notch->SetPlacement0(half, top, -2000, 1, 0, 0);
    notch->GetOutline2(0, marks);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].m_ptBase, CPoint(0, 2000));
    EXPECT_EQ(marks[0].m_ptTip, CPoint(500, 2000));
}
