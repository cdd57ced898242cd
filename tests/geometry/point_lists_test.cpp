#include "geometry/point_lists.h"

#include <gtest/gtest.h>

namespace {

const CPoint kA(0, 0), kB(10, 0), kC(10, 10), kD(0, 10);

TEST(RemoveDuplicatePoints, KeepsFirstOfEachRun) {
    CPointList list{kA, kA, kB, kB, kA};
    RemoveDuplicatePoints(list);
    EXPECT_EQ(list, (CPointList{kA, kB, kA}));

    CPointList closed{kA, kA, kB, kB, kA};
    RemoveDuplicatePointsClosed(closed);
    EXPECT_EQ(closed, (CPointList{kA, kB}));

    CPointList pair{kA, kA};
    RemoveDuplicatePointsClosed(pair);
    EXPECT_EQ(pair, (CPointList{kA}));

    CPointList empty;
    RemoveDuplicatePointsClosed(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(IsSameDirection, ZeroAgreesWithEitherSign) {
    EXPECT_TRUE(IsSameDirection(CPoint(0, 0), CPoint(5, 5), CPoint(1, 1), CPoint(3, 2)));
    EXPECT_FALSE(IsSameDirection(CPoint(0, 0), CPoint(5, 5), CPoint(3, 1), CPoint(1, 2)));
    EXPECT_TRUE(IsSameDirection(CPoint(0, 0), CPoint(5, 0), CPoint(0, 3), CPoint(1, 0)));
    EXPECT_TRUE(IsSameDirection(CPoint(0, 0), CPoint(0, 0), CPoint(9, -9), CPoint(0, 0)));
}

TEST(GetSegmentRatio, MeasuresOnDominantAxis) {
    EXPECT_DOUBLE_EQ(GetSegmentRatio(CPoint(5, 7), CPoint(0, 0), CPoint(10, 10)), 0.5);  // 45 deg: x
    EXPECT_DOUBLE_EQ(GetSegmentRatio(CPoint(10, 10), CPoint(0, 0), CPoint(10, 10)), 1.0);
    EXPECT_DOUBLE_EQ(GetSegmentRatio(CPoint(99, 5), CPoint(0, 0), CPoint(1, 10)), 0.5);  // steep: y
    EXPECT_DOUBLE_EQ(GetSegmentRatio(CPoint(-5, 0), CPoint(0, 0), CPoint(10, 0)), -0.5);
    EXPECT_DOUBLE_EQ(GetSegmentRatio(CPoint(3, 3), CPoint(4, 4), CPoint(4, 4)), 0.0);
}

TEST(SignedArea, SignFollowsOrientation) {
    EXPECT_DOUBLE_EQ(SignedArea({kA, kB}), 0.0);
    EXPECT_DOUBLE_EQ(SignedArea({kA, kB, kC, kD}), 100.0);
    EXPECT_DOUBLE_EQ(SignedArea({kA, kD, kC, kB}), -100.0);
    EXPECT_DOUBLE_EQ(SignedArea({kA, kB, kC, kD, kA}), 100.0);  // a repeated closing point adds nothing
}

TEST(RectFrom2Points, AnyOrderExclusiveEdges) {
    EXPECT_EQ(RectFrom2Points(CPoint(3, 4), CPoint(3, 4)), CRect(3, 4, 4, 5));
    EXPECT_EQ(RectFrom2Points(CPoint(5, -1), CPoint(-2, 8)), CRect(-2, -1, 6, 9));
}

}  // namespace
