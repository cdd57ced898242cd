#include "geometry/offset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "tests/geometry/geometry_test_support.h"

namespace {


// The loop removal as plainly stated: every pair, from the outside in, and a
// fresh start after each cut. The indexed version must agree with it.
void NaiveRemoveSelfLoops(CPointList& list, bool closed) {
    for (;;) {
        RemoveDuplicatePoints(list);
        const int n = static_cast<int>(list.size());
        if (n <= 3) return;
        bool cut = false;
        for (int i = 0; i < n && !cut; ++i) {
            for (int j = n - 1; j >= i + 3 && !cut; --j) {
                const CPoint a0 = list[i], a1 = list[i + 1], b0 = list[j - 1], b1 = list[j];
                if (AreSegmentsParallel(a0, a1, b0, b1)) continue;
                CPoint x;
                if (!IntersectLinesPP(a0, a1, b0, b1, x)) continue;
                if (i == 0 && j == n - 1 && x == list[0] && x == list[n - 1]) continue;
                auto on = [&x](CPoint p, CPoint q) {
                    const double r = GetSegmentRatio(x, p, q);
                    return x == p || x == q || (r >= 0.0 && r <= 1.0);
                };
                if (!on(a0, a1) || !on(b0, b1)) continue;
                CPointList rest(list.begin(), list.begin() + i + 1);
                rest.push_back(x);
                rest.insert(rest.end(), list.begin() + j, list.end());
                CPointList loop{x};
                loop.insert(loop.end(), list.begin() + i + 1, list.begin() + j);
                loop.push_back(x);
                list = (!closed || std::fabs(SignedArea(rest)) >= std::fabs(SignedArea(loop))) ? rest : loop;
                cut = true;
            }
        }
        if (!cut) return;
    }
}

TEST(OffsetSegment, BothEndsMoveAlongOneNormalToTheChosenSide) {
    struct Case {
        CPoint p1, p2;
        double d1, d2;
        bool side;
        CPoint o1, o2;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, 10, 30, false, {0, 10}, {100, 30}},
        {{0, 0}, {100, 0}, 10, 30, true, {0, -10}, {100, -30}},
        {{0, 0}, {0, 100}, -20, 20, false, {-20, 0}, {-20, 100}},  // widths count by size
        {{5, 5}, {5, 5}, 10, 10, false, {5, 5}, {5, 5}},           // a point stays
    };
    for (const Case& c : cases) {
        CPoint o1, o2;
        OffsetSegment(c.p1, c.p2, c.d1, c.d2, c.side, o1, o2);
        EXPECT_EQ(o1, c.o1);
        EXPECT_EQ(o2, c.o2);
    }
}

TEST(OffsetPolylineVarWidth, CornersAreJoinedOrLeftAsTheRulesSay) {
    struct Case {
        const char* name;
        CPointList line;
        double w0, w1;
        bool side;
        double closeDistance;
        CPointList expected;
    };
    const Case cases[] = {
        {"single segment", {{0, 0}, {100, 0}}, 10, 30, false, 0, {{0, 10}, {100, 30}}},
        {"collinear ends fall together", {{0, 0}, {100, 0}, {200, 0}}, 10, 10, false, 0,
         {{0, 10}, {100, 10}, {200, 10}}},
        {"inner corner trimmed", {{0, 0}, {100, 0}, {100, 100}}, 10, 10, false, 0,
         {{0, 10}, {90, 10}, {90, 100}}},
        {"outer corner mitred", {{0, 0}, {100, 0}, {100, 100}}, 10, 10, true, 0,
         {{0, -10}, {110, -10}, {110, 100}}},
        {"turn-back steps across", {{0, 0}, {100, 0}, {0, 0}}, 10, 10, false, 0,
         {{0, 10}, {100, 10}, {100, -10}, {0, -10}}},
        {"width grows along the length", {{0, 0}, {50, 0}, {100, 0}}, 10, 30, false, 0,
         {{0, 10}, {50, 20}, {100, 30}}},
        {"one point copies", {{7, 7}, {7, 7}}, 10, 10, false, 0, {{7, 7}}},
    };
    for (const Case& c : cases) {
        CPointList line = c.line, out{{1, 1}};
        OffsetPolylineVarWidth(line, c.w0, c.w1, c.side, out, c.closeDistance);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(OffsetPolylineVarWidth, SpikeIsCutToTheMidpointOfTheOffsetEnds) {
    // The turn at (1000, 0) is under 3 degrees: a miter would reach x ~ 1400.
    CPointList line{{0, 0}, {1000, 0}, {0, 50}}, out;
    OffsetPolylineVarWidth(line, 10, 10, true, out, 0);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_NEAR(out[1].x, 1000, 1);
    EXPECT_NEAR(out[1].y, 0, 1);
}

TEST(OffsetPolylineVarWidth, ClosingDistanceJoinsTheEnds) {
    const CPointList square{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 3}};
    CPointList line = square, open, closed;
    OffsetPolylineVarWidth(line, 10, 10, false, open, 0);
    line = square;
    OffsetPolylineVarWidth(line, 10, 10, false, closed, 10);
    EXPECT_NE(open.front(), open.back());
    EXPECT_EQ(closed.front(), closed.back());
    // Every corner of the closed offset lies 10 inside the square.
    for (CPoint p : closed) EXPECT_NEAR(DistancePointPolyline(p, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}), 10, 0.75);
}

