#include "app/main_frame.h"

#include "app/design_view.h"
#include "app/message_box_notifier.h"

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_pView(new CDesignView(this)) {
    setWindowTitle(QString::fromUtf8(kProductName));
    setCentralWidget(m_pView);
    resize(1280, 800);
}
