// The material count table of the piece information window: its rows come
// from the piece, its four layouts, Apply's checks and what Apply writes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <climits>

#include "app/pattern_info_dialog.h"
#include "controls/derived_grids/info_dialog_grids.h"
#include "controls/grid_model/grid_row.h"
#include "doc_test_support.h"
#include "model/style.h"
#include "settings/color_tables.h"

namespace {

CPatternMaterial CountsOf(const std::string& name, std::vector<int> counts, std::vector<int> left = {}) {
    CPatternMaterial m;
    m.name = name;
    m.pieceCounts = std::move(counts);
    m.secondCounts = std::move(left);
    return m;
}

std::vector<std::string> FileLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A style of sizes S M | L XL XXL (two groups; XL the base size) and one
// piece, shown in the window.
class MaterialTableDialog : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        CGStyle& s = *doc->GetStyle();
        const int old = s.GetSizeCount();
        const char* names[] = {"S", "M", "L", "XL", "XXL"};
        for (int i = 0; i < 5; ++i) s.InsertSize(s.GetSizeCount(), names[i], 0, 1, i < 2 ? "A" : "B", i == 3 ? 1 : 0);
        for (int i = 0; i < old; ++i) s.DeleteSize(0);
        s.SetBaseSize(3);
        ASSERT_EQ(s.GetSizeCount(), 5);
        ASSERT_EQ(s.GetSizeGroupCount(), 2);
        piece = s.AddPattern(std::make_unique<CGPattern>(&s));
        piece->SetName("front");
        CPatternInfoDlg::Host host;
        host.style = [this] { return doc->GetStyle(); };
        host.currentPattern = [this] { return piece; };
        host.saveUndo = [this] { doc->SaveUndoStep(); };
        dialog = std::make_unique<CPatternInfoDlg>(std::move(host));
        dialog->m_bStepToNext = false;
    }
    void Show(std::vector<CPatternMaterial> materials, bool pair = false) {
        piece->GetMaterials().clear();
        for (const CPatternMaterial& m : materials) piece->GetMaterials().emplace_back() = m;
        piece->SetPositioning(pair ? 4 + 1 : 0);
        dialog->ShowPattern();
    }
    std::string Cell(int row, int column, int line) { return Grid().GetCellText(row, column, line); }
    void Type(int row, int column, int line, const std::string& text) {
        ASSERT_EQ(Grid().SetCellText(row, column, line, text), 1) << row << "," << column << "," << line;
    }
    CMaterialGrid& Grid() { return *dialog->MaterialTable(); }
    const CPatternMaterial& Applied(std::size_t k) { return piece->GetMaterials().at(k); }

    CGPattern* piece = nullptr;
    std::unique_ptr<CPatternInfoDlg> dialog;
};

TEST_F(MaterialTableDialog, RowsComeFromThePieceAndApplyWritesTheEditedCountsInOneStep) {
    doc->GetStyle()->SetNamedValues({{"cotton", 0x0000FF}});
    Show({CountsOf("cotton", {2, 2, 2, 2, 2}), CountsOf("lining", {1, 1, 1, 1, 1})});
    EXPECT_FALSE(dialog->CountsPerSizeBox()->isChecked());
    EXPECT_FALSE(dialog->CountsLeftRightBox()->isEnabled());   // not a left/right piece
    ASSERT_EQ(Grid().GetRowCount(), 2);
    EXPECT_EQ(Grid().GetColumnCount(), 4);
    EXPECT_EQ(Cell(0, 1, 0), qmkvt::LoadString(20145));
    EXPECT_EQ(Cell(1, 1, 0), qmkvt::LoadString(20166));
    EXPECT_EQ(Cell(0, 2, 0), "cotton");
    EXPECT_EQ(Cell(1, 2, 0), "2");
    EXPECT_EQ(Cell(0, 3, 0), "lining");
    EXPECT_EQ(Cell(1, 3, 0), "1");

    Type(0, 3, 0, "silk");
    Type(1, 3, 0, "3");
    const int undo = doc->GetUndoCount();
    QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    ASSERT_EQ(piece->GetMaterials().size(), 2u);
    EXPECT_EQ(Applied(0).pieceCounts, (std::vector<int>{2, 2, 2, 2, 2}));
    EXPECT_EQ(Applied(1).name, "silk");
    EXPECT_EQ(Applied(1).pieceCounts, (std::vector<int>{3, 3, 3, 3, 3}));
    EXPECT_EQ(Applied(1).secondCounts, (std::vector<int>{1, 1, 1, 1, 1}));
    // New names reach the material dictionary once and the style's colours.
    const fs::path dict = DataRootDir() / "Dict" / "new.d04";
    EXPECT_EQ(FileLines(dict), (std::vector<std::string>{"cotton", "silk"}));
    CNamedColorList colours;
    doc->GetStyle()->GetNamedValues(colours);
    EXPECT_EQ(colours, (CNamedColorList{{"cotton", 0x0000FF}, {"silk", 0xFFFFFF}}));
    ASSERT_TRUE(dialog->Apply());
    EXPECT_EQ(FileLines(dict), (std::vector<std::string>{"cotton", "silk"}));
    // The next time the name editor offers them.
    dialog->ShowPattern();
    EXPECT_EQ(MaterialNameChoices(*doc->GetStyle()), (std::vector<std::string>{"cotton", "silk"}));

    // A piece without materials shows one empty column, applied as none.
    Show({});
    EXPECT_EQ(Grid().GetColumnCount(), 3);
    EXPECT_EQ(Cell(0, 2, 0), "");
    EXPECT_EQ(Cell(1, 2, 0), "0");
    ASSERT_TRUE(dialog->Apply());
    EXPECT_TRUE(piece->GetMaterials().empty());
}

