#include <gtest/gtest.h>

#include "stitch_test_support.h"
#include "templates/stitch/stitch_preview.h"

TEST(StitchPreview, SizeOfADesignAtOneHundredFiftyDots) {
    CStitchList list = {MakeStitchRecord(0, 0, kStitchFnNone, kStitchMoveStitch),
                        MakeStitchRecord(1000, 500, kStitchFnNone, kStitchMoveStitch)};
    const CStitchPreviewPlan plan = PlanStitchPreview(list, 150);
    EXPECT_EQ(plan.width, 593);
    EXPECT_EQ(plan.height, 298);
    EXPECT_EQ(plan.pixelsPerMetre, 5906);
    ASSERT_EQ(plan.strokes.size(), 1u);
    // An unreadable file is the blank 2 x 2 picture.
    const CStitchPreviewPlan blank = PlanStitchPreviewFile((StitchScratchDir() / "missing.dst").string(), 150);
    EXPECT_EQ(blank.width, 2);
    EXPECT_EQ(blank.height, 2);
    EXPECT_TRUE(blank.strokes.empty());
}

TEST(StitchPreview, ShadesOfThePalette) {
    EXPECT_EQ(StitchShade(13).centre, 0xAFAFAFu);   // black thread: grey centre
    EXPECT_EQ(StitchShade(13).edge, 0u);
    EXPECT_EQ(StitchShade(25).centre, StitchShade(5).centre);
    EXPECT_EQ(StitchShade(-1).centre, StitchShade(0).centre);
    EXPECT_EQ(StitchShade(0).edge, static_cast<COLORREF>(static_cast<int>(0xFF * 0.628)) << 8);
}

TEST(StitchPreview, ColourChangesAndJumpRunsLeaveGaps) {
    const auto stitch = [](double x) { return MakeStitchRecord(x, 0, kStitchFnNone, kStitchMoveStitch); };
    const auto jump = [](double x) { return MakeStitchRecord(x, 0, kStitchFnNone, kStitchMoveJump); };
    CStitchList list = {stitch(0), stitch(100), MakeStitchRecord(100, 0, kStitchFnColour, kStitchMoveJump, 4),
                        stitch(200), jump(250), jump(300), stitch(350), jump(400), jump(450), jump(500), stitch(550),
                        MakeStitchRecord(550, 0, kStitchFnNone, kStitchMoveZeroStitch), stitch(600)};
    const CStitchPreviewPlan plan = PlanStitchPreview(list, 254);   // one pixel per 0.1 mm
    std::vector<std::pair<int, int>> drawn;
    for (const CStitchStroke& s : plan.strokes) drawn.emplace_back(s.from.x, s.to.x);
    // 0-100; no thread across the colour change; two jumps are one thread
    // (200-350); three jumps leave a gap; the zero-length stitch draws nothing.
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, 101}, {201, 351}, {551, 601}}));
    EXPECT_EQ(plan.strokes[1].colour, 4);
}

TEST(StitchPreview, AHugeDesignGivesTheBlankPicture) {
    CStitchList list = {MakeStitchRecord(0, 0, kStitchFnNone, kStitchMoveStitch),
                        MakeStitchRecord(1e9, 1e9, kStitchFnNone, kStitchMoveStitch)};
    const CStitchPreviewPlan plan = PlanStitchPreview(list, 150);
    EXPECT_EQ(plan.width, 2);
    EXPECT_TRUE(plan.strokes.empty());
}
