#include <gtest/gtest.h>

#include "grading/arrow_grade.h"

namespace {

std::vector<CPoint> ArrowXs(std::initializer_list<int> xs) {
    std::vector<CPoint> out;
    for (int x : xs) out.emplace_back(x, 0);
    return out;
}

}  // namespace

TEST(ArrowGrade, WorkedExampleRightAndUp) {
    const CGradeSizeLayout layout({4}, {1}, 1);   // S M L XL, base M
    const auto pos = ArrowXs({9500, 10000, 10500, 11100});
    const int d = ArrowSignedStep(100, layout, 0);
    EXPECT_EQ(d, 100);
    EXPECT_EQ(ArrowGradePositions(pos, kArrowRight, d, 0, layout), ArrowXs({9600, 10000, 10400, 10900}));
    EXPECT_EQ(ArrowGradePositions(pos, kArrowRight, d, 1, layout), ArrowXs({9600, 10000, 10400, 10800}));
    const auto up = ArrowGradePositions(pos, kArrowUp, d, 0, layout);
    EXPECT_EQ(up[0].y, -100);   // S up
    EXPECT_EQ(up[2].y, 100);    // L down
    EXPECT_EQ(up[3].y, 200);    // XL down by two
    EXPECT_EQ(up[1], pos[1]);
}

TEST(ArrowGrade, BaseFirstLargerSizesAndRefusals) {
    const CGradeSizeLayout first({3}, {0}, 0);
    const int d = ArrowSignedStep(100, first, 0);
    EXPECT_EQ(d, -100);
    const auto up = ArrowGradePositions(std::vector<CPoint>(3), kArrowUp, d, 0, first);
    EXPECT_EQ(up, (std::vector<CPoint>{{0, 0}, {0, -100}, {0, -200}}));
    const CGradeSizeLayout middle({3}, {1}, 1);
    const auto larger = ArrowGradePositions(std::vector<CPoint>(3), kArrowUp, ArrowSignedStep(100, middle, 1), 0, middle);
    EXPECT_EQ(larger[2].y, -100);   // larger sizes up
    EXPECT_EQ(larger[0].y, 100);
    const CGradeSizeLayout one({1}, {0}, 0);
    EXPECT_TRUE(ArrowGradePositions({CPoint()}, kArrowUp, 100, 0, one).empty());
    EXPECT_TRUE(ArrowGradePositions(std::vector<CPoint>(2), kArrowUp, 100, 0, middle).empty());
}

TEST(ArrowGrade, TypedStepFollowsTheGroupRule) {
    // Groups A (S M L, base M) and B (XL XXL, base XXL).
    const CGradeSizeLayout layout({3, 2}, {1, 1}, 1);
    const std::vector<CPoint> pos(5, CPoint(1000, 1000));
    const int nb = ArrowNeighbourSize(layout, 0);
    EXPECT_EQ(nb, 0);
    // The box shows S's step: -10 x, 5 up.
    const auto out = TypedStepPositions(pos, CPoint(-10, 5), nb, true, true, layout);
    EXPECT_EQ(out[0], CPoint(990, 995));
    EXPECT_EQ(out[2], CPoint(1010, 1005));
    EXPECT_EQ(out[4], CPoint(1010, 1005));   // group base after the base group
    EXPECT_EQ(out[3], CPoint(1000, 1000));   // before its group base
    EXPECT_EQ(out[1], pos[1]);
}

TEST(ArrowGrade, MirroredTableGivesEveryPointTheShownGradingReversed) {
    // S M L XL, base M; the shown point at x 95, 100, 105, 111 mm.
    const CGradeSizeLayout layout({4}, {1}, 1);
    const auto shown = ArrowXs({9500, 10000, 10500, 11100});
    for (int absolute : {0, 1}) {
        std::vector<CPoint> table = ArrowTableOfPositions(shown, absolute, layout);
        MirrorArrowTable(table, kArrowLeft);
        // The shown point itself: its grading reversed about the base size.
        EXPECT_EQ(ArrowTablePositions(shown, table, absolute, true, false, layout),
                  ArrowXs({10500, 10000, 9500, 8900}))
            << absolute;
        // Another point, graded otherwise and with a y grading of its own,
        // takes the same x grading and keeps its y.
        std::vector<CPoint> other = {{0, 300}, {2000, 0}, {2100, -300}, {2100, -600}};
        const std::vector<CPoint> moved = ArrowTablePositions(other, table, absolute, true, false, layout);
        const std::vector<CPoint> expected = {{2500, 300}, {2000, 0}, {1500, -300}, {900, -600}};
        EXPECT_EQ(moved, expected) << absolute;
    }
    // Up and down negate y alone.
    std::vector<CPoint> table = {{1, 2}, {0, 0}, {-3, -4}};
    MirrorArrowTable(table, kArrowDown);
    EXPECT_EQ(table, (std::vector<CPoint>{{1, -2}, {0, 0}, {-3, 4}}));
}
