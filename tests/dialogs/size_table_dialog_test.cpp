// The size table editor over size grading files, size table files and
// workbooks, and its OK on a style.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

#include "controls/derived_grids/size_table_grid.h"
#include <QMenu>
#include "dialogs/grading/size_table_dialog.h"
#include "dialogs/grading/unit_dialog.h"
#include "model/style.h"
#include "settings/config_values.h"

namespace {

void EnsureSizeDialogApp() {
    static int argc = 1;
    static char name[] = "size_table_dialog_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

std::string SizeFixture(const char* name) { return std::string(QMKVT_TEST_DATA) + "/" + name; }

class SizeTableDialog : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureSizeDialogApp();
        ASSERT_TRUE(dir.isValid());
        saved = Config();
        Config().Display.DisplayUnit = 3;
        Config().Display.DisplayPrecision = 10;
        style = std::make_unique<CGStyle>();
        for (const char* n : {"S", "M", "L"}) style->InsertSize(style->GetSizeCount(), n, 0, 1, "", 0);
        style->SetBaseSize(1);
        CSizeTableHost host;
        host.saveUndo = [this] { ++undoSteps; };
        host.message = [this](const std::string& m) { messages.push_back(m); };
        host.colourFile = (dir.path() + "/SizeColor.dat").toStdString();
        host.stepFile = (dir.path() + "/SDValue.d00").toStdString();
        dialog = std::make_unique<CSizeTableDlg>(style.get(), host);
    }
    void TearDown() override {
        dialog.reset();
        Config() = saved;
    }

    QTemporaryDir dir;
    CConfigValues saved;
    std::unique_ptr<CGStyle> style;
    std::unique_ptr<CSizeTableDlg> dialog;
    std::vector<std::string> messages;
    int undoSteps = 0;
};

TEST_F(SizeTableDialog, SizeGradingFileImportsAndApplies) {
    ASSERT_TRUE(dialog->ImportSizeGradingFile(SizeFixture("women.SML")));
    const CSizeTable t = dialog->ReadTable();
    EXPECT_EQ(t.columns, (std::vector<std::string>{"身高", "胸围", "腰围"}));
    ASSERT_EQ(t.groups.size(), 1u);
    ASSERT_EQ(t.groups[0].lines.size(), 3u);
    EXPECT_EQ(t.groups[0].lines[0].name, "155/80A");
    EXPECT_EQ(t.groups[0].lines[0].values[0], "155");
    EXPECT_EQ(t.groups[0].lines[2].values[2], "700.5");
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(undoSteps, 1);
    ASSERT_EQ(style->GetSizeCount(), 3);
    EXPECT_EQ(style->GetSize(2)->GetName(), "165/88A");
    ASSERT_EQ(style->GetSizeTableRowCount(), 3);
    EXPECT_EQ(style->GetSizeTableRowAt(2)->GetName(), "腰围");
    EXPECT_EQ(style->GetSizeTableRowAt(2)->GetValue(2), 70050);
}

TEST_F(SizeTableDialog, DamagedFilesGiveTheMessageAndChangeNothing) {
    const CSizeTable before = dialog->ReadTable();
    for (const char* bad : {"women_cut.SML", "sizes_table_no_sheet.xlsx", "missing.siz"}) {
        messages.clear();
        const bool sml = std::string(bad).ends_with(".SML");
        EXPECT_FALSE(sml ? dialog->ImportSizeGradingFile(SizeFixture(bad)) : dialog->OpenFile(SizeFixture(bad))) << bad;
        EXPECT_EQ(messages, (std::vector<std::string>{"打开的归号文件有错误!"})) << bad;
        EXPECT_EQ(dialog->ReadTable(), before) << bad;
    }
    EXPECT_EQ(style->GetSizeCount(), 3);
    EXPECT_EQ(undoSteps, 0);
}

TEST_F(SizeTableDialog, WorkbookGroupsSizesByTheirGroupName) {
    ASSERT_TRUE(dialog->OpenFile(SizeFixture("sizes_table.xlsx")));
    dialog->accept();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(style->GetSizeCount(), 3);
    EXPECT_EQ(style->GetSize(0)->GetName(), "S");
    EXPECT_EQ(style->GetSize(1)->GetName(), "L");
    EXPECT_EQ(style->GetSize(2)->GetName(), "M");
    EXPECT_EQ(style->GetSize(1)->GetGroupName(), "A");
    EXPECT_EQ(style->GetSize(2)->GetGroupName(), "B");
    EXPECT_EQ(style->GetSizeTableRowAt(0)->GetValue(1), 8800);
}

