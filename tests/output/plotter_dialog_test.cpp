// The plotter set-up dialog on a small plotter list and settings file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <filesystem>
#include <fstream>

#include "output/print/folder_dialogs.h"
#include "output/print/plot_option_dialogs.h"
#include "output/print/plotter_dialog.h"
#include "plot_test_support.h"
#include "platform/text_encoding.h"

namespace {

const char* const kSetupListText =
    "models\r\n"
    "P=Pen;HPGL/2;A0,A1;A0;1;2;3;300;100000;100000;1;0;0;0;4;\r\n"
    "Q=Knife;HPGL_LL;A1;自定义 1000 x 2000 mm;0;0;0;250;99900;100100;0;1;1;1;2;/knife/\r\n"
    "[papers]\r\n"
    "A0,841,1189\r\n"
    "A1,594,841\r\n";
const char* const kSetupIniText =
    "Pen\r\nA1\r\nHPGL/2\r\n594\r\n841\r\n10\r\n20\r\n30\r\n400\r\n100000\r\n100000\r\n1\r\n/pen/\r\n0\r\n0\r\n0\r\n3\r\n";

class PlotterSetupDialog : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(PlotTestDir()) / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir);
        std::ofstream((dir / "plotter.lst").string(), std::ios::binary) << Utf8ToLocal(kSetupListText);
        std::ofstream((dir / "plotset.ini").string(), std::ios::binary) << kSetupIniText;
        dlg.settingsPath = (dir / "plotset.ini").string();
        dlg.listPath = (dir / "plotter.lst").string();
        dlg.report = [this](const std::string& m) { reports.push_back(m); };
    }
    std::string Bytes(const char* name) const { return ReadPlotBytes((dir / name).string()); }
    // Chooses a model as the user does.
    void ChoosePlotter(int index) {
        dlg.plotterCombo->setCurrentIndex(index);
        dlg.OnSelchangePlotter();
    }
    std::filesystem::path dir;
    CPlotterDlg dlg;
    std::vector<std::string> reports;
};

}  // namespace

TEST_F(PlotterSetupDialog, OpensWithTheFilesValues) {
    ASSERT_TRUE(dlg.LoadFiles());
    EXPECT_EQ(dlg.plotterCombo->count(), 2);
    EXPECT_EQ(dlg.plotterCombo->currentText().toStdString(), "Pen");
    EXPECT_EQ(dlg.paperCombo->count(), 3);   // A0, A1, the custom entry
    EXPECT_EQ(dlg.paperCombo->currentText().toStdString(), "A1");
    EXPECT_EQ(dlg.paperCombo->itemText(2).toStdString(), "自定义");
    EXPECT_EQ(dlg.topEdit->text().toStdString(), "10");
    EXPECT_EQ(dlg.bottomEdit->text().toStdString(), "20");
    EXPECT_EQ(dlg.rightEdit->text().toStdString(), "30");
    EXPECT_EQ(dlg.spacingEdit->text().toStdString(), "400");
    EXPECT_TRUE(dlg.portraitRadio->isChecked());
    EXPECT_TRUE(dlg.qualityRadios[3]->isChecked());
    EXPECT_FALSE(dlg.qualityRadios[3]->isEnabled());   // the order is not optimised
    EXPECT_EQ(dlg.workFolderEdit->text().toStdString(), "/pen/");
    EXPECT_FALSE(dlg.outputFileEdit->isEnabled());
    // Another model brings its own settings and its custom paper.
    ChoosePlotter(1);
    EXPECT_EQ(dlg.paperCombo->count(), 2);
    EXPECT_EQ(dlg.paperCombo->currentText().toStdString(), "自定义 1000 x 2000 mm");
    EXPECT_EQ(dlg.spacingEdit->text().toStdString(), "250");
    EXPECT_TRUE(dlg.landscapeRadio->isChecked());
    EXPECT_TRUE(dlg.optimiseCheck->isChecked());
    EXPECT_TRUE(dlg.qualityRadios[2]->isChecked() && dlg.qualityRadios[2]->isEnabled());
    EXPECT_EQ(dlg.m_nLengthCorrection, 99900);
    dlg.optimiseCheck->setChecked(false);
    dlg.OnOptimiseOrder();
    EXPECT_FALSE(dlg.qualityRadios[0]->isEnabled());
}

