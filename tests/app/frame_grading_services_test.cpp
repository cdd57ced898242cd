// Proportional grading and the grading switches of the main window, on the
// real window: the Size menu's "比例放码" grades the work-area pieces from
// the dialog's table in one undo step per press; "自适应拉伸" flips its
// switch; "清除多余点" and "按号型分开选中纸样" stay greyed.
#include <QPushButton>
#include <QRadioButton>

#include "app/view_pattern_selection.h"
#include "controls/derived_grids/size_value_grid.h"
#include "dialogs/rulegrade/prop_grade_dialog.h"
#include "model/curves/curve_kinds.h"
#include "../tools/fixture_piece.h"
#include "window_test_support.h"

namespace {

class FrameGradingServices : public WindowTest {
protected:
    // A 100 x 40 mm rectangle in the work area whose corners are grade
    // points (its last unit counts to its width).
    std::vector<CGDPoint*> AddGradedRectangle() {
        const int mm = Style().GetUnitsPerMM();
        CGPattern* pattern = AddRectanglePiece(&Style(), 100 * mm - 1, 40 * mm - 1, Style().GetViewOrigin(), 0.0);
        std::vector<CGDPoint*> corners = GradeOutlineCorners(pattern);
        frame->AttachDocument(doc.get());
        return corners;
    }
    QAction* Action(int command) { return frame->GetAction(command); }
};

TEST_F(FrameGradingServices, ProportionalGradingGradesTheWorkAreaPiecesOneUndoStepAPress) {
    const int mm = Style().GetUnitsPerMM();
    // One size: the command opens nothing.
    int opened = 0;
    frame->SetServiceDialogRunner([&](QDialog&) { return ++opened, 0; });
    Action(ID_PROPORTIONAL_GRADING)->trigger();
    EXPECT_EQ(opened, 0);

    Style().InsertSize(1, "L", 0x00FF00, 1, "", 0);
    std::vector<CGDPoint*> corners = AddGradedRectangle();
    Config().PropGradePatterns = 1;
    frame->SetServiceDialogRunner([&](QDialog& shown) {
        ++opened;
        auto* dialog = qobject_cast<CPropGradeDlg*>(&shown);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return 0;
        EXPECT_TRUE(dialog->ScopeRadio(1)->isChecked());
        EXPECT_EQ(dialog->GetDX(), (std::vector<int>{0, 0}));   // measured from the piece
        // L 25 mm wider and 10 mm higher.
        dialog->Grid()->SetCellText(1, 2, 1, "25");
        dialog->Grid()->SetCellText(1, 3, 1, "10");
        dialog->findChild<QPushButton*>("uneven")->click();
        dialog->findChild<QPushButton*>("clearY")->click();
        return 0;
    });
    Config().Display.DisplayUnit = 3;   // mm
    Action(ID_PROPORTIONAL_GRADING)->trigger();
    ASSERT_EQ(opened, 1);
    // Scaled about the rectangle's centre (50, 20 mm): x by 1.25; y by 1.25,
    // then back to 1 by "Y清零".
    EXPECT_EQ(corners[0]->GetPosition(1), CPoint(-125 * mm / 10, 0));
    EXPECT_EQ(corners[0]->GetPosition(0), CPoint(0, 0));
    EXPECT_EQ(Config().PropGradePatterns, 1);

    // Each press is one undo step.
    // The style is replaced by undo: the corner is found anew, after the
    // piece's two alignment points.
    auto firstCorner = [this](int size) {
        std::vector<CGDPPrimitive*> points;
        Style().GetPatternAt(0)->GetDesignElements(points);
        return points.size() == 6 ? static_cast<CGDPoint*>(points[2])->GetPosition(size) : CPoint(1, 1);
    };
    Action(ID_EDIT_UNDO_KVT)->trigger();
    EXPECT_EQ(firstCorner(1), CPoint(-125 * mm / 10, -5 * mm));
    Action(ID_EDIT_UNDO_KVT)->trigger();
    EXPECT_EQ(firstCorner(1), CPoint(0, 0));
}

TEST_F(FrameGradingServices, AdaptiveStretchFlipsItsSwitchAndTheTwoGreyedEditCommandsStayGreyed) {
    QAction* stretch = Action(ID_ADAPTIVE_STRETCH);
    ASSERT_NE(stretch, nullptr);
    EXPECT_TRUE(stretch->isEnabled());
    EXPECT_EQ(Config().CustomCurveStretch, 1);
    frame->OnCommand(ID_ADAPTIVE_STRETCH);
    EXPECT_EQ(Config().CustomCurveStretch, 0);
    EXPECT_FALSE(stretch->isChecked());
    frame->OnCommand(ID_ADAPTIVE_STRETCH);
    EXPECT_TRUE(stretch->isChecked());
    for (int command : {int(ID_EDIT_CLEAR_SURPLUS_POINTS), int(ID_EDIT_SPLIT_BY_SIZE)}) {
        QAction* action = Action(command);
        ASSERT_NE(action, nullptr) << command;
        EXPECT_FALSE(action->isEnabled()) << command;
        EXPECT_FALSE(frame->OnCommand(command)) << command;
    }
}

}  // namespace
