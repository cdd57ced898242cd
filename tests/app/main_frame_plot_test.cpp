// The plot command of the main window: enabled with a style, it plots the
// work-area pieces through the plotter plotset.ini names into the plot
// folder and says where; a plotter type it does not know is refused.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/display_sync.h"
#include "dialogs/settings/setup_page.h"
#include "dialogs/settings/system_setup_sheet.h"
#include "settings/config_values.h"
#include "../output/plot_test_support.h"
#include "doc_test_support.h"
#include "output/plot/plot_settings.h"
#include "output/print/cutting_list_dialog.h"
#include "output/print/folder_dialogs.h"
#include "output/print/global_data_sheet_dialog.h"
#include "output/print/plot_option_dialogs.h"
#include "output/print/plotter_dialog.h"
#include "model/model_state.h"

class MainFramePlot : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->AttachDocument(doc.get());
        frame->SetImportChooser([](int) -> std::optional<CImportChoice> {
            return CImportChoice{std::string(QMKVT_SOURCE_DIR) + "/tests/exchange/aama_dxf/data/coat.dxf", {}};
        });
        frame->GetAction(ID_FILE_IMPORT_AAMA)->trigger();
        notifier.messages.clear();
        // The pieces laid out in the work area, one beside the other.
        CGStyle* style = doc->GetStyle();
        for (int i = 0; style && i < style->GetPatternCount(); ++i)
            style->GetPatternAt(i)->SetPlacement(1, CPoint(i * 60000, 0), CPoint(0, 0), 0.0);
        // The plot options dialog confirmed as it opens.
        frame->SetServiceDialogRunner([](QDialog& dialog) {
            dialog.accept();
            return dialog.result();
        });
    }
    void TearDown() override {
        frame->AttachDocument(nullptr);
        frame.reset();
        DocTest::TearDown();
    }
    void WritePlotterType(const std::string& type) {
        CPlotSettings s;
        s.typeName = type;
        std::ofstream(DataRootDir() / "plotset.ini") << s.ToText();
    }
    // The knife's dashed runs in the next plot: one per bridge left uncut.
    int KnifeBridgeCount() {
        const std::vector<std::uint8_t> raw = FileBytes(frame->OnPlot());
        const std::string bytes(raw.begin(), raw.end());
        EXPECT_NE(bytes.find("SP2;"), std::string::npos);
        int count = 0;
        for (std::size_t at = bytes.find("LT2,"); at != std::string::npos; at = bytes.find("LT2,", at + 1)) ++count;
        return count;
    }
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFramePlot, PlotsTheWorkAreaIntoThePlotFolder) {
    ASSERT_NE(doc->GetStyle(), nullptr);
    QAction* plot = frame->GetAction(ID_PLOT);
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isEnabled());
    for (const char* type : {"HPGL/2", "HPGL_QM_GL"}) {
        WritePlotterType(type);
        notifier.messages.clear();
        plot->trigger();
        ASSERT_EQ(notifier.messages.size(), 1u) << type;
        const fs::path written(notifier.messages[0].text);
        EXPECT_EQ(written.parent_path(), DataRootDir() / "Plot") << type << ": " << written;
        EXPECT_EQ(written.extension(), ".plt") << type;
        const std::vector<std::uint8_t> bytes = FileBytes(written);
        ASSERT_GT(bytes.size(), 20u) << type;
        EXPECT_EQ(bytes[0], std::string(type) == "HPGL/2" ? 0x1B : 0x66) << type;
    }
}

TEST_F(MainFramePlot, AnUnknownPlotterIsRefused) {
    WritePlotterType("PEN_FROM_MARS");
    frame->GetAction(ID_PLOT)->trigger();
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "Plot type error!");
    EXPECT_FALSE(fs::exists(DataRootDir() / "Plot") && !fs::is_empty(DataRootDir() / "Plot"));
}