TEST_F(PlotterSetupDialog, WithoutASettingsFileNothingIsChosen) {
    std::filesystem::remove(dir / "plotset.ini");
    ASSERT_TRUE(dlg.LoadFiles());
    EXPECT_EQ(dlg.plotterCombo->currentIndex(), -1);
    EXPECT_EQ(dlg.paperCombo->count(), 1);
    EXPECT_TRUE(dlg.topEdit->text().isEmpty());
    EXPECT_FALSE(dlg.portraitRadio->isChecked() || dlg.landscapeRadio->isChecked());
    for (QRadioButton* r : dlg.qualityRadios) EXPECT_FALSE(r->isChecked());
    // OK without a model writes nothing.
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(std::filesystem::exists(dir / "plotset.ini"));
    // Without a plotter list the dialog cannot open.
    CPlotterDlg none;
    none.listPath = (dir / "missing.lst").string();
    none.report = [this](const std::string& m) { reports.push_back(m); };
    EXPECT_EQ(none.Run(), QDialog::Rejected);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(PlotterSetupDialog, OkWritesBothFiles) {
    ASSERT_TRUE(dlg.LoadFiles());
    ChoosePlotter(1);
    dlg.bottomEdit->setText("15");
    dlg.portraitRadio->setChecked(true);
    dlg.pauseCheck->setChecked(false);
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Bytes("plotset.ini"), "Knife\r\n" + Utf8ToLocal("自定义 1000 x 2000 mm") +
                                         "\r\nHPGL_LL\r\n1000\r\n2000\r\n0\r\n15\r\n0\r\n250\r\n99900\r\n100100\r\n1\r\n/knife/\r\n"
                                         "1\r\n0\r\n1\r\n2\r\n");
    // The model keeps what was confirmed; the other model and the papers stay.
    CPlotterList list;
    ASSERT_TRUE(CPlotterList::Read((dir / "plotter.lst").string(), list));
    EXPECT_EQ(list.models[1].bottomMargin, 15);
    EXPECT_EQ(list.models[1].portrait, 1);
    EXPECT_EQ(list.models[1].pausePerPage, 0);
    EXPECT_EQ(list.models[0].spacing, 300);
    EXPECT_EQ(list.papers.size(), 2u);
    // The plot reads what the dialog wrote.
    const CPlotSettings plot = CPlotSettings::Read((dir / "plotset.ini").string());
    EXPECT_EQ(plot.typeName, "HPGL_LL");
    EXPECT_EQ(plot.nearMarginMM, 15);
    EXPECT_EQ(plot.orientation, 1);
    EXPECT_EQ(plot.paperWidthMM, 1000);
}

TEST_F(PlotterSetupDialog, DistancesAreKeptOnThePaper) {
    struct Case {
        const char *top, *bottom, *right, *spacing;
        int storedTop, storedBottom, storedRight, storedSpacing;
    } cases[] = {
        {"500", "500", "0", "0", 0, 0, 0, 200},     // together not below the 594 mm paper
        {"-5", "10", "-1", "x", 0, 10, 0, 200},     // below 0, no number
        {"600", "20", "5", "300", 0, 20, 5, 300},   // the top alone not below the paper
    };
    for (const Case& c : cases) {
        CPlotterDlg d;
        d.settingsPath = dlg.settingsPath;
        d.listPath = dlg.listPath;
        ASSERT_TRUE(d.LoadFiles());
        d.topEdit->setText(c.top);
        d.bottomEdit->setText(c.bottom);
        d.rightEdit->setText(c.right);
        d.spacingEdit->setText(c.spacing);
        d.accept();
        ASSERT_EQ(d.result(), QDialog::Accepted) << c.top;
        const CPlotSettings s = CPlotSettings::Read(d.settingsPath);
        EXPECT_EQ(s.farMarginMM, c.storedTop) << c.top << "/" << c.bottom;
        EXPECT_EQ(s.nearMarginMM, c.storedBottom) << c.top << "/" << c.bottom;
        EXPECT_EQ(s.extraLengthMM, c.storedRight) << c.right;
        EXPECT_EQ(s.joinMarkIntervalMM, c.storedSpacing) << c.spacing;
    }
}

