// Swapping seam line and edge line: the new outline lies on the cutting line
// in every size, the old outline follows it with its seam, notches stay where
// they met the lines, and swapping again swaps back. One undo step a swap.
#include <gtest/gtest.h>

#include "geometry/polylines.h"
#include "model/curves/curve_kinds.h"
#include "model/marks/notch.h"
#include "tools/seam/seam_to_border.h"
#include "../tool_harness.h"

namespace {

// A 600 x 400 mm piece (10 units per mm), 100 mm wider in the second size,
// with a 10 mm seam all round and a notch 200 mm along its top edge.
struct SwapFixture : CToolHarness {
    CTSeamToBorder* swap = Use<CTSeamToBorder>();
    CGPattern* piece = AddPiece(6000, 4000, CPoint(1000, 1000), 0.0);
    CGPNotch* notch = nullptr;

    SwapFixture() {
        CGPCurve* outline = Outline();
        for (int i : {1, 2}) outline->GetCtrlPointByIndex(i)->m_pPoint->SetPosition(1, {7000, i == 1 ? 0 : 4000});
        CGPCtrlPoint* first = outline->GetCtrlPointByIndex(0);
        outline->AlignSeamRecToAxis(new CGPSeamRec(first, 100, 100, 1, 0, 0, 0, nullptr));
        auto n = std::make_unique<CGPNotch>(piece, outline, first->m_pPoint, 2000, 1, 0);
        n->SetShapeParams(kNotchT, 50, 0, 0.0, 0, 0, 0, 0);
        notch = static_cast<CGPNotch*>(piece->AddElement(std::move(n)));
        piece->AddSizeElement(-1, notch);
        notch->SetModified(-1);
    }
    CGPCurve* CurveOf(int type) const {
        CGPPrimitive* e = nullptr;
        return piece->FindSizeElementByType(0, type, e) ? static_cast<CGPCurve*>(e) : nullptr;
    }
    CGPCurve* Outline() const { return CurveOf(kOutline); }
    CGPCurve* Follower() const { return CurveOf(kOutlineEx); }
    CGPNotchBase* NotchOf(int type) const {
        CGPPrimitive* e = nullptr;
        return piece->FindSizeElementByType(0, type, e) ? static_cast<CGPNotchBase*>(e) : nullptr;
    }
    static std::vector<CPoint> Corners(CGPCurve* curve, int size) {
        std::vector<CPoint> out;
        for (int i = 0; i < curve->GetCtrlPointCount(); ++i) out.push_back(curve->GetCtrlPointByIndex(i)->GetPos(size));
        return out;
    }
    static bool HasSeamRecords(CGPCurve* curve) {
        for (int i = 0; i < curve->GetCtrlPointCount(); ++i)
            if (curve->GetCtrlPointByIndex(i)->m_pSeamRec) return true;
        return false;
    }
};

const std::vector<CPoint> kSewingM = {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}};
const std::vector<CPoint> kSewingL = {{0, 0}, {7000, 0}, {7000, 4000}, {0, 4000}};
const std::vector<CPoint> kCuttingM = {{-100, -100}, {6100, -100}, {6100, 4100}, {-100, 4100}};
const std::vector<CPoint> kCuttingL = {{-100, -100}, {7100, -100}, {7100, 4100}, {-100, 4100}};

}  // namespace

