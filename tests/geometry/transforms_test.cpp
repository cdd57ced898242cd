#include "geometry/transforms.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "geometry/circles.h"
#include "geometry/normals.h"
#include "geometry/polylines.h"

namespace {

TEST(ScaleRotate, CarriesAOntoBAboutO) {
    const CPoint o(0, 0), a(10, 0), b(0, 20);
    CPointList out;
    ScaleRotatePointList(o, a, b, {CPoint(10, 0), CPoint(0, 10)}, out);
    EXPECT_EQ(out, (CPointList{CPoint(0, 20), CPoint(-20, 0)}));
    StretchRotatePointList(o, a, b, {CPoint(10, 0), CPoint(0, 10)}, out);
    EXPECT_EQ(out, (CPointList{CPoint(0, 20), CPoint(-10, 0)}));

    CPoint q;
    ScaleRotatePoint(CPoint(3, 7), CPoint(101, 43), CPoint(-55, 12), CPoint(101, 43), q);
    EXPECT_EQ(q, CPoint(-55, 12));  // exactly B
    ScaleRotatePoint(o, a, b, o, q);
    EXPECT_EQ(q, o);

    CPointList same{CPoint(1, 2), CPoint(3, 4)};
    ScaleRotatePointList(o, a, a, same, out);
    EXPECT_EQ(out, same);
    ScaleRotatePointList(a, a, b, same, out);
    EXPECT_EQ(out, same);
}

TEST(ScaleRotate, KeepsShapeAndMapsReferencePoint) {
    // A similarity keeps every distance ratio; the reference lands on the target.
    const CPoint o(500, -300), a(1500, 200), b(-700, 900);
    const CPointList in{a, CPoint(800, 100), CPoint(-400, -1200), CPoint(2000, 2500)};
    CPointList out;
    ScaleRotatePointList(o, a, b, in, out);
    const double k = std::hypot(b.x - o.x, b.y - o.y) / std::hypot(a.x - o.x, a.y - o.y);
    EXPECT_NEAR(out[0].x, b.x, 1);
    EXPECT_NEAR(out[0].y, b.y, 1);
    for (std::size_t i = 1; i < in.size(); ++i) {
        const double before = std::hypot(in[i].x - in[0].x, in[i].y - in[0].y);
        const double after = std::hypot(out[i].x - out[0].x, out[i].y - out[0].y);
        EXPECT_NEAR(after, before * k, 2.0);
    }
}

TEST(PolygonArea, AbsoluteShoelace) {
    const CPointList square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_DOUBLE_EQ(PolygonArea(square), 100.0);
    EXPECT_DOUBLE_EQ(PolygonArea({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), 100.0);
    EXPECT_DOUBLE_EQ(PolygonArea({{0, 0}, {10, 0}}), 0.0);
}

TEST(NearestPoints, FirstOfEqualsAndEmptyLists) {
    int d = 0;
    EXPECT_EQ(NearestListPoint(CPoint(5, 0), {CPoint(0, 0), CPoint(10, 0), CPoint(5, 9)}, d), CPoint(0, 0));
    EXPECT_EQ(d, 5);
    EXPECT_EQ(NearestListPoint(CPoint(5, 0), {}, d), CPoint(0, 0));
    EXPECT_EQ(d, 2147483647);
    CPoint o1(-1, -1), o2(-1, -1);
    EXPECT_EQ(NearestPointPair({}, {CPoint(1, 1)}, o1, o2), 2147483647);
    EXPECT_EQ(o1, CPoint(-1, -1));
    EXPECT_EQ(NearestPointPair({CPoint(0, 0), CPoint(100, 0)}, {CPoint(97, 4), CPoint(50, 50)}, o1, o2), 5);
    EXPECT_EQ(o1, CPoint(100, 0));
    EXPECT_EQ(o2, CPoint(97, 4));
}

TEST(NearestPoints, IndexedSearchMatchesThePlainScan) {
    // Long lists go through a sorted index; the pair must be the plain scan's.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> coord(-3000, 3000);
    for (int round = 0; round < 5; ++round) {
        CPointList l1(300), l2(400);
        for (CPoint& p : l1) p = CPoint(coord(rng), coord(rng));
        for (CPoint& p : l2) p = CPoint(coord(rng) / 50 * 50, coord(rng));  // many equal x
        CPoint o1, o2;
        const int got = NearestPointPair(l1, l2, o1, o2);
        int best = 2147483647;
        CPoint w1, w2;
        for (const CPoint& p : l1) {
            int d = 0;
            const CPoint q = NearestListPoint(p, l2, d);
            if (d < best) best = d, w1 = p, w2 = q;
        }
        EXPECT_EQ(got, best);
        EXPECT_EQ(o1, w1);
        EXPECT_EQ(o2, w2);
    }
}

TEST(NormalAndTangent, OnAStraightStretch) {
    const CPointList line{{0, 0}, {100, 0}};
    double a, b, c;
    ASSERT_TRUE(GetNormalLineOnPolyline(100, line, CPoint(50, 0), 10, a, b, c));
    EXPECT_NEAR(std::fabs(a), 1.0, 1e-9);
    EXPECT_NEAR(b, 0.0, 1e-9);
    EXPECT_NEAR(c / a, -50.0, 1e-9);  // x = 50
    ASSERT_TRUE(GetTangentLineOnPolyline(100, line, CPoint(50, 0), 10, a, b, c));
    EXPECT_NEAR(a, 0.0, 1e-9);
    EXPECT_NEAR(c, 0.0, 1e-9);  // y = 0
    // At the first point the normal is still square to the first segment.
    ASSERT_TRUE(GetNormalLineOnPolyline(100, line, CPoint(0, 0), 10, a, b, c));
    EXPECT_NEAR(b, 0.0, 1e-9);
    EXPECT_NEAR(c, 0.0, 1e-9);
    EXPECT_FALSE(GetNormalLineOnPolyline(100, line, CPoint(50, 20), 10, a, b, c));  // off the line
    EXPECT_FALSE(GetNormalLineOnPolyline(100, {CPoint(0, 0)}, CPoint(0, 0), 10, a, b, c));
}

TEST(NormalAndTangent, AtACornerBisectsAndOnOutlines) {
    double a, b, c;
    // Corner of an L: the normal bisects the two directions (45 degrees).
    ASSERT_TRUE(GetNormalLineOnPolyline(100, {{0, 0}, {100, 0}, {100, 100}}, CPoint(100, 0), 10, a, b, c));
    EXPECT_NEAR(std::fabs(a), std::fabs(b), 1e-9);
    EXPECT_NEAR(a * 100 + b * 0 + c, 0.0, 1e-9);  // through the corner
    // Closed square: on the middle of the bottom edge, normal x = 50, tangent y = 0.
    const CPointList square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    ASSERT_TRUE(GetNormalLineOnClosedPolyline(100, square, CPoint(50, 0), 10, a, b, c));
    EXPECT_NEAR(b, 0.0, 1e-9);
    EXPECT_NEAR(c / a, -50.0, 1e-9);
    ASSERT_TRUE(GetTangentLineOnClosedPolyline(100, square, CPoint(0, 50), 10, a, b, c));
    EXPECT_NEAR(b, 0.0, 1e-9);  // the left edge: x = 0
    EXPECT_NEAR(c, 0.0, 1e-9);
    // On the closing segment.
    ASSERT_TRUE(GetNormalLineOnClosedPolyline(100, square, CPoint(0, 30), 10, a, b, c));
    EXPECT_NEAR(a, 0.0, 1e-9);
    EXPECT_NEAR(c / b, -30.0, 1e-9);
}

TEST(IsPointBeforeOnPolyline, InsertsPointsOnSegments) {
    CPointList line{{0, 0}, {100, 0}, {200, 0}};
    EXPECT_TRUE(IsPointBeforeOnPolyline(100, line, CPoint(50, 1), CPoint(150, 0)));
    EXPECT_EQ(line, (CPointList{{0, 0}, {50, 1}, {100, 0}, {150, 0}, {200, 0}}));  // the given points
    EXPECT_FALSE(IsPointBeforeOnPolyline(100, line, CPoint(150, 0), CPoint(50, 1)));
    CPointList other{{0, 0}, {100, 0}};
    EXPECT_FALSE(IsPointBeforeOnPolyline(100, other, CPoint(50, 90), CPoint(60, 90)));  // neither found
    EXPECT_EQ(other.size(), 2u);
}

TEST(IsPolylineStraight, ToleranceAcrossTheChord) {
    const CPointList bent{{0, 0}, {50, 3}, {100, 0}};
    EXPECT_FALSE(IsPolylineStraight(bent, 2));
    EXPECT_TRUE(IsPolylineStraight(bent, 3));
    EXPECT_FALSE(IsPolylineStraight({CPoint(1, 1)}, 100));
    EXPECT_TRUE(IsPolylineStraight({{0, 0}, {100, 100}, {200, 199}, {300, 300}}, 1));
}

TEST(SnapToAxisLine, ProjectsOntoTheNearAxis) {
    CPoint out(-1, -1);
    EXPECT_TRUE(SnapToAxisLine(CPoint(0, 0), CPoint(100, 4), 5, out));
    EXPECT_EQ(out, CPoint(100, 0));
    EXPECT_TRUE(SnapToAxisLine(CPoint(0, 0), CPoint(-3, -100), 5, out));
    EXPECT_EQ(out, CPoint(0, -100));
    EXPECT_TRUE(SnapToAxisLine(CPoint(10, 10), CPoint(-90, 15), 5, out));
    EXPECT_EQ(out, CPoint(-90, 10));
    out = CPoint(-1, -1);
    EXPECT_FALSE(SnapToAxisLine(CPoint(0, 0), CPoint(100, 50), 5, out));
    EXPECT_EQ(out, CPoint(-1, -1));
}

TEST(SortRecordsWithTolerance, CloseThirdFieldsOrderByFourth) {
    // (first, second, third, fourth)
    const std::vector<CRect> in{{1, 0, 103, 50}, {2, 0, 100, 90}, {3, 0, 200, 0}, {4, 0, 50, 0}};
    std::vector<CRect> out;
    SortRecordsWithTolerance(in, 5, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].left, 4);
    EXPECT_EQ(out[1].left, 1);  // 103 and 100 count as equal: 50 before 90
    EXPECT_EQ(out[2].left, 2);
    EXPECT_EQ(out[3].left, 3);
    // Fourth fields within the tolerance too: list order stays.
    SortRecordsWithTolerance({{1, 0, 103, 52}, {2, 0, 100, 50}}, 5, out);
    EXPECT_EQ(out[0].left, 1);
    EXPECT_EQ(out[1].left, 2);
}

TEST(ExtendBounds, WidensToInclude) {
    int minX = 0, minY = 0, maxX = 10, maxY = 10;
    ExtendBounds(-5, 20, minX, minY, maxX, maxY);
    EXPECT_EQ(minX, -5);
    EXPECT_EQ(maxY, 20);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxX, 10);
}

}  // namespace
