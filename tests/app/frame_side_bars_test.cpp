// The main frame's bars beside the view, the line controls that come with
// the line tool, the match-one-size pane, the lock indicators, the marked
// group heads and the recent files of the File menu.
#include <gtest/gtest.h>

#include <fstream>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QToolButton>
#include <QMenuBar>
#include <QTemporaryDir>

#include "app/curve_shape_combo.h"
#include "app/design_view.h"
#include "app/grading_bars.h"
#include "app/key_lock_state.h"
#include "app/main_frame.h"
#include "app/main_status_bar.h"
#include "app/pattern_list_bar.h"
#include "app/recent_file_list.h"
#include "app/ruler_bar.h"
#include "app/style_picture_bar.h"
#include "app/toolbar_icons.h"
#include "app/video_tool_bar.h"
#include "model/pattern.h"
#include "model/style.h"
#include "settings/config_values.h"
#include "recording_tool.h"

namespace {

class FrameSideBars : public testing::Test {
protected:
    void SetUp() override { m_saved = Config(); }
    void TearDown() override {
        Config() = m_saved;
        SetKeyLockSource({});
    }
    CConfigValues m_saved;
};

TEST_F(FrameSideBars, FirstStartShowsTheListOnTheRightAndHidesRulersAndGradingBars) {
    CMainFrame frame;
    frame.show();
    CPatternListBar* list = frame.GetPatternListBar();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(frame.dockWidgetArea(list), Qt::RightDockWidgetArea);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), QString::fromUtf8("衣片列表框"));
    ASSERT_NE(frame.GetRuler(Qt::Horizontal), nullptr);
    EXPECT_FALSE(frame.GetRuler(Qt::Horizontal)->isVisible());
    EXPECT_FALSE(frame.GetRuler(Qt::Vertical)->isVisible());
    for (int id : kGradingBarIds) {
        ASSERT_NE(frame.GetGradingBar(id), nullptr) << id;
        EXPECT_TRUE(frame.GetGradingBar(id)->isHidden()) << id;
    }
    EXPECT_EQ(frame.GetGradingBar(24196)->windowTitle(), QString::fromUtf8("点放码表"));
    EXPECT_EQ(frame.GetStylePictureBar()->windowTitle(), QString::fromUtf8("款式图"));
    EXPECT_TRUE(frame.GetStylePictureBar()->isFloating());
}

TEST_F(FrameSideBars, ListSidesWithAFallbackForDamagedSettings) {
    const std::pair<int, Qt::DockWidgetArea> sides[] = {{0, Qt::LeftDockWidgetArea}, {1, Qt::RightDockWidgetArea},
                                                        {2, Qt::TopDockWidgetArea}, {3, Qt::BottomDockWidgetArea},
                                                        {7, Qt::RightDockWidgetArea}, {-1, Qt::RightDockWidgetArea}};
    for (auto [side, area] : sides) EXPECT_EQ(PatternListArea(side), area) << side;
    Config().PatternListSide = 2;
    CMainFrame frame;
    EXPECT_EQ(frame.dockWidgetArea(frame.GetPatternListBar()), Qt::TopDockWidgetArea);
}

TEST_F(FrameSideBars, ViewCommandsToggleRulersAndListWithTheirSettings) {
    CMainFrame frame;
    frame.show();
    frame.OnCommand(ID_SHOW_RULERS);
    EXPECT_EQ(Config().ShowRulers, 1);
    EXPECT_TRUE(frame.GetRuler(Qt::Horizontal)->isVisible());
    EXPECT_TRUE(frame.GetRuler(Qt::Vertical)->isVisible());
    EXPECT_TRUE(frame.GetAction(ID_SHOW_RULERS)->isChecked());
    frame.OnCommand(ID_SHOW_PATTERN_LIST);
    EXPECT_EQ(Config().ShowPatternList, 0);
    EXPECT_FALSE(frame.GetPatternListBar()->isVisible());
    EXPECT_FALSE(frame.GetAction(ID_SHOW_PATTERN_LIST)->isChecked());
}

