#include <gtest/gtest.h>

#include "graded_fixture.h"
#include "tools/grading/parallel_corner.h"
#include "tools/grading/parallel_point_tool.h"

namespace {

// The corner position of a graded size, from the base triangle A, B, C and
// where A and C lie in that size.
TEST(ParallelCorner, BKeepsBothSideDirectionsOrFallsBackToTheLengthRatio) {
    struct Case {
        const char* name;
        CPoint a, b, c, aSize, cSize;
        bool placed;
        CPoint expected;
    };
    const Case cases[] = {
        {"right angle", {0, 0}, {1000, 0}, {1000, 1000}, {-100, -50}, {1100, 1050}, true, {1100, -50}},
        {"oblique", {0, 0}, {1000, 0}, {0, 1000}, {0, -100}, {0, 1100}, true, {1200, -100}},
        // Within 3 degrees of a straight line: the base ratio 1:1 on A(s)-C(s).
        {"nearly straight", {0, 0}, {1000, 10}, {2000, 0}, {-100, 0}, {2100, 0}, true, {1000, 0}},
        {"A and C meet", {0, 0}, {1000, 0}, {1000, 1000}, {500, 500}, {500, 500}, false, {}},
        {"A does not move", {0, 0}, {1000, 0}, {1000, 1000}, {0, 0}, {1100, 1050}, true, {1100, 0}},
    };
    for (const Case& c : cases) {
        CPoint out(-1, -1);
        EXPECT_EQ(ParallelCornerPosition(c.a, c.b, c.c, c.aSize, c.cSize, out), c.placed) << c.name;
        if (c.placed) EXPECT_EQ(out, c.expected) << c.name;
    }
}

class ParallelPointTool : public ::testing::Test {
protected:
    CGradedHarness h;
    CGradedPiece piece;

    void SetUp() override {
        piece = h.AddGradedPiece({{{0, 0}, 1, {100, 50}, {-100, -50}},
                                  {{1000, 0}},
                                  {{1000, 1000}, 1, {900, 950}, {1100, 1050}},
                                  {{0, 1000}}});
        h.Use<CTParallelPoint>();
    }
};

TEST_F(ParallelPointTool, AClickPlacesTheCornerInEverySizeAndUndoRestoresThem) {
    CGDPoint* b = piece.points[1];
    const std::vector<CPoint> before = CGradedHarness::Positions(b);
    h.ClickAt(piece, {1000, 0});
    EXPECT_EQ(CGradedHarness::Positions(b), (std::vector<CPoint>{{900, 50}, {1000, 0}, {1100, -50}}));
    ASSERT_EQ(h.UndoSteps(), 1);
    // The step holds every size as it was.
    const CGDPoint* saved = h.SavedPoint(0, {1000, 0});
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(CGradedHarness::Positions(saved), before);
    // The outline follows in every size.
    CPointList outline;
    piece.outline->GetPoints(kSizeL, outline);
    EXPECT_NE(std::find(outline.begin(), outline.end(), CPoint(1100, -50)), outline.end());
}

TEST_F(ParallelPointTool, ALineWithFewerThanThreeGradePointsCannotBePicked) {
    CGradedPiece two = h.AddGradedPiece({{{3000, 0}}, {{4000, 0}}, {{4000, 1000}, 0}});
    h.ClickAt(two, {4000, 0});
    EXPECT_EQ(h.UndoSteps(), 0);
    EXPECT_EQ(two.points[1]->GetPosition(kSizeL), CPoint(4000, 0));
}

}  // namespace
