#include <gtest/gtest.h>

#include <cmath>

#include "graded_fixture.h"
#include "tools/grading/curve_length_tool.h"

namespace {

// A piece 3000 x 2000 whose bottom side grows to 3100 in size L and shrinks
// to 2900 in size S; the top side runs from C (3000,2000) to D (0,2000).
class CurveLengthTool : public ::testing::Test {
protected:
    CGradedHarness h;
    CGradedPiece piece;
    CTCurveLengthGradeXY* tool = nullptr;

    void SetUp() override {
        piece = h.AddGradedPiece({{{0, 0}}, {{3000, 0}, 1, {2900, 0}, {3100, 0}}, {{3000, 2000}}, {{0, 2000}}});
        tool = h.Use<CTCurveLengthGradeXY>();
    }
    void RightClick(CPoint at) {
        tool->OnMouseMove(0, h.At(piece, at));
        tool->OnRButtonDown(MK_RBUTTON, h.At(piece, at));
        tool->OnRButtonUp(0, h.At(piece, at));
    }
    // The top side graded (moving C), the bottom side as its correspondent.
    void GradeTopByBottom() {
        h.ClickAt(piece, {2800, 2000});
        RightClick({5000, 5000});
        h.ClickAt(piece, {1500, 0});
        RightClick({5000, 5000});
    }
    static double Length(CPoint a, CPoint b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }
};

TEST_F(CurveLengthTool, TheGradedSegmentTakesTheLengthGradeOfItsCorrespondent) {
    GradeTopByBottom();
    EXPECT_EQ(CGradedHarness::Positions(piece.points[2]),
              (std::vector<CPoint>{{2900, 2000}, {3000, 2000}, {3100, 2000}}));
    EXPECT_EQ(CGradedHarness::Positions(piece.points[3]), (std::vector<CPoint>(3, CPoint(0, 2000))));
    ASSERT_EQ(h.UndoSteps(), 1);
    const CGDPoint* saved = h.SavedPoint(0, {3000, 2000});
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(CGradedHarness::Positions(saved), (std::vector<CPoint>(3, CPoint(3000, 2000))));
    EXPECT_EQ(tool->GetStep(), 0);
    EXPECT_TRUE(tool->GetGradeSegments().empty());
}

// Along Y the top side cannot get shorter than 3000 (size S keeps its
// position); in size L it reaches 3100 within 0.05 mm.
TEST_F(CurveLengthTool, ShiftSwitchesToTheYAxisAndASizeOutOfReachKeepsItsPosition) {
    tool->OnShiftDown();
    tool->OnShiftDown();   // key repeat: still one switch
    tool->OnShiftUp();
    EXPECT_FALSE(tool->IsAxisX());
    GradeTopByBottom();
    const CGDPoint* c = piece.points[2];
    EXPECT_EQ(c->GetPosition(kSizeS), CPoint(3000, 2000));
    const CPoint large = c->GetPosition(kSizeL);
    EXPECT_EQ(large.x, 3000);
    EXPECT_NEAR(Length(large, {0, 2000}), 3100.0, 0.5);
}

TEST_F(CurveLengthTool, ASecondClickDropsASegmentAndTheNextClickChoosesItsEnd) {
    h.ClickAt(piece, {2800, 2000});
    ASSERT_EQ(tool->GetMovingEnds(), (std::vector<CGDPoint*>{piece.points[2]}));
    h.ClickAt(piece, {2800, 2000});
    EXPECT_TRUE(tool->GetGradeSegments().empty());
    EXPECT_TRUE(tool->GetMovingEnds().empty());
    h.ClickAt(piece, {200, 2000});
    EXPECT_EQ(tool->GetMovingEnds(), (std::vector<CGDPoint*>{piece.points[3]}));
    RightClick({5000, 5000});
    RightClick({5000, 5000});   // no correspondent yet: nothing happens
    EXPECT_EQ(tool->GetStep(), 1);
    EXPECT_EQ(h.UndoSteps(), 0);
}

// Corresponding segments whose sizes all have the base length: the graded
// segment returns to its base length in every size; the end points become
// grade points.
TEST(CurveLengthToolEqualLengths, ZeroDeltasGiveTheBaseLengthBackAndFlagTheEnds) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}},
                                           {{3000, 0}},
                                           {{3000, 2000}, 1, {2950, 2000}, {3080, 2000}},
                                           {{0, 2000}, 0}});
    auto* tool = h.Use<CTCurveLengthGradeXY>();
    h.ClickAt(piece, {2800, 2000});
    tool->OnRButtonDown(MK_RBUTTON, h.At(piece, {5000, 5000}));
    h.ClickAt(piece, {1500, 0});
    tool->OnRButtonDown(MK_RBUTTON, h.At(piece, {5000, 5000}));
    EXPECT_EQ(CGradedHarness::Positions(piece.points[2]), (std::vector<CPoint>(3, CPoint(3000, 2000))));
    EXPECT_EQ(piece.ctrl[3]->m_bGraded, 1);
}

// A piece turned a quarter in the work area: the screen's X axis is the
// piece's Y axis, so the graded end moves along the piece's Y.
TEST(CurveLengthToolTurned, APieceTurnedInTheWorkAreaIsGradedAlongTheScreenAxis) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}},
                                           {{0, 3000}, 1, {0, 2900}, {0, 3100}},
                                           {{2000, 3000}},
                                           {{2000, 0}}});
    piece.pattern->SetPlacement(1, CPoint(0, 0), CPoint(1000, 1500), 3.14159265358979 / 2);
    auto* tool = h.Use<CTCurveLengthGradeXY>();
    h.ClickAt(piece, {2000, 2800});   // the side (2000,3000)-(2000,0), moving (2000,3000)
    tool->OnRButtonDown(MK_RBUTTON, h.At(piece, {5000, 5000}));
    h.ClickAt(piece, {0, 1500});
    tool->OnRButtonDown(MK_RBUTTON, h.At(piece, {5000, 5000}));
    EXPECT_EQ(CGradedHarness::Positions(piece.points[2]),
              (std::vector<CPoint>{{2000, 2900}, {2000, 3000}, {2000, 3100}}));
}

}  // namespace

namespace {

// A band across the middle of the top side takes that side (both its ends
// lie outside the band) and not the sides it does not touch; a band over
// one end of a side (one end in, one out) takes nothing.
TEST(CurveLengthToolBand, ABandTakesTheSidesItCrossesWithBothEndsAlike) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}}, {{3000, 0}}, {{3000, 2000}}, {{0, 2000}}});
    auto* tool = h.Use<CTCurveLengthGradeXY>();
    h.Band(piece, {1000, 1900}, {2000, 2100});
    ASSERT_EQ(tool->GetGradeSegments().size(), 1u);
    EXPECT_EQ(tool->GetGradeSegments()[0].m_ctrlPoints,
              (std::vector<void*>{piece.ctrl[2], piece.ctrl[3]}));
    EXPECT_EQ(tool->GetMovingEnds(), (std::vector<CGDPoint*>{piece.points[2]}));   // nearer the band's corner
    h.Band(piece, {2900, 1900}, {3100, 2100});
    EXPECT_EQ(tool->GetGradeSegments().size(), 1u);
}

}  // namespace