TEST_F(FrameSideBars, RulersFollowTheViewsScaleAndTheCursor) {
    Config().ShowRulers = 1;
    CGStyle style;
    style.InsertSize(0, "M", 0, 1, "", 1);
    style.SetViewTransform(10.0, CPoint(0, 0));   // 100 units per mm: 1 cm is 100 pixels
    CMainFrame frame;
    frame.resize(900, 700);
    frame.show();
    frame.GetDesignView()->SetStyle(&style);
    style.SetViewTransform(10.0, CPoint(0, 0));   // 100 units per mm: 1 cm is 100 pixels
    frame.RefreshRulersAndList();
    CRulerBar* ruler = frame.GetRuler(Qt::Horizontal);
    std::vector<CRulerMark> marks = ruler->GetMarks();
    auto one = std::find_if(marks.begin(), marks.end(), [](const CRulerMark& m) { return m.label == "1"; });
    ASSERT_NE(one, marks.end());
    EXPECT_EQ(one->pixel, 100);
    emit frame.GetDesignView()->cursorMoved(QPoint(37, 42));
    EXPECT_EQ(ruler->GetCursorPos(), 37);
    EXPECT_EQ(frame.GetRuler(Qt::Vertical)->GetCursorPos(), 42);
    // The picture: the 1 cm mark reaches the ruler's edge over view pixel
    // 100, the cursor line is red.
    QImage shot = ruler->grab().toImage();
    const int offset = ruler->ViewOffset();
    EXPECT_EQ(shot.pixelColor(100 + offset, CRulerBar::kThickness - 1), ruler->palette().color(QPalette::WindowText));
    EXPECT_EQ(shot.pixelColor(37 + offset, 3), QColor(Qt::red));
    frame.grab().save(QDir::temp().filePath("qmkvt_frame_rulers.png"));
    frame.GetDesignView()->SetStyle(nullptr);
}

TEST_F(FrameSideBars, LineControlsComeAndGoWithTheLineTool) {
    CMainFrame frame;
    CVideoToolBar* quick = frame.GetToolBar(24202);
    EXPECT_EQ(frame.GetCurveShapeCombo(), nullptr);
    EXPECT_FALSE(quick->actions().contains(frame.GetAction(24769)));
    frame.OnCommand(ID_TOOL_SET_LINE_COLOR_TYPE);
    ASSERT_NE(frame.GetCurveShapeCombo(), nullptr);
    EXPECT_TRUE(quick->actions().contains(frame.GetAction(24769)));
    EXPECT_EQ(frame.GetCurveShapeCombo()->count(), 12);
    frame.OnCommand(24221);   // the smart pen
    EXPECT_EQ(frame.GetCurveShapeCombo(), nullptr);
    EXPECT_FALSE(quick->actions().contains(frame.GetAction(24769)));
}

TEST_F(FrameSideBars, MatchOneSizePutsThePaneBackWithTheOtherPicture) {
    Config().MatchOneSize = 0;
    CMainFrame frame;
    CMainStatusBar* bar = frame.GetStatusBar();
    auto picture = [&] {
        QLabel* label = bar->findChild<QLabel*>("MatchOneSize");
        return label ? label->pixmap().toImage() : QImage();
    };
    const QImage off = picture();
    ASSERT_FALSE(off.isNull());
    frame.GetAction(ID_MATCH_ONE_SIZE)->trigger();
    EXPECT_EQ(Config().MatchOneSize, 1);
    EXPECT_EQ(bar->GetPaneIds(), (std::vector<int>{0, 21001, 59137, 59138, 21106}));
    EXPECT_NE(picture(), off);
    EXPECT_EQ(bar->findChildren<QLabel*>("MatchOneSize").size(), 1);
    frame.OnCommand(ID_MATCH_ONE_SIZE);
    EXPECT_EQ(picture(), off);
    EXPECT_EQ(frame.GetAction(ID_MATCH_ONE_SIZE)->shortcut(), QKeySequence(Qt::Key_F11));
}

