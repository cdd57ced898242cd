// The chord-height snap of a dragged curve point: the perpendiculars
// through the chord's equal divisions catch a target within the tolerance.
#include <gtest/gtest.h>

#include "tools/adjust/adjust_common.h"

namespace {

// The chord (0, 0)-(4000, 0) in 4 parts: perpendiculars at x = 1000, 2000
// and 3000; a target within the tolerance of one lands on it.
struct ChordCase {
    const char* name;
    CPoint target;
    bool snapped;
    CPoint expect;
    double height;
};

class ChordDivisions : public ::testing::TestWithParam<ChordCase> {};

TEST_P(ChordDivisions, TargetsNearADivisionLandOnIt) {
    const ChordCase& c = GetParam();
    CPoint target = c.target;
    double height = -1;
    EXPECT_EQ(SnapToChordDivisions({0, 0}, {4000, 0}, 4, 50, 10, target, height), c.snapped);
    EXPECT_EQ(target, c.expect);
    if (c.snapped) EXPECT_NEAR(height, c.height, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChordDivisions,
    ::testing::Values(ChordCase{"NearTheMiddle", {2030, 700}, true, {2000, 700}, 700},
                      ChordCase{"NearAQuarter", {980, -300}, true, {1000, -300}, 300},
                      ChordCase{"Between", {1500, 400}, true, {1500, 400}, 400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChordDivisionsShort, AChordUnderTheLeastLengthChangesNothing) {
    CPoint target(3, 40);
    double height = -1;
    EXPECT_FALSE(SnapToChordDivisions({0, 0}, {5, 0}, 2, 50, 10, target, height));
    EXPECT_EQ(target, CPoint(3, 40));
}

}  // namespace
