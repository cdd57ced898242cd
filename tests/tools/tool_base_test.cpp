// The tool base: snapping in its fixed order and tolerance, typed input in
// the display unit, points made from picks, cancel, and the snap index.
#include <gtest/gtest.h>

#include <random>

#include "tool_harness.h"

namespace {

// A tool that keeps every pick the base lets it take.
class CPickProbe : public CKRVTool {
public:
    using CKRVTool::CKRVTool;
    std::vector<CPickResult> taken;
    int OnLButtonDown(unsigned flags, CPoint point) override {
        if (CKRVTool::OnLButtonDown(flags, point)) taken.push_back(CurrentPick());
        return 1;
    }
};

// Line A along x from (0, 0) to (1000, 0); line B crossing it at (500, 0).
struct CrossFixture : CToolHarness {
    CGDCurve* a = AddLine({0, 0}, {1000, 0});
    CGDCurve* b = AddLine({500, -500}, {500, 500});
    CPickProbe* probe = Use<CPickProbe>();
};

}  // namespace

TEST(ToolSnapping, TheCursorSnapsInTheFixedOrderWithinGrabRadiusTimesScale) {
    struct Case {
        CPoint cursor;
        unsigned kinds;
        int kind;
        CPoint at;
    };
    const Case cases[] = {
        {{10, 20}, kDefaultPickKinds, kPickPoint, {0, 0}},        // end point before the line under it
        {{0, 45}, kDefaultPickKinds, kPickPoint, {0, 0}},         // inside 50 units
        {{0, 55}, kDefaultPickKinds, kPickFree, {0, 55}},         // outside: a free position
        {{505, 20}, kDefaultPickKinds, kPickCrossing, {500, 0}},  // crossing of the two lines
        {{250, 20}, kDefaultPickKinds, kPickOnCurve, {250, 0}},   // on the line
        {{740, 20}, kDefaultPickKinds | kSnapDivisions, kPickDivision, {750, 0}},   // middle of its segment
        {{740, 20}, kDefaultPickKinds, kPickOnCurve, {740, 0}},
        {{505, 20}, kSnapOnCurves, kPickOnCurve, {500, 20}},      // only lines searched: the nearer one
    };
    for (const Case& c : cases) {
        CrossFixture f;
        f.probe->PickContext().m_nPickKinds = c.kinds;
        f.Move(c.cursor);
        EXPECT_EQ(f.probe->CurrentPick().m_nKind, c.kind) << c.cursor.x << "," << c.cursor.y;
        EXPECT_EQ(f.probe->CurrentPick().m_pt, c.at) << c.cursor.x << "," << c.cursor.y;
    }
}

TEST(ToolSnapping, APointOnALineIsMeasuredFromTheNearerEndOfItsSmallestSegment) {
    CrossFixture f;
    f.Move({800, 20});
    const CPickResult& pick = f.probe->CurrentPick();
    ASSERT_EQ(pick.m_nKind, kPickOnCurve);
    EXPECT_EQ(pick.m_ptRef, CPoint(1000, 0));
    EXPECT_EQ(pick.m_bForward, 0);
    EXPECT_EQ(pick.m_nDistance, 200);
    ToolSettings().smallestSegment = 0;
    f.Move({400, 20});
    EXPECT_EQ(f.probe->CurrentPick().m_ptRef, CPoint(0, 0));
    EXPECT_EQ(f.probe->CurrentPick().m_nDistance, 400);
    EXPECT_EQ(f.probe->CurrentPick().m_pDesignPoint, nullptr);
}

TEST(ToolSnapping, CtrlHeldTakesTheFreePositionOnly) {
    CrossFixture f;
    f.Move({10, 20}, MK_CONTROL);
    EXPECT_EQ(f.probe->CurrentPick().m_nKind, kPickFree);
    EXPECT_EQ(f.probe->CurrentPick().m_pt, CPoint(10, 20));
}

TEST(ToolSnapping, EqualPartsOfDegenerateLinesGiveNoPoint) {
    CPoint at;
    double d = 0;
    EXPECT_FALSE(CKRVTool::SnapToEqualParts({0, 0}, {{0, 0}, {0, 0}}, 2, 100, at, d));   // zero length
    EXPECT_FALSE(CKRVTool::SnapToEqualParts({0, 0}, {{0, 0}, {100, 0}}, 1, 100, at, d));  // one part
    EXPECT_FALSE(CKRVTool::SnapToEqualParts({0, 0}, {{0, 0}}, 2, 100, at, d));
    // Exactly the tolerance away is still taken.
    ASSERT_TRUE(CKRVTool::SnapToEqualParts({50, 50}, {{0, 0}, {100, 0}}, 2, 50, at, d));
    EXPECT_EQ(at, CPoint(50, 0));
    EXPECT_FALSE(CKRVTool::SnapToEqualParts({50, 51}, {{0, 0}, {100, 0}}, 2, 50, at, d));
}

