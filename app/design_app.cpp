#include "app/design_app.h"

#include <QApplication>

#include "app/main_frame.h"
#include "app/qpainter_draw_context.h"
#include "platform/drawing_context.h"

CDesignApp theApp;

CCommandLineInfo ParseCommandLine(const QStringList& arguments) {
    CCommandLineInfo info;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg.startsWith('-')) continue;
        info.m_strFileName = arg.toStdString();
        break;
    }
    return info;
}

CDesignApp::CDesignApp() = default;

CDesignApp::~CDesignApp() {
    if (m_measureContext) ExitInstance(0);
}

bool CDesignApp::InitInstance(const QStringList& arguments) {
    QApplication::setApplicationName(QString::fromUtf8(kProductName));
    QApplication::setApplicationDisplayName(QString::fromUtf8(kProductName));
    m_cmdInfo = ParseCommandLine(arguments);
    SetNotifier(&m_notifier);

    m_measureImage = QImage(16, 16, QImage::Format_RGB32);
    m_measurePainter = std::make_unique<QPainter>(&m_measureImage);
    m_measureContext = std::make_unique<CQPainterDrawContext>(*m_measurePainter, DrawKind::Plain);
    SetScreenDrawContext(m_measureContext.get());

    m_pMainFrame = std::make_unique<CMainFrame>();
    m_pMainFrame->show();
    return true;
}

int CDesignApp::ExitInstance(int exitCode) {
    m_pMainFrame.reset();
    SetScreenDrawContext(nullptr);
    m_measureContext.reset();
    m_measurePainter.reset();
    SetNotifier(nullptr);
    return exitCode;
}