TEST(SeamToBorder, EachSwapExchangesOutlineAndCuttingLineAndTheNotchesStayOnTheirLines) {
    struct Step {
        std::vector<CPoint> outlineM, outlineL, followerM, followerL;
        bool outlineSeamed;
        int followerFlag;
        CPoint plainNotch, linkedNotch;   // size M and L alike
    };
    const Step steps[] = {
        {kCuttingM, kCuttingL, kSewingM, kSewingL, false, 0, {2000, -100}, {2000, 0}},
        {kSewingM, kSewingL, kCuttingM, kCuttingL, true, 1, {2000, 0}, {2000, -100}},
        {kCuttingM, kCuttingL, kSewingM, kSewingL, false, 0, {2000, -100}, {2000, 0}},
    };
    SwapFixture f;
    int k = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(k++);
        ASSERT_TRUE(f.swap->SwapSeamAndBorder(f.piece));
        CGPCurve* outline = f.Outline();
        CGPCurve* follower = f.Follower();
        ASSERT_NE(outline, nullptr);
        ASSERT_NE(follower, nullptr);
        EXPECT_EQ(SwapFixture::Corners(outline, 0), step.outlineM);
        EXPECT_EQ(SwapFixture::Corners(outline, 1), step.outlineL);
        EXPECT_EQ(SwapFixture::Corners(follower, 0), step.followerM);
        EXPECT_EQ(SwapFixture::Corners(follower, 1), step.followerL);
        EXPECT_EQ(SwapFixture::HasSeamRecords(outline), step.outlineSeamed);
        EXPECT_EQ(SwapFixture::HasSeamRecords(follower), !step.outlineSeamed);
        EXPECT_EQ(outline->GetPartner(), follower);
        EXPECT_EQ(follower->GetSource(), outline);
        EXPECT_EQ(static_cast<CGPDerivedCurve*>(follower)->GetFlag(), step.followerFlag);
        CGPNotchBase* plain = f.NotchOf(kNotch);
        CGPNotchBase* linked = f.NotchOf(kLinkedNotch);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(linked, nullptr);
        EXPECT_EQ(plain->GetCurve(), outline);
        EXPECT_EQ(linked->GetCurve(), follower);
        for (int s : {0, 1}) {
            EXPECT_EQ(plain->CalcPosition(s), step.plainNotch) << s;
            EXPECT_EQ(linked->CalcPosition(s), step.linkedNotch) << s;
        }
        // On a straight edge the notch keeps pointing square to it.
        EXPECT_NEAR(plain->GetShapeParams().angle, 0.0, 0.01);
        EXPECT_EQ(static_cast<CGPNotch*>(plain)->GetLinkedElement(), linked);
        EXPECT_EQ(static_cast<CGPLinkedNotch*>(linked)->GetLinkedElement(), plain);
        EXPECT_EQ(static_cast<CGPLinkedNotch*>(linked)->GetLinkValue(), step.followerFlag);
        EXPECT_EQ(f.UndoSteps(), k);
    }
}

TEST(SeamToBorder, APieceWithoutSeamOrFollowerIsLeftAsItIsWithoutAnUndoStep) {
    SwapFixture f;
    CGPattern* plain = f.AddPiece(2000, 2000, CPoint(9000, 0), 0.0);
    EXPECT_FALSE(f.swap->SwapSeamAndBorder(plain));
    EXPECT_FALSE(f.swap->SwapSeamAndBorder(nullptr));
    EXPECT_EQ(f.UndoSteps(), 0);
}

TEST(SeamToBorder, UndoingTheSwapGivesBackTheStyleAsItWas) {
    SwapFixture f;
    ASSERT_TRUE(f.swap->SwapSeamAndBorder(f.piece));
    ASSERT_EQ(f.UndoSteps(), 1);
    const CGStyle& before = *f.host.undoSteps.back();
    CGPattern* old = before.GetPatternAt(0);
    CGPPrimitive* e = nullptr;
    ASSERT_TRUE(old->FindSizeElementByType(0, kOutline, e));
    EXPECT_EQ(SwapFixture::Corners(static_cast<CGPCurve*>(e), 0), kSewingM);
    EXPECT_FALSE(old->FindSizeElementByType(0, kOutlineEx, e));
}