TEST(ToolTypedInput, ATypedLengthOnALineTakesThePointThatFarAlongInTheDisplayUnit) {
    struct Case {
        int unit;
        const char* text;
        CPoint expected;
    };
    const Case cases[] = {
        {2, "12.5", {1250, 0}},   // cm, 10 units per mm
        {3, "12.5", {125, 0}},    // mm
        {1, "1", {254, 0}},       // decimal inch
    };
    for (const Case& c : cases) {
        CToolHarness f;
        f.AddLine({0, 0}, {3000, 0});
        auto* probe = f.Use<CPickProbe>();
        ToolSettings().lengthUnit = c.unit;
        ToolSettings().smallestSegment = 0;
        f.Move({200, 10});
        ASSERT_EQ(probe->CurrentPick().m_nKind, kPickOnCurve);
        f.Type(c.text);
        EXPECT_EQ(probe->CurrentPick().m_nKind, kPickOnCurve);
        f.Enter();
        ASSERT_EQ(probe->taken.size(), 1u) << c.text;
        EXPECT_EQ(probe->taken[0].m_pt, c.expected) << c.unit;
        EXPECT_TRUE(probe->GetTypedText().empty());
    }
}

TEST(ToolTypedInput, ATypedOffsetFromAPointShowsItsTipsAndTakesTheMovedPoint) {
    CToolHarness f;
    CGDPoint* p = f.AddPoint({100, 100}, {200, 300}, 1);
    auto* probe = f.Use<CPickProbe>();
    f.Move({100, 100});
    ASSERT_EQ(probe->CurrentPick().m_nKind, kPickPoint);
    f.Type("12");
    ASSERT_EQ(probe->PickContext().m_tipTexts.size(), 2u);
    EXPECT_EQ(probe->PickContext().m_tipTexts[0].m_strText, " CX=12");
    EXPECT_EQ(probe->PickContext().m_tipTexts[1].m_strText, " CY=?");
    f.Enter();   // commits dx
    EXPECT_TRUE(probe->taken.empty());
    f.Type("d-3");   // the letter d never enters the text
    EXPECT_EQ(probe->PickContext().m_tipTexts[1].m_strText, " CY=-3");
    f.Enter();
    ASSERT_EQ(probe->taken.size(), 1u);
    const CPickResult& pick = probe->taken[0];
    EXPECT_EQ(pick.m_nKind, kPickPointOffset);
    EXPECT_EQ(pick.m_pt, CPoint(1300, -200));
    // The point made from it follows the graded point at the same offset.
    CGDPoint* made = CPickResult(pick).GetOrCreatePoint(f.style.get(), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, p);
    EXPECT_EQ(made->GetPosition(1), CPoint(1400, 0));
}

TEST(ToolTypedInput, EnterOnAPointWithNothingTypedAsksTheMoveAmountAndCancelTakesNothing) {
    CToolHarness f;
    f.AddPoint({100, 100}, {100, 100}, 1);
    auto* probe = f.Use<CPickProbe>();
    f.Move({100, 100});
    f.Enter();   // no answer registered: the dialog is cancelled
    EXPECT_EQ(f.host.dialogsShown, std::vector<int>{153});
    EXPECT_TRUE(probe->taken.empty());
    f.host.dialogAnswers[153] = [](CToolDialogRequest& r) {
        auto& move = static_cast<CMoveAmountRequest&>(r);
        move.onEdit(40, 0);   // the live preview follows the edit
        move.dx = 50;
        move.dy = -20;
        return true;
    };
    f.Move({100, 100});
    f.Enter();
    ASSERT_EQ(probe->taken.size(), 1u);
    EXPECT_EQ(probe->taken[0].m_pt, CPoint(150, 80));
}

