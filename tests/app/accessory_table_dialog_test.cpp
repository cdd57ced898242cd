// The accessories table of the style information dialog: one accessory a
// row and always one empty row, typed codes and names kept in their word
// lists, rows without content dropped at OK.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/accessory_table_dialog.h"
#include "app/dictionary_files.h"
#include "app/style_info_dialog.h"
#include "controls/list_grid/list_grid_ctrl.h"
#include "doc_test_support.h"
#include "model/style.h"

namespace {

class AccessoryTable : public DocTest {
protected:
    static void Click(CListGridCtrl& grid, int row, int column) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(row, column).center());
    }
    // Types into a cell: the code column's editor is the word list's combo.
    static void Type(CListGridCtrl& grid, int row, int column, const QString& text) {
        Click(grid, row, column);
        if (column == 0) grid.GetLabelCombo()->setEditText(text);
        else grid.Editor()->setText(text);
    }
    static int Rows(const CListGridCtrl& grid) {
        int rows = 0, columns = 0;
        grid.GetSize(rows, columns);
        return rows;
    }
    static QString Cell(const CListGridCtrl& grid, int row, int column) {
        QString text;
        unsigned value = 0;
        grid.GetItem(row, column, text, value);
        return text;
    }
};

TEST_F(AccessoryTable, RowsGrowAsTypedAndOkKeepsTheRowsWithContent) {
    CStyleAccessory zip;
    zip.item.code = "Z1";
    zip.item.name = "zip";
    zip.item.quantity = 2;
    CAccessoryTableDlg table({zip});
    table.show();
    CListGridCtrl& grid = *table.Grid();
    ASSERT_EQ(Rows(grid), 3);   // header, the zip, the empty row
    EXPECT_EQ(Cell(grid, 0, 6), QString::fromUtf8("分类名称"));
    EXPECT_EQ(Cell(grid, 1, 5), "2.00");

    Type(grid, 2, 0, " B7 ");
    Type(grid, 2, 5, "1.5kg");
    EXPECT_EQ(Rows(grid), 4);   // a new empty row below the one typed into
    Type(grid, 3, 6, "only a class");
    Type(grid, 4, 5, "2");
    Type(grid, 5, 0, "B7");
    Type(grid, 5, 5, "lots");
    Click(grid, 1, 1);
    EXPECT_EQ(table.CodeWords()->findText("B7"), 0);
    EXPECT_EQ(table.CodeWords()->count(), 1);   // typed twice, kept once
    table.accept();

    const CAccessoryList& kept = table.GetAccessories();
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0], zip);
    EXPECT_EQ(kept[1].item.code, "B7");
    EXPECT_DOUBLE_EQ(kept[1].item.quantity, 1.5);
    EXPECT_EQ(kept[2].item.code, "");
    EXPECT_DOUBLE_EQ(kept[2].item.quantity, 2);
    EXPECT_DOUBLE_EQ(kept[3].item.quantity, 0);
    // The codes went to their word list.
    const auto codes = ReadDictEntries(ProgramDictionaryFolder(), ".d11", ProgramDictionaryNames());
    ASSERT_TRUE(codes.has_value());
    EXPECT_EQ(*codes, std::vector<std::string>{"B7"});
}

TEST_F(AccessoryTable, QuantitiesAreTheNumberAtTheStartOfTheText) {
    const struct { const char* text; double quantity; } cases[] = {
        {"1.5kg", 1.5}, {" 3 ", 3}, {"pcs", 0}, {"", 0}, {"inf", 0}, {"nan", 0}, {"-2", -2},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(CAccessoryTableDlg::ParseQuantity(c.text), c.quantity) << c.text;
}

TEST_F(AccessoryTable, TheStyleInformationDialogKeepsTheTableOnlyAtOk) {
    CStyleAccessory button;
    button.item.name = "button";
    button.item.quantity = 6;
    CStyleInfoDlg info(*doc->GetStyle(), nullptr);
    auto answer = [&](bool ok) {
        return [&, ok](QDialog& shown) {
            auto* table = qobject_cast<CAccessoryTableDlg*>(&shown);
            EXPECT_NE(table, nullptr);
            if (!table) return 0;
            table->Grid()->SetItem(1, 1, "button", 0);
            table->Grid()->SetItem(1, 5, "6", 0);
            if (!ok) return 0;
            table->accept();
            return table->result();
        };
    };
    info.dialogRunner = answer(false);
    info.OnAccessories();
    info.dialogRunner = answer(true);
    info.findChild<QPushButton*>("Accessories")->click();
    info.accept();
    CAccessoryList stored;
    doc->GetStyle()->GetAccessories(stored);
    EXPECT_EQ(stored, CAccessoryList{button});
}

}  // namespace