namespace {

// The pages the print preview window shows while the command runs (it is
// closed as soon as it opens); -1 when none opened.
int PreviewPagesShownBy(const std::function<void()>& command) {
    int shown = -1;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal))
            if (auto* pages = preview->findChild<QPrintPreviewWidget*>()) shown = pages->pageCount();
        if (modal) modal->close();
    });
    command();
    return shown;
}

// The pages of a PDF file: its page objects.
int PlotTestPdfPages(const fs::path& pdf) {
    const std::vector<std::uint8_t> bytes = FileBytes(pdf);
    const std::string text(bytes.begin(), bytes.end());
    if (text.rfind("%PDF", 0) != 0) return -1;
    int pages = 0;
    for (std::size_t at = text.find("/Type /Page"); at != std::string::npos; at = text.find("/Type /Page", at + 1))
        if (text.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

}  // namespace

TEST_F(MainFramePlot, SetupCommandsSaveWhatTheNextPlotUses) {
    WritePlotterType("HPGL/2");
    const fs::path out = DataRootDir() / "cutter";
    fs::create_directories(out);
    std::vector<std::string> opened;
    frame->SetServiceDialogRunner([&](QDialog& dialog) {
        opened.push_back(dialog.windowTitle().toStdString());
        if (auto* page = dynamic_cast<CPageSizeDlg*>(&dialog)) {
            EXPECT_EQ(page->pageWidth, 1600);   // from the file
            EXPECT_EQ(page->pageLength, -1);
            page->widthEdit->setText("1200");
            page->lengthEdit->setText("900");
        } else if (auto* correction = dynamic_cast<CPlotCorrectionDlg*>(&dialog)) {
            EXPECT_EQ(correction->measuredLengthX, 100000);
            correction->xEdit->setText("999.5");
            correction->yEdit->setText("1001");
        } else if (auto* folder = dynamic_cast<CPlotDirDlg*>(&dialog)) {
            folder->currentPath = out.string() + "/";
            return int(QDialog::Accepted);
        }
        dialog.accept();
        return dialog.result();
    });
    for (int command : {ID_PLOT_PAGE_SIZE, ID_PLOT_CORRECTION, ID_PLOT_FOLDER}) {
        QAction* action = frame->GetAction(command);
        ASSERT_TRUE(action && action->isEnabled()) << command;
        action->trigger();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"页大小", "绘图误差修正", "选择绘图工作目录"}));
    const CPlotSettings saved = CPlotSettings::Read(PlotSettingsPath());
    EXPECT_EQ(saved.typeName, "HPGL/2");   // the rest of the file is kept
    EXPECT_EQ(saved.paperWidthMM, 1200);
    EXPECT_EQ(saved.frameLengthMM, 900);
    EXPECT_EQ(saved.lengthPerMetreX, 99950);
    EXPECT_EQ(saved.lengthPerMetreY, 100100);
    EXPECT_EQ(saved.outputFolder, out.string() + "/");
    EXPECT_EQ(saved.paperName, "自定义 1200 x 900 mm");   // the set-up's custom paper
    EXPECT_EQ(frame->GetDesignView()->GetPlotPaper().width, 1200);   // the work area follows
    // The next plot goes to the chosen folder.
    notifier.messages.clear();
    frame->GetAction(ID_PLOT)->trigger();
    ASSERT_EQ(notifier.messages.size(), 1u);
    const fs::path written(notifier.messages[0].text);
    EXPECT_TRUE(fs::exists(written)) << written;
    EXPECT_TRUE(fs::equivalent(written.parent_path(), out)) << written;
}

