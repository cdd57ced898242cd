// The main frame's bars, status bar and window layout.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/main_status_bar.h"
#include "app/toolbar_icons.h"
#include "app/video_tool_bar.h"
#include "app/window_placement.h"
#include "recording_tool.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

TEST(FrameBars, NineToolBarsWithTheirCaptionsAndGroups) {
    CMainFrame frame;
    std::vector<CVideoToolBar*> bars = frame.GetToolBars();
    ASSERT_EQ(bars.size(), 9u);
    const std::pair<int, const char*> captions[] = {
        {24202, "快捷工具栏"}, {24337, "设计工具栏"}, {24398, "纸样工具栏"}, {24380, "放码工具栏"}, {24549, "自定义工具栏1"},
        {24611, "自定义工具栏5"}};
    for (auto [id, caption] : captions) {
        ASSERT_NE(frame.GetToolBar(id), nullptr) << id;
        EXPECT_EQ(frame.GetToolBar(id)->windowTitle(), QString::fromUtf8(caption));
    }
    CVideoToolBar* design = frame.GetToolBar(24337);
    EXPECT_EQ(design->GetGroups().size(), 15u);
    EXPECT_TRUE(design->IsGroupHead(24220));
    EXPECT_FALSE(design->IsGroupHead(24235));
    EXPECT_FALSE(design->IsGroupHead(24221));   // a group of one
    EXPECT_EQ(design->FindGroupOfCommand(24449), 0);
    EXPECT_TRUE(frame.GetToolBar(24380)->isHidden());   // the grading bar starts hidden
    EXPECT_EQ(frame.GetAction(24221)->toolTip(), QString::fromUtf8("智能笔 (F)"));
}

TEST(FrameBars, AToolButtonSelectsItsToolAndShowsPressed) {
    CMainFrame frame;
    InstallBuiltTools(*frame.GetDesignView());
    EXPECT_TRUE(frame.GetAction(24221)->isChecked());
    frame.GetAction(24200)->trigger();
    EXPECT_STREQ(frame.GetDesignView()->GetCurrentTool()->GetClassName(), "CTEraser");
    EXPECT_EQ(frame.GetDesignView()->GetCursorId(), 588);
    EXPECT_TRUE(frame.GetAction(24200)->isChecked());
    EXPECT_FALSE(frame.GetAction(24221)->isChecked());
}

TEST(FrameBars, FlyoutSidesAndOrder) {
    const QSize client(1000, 800);
    EXPECT_EQ(FlyoutSideFor(Qt::LeftToolBarArea, Qt::Vertical, {}, client), kFlyoutRight);
    EXPECT_EQ(FlyoutSideFor(Qt::RightToolBarArea, Qt::Vertical, {}, client), kFlyoutLeft);
    EXPECT_EQ(FlyoutSideFor(Qt::TopToolBarArea, Qt::Horizontal, {}, client), kFlyoutDown);
    EXPECT_EQ(FlyoutSideFor(Qt::NoToolBarArea, Qt::Horizontal, QRect(100, 500, 300, 30), client), kFlyoutUp);
    EXPECT_EQ(FlyoutSideFor(Qt::NoToolBarArea, Qt::Vertical, QRect(700, 100, 30, 300), client), kFlyoutLeft);
    EXPECT_EQ(FlyoutOrder({1, 2, 3}, kFlyoutRight), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FlyoutOrder({1, 2, 3}, kFlyoutLeft), (std::vector<int>{3, 2, 1}));

    CMainFrame frame;
    frame.show();
    CVideoToolBar* design = frame.GetToolBar(24337);
    design->ShowGroupFlyout(24235);
    QToolBar* flyout = design->GetShownFlyout();
    ASSERT_NE(flyout, nullptr);
    EXPECT_EQ(flyout->actions().size(), 6);
    EXPECT_EQ(flyout->actions().front(), frame.GetAction(24220));   // docked left: opens to the right
    design->ShowGroupFlyout(24221);   // a single command closes it and opens none
    EXPECT_EQ(design->GetShownFlyout(), nullptr);
}

TEST(FrameBars, PaletteGrids) {
    const int cases[][3] = {{1, 1, 1}, {3, 2, 2}, {4, 2, 2}, {5, 2, 3}, {7, 3, 3}, {0, 0, 0}};
    for (auto [n, columns, rows] : cases) {
        CPaletteGrid grid = PaletteGrid(n);
        EXPECT_EQ(grid.columns, columns) << n;
        EXPECT_EQ(grid.rows, rows) << n;
    }
    CMainFrame frame;
    ASSERT_NE(frame.GetCommandPalette(), nullptr);   // the default list holds four commands
}

