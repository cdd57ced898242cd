#include "geometry/point_in_polygon.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "geometry/polylines.h"

namespace {

// Even-odd rule with a ray half a unit above the point: it never meets a
// vertex, so no special cases are needed.
bool EvenOdd(CPoint p, const CPointList& poly) {
    const double y = p.y + 0.5;
    bool inside = false;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const CPoint a = poly[i], b = poly[(i + 1) % poly.size()];
        if ((a.y > y) == (b.y > y)) continue;
        const double x = a.x + (y - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
        if (x > p.x) inside = !inside;
    }
    return inside;
}

double BoundaryDistance(CPoint p, const CPointList& poly) {
    CPointList closed = poly;
    closed.push_back(poly.front());
    return DistancePointPolyline(p, closed);
}

TEST(PtInPolygonRgn, AgreesWithEvenOddAwayFromTheBoundary) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> radius(1500, 5000);
    for (int shape = 0; shape < 20; ++shape) {
        CPointList poly;
        const int n = 5 + shape;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * i / n, rr = radius(rng);
            poly.emplace_back(static_cast<int>(std::lround(rr * std::cos(a))),
                              static_cast<int>(std::lround(rr * std::sin(a))));
        }
        int checked = 0;
        for (int y = -5200; y <= 5200; y += 173) {
            for (int x = -5200; x <= 5200; x += 181) {
                const CPoint p(x, y);
                if (BoundaryDistance(p, poly) < 3.0) continue;
                ++checked;
                ASSERT_EQ(PtInPolygonRgn(x, y, poly), EvenOdd(p, poly)) << "shape " << shape << " at " << x << "," << y;
            }
        }
        EXPECT_GT(checked, 3000);
    }
}

TEST(PtInPolygonRgn, RayThroughVertices) {
    // A diamond: the ray from the centre leaves through the right corner.
    const CPointList diamond{{0, -100}, {100, 0}, {0, 100}, {-100, 0}};
    EXPECT_TRUE(PtInPolygonRgn(0, 0, diamond));
    EXPECT_TRUE(PtInPolygonRgn(-50, 0, diamond));
    EXPECT_FALSE(PtInPolygonRgn(-99, -60, diamond));
    // A ray grazing an apex from outside is not a crossing.
    const CPointList tent{{0, 0}, {100, -100}, {200, 0}, {200, 100}, {0, 100}};
    EXPECT_FALSE(PtInPolygonRgn(-50, -100, tent));  // outside the widened box anyway
    const CPointList notch{{0, -100}, {300, -100}, {300, 100}, {200, 100}, {150, 0}, {100, 100}, {0, 100}};
    EXPECT_TRUE(PtInPolygonRgn(50, 0, notch));    // the ray touches the notch apex, then leaves
    EXPECT_FALSE(PtInPolygonRgn(150, 50, notch));  // inside the notch
}

TEST(PtInPolygonRgn, RayPassingAUnitBesideAVertexCountsOneCrossing) {
    // The ray at y = -1567 passes one unit below the vertex (-1566, -1566):
    // only the edge going on down crosses it, not the one ending there.
    const CPointList poly{{4223, 0}, {1123, 1123}, {0, 4724}, {-2078, 2078},
                          {-2164, 0}, {-1566, -1566}, {0, -4524}, {1445, -1445}};
    EXPECT_FALSE(PtInPolygonRgn(-2123, -1567, poly));
    EXPECT_FALSE(PtInPolygonRgn(-2123, -1565, poly));
    EXPECT_TRUE(PtInPolygonRgn(-1000, -1567, poly));
}

TEST(PtInPolygonRgn, EdgesAlongTheRay) {
    // A step: the boundary runs along y = 50 to the right of the point and
    // still crosses the ray there.
    const CPointList step{{0, 0}, {100, 0}, {100, 50}, {150, 50}, {150, 100}, {0, 100}};
    EXPECT_TRUE(PtInPolygonRgn(50, 50, step));
    EXPECT_TRUE(PtInPolygonRgn(50, 30, step));
    EXPECT_FALSE(PtInPolygonRgn(125, 25, step));
    // A notch from below touching y = 50: the ray only grazes it.
    const CPointList notch{{0, 0}, {100, 0}, {100, 50}, {150, 50}, {150, 0}, {200, 0}, {200, 100}, {0, 100}};
    EXPECT_TRUE(PtInPolygonRgn(50, 50, notch));
    EXPECT_FALSE(PtInPolygonRgn(125, 25, notch));
    EXPECT_TRUE(PtInPolygonRgn(125, 50, notch));  // on the edge itself
}

TEST(PtInPolygonRgn, BoundaryBandAndBox) {
    const CPointList square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    EXPECT_TRUE(PtInPolygonRgn(101, 50, square));   // 1 unit outside: within the band
    EXPECT_FALSE(PtInPolygonRgn(102, 50, square));  // outside the widened box
    EXPECT_TRUE(PtInPolygonRgn(0, 0, square));
    EXPECT_FALSE(PtInPolygonRgn(5, 5, nullptr, 0));
    EXPECT_FALSE(PtInPolygonRgn(5, 5, CPointList{}));
    const CPoint one[] = {{5, 5}};
    EXPECT_TRUE(PtInPolygonRgn(5, 5, one, 1));  // a single point: its own band
    EXPECT_FALSE(PtInPolygonRgn(8, 5, one, 1));
}

}  // namespace
