// Every string id the frame, the bars and the view use resolves, in the
// built-in Chinese table and in the shipped English library; with the
// English library the menus are in English.
#include <gtest/gtest.h>

#include <QMenuBar>

#include <set>

#include "app/command_text.h"
#include "app/main_frame.h"
#include "tools/base/tool_table.h"
#include "app/toolbar_table.h"
#include "app/video_tool_bar.h"
#include "platform/string_table.h"
#include "settings/config_values.h"

namespace {

// Tool commands that have no text of their own.
const std::set<int> kWithoutText = {24261, 24802};
// Texts of the file commands, prompts, status panes and menus.
const int kFrameStrings[] = {20017, 20019, 21008, 20415, 10006, 21104, 21105, 57345, 22067, 59137, 59138,
                             45001, 45002, 57665, 20021, 24183, 24184, 24190, 24191,
                             // bars beside the view, their View-menu commands, the preview switch
                             24180, 24185, 24517, 24486, 24196, 24755, 24782, 24801, 46001, 57344};

std::set<int> UsedIds() {
    std::set<int> ids(std::begin(kFrameStrings), std::end(kFrameStrings));
    for (const CCommandRow& c : CommandTable()) {
        if (c.handler == ECommandHandler::Tool) ids.insert(c.command);
    }
    for (const CToolBarImage& i : ToolBarImageTable()) ids.insert(i.command);
    for (const CToolBarSpec& bar : GroupedToolBars()) {
        ids.insert(bar.captionId);
        for (const auto& group : bar.groups) ids.insert(group.begin(), group.end());
    }
    ids.insert(std::begin(kCustomBarNameIds), std::end(kCustomBarNameIds));
    for (int id : kWithoutText) ids.erase(id);
    return ids;
}

TEST(CommandStrings, EveryIdUsedResolvesInChineseAndEnglish) {
    qmkvt::UseBuiltInStrings();
    std::set<int> ids = UsedIds();
    EXPECT_GT(ids.size(), 150u);
    for (int id : ids) EXPECT_FALSE(qmkvt::LoadString(id).empty()) << "built-in " << id;
    ASSERT_TRUE(qmkvt::LoadLanguageFile(QMKVT_SOURCE_DIR "/resources/lang/KVT_En.LAN").ok);
    for (int id : ids) {
        EXPECT_TRUE(qmkvt::HasString(id)) << id;
        EXPECT_EQ(qmkvt::LoadString(id).find_first_of("\xE4\xE5\xE6\xE7\xE8\xE9"), std::string::npos)
            << "English text of " << id << " still Chinese: " << qmkvt::LoadString(id);
    }
    qmkvt::UseBuiltInStrings();
}

TEST(CommandStrings, MenuTextShortcutTipAndPromptParts) {
    qmkvt::UseBuiltInStrings();
    EXPECT_EQ(MenuText(24183), QString::fromUtf8("新建(&N)"));
    EXPECT_EQ(MenuShortcut(24183), QKeySequence("Ctrl+N"));
    EXPECT_EQ(TipText(24013), QString::fromUtf8("加缝份"));
    EXPECT_EQ(PromptText(24013), QString::fromUtf8("加缝份"));
    EXPECT_EQ(TipText(24184), QString::fromUtf8("打开(O)..."));
    EXPECT_EQ(QtFileFilter("A(*.kvt)|*.kvt|B|*.krv;*.hbn|"), "A(*.kvt) (*.kvt);;B (*.krv *.hbn)");
}

TEST(CommandStrings, TheEnglishLibraryGivesEnglishMenusAndBars) {
    Config().LanguageIndex = 2;   // English
    {
        CMainFrame frame;
        QList<QAction*> menus = frame.menuBar()->actions();
        ASSERT_FALSE(menus.isEmpty());
        EXPECT_EQ(menus[0]->text(), "File(&F)");
        EXPECT_EQ(frame.GetAction(24183)->text(), QString::fromStdString(qmkvt::LoadString(24183)).section('\t', 0, 0));
        EXPECT_EQ(frame.GetAction(24183)->text(), "New(&N)");
        EXPECT_EQ(frame.GetToolBar(24202)->windowTitle(), "Quick Toolbar");
    }
    Config().LanguageIndex = 0;
    qmkvt::UseBuiltInStrings();
}

}  // namespace

#include "platform/notifier.h"

namespace {

TEST(CommandStrings, SwitchingTheLanguageRetextsTheCommandsAndAMissingLibraryIsReported) {
    CMainFrame frame;
    ASSERT_TRUE(frame.LoadLanguageLibrary(2));
    EXPECT_EQ(frame.GetAction(24190)->text(), "Save(&S)");
    EXPECT_EQ(frame.menuBar()->actions()[0]->text(), "File(&F)");
    // Thai is not shipped: the built-in texts come back and the user hears why.
    CRecordingNotifier user;
    CScopedNotifier scope(user);
    EXPECT_FALSE(frame.LoadLanguageLibrary(3));
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_NE(user.messages[0].text.find("KVT_Thi.LAN"), std::string::npos) << user.messages[0].text;
    EXPECT_EQ(frame.GetAction(24190)->text(), QString::fromUtf8("保存(&S)"));
    qmkvt::UseBuiltInStrings();
}

}  // namespace
