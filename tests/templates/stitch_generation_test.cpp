#include <gtest/gtest.h>

#include "stitch_test_support.h"
#include "templates/stitch/stitch_generation.h"

namespace {

CStitchList BuildForExtension(const std::string& ext, int cutJumps, const CSewTemplateGroupList& groups) {
    CStitchRecord origin;
    CStitchList list;
    BuildStitchList(ext, cutJumps, groups, origin, list);
    return list;
}

int CountJumpsAt(const CStitchList& list, double x, double y) {
    int n = 0;
    for (const CStitchRecord& r : list)
        if (r.IsJump() && r.GetFunction() == kStitchFnNone && r.x == x && r.y == y) ++n;
    return n;
}

}  // namespace

TEST(StitchGeneration, TwoSewingLinesTwentyMillimetresApartGetFiveJumpsEachSide) {
    const CSewTemplateGroupList groups = {StitchGroup(kSewGroupSewing, 0, {{0, 0, 0}, {10, 0, 0}}),
                                          StitchGroup(kSewGroupSewing, 0, {{30, 0, 0}, {40, 0, 0}})};
    const CStitchList list = BuildForExtension(".dst", 3, groups);
    // 2 stitches, 5 jumps 50 units apart, 2 stitches, 5 jumps at the end, end record.
    ASSERT_EQ(list.size(), 15u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(list[2 + i].IsJump());
        EXPECT_DOUBLE_EQ(list[2 + i].x, 100.0 + 50.0 * i);
    }
    EXPECT_EQ(CountJumpsAt(list, 400.0, 0.0), 5);
    EXPECT_EQ(list.back().GetFunction(), kStitchFnEnd);
    EXPECT_TRUE(list.back().IsJump());
}

TEST(StitchGeneration, ClosingRunOfALastSewingLineDependsOnTheFormat) {
    const CSewTemplateGroupList groups = {StitchGroup(kSewGroupSewing, 0, {{0, 0, 0}, {1, 0, 0}}),
                                          StitchGroup(kSewGroupSewing, 0, {})};
    struct Case {
        const char* ext;
        int jumps;
        int cuts;
    };
    for (const Case& c : {Case{".dst", 5, 0}, Case{".dsb", 5, 0}, Case{".tbf", 5, 0}, Case{".dsr", 2, 0},
                          Case{".dsz", 0, 1}}) {
        const CStitchList list = BuildForExtension(c.ext, 3, groups);
        int cuts = 0;
        for (const CStitchRecord& r : list) cuts += r.GetSubKind() == kStitchSubCut;
        EXPECT_EQ(CountJumpsAt(list, 10.0, 0.0), c.jumps) << c.ext;
        EXPECT_EQ(cuts, c.cuts) << c.ext;
    }
}

TEST(StitchGeneration, SeventyUnitsIsOneJumpStepWithoutTheCutMinimum) {
    const CSewTemplateGroupList groups = {StitchGroup(kSewGroupStop, 0, {{0, 0, 0}}),
                                          StitchGroup(kSewGroupStop, 0, {{7, 0, 0}})};
    EXPECT_EQ(BuildForExtension(".dsr", 3, groups).size(), 1u + 2u + 1u + 1u);
    EXPECT_EQ(BuildForExtension(".dst", 3, groups).size(), 1u + 5u + 1u + 1u);
}

TEST(StitchGeneration, NeedlesAndSpeedCodesBecomeChangeRecords) {
    // A first sewing line of needle 5 starts with a colour change; a code
    // that changes at the third point follows that stitch; a knife line
    // of needle 11 gets a colour change and no thread-cut minimum.
    const CSewTemplateGroupList groups = {
        StitchGroup(kSewGroupSewing, 5, {{0, 0, 0}, {1, 0, 0}, {2, 0, 2}, {3, 0, 2}}),
        StitchGroup(kSewGroupKnife, kSewNeedleKnife, {{3, 0, 0}, {4, 0, 0}})};
    const CStitchList list = BuildForExtension(".dst", 3, groups);
    ASSERT_GE(list.size(), 12u);
    EXPECT_EQ(list[0].GetFunction(), kStitchFnColour);
    EXPECT_EQ(list[0].GetValue(), 5);
    EXPECT_EQ(list[4].GetFunction(), kStitchFnSpeed);
    EXPECT_EQ(list[4].GetValue(), 2);
    EXPECT_DOUBLE_EQ(list[4].x, 20.0);
    EXPECT_EQ(list[6].GetFunction(), kStitchFnColour);
    EXPECT_EQ(list[6].GetValue(), kSewNeedleKnife);
    // Colour change at the same place as the target: no jump at all.
    EXPECT_EQ(list[7].GetFunction(), kStitchFnKnifeBegin);
    EXPECT_EQ(list[list.size() - 2].GetFunction(), kStitchFnKnifeEnd);
}

TEST(StitchGeneration, OriginGroupSetsTheOriginAndNoRecords) {
    CStitchRecord origin;
    CStitchList list;
    BuildStitchList(".dst", 3, {StitchGroup(kSewGroupOrigin, 0, {{-100, 100, 0}})}, origin, list);
    EXPECT_TRUE(list.empty());
    EXPECT_DOUBLE_EQ(origin.x, -1000.0);
    EXPECT_DOUBLE_EQ(origin.y, 1000.0);
    EXPECT_EQ(WriteStitchFile((StitchScratchDir() / "nothing.dst").string(), 3,
                              {StitchGroup(kSewGroupOrigin, 0, {{0, 0, 0}})}),
              StitchWriteResult::kEmpty);
    EXPECT_FALSE(std::filesystem::exists(StitchScratchDir() / "nothing.dst"));
}

TEST(StitchRecordFields, SettersKeepValuesInRange) {
    CStitchRecord r;
    struct Case {
        int value, valueBack, count, countBack;
    };
    for (const Case& c : {Case{-1, -1, 1, 1}, Case{99, 99, 15, 15}, Case{100, -1, 16, 1}, Case{-2, -1, 0, 1}}) {
        r.SetValue(c.value);
        r.SetCount(c.count);
        EXPECT_EQ(r.GetValue(), c.valueBack);
        EXPECT_EQ(r.GetCount(), c.countBack);
    }
    r.SetFunction(17);
    EXPECT_EQ(r.GetFunction(), kStitchFnNone);
    r.SetMoveKind(3);
    EXPECT_EQ(r.GetMoveKind(), kStitchMoveStitch);
}

TEST(StitchGeneration, TheThreadCutJumpCountIsHeldToItsRange) {
    const CSewTemplateGroupList groups = {StitchGroup(kSewGroupSewing, 0, {{0, 0, 0}, {1, 0, 0}})};
    struct Case {
        int cutJumps, closingJumps;
    };
    for (const Case& c : {Case{-5, 2}, Case{0, 2}, Case{2147483647, kStitchMaxCutJumps + 2}}) {
        EXPECT_EQ(CountJumpsAt(BuildForExtension(".dst", c.cutJumps, groups), 10.0, 0.0), c.closingJumps) << c.cutJumps;
    }
}
