#include <gtest/gtest.h>

#include <cmath>

#include "graded_fixture.h"
#include "tools/grading/arc_grade.h"
#include "tools/grading/arc_grade_tool.h"
#include "tools/grading/grading_dialog_requests.h"

namespace {

// A piece whose top is a half circle about (1000,0) from A (0,0) over
// M (1000,1000) to B (2000,0): radius 900 in size S, 1000 in M, 1100 in L.
CGradedPiece AddHalfCirclePiece(CGradedHarness& h) {
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}, 1, {100, 0}, {-100, 0}},
                                           {{1000, 1000}, 1, {1000, 900}, {1000, 1100}},
                                           {{2000, 0}, 1, {1900, 0}, {2100, 0}},
                                           {{2000, -1000}},
                                           {{0, -1000}}});
    piece.ctrl[1]->m_nKind = CPK_ARC;
    piece.outline->SetModified(-1);
    return piece;
}

double ArcRadius(CPoint p, CPoint c = {1000, 0}) { return std::hypot(double(p.x - c.x), double(p.y - c.y)); }

class ArcGradeTool : public ::testing::Test {
protected:
    CGradedHarness h;
    CGradedPiece piece;
    CTGradeCircle* tool = nullptr;

    void SetUp() override {
        piece = AddHalfCirclePiece(h);
        tool = h.Use<CTGradeCircle>();
    }
};

TEST_F(ArcGradeTool, AClickOnTheArcLoadsItsRadiusAngleAndLengthPerSize) {
    h.ClickAt(piece, {293, 707});
    const CArcGradeState& arc = tool->GetArcState();
    ASSERT_EQ(h.host.dialogsShown, (std::vector<int>{kArcGradeDialog}));
    ASSERT_EQ(arc.open, 1);
    EXPECT_EQ(arc.start, piece.points[0]);
    EXPECT_EQ(arc.middle, piece.points[1]);
    EXPECT_EQ(arc.end, piece.points[2]);
    ASSERT_EQ(arc.stored.size(), 3u);
    const double radii[] = {900, 1000, 1100};
    for (int s = 0; s < 3; ++s) {
        EXPECT_DOUBLE_EQ(arc.stored[s].radius, radii[s]) << s;
        EXPECT_NEAR(arc.stored[s].angle, 180.0, 0.5) << s;
        EXPECT_NEAR(arc.stored[s].length, 3.14159265 * radii[s], radii[s] * 0.005) << s;
        EXPECT_EQ(arc.stored[s].centre, CPoint(1000, 0)) << s;
    }
    EXPECT_EQ(arc.centre, CPoint(1000, 0));
    h.ClickAt(piece, {293, 707});   // the same arc again: no reload
    EXPECT_EQ(h.host.dialogsShown.size(), 1u);
}

// A straight side after the arc keeps the arc highlighted, and a click there
// still hands over the arc.
TEST_F(ArcGradeTool, AStraightSpanKeepsTheArcUnderTheCursor) {
    tool->OnMouseMove(0, h.At(piece, {293, 707}));
    const CPointList arcPoints = tool->GetHoverPoints();
    ASSERT_FALSE(arcPoints.empty());
    tool->OnMouseMove(0, h.At(piece, {2000, -500}));
    EXPECT_EQ(tool->GetHoverPoints(), arcPoints);
    h.ClickAt(piece, {2000, -500});
    EXPECT_EQ(tool->GetArcState().middle, piece.points[1]);
}

