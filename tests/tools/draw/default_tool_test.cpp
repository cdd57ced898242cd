// The default tool: the rulers' zero point and the real-size zoom.
#include <gtest/gtest.h>

#include "tools/draw/default_tool.h"
#include "../tool_harness.h"

TEST(DefaultTool, ALeftClickSetsTheRulerZeroAtTheSnappedPointAndRecordsNoUndo) {
    CToolHarness f;
    f.Use<CTDefaultTool>();
    f.AddPoint({1000, 1000}, {1000, 1000}, 1);
    CGPattern* piece = f.AddPiece(6000, 4000, CPoint(-8000, -3000), 0.6);
    f.Click({1210, 1480});   // empty drawing area: the cursor's model position
    f.Click({1020, 990});    // near the point: on it
    // The corner of a turned piece: where it is shown on the screen.
    f.ClickView(piece->PatternToView({6000, 0}));
    ASSERT_EQ(f.host.rulerOrigins.size(), 3u);
    EXPECT_EQ(f.host.rulerOrigins[0], CPoint(1210, 1480));
    EXPECT_EQ(f.host.rulerOrigins[1], CPoint(1000, 1000));
    double x = 0, y = 0;
    piece->PatternToViewD({6000, 0}, x, y);
    const CPoint shown = f.style->ViewToModelPtD(x, y);   // within a pixel
    EXPECT_NEAR(f.host.rulerOrigins[2].x, shown.x, kHarnessScale);
    EXPECT_NEAR(f.host.rulerOrigins[2].y, shown.y, kHarnessScale);
    EXPECT_EQ(f.UndoSteps(), 0);
}

TEST(DefaultTool, ARightClickZoomsToRealSize) {
    CToolHarness f;
    f.Use<CTDefaultTool>();
    f.RightClick({500, 500});
    EXPECT_EQ(f.host.realSizeZooms, 1);
    EXPECT_TRUE(f.host.rulerOrigins.empty());
}