TEST_F(FrameSideBars, CapsAndNumPanesShowTheKeyboardsState) {
    bool caps = true, num = false;
    SetKeyLockSource([&](EKeyLock lock) { return lock == EKeyLock::Caps ? caps : num; });
    CMainFrame frame;
    CMainStatusBar* bar = frame.GetStatusBar();
    EXPECT_EQ(bar->GetPaneText(2), QString::fromUtf8("大写"));
    EXPECT_EQ(bar->GetPaneText(3), "");
    caps = false;
    num = true;
    frame.UpdateIndicatorPanes();
    EXPECT_EQ(bar->GetPaneText(2), "");
    EXPECT_EQ(bar->GetPaneText(3), QString::fromUtf8("数字"));
}

TEST_F(FrameSideBars, KeyLockLedsAreReadFromTheLedFolder) {
    QTemporaryDir dir;
    std::filesystem::path leds(dir.path().toStdString());
    auto led = [&](const char* name, const char* value) {
        std::filesystem::create_directories(leds / name);
        std::ofstream(leds / name / "brightness") << value;
    };
    led("input3::capslock", "1\n");
    led("input3::numlock", "0\n");
    led("input7::numlock", "0\n");
    EXPECT_TRUE(ReadKeyLockLed(leds, EKeyLock::Caps));
    EXPECT_FALSE(ReadKeyLockLed(leds, EKeyLock::Num));
    EXPECT_FALSE(ReadKeyLockLed(leds / "missing", EKeyLock::Caps));
}

TEST_F(FrameSideBars, OnlyTheBarsButtonOfAGroupHeadCarriesTheMark) {
    CMainFrame frame;
    InstallBuiltTools(*frame.GetDesignView());
    frame.show();
    CVideoToolBar* design = frame.GetToolBar(24337);
    QWidget* button = design->ButtonOfCommand(24220);
    ASSERT_NE(button, nullptr);
    const QRgb mark = qRgb(0x79, 0x25, 0x33);
    auto corner = [](QAction* a) { return a->icon().pixmap(28, 24).toImage().pixel(27, 23); };
    auto* tool = qobject_cast<QToolButton*>(button);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(corner(tool->defaultAction()), mark);
    EXPECT_NE(corner(frame.GetAction(24220)), mark);   // menus and flyouts
    design->ShowGroupFlyout(24220);
    ASSERT_NE(design->GetShownFlyout(), nullptr);
    for (QAction* a : design->GetShownFlyout()->actions()) EXPECT_NE(corner(a), mark);
    // The marked button still selects its tool and shows it pressed.
    tool->click();
    EXPECT_EQ(frame.GetDesignView()->GetCurrentCommand(), 24220);
    EXPECT_TRUE(tool->isChecked());
    frame.OnCommand(24221);
    EXPECT_FALSE(tool->isChecked());
}

