#include <gtest/gtest.h>

#include "model/laser_path_rec.h"
#include "test_kinds.h"

namespace {

// A laser template whose two paths the test sets.
class TestLaserTemplate : public CGPPrimitive {
public:
    TestLaserTemplate(CGPattern* pattern) : CGPPrimitive(pattern, kLaserTemplate) {}
    bool GetSizeFirstPath(int, CPointList& out) override { out = first; return !out.empty(); }
    bool GetSizeSecondPath(int, CPointList& out) override { out = second; return !out.empty(); }
    CPointList first, second;
};

TEST(LaserPathRec, PathsCloseAndOnlyLongPathsGetArrays) {
    struct Case { CPointList first, second; size_t firstSize; bool firstArray, secondArray, kept; };
    const CPointList triangle = {{0, 0}, {10, 0}, {0, 10}};
    const CPointList closedTriangle = {{0, 0}, {10, 0}, {0, 10}, {0, 0}};
    const CPointList segment = {{0, 0}, {10, 0}};
    const Case cases[] = {
        {triangle, {}, 4, true, false, true},         // closed to 4 points: an array
        {closedTriangle, segment, 4, true, false, true},
        {segment, segment, 2, false, false, false},   // too short to close or keep
        {{}, triangle, 0, false, true, true},
    };
    auto style = MakeStyle(1);
    CGPattern pattern(style.get());
    TestLaserTemplate laser(&pattern);
    for (const Case& c : cases) {
        laser.first = c.first;
        laser.second = c.second;
        CGLaserPathRec rec;
        EXPECT_EQ(rec.Fill(0, &laser), c.kept);
        EXPECT_EQ(rec.size, 0);
        EXPECT_EQ(rec.element, &laser);
        EXPECT_EQ(rec.firstPath.size(), c.firstSize);
        EXPECT_EQ(!rec.firstPoints.empty(), c.firstArray);
        EXPECT_EQ(!rec.secondPoints.empty(), c.secondArray);
    }
}

TEST(LaserPathRec, AssignmentDropsTheTargetsArrays) {
    CGLaserPathRec withArrays;
    withArrays.firstPoints = {{0, 0}, {1, 0}, {1, 1}, {0, 0}};
    CGLaserPathRec empty;
    withArrays = empty;
    EXPECT_TRUE(withArrays.firstPoints.empty());
    withArrays.Reset();
    EXPECT_EQ(withArrays.size, -1);
    EXPECT_EQ(withArrays.element, nullptr);
}

}  // namespace