TEST_F(SizeTableDialog, SizeTableFileAndWorkbookSaveAndOpenAgain) {
    dialog->Grid()->SetCellText(0, 2, 0, "胸围");
    // The sizes S, M, L stand between the blank lines 0 and 4.
    for (int l = 0; l < 3; ++l) dialog->Grid()->SetCellText(1, 2, l + 1, std::to_string(800 + 40 * l));
    const CSizeTable shown = dialog->ReadTable();
    ASSERT_EQ(shown.columns.size(), 1u);
    ASSERT_EQ(shown.groups[0].lines.size(), 5u);
    for (const char* name : {"/t.siz", "/t.xlsx"}) {
        const std::string path = dir.path().toStdString() + name;
        ASSERT_TRUE(dialog->SaveFile(path)) << name;
        ASSERT_TRUE(dialog->OpenFile(path)) << name;
        CSizeTable back = dialog->ReadTable();
        ASSERT_EQ(back.groups.size(), 1u) << name;
        ASSERT_EQ(back.groups[0].lines.size(), 3u) << name;   // the blank borders are not written
        ASSERT_EQ(back.columns, shown.columns) << name;
        for (std::size_t l = 0; l < back.groups[0].lines.size(); ++l) {
            EXPECT_EQ(back.groups[0].lines[l].name, shown.groups[0].lines[l + 1].name) << name;
            EXPECT_EQ(back.groups[0].lines[l].values[0], shown.groups[0].lines[l + 1].values[0]) << name;
        }
    }
}

TEST_F(SizeTableDialog, StepWithinGroupAndComputeColumnDisabled) {
    EXPECT_FALSE(dialog->Button("compute_column")->isEnabled());
    dialog->Grid()->SetCellText(0, 2, 0, "胸围");
    dialog->Grid()->SetCellText(1, 2, 2, "800");   // M, between the blank borders
    dialog->SetStepText("5");
    ASSERT_EQ(dialog->Grid()->EditCell(1, 2, 2), 1);
    dialog->OnStepWithinGroup();
    EXPECT_EQ(dialog->Grid()->GetCellText(1, 2, 1), "795");
    EXPECT_EQ(dialog->Grid()->GetCellText(1, 2, 3), "805");
    EXPECT_EQ(dialog->Grid()->GetCellText(1, 2, 0), "");   // the blank lines stay blank
    EXPECT_EQ(dialog->Grid()->GetCellText(1, 2, 4), "");
}

}  // namespace

namespace {

TEST_F(SizeTableDialog, ContextMenusOfTheCurrentCell) {
    CSizeTableGrid* grid = dialog->Grid();
    auto texts = [](QMenu* menu) {
        std::vector<std::string> out;
        for (QAction* a : menu->actions()) out.push_back(a->text().toStdString());
        delete menu;
        return out;
    };
    grid->EditCell(1, 0, 0);
    EXPECT_EQ(texts(grid->CreateCellMenu(nullptr)), (std::vector<std::string>{"插入一组", "删除一组", "基码"}));
    grid->EditCell(0, 2, 0);
    EXPECT_EQ(texts(grid->CreateCellMenu(nullptr)), (std::vector<std::string>{"插入", "删除"}));
    grid->EditCell(1, 2, 1);
    const auto steps = texts(grid->CreateCellMenu(nullptr));
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(steps[1], "5");   // step 0: 5 mm in millimetres
    // A step from the menu on a size that is not the base: within the group.
    grid->SetCellText(0, 2, 0, "胸围");
    grid->SetCellText(1, 2, 2, "800");
    grid->EditCell(1, 2, 1);
    grid->SetMarkedLine(1, 2);
    dialog->OnMenuCommand(kSizeTableFirstStep + 1);   // 10 mm
    EXPECT_EQ(grid->GetCellText(1, 2, 1), "790");
    EXPECT_EQ(grid->GetCellText(1, 2, 3), "810");
}

}  // namespace

