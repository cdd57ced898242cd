#include "geometry/polyline_intersections.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "geometry/lines.h"

namespace {

const CPointList kClosedSquare{CPoint(0, 0), CPoint(10, 0), CPoint(10, 10), CPoint(0, 10), CPoint(0, 0)};

TEST(IntersectSegmentPolyline, CodesKeptAndRepeatsDropped) {
    CPointList out{CPoint(99, 99)};
    // Through the corner (10, 0): both segments meeting there report it once.
    EXPECT_EQ(IntersectSegmentPolyline(CPoint(5, -5), CPoint(15, 5), kClosedSquare, out), 1);
    EXPECT_EQ(out, (CPointList{CPoint(10, 0)}));
    EXPECT_EQ(IntersectSegmentPolyline(CPoint(-5, 5), CPoint(15, 5), kClosedSquare, out), 2);
    EXPECT_EQ(out, (CPointList{CPoint(10, 5), CPoint(0, 5)}));
    // A crossing outside the segment counts only for the All variant.
    EXPECT_EQ(IntersectSegmentPolyline(CPoint(3, 3), CPoint(7, 3), kClosedSquare, out), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(IntersectSegmentPolylineAll(CPoint(3, 3), CPoint(7, 3), {CPoint(5, 0), CPoint(5, 2)}, out), 0);
    EXPECT_EQ(IntersectSegmentPolylineAll(CPoint(3, 3), CPoint(7, 3), {CPoint(5, -1), CPoint(5, 3)}, out), 1);
}

TEST(IntersectPolylines, CrossingsInSegmentOrder) {
    const CPointList zig{CPoint(-5, 2), CPoint(15, 2), CPoint(15, 8), CPoint(-5, 8)};
    CPointList out;
    EXPECT_EQ(IntersectPolylines(zig, kClosedSquare, out), 4);
    EXPECT_EQ(out, (CPointList{CPoint(10, 2), CPoint(0, 2), CPoint(10, 8), CPoint(0, 8)}));
}

// Two long wavy outlines: the indexed search must report the same crossings
// in the same order as the plain pairwise loop.
TEST(IntersectPolylines, LongOutlinesMatchPairwiseLoop) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> jitter(-300, 300);
    CPointList a, b;
    for (int i = 0; i < 3000; ++i) {
        a.emplace_back(i * 40, static_cast<int>(2000 * std::sin(i * 0.05)) + jitter(rng));
        b.emplace_back(i * 40 + 13, static_cast<int>(2000 * std::cos(i * 0.031)) + jitter(rng));
    }
    CPointList fast;
    IntersectPolylines(a, b, fast);
    CPointList slow;
    for (std::size_t i = 1; i < a.size(); ++i)
        for (std::size_t j = 1; j < b.size(); ++j) {
            CPointList one;
            IntersectPolylines({a[i - 1], a[i]}, {b[j - 1], b[j]}, one);
            for (CPoint p : one)
                if (slow.empty() || slow.back() != p) slow.push_back(p);
        }
    EXPECT_GT(fast.size(), 10u);
    EXPECT_EQ(fast, slow);
}

TEST(IntersectLinePolyline, ClosedDuplicatesRemoved) {
    CPointList out;
    // The line x = 10 meets the square's right side only where the segments
    // that cross it end; corners are reported once.
    EXPECT_EQ(IntersectLineThroughPolyline(CPoint(5, -20), CPoint(5, 20), kClosedSquare, out), 2);
    EXPECT_EQ(out, (CPointList{CPoint(5, 0), CPoint(5, 10)}));
    EXPECT_EQ(IntersectRayPolyline(CPoint(5, 0), CPoint(5, 20), kClosedSquare, out), 2);  // keeps the one at P1
    EXPECT_EQ(IntersectRayPolyline(CPoint(5, 5), CPoint(5, 20), kClosedSquare, out), 1);  // drops the one behind
    EXPECT_EQ(out, (CPointList{CPoint(5, 10)}));
}

TEST(IntersectPolylineCircle, EachPointOnce) {
    CPointList out;
    EXPECT_EQ(IntersectPolylineCircle(kClosedSquare, CPoint(0, 0), 10, out), 2);
    EXPECT_EQ(out, (CPointList{CPoint(10, 0), CPoint(0, 10)}));
}

TEST(IntersectPolylineCircle, LongWindingPolylineKeepsFirstOccurrences) {
    // A star winding twice round the circle meets it at the same points on
    // both turns; only the first turn's points are kept, in order.
    CPointList star;
    for (int i = 0; i <= 400; ++i) {
        const double a = 4 * M_PI * i / 400, r = (i % 2) ? 1200.0 : 800.0;
        star.emplace_back(static_cast<int>(std::lround(r * std::cos(a))), static_cast<int>(std::lround(r * std::sin(a))));
    }
    CPointList out;
    const int n = IntersectPolylineCircle(star, CPoint(0, 0), 1000, out);
    ASSERT_EQ(n, static_cast<int>(out.size()));
    EXPECT_EQ(n, 200);  // one crossing per segment of the first turn
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(std::hypot(out[i].x, out[i].y), 1000.0, 1.0);
        for (std::size_t j = 0; j < i; ++j) ASSERT_NE(out[i], out[j]);
    }
}

