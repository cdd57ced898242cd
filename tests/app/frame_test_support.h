// A main window attached to the test document, for tests that drive the
// real window.
#pragma once

#include <QTest>

#include <memory>

#include "app/main_frame.h"
#include "doc_test_support.h"

class FrameTest : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->resize(1000, 700);
        frame->AttachDocument(doc.get());
        view = frame->GetDesignView();
    }
    void TearDown() override {
        frame->AttachDocument(nullptr);
        frame.reset();
        DocTest::TearDown();
    }
    void ShowFrame() {
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    CGStyle& Style() { return *doc->GetStyle(); }

    std::unique_ptr<CMainFrame> frame;
    CDesignView* view = nullptr;
};
