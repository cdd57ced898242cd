#include "geometry/polylines.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

const CPoint A(0, 0), B(10, 0), C(10, 10), D(0, 10);

TEST(Orientation, ClockwiseIsNegativeArea) {
    EXPECT_FALSE(IsClockwise({A, B, C, D}));
    EXPECT_TRUE(IsClockwise({A, D, C, B}));
    EXPECT_FALSE(IsClockwise({A, B}));
}

TEST(Reverse, ClosedKeepsFirstPoint) {
    CPointList out{D};
    ReverseClosedPointList({A, B, C}, out);
    EXPECT_EQ(out, (CPointList{A, C, B}));
    ReversePointList({A, B, C}, out);
    EXPECT_EQ(out, (CPointList{C, B, A}));
    ReversePointList({}, out);
    EXPECT_EQ(out, (CPointList{C, B, A}));  // an empty input leaves the output alone
    CPointList same{A, B, C};
    ReverseClosedPointList(same, same);
    EXPECT_EQ(same, (CPointList{A, C, B}));
}

TEST(Flip, AboutCentreLines) {
    CPointList out;
    FlipPointList({CPoint(3, 4)}, 10, true, 0, false, out);
    EXPECT_EQ(out, (CPointList{CPoint(17, 4)}));
    FlipPointList({CPoint(3, 4)}, 0, false, 1, true, out);
    EXPECT_EQ(out, (CPointList{CPoint(3, -2)}));
    FlipPointList({}, 0, true, 0, true, out);
    EXPECT_TRUE(out.empty());
}

TEST(RemoveNearPoints, ReferenceVersusPredecessor) {
    const CPointList line{CPoint(0, 0), CPoint(6, 0), CPoint(12, 0), CPoint(18, 0)};
    CPointList open = line;
    RemoveNearPoints(open, 10);
    EXPECT_EQ(open, (CPointList{CPoint(0, 0), CPoint(12, 0)}));
    CPointList closed = line;
    RemoveNearPointsClosed(closed, 10);
    EXPECT_EQ(closed, (CPointList{CPoint(0, 0)}));
    CPointList ring{A, B, C, A};
    RemoveNearPointsClosed(ring, 1);
    EXPECT_EQ(ring, (CPointList{A, B, C}));
}

