// The intersecting parallel lines tool: trimming to two boundaries, then
// the tool on the style with the boundaries in either order.
#include <gtest/gtest.h>

#include "tools/draw/construction_dialog_requests.h"
#include "tools/draw/int_parallel_tool.h"
#include "../tool_harness.h"

TEST(IntParallelTrim, TableOfBoundaries) {
    struct {
        const char* name;
        CPointList p, l1, l2, out;
    } cases[] = {
        {"crossing both: cut at both", {{0, 0}, {2000, 0}}, {{500, -100}, {500, 100}}, {{1500, -100}, {1500, 100}},
         {{500, 0}, {1500, 0}}},
        {"boundaries in the other order: the same line", {{0, 0}, {2000, 0}}, {{1500, -100}, {1500, 100}},
         {{500, -100}, {500, 100}}, {{500, 0}, {1500, 0}}},
        {"ending short: extended to the boundary", {{0, 0}, {1000, 0}}, {{500, -100}, {500, 100}},
         {{1500, -100}, {1500, 100}}, {{500, 0}, {1000, 0}, {1500, 0}}},
        {"a short boundary is extended too", {{0, 0}, {2000, 0}}, {{500, 100}, {500, 300}}, {{1500, -100}, {1500, 100}},
         {{500, 0}, {1500, 0}}},
        {"no boundary line: unchanged", {{0, 0}, {2000, 0}}, {{500, 100}}, {{1500, -100}, {1500, 100}},
         {{0, 0}, {2000, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CTIntParallel::TrimToBoundaries(10, c.p, c.l1, c.l2), c.out);
    }
}

TEST(IntParallelTool, AStraightSourceBetweenTwoBoundariesGivesOneTrimmedLineInEitherOrder) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        CToolHarness f;
        ToolSettings().lengthUnit = 3;
        LastParallelValues() = CParallelMemory();
        auto* tool = f.Use<CTIntParallel>();
        CGDCurve* source = f.AddLine({0, 0}, {1000, 0});
        CGDCurve* left = f.AddLine({-300, -1000}, {-300, 1000});
        CGDCurve* right = f.AddLine({1500, -1000}, {1500, 200});   // too short to reach the parallel
        f.Click({500, 0});
        f.Click(reversed ? CPoint(1500, -500) : CPoint(-300, -500));
        f.Click(reversed ? CPoint(-300, -500) : CPoint(1500, -500));
        ASSERT_EQ(tool->GetStep(), 3);
        EXPECT_EQ(tool->CanUndoStep(), 1);
        f.Move({500, 600});
        f.Type("50");
        f.Enter();
        ASSERT_EQ(f.Curves().size(), 4u);
        CGDCurve* made = f.Curves()[3];
        EXPECT_NE(made, source);
        EXPECT_NE(made, left);
        EXPECT_NE(made, right);
        EXPECT_EQ(CToolHarness::CtrlPositions(made, 0), (std::vector<CPoint>{{-300, 500}, {1500, 500}}));
        EXPECT_EQ(f.UndoSteps(), 1);
    }
}

TEST(IntParallelTool, TheSourceAgainIsNoBoundaryAndUndoAbandonsTheOperation) {
    CToolHarness f;
    auto* tool = f.Use<CTIntParallel>();
    f.AddLine({0, 0}, {1000, 0});
    f.AddLine({-300, -1000}, {-300, 1000});
    const int before = f.style->GetDesignElementCount();
    f.Click({500, 0});
    f.Click({700, 0});   // the source itself
    EXPECT_EQ(tool->GetStep(), 1);
    f.Click({-300, -500});
    EXPECT_EQ(tool->GetStep(), 2);
    f.Click({-300, 500});   // the first boundary again
    EXPECT_EQ(tool->GetStep(), 2);
    tool->UndoStep();
    EXPECT_EQ(tool->GetStep(), 0);
    EXPECT_EQ(f.style->GetDesignElementCount(), before);
    EXPECT_EQ(f.UndoSteps(), 0);
}
