// The File menu's exports, driven through the main window's actions: they are
// enabled only while there is something to write, the written AAMA/ASTM file
// reads back as the style, the document does not change, and a file that
// cannot be written is reported and leaves nothing behind.
#include <QAction>
#include <QMenu>
#include <QListWidget>
#include <QMenuBar>

#include <memory>

#include "app/main_frame.h"
#include "doc_test_support.h"
#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/autocad_dxf/dxf_writer.h"
#include "dialogs/exchange/excel_export_dialog.h"
#include "model/pattern.h"

namespace {

class FileExport : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->AttachDocument(doc.get());
        frame->SetExportChooser([this](int command) -> std::optional<CExportChoice> {
            asked.push_back(command);
            if (exportPath.empty()) return std::nullopt;
            return CExportChoice{exportPath, exportOptions};
        });
    }
    void TearDown() override {
        frame->AttachDocument(nullptr);
        frame.reset();
        DocTest::TearDown();
    }
    // The coat fixture as the document's style.
    void OpenCoat() {
        frame->SetImportChooser([](int) -> std::optional<CImportChoice> {
            return CImportChoice{std::string(QMKVT_SOURCE_DIR) + "/tests/exchange/aama_dxf/data/coat.dxf", {}};
        });
        notifier.reply = IDNO;
        frame->OnCommand(ID_FILE_IMPORT_AAMA);
        notifier.messages.clear();
        ASSERT_EQ(doc->GetStyle()->GetStyleName(), "COAT");
    }

    std::unique_ptr<CMainFrame> frame;
    std::vector<int> asked;
    std::string exportPath;
    exchange::CExportOptions exportOptions;
};

TEST_F(FileExport, ExportCommandsAreListedAndEnabledWhenThereIsSomethingToWrite) {
    QMenu* file = frame->menuBar()->findChild<QMenu*>("FileMenu");
    ASSERT_NE(file, nullptr);
    const QList<QAction*> actions = file->actions();
    EXPECT_EQ(actions.indexOf(frame->GetAction(ID_FILE_EXPORT_AAMA)),
              actions.indexOf(frame->GetAction(ID_FILE_IMPORT_HPGL)) + 1);
    EXPECT_EQ(actions.indexOf(frame->GetAction(ID_FILE_EXPORT_DXF)),
              actions.indexOf(frame->GetAction(ID_FILE_EXPORT_AAMA)) + 1);
    // A new style has no piece: nothing for the AAMA/ASTM writer.
    frame->DocumentStateChanged();
    EXPECT_FALSE(frame->GetAction(ID_FILE_EXPORT_AAMA)->isEnabled());
    EXPECT_TRUE(frame->GetAction(ID_FILE_EXPORT_DXF)->isEnabled());
    OpenCoat();
    frame->DocumentStateChanged();
    EXPECT_TRUE(frame->GetAction(ID_FILE_EXPORT_AAMA)->isEnabled());
}

TEST_F(FileExport, AamaExportWritesBothFilesAndLeavesTheDocumentAsItWas) {
    OpenCoat();
    const bool modified = doc->IsModified();
    const int elements = doc->GetStyle()->GetPatternAt(0)->GetElementCount();
    exportPath = Path("coat export.dxf").string();
    exportOptions.values = AamaWriterOptionValues(CAamaWriterOptions());
    frame->GetAction(ID_FILE_EXPORT_AAMA)->trigger();
    EXPECT_EQ(asked, std::vector<int>{ID_FILE_EXPORT_AAMA});
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(FolderEntries(Root()), (std::vector<std::string>{"coat export.dxf", "coat export.rul"}));
    EXPECT_EQ(doc->IsModified(), modified);
    EXPECT_EQ(doc->GetStyle()->GetPatternAt(0)->GetElementCount(), elements);
    CGStyle back;
    std::string error;
    ASSERT_TRUE(ReadAamaDxf(exportPath, AamaImportOptions(), back, error)) << error;
    EXPECT_EQ(back.GetSizeCount(), 3);
    ASSERT_EQ(back.GetPatternCount(), 1);
    EXPECT_EQ(back.GetPatternAt(0)->GetName(), "FRONT");
}

TEST_F(FileExport, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
    OpenCoat();
    for (int command : {ID_FILE_EXPORT_AAMA, ID_FILE_EXPORT_DXF}) {
        notifier.messages.clear();
        exportPath = (Root() / "no such folder" / "out.dxf").string();
        frame->OnCommand(command);
        EXPECT_EQ(notifier.messages.size(), 1u) << command;
    }
    EXPECT_TRUE(FolderEntries(Root()).empty());
}

