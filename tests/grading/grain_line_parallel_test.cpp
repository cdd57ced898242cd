#include <gtest/gtest.h>

#include "grading/grain_line_parallel.h"

TEST(GrainLineParallel, SecondEndFollowsTheFirstUnlessAlreadyOnTheLine) {
    // Base size 1: a vertical grain line from (0, 0) to (0, 10000).
    const std::vector<CPoint> first = {{-300, 0}, {0, 0}, {300, 50}, {600, 0}};
    const std::vector<CPoint> second = {{0, 10000}, {0, 10000}, {300, 12000}, {605, 10000}};
    const std::vector<CPoint> expected = {
        {-300, 10000},   // moved: 300 off the parallel through (-300, 0)
        {0, 10000},      // the base size never moves
        {300, 12000},    // already on the line through (300, 50): kept
        {605, 10000},    // 5 units off, within the tolerance of 10: kept
    };
    EXPECT_EQ(ParallelGrainLineEnds(first, second, 1, 10), expected);
    // A line of no length in the base size: the end goes with the first.
    const std::vector<CPoint> point = {{5, 5}, {0, 0}};
    EXPECT_EQ(ParallelGrainLineEnds(point, {{100, 0}, {0, 0}}, 1, 10), (std::vector<CPoint>{{5, 5}, {0, 0}}));
    EXPECT_TRUE(ParallelGrainLineEnds(first, {{0, 0}}, 1, 10).empty());
    EXPECT_TRUE(ParallelGrainLineEnds(first, second, 4, 10).empty());
}