namespace {

TEST_F(SizeTableDialog, UnitButtonShowsEveryValueInTheNewUnit) {
    int changes = 0;
    bool accept = false;
    CSizeTableHost host;
    host.colourFile = (dir.path() + "/SizeColor.dat").toStdString();
    host.stepFile = (dir.path() + "/SDValue.d00").toStdString();
    host.unitChanged = [&] { ++changes; };
    host.runDialog = [&](QDialog& d) {
        auto* units = dynamic_cast<CUnitDlg*>(&d);
        EXPECT_NE(units, nullptr);
        if (!units) return int(QDialog::Rejected);
        units->Radio(kUnitChoiceCm)->click();   // centimetres, 0.001 preselected
        units->PrecisionList()->setCurrentIndex(1);   // 0.1
        if (!accept) return int(QDialog::Rejected);
        units->accept();
        return units->result();
    };
    CSizeTableDlg editor(style.get(), host);
    ASSERT_TRUE(editor.Button("unit")->isEnabled());
    EXPECT_EQ(editor.Button("unit")->text().toStdString(), "mm");
    EXPECT_FALSE(editor.Button("size_dict")->isEnabled());
    editor.Grid()->SetCellText(0, 2, 0, "胸围");
    editor.Grid()->SetCellText(1, 2, 1, "805");
    editor.Grid()->SetCellText(1, 2, 2, "812.6");
    // Cancelled: nothing changes.
    editor.Button("unit")->click();
    EXPECT_EQ(Config().Display.DisplayUnit, 3);
    EXPECT_EQ(editor.Grid()->GetCellText(1, 2, 1), "805");
    EXPECT_EQ(changes, 0);
    accept = true;
    editor.Button("unit")->click();
    EXPECT_EQ(Config().Display.DisplayUnit, 2);
    EXPECT_EQ(Config().Display.DisplayPrecision, 10);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(editor.Button("unit")->text().toStdString(), "cm");
    EXPECT_EQ(editor.Grid()->GetCellText(1, 2, 1), "80.5");
    EXPECT_EQ(editor.Grid()->GetCellText(1, 2, 2), "81.3");
    EXPECT_EQ(editor.Grid()->GetCellText(0, 2, 0), "胸围");
    EXPECT_EQ(editor.Grid()->GetCellText(1, 2, 0), "");
}

}  // namespace

namespace {

// The editor opens with blank places to type into: a blank line above and
// below each group's sizes, in grouped mode a blank group row above and
// below, and a blank measurement column after a filled last one. They
// never become sizes, groups or measurements.
TEST_F(SizeTableDialog, BlankBordersToTypeIntoBecomeNothing) {
    CSizeTableGrid* grid = dialog->Grid();
    ASSERT_EQ(grid->GetRowCount(), 2);   // one group: no blank group rows
    ASSERT_EQ(grid->GetLineCount(1), 5);
    EXPECT_EQ(grid->GetCellText(1, 1, 0), "");
    EXPECT_EQ(grid->GetCellText(1, 1, 1), "S");
    EXPECT_EQ(grid->GetCellText(1, 1, 3), "L");
    EXPECT_EQ(grid->GetCellText(1, 1, 4), "");
    EXPECT_EQ(grid->GetMarkedLine(1), 2);   // M stays the base
    EXPECT_EQ(grid->GetColumnCount(), 3);   // the one empty measurement column

    // Grouped mode: a blank group row before and after the group.
    dialog->OnToggleGrouped();
    ASSERT_EQ(grid->GetRowCount(), 4);
    for (int row : {1, 3}) {
        EXPECT_EQ(grid->GetCellText(row, 0, 0), "") << row;
        EXPECT_EQ(grid->GetCellText(row, 1, 0), "") << row;
    }
    EXPECT_EQ(grid->GetCellText(2, 1, 1), "S");
    EXPECT_EQ(grid->GetMarkedRow(), 2);

    ASSERT_TRUE(dialog->ImportSizeGradingFile(SizeFixture("women.SML")));
    dialog->accept();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(style->GetSizeCount(), 3);
    ASSERT_EQ(style->GetSizeTableRowCount(), 3);

    // Measurements fill the last column: one more, blank, follows.
    CSizeTableHost host;
    CSizeTableDlg again(style.get(), host);
    EXPECT_EQ(again.Grid()->GetColumnCount(), 6);
    EXPECT_EQ(again.Grid()->GetCellText(0, 5, 0), "");
    again.accept();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(style->GetSizeCount(), 3);
    EXPECT_EQ(style->GetSizeTableRowCount(), 3);
    EXPECT_EQ(style->GetSize(0)->GetName(), "155/80A");
}

}  // namespace