// Applying a larger radius and a quarter turn in size L with the start
// fixed: every point lies on the new radius about the old centre, the start
// stays on its ray, the arc measures 90 degrees; one undo step keeps the
// old sizes; switching the end turns the start instead.
TEST(ArcGradeToolApply, ApplyMovesThePointsOfEverySizeToTheNewRadiusAndAngle) {
    struct Case {
        const char* name;
        int fixedStart;
    };
    for (const Case c : {Case{"start fixed", 1}, Case{"end fixed", 0}}) {
        CGradedHarness h;
        CGradedPiece piece = AddHalfCirclePiece(h);
        auto* tool = h.Use<CTGradeCircle>();
        h.ClickAt(piece, {293, 707});
        CArcGradeState& arc = tool->GetArcState();
        arc.fixedStart = c.fixedStart;
        std::vector<CArcGradeRecord> records = arc.stored;
        records[kSizeL].radius = 1200;
        records[kSizeL].angle = 90;
        ASSERT_TRUE(arc.apply(records)) << c.name;
        const CPoint a = piece.points[0]->GetPosition(kSizeL), m = piece.points[1]->GetPosition(kSizeL),
                     b = piece.points[2]->GetPosition(kSizeL);
        for (CPoint p : {a, m, b}) EXPECT_NEAR(ArcRadius(p), 1200.0, 1.5) << c.name;
        if (c.fixedStart) EXPECT_EQ(a, CPoint(-200, 0)) << c.name;
        else EXPECT_EQ(b, CPoint(2200, 0)) << c.name;
        std::vector<CArcGradeRecord> measured;
        ASSERT_TRUE(MeasureArc(piece.points[0], piece.points[1], piece.points[2], 3, false, measured));
        EXPECT_NEAR(measured[kSizeL].angle, 90.0, 0.5) << c.name;
        EXPECT_NEAR(measured[kSizeS].angle, 180.0, 0.5) << c.name;   // unchanged values leave a size alone
        EXPECT_EQ(piece.points[1]->GetPosition(kSizeM), CPoint(1000, 1000)) << c.name;
        ASSERT_EQ(h.UndoSteps(), 1) << c.name;
        const CGDPoint* saved = h.SavedPoint(0, {1000, 1000});
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetPosition(kSizeL), CPoint(1000, 1100)) << c.name;
    }
}

TEST_F(ArcGradeTool, ValuesOutOfRangeAreRefusedAndTheTableReloaded) {
    h.ClickAt(piece, {293, 707});
    CArcGradeState& arc = tool->GetArcState();
    struct Case {
        const char* name;
        double radius, angle;
    };
    for (const Case c : {Case{"negative radius", -5, 180}, Case{"radius beyond 100 m", 2e6, 180},
                         Case{"angle not a number", 900, std::nan("")}, Case{"infinite angle", 900, HUGE_VAL}}) {
        std::vector<CArcGradeRecord> records = arc.stored;
        records[kSizeS].radius = c.radius;
        records[kSizeS].angle = c.angle;
        EXPECT_FALSE(arc.apply(records)) << c.name;
        EXPECT_DOUBLE_EQ(arc.stored[kSizeS].radius, 900.0) << c.name;
    }
    EXPECT_EQ(h.UndoSteps(), 0);
    EXPECT_EQ(piece.points[0]->GetPosition(kSizeS), CPoint(100, 0));
}

TEST_F(ArcGradeTool, LeavingTheToolClosesTheDialog) {
    h.ClickAt(piece, {293, 707});
    tool->Deactivate();
    EXPECT_EQ(tool->GetArcState().open, 0);
    EXPECT_EQ(tool->GetArcState().element, nullptr);
    EXPECT_EQ(h.host.dialogsShown, (std::vector<int>{kArcGradeDialog, kArcGradeDialog}));
}

// An assistant line whose structure curve runs corner, arc point, corner
// among other points is offered through that run.
TEST(ArcGradeToolOnALine, AnArcRunOfAnAssistantLineIsOffered) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{-3000, -3000}}, {{3000, -3000}}, {{3000, 3000}}, {{-3000, 3000}}});
    std::vector<CGDPoint*> points = {CGradedHarness::AddPiecePoint(piece, {-1500, 0}),
                                     CGradedHarness::AddPiecePoint(piece, {0, 0}),
                                     CGradedHarness::AddPiecePoint(piece, {1000, 1000}),
                                     CGradedHarness::AddPiecePoint(piece, {2000, 0})};
    CGPAssistantLine* line = CGradedHarness::AddAssistantLine(piece, points);
    auto* curve = static_cast<CGDCurve*>(line->GetDesignCurve());
    curve->GetCtrlPointAt(2)->kind = 8;
    curve->SetModified(-1);
    auto* tool = h.Use<CTGradeCircle>();
    h.ClickAt(piece, {293, 707});
    const CArcGradeState& arc = tool->GetArcState();
    ASSERT_EQ(arc.open, 1);
    EXPECT_EQ(arc.element, line);
    EXPECT_EQ(arc.start, points[1]);
    EXPECT_EQ(arc.end, points[3]);
    ASSERT_EQ(arc.stored.size(), 3u);
    EXPECT_DOUBLE_EQ(arc.stored[kSizeM].radius, 1000.0);
}

}  // namespace