TEST_F(FileExport, DxfExportOfTheChosenPiecesOnly) {
    OpenCoat();
    exportPath = Path("coat.dxf").string();
    CDxfWriterOptions none;
    none.allPieces = false;   // an empty choice: no piece is written
    exportOptions.values = DxfWriterOptionValues(none);
    frame->OnCommand(ID_FILE_EXPORT_DXF);
    const std::vector<std::uint8_t> bytes = FileBytes(exportPath);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text, "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
    exportOptions.values = DxfWriterOptionValues(CDxfWriterOptions());
    frame->OnCommand(ID_FILE_EXPORT_DXF);
    const std::vector<std::uint8_t> all = FileBytes(exportPath);
    EXPECT_NE(std::string(all.begin(), all.end()).find("PIECE NAME:FRONT"), std::string::npos);
}

TEST_F(FileExport, HoleCountsThatDifferBetweenSizesAreAskedAboutBeforeRuleFileExport) {
    OpenCoat();
    CGPattern* front = doc->GetStyle()->GetPatternAt(0);
    for (CGPPrimitive* e : front->GetSizeElements(0))
        if (e->GetType() == kDrill) {
            front->RemoveSizeElement(0, e);
            break;
        }
    exportPath = Path("coat.dxf").string();
    exportOptions.values = AamaWriterOptionValues(CAamaWriterOptions());
    notifier.reply = IDCANCEL;
    frame->OnCommand(ID_FILE_EXPORT_AAMA);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text,
              qmkvt::LoadString(20327) + "  1\n" + qmkvt::LoadString(20328));
    EXPECT_TRUE(FolderEntries(Root()).empty());
    notifier.reply = IDOK;
    frame->OnCommand(ID_FILE_EXPORT_AAMA);
    EXPECT_EQ(FolderEntries(Root()), (std::vector<std::string>{"coat.dxf", "coat.rul"}));
}

TEST_F(FileExport, PatternListGoesToAWorkbookAndItsColumnsAreRemembered) {
    frame->DocumentStateChanged();
    EXPECT_FALSE(frame->GetAction(ID_FILE_EXPORT_EXCEL)->isEnabled());
    OpenCoat();
    frame->DocumentStateChanged();
    EXPECT_TRUE(frame->GetAction(ID_FILE_EXPORT_EXCEL)->isEnabled());
    const std::string path = Path("list.xlsx").string();
    int runs = 0;
    std::vector<std::string> opened;
    frame->SetExcelDialogHook([&](CExcelExportDlg& dialog) {
        ++runs;
        dialog.SetPathChooser([&](const std::string&) { return path; });
        dialog.SetWorkbookOpener([&](const std::string& shown) {
            opened.push_back(shown);
            return true;
        });
        if (runs == 1) {
            // Name, then the count twice: listed once.
            for (int row : {0, 13, 0, 13}) dialog.OfferedList()->setCurrentRow(row);
        } else {
            // The columns of the last export come back.
            EXPECT_EQ(dialog.ChosenList()->count(), 2);
        }
        dialog.OnExport();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    frame->GetAction(ID_FILE_EXPORT_EXCEL)->trigger();
    frame->GetAction(ID_FILE_EXPORT_EXCEL)->trigger();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(opened, (std::vector<std::string>{path, path}));
    const std::vector<std::uint8_t> bytes = FileBytes(path);
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), "PK");
    EXPECT_EQ(FolderEntries(Root()), std::vector<std::string>{"list.xlsx"});
}

TEST_F(FileExport, AMissingSpreadsheetProgramIsReportedAndTheWorkbookStays) {
    OpenCoat();
    const std::string path = Path("list.xlsx").string();
    frame->SetExcelDialogHook([&](CExcelExportDlg& dialog) {
        dialog.SetPathChooser([&](const std::string&) { return path; });
        dialog.SetWorkbookOpener([](const std::string&) { return false; });
        dialog.OnExport();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    frame->GetAction(ID_FILE_EXPORT_EXCEL)->trigger();
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, qmkvt::LoadString(20371));
    EXPECT_EQ(FolderEntries(Root()), std::vector<std::string>{"list.xlsx"});
    // The program goes on: the document is still open and can be exported again.
    ASSERT_NE(doc->GetStyle(), nullptr);
    EXPECT_TRUE(frame->GetAction(ID_FILE_EXPORT_EXCEL)->isEnabled());
}

}  // namespace
