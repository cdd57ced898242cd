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
    // The rotate-pattern tool is still a placeholder.
    auto* pen = dynamic_cast<CPlaceholderTool*>(tools[47 - 1].get());
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetHost(), &host);
    EXPECT_STREQ(pen->GetClassName(), "CTRotatePattern");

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
    // The tools that exist: default, curve, rectangle, horizontal and
    // vertical line, set square, smart pen, offset point, compasses,
    // reference lines, temporary lines; the tools the pen hands selections
    // and right clicks to, built as far as the pen needs them; corner,
    // parallels, arc tangent, distance point, dividers, ellipse,
    // parallelogram, trapezoid; the adjust tool with its sub-tools for
    // points of lines, outlines, holes, pleats and component groups, and the
    // notch-turning sub-tool; the seam allowance tool, the quilting and
    // stitch line tools and the seam and edge swap; the sewing-order,
    // presser-line and stitch attribute tools; the grading tools:
    // grade-point selection, parallel intersection point, copying grade
    // values, point along a segment, parallel grading, the three equal-angle
    // tools; the sewing-template tool.
    const std::set<int> expected = {1,   3,   4,   5,   6,   7,   8,   9,   10,  12,  13,  15,  16,  17,  21,  22,  23,
                                    24,  25,  26,  27,  28,  29,  30,  31,  35,  38,  40,  45,  53,  54,  66,
                                    67,  69,  114, 115, 116, 119, 129, 131, 136, 138, 139, 140, 142, 144, 145,
                                    146, 150, 151, 153,
                                    52,  91,  97,  127, 134, 141,    // assistant-line parallel, arc, corresponding length,
                                                                // assistant lines with the border, grade labels
                                    14,    // the dart sub-tool of the adjust tool
                                    72,    // the length comparison
                                    84, 85, 88, 89,    // parallel and proportional adjusting of a handed run
                                    155,   // line grading
                                    42};   // the notch tool
    for (int no : built) EXPECT_TRUE(expected.count(no)) << no;
    EXPECT_TRUE(built.count(6));
    EXPECT_TRUE(built.count(144) && built.count(145) && built.count(146));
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