TEST(SeamToBorder, ANotchWhoseMarkIsNotOnTheNewOutlineStaysOnlyAsTheFollowersLinkedNotch) {
    SwapFixture f;
    // A notch whose reference point lies off the outline has no marks: no
    // position on the cutting line and so no point to measure from.
    auto point = std::make_unique<CGDPoint>(f.piece, RGB(0, 0, 0), 1);
    CGDPoint* away = point.get();
    away->SetPosition(-1, {50000, 50000});
    f.piece->AddDesignElement(std::move(point));
    auto n = std::make_unique<CGPNotch>(f.piece, f.Outline(), away, 0, 1, 0);
    auto* lost = static_cast<CGPNotch*>(f.piece->AddElement(std::move(n)));
    f.piece->AddSizeElement(-1, lost);
    ASSERT_TRUE(f.swap->SwapSeamAndBorder(f.piece));
    int plain = 0, linked = 0, unpaired = 0;
    for (CGPPrimitive* e : f.piece->GetSizeElements(0)) {
        plain += e->GetType() == kNotch;
        if (e->GetType() == kLinkedNotch) {
            ++linked;
            unpaired += static_cast<CGPLinkedNotch*>(e)->GetLinkedElement() == nullptr;
        }
    }
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(linked, 2);
    EXPECT_EQ(unpaired, 1);
}

TEST(SeamToBorder, APieceWithAnInnerOutlineSwapsOnlyTheCurvesChosen) {
    SwapFixture f;
    // A 100 x 100 mm cut-out with a 5 mm seam inside the piece.
    auto inner = std::make_unique<CGPInnerOutline>(f.piece);
    for (CPoint at : {CPoint(2000, 1000), CPoint(3000, 1000), CPoint(3000, 2000), CPoint(2000, 2000)}) {
        auto point = std::make_unique<CGDPoint>(f.piece, RGB(0, 0, 0), 1);
        point->SetPosition(-1, at);
        auto cp = std::make_unique<CGPCtrlPoint>();
        cp->m_nKind = CPK_CORNER;
        cp->m_pPoint = point.get();
        f.piece->AddDesignElement(std::move(point));
        inner->AddCtrlPointTail(std::move(cp));
    }
    auto* cut = static_cast<CGPCurve*>(f.piece->AddElement(std::move(inner)));
    f.piece->AddSizeElement(-1, cut);
    cut->AlignSeamRecToAxis(new CGPSeamRec(cut->GetCtrlPointByIndex(0), 50, 50, 1, 0, 0, 0, nullptr));
    EXPECT_FALSE(f.swap->SwapSeamAndBorder(f.piece));   // nothing chosen
    EXPECT_EQ(f.UndoSteps(), 0);
    ASSERT_TRUE(f.swap->SwapSeamAndBorder(f.piece, {cut}));
    EXPECT_EQ(f.UndoSteps(), 1);
    CGPCurve* newInner = f.CurveOf(kInnerOutline);
    CGPCurve* follower = f.CurveOf(kInnerOutlineEx);
    ASSERT_TRUE(newInner && follower);
    EXPECT_EQ(follower->GetSource(), newInner);
    // The outline is left as it was.
    EXPECT_EQ(SwapFixture::Corners(f.Outline(), 0), kSewingM);
    EXPECT_EQ(f.Follower(), nullptr);
    // The new cut-out runs along the old one's cutting line, 5 mm further in or out.
    const std::vector<CPoint> corners = SwapFixture::Corners(newInner, 0);
    ASSERT_EQ(corners.size(), 4u);
    for (CPoint p : corners) EXPECT_TRUE(std::abs(p.x - 2500) == 550 || std::abs(p.x - 2500) == 450) << p.x;
}

