#include "geometry/motif_lines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/polylines.h"

namespace {

const CPointList kStraight{{0, 0}, {100, 0}};
// Extent 0..9 in x: 10 units wide.
const std::vector<CPointList> kWedge{{{0, 0}, {9, 5}}};

TEST(RepeatMotifAlongPolyline, CopiesAlongAStraightPath) {
    struct Case {
        int gap;
        bool fit;
        int height;
        int count, pitch;
    };
    const Case cases[] = {
        {0, false, 0, 10, 10},  // edge to edge
        {5, false, 0, 7, 15},   // trunc(105 / 15)
        {5, true, 0, 7, 15},    // scaled by 100 / (70 + 35 - 5) = 1
        {0, false, 6, 10, 10},  // a target height equal to the drawn one changes nothing
    };
    for (const Case& c : cases) {
        std::vector<CPointList> out;
        RepeatMotifAlongPolyline(kStraight, false, kWedge, {0, 0}, c.height, c.gap, c.fit, out);
        ASSERT_EQ(out.size(), std::size_t(c.count)) << c.gap;
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(out[i], (CPointList{{c.pitch * i, 0}, {c.pitch * i + 9, 5}})) << i;
    }
}

TEST(RepeatMotifAlongPolyline, StepsThatCannotAdvanceGiveNothing) {
    for (int gap : {-10, -11}) {
        std::vector<CPointList> out{{{1, 1}}};
        RepeatMotifAlongPolyline(kStraight, false, kWedge, {0, 0}, 0, gap, false, out);
        EXPECT_TRUE(out.empty()) << gap;
    }
    std::vector<CPointList> out;
    RepeatMotifAlongPolyline({{5, 5}}, false, kWedge, {0, 0}, 0, 0, false, out);
    EXPECT_TRUE(out.empty());
}

TEST(RepeatMotifAlongPolyline, TicksStandOnThePathAcrossItsDirection) {
    const CPointList path{{0, 0}, {100, 0}, {100, 100}};
    std::vector<CPointList> out;
    RepeatMotifAlongPolyline(path, false, {{{0, 0}, {0, 10}}}, {0, 0}, 0, 9, false, out);
    ASSERT_EQ(out.size(), 20u);  // trunc((200 + 9) / 10)
    for (const CPointList& tick : out) {
        EXPECT_LE(DistancePointPolyline(tick[0], path), 1.0);
        EXPECT_NEAR(std::hypot(tick[1].x - tick[0].x, tick[1].y - tick[0].y), 10.0, 1.0);
        if (tick[0].y > 5) {  // on the rising side
            EXPECT_NEAR(tick[1].x - tick[0].x, -10, 1);
        }
        if (tick[0].x < 95) {
            EXPECT_NEAR(tick[1].y - tick[0].y, 10, 1);
        }
    }
}

TEST(RepeatMotifAlongPolyline, ClosedFitFillsTheOutline) {
    const CPointList square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    std::vector<CPointList> out;
    RepeatMotifAlongPolyline(square, true, kWedge, {0, 0}, 0, 5, true, out);
    ASSERT_EQ(out.size(), 27u);  // RoundToInt(400 / 15)
    for (const CPointList& copy : out) EXPECT_LE(DistancePointPolyline(copy[0], {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}), 1.0);
}

}  // namespace
