// The File menu's imports of foreign pattern files, driven through the main
// window's actions: they are enabled and listed, an AAMA/ASTM file with its
// grade rules becomes the document's style, and a design whose save was
// cancelled or whose file cannot be read stays open as it was.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "app/main_frame.h"
#include "doc_test_support.h"
#include "exchange/gerber/gerber_import.h"
#include "model/pattern.h"
#include "tests/exchange/gerber/gerber_fixture.h"

namespace {

class FileImport : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->AttachDocument(doc.get());
        frame->SetImportChooser([this](int command) -> std::optional<CImportChoice> {
            asked.push_back(command);
            if (importPath.empty()) return std::nullopt;
            return CImportChoice{importPath, {{}, importOptions}};
        });
    }
    void TearDown() override {
        frame->AttachDocument(nullptr);
        frame.reset();
        DocTest::TearDown();
    }
    static std::string CoatFixture() { return std::string(QMKVT_SOURCE_DIR) + "/tests/exchange/aama_dxf/data/coat.dxf"; }

    std::unique_ptr<CMainFrame> frame;
    std::vector<int> asked;
    std::string importPath;
    exchange::CImportOptions importOptions;
};

TEST_F(FileImport, TheImportCommandsAreEnabledInTheFileMenu) {
    QMenu* file = frame->menuBar()->findChild<QMenu*>("FileMenu");
    ASSERT_NE(file, nullptr);
    const QList<QAction*> actions = file->actions();
    const qsizetype saveAs = actions.indexOf(frame->GetAction(ID_FILE_SAVE_AS_KVT));
    const qsizetype exit = actions.indexOf(frame->GetAction(ID_APP_EXIT));
    for (int id : {ID_FILE_IMPORT_AAMA, ID_FILE_IMPORT_TIIP, ID_FILE_IMPORT_DXF, ID_FILE_IMPORT_GERBER,
                   ID_FILE_IMPORT_HPGL}) {
        QAction* action = frame->GetAction(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_TRUE(action->isEnabled()) << id;
        const qsizetype at = actions.indexOf(action);
        EXPECT_GT(at, saveAs) << id;
        EXPECT_LT(at, exit) << id;
    }
    EXPECT_EQ(actions.indexOf(frame->GetAction(ID_FILE_IMPORT_GERBER)),
              actions.indexOf(frame->GetAction(ID_FILE_IMPORT_DXF)) + 1);
    EXPECT_EQ(actions.indexOf(frame->GetAction(ID_FILE_IMPORT_HPGL)),
              actions.indexOf(frame->GetAction(ID_FILE_IMPORT_GERBER)) + 1);
}

TEST_F(FileImport, AnHpglPlotBecomesTheDocumentsStyle) {
    Decorate("replaced");
    doc->SaveUndoStep();
    notifier.reply = IDNO;
    importPath = std::string(QMKVT_SOURCE_DIR) + "/tests/exchange/hpgl/data/two_pieces.plt";
    importOptions.values = {{"unit", "0.025"}, {"spacingMM", "0"}};
    frame->GetAction(ID_FILE_IMPORT_HPGL)->trigger();
    EXPECT_EQ(asked, std::vector<int>{ID_FILE_IMPORT_HPGL});
    const CGStyle* style = doc->GetStyle();
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(style->GetPatternCount(), 2);
    std::vector<std::string> names = {style->GetPatternAt(0)->GetName(), style->GetPatternAt(1)->GetName()};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BACK", "FRONT"}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(doc->CanUndo());
}

TEST_F(FileImport, AnAamaFileWithItsRulesBecomesTheDocumentsStyle) {
    importPath = CoatFixture();
    doc->SaveUndoStep();   // a change: the user is asked and drops it
    notifier.reply = IDNO;
    frame->GetAction(ID_FILE_IMPORT_AAMA)->trigger();
    EXPECT_EQ(asked, std::vector<int>{ID_FILE_IMPORT_AAMA});
    ASSERT_EQ(notifier.messages.size(), 1u) << notifier.messages.back().text;
    EXPECT_EQ(notifier.messages[0].text, qmkvt::LoadString(20017));
    const CGStyle* style = doc->GetStyle();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetStyleName(), "COAT");
    ASSERT_EQ(style->GetSizeCount(), 3);
    EXPECT_EQ(style->GetSize(2)->GetName(), "L");
    EXPECT_EQ(style->GetBaseSize(), 1);
    ASSERT_GE(style->GetPatternCount(), 1);
    EXPECT_EQ(style->GetPatternAt(0)->GetName(), "FRONT");
    // A converted design is new work: modified, untitled, with a fresh history.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(FileNameOf(doc->GetPathName()), qmkvt::LoadString(21008));
    EXPECT_FALSE(doc->CanUndo());
}

