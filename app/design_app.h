// The application object: starts the program with its main window, keeps
// what the command line asked for and the services the core uses to reach
// the user (message boxes) and the screen (text measuring).
#pragma once

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <memory>
#include <string>

#include "app/message_box_notifier.h"

class CMainFrame;
class CQPainterDrawContext;

// What the command line asks for: one optional design document to open.
struct CCommandLineInfo {
    std::string m_strFileName;   // UTF-8; empty when none was given
};

// The first argument after the program name that is not an option is the
// design document path.
CCommandLineInfo ParseCommandLine(const QStringList& arguments);

class CDesignApp {
public:
    CDesignApp();
    ~CDesignApp();

    // Needs a running QApplication. Reads the command line, installs the
    // message boxes and the screen measuring context, shows the main window.
    bool InitInstance(const QStringList& arguments);
    // Takes the services back and closes the main window; returns exitCode.
    int ExitInstance(int exitCode);

    const CCommandLineInfo& GetCommandLineInfo() const { return m_cmdInfo; }
    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }

    const std::string m_strVersionId = "VID:20140806";

private:
    CCommandLineInfo m_cmdInfo;
    CMessageBoxNotifier m_notifier;
    // Text is measured in screen pixels on a small picture with real fonts.
    QImage m_measureImage;
    std::unique_ptr<QPainter> m_measurePainter;
    std::unique_ptr<CQPainterDrawContext> m_measureContext;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};

extern CDesignApp theApp;
