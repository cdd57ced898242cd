#include "app/design_app.h"

#include <QApplication>
#include <QTimer>

#include "app/about_dialog.h"
#include "app/display_sync.h"
#include "app/auto_save_timer.h"
#include "app/file_drop_filter.h"
#include "app/instance_marker.h"
#include "app/main_frame.h"
#include "app/picture_loader.h"
#include "app/stitch_tool_memory_sync.h"
#include "app/template_settings_sync.h"
#include "app/seam_tool_defaults_sync.h"
#include "app/qpainter_draw_context.h"
#include "app/ui_helpers.h"
#include "platform/data_root.h"
#include "model/marks/picture_image.h"
#include "platform/drawing_context.h"
#include "settings/config_defaults.h"
#include "settings/config_files.h"
#include "settings/config_values.h"
#include "settings/secret_store.h"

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

std::filesystem::path ProfileFilePath() { return qmkvt::DataFolder("Ini") / "qm-kvt.ini"; }

CDesignApp::CDesignApp() = default;

CDesignApp::~CDesignApp() {
    if (m_measureContext) ExitInstance(0);
}

namespace {
void ShowReport(const CSettingsReport& report) {
    if (report.messages.empty()) return;
    std::string text;
    for (const std::string& line : report.messages) text += line + "\n";
    AppMessageBoxMain(text, report.ok ? MB_ICONINFORMATION : MB_ICONWARNING);
}
}  // namespace

void CDesignApp::LoadSettings() {
    ResetDefaultSettings(Config(), QuerySystemDefaults());
    m_secrets = MakeDesktopSecretStore();
    ShowReport(LoadConfig(Config(), m_secrets.get()));
    LoadStitchToolMemory(Config());
    ApplyDisplaySettingsToModel(Config().Display);
    m_recent = std::make_unique<CRecentFileList>(ProfileFilePath());
    m_recent->Load();
}

void CDesignApp::SaveSettings() {
    StoreStitchToolMemory(Config());
    StoreTemplateDefaults();
    StoreSeamToolDefaults();
    ShowReport(SaveConfig(Config(), m_secrets.get()));
    if (m_recent) m_recent->Save();
}

bool CDesignApp::InitInstance(const QStringList& arguments) {
    QApplication::setApplicationName(QString::fromUtf8(kProductName));
    QApplication::setApplicationDisplayName(QString::fromUtf8(kProductName));
    m_instanceMarker = std::make_unique<CInstanceMarker>();
    m_cmdInfo = ParseCommandLine(arguments);
    SetNotifier(&m_notifier);
    SetPictureImageLoader(&LoadPictureImage);

    m_measureImage = QImage(16, 16, QImage::Format_RGB32);
    m_measurePainter = std::make_unique<QPainter>(&m_measureImage);
    m_measureContext = std::make_unique<CQPainterDrawContext>(*m_measurePainter, DrawKind::Plain);
    SetScreenDrawContext(m_measureContext.get());

    // Messages of the start-up wait until the main window is there.
    CRecordingNotifier startupMessages;
    {
        CScopedNotifier collect(startupMessages);
        LoadSettings();
        m_pDocument = std::make_unique<CDesignDoc>();
        m_pDocument->SetRecentFileList(m_recent.get());
        m_pDocument->AddListener(this);
        m_pMainFrame = std::make_unique<CMainFrame>();
        m_pMainFrame->AttachDocument(m_pDocument.get());
        m_pMainFrame->SetRecentFiles(m_recent.get(), [this](int i) { return OnOpenRecentFile(i); });
        m_pDocument->StartUndoTrimming();

        // A design that cannot be opened is reported; the program starts
        // with a new design rather than not at all.
        m_pDocument->OnNewDocument();
        const bool opened =
            !m_cmdInfo.m_strFileName.empty() && m_pDocument->OnOpenDocument(m_cmdInfo.m_strFileName);
        if (!opened) m_pDocument->NewStyle();
    }
    new CFileDropFilter(*m_pMainFrame, [this](const std::string& path) { OpenDocumentFile(path); });
    m_autoSave = std::make_unique<CAutoSaveTimer>(*m_pDocument);
    m_autoSave->ResetAutoSaveTimer();
    DocumentStateChanged();
    m_pMainFrame->show();
    for (const CRecordingNotifier::Message& m : startupMessages.messages)
        QTimer::singleShot(0, m_pMainFrame.get(), [m] { NotifyUser(m.text, m.type); });
    return true;
}

int CDesignApp::ExitInstance(int exitCode) {
    m_autoSave.reset();
    if (m_pDocument) m_pDocument->StopUndoTrimming();
    m_pMainFrame.reset();
    if (m_recent) SaveSettings();
    if (m_pDocument) m_pDocument->RemoveListener(this);
    m_pDocument.reset();
    SetScreenDrawContext(nullptr);
    m_measureContext.reset();
    m_measurePainter.reset();
    m_secrets.reset();
    m_recent.reset();
    SetNotifier(nullptr);
    m_instanceMarker.reset();
    return exitCode;
}

bool CDesignApp::IsOtherInstanceRunning() const {
    return m_instanceMarker && m_instanceMarker->OtherInstanceRunning();
}

bool CDesignApp::OpenDocumentFile(const std::string& path) {
    if (!m_pDocument || !m_pDocument->PromptSaveModified()) return false;
    return m_pDocument->OnOpenDocument(path);
}

bool CDesignApp::OnOpenRecentFile(int index) {
    if (!m_recent || index < 0 || index >= static_cast<int>(m_recent->Entries().size())) return false;
    const std::string path = m_recent->Entries()[static_cast<std::size_t>(index)];
    if (!m_pDocument->PromptSaveModified()) return false;
    if (m_pDocument->OnOpenDocument(path)) return true;
    m_recent->Remove(path);
    m_recent->Save();
    return false;
}

std::string CDesignApp::GetWindowTitle() const {
    if (!m_pDocument) return kProductName;
    return m_pDocument->GetTitle() + (m_pDocument->IsModified() ? "*" : "") + " - " + kProductName;
}

void CDesignApp::DocumentStateChanged() {
    if (m_pMainFrame) m_pMainFrame->setWindowTitle(QString::fromStdString(GetWindowTitle()));
}

void CDesignApp::OnAppAbout() {
    CAboutDlg about(m_strVersionId, m_pMainFrame.get());
    about.exec();
}
