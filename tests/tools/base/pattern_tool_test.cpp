#include "tools/base/pattern_tool.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/recording_draw_context.h"
#include "tests/tools/base/grade_run_fixture.h"
#include "tests/tools/test_tool_host.h"

namespace {

TEST(PatternToolClicks, PressOnOnePointReleaseOnAnotherTakesTheRun) {
    GradeRunFixture f;
    CTestToolHost host;
    host.style = f.style.get();
    CPatternTool tool(&host, kRunOutlineGrade | kRunLineGrade);
    tool.OnMouseMove(0, {1003, 998});
    EXPECT_TRUE(tool.HasSnap());
    tool.OnLButtonDown(MK_LBUTTON, {1003, 998});   // point 5
    EXPECT_EQ(tool.CanUndoStep(), 1);
    tool.OnMouseMove(MK_LBUTTON, {700, 300});
    CRecordingDrawContext dc(DrawKind::Plain);
    tool.Draw(&dc);
    EXPECT_GE(dc.records.size(), 2u);   // the first point's marker and the rubber line
    tool.OnLButtonUp(0, {502, 4});                 // point 2
    ASSERT_TRUE(tool.LastButtonUpTook());
    EXPECT_EQ(f.RingOf(tool.GetSelection()), f.RingPoints({2, 3, 4, 5}));
    EXPECT_EQ(tool.CanUndoStep(), 0);
    EXPECT_GT(host.invalidations, 0);
}

TEST(PatternToolClicks, BandCancelAndPlainMode) {
    GradeRunFixture f;
    CTestToolHost host;
    host.style = f.style.get();
    CPatternTool tool(&host, kRunOutlineGrade | kRunLineGrade);
    tool.OnLButtonDown(MK_LBUTTON, {-20, -20});
    tool.OnMouseMove(MK_LBUTTON, {450, 600});
    tool.OnLButtonUp(0, {450, 600});
    ASSERT_TRUE(tool.LastButtonUpTook());
    EXPECT_EQ(tool.GetSelection().size(), 4u);

    tool.OnLButtonDown(MK_LBUTTON, {0, 2});
    EXPECT_EQ(tool.CanUndoStep(), 1);
    tool.Cancel();
    EXPECT_EQ(tool.CanUndoStep(), 0);
    EXPECT_TRUE(tool.GetSelection().empty());

    CPatternTool plain(&host, 0);
    plain.OnLButtonDown(MK_LBUTTON, {0, 2});
    plain.OnLButtonUp(0, {0, 2});
    EXPECT_FALSE(plain.LastButtonUpTook());
    EXPECT_EQ(plain.CanUndoStep(), 0);
    EXPECT_EQ(plain.GetCursorPoint(), CPoint(0, 2));
}

}  // namespace