TEST_F(MaterialTableDialog, ANameCellOffersTheStyleMaterialsAndTheDictionary) {
    fs::create_directories(DataRootDir() / "Dict");
    std::ofstream(DataRootDir() / "Dict" / "cloth.d04") << "denim\r\ncotton\r\n";
    doc->GetStyle()->SetNamedValues({{"cotton", 0x0000FF}, {"", 0}});
    Show({CountsOf("cotton", {2, 2, 2, 2, 2})});
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const CRect r = Grid().GetRow(0)->Cell(2, 0)->GetRect();
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    CGridComboBox* combo = Grid().ListCombo();
    ASSERT_TRUE(combo->isVisible());
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
    EXPECT_EQ(offered, (QStringList{"cotton", "denim"}));
    EXPECT_EQ(combo->currentText(), "cotton");
}

TEST_F(MaterialTableDialog, CloseLeavesThePieceAsItWas) {
    Show({CountsOf("cotton", {2, 2, 2, 2, 2})});
    Type(0, 2, 0, "wool");
    Type(1, 2, 0, "6");
    const int undo = doc->GetUndoCount();
    dialog->show();
    dialog->close();   // the window's own close, as "关闭" does
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(doc->GetUndoCount(), undo);
    ASSERT_EQ(piece->GetMaterials().size(), 1u);
    EXPECT_EQ(Applied(0).name, "cotton");
    EXPECT_EQ(Applied(0).pieceCounts, (std::vector<int>{2, 2, 2, 2, 2}));
    dialog->ShowPattern();
    EXPECT_EQ(Cell(0, 2, 0), "cotton");
    EXPECT_EQ(Cell(1, 2, 0), "2");
    EXPECT_FALSE(fs::exists(DataRootDir() / "Dict" / "new.d04"));
}

