// A test on the real main window: shown off screen at 1000 x 700 and
// active, with the test's document attached, and the user's commands and
// clicks sent to it as Qt events.
#pragma once

#include <QAction>
#include <QTest>

#include <memory>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "doc_test_support.h"
#include "model/style.h"

class WindowTest : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->resize(1000, 700);
        frame->AttachDocument(doc.get());
        view = frame->GetDesignView();
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void TearDown() override {
        frame->AttachDocument(nullptr);
        frame.reset();
        DocTest::TearDown();
    }
    CGStyle& Style() { return *doc->GetStyle(); }
    QWidget* Port() { return view->viewport(); }
    // The model point under a view pixel.
    CPoint Model(QPoint at) { return Style().ViewToModel(CPoint(at.x(), at.y())); }
    // The command's menu or tool-bar entry, which must be enabled.
    void Choose(int command) {
        QAction* action = frame->GetAction(command);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
        ASSERT_EQ(view->GetCurrentCommand(), command);
    }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseMove(Port(), at);
        QTest::mouseClick(Port(), button, Qt::NoModifier, at);
    }

    std::unique_ptr<CMainFrame> frame;
    CDesignView* view = nullptr;
};