TEST_F(PlotterSetupDialog, RefusalsAndCancelLeaveTheFilesAsTheyWere) {
    const std::string ini = Bytes("plotset.ini"), lst = Bytes("plotter.lst");
    ASSERT_TRUE(dlg.LoadFiles());
    // The custom paper: its size dialog opens with the entry's size; a
    // cancelled one leaves the bare entry, which OK refuses.
    int asked = 0;
    dlg.runDialog = [&](QDialog& d) {
        auto* page = dynamic_cast<CPageSizeDlg*>(&d);
        EXPECT_NE(page, nullptr);
        if (page) EXPECT_EQ(page->pageWidth, 890);
        ++asked;
        return int(QDialog::Rejected);
    };
    dlg.paperCombo->setCurrentIndex(2);
    dlg.OnSelchangePaper();
    EXPECT_EQ(asked, 1);
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // Output to file without a file name.
    dlg.paperCombo->setCurrentIndex(0);
    dlg.outputToFileCheck->setChecked(true);
    dlg.OnOutputToFile();
    EXPECT_TRUE(dlg.outputFileEdit->isEnabled());
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Bytes("plotset.ini"), ini);
    // A custom paper set and then cancelled: nothing written.
    dlg.runDialog = [](QDialog& d) {
        auto* page = dynamic_cast<CPageSizeDlg*>(&d);
        page->widthEdit->setText("1200");
        page->lengthEdit->setText("-1");
        page->accept();
        return page->result();
    };
    dlg.paperCombo->setCurrentIndex(2);
    dlg.OnSelchangePaper();
    EXPECT_EQ(dlg.paperCombo->currentText().toStdString(), "自定义 1200 x -1 mm");
    dlg.reject();
    EXPECT_EQ(Bytes("plotset.ini"), ini);
    EXPECT_EQ(Bytes("plotter.lst"), lst);
}

TEST_F(PlotterSetupDialog, CorrectionFolderAndOutputFileComeFromTheirDialogs) {
    ASSERT_TRUE(dlg.LoadFiles());
    dlg.runDialog = [](QDialog& d) {
        if (auto* correction = dynamic_cast<CPlotCorrectionDlg*>(&d)) {
            EXPECT_EQ(correction->measuredLengthX, 100000);
            correction->xEdit->setText("999.5");
            correction->yEdit->setText("1001");
            correction->accept();
        } else if (auto* folder = dynamic_cast<CPlotDirDlg*>(&d)) {
            folder->currentPath = "/chosen/";
            return int(QDialog::Accepted);
        }
        return d.result();
    };
    dlg.topEdit->setText("12");
    dlg.OnErrorCorrection();
    dlg.OnBrowseWorkFolder();
    EXPECT_EQ(dlg.topEdit->text().toStdString(), "12");   // a typed margin stays
    dlg.chooseOutputFile = [] { return std::string("/out/style.plt"); };
    dlg.outputToFileCheck->setChecked(true);
    dlg.OnOutputToFile();
    dlg.OnBrowseOutputFile();
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_bOutputToFile, 1);
    EXPECT_EQ(dlg.m_strOutputFile, "/out/style.plt");
    const CPlotSettings s = CPlotSettings::Read(dlg.settingsPath);
    EXPECT_EQ(s.lengthPerMetreX, 99950);
    EXPECT_EQ(s.lengthPerMetreY, 100100);
    EXPECT_EQ(s.outputFolder, "/chosen/");
    EXPECT_EQ(s.farMarginMM, 12);
    // A correction of nothing is not taken.
    dlg.runDialog = [](QDialog& d) {
        auto* correction = dynamic_cast<CPlotCorrectionDlg*>(&d);
        correction->xEdit->setText("0");
        correction->accept();
        return d.result();
    };
    dlg.OnErrorCorrection();
    EXPECT_EQ(dlg.m_nLengthCorrection, 99950);
}

TEST_F(PlotterSetupDialog, ConfirmedUnchangedTheFilesSayTheSame) {
    CPlotterList before;
    ASSERT_TRUE(CPlotterList::Read(dlg.listPath, before));
    const CPlotSettings settingsBefore = CPlotSettings::Read(dlg.settingsPath);
    ASSERT_TRUE(dlg.LoadFiles());
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // plotset.ini as it was, byte for byte; in plotter.lst only the chosen
    // model takes the confirmed values.
    EXPECT_EQ(Bytes("plotset.ini"), kSetupIniText);
    EXPECT_EQ(CPlotSettings::Read(dlg.settingsPath).ToText(), settingsBefore.ToText());
    CPlotterList after;
    ASSERT_TRUE(CPlotterList::Read(dlg.listPath, after));
    CPlotterModel& pen = before.models[0];
    pen.currentPaper = "A1";
    pen.topMargin = 10, pen.bottomMargin = 20, pen.rightMargin = 30, pen.spacing = 400, pen.quality = 3;
    pen.workFolder = "/pen/";
    EXPECT_EQ(after.ToText(), before.ToText());
}