TEST(FrameBars, GroupHeadMarkAndDisabledPicture) {
    QImage plain = ToolBarImage(24220);
    EXPECT_EQ(plain.size(), QSize(28, 24));
    QImage marked = MarkGroupHeadImage(plain, kGroupHeadMarkColor);
    const QRgb mark = qRgb(0x79, 0x25, 0x33);
    for (int row = 0; row < 4; ++row) {
        int y = 23 - row;
        for (int k = 0; k < 4 - row; ++k) EXPECT_EQ(marked.pixel(27 - k, y), mark) << row << "," << k;
        EXPECT_NE(marked.pixel(27 - (4 - row), y), mark);
    }
    QImage disabled = MakeDisabledImage(plain, kDisabledTint);
    EXPECT_NE(disabled, plain);
}

TEST(FrameBars, PromptPagesOfALongText) {
    QFont font;
    font.setPixelSize(12);
    QFontMetrics metrics(font);
    QString text = QString::fromUtf8("智能笔").repeated(30);
    int width = metrics.horizontalAdvance(text) / 3 + 5;
    int shown = -1;
    QString first = PromptPage(text, 0, width, metrics, &shown);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(first.endsWith("..."));
    QString joined;
    int page = 0;
    for (;; ++page) {
        QString p = PromptPage(text, page, width, metrics, &shown);
        if (shown < page) break;
        joined += p.endsWith("...") ? p.chopped(3) : p;
    }
    EXPECT_EQ(joined, text);   // no character lost or split
    EXPECT_GE(page, 3);
    EXPECT_EQ(PromptPage("short", 2, 500, metrics, &shown), "short");
    EXPECT_EQ(shown, 0);
}

TEST(FrameBars, StatusPanesAndTheIdlePrompt) {
    CMainFrame frame;
    CMainStatusBar* bar = frame.GetStatusBar();
    EXPECT_EQ(bar->GetPaneIds(), (std::vector<int>{0, 21001, 59137, 59138, 21106}));
    EXPECT_EQ(bar->GetPaneText(4), "cm");
    EXPECT_FALSE(bar->AddPane(59137, 1));
    EXPECT_TRUE(bar->AddPane(777, 5));
    EXPECT_TRUE(bar->RemovePane(777));
    EXPECT_FALSE(bar->RemovePane(0));

    CGStyle style;
    style.InsertSize(0, "M", 0, 1, "", 1);
    for (int i = 0; i < 12; ++i) {
        CGPattern* p = style.AddPattern(std::make_unique<CGPattern>(&style));
        p->SetInWorkArea(i < 3);
        if (i >= 10) p->SetLinkedTwinFlag(1);
    }
    frame.GetDesignView()->SetStyle(&style);
    frame.SetStatusPrompt(57345);
    EXPECT_EQ(bar->GetPromptText(0), QString::fromUtf8("总纸样数=10   工作区纸样数=3"));
    frame.SetStatusPrompt(24013);
    EXPECT_EQ(bar->GetPromptText(0), QString::fromUtf8("加缝份"));
    frame.SetCustomPrompt("own text");
    frame.SetStatusPrompt(22067);
    EXPECT_EQ(bar->GetPromptText(0), "own text");
    frame.GetDesignView()->SetStyle(nullptr);
}

TEST(FrameBars, WindowPlacementText) {
    auto p = ParseWindowPlacement("1,3,-1,-1,-1,-1,100,80,1200,900");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->showCmd, 3u);
    EXPECT_EQ(p->normalPosition, CRect(100, 80, 1200, 900));
    EXPECT_EQ(FormatWindowPlacement(*p), "1,3,-1,-1,-1,-1,100,80,1200,900");
    EXPECT_FALSE(ParseWindowPlacement("1,3,-1,-1,-1,-1,100,80,1200").has_value());
    EXPECT_FALSE(ParseWindowPlacement("").has_value());
    EXPECT_FALSE(ParseWindowPlacement("a,b").has_value());
}

