#include "geometry/locate.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "geometry/polylines.h"
#include "tests/geometry/geometry_test_support.h"

namespace {

// An L: 100 along x, then 100 up y.
const CPointList kEll{{0, 0}, {100, 0}, {100, 100}};
// A square outline, not closed by a repeated point.
const CPointList kLocateSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};


// Arc length of a point located on a polyline, measured independently of the
// walk: the lengths of the whole segments before its segment plus the
// distance from that segment's start.
double ArcLengthOf(const CPointList& list, CPoint p) {
    int start = kNoPos;
    if (!FindPointOnPolyline(list, 2.0, p, nullptr, nullptr, &start, nullptr, nullptr)) return -1;
    double s = 0.0;
    for (int k = 0; k < start; ++k) s += Dist(list[k], list[k + 1]);
    return s + Dist(list[start], p);
}

TEST(LocateVertices, FindVertexNearTakesTheFirstOfEquallyNearAndNeedsPositiveDistance) {
    const CPointList list{{0, 0}, {10, 0}, {0, 10}, {10, 0}};
    EXPECT_EQ(FindVertexNear(list, {10, 10}, 11.0), 1);  // (10,0) and (0,10) equally near
    EXPECT_EQ(FindVertexNear(list, {0, 0}, 0.0), kNoPos);
    EXPECT_EQ(FindVertexNear(list, {50, 50}, 10.0), kNoPos);
    EXPECT_EQ(FindVertex(list, {10, 0}), 1);
    EXPECT_EQ(FindVertex(list, {3, 3}), kNoPos);
}

TEST(LocateVertices, NeighboursDoNotWrapAndSegmentOfLastVertexEndsThere) {
    int prev = 7, vertex = 7, next = 7;
    ASSERT_TRUE(GetVertexNeighbours(kEll, {0, 0}, &prev, &vertex, &next));
    EXPECT_EQ(prev, kNoPos);
    EXPECT_EQ(vertex, 0);
    EXPECT_EQ(next, 1);
    int s = 7, e = 7;
    ASSERT_TRUE(GetVertexSegment(kEll, {100, 100}, &s, &vertex, &e));
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 2);
    EXPECT_FALSE(GetVertexSegment(kEll, {1, 1}, &s, &vertex, &e));
    EXPECT_EQ(vertex, kNoPos);
}

TEST(LocateSegments, NearestPointOnSegment) {
    CPoint q;
    double d = -1;
    // An end point is found whatever the limit.
    EXPECT_TRUE(NearestPointOnSegment({0, 0}, {100, 0}, -1.0, {0, 0}, &q, &d));
    EXPECT_EQ(d, 0.0);
    // The distance is that of the line, not of the rounded foot.
    ASSERT_TRUE(NearestPointOnSegment({0, 0}, {100, 30}, 50.0, {40, 40}, &q, &d));
    EXPECT_NEAR(d, std::fabs(30.0 * 40 - 100.0 * 40) / std::hypot(100.0, 30.0), 1e-9);
    EXPECT_LE(Dist(q, {40, 40}), d + 1.0);
    // Past the end: the nearer end.
    ASSERT_TRUE(NearestPointOnSegment({0, 0}, {100, 0}, 50.0, {120, 10}, &q, &d));
    EXPECT_EQ(q, CPoint(100, 0));
    // Beyond the limit nothing is written.
    q = {-7, -7};
    EXPECT_FALSE(NearestPointOnSegment({0, 0}, {100, 0}, 5.0, {50, 6}, &q, &d));
    EXPECT_EQ(q, CPoint(-7, -7));
    // A point segment measures from its point.
    ASSERT_TRUE(NearestPointOnSegment({5, 5}, {5, 5}, 10.0, {8, 9}, &q, &d));
    EXPECT_EQ(d, 5.0);
}

TEST(LocateSegments, FootAndDistanceOnLineThrough) {
    CPoint f;
    EXPECT_EQ(FootAndDistanceOnLineThrough({0, 0}, {100, 0}, {150, 20}, &f), 20.0);
    EXPECT_EQ(f, CPoint(150, 0));  // no range test
    EXPECT_EQ(FootAndDistanceOnLineThrough({3, 4}, {3, 4}, {0, 0}, &f), 5.0);
    EXPECT_EQ(f, CPoint(3, 4));
}

