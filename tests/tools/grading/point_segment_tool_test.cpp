#include <gtest/gtest.h>

#include "graded_fixture.h"
#include "tools/grading/point_segment_grade.h"
#include "tools/grading/point_segment_tool.h"

namespace {

TEST(PointAlongSegment, TheFootKeepsItsRatioAndThePointItsDistance) {
    struct Case {
        const char* name;
        CPoint a, b, p;
        bool moved;
        CPoint expected;
    };
    // The ratio 1/3 taken on a base segment (0,0)-(3000,0).
    const Case cases[] = {
        {"longer segment", {0, 0}, {3100, 0}, {1000, 2000}, true, {1033, 2000}},
        {"moved segment", {100, 50}, {3100, 50}, {1000, 1500}, true, {1100, 1500}},
        {"vertical segment", {0, 0}, {0, 3000}, {500, 0}, true, {500, 1000}},
        {"segment under 1 mm", {0, 0}, {9, 0}, {1000, 2000}, false, {}},
    };
    double ratio = 0;
    ASSERT_TRUE(SegmentFootRatio({0, 0}, {3000, 0}, {1000, 2000}, 10, ratio));
    for (const Case& c : cases) {
        CPoint out;
        EXPECT_EQ(PointAlongSegment(c.a, c.b, c.p, ratio, 10, out), c.moved) << c.name;
        if (c.moved) EXPECT_EQ(out, c.expected) << c.name;
    }
}

// A piece 3000 x 2000 whose bottom side A-B grows by 10 mm in size L and
// shrinks by 10 mm in size S; P on the top side a third of the way along.
class PointSegmentTool : public ::testing::Test {
protected:
    CGradedHarness h;
    CGradedPiece piece;
    CTPointSegmentGrade* tool = nullptr;

    void SetUp() override {
        piece = h.AddGradedPiece({{{0, 0}},
                                  {{3000, 0}, 1, {2900, 0}, {3100, 0}},
                                  {{3000, 2000}},
                                  {{1000, 2000}},
                                  {{0, 2000}}});
        tool = h.Use<CTPointSegmentGrade>();
    }
};

TEST_F(PointSegmentTool, TwoPointsMakeTheSegmentAndAClickGradesAPointAlongIt) {
    h.ClickAt(piece, {0, 0});
    h.ClickAt(piece, {3000, 0});
    ASSERT_EQ(tool->GetStep(), 2);
    EXPECT_EQ(tool->GetSegmentEnd(), piece.points[1]);
    h.ClickAt(piece, {1000, 2000});
    EXPECT_EQ(CGradedHarness::Positions(piece.points[3]),
              (std::vector<CPoint>{{967, 2000}, {1000, 2000}, {1033, 2000}}));
    EXPECT_EQ(h.UndoSteps(), 1);
    EXPECT_EQ(tool->GetStep(), 0);   // without Ctrl the segment is dropped
    const CGDPoint* saved = h.SavedPoint(0, {1000, 2000});
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetPosition(kSizeL), CPoint(1000, 2000));
}

TEST_F(PointSegmentTool, CtrlKeepsTheSegmentForMorePoints) {
    h.ClickAt(piece, {0, 0});
    h.ClickAt(piece, {3000, 0});
    h.ClickAt(piece, {1000, 2000}, MK_CONTROL);
    EXPECT_EQ(tool->GetStep(), 2);
    h.ClickAt(piece, {0, 2000});
    EXPECT_EQ(piece.points[4]->GetPosition(kSizeL), CPoint(0, 2000));   // ratio 0: A has not moved
    EXPECT_EQ(h.UndoSteps(), 2);
    EXPECT_EQ(tool->GetStep(), 0);
}

TEST_F(PointSegmentTool, PointsOfAnotherPieceAreNeverGraded) {
    CGradedPiece other = h.AddGradedPiece({{{5000, 0}}, {{6000, 0}}, {{6000, 1000}}});
    h.ClickAt(piece, {0, 0});
    h.ClickAt(piece, {3000, 0});
    h.ClickAt(other, {6000, 1000});
    EXPECT_EQ(h.UndoSteps(), 0);
    EXPECT_EQ(other.points[2]->GetPosition(kSizeL), CPoint(6000, 1000));
}

}  // namespace

namespace {

// B picked on the right side of the piece (not on a point): the segment ends
// where that side crosses the horizontal line through A, in every size; the
// point is made with the grading, in its undo step.
TEST(PointSegmentToolOnALine, TheSecondEndOnASideIsMadeWhereTheAxisThroughACrossesIt) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}},
                                           {{1500, 0}},
                                           {{3000, 0}, 1, {2900, 0}, {3100, 0}},
                                           {{3000, 2000}, 1, {2900, 2000}, {3100, 2000}},
                                           {{0, 2000}},
                                           {{0, 1000}}});
    auto* tool = h.Use<CTPointSegmentGrade>();
    const int before = piece.pattern->GetDesignElementCount();
    h.ClickAt(piece, {0, 1000});
    h.ClickAt(piece, {3000, 1100});
    ASSERT_EQ(tool->GetStep(), 2);
    EXPECT_EQ(piece.pattern->GetDesignElementCount(), before);   // not yet made
    h.ClickAt(piece, {1500, 0});
    ASSERT_EQ(piece.pattern->GetDesignElementCount(), before + 1);
    const auto* end = static_cast<const CGDPoint*>(piece.pattern->GetDesignElementAt(before));
    EXPECT_EQ(CGradedHarness::Positions(end), (std::vector<CPoint>{{2900, 1000}, {3000, 1000}, {3100, 1000}}));
    EXPECT_EQ(CGradedHarness::Positions(piece.points[1]), (std::vector<CPoint>{{1450, 0}, {1500, 0}, {1550, 0}}));
    ASSERT_EQ(h.UndoSteps(), 1);
    EXPECT_EQ(h.SavedPoint(0, {3000, 1000}), nullptr);   // undo takes the made point away too
}

}  // namespace
