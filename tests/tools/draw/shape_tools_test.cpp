// The ellipse, parallelogram and trapezoid tools driven through the harness.
#include <gtest/gtest.h>

#include "tools/draw/construction_dialog_requests.h"
#include "tools/draw/ellipse_tool.h"
#include "tools/draw/parallelogram_tool.h"
#include "tools/draw/shape_points.h"
#include "tools/draw/trapezoid_tool.h"
#include "../tool_harness.h"

namespace {

struct ShapeToolsFixture : CToolHarness {
    ShapeToolsFixture() { ToolSettings().lengthUnit = 3; }   // mm
    CGDCurve* OnlyCurve() const { return Curves().size() == 1 ? Curves()[0] : nullptr; }
};

}  // namespace

TEST(EllipseTool, TypedBoxSizeMakesOneClosedCurveOf28PointsInOneUndoStep) {
    ShapeToolsFixture f;
    auto* tool = f.Use<CTEllipse>();
    f.Click({1000, 1000});
    EXPECT_EQ(tool->IsBoxMode(), 1);
    f.Move({1500, 1500});
    f.Type("10");
    f.Enter();
    f.Type("6");
    f.Enter();
    CGDCurve* curve = f.OnlyCurve();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->IsClosed(), 1);
    EXPECT_EQ(CToolHarness::CtrlPositions(curve, 0), MakeEllipsePoints({1050, 1030}, 50, 30, 0.0));
    EXPECT_EQ(CToolHarness::CtrlPositions(curve, 1), CToolHarness::CtrlPositions(curve, 0));
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(curve->GetCtrlPointAt(i)->kind, 2);
        EXPECT_EQ(curve->GetCtrlPointAt(i)->isGradePoint, i % 7 == 0 ? 1 : 0);
    }
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(EllipseTool, AxisModeTakesTheSecondAxisFromTheDialogAndCancelLeavesNothing) {
    ShapeToolsFixture f;
    auto* tool = f.Use<CTEllipse>();
    f.AddPoint({0, 0}, {0, 0}, 1);
    f.AddPoint({1000, 1000}, {1000, 1000}, 1);
    const int before = f.style->GetDesignElementCount();
    f.Click({0, 0});
    EXPECT_EQ(tool->IsBoxMode(), 0);
    f.Click({1000, 1000});   // nothing answers: cancelled
    EXPECT_EQ(f.style->GetDesignElementCount(), before);
    EXPECT_EQ(f.UndoSteps(), 0);
    f.host.dialogAnswers[kEllipseDialog] = [](CToolDialogRequest& r) {
        auto& e = static_cast<CEllipseRequest&>(r);
        EXPECT_FALSE(e.boxMode);
        EXPECT_EQ(e.first, 1414);
        e.second = 400;
        return true;
    };
    f.Click({0, 0});
    f.Click({1000, 1000});
    CGDCurve* curve = f.OnlyCurve();
    ASSERT_NE(curve, nullptr);
    const auto points = CToolHarness::CtrlPositions(curve, 0);
    EXPECT_NEAR(points[0].x, 1000, 2);   // point 0 on the second point
    EXPECT_NEAR(points[0].y, 1000, 2);
    EXPECT_NEAR(points[14].x, 0, 2);     // point 14 on the first
    EXPECT_NEAR(points[14].y, 0, 2);
}

TEST(EllipseTool, OnAPieceEverySizeFollowsTheAxisPointsEvenWhenTheyCoincide) {
    ShapeToolsFixture f;
    f.Use<CTEllipse>();
    CGPattern* piece = f.AddPiece(4000, 4000, CPoint(6000, 0), 0.0);
    // Corner (4000, 0) lies 400 farther out in size 1.
    CGDPoint* corner = nullptr;
    for (int i = 0; i < piece->GetDesignElementCount(); ++i) {
        auto* p = static_cast<CGDPoint*>(piece->GetDesignElementAt(i));
        if (p->GetType() == kDesignPoint && p->GetPosition(0) == CPoint(4000, 0)) corner = p;
    }
    ASSERT_NE(corner, nullptr);
    corner->SetPosition(1, {4400, 0});
    f.host.dialogAnswers[kEllipseDialog] = [](CToolDialogRequest& r) {
        static_cast<CEllipseRequest&>(r).second = 1000;
        return true;
    };
    f.ClickView(f.ViewOnPiece(piece, {0, 0}));
    f.ClickView(f.ViewOnPiece(piece, {4000, 0}));
    CGDPPrimitive* last = piece->GetDesignElementAt(piece->GetDesignElementCount() - 1);
    ASSERT_EQ(last->GetType(), kDesignCurve);
    auto* curve = static_cast<CGDCurve*>(last);
    EXPECT_EQ(CToolHarness::CtrlPositions(curve, 0)[0], CPoint(4000, 0));
    EXPECT_EQ(CToolHarness::CtrlPositions(curve, 1)[0], CPoint(4400, 0));
    EXPECT_NEAR(CToolHarness::CtrlPositions(curve, 1)[7].y, 550, 2);   // the second axis scaled by 1.1
    // Both ends on one point: the first axis is 0 and the typed second axis stays.
    f.ClickView(f.ViewOnPiece(piece, {4000, 0}));
    f.ClickView(f.ViewOnPiece(piece, {4000, 0}));
    last = piece->GetDesignElementAt(piece->GetDesignElementCount() - 1);
    ASSERT_EQ(last->GetType(), kDesignCurve);
    const auto flat = CToolHarness::CtrlPositions(static_cast<CGDCurve*>(last), 1);
    for (CPoint p : flat) EXPECT_LT(std::abs(p.x - 4400) + std::abs(p.y), 1100);
    EXPECT_EQ(f.UndoSteps(), 2);
}