struct FindCase {
    const char* name;
    CPoint p;
    double tol;
    bool found;
    CPoint nearest;
    int start, vertex, end;
};

TEST(LocateOnPolyline, FindPointOnPolylineTable) {
    const FindCase cases[] = {
        {"first vertex, zero tolerance", {0, 0}, 0.0, true, {0, 0}, 0, 0, 1},
        {"last vertex reports the last segment", {100, 100}, 0.0, true, {100, 100}, 1, 2, 2},
        {"on a segment", {50, 3}, 5.0, true, {50, 0}, 0, kNoPos, 1},
        {"projection onto a vertex reports it", {103, 0}, 5.0, true, {100, 0}, 1, 1, 2},
        {"too far", {50, 6}, 5.0, false, {}, 0, 0, 0},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPoint q{-1, -1};
        double d = -1;
        int s = -9, v = -9, e = -9;
        EXPECT_EQ(FindPointOnPolyline(kEll, c.tol, c.p, &q, &d, &s, &v, &e), c.found);
        if (!c.found) {
            EXPECT_EQ(q, CPoint(-1, -1));
            EXPECT_EQ(s, -9);
            continue;
        }
        EXPECT_EQ(q, c.nearest);
        EXPECT_EQ(s, c.start);
        EXPECT_EQ(v, c.vertex);
        EXPECT_EQ(e, c.end);
    }
}

TEST(LocateOnPolyline, EquallyNearSegmentsGoToTheLaterOne) {
    // Two parallel runs 10 apart; (50, 5) is 5 from both.
    const CPointList zig{{0, 0}, {100, 0}, {100, 10}, {0, 10}};
    int s = -1, e = -1;
    ASSERT_TRUE(FindPointOnPolyline(zig, 5.0, {50, 5}, nullptr, nullptr, &s, nullptr, &e));
    EXPECT_EQ(s, 2);
    EXPECT_EQ(e, 3);
}

TEST(LocateOnPolyline, ClosedOutlineReportsTheClosingSegment) {
    CPoint q;
    int s = -1, v = -1, e = -1;
    ASSERT_TRUE(FindPointOnClosedPolyline(kLocateSquare, 5.0, {2, 50}, &q, nullptr, &s, &v, &e));
    EXPECT_EQ(q, CPoint(0, 50));
    EXPECT_EQ(s, 3);
    EXPECT_EQ(v, kNoPos);
    EXPECT_EQ(e, 0);
    // The first vertex stays the first vertex.
    ASSERT_TRUE(FindPointOnClosedPolyline(kLocateSquare, 0.0, {0, 0}, &q, nullptr, &s, &v, &e));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(FindPointOnClosedPolyline({{0, 0}, {10, 0}}, 5.0, {5, 0}, &q, nullptr, &s, &v, &e));
}

struct WalkCase {
    const char* name;
    int start;
    double d;
    bool reached;
    CPoint point;
};