TEST_F(MainFramePlot, CancelledSetupLeavesThePlotterFileAsItWas) {
    WritePlotterType("HPGL/2");
    const std::vector<std::uint8_t> before = FileBytes(PlotSettingsPath());
    frame->SetServiceDialogRunner([](QDialog& dialog) {
        if (auto* page = dynamic_cast<CPageSizeDlg*>(&dialog)) page->widthEdit->setText("1200");
        return int(QDialog::Rejected);
    });
    for (int command : {ID_PLOT_PAGE_SIZE, ID_PLOT_CORRECTION, ID_PLOT_FOLDER}) frame->OnCommand(command);
    // A correction of nothing is not saved: every plot would fail on it.
    frame->SetServiceDialogRunner([](QDialog& dialog) {
        auto* correction = dynamic_cast<CPlotCorrectionDlg*>(&dialog);
        if (correction) correction->xEdit->setText("0");
        dialog.accept();
        return dialog.result();
    });
    EXPECT_FALSE(frame->OnPlotCorrection());
    EXPECT_EQ(FileBytes(PlotSettingsPath()), before);
}

TEST_F(MainFramePlot, PrintCommandsWriteTheirPagesToTheChosenFile) {
    CGStyle& style = *doc->GetStyle();
    const int pieces = style.GetWorkAreaPatternCount();
    ASSERT_GE(pieces, 1);
    std::vector<int> asked;
    fs::path target;
    frame->SetPathChooser([&](int command) {
        asked.push_back(command);
        return std::optional<std::string>(target.string());
    });
    std::vector<std::string> opened;
    frame->SetServiceDialogRunner([&](QDialog& dialog) {
        opened.push_back(dialog.windowTitle().toStdString());
        if (auto* list = dynamic_cast<CCuttingListDlg*>(&dialog)) {
            EXPECT_TRUE(list->allPatterns->isChecked());
            EXPECT_TRUE(list->workAreaPatterns->isEnabled());
            list->workAreaPatterns->setChecked(true);
        }
        dialog.accept();
        return dialog.result();
    });
    frame->DocumentStateChanged();
    // The cutting list: one page per work-area piece.
    target = DataRootDir() / "cutting.pdf";
    frame->GetAction(ID_PRINT_CUTTING_LIST)->trigger();
    EXPECT_EQ(PlotTestPdfPages(target), pieces);
    // The global data sheet through its dialog.
    target = DataRootDir() / "global.pdf";
    frame->GetAction(ID_PRINT_GLOBAL_DATA)->trigger();
    EXPECT_GE(PlotTestPdfPages(target), 1);
    // The digitizer menu card: one page, no dialog.
    target = DataRootDir() / "menu.pdf";
    frame->GetAction(ID_PRINT_DIGITIZER_MENU)->trigger();
    EXPECT_EQ(PlotTestPdfPages(target), 1);
    // The work-area pieces as a picture.
    target = DataRootDir() / "pieces.bmp";
    frame->GetAction(ID_SAVE_PATTERN_PICTURES)->trigger();
    const std::vector<std::uint8_t> bmp = FileBytes(target);
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(std::string(bmp.begin(), bmp.begin() + 2), "BM");
    EXPECT_EQ(opened, (std::vector<std::string>{"打印制板裁片单", "打印总体资料单"}));
    EXPECT_EQ(asked, (std::vector<int>{ID_PRINT_CUTTING_LIST, ID_PRINT_GLOBAL_DATA, ID_PRINT_DIGITIZER_MENU,
                                       ID_SAVE_PATTERN_PICTURES}));
    // A cancelled dialog asks for no file; without work-area pieces the
    // cutting list cannot be asked for them.
    asked.clear();
    for (int i = 0; i < style.GetPatternCount(); ++i) style.GetPatternAt(i)->SetInWorkArea(0);
    bool workAreaChoice = true;
    frame->SetServiceDialogRunner([&](QDialog& dialog) {
        if (auto* list = dynamic_cast<CCuttingListDlg*>(&dialog)) workAreaChoice = list->workAreaPatterns->isEnabled();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(frame->OnPrintCuttingList());
    EXPECT_FALSE(frame->OnPrintGlobalData());
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(workAreaChoice);
}

TEST_F(MainFramePlot, CuttingListPreviewShowsEveryPiece) {
    const int pieces = doc->GetStyle()->GetOriginalPatternCount();
    frame->SetServiceDialogRunner([](QDialog& dialog) {
        static_cast<CCuttingListDlg&>(dialog).Preview();
        return dialog.result();
    });
    bool printed = false;
    EXPECT_EQ(PreviewPagesShownBy([&] { printed = frame->OnPrintCuttingList(); }), pieces);
    EXPECT_TRUE(printed);
}

namespace {

CPenDownBox WindowPlotBoxOf(const fs::path& plot) {
    const std::vector<std::uint8_t> raw = FileBytes(plot);
    return PenDownBoxOf(std::string(raw.begin(), raw.end()));
}

// A plotter list with one HPGL/2 model plotting the whole drawing on one
// frame of a wide roll, and plotset.ini choosing it.
void WriteWindowPlotterFiles(const fs::path& root) {
    std::ofstream(root / "plotter.lst", std::ios::binary)
        << "list\r\nP=One frame;HPGL/2_1PAGE;R;R;0;0;0;300;100000;100000;1;0;0;0;4;\r\n[papers]\r\nR,9000,-1\r\n";
    std::ofstream(root / "plotset.ini", std::ios::binary)
        << "One frame\r\nR\r\nHPGL/2_1PAGE\r\n9000\r\n-1\r\n0\r\n0\r\n0\r\n300\r\n100000\r\n100000\r\n1\r\n\r\n"
           "0\r\n0\r\n0\r\n4\r\n";
}

}  // namespace

TEST_F(MainFramePlot, APlotAfterThePlotterSetupUsesItsMarginAndOrientation) {
    WriteWindowPlotterFiles(DataRootDir());
    const CPenDownBox before = WindowPlotBoxOf(frame->OnPlot());
    ASSERT_GT(before.Width(), 1000);
    EXPECT_EQ(before.bottom, 0);
    std::vector<std::string> opened;
    frame->SetServiceDialogRunner([&](QDialog& dialog) {
        opened.push_back(dialog.windowTitle().toStdString());
        if (auto* setup = dynamic_cast<CPlotterDlg*>(&dialog)) {
            EXPECT_EQ(setup->plotterCombo->currentText().toStdString(), "One frame");
            setup->bottomEdit->setText("20");
            setup->landscapeRadio->setChecked(true);
        }
        dialog.accept();
        return dialog.result();
    });
    QAction* command = frame->GetAction(ID_PLOTTER_SETUP);
    ASSERT_TRUE(command && command->isEnabled());
    command->trigger();
    EXPECT_EQ(opened, (std::vector<std::string>{"绘图仪"}));
    // The work area follows the paper and its margins.
    EXPECT_EQ(frame->GetDesignView()->GetPlotPaper().width, 9000);
    EXPECT_EQ(frame->GetDesignView()->GetPlotPaper().margin2, 20);
    opened.clear();
    const CPenDownBox after = WindowPlotBoxOf(frame->OnPlot());
    EXPECT_EQ(opened, (std::vector<std::string>{"绘图"}));
    // Turned a quarter: the drawing's length now lies across the paper,
    // 20 mm (40 units a millimetre) above its near edge, where the drawing's
    // start lay before.
    EXPECT_NEAR(after.Width(), before.Height(), 2);
    EXPECT_NEAR(after.Height(), before.Width(), 2);
    // The near edge now takes the drawing's start.
    EXPECT_EQ(after.bottom, 20 * 40 + before.left);
}

TEST_F(MainFramePlot, ThePlotOptionsReachThePlot) {
    WriteWindowPlotterFiles(DataRootDir());
    const CPenDownBox actual = WindowPlotBoxOf(frame->OnPlot());
    const fs::path chosen = DataRootDir() / "chosen.plt";
    frame->SetServiceDialogRunner([&](QDialog& dialog) {
        if (auto* options = dynamic_cast<CPlotOptionsDlg*>(&dialog)) {
            options->scaled->setChecked(true);
            options->scaleEdit->setText("50");
            options->setupButton->click();   // the plotter set-up, through this runner
        } else if (auto* setup = dynamic_cast<CPlotterDlg*>(&dialog)) {
            EXPECT_FALSE(setup->outputToFileCheck->isChecked());
            setup->outputToFileCheck->setChecked(true);
            setup->outputFileEdit->setText(QString::fromStdString(chosen.string()));
            setup->bottomEdit->setText("25");
        }
        dialog.accept();
        return dialog.result();
    });
    notifier.messages.clear();
    EXPECT_EQ(frame->OnPlot(), chosen.string());
    const CPenDownBox half = WindowPlotBoxOf(chosen);
    EXPECT_NEAR(double(half.Width()) / actual.Width(), 0.5, 0.02);
    EXPECT_NEAR(double(half.Height()) / actual.Height(), 0.5, 0.02);
    EXPECT_EQ(frame->GetDesignView()->GetPlotPaper().margin2, 25);   // the set-up's paper, in the view
    // A cancelled options dialog plots nothing.
    frame->SetServiceDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    fs::remove(chosen);
    EXPECT_EQ(frame->OnPlot(), "");
    EXPECT_FALSE(fs::exists(chosen));
}

TEST_F(MainFramePlot, AKnifePlotterLeavesBridgesInItsCuts) {
    // The holding length of the plot settings leaves bridges along every
    // cut: the knife (tool 2) in its dashed line type.
    WritePlotterType("HPGL_MUTOH");
    auto bridges = [&] { return KnifeBridgeCount(); };
    const int withBridges = bridges();
    // Without a holding length the knife cuts straight through.
    const int saved = ModelSettings().plotHoldLength;
    ModelSettings().plotHoldLength = 0;
    const int solid = bridges();
    ModelSettings().plotHoldLength = saved;
    EXPECT_GT(withBridges, solid + 10);
}

TEST_F(MainFramePlot, TheMenuCardPreviewShowsItsPage) {
    QAction* preview = frame->GetAction(ID_PREVIEW_DIGITIZER_MENU);
    ASSERT_TRUE(preview && preview->isEnabled());
    bool shown = false;
    EXPECT_EQ(PreviewPagesShownBy([&] { shown = frame->OnPreviewDigitizerMenu(); }), 1);
    EXPECT_TRUE(shown);
}

TEST_F(MainFramePlot, TheSystemSettingsBridgeLengthReachesTheNextKnifePlot) {
    WritePlotterType("HPGL_MUTOH");
    const CConfigValues saved = Config();
    const int withBridges = KnifeBridgeCount();
    // "系统设置(S)..." opens the sheet; its plot page takes a holding length
    // of 0, so the knife cuts straight through from the next plot on.
    QAction* settings = frame->GetAction(ID_OPTIONS_SYSTEM_SETTINGS);
    ASSERT_TRUE(settings && settings->isEnabled());
    int sheets = 0;
    frame->SetServiceDialogRunner([&](QDialog& dialog) {
        if (auto* sheet = qobject_cast<CSystemSetupSheet*>(&dialog)) {
            ++sheets;
            sheet->Tabs()->setCurrentIndex(1);
            auto* hold = sheet->Page(1)->findChild<QLineEdit*>(QStringLiteral("2386"));
            if (!hold) return int(QDialog::Rejected);
            hold->setText(QStringLiteral("0"));
            // The switch page shows the frame's shortcut of its commands.
            sheet->Tabs()->setCurrentIndex(2);
            auto* grade = sheet->Page(2)->findChild<QCheckBox*>(QStringLiteral("2251"));
            EXPECT_TRUE(grade && grade->text() == QString::fromUtf8("显示放码点(Ctrl+F)"));
        }
        dialog.accept();
        return dialog.result();
    });
    settings->trigger();
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(Config().Display.FixedSegmentLength, 0);
    const int solid = KnifeBridgeCount();
    EXPECT_LT(solid + 10, withBridges);
    Config() = saved;
    ApplyDisplaySettingsToModel(Config().Display);
}
