// The design view as the tools' host: dialogs by request, undo steps into
// the document.
#include <gtest/gtest.h>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "doc_test_support.h"
#include "tools/base/undo_step.h"

namespace {

struct CCountRequest : CToolDialogRequest {
    static constexpr int kDialogId = 7001;
    CCountRequest() : CToolDialogRequest(kDialogId) {}
    int count = 0;
};

TEST(ViewToolHost, DialogsAreShownByTheRunnerOfTheirIdAndOthersAnswerCancel) {
    CDesignView view;
    IToolHost& host = view;
    CCountRequest request;
    request.count = 2;
    EXPECT_FALSE(host.RunToolDialog(request));   // no such dialog: cancelled
    int shownWith = -1;
    view.SetToolDialogRunner(CCountRequest::kDialogId, [&](CToolDialogRequest& r, QWidget* parent) {
        EXPECT_EQ(parent, &view);
        auto& count = static_cast<CCountRequest&>(r);
        shownWith = count.count;
        count.count = 5;
        return true;
    });
    EXPECT_TRUE(host.RunToolDialog(request));
    EXPECT_EQ(shownWith, 2);
    EXPECT_EQ(request.count, 5);
    view.SetToolDialogRunner(CCountRequest::kDialogId, nullptr);
    EXPECT_FALSE(host.RunToolDialog(request));
}

class ViewToolHostDoc : public DocTest {};

TEST_F(ViewToolHostDoc, AToolsUndoStepGoesIntoTheAttachedDocument) {
    CMainFrame frame;
    frame.AttachDocument(doc.get());
    IToolHost& host = *frame.GetDesignView();
    ASSERT_EQ(host.GetUndoSink(), doc.get());
    const std::string before = doc->GetStyle()->GetStyleName();
    {
        CUndoStep step(host.GetUndoSink());
        doc->GetStyle()->SetStyleName("renamed");
        step.Commit();
    }
    EXPECT_EQ(doc->GetUndoCount(), 1);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(doc->Undo(), 1);
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), before);
    frame.AttachDocument(nullptr);
    EXPECT_EQ(host.GetUndoSink(), nullptr);
}

}  // namespace
