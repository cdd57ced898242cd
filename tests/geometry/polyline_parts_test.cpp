#include "geometry/polyline_parts.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "geometry/polylines.h"
#include "geometry/transforms.h"
#include "tests/geometry/geometry_test_support.h"

namespace {

const CPointList kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

struct OutlineCase {
    CPoint p1, p2;
    CPointList fwd, back;
};

TEST(ClosedOutlinePart, ForwardAndBackward) {
    const OutlineCase cases[] = {
        {{50, 0}, {100, 50}, {{50, 0}, {100, 0}, {100, 50}}, {{50, 0}, {0, 0}, {0, 100}, {100, 100}, {100, 50}}},
        {{50, 3}, {100, 50}, {{50, 0}, {100, 0}, {100, 50}}, {{50, 0}, {0, 0}, {0, 100}, {100, 100}, {100, 50}}},
        {{0, 50}, {50, 0}, {{0, 50}, {0, 0}, {50, 0}}, {{0, 50}, {0, 100}, {100, 100}, {100, 0}, {50, 0}}},  // closing segment
        {{100, 0}, {0, 100}, {{100, 0}, {100, 100}, {0, 100}}, {{100, 0}, {0, 0}, {0, 100}}},
        {{100, 0}, {100, 0}, {{100, 0}, {100, 100}, {0, 100}, {0, 0}, {100, 0}},
         {{100, 0}, {0, 0}, {0, 100}, {100, 100}, {100, 0}}},  // once round
    };
    for (const OutlineCase& c : cases) {
        CPointList out;
        ASSERT_TRUE(GetClosedOutlinePartFwd(kUpm, kSquare, c.p1, c.p2, out));
        EXPECT_EQ(out, c.fwd) << c.p1.x << "," << c.p1.y << " -> " << c.p2.x << "," << c.p2.y;
        ASSERT_TRUE(GetClosedOutlinePartBack(kUpm, kSquare, c.p1, c.p2, out));
        EXPECT_EQ(out, c.back) << c.p1.x << "," << c.p1.y << " -> " << c.p2.x << "," << c.p2.y;
        // Both parts together are the whole perimeter.
        CPointList f, b;
        GetClosedOutlinePartFwd(kUpm, kSquare, c.p1, c.p2, f);
        GetClosedOutlinePartBack(kUpm, kSquare, c.p1, c.p2, b);
        if (c.p1 != c.p2) {
            EXPECT_EQ(PolylineLength(f) + PolylineLength(b), ClosedPolylineLength(kSquare));
        }
    }
}

TEST(ClosedOutlinePart, PointOffTheOutlineFailsAndLeavesOutput) {
    CPointList out{{7, 7}};
    EXPECT_FALSE(GetClosedOutlinePartFwd(kUpm, kSquare, CPoint(50, 6), CPoint(100, 50), out));
    EXPECT_FALSE(GetClosedOutlinePartBack(kUpm, kSquare, CPoint(50, 0), CPoint(50, 50), out));
    EXPECT_FALSE(GetClosedOutlinePartFwd(kUpm, {{0, 0}, {100, 0}}, CPoint(50, 0), CPoint(100, 0), out));
    EXPECT_EQ(out, (CPointList{{7, 7}}));
}

TEST(ClosedOutlinePart, FollowsPositiveAreaWhicheverWayTheOutlineRuns) {
    CPointList reversed;
    ReverseClosedPointList(kSquare, reversed);
    ASSERT_TRUE(IsClockwise(reversed));
    CPointList a, b;
    ASSERT_TRUE(GetClosedOutlinePart(kUpm, kSquare, CPoint(50, 0), CPoint(100, 50), a));
    ASSERT_TRUE(GetClosedOutlinePart(kUpm, reversed, CPoint(50, 0), CPoint(100, 50), b));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, (CPointList{{50, 0}, {100, 0}, {100, 50}}));
}

