// "使用缺省设置": every setting back to its default, and the current theme
// of Custombar.dat holding the defaults, so that they survive the next start.
#include "app/command_text.h"
#include "app/design_view.h"
#include "app/display_sync.h"
#include "app/main_frame.h"
#include "platform/notifier.h"
#include "settings/config_defaults.h"
#include "settings/config_values.h"
#include "settings/theme_defaults.h"
#include "settings/theme_file.h"

void CMainFrame::OnDefaultSettings() {
    // A built-in access code protects nothing (anyone can read it from the
    // program); the reset is confirmed instead, since it takes back every
    // choice the user made.
    const std::string question = PlainMenuText(ID_OPTIONS_DEFAULT_SETTINGS).toStdString() + "?";
    if (NotifyUser(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    const std::string theme = Config().Theme.CurrentThemeName;
    ResetDefaultSettings(Config(), QuerySystemDefaults());
    Config().Theme.CurrentThemeName = theme;
    ApplyDisplaySettingsToModel(Config().Display);
    const CFileStatus stored = StoreCurrentThemeValues(ThemeFilePath(), Config());
    if (stored.Failed()) NotifyUser(stored.message, MB_OK | MB_ICONWARNING);
    RefreshRulersAndList();
}
