#include "geometry/folding.h"
#include "tests/geometry/geometry_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A piece whose top edge runs from (1000, 1000) to (0, 1000), with a dart
// opening from (600, 1000) to (400, 1000) and its point at (500, 600).
const CPointList kPiece{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
const CPointList kLeg1{{600, 1000}, {500, 600}};
const CPointList kLeg2{{400, 1000}, {500, 600}};

TEST(ShapeFoldedOpening, SymmetricDartFoldsToAPeakOnItsMiddleLine) {
    CPoint peaks[2];
    for (bool ontoLeg2 : {true, false}) {
        CPointList leg1 = kLeg1, leg2 = kLeg2, outline = kPiece;
        CPoint peak{9, 9};
        ASSERT_TRUE(ShapeFoldedOpening(kUpm, leg1, leg2, {}, outline, ontoLeg2, 5.0, peak)) << ontoLeg2;
        EXPECT_NEAR(peak.x, 500, 2);
        EXPECT_GT(peak.y, 1000);
        EXPECT_NE(std::find(outline.begin(), outline.end(), peak), outline.end());
        // The corners away from the opening stay.
        for (CPoint corner : kPiece) EXPECT_NE(std::find(outline.begin(), outline.end(), corner), outline.end());
        peaks[ontoLeg2 ? 0 : 1] = peak;
    }
    // Mirror images about the middle line x = 500.
    EXPECT_NEAR(peaks[0].x - 500, 500 - peaks[1].x, 2);
    EXPECT_NEAR(peaks[0].y, peaks[1].y, 2);
}

TEST(ShapeFoldedOpening, UnusableLegsLeaveTheOutlineAlone) {
    struct Case {
        const char* name;
        CPointList leg1, leg2;
        double tolerance;
    };
    const Case cases[] = {
        {"heads too near", {{500, 1000}, {500, 600}}, {{502, 1000}, {500, 600}}, 5.0},
        {"legs too short", {{600, 1000}, {600, 998}}, {{400, 1000}, {400, 998}}, 5.0},
        {"head off the outline", {{600, 900}, {500, 600}}, kLeg2, 5.0},
        {"no tolerance", kLeg1, kLeg2, 0.0},
        {"one-point leg", {{600, 1000}}, kLeg2, 5.0},
    };
    for (const Case& c : cases) {
        CPointList leg1 = c.leg1, leg2 = c.leg2, outline = kPiece;
        CPoint peak{9, 9};
        EXPECT_FALSE(ShapeFoldedOpening(kUpm, leg1, leg2, {}, outline, true, c.tolerance, peak)) << c.name;
        EXPECT_EQ(outline, kPiece) << c.name;
        EXPECT_EQ(peak, CPoint(0, 0)) << c.name;
    }
}

TEST(ShapeFoldedOpeningBothSides, BothSidesMeetAboveTheOpening) {
    CPointList leg1 = kLeg1, leg2 = kLeg2, outline = kPiece;
    ASSERT_TRUE(ShapeFoldedOpeningBothSides(kUpm, leg1, leg2, outline, 5.0));
    const auto top = std::max_element(outline.begin(), outline.end(), [](CPoint a, CPoint b) { return a.y < b.y; });
    EXPECT_GT(top->y, 1000);
    EXPECT_NEAR(top->x, 500, 2);
}

}  // namespace
