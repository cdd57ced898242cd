#include "app/grading_scope_dialog.h"

#include "app/design_view.h"
#include "app/pattern_scope_dialog.h"
#include "tools/grading/grading_dialog_requests.h"

void RegisterGradingScopeDialog(CDesignView* view) {
    view->SetToolDialogRunner(kPatternScopeDialog, [](CToolDialogRequest& r, QWidget* parent) {
        auto& request = static_cast<CPatternScopeRequest&>(r);
        CSelectPatternDlg dialog(QString::fromStdString(request.title), request.scope, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
        request.scope = dialog.GetScope();
        return true;
    });
}