TEST(OffsetPolylineVarWidth, OffsetOfACircleKeepsItsDistanceOnBothSides) {
    CPointList circle;
    for (int k = 0; k <= 120; ++k) {
        const double a = 2 * M_PI * (k % 120) / 120;
        circle.push_back({int(std::lround(1000 * std::cos(a))), int(std::lround(1000 * std::sin(a)))});
    }
    for (bool side : {false, true}) {
        CPointList line = circle, out;
        OffsetPolylineVarWidth(line, 50, 50, side, out, 0);
        ASSERT_GT(out.size(), 100u);
        for (CPoint p : out) EXPECT_NEAR(DistancePointPolyline(p, circle), 50, 1.5);
        const double r = Dist(out.front(), {0, 0});
        EXPECT_NEAR(r, side ? 1050 : 950, 3);
    }
}

TEST(OffsetPolylineVarWidth, TightInnerOffsetLosesItsLoop) {
    // A narrow notch: the inner offset crosses itself inside the notch.
    CPointList line{{0, 0}, {400, 0}, {400, 200}, {210, 200}, {210, 20}, {190, 20}, {190, 200}, {0, 200}, {0, 0}};
    CPointList out;
    OffsetPolylineVarWidth(line, 30, 30, false, out, 0);
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        for (std::size_t j = i + 2; j + 1 < out.size(); ++j) {
            if (i == 0 && j + 2 == out.size()) continue;
            CPoint x;
            if (AreSegmentsParallel(out[i], out[i + 1], out[j], out[j + 1])) continue;
            if (!IntersectLinesPP(out[i], out[i + 1], out[j], out[j + 1], x)) continue;
            const double r1 = GetSegmentRatio(x, out[i], out[i + 1]);
            const double r2 = GetSegmentRatio(x, out[j], out[j + 1]);
            EXPECT_FALSE(r1 > 0.01 && r1 < 0.99 && r2 > 0.01 && r2 < 0.99) << i << " " << j;
        }
    for (CPoint p : out) EXPECT_GE(DistancePointPolyline(p, line), 29.0);
}

TEST(RemoveSelfLoops, OpenDropsTheLoopAndClosedKeepsTheLargerPart) {
    CPointList open{{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, -50}, {50, -100}};
    RemoveSelfLoops(open, false);
    EXPECT_EQ(open, (CPointList{{0, 0}, {50, 0}, {50, -50}, {50, -100}}));

    // A square with a small ear at its first corner.
    CPointList closed{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, -10}, {-10, -10}, {-10, 0}, {0, 0}};
    RemoveSelfLoops(closed, true);
    EXPECT_EQ(closed, (CPointList{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));

    CPointList shortList{{0, 0}, {10, 10}, {10, 0}};
    RemoveSelfLoops(shortList, false);
    EXPECT_EQ(shortList.size(), 3u);
}

TEST(RemoveSelfLoops, AgreesWithThePlainRuleOnTangledLists) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<int> coord(0, round % 2 ? 1000 : 60);
        const int n = round < 280 ? 4 + round % 40 : 120 + round;
        CPointList list;
        for (int k = 0; k < n; ++k) list.push_back({coord(rng), coord(rng)});
        const bool closed = round % 3 == 0;
        if (closed) list.push_back(list.front());
        CPointList fast = list, plain = list;
        RemoveSelfLoops(fast, closed);
        NaiveRemoveSelfLoops(plain, closed);
        ASSERT_EQ(fast, plain) << "round " << round;
    }
}

}  // namespace
