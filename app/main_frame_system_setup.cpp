// "系统设置(S)...": the settings sheet. It opens directly: a built-in access
// code would protect nothing, since anyone can read it from the program.
#include <QAction>

#include "app/design_view.h"
#include "app/display_sync.h"
#include "app/main_frame.h"
#include "dialogs/settings/system_setup_sheet.h"
#include "settings/config_values.h"

void CMainFrame::OnSystemSettings() {
    // The pages write the configuration; the drawing and plotting read the
    // model-side copies, brought up to date after every OK and Apply.
    CSystemSetupSheet sheet(
        [this] {
            ApplyDisplaySettingsToModel(Config().Display);
            UpdateToolButtons();   // the tools' copy of the mark sizes
            RefreshRulersAndList();
        },
        this, 0, [this](int command) {
            QAction* action = GetAction(command);
            return action ? action->shortcut().toString(QKeySequence::PortableText) : QString();
        });
    RunServiceDialog(sheet);
}
