#include "geometry/extended_intersections.h"

#include <gtest/gtest.h>

#include "geometry/joined_parts.h"
#include "tests/geometry/geometry_test_support.h"

namespace {


TEST(IntersectRayPolylineExtended, MeetsTheLineOrItsExtensions) {
    struct Case {
        CPoint start, direction;
        CPointList list;
        bool found;
        CPoint expected;
    };
    const CPointList shortLine{{0, 0}, {100, 0}};
    const Case cases[] = {
        {{50, -100}, {50, -50}, shortLine, true, {50, 0}},      // a plain crossing
        {{500, -100}, {500, -50}, shortLine, true, {500, 0}},   // beyond the tail
        {{-300, 100}, {-300, 50}, shortLine, true, {-300, 0}},  // before the head
        {{500, -100}, {500, -150}, shortLine, false, {}},       // pointing away
        {{0, 50}, {100, 50}, shortLine, false, {}},             // parallel
        {{0, 0}, {0, 0}, shortLine, false, {}},                 // no direction
    };
    for (const Case& c : cases) {
        CPoint out{7, 7};
        EXPECT_EQ(IntersectRayPolylineExtended(kUpm, c.start, c.direction, c.list, out), c.found);
        EXPECT_EQ(out, c.found ? c.expected : CPoint(7, 7));
    }
}

TEST(IntersectPolylinesExtended, CrossingFirstThenTheNearestExtension) {
    CPoint out;
    ASSERT_TRUE(IntersectPolylinesExtended(kUpm, {{0, 0}, {100, 0}}, {{50, -50}, {50, 50}}, out));
    EXPECT_EQ(out, CPoint(50, 0));
    ASSERT_TRUE(IntersectPolylinesExtended(kUpm, {{0, 0}, {100, 0}}, {{300, 50}, {300, 200}}, out));
    EXPECT_EQ(out, CPoint(300, 0));
    out = {7, 7};
    EXPECT_FALSE(IntersectPolylinesExtended(kUpm, {{0, 0}, {100, 0}}, {{0, 50}, {100, 50}}, out));
    EXPECT_FALSE(IntersectPolylinesExtended(kUpm, {{0, 0}}, {{0, 50}, {100, 50}}, out));
    EXPECT_EQ(out, CPoint(7, 7));
}

TEST(GetPolylinePartJoined, JoinsOffPointsAtTheNearerEnd) {
    struct Case {
        CPoint a, b;
        CPointList part, joined;
    };
    const CPointList line{{0, 0}, {100, 0}, {200, 0}};
    const Case cases[] = {
        {{50, 0}, {150, 0}, {{50, 0}, {100, 0}, {150, 0}}, line},
        {{300, 0}, {400, 0}, {{300, 0}, {400, 0}}, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}},
        {{400, 0}, {300, 0}, {{400, 0}, {300, 0}}, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}},
        {{5, 5}, {5, 5}, line, line},
    };
    for (const Case& c : cases) {
        CPointList list = line, joined;
        GetPolylinePartJoined(kUpm, c.a, c.b, list, joined);
        EXPECT_EQ(list, c.part);
        EXPECT_EQ(joined, c.joined);
    }
    EXPECT_TRUE(IsPointOnPolylineInterior(kUpm, {100, 0}, line));
    EXPECT_TRUE(IsPointOnPolylineInterior(kUpm, {150, 1}, line));
    EXPECT_FALSE(IsPointOnPolylineInterior(kUpm, {150, 40}, line));
}

}  // namespace