TEST(Distances, SegmentAndPolyline) {
    EXPECT_EQ(Distance(CPoint(0, 0), CPoint(3, 4)), 5);
    double d = 0;
    EXPECT_EQ(DistanceD(CPoint(0, 0), CPoint(1, 1), d), 1);
    EXPECT_DOUBLE_EQ(d, std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(DistancePointSegment(CPoint(5, 3), A, B), 3.0);
    EXPECT_DOUBLE_EQ(DistancePointSegment(CPoint(13, 4), A, B), 5.0);  // beyond the end
    EXPECT_DOUBLE_EQ(DistancePointSegment(CPoint(3, 4), A, A), 5.0);   // zero-length segment
    EXPECT_EQ(DistancePointPolyline(CPoint(1, 1), {}), std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(DistancePointPolyline(CPoint(3, 4), {A}), 5.0);
    EXPECT_DOUBLE_EQ(DistancePointPolyline(CPoint(12, 5), {A, B, C}), 2.0);
}

TEST(OffsetLineCoef, ParallelAtDistanceOnTheGivenSide) {
    double a, b, c;
    ASSERT_TRUE(OffsetLineCoef(A, B, 5, a, b, c));
    // Side of (dy, -dx) = (0, -10): the line y = -5.
    EXPECT_NEAR(a * 3 + b * -5 + c, 0.0, 1e-9);
    EXPECT_NEAR(a * 99 + b * -5 + c, 0.0, 1e-9);
    EXPECT_FALSE(OffsetLineCoef(A, A, 5, a, b, c));
}

TEST(Lengths, OpenAndClosed) {
    const CPointList square{CPoint(0, 0), CPoint(1, 0), CPoint(1, 1), CPoint(0, 1)};
    EXPECT_EQ(PolylineLength(square), 3);
    EXPECT_EQ(ClosedPolylineLength(square), 4);
    double d = -1;
    EXPECT_EQ(ClosedPolylineLengthD({}, d), 0);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(ClosedPolylineLengthD({A}, d), 0);
    EXPECT_EQ(PolylineLengthD({A, CPoint(1, 1)}, d), 1);
    EXPECT_DOUBLE_EQ(d, std::sqrt(2.0));
}

TEST(SidePredicates, OnTheLineCountsForBothSides) {
    EXPECT_TRUE(AreOnSameSide(CPoint(1, 1), CPoint(5, 3), A, B));
    EXPECT_FALSE(AreOnSameSide(CPoint(1, 1), CPoint(5, -3), A, B));
    EXPECT_TRUE(AreOnSameSide(CPoint(1, 0), CPoint(5, -3), A, B));
    EXPECT_TRUE(NoSegmentCrossesLine({CPoint(0, 1), CPoint(5, 5), CPoint(9, 0)}, A, B));
    EXPECT_FALSE(NoSegmentCrossesLine({CPoint(0, 1), CPoint(5, -5)}, A, B));
    EXPECT_TRUE(NoSegmentCrossesLine({CPoint(0, 1)}, A, B));
    EXPECT_TRUE(IsPointInSegmentBox(10, 0, A, B));
    EXPECT_FALSE(IsPointInBox(11, 0, A, B));
}

TEST(AreDirectionsClose, CosineThreshold) {
    EXPECT_TRUE(AreDirectionsClose({A, B, A, CPoint(10, 1), 0.99}));
    EXPECT_FALSE(AreDirectionsClose({A, B, A, D, 0.5}));
    EXPECT_TRUE(AreDirectionsClose({A, A, A, D, 0.99}));  // null direction
}

TEST(IsPointLeftOfLine, SignOfTheCrossProduct) {
    EXPECT_TRUE(IsPointLeftOfLine(CPoint(5, -3), A, B));   // (B - A) x (P - A) < 0
    EXPECT_FALSE(IsPointLeftOfLine(CPoint(5, 3), A, B));
    EXPECT_TRUE(IsPointLeftOfLine(CPoint(5, 0), A, B));    // on the line
}

TEST(IsPointLeftOfPolyline, NearestPartDecides) {
    const CPointList line{CPoint(0, 0), CPoint(100, 0), CPoint(200, 0)};
    EXPECT_TRUE(IsPointLeftOfPolyline(CPoint(50, -5), line));
    EXPECT_FALSE(IsPointLeftOfPolyline(CPoint(150, 5), line));
    // Beyond the last point no foot falls on a segment: the last segment decides.
    EXPECT_FALSE(IsPointLeftOfPolyline(CPoint(300, 5), line));
    EXPECT_TRUE(IsPointLeftOfPolyline(CPoint(300, -5), line));
    EXPECT_FALSE(IsPointLeftOfPolyline(CPoint(0, 0), {A}));
    EXPECT_FALSE(IsPointLeftOfPolyline(CPoint(5, 5), {A, A, A}));
    // Closed: nearest vertex is the first point; the segment arriving from the
    // point before the last decides.
    const CPointList ring{CPoint(0, 0), CPoint(100, 0), CPoint(100, 100), CPoint(0, 100), CPoint(0, 0)};
    EXPECT_EQ(IsPointLeftOfPolyline(CPoint(-10, -10), ring), IsPointLeftOfLine(CPoint(-10, -10), CPoint(0, 100), CPoint(0, 0)));
}

TEST(FindNearestPointInQuadrant, FirstOfEqualsWins) {
    const CPointList list{CPoint(5, 5), CPoint(-5, 5), CPoint(7, 3), CPoint(3, 7)};
    CPoint out(-1, -1);
    ASSERT_TRUE(FindNearestPointInQuadrant(A, CPoint(5, 5), list, out));
    EXPECT_EQ(out, CPoint(5, 5));
    ASSERT_TRUE(FindNearestPointInQuadrant(A, CPoint(4, 4), {CPoint(7, 3), CPoint(3, 7)}, out));
    EXPECT_EQ(out, CPoint(7, 3));
    out = CPoint(-1, -1);
    EXPECT_FALSE(FindNearestPointInQuadrant(A, CPoint(-4, -4), list, out));
    EXPECT_EQ(out, CPoint(-1, -1));
}

TEST(Trims, Newlines) {
    EXPECT_EQ(TrimLeadingNewlines("\n\n"), "");
    EXPECT_EQ(TrimLeadingNewlines("\r\nabc"), "abc");
    EXPECT_EQ(TrimLeadingNewlines(""), "");
    EXPECT_EQ(TrimTrailingNewlines("ab\r\n\n"), "ab");
    EXPECT_EQ(TrimTrailingNewlines("\r\r\r"), "");
    EXPECT_EQ(TrimTrailingNewlines("a\nb"), "a\nb");
}

}  // namespace
