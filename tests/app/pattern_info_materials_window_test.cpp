// The material count table on the real main window: opened by its command,
// applied in one undo step with the window's other fields.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "app/pattern_info_dialog.h"
#include "app/pattern_list_bar.h"
#include "controls/derived_grids/info_dialog_grids.h"
#include "model/pattern_material.h"
#include "tools/base/command_ids.h"
#include "window_test_support.h"

namespace {

class MaterialTableWindow : public WindowTest {};

TEST_F(MaterialTableWindow, TheInformationCommandShowsAndAppliesTheCountsInOneUndoStep) {
    const int sizes = Style().GetSizeCount();
    ASSERT_GT(sizes, 0);
    CGPattern* piece = Style().AddPattern(std::make_unique<CGPattern>(&Style()));
    piece->SetName("front");
    piece->GetMaterials().clear();
    CPatternMaterial cotton;
    cotton.name = "cotton";
    cotton.pieceCounts.assign(static_cast<std::size_t>(sizes), 2);
    piece->GetMaterials().emplace_back() = cotton;
    frame->AttachDocument(doc.get());
    frame->GetPatternListBar()->GetListBox()->setCurrentRow(0);

    QAction* command = frame->GetAction(ID_PATTERN_INFO);
    ASSERT_NE(command, nullptr);
    frame->DocumentStateChanged();
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    CPatternInfoDlg* info = frame->GetPatternInfoWindow();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetPattern(), piece);
    CMaterialGrid* table = info->MaterialTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->GetCellText(0, 2, 0), "cotton");
    EXPECT_EQ(table->GetCellText(1, 2, 0), "2");

    info->NameBox()->setEditText("sleeve");
    ASSERT_EQ(table->SetCellText(1, 2, 0, "4"), 1);
    ASSERT_EQ(table->AppendColumn(), 1);   // a new material, as the grid adds it when typing on
    ASSERT_EQ(table->SetCellText(0, 3, 0, "lining"), 1);
    ASSERT_EQ(table->SetCellText(1, 3, 0, "1"), 1);
    const int undo = doc->GetUndoCount();
    QTest::mouseClick(info->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    EXPECT_EQ(piece->GetName(), "sleeve");
    ASSERT_EQ(piece->GetMaterials().size(), 2u);
    EXPECT_EQ(piece->GetMaterials()[0].pieceCounts, std::vector<int>(static_cast<std::size_t>(sizes), 4));
    EXPECT_EQ(piece->GetMaterials()[1].name, "lining");
    EXPECT_EQ(piece->GetPieceCount(0), 5);

    // One undo takes back the name and the counts together.
    QAction* undoCommand = frame->GetAction(ID_EDIT_UNDO_KVT);
    frame->DocumentStateChanged();
    ASSERT_TRUE(undoCommand->isEnabled());
    undoCommand->trigger();
    const CGPattern* back = Style().GetPatternAt(0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), "front");
    ASSERT_EQ(back->GetMaterials().size(), 1u);
    EXPECT_EQ(back->GetMaterials()[0].pieceCounts, std::vector<int>(static_cast<std::size_t>(sizes), 2));
}

}  // namespace
