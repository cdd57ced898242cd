#include "tools/base/point_edit_helpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/tools/base/helper_fixture.h"
#include "tools/base/tool_settings.h"

namespace {

TEST(PointEditMove, BaseSizeKeepsTheGradingOtherSizesMoveAlone) {
    auto style = MakeHelperStyle(3);
    CGDPoint* p = HelperAddPoint(style.get(), CPoint(0, 0));
    p->SetPosition(1, 50, 0);
    p->SetPosition(2, 100, 0);
    CPointEditHelper helper(style.get());
    helper.MoveDesignPoint(p, 0, 10, 0);
    EXPECT_EQ(p->GetPosition(0), CPoint(10, 0));
    EXPECT_EQ(p->GetPosition(1), CPoint(60, 0));
    EXPECT_EQ(p->GetPosition(2), CPoint(110, 0));
    helper.MoveDesignPoint(p, 2, 0, 0);
    EXPECT_EQ(p->GetPosition(1), CPoint(60, 0));
    EXPECT_EQ(p->GetPosition(2), CPoint(0, 0));
    helper.MoveDesignPoints({p}, 7, 7, -1);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(p->GetPosition(s), CPoint(7, 7));
    helper.MoveDesignPoint(nullptr, 0, 1, 1);
}

TEST(PointEditFind, PointsWithinTheLimitIncluded) {
    auto style = MakeHelperStyle();
    CGDPoint* at = HelperAddPoint(style.get(), CPoint(1000, 1000));
    CGDPoint* edge = HelperAddPoint(style.get(), CPoint(1100, 1000));   // exactly 1 mm away
    HelperAddPoint(style.get(), CPoint(1101, 1000));
    CPointEditHelper helper(style.get());
    std::vector<CGDPoint*> out;
    helper.FindPointsNearPoint(nullptr, 0, 1000, 1000, 0.0, out);
    EXPECT_EQ(out, std::vector<CGDPoint*>{at});
    helper.FindPointsNearPoint(nullptr, 0, 1000, 1000, 1.0, out);
    EXPECT_EQ(out, (std::vector<CGDPoint*>{at, edge}));
}

TEST(PointEditInsert, ClickBeyondTheGrabRadiusInsertsNothing) {
    auto style = MakeHelperStyle();
    CGDCurve* line = HelperAddCurve(style.get(), {{0, 0}, {1000, 0}}, {1, 1});
    CPointEditHelper helper(style.get());
    const int elements = style->GetDesignElementCount();
    CGDCtrlPoint* made = nullptr;
    // Grab radius 10 pixels at view scale 1: 11 units off is too far.
    EXPECT_FALSE(helper.InsertPointOnCurve(0, line, 500, ToolSettings().grabRadius + 1, made));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(line->GetCtrlPointCount(), 2);
    EXPECT_EQ(style->GetDesignElementCount(), elements);
}

TEST(PointEditInsert, KindFollowsTheNeighbours) {
    auto style = MakeHelperStyle(2);
    CPointEditHelper helper(style.get());
    // On a straight line: a curve point between the corners, which stay.
    CGDCurve* line = HelperAddCurve(style.get(), {{0, 0}, {1000, 0}}, {1, 1});
    CGDCtrlPoint* made = nullptr;
    ASSERT_TRUE(helper.InsertPointOnCurve(0, line, 300, 4, made));
    ASSERT_EQ(line->GetCtrlPointCount(), 3);
    EXPECT_EQ(line->GetCtrlPointAt(1), made);
    EXPECT_EQ(made->kind, 2);
    EXPECT_EQ(line->GetCtrlPointAt(0)->kind, 1);
    // The new point lies on the line in every size.
    EXPECT_EQ(made->designPoint->GetPosition(0), CPoint(300, 0));
    EXPECT_EQ(made->designPoint->GetPosition(1), CPoint(300, 0));

    // On a circle of arc points: an arc point, its neighbours become corners.
    CGDCurve* circle = HelperAddCurve(style.get(), {{0, 0}, {1000, 1000}, {2000, 0}, {1000, -1000}}, {8, 8, 8, 8}, 1);
    CPointList polyline;
    circle->CalcPoints(0, polyline);
    ASSERT_GT(polyline.size(), 8u);
    const CPoint click = polyline[polyline.size() / 8];
    ASSERT_TRUE(helper.InsertPointOnCurve(0, circle, click.x, click.y, made));
    EXPECT_EQ(made->kind, 8);
    CGDCtrlPoint* prev = nullptr;
    CGDCtrlPoint* next = nullptr;
    circle->GetPrevCtrlPointOf(made, prev);
    circle->GetNextCtrlPointOf(made, next);
    ASSERT_NE(prev, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(prev->kind, 1);
    EXPECT_EQ(next->kind, 1);
}

TEST(PointEditInsert, PieceOutlineTakesANewCornerNeighbouredPoint) {
    auto style = MakeHelperStyle(2);
    CGPattern* piece = HelperAddSquarePiece(style.get(), 1000);
    CGPPrimitive* outline = nullptr;
    ASSERT_TRUE(piece->FindSizeElementByType(0, kOutline, outline));
    auto* curve = static_cast<CGPCurve*>(outline);
    CPointEditHelper helper(style.get());
    CGPCtrlPoint* made = nullptr;
    EXPECT_FALSE(helper.InsertPointOnPatternCurve(0, curve, 500, 300, made));
    ASSERT_TRUE(helper.InsertPointOnPatternCurve(0, curve, 500, 3, made));
    EXPECT_EQ(curve->GetCtrlPointCount(), 5);
    EXPECT_EQ(curve->GetCtrlPointIndex(made), 1);
    EXPECT_EQ(made->m_nKind, 2);
    EXPECT_EQ(made->GetPos(0), CPoint(500, 0));
    EXPECT_EQ(CPointEditHelper::GetCurveLink(curve), 0);
    EXPECT_EQ(CPointEditHelper::GetCurveLink(nullptr), 0);
}

}  // namespace
