#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "dialog_test_app.h"
#include "dialogs/exchange/excel_export_dialog.h"
#include "model/style.h"

namespace {

std::vector<int> ExcelChosenIds(const CExcelExportDlg& dialog) {
    std::vector<int> ids;
    for (int i = 0; i < dialog.ChosenList()->count(); ++i)
        ids.push_back(dialog.ChosenList()->item(i)->data(Qt::UserRole).toInt());
    return ids;
}

}  // namespace

TEST(ExcelExportDialog, ColumnsAreChosenOnceAndReordered) {
    DialogTestApp();
    CGStyle style;
    style.InsertSize(0, "S", 0, 1, "", 0);
    style.InsertSize(1, "M", 0, 1, "", 1);
    style.SetBaseSize(1);
    CExcelExportChoices choices;
    CExcelExportDlg dialog(style, choices, "", 3, 10);
    EXPECT_EQ(dialog.SizeBox()->currentIndex(), 1);
    EXPECT_EQ(dialog.OfferedList()->count(), 25);
    EXPECT_FALSE(dialog.UpButton()->isEnabled());
    for (int row : {0, 2, 0, 24}) dialog.OfferedList()->setCurrentRow(row);
    EXPECT_EQ(ExcelChosenIds(dialog), (std::vector<int>{20385, 20387, 20407}));
    dialog.ChosenList()->setCurrentRow(2);
    EXPECT_TRUE(dialog.UpButton()->isEnabled());
    dialog.OnMoveUp();
    EXPECT_EQ(ExcelChosenIds(dialog), (std::vector<int>{20385, 20407, 20387}));
    dialog.OnMoveUp();
    dialog.OnMoveUp();   // at the top already
    EXPECT_EQ(ExcelChosenIds(dialog), (std::vector<int>{20407, 20385, 20387}));
    dialog.OnMoveDown();
    dialog.OnDelete();
    EXPECT_EQ(ExcelChosenIds(dialog), (std::vector<int>{20385, 20387}));
    // Cancelling the save dialog closes without writing; the columns stay chosen.
    dialog.SetPathChooser([](const std::string&) { return std::string(); });
    dialog.OnExport();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(choices.columns, (std::vector<int>{20385, 20387}));
    EXPECT_TRUE(choices.lastPath.empty());
}