TEST(ClosedOutlinePart, ViaPicksTheDirectionThroughB) {
    CPointList out;
    ASSERT_TRUE(GetClosedOutlinePartVia(kUpm, kSquare, CPoint(50, 0), CPoint(100, 100), CPoint(0, 50), out));
    EXPECT_EQ(out, (CPointList{{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}}));
    ASSERT_TRUE(GetClosedOutlinePartVia(kUpm, kSquare, CPoint(50, 0), CPoint(0, 0), CPoint(0, 50), out));
    EXPECT_EQ(out, (CPointList{{50, 0}, {0, 0}, {0, 50}}));
    // B on C's point: never met before C, so the backward way.
    ASSERT_TRUE(GetClosedOutlinePartVia(kUpm, kSquare, CPoint(50, 0), CPoint(0, 50), CPoint(0, 50), out));
    EXPECT_EQ(out, (CPointList{{50, 0}, {0, 0}, {0, 50}}));
    CPointList kept{{1, 1}};
    EXPECT_FALSE(GetClosedOutlinePartVia(kUpm, kSquare, CPoint(50, 0), CPoint(50, 50), CPoint(0, 50), kept));
    EXPECT_EQ(kept, (CPointList{{1, 1}}));
}

const CPointList kZigzag{{0, 0}, {100, 0}, {100, 100}, {200, 100}};

