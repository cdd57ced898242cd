// The dividers: whole lines, two ends, a reference line, the digit keys,
// and the reverse equal distances of mode 2.
#include <gtest/gtest.h>

#include "tools/draw/construction_dialog_requests.h"
#include "tools/draw/divider_tool.h"
#include "../tool_harness.h"

namespace {

struct DividerFixture : CToolHarness {
    CTDividerPoint* dividers = Use<CTDividerPoint>();
    // The shown points the tool made (the fixture's own are hidden or listed).
    std::vector<CPoint> NewPoints(int from) const {
        std::vector<CPoint> out;
        for (int i = from; i < style->GetDesignElementCount(); ++i) {
            CGDPPrimitive* e = style->GetDesignElementAt(i);
            if (e->GetType() == kDesignPoint) out.push_back(static_cast<CGDPoint*>(e)->GetPosition(1));
        }
        return out;
    }
};

}  // namespace

TEST(DividerTool, AClickOnALineDividesItWholeByTheDigitCount) {
    struct {
        const char* keys;
        std::vector<CPoint> points;
    } cases[] = {
        {"", {{1500, 0}}},
        {"3", {{1000, 0}, {2000, 0}}},
        {"1", {{1500, 0}}},   // 0 and 1 give two parts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        DividerFixture f;
        f.AddLine({0, 0}, {3000, 0});
        const int before = f.style->GetDesignElementCount();
        f.Type(c.keys);
        f.Click({700, 0});
        EXPECT_EQ(f.NewPoints(before), c.points);
        EXPECT_EQ(f.UndoSteps(), 1);
        EXPECT_EQ(f.dividers->GetStep(), 0);
    }
}

TEST(DividerTool, TwoEndsMakeTheDivisionAndFreeEndsBecomePointsToo) {
    DividerFixture f;
    f.Type("3");
    f.Click({0, 1000});
    EXPECT_EQ(f.dividers->GetStep(), 1);
    EXPECT_EQ(f.dividers->CanUndoStep(), 1);
    f.Click({900, 1000});
    EXPECT_EQ(f.NewPoints(0), (std::vector<CPoint>{{300, 1000}, {600, 1000}, {0, 1000}, {900, 1000}}));
    // Existing points at both ends stay the only ends.
    DividerFixture g;
    g.AddPoint({0, 0}, {0, 0}, 1);
    g.AddPoint({1000, 0}, {1000, 0}, 1);
    const int before = g.style->GetDesignElementCount();
    g.Click({0, 0});
    g.Click({1000, 0});
    EXPECT_EQ(g.NewPoints(before), (std::vector<CPoint>{{500, 0}}));
}

TEST(DividerTool, ALineThroughTheFirstEndMakesTheDivisionFollowIt) {
    DividerFixture f;
    CGDPoint* a = f.AddPoint({0, 0}, {0, 0}, 1);
    CGDPoint* corner = f.AddPoint({1000, 0}, {1000, 0}, 0);
    CGDPoint* b = f.AddPoint({1000, 1000}, {1000, 1000}, 1);
    f.AddLine({a, corner, b});
    const int before = f.style->GetDesignElementCount();
    f.Click({0, 0});
    f.Click({1000, 400});   // the line through the first end: no result yet
    EXPECT_EQ(f.dividers->GetStep(), 1);
    EXPECT_EQ(f.UndoSteps(), 0);
    f.Click({1000, 1000});
    EXPECT_EQ(f.NewPoints(before), (std::vector<CPoint>{{1000, 0}}));
}

TEST(DividerTool, ModeTwoMakesTwoPointsAtTheDialogDistanceAndCancelLeavesNothing) {
    DividerFixture f;
    CGDPoint* a = f.AddPoint({0, 0});
    CGDPoint* m = f.AddPoint({1000, 0}, {1000, 0}, 1);
    CGDPoint* b = f.AddPoint({2000, 0});
    f.AddLine({a, m, b});
    EXPECT_EQ(f.dividers->OnShiftUp(), 1);
    EXPECT_EQ(f.dividers->GetMode(), 2);
    const int before = f.style->GetDesignElementCount();
    f.Click({1000, 0});
    ASSERT_EQ(f.dividers->GetStep(), 1);
    f.Move({1300, 0});
    f.Click({1300, 0});   // nothing answers: cancelled
    EXPECT_EQ(f.style->GetDesignElementCount(), before);
    EXPECT_EQ(f.dividers->GetStep(), 0);
    f.host.dialogAnswers[kReverseDivideDialog] = [](CToolDialogRequest& r) {
        auto& d = static_cast<CReverseDivideRequest&>(r);
        EXPECT_EQ(d.distance, 300);
        d.distance = 400;
        return true;
    };
    f.Click({1000, 0});
    f.Click({1300, 0});
    EXPECT_EQ(f.NewPoints(before), (std::vector<CPoint>{{1400, 0}, {600, 0}}));
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.dividers->GetMode(), 2);
}

TEST(DividerTool, TheArcSubModeMakesOneChainOfShallowArcs) {
    DividerFixture f;
    f.AddLine({0, 0}, {2000, 0});
    f.RightClick({700, 0});
    EXPECT_EQ(f.dividers->IsArcMode(), 1);
    EXPECT_EQ(f.dividers->GetArcTriples().size(), 6u);
    f.Click({700, 0});
    ASSERT_EQ(f.Curves().size(), 2u);
    CGDCurve* chain = f.Curves()[1];
    EXPECT_EQ(CToolHarness::CtrlKinds(chain), (std::vector<int>{1, 8, 1, 1, 8, 1}));
    const auto at = CToolHarness::CtrlPositions(chain, 0);
    EXPECT_EQ(at[0], CPoint(0, 0));
    EXPECT_EQ(at[2], CPoint(1000, 0));
    EXPECT_EQ(at[3], CPoint(1000, 0));
    EXPECT_EQ(at[5], CPoint(2000, 0));
    EXPECT_EQ(at[1].x, 500);
    EXPECT_EQ(std::abs(at[1].y), 250);   // a quarter of the chord off its middle
    EXPECT_EQ(f.UndoSteps(), 1);
    // The sub-mode stays for the next operation.
    EXPECT_EQ(f.dividers->IsArcMode(), 1);
}

TEST(DividerTool, ShiftClicksPlaceBothEndsExactlyOnTheLineAndTheDivisionFollowsIt) {
    DividerFixture f;
    ToolSettings().sizeDialogSwitch = 1;   // the point-position dialog places them
    f.AddLine({0, 0}, {3000, 0});
    const int before = f.style->GetDesignElementCount();
    std::vector<CPoint> places = {{600, 0}, {2100, 0}};
    f.host.dialogAnswers[kPointPositionDialog] = [&places](CToolDialogRequest& r) {
        auto& p = static_cast<CPointPositionRequest&>(r);
        p.onMove(places.front());
        places.erase(places.begin());
        return true;
    };
    f.Type("3");
    f.Click({700, 0}, MK_SHIFT);
    ASSERT_EQ(f.dividers->GetStep(), 1);
    EXPECT_EQ(f.dividers->OnShiftUp(), 0);   // past the first end: no mode switch
    f.Click({1900, 0}, MK_SHIFT);
    EXPECT_EQ(f.NewPoints(before), (std::vector<CPoint>{{1100, 0}, {1600, 0}, {600, 0}, {2100, 0}}));
    EXPECT_EQ(f.UndoSteps(), 1);
}
