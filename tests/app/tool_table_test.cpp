#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/design_view.h"
#include "tools/base/tool_table.h"
#include "settings/config_values.h"

namespace {

CPlaceholderTool* Placeholder(CKRVTool* tool) { return dynamic_cast<CPlaceholderTool*>(tool); }

TEST(ToolTable, EveryToolExistsOnceAndTheSmartPenStarts) {
    CDesignView view;
    std::set<CKRVTool*> tools;
    for (int no = 1; no <= kToolCount; ++no) tools.insert(view.GetTool(no));
    EXPECT_EQ(tools.size(), 166u);
    EXPECT_EQ(tools.count(nullptr), 0u);
    EXPECT_EQ(view.GetCurrentTool(), view.GetTool(kToolSmartPen));
    EXPECT_STREQ(view.GetCurrentTool()->GetClassName(), "CTIPen");
    EXPECT_EQ(view.GetCurrentCommand(), 24221);
    EXPECT_EQ(view.GetCursorId(), 625);
    EXPECT_EQ(Placeholder(view.GetTool(kToolScissors))->GetOptionFlag(), 1);
    EXPECT_EQ(Placeholder(view.GetTool(kToolScissorsReplace))->GetOptionFlag(), 0);
    EXPECT_STREQ(view.GetTool(kToolScissorsReplace)->GetClassName(), "CTScissors_R");
    EXPECT_EQ(g_pDesignView, &view);
}

TEST(ToolTable, ToolsBuiltOnlyForThePensHandOversKeepTheirCommandsDisabled) {
    CDesignView view;
    EXPECT_TRUE(view.IsToolBuilt(kToolSmartPen));
    EXPECT_STREQ(view.GetTool(7)->GetClassName(), "CTEraser");
    for (int no : {7, 23, 24, 25, 27, 28, 31, 153}) EXPECT_FALSE(view.IsToolBuilt(no)) << no;
}

TEST(ToolTable, DeclarationOrderIsAPermutation) {
    std::vector<int> order(ToolDeclarationOrder().begin(), ToolDeclarationOrder().end());
    EXPECT_EQ(order[36], 39);
    EXPECT_EQ(order[142], 147);
    std::sort(order.begin(), order.end());
    for (int i = 0; i < kToolCount; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i + 1);
}

TEST(ToolTable, GuardedCommandsSkipTheCurrentToolAndRestartingOnesRestartIt) {
    CDesignView view;
    // A placeholder in the pen's slot counts the view's calls.
    view.ReplaceTool(kToolSmartPen, std::make_unique<CPlaceholderTool>(&view, "CTIPen"));
    auto* pen = Placeholder(view.GetTool(kToolSmartPen));
    EXPECT_TRUE(view.OnToolCommand(24221));
    EXPECT_EQ(pen->GetActivationCount(), 0);
    EXPECT_EQ(pen->GetDeactivationCount(), 0);

    ASSERT_TRUE(view.OnToolCommand(24017));   // tapered dart, a restarting row
    auto* dart = Placeholder(view.GetCurrentTool());
    EXPECT_STREQ(dart->GetClassName(), "CTFastigiateDart");
    EXPECT_EQ(pen->GetDeactivationCount(), 1);
    view.OnToolCommand(24017);
    EXPECT_EQ(dart->GetActivationCount(), 2);
    EXPECT_EQ(dart->GetDeactivationCount(), 1);
    EXPECT_EQ(view.GetCursorId(), 609);

    EXPECT_FALSE(view.OnToolCommand(12345));
}

TEST(ToolTable, CommandsThatStoreAnotherCommandOrCursor) {
    CDesignView view;
    view.OnToolCommand(24705);   // curve stretch keeps the curve-adjust button pressed
    EXPECT_EQ(view.GetCurrentCommand(), 24449);
    EXPECT_EQ(view.GetCursorId(), 778);
    view.OnToolCommand(24567);
    EXPECT_EQ(view.GetCurrentCommand(), 24220);
    EXPECT_EQ(view.GetCursorId(), 589);
    view.SetAdjustToolMode(true);
    view.OnToolCommand(24220);   // the same tool: guarded, nothing changes
    EXPECT_EQ(view.GetCursorId(), 589);
    view.OnToolCommand(24201);
    CKRVTool* first = view.GetCurrentTool();
    view.OnToolCommand(24761);
    EXPECT_NE(view.GetCurrentTool(), first);
    EXPECT_STREQ(view.GetCurrentTool()->GetClassName(), first->GetClassName());
}

TEST(ToolTable, CursorStyleMakesEveryCursorThePlainOne) {
    Config().ViewCursorStyle = 1;
    CDesignView view;
    EXPECT_EQ(view.GetCursorId(), 617);
    view.OnToolCommand(24200);
    EXPECT_EQ(view.GetCursorId(), 617);
    Config().ViewCursorStyle = 0;
}

}  // namespace

namespace {

TEST(ViewCommands, EqualPartsTakeOnlyCountsAboveOne) {
    CDesignView view;
    const std::pair<const char*, int> cases[] = {{"1", 2}, {"0", 2}, {"", 2}, {"abc", 2}, {"5", 5}, {"7 parts", 7}, {"-3", 7}};
    for (auto [text, expected] : cases) {
        view.SetEqualPartsFromText(text);
        EXPECT_EQ(view.GetEqualParts(), expected) << text;
    }
}

TEST(ViewCommands, UndoAndCancelAddressTheZoomToolDuringTheTemporaryZoom) {
    CDesignView view;
    int documentUndos = 0;
    view.SetDocumentUndo([&] { ++documentUndos; }, [] {}, [] { return true; });
    view.OnUndo();
    EXPECT_EQ(documentUndos, 1);
    view.OnKeyDown(0x20, 0, false);   // Space: the smart pen lets the view zoom
    ASSERT_TRUE(view.IsTempZoom());
    view.OnUndo();
    EXPECT_EQ(documentUndos, 1);
    view.OnKeyUp(0x20, 0);
    EXPECT_FALSE(view.IsTempZoom());
}

}  // namespace