TEST_F(FrameSideBars, DisabledPicturesTintEveryOtherPixelAndKeepTransparency) {
    QImage image(8, 4, QImage::Format_ARGB32);
    image.fill(qRgb(10, 20, 30));
    image.setPixel(1, 1, qRgba(0, 0, 0, 0));
    image.setPixel(2, 1, qRgba(0, 0, 0, 0));
    QImage disabled = MakeDisabledIcon(image, kDisabledTint);
    const QRgb tint = qRgb(0xD4, 0xD0, 0xC8);
    EXPECT_EQ(disabled.pixel(0, 0), tint);
    EXPECT_EQ(disabled.pixel(1, 0), qRgb(10, 20, 30));
    EXPECT_EQ(disabled.pixel(0, 1), qRgb(10, 20, 30));
    EXPECT_EQ(disabled.pixel(3, 1), tint);
    EXPECT_EQ(qAlpha(disabled.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(disabled.pixel(2, 1)), 0);
}

TEST_F(FrameSideBars, TheFileMenuListsRecentFilesAndOpensThem) {
    QTemporaryDir dir;
    CRecentFileList recent(std::filesystem::path(dir.filePath("qm-kvt.ini").toStdString()));
    recent.Add("/d/b.kvt");
    recent.Add("/d/a.kvt");
    CMainFrame frame;
    std::vector<int> opened;
    frame.SetRecentFiles(&recent, [&](int i) {
        opened.push_back(i);
        return true;
    });
    QMenu* file = frame.menuBar()->actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    QStringList texts;
    for (QAction* a : file->actions()) texts << a->text();
    const int first = static_cast<int>(texts.indexOf("&1 /d/a.kvt"));
    ASSERT_GE(first, 0) << texts.join("|").toStdString();
    EXPECT_EQ(texts[first + 1], "&2 /d/b.kvt");
    EXPECT_LT(first, texts.indexOf(frame.GetAction(57665)->text()));
    file->actions()[first + 1]->trigger();
    EXPECT_EQ(opened, std::vector<int>{1});
    recent.Remove("/d/a.kvt");
    recent.Remove("/d/b.kvt");
    frame.UpdateRecentFileMenu();
    for (QAction* a : file->actions()) EXPECT_FALSE(a->text().startsWith("&1 ")) << a->text().toStdString();
}

}  // namespace

#include "app/splash_window.h"
#include "settings/theme.h"

namespace {

TEST_F(FrameSideBars, ToolBarsTakeTheirBackgroundFromTheTheme) {
    Config().Theme.Colors[kToolBarBackground] = 0xD8E9EC;
    CMainFrame frame;
    for (CVideoToolBar* bar : frame.GetToolBars()) {
        EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(0xEC, 0xE9, 0xD8)) << bar->GetId();
        EXPECT_TRUE(bar->autoFillBackground());
    }
}

TEST_F(FrameSideBars, TheSplashShowsTheProductNameUnlessDisabled) {
    QWidget parent;
    QWidget* splash = CSplashWnd::ShowSplashScreen(&parent);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags() & Qt::SplashScreen);
    CSplashWnd::EnableSplashScreen(false);
    EXPECT_EQ(CSplashWnd::ShowSplashScreen(&parent), nullptr);
    CSplashWnd::EnableSplashScreen(true);
}

}  // namespace

#include "platform/string_table.h"

namespace {

TEST_F(FrameSideBars, ALanguageSwitchRetitlesTheGradingBarsButNotTheToolBars) {
    CMainFrame frame;
    frame.show();
    frame.GetGradingBar(24755)->show();
    ASSERT_TRUE(frame.LoadLanguageLibrary(2));
    EXPECT_EQ(frame.GetGradingBar(24196)->windowTitle(), "Point Grading Table");
    EXPECT_TRUE(frame.GetGradingBar(24196)->isHidden());
    EXPECT_FALSE(frame.GetGradingBar(24755)->isHidden());
    EXPECT_EQ(frame.GetToolBar(24202)->windowTitle(), QString::fromUtf8("快捷工具栏"));
    qmkvt::UseBuiltInStrings();
}

}  // namespace

#include <QMouseEvent>

namespace {

TEST_F(FrameSideBars, ASecondClickOnTheCurrentToolsButtonOpensItsGroup) {
    CMainFrame frame;
    InstallBuiltTools(*frame.GetDesignView());
    frame.show();
    CVideoToolBar* design = frame.GetToolBar(24337);
    QWidget* corner = design->ButtonOfCommand(24246);   // rounded corner, head of the arc group
    ASSERT_NE(corner, nullptr);
    auto press = [&] {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(5, 5), corner->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(corner, &event);
        }
        QApplication::processEvents();
    };
    press();   // not the current tool: a click selects it and opens nothing
    EXPECT_EQ(frame.GetDesignView()->GetCurrentCommand(), 24246);
    EXPECT_EQ(design->GetShownFlyout(), nullptr);
    press();
    ASSERT_NE(design->GetShownFlyout(), nullptr);
    EXPECT_EQ(design->GetShownFlyout()->actions().size(), 4);
    design->GetShownFlyout()->hide();
}

}  // namespace
