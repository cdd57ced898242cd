// The curve tool driven through the harness.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/marks/assistant_line.h"
#include "tools/draw/curve_tool.h"
#include "tools/draw/draw_dialog_requests.h"
#include "../tool_harness.h"

namespace {

struct CurveFixture : CToolHarness {
    CTCurve* curve = Use<CTCurve>();
};

}  // namespace

TEST(CurveTool, FourClicksAndARightClickMakeOneLineInOneUndoStep) {
    CurveFixture f;
    const CPoint at[] = {{0, 0}, {1000, 500}, {2000, 0}, {3000, 500}};
    for (CPoint p : at) f.Click(p);
    EXPECT_TRUE(f.Curves().empty());
    EXPECT_EQ(f.UndoSteps(), 0);
    f.RightClick({3000, 500});
    ASSERT_EQ(f.Curves().size(), 1u);
    CGDCurve* made = f.Curves()[0];
    EXPECT_EQ(CToolHarness::CtrlPositions(made, 0), std::vector<CPoint>(std::begin(at), std::end(at)));
    EXPECT_EQ(CToolHarness::CtrlKinds(made), (std::vector<int>{1, 2, 2, 1}));   // ends are corners
    EXPECT_TRUE(made->IsVisible());
    EXPECT_EQ(made->IsClosed(), 0);
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.host.undoSteps[0]->GetDesignElementCount(), 0);   // the state before
    EXPECT_EQ(f.curve->GetStep(), 0);
}

TEST(CurveTool, ShiftMakesCornersAndReleasingItAloneTogglesTheLastPoint) {
    {
        CurveFixture f;
        f.Click({0, 0});
        f.Click({1000, 500}, MK_SHIFT);
        f.Click({2000, 0});
        f.RightClick({2000, 0});
        ASSERT_EQ(f.Curves().size(), 1u);
        EXPECT_EQ(CToolHarness::CtrlKinds(f.Curves()[0]), (std::vector<int>{1, 1, 1}));
    }
    {
        CurveFixture f;
        f.Click({0, 0});
        f.Click({1000, 500});
        f.curve->OnShiftDown();
        f.curve->OnShiftUp();   // no click in between: the last point becomes a corner
        EXPECT_EQ(f.curve->GetPointFlags(), (std::vector<int>{1, 0}));
        f.curve->OnShiftDown();
        f.Click({2000, 0}, MK_SHIFT);
        f.curve->OnShiftUp();   // a click happened while Shift was held: no toggle
        EXPECT_EQ(f.curve->GetPointFlags(), (std::vector<int>{1, 0, 0}));
    }
}

TEST(CurveTool, EscAndRightClickBeforeAPointLeaveNoTrace) {
    CurveFixture f;
    f.RightClick({0, 0});   // step 0: the quick-tool palette, nothing made
    f.Click({0, 0});
    f.Click({1000, 0});
    f.Esc();
    EXPECT_EQ(f.curve->GetStep(), 0);
    EXPECT_TRUE(f.Curves().empty());
    EXPECT_EQ(f.style->GetDesignElementCount(), 0);
    EXPECT_EQ(f.UndoSteps(), 0);
    EXPECT_TRUE(f.curve->GetPreview().empty());
}

TEST(CurveTool, ClicksSnapToEndAndMiddlePointsAndCrossings) {
    CurveFixture f;
    ToolSettings().smallestSegment = 0;
    CGDCurve* a = f.AddLine({0, 0}, {2000, 0});
    f.AddLine({1500, -500}, {1500, 500});
    const CGDPoint* start = a->GetCtrlPointAt(0)->designPoint;
    const int before = f.style->GetDesignElementCount();
    f.Click({15, 20});      // the end point of line a: reused
    f.Click({1505, 10});    // the crossing: a new point there
    f.Click({700, 20});     // on line a
    f.RightClick({700, 20});
    ASSERT_EQ(f.Curves().size(), 3u);
    CGDCurve* made = f.Curves()[2];
    EXPECT_EQ(made->GetCtrlPointAt(0)->designPoint, start);
    EXPECT_EQ(CToolHarness::CtrlPositions(made, 0), (std::vector<CPoint>{{0, 0}, {1500, 0}, {700, 0}}));
    EXPECT_EQ(f.style->GetDesignElementCount(), before + 3);   // two new points and the line
}

TEST(CurveTool, TheLengthModeDrawsATypedLengthInADirectionRoundedTo45Degrees) {
    CurveFixture f;
    ToolSettings().lengthUnit = 3;   // mm
    f.Click({0, 0});
    f.RightClick({0, 0});            // step 1: the length mode
    ASSERT_TRUE(f.curve->IsLengthMode());
    f.Move({100, -600});             // about 100 degrees: rounded to 90 (up)
    f.Type("-150");                  // the sign is dropped
    f.Enter();
    ASSERT_EQ(f.Curves().size(), 1u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[0], 0), (std::vector<CPoint>{{0, 0}, {0, -1500}}));
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(CurveTool, ALineEndingOnItsFirstPointIsClosed) {
    CurveFixture f;
    f.AddPoint({0, 0}, {0, 0}, 1);
    f.Click({0, 0});
    f.Click({1000, 0});
    f.Click({1000, 1000});
    f.Click({5, 5});   // snaps to the first point
    f.RightClick({5, 5});
    ASSERT_EQ(f.Curves().size(), 1u);
    EXPECT_EQ(f.Curves()[0]->IsClosed(), 1);
    EXPECT_EQ(f.Curves()[0]->GetCtrlPointCount(), 3);
}

