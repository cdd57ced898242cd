// The application object: starts the program with its settings file, its
// configuration, the one design document and the main window; opens the
// design named on the command line, from the recent-file list or dropped on
// the window; and shuts down in order (undo thread, configuration, window,
// document).
#pragma once

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <string>

#include "app/design_doc.h"
#include "app/message_box_notifier.h"
#include "app/recent_file_list.h"

class CAutoSaveTimer;
class CInstanceMarker;
class CMainFrame;
class CQPainterDrawContext;
class ISecretStore;

// What the command line asks for: one optional design document to open.
struct CCommandLineInfo {
    std::string m_strFileName;   // UTF-8; empty when none was given
};

// The first argument after the program name that is not an option is the
// design document path.
CCommandLineInfo ParseCommandLine(const QStringList& arguments);

// The settings file: qm-kvt.ini in the Ini folder of the data root.
std::filesystem::path ProfileFilePath();

class CDesignApp : public IDesignDocListener {
public:
    CDesignApp();
    ~CDesignApp() override;

    // Needs a running QApplication. Reads the command line and the
    // configuration, creates the document and the main window, and opens the
    // design of the command line (else a new design).
    bool InitInstance(const QStringList& arguments);
    // Stops the undo thread, saves the configuration and the recent-file
    // list, closes the main window and the document; returns exitCode.
    int ExitInstance(int exitCode);

    // Opens a design from the recent-file list or dropped on the window:
    // asks to save the open design first; false when the user cancelled or
    // the file could not be opened (a recent entry is then dropped).
    bool OpenDocumentFile(const std::string& path);
    bool OnOpenRecentFile(int index);
    // The about box, modal.
    void OnAppAbout();

    const CCommandLineInfo& GetCommandLineInfo() const { return m_cmdInfo; }
    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    CDesignDoc* GetDocument() const { return m_pDocument.get(); }
    CRecentFileList* GetRecentFileList() const { return m_recent.get(); }
    CAutoSaveTimer* GetAutoSaveTimer() const { return m_autoSave.get(); }
    // Another instance of the program was running when this one started.
    bool IsOtherInstanceRunning() const;
    // The main window's title: the design's file name, a star while it has
    // unsaved changes, and the product name.
    std::string GetWindowTitle() const;

    const std::string m_strVersionId = "VID:20140806";

private:
    void LoadSettings();
    void SaveSettings();
    void DocumentStateChanged() override;

    CCommandLineInfo m_cmdInfo;
    std::unique_ptr<CInstanceMarker> m_instanceMarker;
    CMessageBoxNotifier m_notifier;
    // Text is measured in screen pixels on a small picture with real fonts.
    QImage m_measureImage;
    std::unique_ptr<QPainter> m_measurePainter;
    std::unique_ptr<CQPainterDrawContext> m_measureContext;
    std::unique_ptr<ISecretStore> m_secrets;
    std::unique_ptr<CRecentFileList> m_recent;
    std::unique_ptr<CDesignDoc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CAutoSaveTimer> m_autoSave;
};

extern CDesignApp theApp;