TEST(ParallelogramTool, TheDialogValuesMakeFourLinesAndAnInvalidAngleNone) {
    ShapeToolsFixture f;
    f.Use<CTParallQuadrangle>();
    f.host.dialogAnswers[kParallelogramDialog] = [](CToolDialogRequest& r) {
        auto& p = static_cast<CParallelogramRequest&>(r);
        EXPECT_EQ(p.side, 1400);
        EXPECT_EQ(p.slant, 565);
        EXPECT_EQ(p.angle, 45.0);
        p.angle = 90.0;
        return true;
    };
    f.Click({0, 0});
    f.Move({1000, 400});
    EXPECT_EQ(static_cast<CTParallQuadrangle*>(f.tool.get())->GetCorners(),
              (CPointList{{0, 0}, {1400, 0}, {1000, 400}, {-400, 400}}));
    f.Click({1000, 400});
    ASSERT_EQ(f.Curves().size(), 4u);
    std::vector<std::vector<CPoint>> sides;
    for (CGDCurve* c : f.Curves()) sides.push_back(CToolHarness::CtrlPositions(c, 0));
    EXPECT_EQ(sides, (std::vector<std::vector<CPoint>>{{{0, 0}, {0, 565}},
                                                       {{1400, 0}, {1400, 565}},
                                                       {{0, 0}, {1400, 0}},
                                                       {{0, 565}, {1400, 565}}}));
    EXPECT_EQ(f.UndoSteps(), 1);
    f.host.dialogAnswers[kParallelogramDialog] = [](CToolDialogRequest& r) {
        static_cast<CParallelogramRequest&>(r).angle = 180.0;
        return true;
    };
    f.Click({0, 0});
    f.Click({1000, 400});
    EXPECT_EQ(f.Curves().size(), 4u);
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.tool->GetStep(), 0);
}

TEST(TrapezoidTool, OnAPieceTheClosedLineFollowsItsFirstCornerAndCancelLeavesNothing) {
    ShapeToolsFixture f;
    f.Use<CTTrapezia>();
    CGPattern* piece = f.AddPiece(4000, 4000, CPoint(6000, 0), 0.0);
    CGDPoint* corner = nullptr;
    for (int i = 0; i < piece->GetDesignElementCount(); ++i) {
        auto* p = static_cast<CGDPoint*>(piece->GetDesignElementAt(i));
        if (p->GetType() == kDesignPoint && p->GetPosition(0) == CPoint(0, 0)) corner = p;
    }
    ASSERT_NE(corner, nullptr);
    corner->SetPosition(1, {-200, -100});
    const int before = piece->GetDesignElementCount();
    f.ClickView(f.ViewOnPiece(piece, {0, 0}));
    f.ClickView(f.ViewOnPiece(piece, {1000, 300}));   // cancelled
    EXPECT_EQ(piece->GetDesignElementCount(), before);
    f.host.dialogAnswers[kTrapezoidDialog] = [](CToolDialogRequest& r) {
        auto& t = static_cast<CTrapezoidRequest&>(r);
        EXPECT_EQ(t.top, 700);
        EXPECT_EQ(t.bottom, 1300);
        EXPECT_EQ(t.height, 300);
        t.shape = 1;
        return true;
    };
    f.ClickView(f.ViewOnPiece(piece, {0, 0}));
    f.ClickView(f.ViewOnPiece(piece, {1000, 300}));
    CGDPPrimitive* last = piece->GetDesignElementAt(piece->GetDesignElementCount() - 1);
    ASSERT_EQ(last->GetType(), kDesignCurve);
    auto* curve = static_cast<CGDCurve*>(last);
    EXPECT_EQ(curve->IsClosed(), 1);
    EXPECT_EQ(CToolHarness::CtrlPositions(curve, 0), (std::vector<CPoint>{{0, 0}, {700, 0}, {1300, 300}, {0, 300}}));
    EXPECT_EQ(CToolHarness::CtrlPositions(curve, 1),
              (std::vector<CPoint>{{-200, -100}, {500, -100}, {1100, 200}, {-200, 200}}));
    EXPECT_EQ(curve->GetCtrlPointAt(0)->designPoint, corner);
    EXPECT_EQ(f.UndoSteps(), 1);
}