TEST_F(FileImport, AFileItsFormatCannotReadIsReportedAndTheDesignStays) {
    Decorate("kept");
    const std::string path = Path("not_a_dxf.dxf").string();
    PutBytes(path, {'n', 'o', 't', ' ', 'a', ' ', 'd', 'x', 'f', '\n'});
    for (int id : {ID_FILE_IMPORT_AAMA, ID_FILE_IMPORT_TIIP, ID_FILE_IMPORT_DXF, ID_FILE_IMPORT_GERBER,
                   ID_FILE_IMPORT_HPGL}) {
        notifier.messages.clear();
        importPath = path;
        frame->OnCommand(id);
        EXPECT_EQ(notifier.messages.size(), 1u) << id;
        EXPECT_EQ(doc->GetStyle()->GetStyleName(), "kept") << id;
        EXPECT_EQ(doc->GetStyle()->GetPatternCount(), 2) << id;
    }
    // A file that is not there is reported too.
    notifier.messages.clear();
    importPath = Path("missing.dxf").string();
    frame->OnCommand(ID_FILE_IMPORT_AAMA);
    EXPECT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "kept");
}

// A converted design is new work: modified, untitled, with a fresh history.
void ExpectImportedGerberStyle(const CDesignDoc& doc, const std::string& name) {
    const CGStyle* style = doc.GetStyle();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetStyleName(), name);
    ASSERT_EQ(style->GetPatternCount(), 3);
    EXPECT_EQ(style->GetPatternAt(1)->GetName(), "PIECE2");
    ASSERT_EQ(style->GetSizeCount(), 3);
    EXPECT_EQ(style->GetBaseSize(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(FileNameOf(doc.GetPathName()), qmkvt::LoadString(21008));
    EXPECT_FALSE(doc.CanUndo());
}

TEST_F(FileImport, GerberZipArchivesAndExportedFilesBecomeTheDocumentsStyle) {
    const struct {
        std::string path;
        const char* style;
    } cases[] = {{Path("gerber.zip").string(), "ZIPSTYLE"}, {(Path("tmp") / "style.tmp").string(), "TMPSTYLE"}};
    gerber_fixture::WriteFile(cases[0].path, gerber_fixture::TmpArchive(gerber_fixture::ThreePieces()));
    gerber_fixture::WriteTmpFolder(Path("tmp"), gerber_fixture::ThreePieces());
    for (const auto& c : cases) {
        Decorate("replaced");
        doc->SaveUndoStep();
        doc->SetModifiedFlag(false);
        asked.clear();
        importPath = c.path;
        frame->GetAction(ID_FILE_IMPORT_GERBER)->trigger();
        EXPECT_EQ(asked, std::vector<int>{ID_FILE_IMPORT_GERBER}) << c.path;
        EXPECT_TRUE(notifier.messages.empty()) << c.path;
        ExpectImportedGerberStyle(*doc, c.style);
    }
}

// A style folder is read by the Gerber dialogs themselves; the document
// takes the style as it takes a foreign file's.
TEST_F(FileImport, AGerberStyleFolderReadOutsideTheRegistryIsInstalledAsNewWork) {
    Decorate("replaced");
    doc->SaveUndoStep();
    gerber_fixture::WriteStyleFolder(Path("style"), gerber_fixture::ThreePieces());
    auto style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    GerberImportOptions options;
    options.kind = kGerberStyleFolder;
    std::string error;
    ASSERT_TRUE(ReadGerberStyle(Path("style").string(), options, *style, error)) << error;
    doc->InstallImportedStyle(std::move(style));
    ExpectImportedGerberStyle(*doc, "STYLE1");
}

// The save prompt's answer, and whether the Save As dialog that Yes opens
// for an untitled design is cancelled.
struct CancelledSaveCase {
    int answer;
    const char* name;
};

class FileImportCancelledSave : public FileImport, public testing::WithParamInterface<CancelledSaveCase> {};

TEST_P(FileImportCancelledSave, KeepsTheDesignModifiedAndImportsNothing) {
    Decorate("unsaved");
    doc->SetModifiedFlag(true);
    importPath = CoatFixture();
    notifier.reply = GetParam().answer;
    // Yes opens the Save As dialog of the untitled design; the user cancels it.
    int dialogs = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            dialog->reject();
        }
    });
    closer.start(20);
    frame->GetAction(ID_FILE_IMPORT_AAMA)->trigger();
    closer.stop();
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, qmkvt::LoadString(20017));
    EXPECT_EQ(dialogs, GetParam().answer == IDYES ? 1 : 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "unsaved");
}

