// "比例放码": the table measured from the scope's first piece, "均 码" from
// the current cell, and every button applying the table as one undo step.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include <memory>

#include "controls/derived_grids/size_value_grid.h"
#include "../tools/fixture_piece.h"
#include "dialog_test_app.h"
#include "dialogs/rulegrade/prop_grade_dialog.h"
#include "model/curves/curve_kinds.h"
#include "model/pattern.h"
#include "model/style.h"
#include "settings/config_values.h"

namespace {

class PropGradeDialog : public ::testing::Test {
protected:
    void SetUp() override {
        DialogTestApp();
        saved = Config();
        Config().Display.DisplayUnit = 3;   // mm
        Config().Display.DisplayPrecision = 10;
        Config().PropGradePatterns = 1;
        Config().PropGradeBorders = 1;
        // Five sizes, the middle one the base; 1 mm is 10 units.
        style = std::make_unique<CGStyle>("T", "fixture", "", "", "", 141, 10);
        for (int i = 0; i < 5; ++i) style->InsertSize(i, "S" + std::to_string(i), 0, 1, "", i == 2 ? 1 : 0);
        style->SetBaseSize(2);
        // 100 x 40 mm as its rectangle counts.
        piece = AddRectanglePiece(style.get(), 999, 399, CPoint(), 0.0);
        corners = GradeOutlineCorners(piece);
    }
    void TearDown() override { Config() = saved; }
    CPropGradeDlg::Host CountingHost() {
        CPropGradeDlg::Host host;
        host.selection = [] { return std::vector<CGPattern*>(); };
        host.saveUndo = [this] { ++undoSteps; };
        host.changed = [this] { ++redraws; };
        return host;
    }
    void Press(CPropGradeDlg& dialog, const char* button) { dialog.findChild<QPushButton*>(button)->click(); }

    CConfigValues saved;
    std::unique_ptr<CGStyle> style;
    CGPattern* piece = nullptr;
    std::vector<CGDPoint*> corners;
    int undoSteps = 0, redraws = 0;
};

TEST_F(PropGradeDialog, EvenSizesSpreadTheTypedValueAndGradeTheWorkArea) {
    corners[1]->SetPosition(4, CPoint(1199, 0));   // the largest size already 20 mm wider
    CPropGradeDlg dialog(*style, CountingHost());
    EXPECT_TRUE(dialog.ScopeRadio(1)->isChecked());
    EXPECT_EQ(dialog.GetDX(), (std::vector<int>{0, 0, 0, 0, 200}));
    EXPECT_EQ(dialog.Grid()->GetCellText(1, 2, 4), "20");
    // 30 mm typed for the largest size, two sizes from the base.
    dialog.Grid()->SetCellText(1, 2, 4, "30");
    ASSERT_EQ(dialog.Grid()->EditCell(1, 2, 4), 1);
    Press(dialog, "even");
    EXPECT_EQ(dialog.GetDX(), (std::vector<int>{-300, -150, 0, 150, 300}));
    EXPECT_EQ(dialog.Grid()->GetCellText(1, 2, 0), "-30");
    EXPECT_EQ(undoSteps, 1);
    EXPECT_EQ(redraws, 1);
    // Scaled about x = 50 mm: 100 mm becomes 130 mm wide.
    EXPECT_EQ(corners[3]->GetPosition(4), CPoint(-150, 399));
    EXPECT_EQ(corners[3]->GetPosition(0), CPoint(150, 399));

    // The selected pieces: none, so nothing is graded and no step recorded,
    // but the choice is remembered.
    dialog.ScopeRadio(0)->setChecked(true);
    Press(dialog, "clearX");
    EXPECT_EQ(undoSteps, 1);
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(corners[3]->GetPosition(4), CPoint(-150, 399));
    EXPECT_EQ(Config().PropGradePatterns, 0);
    // All pieces: the cleared widths bring every size back to the base width.
    dialog.ScopeRadio(2)->setChecked(true);
    dialog.BorderBox()->setChecked(false);
    Press(dialog, "uneven");
    EXPECT_EQ(corners[3]->GetPosition(4), CPoint(-150, 399));   // no border grading
    dialog.BorderBox()->setChecked(true);
    Press(dialog, "uneven");
    EXPECT_EQ(corners[3]->GetPosition(4), CPoint(0, 399));
    EXPECT_EQ(undoSteps, 3);
    EXPECT_EQ(Config().PropGradeBorders, 1);
}

}  // namespace