TEST(LocateWalks, PointAtDistanceFromPosTable) {
    const WalkCase cases[] = {
        {"zero distance gives the start", 1, 0.0, true, {100, 0}},
        {"forward onto the next leg", 0, 130.0, true, {100, 30}},
        {"exactly to the end", 0, 200.0, true, {100, 100}},
        {"beyond the end", 0, 250.0, false, {100, 100}},
        {"backward", 2, -150.0, true, {50, 0}},
        {"backward from the first vertex", 0, -10.0, false, {0, 0}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPoint p{-1, -1};
        EXPECT_EQ(PointAtDistanceFromPos(kEll, c.start, c.d, &p), c.reached);
        EXPECT_EQ(p, c.point);
    }
    CPoint p{-1, -1};
    EXPECT_FALSE(PointAtDistanceFromPos({{1, 1}}, 0, 5.0, &p));
    EXPECT_FALSE(PointAtDistanceFromPos(kEll, 3, 5.0, &p));  // no such position
    EXPECT_EQ(p, CPoint(-1, -1));
}

TEST(LocateWalks, WalkedPointLiesOnThePolylineAtTheAskedLength) {
    const CPointList wave{{0, 0}, {37, 91}, {140, 120}, {151, 40}, {300, 47}, {310, 300}};
    double total = 0;
    PolylineLengthD(wave, total);
    for (double s = 0; s < total; s += 17.3) {
        CPoint p;
        ASSERT_TRUE(PointAtDistanceFromPos(wave, 0, s, &p)) << s;
        EXPECT_NEAR(ArcLengthOf(wave, p), s, 1.0) << s;
        CPoint q;
        ASSERT_TRUE(PointAtPolylineLength(wave, s, &q, nullptr, nullptr, nullptr)) << s;
        EXPECT_LE(Dist(p, q), 1.0) << s;
        ASSERT_TRUE(PointAtPolylineLength(wave, -(total - s), &q, nullptr, nullptr, nullptr)) << s;
        EXPECT_LE(Dist(p, q), 1.5) << s;
    }
}

TEST(LocateWalks, ExtrapolatedWalkContinuesAlongTheEndDirection) {
    const int upm = 100;
    const CPointList line{{0, 0}, {300, 400}};  // 500 long, direction (0.6, 0.8)
    CPoint p;
    EXPECT_TRUE(PointAtDistanceFromPosExtrapolated(upm, line, 0, 500.0 + 1000.0, &p));
    EXPECT_EQ(p, CPoint(900, 1200));
    EXPECT_TRUE(PointAtDistanceFromPosExtrapolated(upm, line, 1, -1500.0, &p));
    EXPECT_EQ(p, CPoint(-600, -800));
    // Within the line it is the plain walk.
    EXPECT_TRUE(PointAtDistanceFromPosExtrapolated(upm, line, 0, 250.0, &p));
    EXPECT_EQ(p, CPoint(150, 200));
    // A line of zero length has no direction: the end stays.
    EXPECT_TRUE(PointAtDistanceFromPosExtrapolated(upm, {{5, 5}, {5, 5}}, 0, 50.0, &p));
    EXPECT_EQ(p, CPoint(5, 5));
    EXPECT_TRUE(PointAtDistanceExtrapolated(upm, line, {150, 200}, 1250.0, &p));
    EXPECT_EQ(p, CPoint(900, 1200));
}

TEST(LocateWalks, StartNearAVertexWalksFromTheVertexOrFromThePoint) {
    const int upm = 100;
    const CPoint nearVertex{103, 0};  // within 5 units of (100, 0)
    CPoint p;
    ASSERT_TRUE(PointAtDistanceOnPolyline(upm, kEll, nearVertex, 50.0, &p));
    EXPECT_EQ(p, CPoint(100, 50));
    // The vertex walk starts at the point itself: 3 to the vertex, then 100.
    ASSERT_TRUE(VertexAtDistanceOnPolyline(kEll, nearVertex, 60.0, &p));
    EXPECT_EQ(p, CPoint(100, 100));
    EXPECT_FALSE(VertexAtDistanceOnPolyline(kEll, nearVertex, 500.0, &p));
    EXPECT_EQ(p, CPoint(100, 100));
    ASSERT_TRUE(VertexAtDistanceOnPolyline(kEll, {50, 0}, -10.0, &p));
    EXPECT_EQ(p, CPoint(0, 0));
    EXPECT_FALSE(PointAtDistanceOnPolyline(upm, kEll, {50, 50}, 10.0, &p));
}

TEST(LocateWalks, ClosedWalksWrapAround) {
    CPoint p;
    // Perimeter 400; 2.5 turns from (50, 0) forwards ends at (50, 100).
    ASSERT_TRUE(PointAtDistanceOnClosedPolyline(kLocateSquare, {50, 0}, 1000.0, &p));
    EXPECT_EQ(p, CPoint(50, 100));
    ASSERT_TRUE(PointAtDistanceOnClosedPolyline(kLocateSquare, {50, 0}, -70.0, &p));
    EXPECT_EQ(p, CPoint(0, 20));
    ASSERT_TRUE(PointAtDistanceOnClosedPolyline(kLocateSquare, {0, 0}, 0.0, &p));
    EXPECT_EQ(p, CPoint(0, 0));
    ASSERT_TRUE(VertexAtDistanceOnClosedPolyline(kLocateSquare, {50, 0}, 60.0, &p));
    EXPECT_EQ(p, CPoint(100, 100));
    ASSERT_TRUE(VertexAtDistanceOnClosedPolyline(kLocateSquare, {50, 0}, -60.0, &p));
    EXPECT_EQ(p, CPoint(0, 100));
    // A huge distance ends, and an outline of one repeated point ends too.
    EXPECT_TRUE(PointAtDistanceOnClosedPolyline(kLocateSquare, {50, 0}, 1e12, &p));
    EXPECT_FALSE(PointAtDistanceOnClosedPolyline({{5, 5}, {5, 5}, {5, 5}}, {5, 5}, 10.0, &p));
    EXPECT_FALSE(PointAtDistanceOnClosedPolyline({{0, 0}, {10, 0}}, {5, 0}, 1.0, &p));
}

TEST(LocateLength, PointAtPolylineLengthEnds) {
    CPoint p{-1, -1};
    int s = -9, v = -9, e = -9;
    // Just past the end by less than 0.1: the last vertex, but false.
    EXPECT_FALSE(PointAtPolylineLength(kEll, 200.05, &p, &s, &v, &e));
    EXPECT_EQ(p, CPoint(100, 100));
    EXPECT_EQ(v, 2);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 2);
    EXPECT_FALSE(PointAtPolylineLength(kEll, -200.05, &p, &s, &v, &e));
    EXPECT_EQ(p, CPoint(0, 0));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 1);
    // Clearly past the end: nothing written but a null vertex.
    p = {-1, -1};
    EXPECT_FALSE(PointAtPolylineLength(kEll, 201.0, &p, &s, &v, &e));
    EXPECT_EQ(p, CPoint(-1, -1));
    EXPECT_EQ(v, kNoPos);
    // Negative lengths measure from the last vertex; segments in list order.
    ASSERT_TRUE(PointAtPolylineLength(kEll, -30.0, &p, &s, &v, &e));
    EXPECT_EQ(p, CPoint(100, 70));
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 2);
    EXPECT_EQ(v, kNoPos);
    // A zero-length segment never holds the result.
    const CPointList dup{{0, 0}, {100, 0}, {100, 0}, {100, 100}};
    ASSERT_TRUE(PointAtPolylineLength(dup, 100.0, &p, &s, &v, &e));
    EXPECT_EQ(p, CPoint(100, 0));
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 1);
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(PointAtPolylineLength({}, 0.0, &p, &s, &v, &e));
}

