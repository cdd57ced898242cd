#include "geometry/point_in_outline.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

const CPointList kOutlineSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

TEST(PointInPolygon, InsideBoundaryBandOutside) {
    struct Case {
        CPoint p;
        int expected;
    };
    const Case cases[] = {
        {{50, 50}, 1}, {{0, 0}, 0}, {{50, 2}, 0}, {{50, -2}, 0}, {{50, 3}, 1},
        {{50, -3}, -1}, {{150, 50}, -1}, {{-50, 50}, -1}, {{100, 50}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PointInPolygon(c.p, kOutlineSquare), c.expected) << c.p.x << "," << c.p.y;
    // Repeats, collinear middles and a closing point change nothing.
    const CPointList messy{{0, 0}, {0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(PointInPolygon(c.p, messy), c.expected);
    EXPECT_EQ(PointInPolygon({5, 0}, {{0, 0}, {10, 0}, {20, 0}}), -1);  // no area left
    EXPECT_EQ(PointInPolygonArray({5, 5}, nullptr, 0), -1);
    EXPECT_TRUE(IsPointInPolygon(100, 50, kOutlineSquare));
    EXPECT_FALSE(IsPointInPolygon(104, 50, kOutlineSquare));
}

CPointList Ring(int n, double r, int cx, int cy) {
    CPointList ring;
    for (int i = 0; i < n; ++i)
        ring.emplace_back(cx + static_cast<int>(std::lround(r * std::cos(2 * M_PI * i / n))),
                          cy + static_cast<int>(std::lround(r * std::sin(2 * M_PI * i / n))));
    return ring;
}

TEST(PolylinesOverlap, CrossingNestedTouchingApart) {
    const CPointList big = Ring(2000, 100000, 0, 0);
    EXPECT_TRUE(PolylinesOverlap(big, Ring(1500, 50000, 80000, 0)));   // crossing
    EXPECT_TRUE(PolylinesOverlap(big, Ring(1500, 20000, 1000, 500)));  // nested, both ways
    EXPECT_TRUE(PolylinesOverlap(Ring(1500, 20000, 1000, 500), big));
    EXPECT_FALSE(PolylinesOverlap(big, Ring(1500, 20000, 150000, 0)));  // apart, boxes overlap
    EXPECT_FALSE(PolylinesOverlap(big, Ring(10, 100, 500000, 0)));      // boxes apart
    EXPECT_TRUE(PolylinesOverlap(kOutlineSquare, {{100, 0}, {200, 0}, {200, 100}, {100, 100}}));  // shared edge
    EXPECT_TRUE(PolylinesOverlap(kOutlineSquare, {{101, 20}, {200, 20}, {200, 80}}));  // a unit apart
    EXPECT_FALSE(PolylinesOverlap(kOutlineSquare, {{102, 20}, {200, 20}, {200, 80}}));  // rectangles apart
    EXPECT_FALSE(PolylinesOverlap(kOutlineSquare, {}));
}

}  // namespace
