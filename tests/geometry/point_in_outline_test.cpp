#include "geometry/point_in_outline.h"

#include <cmath>
#include <random>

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

TEST(IndexedRing, AnswersAsTheWholeRingWalk) {
    // A wavy ring of 600 edges and points inside, outside, in the band along
    // its edges and on its corners.
    CPointList ring;
    for (int k = 0; k < 600; ++k) {
        const double a = 2 * M_PI * k / 600;
        const double r = 5000 + 800 * std::sin(30 * a);
        ring.push_back({int(std::lround(r * std::cos(a))), int(std::lround(r * std::sin(a)))});
    }
    ring.push_back(ring.front());
    IndexedRing indexed(ring.data(), int(ring.size()));
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> coord(-6500, 6500), jitter(-4, 4);
    std::uniform_int_distribution<std::size_t> corner(0, ring.size() - 2);
    int counts[3] = {0, 0, 0};
    for (int k = 0; k < 6000; ++k) {
        CPoint p{coord(rng), coord(rng)};
        if (k % 3 == 1) {
            const CPoint a = ring[corner(rng)];
            p = {a.x + jitter(rng), a.y + jitter(rng)};
        }
        const int expected = PointInPolygonArray(p, ring.data(), int(ring.size()));
        ASSERT_EQ(indexed.Classify(p), expected) << p.x << "," << p.y;
        ++counts[expected + 1];
    }
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[2], 0);
    IndexedRing tooFew(ring.data(), 2);
    EXPECT_EQ(tooFew.Classify({0, 0}), -1);
}

}  // namespace
