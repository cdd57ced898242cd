#include <gtest/gtest.h>

#include "tests/tools/test_tool_host.h"
#include "tools/base/krv_tool.h"

namespace {

TEST(ToolDragStart, FollowsSubToolsUpToTheAskingTool) {
    CTestToolHost host;
    CKRVTool a(&host), b(&host), c(&host);
    a.SetDragStart({5, 6}, &a);
    EXPECT_EQ(a.GetDragStart(&a), CPoint(5, 6));
    // a hands its input to b, which links back to a: b keeps the start.
    a.SetSubTool(&b);
    b.SetSubTool(&a);
    a.SetDragStart({7, 8}, &a);
    EXPECT_EQ(a.GetDragStart(&a), CPoint(7, 8));
    EXPECT_EQ(b.GetDragStart(&a), CPoint(7, 8));
    EXPECT_EQ(b.GetDragStart(&b), CPoint(5, 6));   // asked by b, the chain stops at a
    // A loop that does not pass the asking tool ends after a bounded walk.
    const CPoint either = a.GetDragStart(&c);
    EXPECT_TRUE(either == CPoint(5, 6) || either == CPoint(7, 8));
}

}  // namespace