TEST(ToolPicks, PointsMadeFromPicksAreGradedByWhatWasPicked) {
    CToolHarness f;
    // Line B moves 100 right in size 1: the crossing follows it.
    CGDCurve* a = f.AddLine({0, 0}, {1000, 0});
    CGDCurve* b = f.AddLine({f.AddPoint({500, -500}, {600, -500}), f.AddPoint({500, 500}, {600, 500})});
    const int before = f.style->GetDesignElementCount();
    CPickResult crossing;
    crossing.m_nKind = kPickCrossing;
    crossing.m_pt = {500, 0};
    crossing.m_item1.m_pDesignElement = a;
    crossing.m_item2.m_pDesignElement = b;
    CGDPoint* p = crossing.GetOrCreatePoint(f.style.get(), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(f.style->GetDesignElementCount(), before + 1);
    EXPECT_EQ(p->GetPosition(0), CPoint(500, 0));
    EXPECT_EQ(p->GetPosition(1), CPoint(600, 0));
    // An existing point is returned as it is; a whole element makes none.
    CPickResult existing;
    existing.m_nKind = kPickPoint;
    existing.m_pDesignPoint = p;
    EXPECT_EQ(existing.GetOrCreatePoint(f.style.get(), 0), p);
    CPickResult whole;
    whole.m_nKind = kPickDesignElement;
    EXPECT_EQ(whole.GetOrCreatePoint(f.style.get(), 0), nullptr);
    EXPECT_EQ(f.style->GetDesignElementCount(), before + 1);
}

TEST(ToolPicks, PickRecordsCompareByValueAndClearToTheirDefaults) {
    CPickResult a;
    a.m_nKind = kPickOnCurve;
    a.m_bForward = 0;
    a.Clear();
    EXPECT_EQ(a, CPickResult());
    EXPECT_EQ(a.m_bForward, 1);
    CPickItem x, y;
    x.m_polyline = {{0, 0}, {1, 1}};
    y.m_polyline = {{1, 1}, {0, 0}};
    EXPECT_FALSE(x == y);
    CPickContext c1, c2;
    c1.m_tipTexts.emplace_back(1, 2, "t");
    EXPECT_EQ(c1, c2);   // tips are not compared
    c2.SetPatternMode(nullptr);
    EXPECT_EQ(c2.m_nPickWhat, kPickWhatDesign);
}

TEST(ToolBase, EscDropsThePickTheTypedTextAndTheOpenUndoStep) {
    CrossFixture f;
    f.Move({250, 20});
    f.Type("12");
    f.probe->PushUndo();
    f.Esc();
    EXPECT_EQ(f.probe->CurrentPick().m_nKind, kPickNone);
    EXPECT_TRUE(f.probe->GetTypedText().empty());
    EXPECT_FALSE(f.probe->IsUndoOpen());
    EXPECT_EQ(f.UndoSteps(), 0);
}

TEST(ToolBase, AnOwnerAndItsSubToolResetEachOtherOnce) {
    CToolHarness f;
    auto* owner = f.Use<CPickProbe>();
    CPickProbe sub(&f.host);
    sub.SetOwnerTool(owner);
    owner->SetOwnerTool(&sub);   // a cycle must not recurse without end
    sub.Reset();
    EXPECT_EQ(sub.GetOwnerTool(), nullptr);
    EXPECT_EQ(owner->GetOwnerTool(), nullptr);
}

TEST(ToolPieceSnapping, APointOfARotatedPieceIsPickedInThePiecesOwnCoordinates) {
    CToolHarness f;
    CGPattern* piece = f.AddPiece(2000, 1000, CPoint(-3000, -500), 0.5);
    auto* probe = f.Use<CPickProbe>();
    const CPoint corner = f.ViewOnPiece(piece, {2000, 1000});
    probe->OnMouseMove(0, corner + CPoint(2, 1));
    const CPickResult& pick = probe->CurrentPick();
    EXPECT_EQ(pick.m_nKind, kPickPoint);
    EXPECT_EQ(pick.m_pPattern, piece);
    EXPECT_EQ(pick.m_pt, CPoint(2000, 1000));
    // Inside the piece, away from its outline: a free position on it.
    probe->OnMouseMove(0, f.ViewOnPiece(piece, {1000, 500}));
    EXPECT_EQ(probe->CurrentPick().m_nKind, kPickFree);
    EXPECT_EQ(probe->CurrentPick().m_pPattern, piece);
    EXPECT_NEAR(probe->CurrentPick().m_pt.x, 1000, 5);
}

TEST(ToolRubberBand, TheBandCollectsTheStructureLinesItTouches) {
    CrossFixture f;
    f.AddLine({2000, 2000}, {3000, 2000});
    f.probe->BeginRubberBand(f.View({-100, -100}));
    f.Move({600, 100});
    EXPECT_EQ(f.probe->GetBandDesignElements().size(), 2u);   // both lines of the cross
    const auto drawn = f.Render();
    EXPECT_FALSE(drawn.empty());
}

TEST(SnapIndex, AQueryFindsWhatALinearSearchFinds) {
    CToolHarness f;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-50000, 50000), len(0, 3000);
    for (int i = 0; i < 400; ++i) {
        const CPoint a(coord(rng), coord(rng));
        f.AddLine(a, a + CPoint(len(rng), len(rng) - 1500));
    }
    CSnapIndex index;
    index.Update(f.style.get());
    for (int q = 0; q < 200; ++q) {
        const CPoint c(coord(rng), coord(rng));
        const CRect box(c.x - 2000, c.y - 2000, c.x + 2000, c.y + 2000);
        std::vector<CGDPPrimitive*> got, expected;
        index.Query(box, got);
        for (int i = 0; i < f.style->GetDesignElementCount(); ++i) {
            CGDPPrimitive* e = f.style->GetDesignElementAt(i);
            if (!e->IsVisible()) continue;
            CRect r = e->GetBoundRect(0);
            r.NormalizeRect();
            if (r.left <= box.right && box.left <= r.right && r.top <= box.bottom && box.top <= r.bottom)
                expected.push_back(e);
        }
        EXPECT_EQ(got, expected);
    }
    // A new element is found after the list changed.
    CGDCurve* late = f.AddLine({90000, 90000}, {90100, 90000});
    index.Update(f.style.get());
    std::vector<CGDPPrimitive*> got;
    index.Query(CRect(89990, 89990, 90010, 90010), got);
    EXPECT_EQ(got, std::vector<CGDPPrimitive*>{late});
}