INSTANTIATE_TEST_SUITE_P(Answers, FileImportCancelledSave,
                         testing::Values(CancelledSaveCase{IDCANCEL, "Cancel"}, CancelledSaveCase{IDYES, "YesThenCancel"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileImport, NoAtThePromptImportsAndACancelledDialogKeepsTheDesign) {
    Decorate("dropped");
    doc->SetModifiedFlag(true);
    notifier.reply = IDNO;
    frame->OnCommand(ID_FILE_IMPORT_TIIP);   // the dialog is cancelled: nothing chosen
    EXPECT_EQ(asked, std::vector<int>{ID_FILE_IMPORT_TIIP});
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "dropped");
    importPath = CoatFixture();
    frame->OnCommand(ID_FILE_IMPORT_AAMA);
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "COAT");
}

TEST_F(FileImport, ADxfWrittenByAnotherLibraryOpensThroughTheDxfImport) {
    // pieces.dxf was written by ezdxf (see make_fixtures.py beside it).
    importPath = std::string(QMKVT_SOURCE_DIR) + "/tests/exchange/autocad_dxf/data/pieces.dxf";
    importOptions.unit = exchange::ELengthUnit::Millimetre;
    frame->OnCommand(ID_FILE_IMPORT_DXF);
    EXPECT_EQ(asked, std::vector<int>{ID_FILE_IMPORT_DXF});
    const CGStyle* style = doc->GetStyle();
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(style->GetPatternCount(), 2);
    CGPPrimitive* outline = nullptr;
    EXPECT_TRUE(style->GetPatternAt(0)->FindSizeElementByType(0, kOutline, outline));
    EXPECT_TRUE(style->GetPatternAt(1)->FindSizeElementByType(0, kOutline, outline));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(FileImport, SizesAGradedNestLacksAreFilledAndTheUserIsTold) {
    // A nest without a rule file: FRONT in S and M, nothing of it in L.
    auto block = [](const char* size, int w) {
        std::string s = "0\nBLOCK\n2\nB\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nPIECE NAME: FRONT\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSIZE: ";
        s += size;
        s += "\n0\nPOLYLINE\n8\n1\n66\n1\n70\n1\n";
        for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {w, 100}, {0, 100}})
            s += "0\nVERTEX\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n";
        return s + "0\nSEQEND\n0\nENDBLK\n";
    };
    // L is named by a piece of its own, so that the size exists.
    const std::string other = "0\nBLOCK\n2\nC\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nPIECE NAME: CUFF\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSIZE: L\n"
                              "0\nPOLYLINE\n8\n1\n66\n1\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n50\n20\n0\n0\nVERTEX\n10\n50\n20\n20\n0\nSEQEND\n0\nENDBLK\n";
    const std::string text = "0\nSECTION\n2\nBLOCKS\n" + block("S", 100) + block("M", 110) + other +
                             "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSAMPLE SIZE: M\n0\nENDSEC\n0\nEOF\n";
    const std::string path = Path("nest.dxf").string();
    PutBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    importPath = path;
    frame->OnCommand(ID_FILE_IMPORT_AAMA);
    ASSERT_EQ(doc->GetStyle()->GetSizeCount(), 3);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].text.find("纸样:FRONT号型L不存在，基码作为纸样信息！"), std::string::npos)
        << notifier.messages[0].text;
}

}  // namespace