TEST(CurveTool, CoincidingClicksAreTakenOnceAndOnePointMakesAPoint) {
    CurveFixture f;
    f.Click({0, 0});
    f.Click({0, 0});   // closer than 0.1 mm: not taken
    EXPECT_EQ(f.curve->GetStep(), 1);
    f.curve->OnRButtonDown(MK_RBUTTON, f.View({0, 0}));
    f.curve->OnRButtonDblClk(MK_RBUTTON, f.View({0, 0}));   // a single point
    EXPECT_TRUE(f.Curves().empty());
    ASSERT_EQ(f.style->GetDesignElementCount(), 1);
    EXPECT_TRUE(f.style->GetDesignElementAt(0)->IsVisible());
    EXPECT_FALSE(f.curve->IsLengthMode());
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(CurveTool, UndoInsideTheToolTakesBackTheLastPoint) {
    CurveFixture f;
    f.Click({0, 0});
    f.Click({1000, 0});
    ASSERT_EQ(f.curve->CanUndoStep(), 1);
    f.curve->UndoStep();
    EXPECT_EQ(f.curve->GetStep(), 1);
    f.curve->UndoStep();
    EXPECT_EQ(f.curve->GetStep(), 0);
    EXPECT_EQ(f.curve->CanUndoStep(), 0);
}

TEST(CurveTool, OnARotatedPieceTheLineBelongsToThePieceWithAnInternalLineInEverySize) {
    CurveFixture f;
    CGPattern* piece = f.AddPiece(4000, 3000, CPoint(-5000, -2000), 0.7);
    const int corners = piece->GetDesignElementCount();
    // Two free points: the right press asks their length and angle first.
    f.host.dialogAnswers[kLengthAngleDialog] = [](CToolDialogRequest&) { return true; };
    f.ClickView(f.ViewOnPiece(piece, {1000, 1000}));
    f.ClickView(f.ViewOnPiece(piece, {3000, 2000}));
    f.curve->OnRButtonDown(MK_RBUTTON, f.ViewOnPiece(piece, {3000, 2000}));
    EXPECT_TRUE(f.Curves().empty());   // nothing on the style
    ASSERT_EQ(piece->GetDesignElementCount(), corners + 3);   // two points and the curve
    auto* made = dynamic_cast<CGDCurve*>(piece->GetDesignElementAt(corners + 2));
    ASSERT_NE(made, nullptr);
    const auto at = CToolHarness::CtrlPositions(made, 1);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0].x, 1000, 6);
    EXPECT_NEAR(at[0].y, 1000, 6);
    EXPECT_NEAR(at[1].x, 3000, 6);
    EXPECT_NEAR(at[1].y, 2000, 6);
    for (int s = 0; s < 2; ++s) {
        CGPPrimitive* line = nullptr;
        ASSERT_TRUE(piece->FindSizeElementByType(s, kAssistantLine, line)) << s;
        EXPECT_EQ(line->GetDesignElement(), made);
    }
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(CurveTool, ARightPressAfterAFreeSecondPointAsksLengthAndAngle) {
    CurveFixture f;
    f.Click({0, 0});
    f.Click({1000, 0});
    f.host.dialogAnswers[kLengthAngleDialog] = [](CToolDialogRequest& r) {
        auto& q = static_cast<CLengthAngleRequest&>(r);
        EXPECT_EQ(q.dx, 1000);
        q.onEdit(0, -500);   // the preview follows
        q.dx = 0;
        q.dy = -800;
        return true;
    };
    f.RightClick({1000, 0});
    ASSERT_EQ(f.Curves().size(), 1u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[0], 0), (std::vector<CPoint>{{0, 0}, {0, -800}}));
}

TEST(CurveTool, TheFeedbackShowsThePointsThePreviewAndTheLengthTip) {
    CurveFixture f;
    f.Click({0, 0});
    f.Move({1000, 0});
    ASSERT_FALSE(f.curve->PickContext().m_tipTexts.empty());
    EXPECT_EQ(f.curve->PickContext().m_tipTexts[0].m_strText, " L=10cm");
    bool preview = false;
    for (const CDrawRecord& r : f.Render())
        if (r.call == DrawCall::Polyline && r.points.size() >= 2 && r.points.front() == CDPoint(0, 0) &&
            std::find(r.points.begin(), r.points.end(), CDPoint(200, 0)) != r.points.end())
            preview = true;
    EXPECT_TRUE(preview);
}

TEST(CurveTool, CancellingTheLengthAndAngleDialogLeavesThePieceAsItWas) {
    CurveFixture f;
    CGPattern* piece = f.AddPiece(4000, 3000, CPoint(0, 0), 0.0);
    const int before = piece->GetDesignElementCount();
    const int elements = piece->GetElementCount();
    f.ClickView(f.ViewOnPiece(piece, {1000, 1000}));
    f.ClickView(f.ViewOnPiece(piece, {3000, 2000}));
    f.curve->OnRButtonDown(MK_RBUTTON, f.ViewOnPiece(piece, {3000, 2000}));   // no answer: cancelled
    EXPECT_EQ(f.host.dialogsShown, std::vector<int>{kLengthAngleDialog});
    EXPECT_EQ(piece->GetDesignElementCount(), before);
    EXPECT_EQ(piece->GetElementCount(), elements);
    EXPECT_EQ(f.UndoSteps(), 0);
    EXPECT_EQ(f.curve->GetStep(), 0);
}
