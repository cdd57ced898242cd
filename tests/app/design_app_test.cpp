#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

#include "app/about_dialog.h"
#include "app/design_app.h"
#include "app/main_frame.h"
#include "app/recent_file_list.h"
#include "doc_test_support.h"

namespace {

// The application against a data root of its own.
class DesignAppTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_root = fs::path(m_dir.path().toStdString());
        m_oldHome = qgetenv("QMKVT_HOME");
        qputenv("QMKVT_HOME", QByteArray::fromStdString(m_root.string()));
        m_saved = Config();
    }
    void TearDown() override {
        Config() = m_saved;
        qputenv("QMKVT_HOME", m_oldHome);
    }

    // A design saved by the document, as `make run FILE=...` opens it.
    fs::path SavedDesign(const std::string& name, const std::string& styleName) {
        CDesignDoc doc;
        doc.NewStyle();
        doc.GetStyle()->SetStyleName(styleName);
        const fs::path file = m_root / name;
        EXPECT_EQ(doc.SaveFile(file.string(), false), 1);
        return file;
    }

    fs::path m_root;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    CConfigValues m_saved;
};

TEST_F(DesignAppTest, OpensTheDesignOfTheCommandLineAndShowsItsName) {
    const fs::path file = SavedDesign("coat.kvt", "coat style");
    {
        CDesignApp app;
        ASSERT_TRUE(app.InitInstance({"qmkvt", QString::fromStdString(file.string())}));
        CDesignDoc* doc = app.GetDocument();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetStyle()->GetStyleName(), "coat style");
        EXPECT_EQ(doc->GetPathName(), file.string());
        EXPECT_EQ(app.GetMainFrame()->windowTitle(), "coat.kvt - QM-KVT");
        doc->SaveUndoStep();
        EXPECT_EQ(app.GetMainFrame()->windowTitle(), "coat.kvt* - QM-KVT");
        doc->SetModifiedFlag(false);
        app.ExitInstance(0);
    }
    // The shut-down keeps the configuration and the recent-file list.
    EXPECT_TRUE(fs::exists(m_root / "data" / "config.dat"));
    EXPECT_TRUE(fs::exists(m_root / "data" / "glibconfig.dat"));
    CRecentFileList recent(m_root / "Ini" / "qm-kvt.ini");
    recent.Load();
    EXPECT_EQ(recent.Entries(), std::vector<std::string>{file.string()});
}

TEST_F(DesignAppTest, StartsWithANewDesignWithoutAFile) {
    CDesignApp app;
    ASSERT_TRUE(app.InitInstance({"qmkvt"}));
    const CGStyle* style = app.GetDocument()->GetStyle();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetSizeCount(), 1);
    EXPECT_FALSE(app.GetDocument()->IsModified());
    EXPECT_EQ(app.GetMainFrame()->windowTitle().toStdString(), qmkvt::LoadString(21008) + " - QM-KVT");
    app.ExitInstance(0);
}

TEST_F(DesignAppTest, RecentFilesOpenAfterTheQuestionAndVanishWhenGone) {
    const fs::path a = SavedDesign("a.kvt", "A"), b = SavedDesign("b.kvt", "B");
    CDesignApp app;
    ASSERT_TRUE(app.InitInstance({"qmkvt", QString::fromStdString(a.string())}));
    {
        CRecordingNotifier notifier;
        CScopedNotifier scoped(notifier);
        CRecentFileList& recent = *app.GetRecentFileList();
        recent.Add(b.string());
        ASSERT_EQ(recent.Entries().size(), 2u);

        app.GetDocument()->SaveUndoStep();
        notifier.reply = IDCANCEL;
        EXPECT_FALSE(app.OnOpenRecentFile(0));
        EXPECT_EQ(app.GetDocument()->GetStyle()->GetStyleName(), "A");

        notifier.reply = IDNO;
        EXPECT_TRUE(app.OnOpenRecentFile(0));
        EXPECT_EQ(app.GetDocument()->GetStyle()->GetStyleName(), "B");

        fs::remove(a);
        EXPECT_FALSE(app.OnOpenRecentFile(1));
        EXPECT_EQ(recent.Entries(), std::vector<std::string>{b.string()});
        EXPECT_EQ(app.GetDocument()->GetStyle()->GetStyleName(), "B");
    }
    app.ExitInstance(0);
}

}  // namespace

namespace {

TEST(AboutBox, ShowsTheVersionId) {
    qmkvt::UseBuiltInStrings();
    CAboutDlg about("VID:20140806");
    EXPECT_EQ(about.windowTitle(), QString::fromUtf8("关于 MWL"));
    EXPECT_TRUE(about.ShownLines().contains("VID:20140806"));
}

}  // namespace

namespace {

TEST_F(DesignAppTest, DroppedDesignOpens) {
    const fs::path file = SavedDesign("dropped.kvt", "dropped");
    CDesignApp app;
    ASSERT_TRUE(app.InitInstance({"qmkvt"}));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(app.GetMainFrame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(app.GetMainFrame(), &drop);
    EXPECT_EQ(app.GetDocument()->GetStyle()->GetStyleName(), "dropped");
    EXPECT_EQ(app.GetMainFrame()->windowTitle(), "dropped.kvt - QM-KVT");
    app.ExitInstance(0);
}

TEST_F(DesignAppTest, DamagedDeviceFilesAreReportedAndStartGoesOnWithDefaults) {
    {
        CDesignApp app;
        ASSERT_TRUE(app.InitInstance({"qmkvt"}));
        app.ExitInstance(0);
    }
    const fs::path digitizer = m_root / "data" / "DigiConfig.dat", photo = m_root / "data" / "OPRConfig.dat";
    ASSERT_TRUE(fs::exists(digitizer));
    ASSERT_TRUE(fs::exists(photo));
    // Both begin as ours but end early.
    std::vector<std::uint8_t> bytes = FileBytes(digitizer);
    PutBytes(digitizer, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40));
    bytes = FileBytes(photo);
    PutBytes(photo, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 14));
    CDesignApp app;
    ASSERT_TRUE(app.InitInstance({"qmkvt"}));
    EXPECT_NE(app.GetMainFrame(), nullptr);
    // The start-up messages come once the window is up.
    CRecordingNotifier notifier;
    CScopedNotifier scoped(notifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].text.find("DigiConfig.dat"), std::string::npos);
    EXPECT_NE(notifier.messages[0].text.find("OPRConfig.dat"), std::string::npos);
    CDigitizerSettings defaults;
    SetDigitizerDefaults(defaults);
    EXPECT_EQ(Config().Digitizer, defaults);
    EXPECT_EQ(Config().PhotoInput.nLocateMode, CPhotoInputSettings{}.nLocateMode);
    app.ExitInstance(0);
}

}  // namespace
