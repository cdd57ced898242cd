// Tools driven through the test host: no window, no Qt.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/style.h"
#include "tests/tools/test_tool_host.h"
#include "tools/base/tool_table.h"

namespace {

TEST(ToolHostPlaceholder, APlaceholderToolTakesInputAndChangesNothing) {
    CGStyle style;
    style.SetStyleName("A");
    CTestToolHost host;
    host.style = &style;
    std::vector<std::unique_ptr<CKRVTool>> tools = CreateTools(&host);
    ASSERT_EQ(tools.size(), static_cast<std::size_t>(kToolCount));
    auto* pen = dynamic_cast<CPlaceholderTool*>(tools[kToolSmartPen - 1].get());
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetHost(), &host);
    EXPECT_STREQ(pen->GetClassName(), "CTIPen");

    pen->Activate();
    pen->OnMouseMove(0, CPoint(10, 20));
    pen->OnLButtonDown(MK_LBUTTON, CPoint(12, 22));
    pen->OnLButtonUp(0, CPoint(13, 23));
    pen->OnDigitDown('5');
    pen->OnEnterDown();
    pen->SetPrompt(22051);
    pen->Reset();
    pen->Deactivate();

    EXPECT_EQ(pen->GetActivationCount(), 1);
    EXPECT_EQ(pen->GetDeactivationCount(), 1);
    EXPECT_EQ(pen->GetCursorPoint(), CPoint(13, 23));
    EXPECT_EQ(host.prompts, std::vector<int>{22051});
    EXPECT_EQ(pen->GetPrompt(), 22051);
    EXPECT_EQ(host.temporaryZoomEnds, 1);   // Reset ends a temporary zoom
    // A placeholder asks for no dialog, records no undo step and leaves the style.
    EXPECT_TRUE(host.dialogsShown.empty());
    EXPECT_TRUE(host.undoSteps.empty());
    EXPECT_EQ(host.modifiedMarks, 0);
    EXPECT_EQ(style.GetStyleName(), "A");
}

TEST(ToolHostPlaceholder, EveryToolOfTheTableIsBuiltOrAPlaceholderOnTheHost) {
    CTestToolHost host;
    std::vector<std::unique_ptr<CKRVTool>> tools = CreateTools(&host);
    std::set<std::string> names;
    std::set<int> built;
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const auto& tool = tools[i];
        if (!dynamic_cast<CPlaceholderTool*>(tool.get())) built.insert(static_cast<int>(i) + 1);
        EXPECT_EQ(tool->GetHost(), &host);
        EXPECT_STREQ(tool->GetClassName(), ToolClassName(static_cast<int>(i) + 1));
        names.insert(tool->GetClassName());
    }
    // The drafting tools that exist: curve, rectangle, horizontal and
    // vertical line, set square, offset point, compasses; and the
    // sewing-template tool.
    for (int no : built) EXPECT_TRUE(std::set<int>({3, 4, 5, 6, 22, 38, 142}).count(no)) << no;
    EXPECT_TRUE(built.count(6));
    EXPECT_TRUE(built.count(142));
    // Two scissors objects share a class; every other class is there once.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kToolCount - 1));
}

// The values of a small renaming dialog.
struct CRenameRequest : CToolDialogRequest {
    static constexpr int kDialogId = 9001;
    CRenameRequest() : CToolDialogRequest(kDialogId) {}
    std::string name;
};

// A tool of this test: a click asks for a name and renames the style in
// one undo step.
class CRenameTool : public CKRVTool {
public:
    using CKRVTool::CKRVTool;
    int OnLButtonDown(unsigned /*flags*/, CPoint /*point*/) override {
        CRenameRequest request;
        request.name = m_pHost->GetStyle()->GetStyleName();
        CUndoStep step(m_pHost->GetUndoSink());
        if (!m_pHost->RunToolDialog(request)) return 0;   // cancelled: the step is dropped
        m_pHost->GetStyle()->SetStyleName(request.name);
        step.Commit();
        m_pHost->InvalidateView();
        return 1;
    }
};

TEST(ToolHostDialogs, TheHostAnswersDialogsFromItsTableAndKeepsOneStepPerChange) {
    CGStyle style;
    style.SetStyleName("before");
    CTestToolHost host;
    host.style = &style;
    CRenameTool tool(&host);

    tool.OnLButtonDown(MK_LBUTTON, CPoint(1, 1));   // no answer in the table: cancelled
    EXPECT_EQ(style.GetStyleName(), "before");
    EXPECT_TRUE(host.undoSteps.empty());
    EXPECT_EQ(host.modifiedMarks, 0);

    std::string shownName;
    host.dialogAnswers[CRenameRequest::kDialogId] = [&](CToolDialogRequest& r) {
        auto& rename = static_cast<CRenameRequest&>(r);
        shownName = rename.name;
        rename.name = "after";
        return true;
    };
    tool.OnLButtonDown(MK_LBUTTON, CPoint(1, 1));
    EXPECT_EQ(shownName, "before");
    EXPECT_EQ(style.GetStyleName(), "after");
    ASSERT_EQ(host.undoSteps.size(), 1u);
    EXPECT_EQ(host.undoSteps[0]->GetStyleName(), "before");   // the state before the change
    EXPECT_EQ(host.invalidations, 1);
    EXPECT_EQ(host.dialogsShown, (std::vector<int>{CRenameRequest::kDialogId, CRenameRequest::kDialogId}));
}

}  // namespace