TEST(PolylinePart, AlwaysFromP1ToP2) {
    struct Case {
        CPoint p1, p2;
        CPointList part;
    };
    const Case cases[] = {
        {{50, 0}, {100, 50}, {{50, 0}, {100, 0}, {100, 50}}},
        {{100, 50}, {50, 0}, {{100, 50}, {100, 0}, {50, 0}}},
        {{150, 102}, {0, 0}, {{150, 100}, {100, 100}, {100, 0}, {0, 0}}},  // projected in whole units
        {{100, 0}, {100, 0}, {{100, 0}}},
        {{30, 0}, {30, 0}, {{30, 0}}},
    };
    for (const Case& c : cases) {
        CPointList out;
        ASSERT_TRUE(GetPolylinePart(kUpm, kZigzag, c.p1, c.p2, out));
        EXPECT_EQ(out, c.part) << c.p1.x << "," << c.p1.y << " -> " << c.p2.x << "," << c.p2.y;
    }
    CPointList out{{9, 9}};
    EXPECT_FALSE(GetPolylinePart(kUpm, kZigzag, CPoint(50, 50), CPoint(0, 0), out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(GetPolylinePartLength(kUpm, CPoint(50, 0), CPoint(100, 50), kZigzag), 100);
    EXPECT_EQ(GetPolylinePartLength(kUpm, CPoint(50, 50), CPoint(100, 50), kZigzag), 0);
}

TEST(PolylinePart, HeadTailAndTowards) {
    CPointList out;
    ASSERT_TRUE(GetPolylineHead(kUpm, kZigzag, CPoint(100, 50), out));
    EXPECT_EQ(out, (CPointList{{0, 0}, {100, 0}, {100, 50}}));
    ASSERT_TRUE(GetPolylineTail(kUpm, kZigzag, CPoint(100, 50), out));
    EXPECT_EQ(out, (CPointList{{100, 50}, {100, 100}, {200, 100}}));
    ASSERT_TRUE(GetPolylineHead(kUpm, kZigzag, CPoint(100, 0), out));  // at a vertex
    EXPECT_EQ(out, (CPointList{{0, 0}, {100, 0}}));
    ASSERT_TRUE(GetPolylineTail(kUpm, kZigzag, CPoint(200, 100), out));  // at the last vertex
    EXPECT_EQ(out, (CPointList{{200, 100}}));
    // A closed polyline: the head to its last point and the tail from its
    // first point are the whole polyline.
    const CPointList ring{{0, 0}, {100, 0}, {100, 100}, {0, 0}};
    ASSERT_TRUE(GetPolylineHead(kUpm, ring, CPoint(0, 0), out));
    EXPECT_EQ(out, ring);
    ASSERT_TRUE(GetPolylineHead(kUpm, ring, CPoint(100, 50), out));
    EXPECT_EQ(out, (CPointList{{0, 0}, {100, 0}, {100, 50}}));
    ASSERT_TRUE(GetPolylineTail(kUpm, ring, CPoint(0, 0), out));
    EXPECT_EQ(out, ring);
    EXPECT_FALSE(GetPolylineHead(kUpm, kZigzag, CPoint(50, 50), out));
    EXPECT_TRUE(out.empty());

    ASSERT_TRUE(GetPolylineFromPointToward(kUpm, CPoint(100, 50), CPoint(150, 100), kZigzag, out));
    EXPECT_EQ(out, (CPointList{{100, 50}, {100, 100}, {150, 100}, {200, 100}}));
    ASSERT_TRUE(GetPolylineFromPointToward(kUpm, CPoint(100, 50), CPoint(50, 0), kZigzag, out));
    EXPECT_EQ(out, (CPointList{{100, 50}, {100, 0}, {50, 0}, {0, 0}}));
}

TEST(PolylinePart, FindPointOnPart) {
    CPointList part;
    EXPECT_TRUE(FindPointOnPolylinePart(kUpm, CPoint(100, 20), CPoint(50, 0), CPoint(100, 50), kZigzag, part));
    EXPECT_EQ(part, (CPointList{{50, 0}, {100, 0}, {100, 50}}));
    EXPECT_FALSE(FindPointOnPolylinePart(kUpm, CPoint(100, 80), CPoint(50, 0), CPoint(100, 50), kZigzag, part));
    EXPECT_EQ(part.size(), 3u);  // the part is still given
}

TEST(ReplaceClosedOutlinePart, CutReplacesTheShorterPart) {
    struct Case {
        CPointList cut;
        double area;
    };
    const Case cases[] = {
        {{{30, 0}, {30, -20}, {70, -20}, {70, 0}}, 10800},   // ends on the outline: a tab added
        {{{30, 20}, {30, -20}, {70, -20}, {70, 20}}, 10800}, // ends inside: trimmed at the crossings
        {{{30, 0}, {30, 20}, {70, 20}, {70, 0}}, 9200},      // a notch cut in
    };
    for (const Case& c : cases) {
        CPointList outline = kSquare;
        ASSERT_TRUE(ReplaceClosedOutlinePart(kUpm, outline, c.cut));
        EXPECT_DOUBLE_EQ(PolygonArea(outline), c.area);
        EXPECT_EQ(outline.size(), 8u);
        EXPECT_NE(outline.front(), outline.back());
    }
}

TEST(ReplaceClosedOutlinePart, LongOutlineAndLongCut) {
    // A square of 4,000 points and a tab of about 640 points whose ends start
    // inside it: the cut is trimmed at its first crossings either end.
    CPointList outline;
    for (int x = 0; x < 100000; x += 100) outline.emplace_back(x, 0);
    for (int y = 0; y < 100000; y += 100) outline.emplace_back(100000, y);
    for (int x = 100000; x > 0; x -= 100) outline.emplace_back(x, 100000);
    for (int y = 100000; y > 0; y -= 100) outline.emplace_back(0, y);
    CPointList cut;
    for (int y = 2050; y > -20000; y -= 100) cut.emplace_back(30050, y);
    for (int x = 30050; x < 70050; x += 200) cut.emplace_back(x, -20000);
    for (int y = -20000; y <= 2050; y += 100) cut.emplace_back(70050, y);
    ASSERT_TRUE(ReplaceClosedOutlinePart(kUpm, outline, cut));
    EXPECT_DOUBLE_EQ(PolygonArea(outline), 1e10 + 40000.0 * 20000.0);
    EXPECT_NE(std::find(outline.begin(), outline.end(), CPoint(30050, 0)), outline.end());
    EXPECT_NE(std::find(outline.begin(), outline.end(), CPoint(70050, 0)), outline.end());
    EXPECT_EQ(std::find(outline.begin(), outline.end(), CPoint(30050, 2050)), outline.end());
}

TEST(ReplaceClosedOutlinePart, EqualPartsKeepTheForwardOne) {
    CPointList outline = kSquare;
    ASSERT_TRUE(ReplaceClosedOutlinePart(kUpm, outline, {{50, 0}, {50, 50}, {50, 100}}));
    EXPECT_EQ(outline, (CPointList{{50, 0}, {100, 0}, {100, 100}, {50, 100}, {50, 50}}));
}

TEST(ReplaceClosedOutlinePart, DegenerateCuts) {
    CPointList outline = kSquare;
    EXPECT_FALSE(ReplaceClosedOutlinePart(kUpm, outline, {{50, 0}}));
    EXPECT_FALSE(ReplaceClosedOutlinePart(kUpm, outline, {{20, 20}, {80, 80}}));  // never reaches the outline
    EXPECT_EQ(outline, kSquare);
    // Both ends trimmed to the same crossing: nothing to replace.
    EXPECT_TRUE(ReplaceClosedOutlinePart(kUpm, outline, {{50, 20}, {50, -20}, {50, 20}}));
    EXPECT_EQ(outline, kSquare);
}

}  // namespace
