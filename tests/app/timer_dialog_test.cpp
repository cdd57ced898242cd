#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "app/about_dialog.h"
#include "app/timer_dialog.h"
#include "platform/string_table.h"

namespace {

void Press(QWidget& w, Qt::MouseButton button, QPoint local) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), w.mapToGlobal(QPointF(local)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

TEST(TimerDialog, ClickOutsideEndsItOnlyAfterATickSawTheCursorLeave) {
    struct Case { Qt::MouseButton button; int result; };
    for (const Case c : {Case{Qt::LeftButton, QDialog::Accepted}, Case{Qt::RightButton, QDialog::Rejected}}) {
        CTimerDialog dialog;
        dialog.setGeometry(100, 100, 200, 150);
        dialog.show();
        dialog.setResult(-1);
        const QPoint outside = dialog.frameGeometry().bottomRight() + QPoint(50, 50);
        Press(dialog, c.button, dialog.mapFromGlobal(outside));  // before the tick: not seen
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), -1);

        dialog.OnTimerTick(outside);
        EXPECT_TRUE(dialog.IsCaptured());
        Press(dialog, c.button, dialog.mapFromGlobal(outside));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_FALSE(dialog.IsCaptured());
    }
}

TEST(TimerDialog, CursorBackInsideReleasesTheMouse) {
    CTimerDialog dialog;
    dialog.setGeometry(100, 100, 200, 150);
    dialog.show();
    dialog.setResult(-1);
    dialog.OnTimerTick(dialog.frameGeometry().topLeft() - QPoint(5, 5));
    ASSERT_TRUE(dialog.IsCaptured());
    dialog.OnTimerTick(dialog.frameGeometry().center());
    EXPECT_FALSE(dialog.IsCaptured());
    Press(dialog, Qt::LeftButton, QPoint(10, 10));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), -1);
}

TEST(AboutBox, ContactLineOnlyForLanguagesThatHaveOne) {
    qmkvt::UseBuiltInStrings();
    const QString contact = QString::fromStdString(qmkvt::LoadString(10022));
    ASSERT_FALSE(contact.isEmpty());
    struct Case { int language; bool shown; };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{11, true}, Case{2, false}, Case{8, false}}) {
        CAboutDlg about("VID:20140806", nullptr, c.language);
        const QStringList lines = about.ShownLines();
        EXPECT_EQ(lines.contains(contact), c.shown) << c.language;
        EXPECT_EQ(lines.size(), c.shown ? 6 : 5) << c.language;
        EXPECT_EQ(lines[2], "VID:20140806");
    }
}

}  // namespace
