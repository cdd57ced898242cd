// Menus, bars, the palette and keys are built from the command table.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/toolbar_table.h"
#include "app/video_tool_bar.h"
#include "recording_tool.h"
#include "tools/base/command_table.h"

namespace {

TEST(CommandTableWalk, EveryMenuAndBarEntryResolvesToARow) {
    std::vector<int> entries;
    for (const CMenuSpec& menu : MenuBarMenus()) {
        for (const std::vector<int>* list : {&menu.commands, &menu.trailingCommands}) {
            for (int c : *list) {
                if (c != kMenuSeparator) entries.push_back(c);
            }
        }
    }
    for (const CToolBarSpec& bar : GroupedToolBars()) {
        ASSERT_NE(FindCommand(bar.id), nullptr) << bar.id;
        EXPECT_EQ(FindCommand(bar.id)->handler, ECommandHandler::Bar) << bar.id;
        for (const auto& group : bar.groups) entries.insert(entries.end(), group.begin(), group.end());
    }
    for (int id : kCustomBarIds) EXPECT_EQ(FindCommand(id)->handler, ECommandHandler::Bar) << id;
    for (const CToolBarImage& image : ToolBarImageTable()) {
        entries.push_back(image.command);
        EXPECT_NE(image.bitmap, 0) << image.command;
    }
    EXPECT_GT(entries.size(), 150u);
    for (int c : entries) {
        const CCommandRow* row = FindCommand(c);
        ASSERT_NE(row, nullptr) << c << " has no row";
        EXPECT_NE(row->handler, ECommandHandler::Bar) << c;
    }
}

TEST(CommandTableWalk, TheFramesActionsFollowTheirRows) {
    CMainFrame frame;
    int actions = 0;
    for (const CCommandRow& row : CommandTable()) {
        QAction* action = frame.GetAction(row.command);
        if (!action) continue;
        ++actions;
        EXPECT_EQ(action->isCheckable(), (row.flags & kCheckable) != 0) << row.command;
        if (row.shortcut) EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(row.shortcut))) << row.command;
        // Nothing is enabled and silent: a command without a handler, and a
        // tool still without its class, are shown disabled.
        const bool toolBuilt = row.handler == ECommandHandler::Tool && frame.GetDesignView()->IsToolBuilt(row.tool);
        if (row.handler == ECommandHandler::NotBuilt || (row.handler == ECommandHandler::Tool && !toolBuilt))
            EXPECT_FALSE(action->isEnabled()) << row.command;
        if (toolBuilt) EXPECT_TRUE(action->isEnabled()) << row.command;
    }
    EXPECT_GT(actions, 150);
    for (int c = 1; c < 65536; ++c) {
        if (frame.GetAction(c)) EXPECT_NE(FindCommand(c), nullptr) << c << " is an action without a row";
    }
    QMenu* file = frame.menuBar()->findChild<QMenu*>("FileMenu");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->actions().front(), frame.GetAction(ID_FILE_NEW_KVT));
}

TEST(CommandTableWalk, AToolCommandIsEnabledOnceItsToolExists) {
    CMainFrame frame;
    QAction* eraser = frame.GetAction(ID_TOOL_ERASER);
    ASSERT_NE(eraser, nullptr);
    EXPECT_FALSE(eraser->isEnabled());
    eraser->trigger();   // disabled: nothing happens
    EXPECT_NE(frame.GetDesignView()->GetCurrentCommand(), ID_TOOL_ERASER);
    CDesignView* view = frame.GetDesignView();
    view->ReplaceTool(FindCommand(ID_TOOL_ERASER)->tool, std::make_unique<CRecordingTool>());
    EXPECT_TRUE(eraser->isEnabled());
    eraser->trigger();
    EXPECT_EQ(view->GetCurrentCommand(), ID_TOOL_ERASER);
    EXPECT_TRUE(eraser->isChecked());
    // A command without a handler does nothing also when it is run directly.
    EXPECT_FALSE(frame.OnCommand(ID_PATTERN_REGULAR));
    EXPECT_FALSE(frame.GetAction(ID_PATTERN_REGULAR)->isEnabled());
}

}  // namespace

namespace {

TEST(CommandTableWalk, EveryMenuEntryIsHandledOrDisabled) {
    CMainFrame frame;
    int entries = 0;
    for (const CMenuSpec& menu : MenuBarMenus()) {
        for (int c : menu.commands) {
            if (c == kMenuSeparator) continue;
            ++entries;
            const CCommandRow* row = FindCommand(c);
            ASSERT_NE(row, nullptr) << c;
            QAction* action = frame.GetAction(c);
            ASSERT_NE(action, nullptr) << c;
            // An entry without a handler is grey, and does nothing when run.
            if (row->handler == ECommandHandler::NotBuilt) {
                EXPECT_FALSE(action->isEnabled()) << c;
                EXPECT_FALSE(frame.OnCommand(c)) << c;
            }
        }
    }
    EXPECT_GT(entries, 40);
    // Every row the frame runs is reached by a menu, a bar or a key (the
    // equal-parts box sends its own command when edited).
    for (const CCommandRow& row : CommandTable()) {
        if (row.handler == ECommandHandler::Frame && row.command != ID_EQUAL_PARTS_CHANGED) EXPECT_NE(frame.GetAction(row.command), nullptr) << row.command;
    }
}

}  // namespace
