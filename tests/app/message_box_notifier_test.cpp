#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/message_box_notifier.h"

namespace {

struct BoxCase {
    unsigned type;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton press;
    int answer;
};

class MessageBoxNotifier : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxNotifier, ShowsTheProductCaptionAndAnswersWithTheButton) {
    const BoxCase& c = GetParam();
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
        }
        if (!box) {
            ADD_FAILURE() << "no message box shown";
            return;
        }
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        icon = box->icon();
        box->button(c.press)->click();
    });
    CMessageBoxNotifier notifier;
    EXPECT_EQ(notifier.MessageBox("\xE4\xBF\x9D\xE5\xAD\x98?", c.type), c.answer);
    EXPECT_EQ(title, "QM-KVT");
    EXPECT_EQ(text, QString::fromUtf8("\xE4\xBF\x9D\xE5\xAD\x98?"));
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(icon, c.icon);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxNotifier,
    testing::Values(
        BoxCase{MB_OK, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, IDOK},
        BoxCase{MB_OKCANCEL | MB_ICONWARNING, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning,
                QMessageBox::Cancel, IDCANCEL},
        BoxCase{MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
                QMessageBox::No, IDNO},
        BoxCase{MB_YESNOCANCEL | MB_ICONERROR, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                QMessageBox::Critical, QMessageBox::Yes, IDYES},
        BoxCase{MB_OK | MB_ICONINFORMATION, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, IDOK}));

}  // namespace

namespace {

QMessageBox* ShownBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
    }
    return nullptr;
}

// The start-up picture is the active window while the main window is built,
// and it closes itself after a moment, deleting its children.
TEST(MessageBoxNotifierParent, AClosingSplashNeitherTakesTheBoxNorCrashes) {
    QWidget frame;
    auto* splash = new QWidget(&frame, Qt::SplashScreen);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    frame.show();
    splash->show();
    splash->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(splash));
    QTimer::singleShot(0, [&] {
        QMessageBox* box = ShownBox();
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->parentWidget(), splash);
        delete splash;
        // Still there to be answered.
        ASSERT_EQ(ShownBox(), box);
        box->button(QMessageBox::Yes)->click();
    });
    CMessageBoxNotifier notifier;
    EXPECT_EQ(notifier.MessageBox("?", MB_YESNO), IDYES);
}

TEST(MessageBoxNotifierParent, AParentThatGoesEndsTheBoxWithoutACrash) {
    auto* window = new QWidget;
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTimer::singleShot(0, [&] {
        QMessageBox* box = ShownBox();
        ASSERT_NE(box, nullptr);
        if (box->parentWidget() == window) {
            delete window;
        } else {
            ADD_FAILURE() << "the box is not on top of the active window";
            box->button(QMessageBox::Ok)->click();
        }
    });
    CMessageBoxNotifier notifier;
    EXPECT_EQ(notifier.MessageBox("?", MB_OK), IDCANCEL);
}

}  // namespace