// A seam that widens from 10 to 30 mm along the top edge makes the new top
// edge run at an angle: the notch keeps pointing the way it pointed, its
// angle measured anew against the new edge.
TEST(SeamToBorder, ANotchKeepsItsDirectionWhereTheNewOutlineRunsAtAnAngle) {
    SwapFixture f;
    CGPCurve* outline = f.Outline();
    for (int i = 0; i < outline->GetCtrlPointCount(); ++i) {
        CGPCtrlPoint* cp = outline->GetCtrlPointByIndex(i);
        cp->SetSeamRec(std::make_unique<CGPSeamRec>(cp, i == 1 ? 300 : 100, 100, 1, 0, 0, 0, nullptr));
    }
    outline->SetModified(-1);
    auto direction = [](CGPNotchBase* notch) {
        CShapePointsList marks;
        if (!notch || !notch->GetOutline(0, marks) || marks.empty()) return CPoint(0, 0);
        return marks[0].m_ptTip - marks[0].m_ptBase;
    };
    const CPoint before = direction(f.notch);
    ASSERT_EQ(before.x, 0);
    ASSERT_NE(before.y, 0);
    ASSERT_TRUE(f.swap->SwapSeamAndBorder(f.piece));
    CGPNotchBase* plain = f.NotchOf(kNotch);
    ASSERT_NE(plain, nullptr);
    const CPoint after = direction(plain);
    EXPECT_NEAR(after.x, 0, 1);
    EXPECT_GT(static_cast<long long>(after.y) * before.y, 0);
    // The new edge turns by a little under 2 degrees, and the angle with it.
    EXPECT_GT(std::fabs(plain->GetShapeParams().angle), 1.0);
    EXPECT_LT(std::fabs(plain->GetShapeParams().angle), 2.5);
}

// A curved edge: the new outline follows the old cutting line through a
// curve fitted to it, with a few curve points instead of one per bend.
TEST(SeamToBorder, ACurvedCuttingLineBecomesAFittedCurve) {
    CToolHarness h;
    auto* swap = h.Use<CTSeamToBorder>();
    CGPattern* piece = h.style->AddPattern(std::make_unique<CGPattern>(h.style.get()));
    auto made = std::make_unique<CGPOutline>(piece);
    const std::pair<CPoint, int> corners[] = {{{0, 0}, CPK_CORNER},       {{3000, -800}, CPK_CURVE},
                                              {{6000, 0}, CPK_CORNER},    {{6000, 4000}, CPK_CORNER},
                                              {{0, 4000}, CPK_CORNER}};
    for (auto [at, kind] : corners) {
        auto cp = std::make_unique<CGPCtrlPoint>();
        cp->m_nKind = kind;
        cp->m_bGraded = 1;
        cp->m_pPoint = AddPiecePoint(piece, at);
        made->AddCtrlPointTail(std::move(cp));
    }
    auto* outline = static_cast<CGPCurve*>(piece->AddElement(std::move(made)));
    piece->AddSizeElement(-1, outline);
    piece->SetPlacement(1, CPoint(1000, 1000), CPoint(3000, 2000), 0.0);
    outline->AlignSeamRecToAxis(new CGPSeamRec(outline->GetCtrlPointByIndex(0), 100, 100, 1, 0, 0, 0, nullptr));
    outline->SetModified(-1);
    CPointList cutting;
    ASSERT_TRUE(outline->GetSeamLinePoints(0, cutting));
    ASSERT_TRUE(swap->SwapSeamAndBorder(piece));
    CGPPrimitive* e = nullptr;
    ASSERT_TRUE(piece->FindSizeElementByType(0, kOutline, e));
    auto* swapped = static_cast<CGPCurve*>(e);
    int curvePoints = 0;
    for (int i = 0; i < swapped->GetCtrlPointCount(); ++i) curvePoints += swapped->GetCtrlPointByIndex(i)->m_nKind == CPK_CURVE;
    EXPECT_GE(curvePoints, 1);
    EXPECT_LE(curvePoints, 8);
    CPointList now;
    swapped->GetPoints(0, now);
    ASSERT_FALSE(now.empty());
    double worst = 0;
    for (CPoint p : now) worst = std::max(worst, DistancePointPolyline(p, cutting));
    EXPECT_LT(worst, 5.0);   // half a millimetre
}
