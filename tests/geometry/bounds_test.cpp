#include "geometry/bounds.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(GetPointListRect, ExclusiveRightAndBottom) {
    EXPECT_EQ(GetPointListRect({CPoint(3, 4)}), CRect(3, 4, 4, 5));
    EXPECT_EQ(GetPointListRect({}), CRect(0, 0, 0, 0));
    EXPECT_EQ(GetPolylineRect({CPoint(5, -2), CPoint(-7, 9), CPoint(0, 0)}), CRect(-7, -2, 6, 10));
}

TEST(GetQuadrant, AxesBelongToTheTable) {
    struct Case {
        int x, y, q;
    };
    const Case cases[] = {{0, 0, 1}, {5, 0, 1}, {0, 5, 1}, {-5, 0, 2}, {-5, 5, 2},
                          {0, -5, 3}, {-5, -5, 3}, {5, -5, 4}};
    for (const Case& c : cases) EXPECT_EQ(GetQuadrant(c.x, c.y), c.q) << c.x << "," << c.y;
}

// Bounds of the arc sampled finely: from s to e through decreasing angle
// (quadrants 1, 4, 3, 2 in turn).
CRect SampledArcBounds(double r, double as, double ae) {
    while (ae > as) ae -= 2 * M_PI;
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (int i = 0; i <= 20000; ++i) {
        const double a = as + (ae - as) * i / 20000.0;
        const double x = r + r * std::cos(a), y = r + r * std::sin(a);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    return CRect(static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)),
                 static_cast<int>(std::lround(maxX)), static_cast<int>(std::lround(maxY)));
}

TEST(GetArcBoundingRect, EveryQuadrantPairMatchesTheSampledArc) {
    const int r = 1000;
    // Two angles inside each quadrant (degrees, y toward +).
    const double angles[] = {20, 70, 110, 160, 200, 250, 290, 340};
    for (double da : angles) {
        for (double db : angles) {
            if (da == db) continue;
            const double as = da * M_PI / 180, ae = db * M_PI / 180;
            const CPoint s(static_cast<int>(std::lround(r + r * std::cos(as))),
                           static_cast<int>(std::lround(r + r * std::sin(as))));
            const CPoint e(static_cast<int>(std::lround(r + r * std::cos(ae))),
                           static_cast<int>(std::lround(r + r * std::sin(ae))));
            const CRect got = GetArcBoundingRect(0, 0, 2 * r, 2 * r, s, e);
            const CRect want = SampledArcBounds(r, as, ae);
            EXPECT_NEAR(got.left, want.left, 1) << da << " -> " << db;
            EXPECT_NEAR(got.top, want.top, 1) << da << " -> " << db;
            EXPECT_NEAR(got.right, want.right, 1) << da << " -> " << db;
            EXPECT_NEAR(got.bottom, want.bottom, 1) << da << " -> " << db;
        }
    }
}

TEST(GetArcBoundingRect, ShortAndLongWayInOneQuadrant) {
    EXPECT_EQ(GetArcBoundingRect(0, 0, 100, 100, CPoint(100, 50), CPoint(50, 100)), CRect(0, 0, 100, 100));
    EXPECT_EQ(GetArcBoundingRect(0, 0, 100, 100, CPoint(50, 100), CPoint(100, 50)), CRect(50, 50, 100, 100));
}

TEST(ClipSegmentToRect, AxisParallelSegmentsAreCut) {
    const CRect r(0, 0, 10, 10);
    int x1 = 5, y1 = -10, x2 = 5, y2 = 20;
    ASSERT_TRUE(ClipSegmentToRectXY(r, x1, y1, x2, y2));
    EXPECT_EQ(CPoint(x1, y1), CPoint(5, 0));
    EXPECT_EQ(CPoint(x2, y2), CPoint(5, 10));
    x1 = 5, y1 = 20, x2 = 5, y2 = -10;  // reversed: ends keep their sides
    ASSERT_TRUE(ClipSegmentToRectXY(r, x1, y1, x2, y2));
    EXPECT_EQ(CPoint(x1, y1), CPoint(5, 10));
    EXPECT_EQ(CPoint(x2, y2), CPoint(5, 0));
    CPoint a(-5, 3), b(4, 3);
    ASSERT_TRUE(ClipSegmentToRect(r, a, b));
    EXPECT_EQ(a, CPoint(0, 3));
    EXPECT_EQ(b, CPoint(4, 3));
    a = CPoint(20, 3), b = CPoint(30, 3);
    EXPECT_FALSE(ClipSegmentToRect(r, a, b));
    EXPECT_EQ(a, CPoint(20, 3));  // untouched on failure
}

TEST(ClipSegmentToRect, ObliqueSegmentsAndPoints) {
    const CRect r(0, 0, 10, 10);
    CPoint a(-5, -10), b(15, 30);  // steep: crossings with top and bottom
    ASSERT_TRUE(ClipSegmentToRect(r, a, b));
    EXPECT_EQ(a, CPoint(0, 0));
    EXPECT_EQ(b, CPoint(5, 10));
    a = CPoint(20, 20), b = CPoint(30, 25);  // outside the rectangle's box
    EXPECT_FALSE(ClipSegmentToRect(r, a, b));
    a = CPoint(3, 3), b = a;
    EXPECT_TRUE(ClipSegmentToRect(r, a, b));
    a = CPoint(10, 3), b = a;  // the right edge is outside
    EXPECT_FALSE(ClipSegmentToRect(r, a, b));
}

TEST(PolylineMeetsRect, PointsOrSegments) {
    const CRect r(0, 0, 10, 10);
    EXPECT_FALSE(PolylineMeetsRect(r, {}));
    EXPECT_TRUE(PolylineMeetsRect(r, {CPoint(50, 50), CPoint(5, 5)}));
    EXPECT_TRUE(PolylineMeetsRect(r, {CPoint(-20, 5), CPoint(20, 5)}));  // passes through
    EXPECT_FALSE(PolylineMeetsRect(r, {CPoint(20, 0), CPoint(40, 30)}));
    EXPECT_TRUE(PolylineMeetsPointRect({CPoint(-20, -20), CPoint(20, 20)}, CPoint(9, 0), CPoint(0, 9)));
}

}  // namespace