TEST(LocateInsert, InsertPointInOrderTable) {
    struct Case {
        const char* name;
        CPointList list;
        CPoint p;
        int result;
        int at;
    } cases[] = {
        {"short list appends", {{5, 5}}, {1, 1}, 1, 1},
        {"between on x", {{0, 0}, {10, 1}, {20, 0}}, {15, 9}, 2, 2},
        {"main axis y", {{0, 0}, {1, 10}, {0, 20}}, {9, 5}, 1, 1},
        {"beyond the tail", {{0, 0}, {10, 0}}, {15, 0}, 3, 2},
        {"before the head", {{0, 0}, {10, 0}}, {-5, 0}, 0, 0},
        {"before the head of a falling list", {{10, 0}, {0, 0}}, {15, 0}, 0, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        int pos = -9;
        EXPECT_EQ(InsertPointInOrder(c.list, c.p, &pos), c.result);
        EXPECT_EQ(pos, c.at);
        EXPECT_EQ(c.list[pos], c.p);
    }
}

}  // namespace

namespace {

// A step longer than the int range still reaches the point at the distance:
// its offsets from the step's end lie beyond the range themselves.
TEST(LocateWalk, StepLongerThanTheIntRange) {
    const int lo = std::numeric_limits<int>::min() + 1, hi = std::numeric_limits<int>::max() - 1;
    struct Case {
        CPointList line;
        double d;
        CPoint expected;
    };
    const Case cases[] = {
        {{{lo, 0}, {hi, 0}}, 1 << 30, {lo + (1 << 30), 0}},
        {{{hi, 5}, {lo, 5}}, 1 << 30, {hi - (1 << 30), 5}},
        {{{0, lo}, {0, hi}}, 3.2, {0, lo + 3}},
    };
    for (const Case& c : cases) {
        CPoint at;
        ASSERT_TRUE(PointAtDistanceFromPos(c.line, 0, c.d, &at));
        EXPECT_EQ(at, c.expected) << c.d;
    }
}

}  // namespace