TEST(IntersectLineAtLength, ExtendsTheEndSegments) {
    const CPointList line{CPoint(0, 0), CPoint(10, 0), CPoint(20, 0)};
    double a, b, c;
    GetLineCoef(CPoint(-5, -10), CPoint(-5, 10), a, b, c);  // x = -5, behind the start
    CPoint out(1, 1);
    EXPECT_EQ(IntersectLineAtLengthFromStart(a, b, c, line, 5, out), 1);
    EXPECT_EQ(out, CPoint(-5, 0));
    EXPECT_EQ(IntersectLineAtLengthFromEnd(a, b, c, line, 5, out), 0);  // in front of the end
    EXPECT_EQ(out, CPoint(-5, 0));
    EXPECT_EQ(IntersectLineThroughAtLengthFromEnd(CPoint(25, -1), CPoint(25, 1), line, 5, out), 1);
    EXPECT_EQ(out, CPoint(25, 0));
    EXPECT_EQ(IntersectLineThroughAtLengthFromStart(CPoint(0, 5), CPoint(9, 5), line, 5, out), 0);  // parallel
    EXPECT_EQ(IntersectLineAtLengthFromStart(a, b, c, {CPoint(1, 1), CPoint(1, 1)}, 5, out), 0);
}

TEST(CollectSegmentsNearPoint, RunsOfNearSegments) {
    const CPointList line{CPoint(0, 0), CPoint(10, 0), CPoint(20, 0), CPoint(30, 0), CPoint(40, 0)};
    CPointList out{CPoint(7, 7)};
    CollectSegmentsNearPoint(15, 2, 3, line, out);
    EXPECT_EQ(out, (CPointList{CPoint(10, 0), CPoint(20, 0)}));
    CollectSegmentsNearPoint(20, 0, 0, line, out);
    EXPECT_EQ(out, (CPointList{CPoint(10, 0), CPoint(20, 0), CPoint(30, 0)}));
    CollectSegmentsNearPoint(20, 50, 3, line, out);
    EXPECT_TRUE(out.empty());
}

TEST(NearestCrossings, LimitAndTies) {
    CPoint out(-1, -1);
    double dist = -1;
    EXPECT_TRUE(IntersectSegmentsNear(CPoint(5, 3), 4, CPoint(0, 0), CPoint(10, 0), CPoint(5, -5), CPoint(5, 5), out, dist));
    EXPECT_EQ(out, CPoint(5, 0));
    EXPECT_DOUBLE_EQ(dist, 3.0);
    out = CPoint(-1, -1);
    EXPECT_FALSE(IntersectSegmentsNear(CPoint(5, 3), 2.9, CPoint(0, 0), CPoint(10, 0), CPoint(5, -5), CPoint(5, 5), out, dist));
    EXPECT_EQ(out, CPoint(-1, -1));

    EXPECT_TRUE(IntersectSegmentCircleNear(CPoint(8, 1), 5, CPoint(-20, 0), CPoint(20, 0), CPoint(0, 0), 10, out, dist));
    EXPECT_EQ(out, CPoint(10, 0));
    EXPECT_TRUE(IntersectCirclesNear(CPoint(10, -9), 5, CPoint(0, 0), 10, CPoint(20, 0), 15, out, dist));
    EXPECT_LT(out.y, 0);

    // Two crossings equally far from P: the later one wins and is numbered 2.
    int index = 0;
    EXPECT_TRUE(IntersectSegmentPolylineNear(CPoint(5, 5), 100, CPoint(-5, 5), CPoint(15, 5), kClosedSquare, out, dist, index));
    EXPECT_EQ(out, CPoint(0, 5));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(IntersectSegmentPolylineNear(CPoint(5, 5), 100, CPoint(-5, 5), CPoint(15, 5), {CPoint(1, 1)}, out, dist, index));
    EXPECT_TRUE(NearestPolylineIntersection(CPoint(9, 2), 100, {CPoint(-5, 2), CPoint(15, 2)}, kClosedSquare, out, dist, index));
    EXPECT_EQ(out, CPoint(10, 2));
    EXPECT_EQ(index, 1);
}

}  // namespace
