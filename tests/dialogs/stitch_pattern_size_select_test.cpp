// The piece and size choice of exports: twins left out, an empty side refused.
#include <gtest/gtest.h>

#include <QListWidget>

#include <memory>

#include "dialog_test_app.h"
#include "dialogs/templates/pattern_size_select_dialog.h"
#include "pieces_with_twin_style.h"
#include "model/pattern.h"
#include "model/style.h"

TEST(PatternSizeSelectDialog, ListsPiecesWithoutTwinsAndRefusesAnEmptyChoice) {
    DialogTestApp();
    CGStyle style("T", "fixture", "", "", "", 141, 10);
    AddPiecesWithTwin(style);
    CPatternSizeSelectDlg dialog(&style);
    std::vector<std::string> messages;
    dialog.showMessage = [&](const std::string& m) { messages.push_back(m); };
    ASSERT_EQ(dialog.PieceList()->count(), 2);
    EXPECT_EQ(dialog.PieceList()->item(0)->text().toStdString(), "1  Front");
    EXPECT_EQ(dialog.PieceList()->item(1)->text().toStdString(), "2  Back");
    EXPECT_EQ(dialog.m_patternFlags, (std::vector<int>{1, 1}));
    EXPECT_EQ(dialog.m_sizeFlags, (std::vector<int>{1, 1}));

    dialog.SizeList()->clearSelection();
    dialog.accept();
    ASSERT_EQ(messages, (std::vector<std::string>{"没有选择输出的纸样或者号型!"}));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.SizeList()->item(1)->setSelected(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_sizeFlags, (std::vector<int>{0, 1}));

    CPatternSizeSelectDlg empty(nullptr);
    empty.showMessage = [&](const std::string& m) { messages.push_back(m); };
    empty.accept();
    EXPECT_EQ(messages.size(), 2u);
}
