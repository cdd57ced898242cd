// The offset point tool driven through the harness.
#include <gtest/gtest.h>

#include "tools/draw/draw_dialog_requests.h"
#include "tools/draw/offset_point_tool.h"
#include "../tool_harness.h"

namespace {

struct OffsetFixture : CToolHarness {
    CTOffsetPoint* offset = Use<CTOffsetPoint>();
    CGDPoint* base = AddPoint({1000, 1000}, {1200, 1000}, 1);
    OffsetFixture() { ToolSettings().lengthUnit = 3; }   // mm
};

}  // namespace

TEST(OffsetPointTool, TypedOffsetsTakeTheSideOfTheCursorAndTheLegsFollowTheBasePoint) {
    OffsetFixture f;
    f.offset->SetLegsMode(1);
    f.Click({1000, 1000});
    ASSERT_EQ(f.offset->GetStep(), 1);
    f.Move({500, 500});   // left of and above the base point
    f.Type("30");
    f.Enter();
    ASSERT_EQ(f.offset->PickContext().m_tipTexts.size(), 2u);
    EXPECT_EQ(f.offset->PickContext().m_tipTexts[1].m_strText, " CY=?");
    f.Type("20");
    f.Enter();
    ASSERT_EQ(f.Curves().size(), 2u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[0], 0), (std::vector<CPoint>{{1000, 800}, {700, 800}}));
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[1], 0), (std::vector<CPoint>{{700, 800}, {700, 1000}}));
    // The new point is a free point: the same place in every size.
    EXPECT_EQ(f.Curves()[0]->GetCtrlPointAt(1)->designPoint->GetPosition(1), CPoint(700, 800));
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(OffsetPointTool, TheDialogGivesTheOffsetAndCancelLeavesNothing) {
    OffsetFixture f;
    const int before = f.style->GetDesignElementCount();
    f.Click({1000, 1000});
    f.Click({1400, 1300});   // no answer: cancelled
    EXPECT_EQ(f.host.dialogsShown, std::vector<int>{kOffsetPointDialog});
    EXPECT_EQ(f.style->GetDesignElementCount(), before);
    EXPECT_EQ(f.offset->GetStep(), 0);
    f.host.dialogAnswers[kOffsetPointDialog] = [](CToolDialogRequest& r) {
        auto& q = static_cast<CTwoLengthsRequest&>(r);
        EXPECT_EQ(q.first, 400);
        EXPECT_EQ(q.second, 300);
        q.first = 100;
        q.second = 0;
        return true;
    };
    f.Click({1000, 1000});
    f.Click({1400, 1300});
    ASSERT_EQ(f.style->GetDesignElementCount(), before + 1);   // the point only
    auto* made = static_cast<CGDPoint*>(f.style->GetDesignElementAt(before));
    EXPECT_EQ(made->GetPosition(0), CPoint(1100, 1000));
    EXPECT_TRUE(made->IsVisible());
}

TEST(OffsetPointTool, ALegOfLengthZeroIsLeftOut) {
    OffsetFixture f;
    f.offset->SetLegsMode(1);
    f.Click({1000, 1000});
    f.Move({1500, 1500});
    f.Type("50");
    f.Enter();
    f.Type("0");
    f.Enter();
    ASSERT_EQ(f.Curves().size(), 1u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[0], 0), (std::vector<CPoint>{{1000, 1000}, {1500, 1000}}));
}