TEST(FrameBars, LayoutComesBackAtTheNextStart) {
    QTemporaryDir dir;
    QString ini = dir.filePath("qm-kvt.ini");
    {
        CMainFrame frame;
        frame.SetLayoutFile(ini);
        frame.setGeometry(50, 60, 900, 700);
        frame.GetToolBar(24398)->hide();
        frame.show();
        frame.close();
    }
    QSettings settings(ini, QSettings::IniFormat);
    EXPECT_EQ(settings.value("Settings/WindowPos").toString().count(','), 9);
    {
        CMainFrame frame;
        frame.SetLayoutFile(ini);
        frame.RestoreWindowLayout();
        EXPECT_EQ(frame.geometry().size(), QSize(900, 700));
        EXPECT_TRUE(frame.GetToolBar(24398)->isHidden());
    }
    // A damaged entry: nothing is applied.
    settings.setValue("Settings/WindowPos", "1,1,1,1,1,1,1,1,1");
    settings.sync();
    CMainFrame frame;
    frame.SetLayoutFile(ini);
    frame.resize(640, 480);
    frame.RestoreWindowLayout();
    EXPECT_EQ(frame.size(), QSize(640, 480));
    EXPECT_FALSE(frame.GetToolBar(24398)->isHidden());
}

}  // namespace

#include <QTest>

namespace {

TEST(FrameBars, HelpVideoModeTakesOneClickInsteadOfTheCommand) {
    CMainFrame frame;
    InstallBuiltTools(*frame.GetDesignView());
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QWidget* eraser = frame.GetToolBar(24337)->widgetForAction(frame.GetAction(24200));
    ASSERT_NE(eraser, nullptr);
    frame.OnCommand(24612);
    ASSERT_TRUE(HelpVideoMode());
    QTest::mouseClick(eraser, Qt::LeftButton);
    EXPECT_FALSE(HelpVideoMode());
    EXPECT_STREQ(frame.GetDesignView()->GetCurrentTool()->GetClassName(), "CTIPen");
    QTest::mouseClick(eraser, Qt::LeftButton);   // now the button works again
    EXPECT_STREQ(frame.GetDesignView()->GetCurrentTool()->GetClassName(), "CTEraser");
    EXPECT_TRUE(VideoProgramPath(24221).endsWith("Video/24221.exe"));
}

}  // namespace

#include "app/design_doc.h"
#include "platform/notifier.h"

namespace {

TEST(FrameBars, CancellingTheSavePromptKeepsTheWindowAndItsLayoutUnwritten) {
    QTemporaryDir dir;
    CDesignDoc doc;
    doc.NewStyle();
    CMainFrame frame;
    frame.SetLayoutFile(dir.filePath("qm-kvt.ini"));
    frame.AttachDocument(&doc);
    EXPECT_EQ(frame.GetDesignView()->GetStyle(), doc.GetStyle());
    frame.show();
    doc.SetModifiedFlag(true);
    CRecordingNotifier user;
    user.reply = IDCANCEL;
    CScopedNotifier scope(user);
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, "存储档案吗?");
    EXPECT_FALSE(QFile::exists(dir.filePath("qm-kvt.ini")));
    user.reply = IDNO;
    EXPECT_TRUE(frame.close());
    EXPECT_TRUE(QFile::exists(dir.filePath("qm-kvt.ini")));
    frame.AttachDocument(nullptr);
}

}  // namespace

#include "settings/config_values.h"

namespace {

TEST(FrameBars, CustomBarsKeepAnEmptyPlaceForCommandsTheyMayNotHold) {
    CMainFrame frame;
    CCommandList& list = Config().Theme.CommandLists[1];
    const CCommandList saved = list;
    list = {24220, 0, 24183, 24221};
    frame.RebuildCustomToolBars();
    CVideoToolBar* bar = frame.GetToolBar(24549);
    QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0], frame.GetAction(24220));
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[2]->isSeparator());   // a quick-bar command: an empty place
    EXPECT_EQ(actions[3], frame.GetAction(24221));
    EXPECT_FALSE(bar->isHidden());
    list.clear();
    frame.RebuildCustomToolBars();
    EXPECT_TRUE(bar->isHidden());
    list = saved;
}

}  // namespace

namespace {

TEST(FrameBars, ClickingThePromptPaneShowsTheNextPageAndThenTheFirst) {
    CMainFrame frame;
    frame.resize(500, 400);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    CMainStatusBar* bar = frame.GetStatusBar();
    QString text = QString::fromUtf8("选择纸样控制点").repeated(20);
    frame.SetCustomPrompt(text);
    frame.SetStatusPrompt(22067);
    QLabel* prompt = bar->findChildren<QLabel*>().front();
    QString first = prompt->text();
    ASSERT_TRUE(first.endsWith("...")) << first.toStdString();
    int pages = 1;
    for (; pages < 50; ++pages) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, prompt->geometry().center());
        if (prompt->text() == first) break;
    }
    EXPECT_GT(pages, 1);
    EXPECT_LT(pages, 50);
}

}  // namespace