TEST_F(MaterialTableDialog, BadTablesAreRefusedWithoutAStepAndNumbersAreReadSafely) {
    const struct {
        const char* what;
        bool pair;
        std::vector<std::pair<std::string, std::string>> columns;   // name, count
        int message;                                                 // 0: applied
        std::vector<int> counts;                                     // of the first material when applied
    } cases[] = {
        {"same name twice", false, {{"cotton", "2"}, {"cotton", "4"}}, 20146, {}},
        {"two unnamed columns with counts", false, {{"", "2"}, {"", "4"}}, 20146, {}},
        {"odd count on a left/right piece", true, {{"cotton", "3"}}, 20378, {}},
        {"one unnamed column is taken", false, {{"", "2"}, {"", "0"}}, 0, {2, 2, 2, 2, 2}},
        {"no number counts 0", false, {{"cotton", "abc"}}, 0, {0, 0, 0, 0, 0}},
        {"leading digits only", false, {{"cotton", "4x"}}, 0, {4, 4, 4, 4, 4}},
        {"negative counts 0", false, {{"cotton", "-4"}}, 0, {0, 0, 0, 0, 0}},
        {"a huge count is capped", false, {{"cotton", "99999999999999999999"}}, 0, std::vector<int>(5, INT_MAX / 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show({CountsOf("old", {2, 2, 2, 2, 2}), CountsOf("older", {2, 2, 2, 2, 2})}, c.pair);
        for (std::size_t k = 0; k < c.columns.size(); ++k) {
            Type(0, 2 + static_cast<int>(k), 0, c.columns[k].first);
            Type(1, 2 + static_cast<int>(k), 0, c.columns[k].second);
        }
        const std::size_t messages = notifier.messages.size();
        const int undo = doc->GetUndoCount();
        EXPECT_EQ(dialog->Apply(), c.message == 0);
        if (c.message != 0) {
            ASSERT_EQ(notifier.messages.size(), messages + 1);
            EXPECT_EQ(notifier.messages.back().text, qmkvt::LoadString(c.message));
            EXPECT_EQ(doc->GetUndoCount(), undo);
            ASSERT_EQ(piece->GetMaterials().size(), 2u);
            EXPECT_EQ(Applied(0).name, "old");
        } else {
            EXPECT_EQ(notifier.messages.size(), messages);
            ASSERT_FALSE(piece->GetMaterials().empty());
            EXPECT_EQ(Applied(0).pieceCounts, c.counts);
        }
    }
}

TEST_F(MaterialTableDialog, TheFourLayoutsShowAndReadBackTheCounts) {
    // Left counts differ from right ones and counts differ between sizes:
    // a left/right piece opens in the per-size left/right layout.
    Show({CountsOf("cotton", {2, 4, 4, 6, 8}, {1, 2, 1, 3, 4})}, true);
    EXPECT_TRUE(dialog->CountsPerSizeBox()->isChecked());
    EXPECT_TRUE(dialog->CountsLeftRightBox()->isChecked());
    const struct {
        const char* layout;
        bool perSize, leftRight;
        int rows;
        std::vector<std::tuple<int, int, std::string>> cells;   // (row, line, text) of the material column
        std::vector<std::tuple<int, int, std::string>> labels;  // (row, line, text) of the size column
    } steps[] = {
        {"D", true, true, 3,
         {{1, 2, "2"}, {1, 3, "2"}, {2, 0, "1"}, {2, 1, "3"}, {2, 2, "3"}, {2, 3, "3"}, {2, 4, "4"}},
         {{1, 0, "S左"}, {1, 1, "S右"}, {2, 2, "XL左"}, {2, 5, "XXL右"}}},
        {"B", true, false, 3, {{1, 0, "2"}, {1, 1, "4"}, {2, 0, "4"}, {2, 1, "6"}, {2, 2, "8"}},
         {{1, 0, "S"}, {2, 2, "XXL"}}},
        {"A: the base size's count", false, false, 2, {{1, 0, "6"}}, {{1, 0, qmkvt::LoadString(20166)}}},
        {"C: halves of it", false, true, 2, {{1, 0, "3"}, {1, 1, "3"}},
         {{1, 0, qmkvt::LoadString(20379)}, {1, 1, qmkvt::LoadString(20380)}}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.layout);
        dialog->CountsPerSizeBox()->setChecked(s.perSize);
        dialog->CountsLeftRightBox()->setChecked(s.leftRight);
        ASSERT_EQ(Grid().GetRowCount(), s.rows);
        for (const auto& [row, line, text] : s.cells) EXPECT_EQ(Cell(row, 2, line), text) << row << "," << line;
        for (const auto& [row, line, text] : s.labels) EXPECT_EQ(Cell(row, 1, line), text) << row << "," << line;
        if (s.perSize) {
            EXPECT_EQ(Cell(1, 0, 0), "A");
            EXPECT_EQ(Grid().GetMarkedRow(), 2);   // the base size's group
            EXPECT_EQ(Grid().GetMarkedLine(2), s.leftRight ? 2 : 1);
        }
    }
    // Layout C typed in: 3 left and 2 right give every size 5, 3 of them left.
    Type(1, 2, 0, "3");
    Type(1, 2, 1, "2");
    ASSERT_TRUE(dialog->Apply());
    EXPECT_EQ(Applied(0).pieceCounts, (std::vector<int>{5, 5, 5, 5, 5}));
    EXPECT_EQ(Applied(0).secondCounts, (std::vector<int>{3, 3, 3, 3, 3}));

    // Clearing "左右" leaves the left/right layout and shows the sums.
    dialog->ShowPattern();
    ASSERT_TRUE(dialog->CountsLeftRightBox()->isChecked());
    dialog->PairBox()->setChecked(false);
    EXPECT_FALSE(dialog->CountsLeftRightBox()->isChecked());
    EXPECT_FALSE(dialog->CountsLeftRightBox()->isEnabled());
    EXPECT_EQ(Cell(1, 2, 0), "5");
    EXPECT_EQ(Grid().GetLineCount(1), 1);
}

}  // namespace
