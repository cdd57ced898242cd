// The line grading tool in the running window: a grade line drawn across
// a piece, picked, given amounts for one size in the line grading bar and
// graded; only that size moves, and the grading is undone in one step.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/grading_bars.h"
#include "controls/grid/grid_ctrl.h"
#include "dialogs/grading/line_grade_bar.h"
#include "grading/point_grade_values.h"
#include "model/grade_records.h"
#include "model/pattern.h"
#include "settings/config_values.h"
#include "tools/base/command_ids.h"
#include "window_test_support.h"
#include "../tools/fixture_piece.h"

namespace {

class LineGradeInWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        saved = Config();
        Config().Display.DisplayUnit = 3;   // mm
        Config().Display.DisplayPrecision = 10;
        Config().LineGradeEqualQ = 0;
        Config().LineGradeEvenSizes = 0;
        savedMode = GradeStepMode();
        GradeStepMode() = kStepAbsolute;
        CGStyle& s = Style();
        const int old = s.GetSizeCount();
        for (const char* name : {"S", "M", "L", "XL", "XXL"}) s.InsertSize(s.GetSizeCount(), name, 0x0000FF, 1, "", 0);
        for (int i = 0; i < old; ++i) s.DeleteSize(0);
        s.SetBaseSize(1);
        upm = s.GetUnitsPerMM();
        piece = AddRectanglePiece(&s, 100 * upm, 80 * upm, CPoint(0, 0), 0.0);
        corners = GradeOutlineCorners(piece);
        frame->AttachDocument(doc.get());
        Style().SetViewTransform(upm / 2.0, CPoint(-40 * upm, -40 * upm));   // 2 pixels per mm
        frame->RefreshGradingBars(1);
        view->setFocus();
    }
    void TearDown() override {
        Config() = saved;
        GradeStepMode() = savedMode;
        WindowTest::TearDown();
    }
    QPoint At(CPoint onPiece) {
        const CPoint v = piece->PatternToView(onPiece);
        return {v.x, v.y};
    }
    void Trigger(int command) {
        QAction* action = frame->GetAction(command);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
    }
    void Type(CGridCtrl* grid, int row, int column, int line, const char* text) {
        ASSERT_EQ(grid->EditCell(row, column, line), 1);
        QLineEdit* editor = grid->TextEditor();
        ASSERT_TRUE(editor->isVisible());
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(text));
        QTest::keyClick(editor, Qt::Key_Return);
    }

    CConfigValues saved;
    int savedMode = 0;
    int upm = 10;
    CGPattern* piece = nullptr;
    std::vector<CGDPoint*> corners;
};

}  // namespace

TEST_F(LineGradeInWindow, AmountsTypedForOneSizeMoveThatSizeAlone) {
    frame->GetGradingBar(kGradingBarIds[1])->toggleViewAction()->trigger();
    ASSERT_EQ(view->GetCurrentCommand(), ID_TOOL_LINE_GRADE);
    Trigger(ID_LINE_GRADE_MODE_VERTICAL);
    EXPECT_TRUE(frame->GetAction(ID_LINE_GRADE_MODE_VERTICAL)->isChecked());
    const int undo = doc->GetUndoCount();
    Click(At({50 * upm, -20 * upm}));
    Click(At({50 * upm, 100 * upm}));
    Click(At({50 * upm, 100 * upm}), Qt::RightButton);
    ASSERT_EQ(piece->GetLineGradeCount(), 1);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);

    Trigger(ID_LINE_GRADE_MODE_SELECT);
    Click(At({50 * upm, 40 * upm}));
    CLineGradeBar* bar = frame->GetLineGradeBar();
    ASSERT_TRUE(bar->IsTableEnabled());
    // L is line 2 of the one group row: q1, q2, q3 of 10 mm.
    for (int column : {2, 3, 4}) Type(bar->Grid(), 1, column, 2, "10");
    bar->GradeButton()->click();
    const std::vector<CPointKind>& values = piece->GetLineGradeAt(0)->GetSizeValues();
    EXPECT_EQ(values[2], (CPointKind{{10 * upm, 10 * upm}, 10 * upm}));
    EXPECT_EQ(values[0], CPointKind());

    // The left corners go 5 mm left in L, the right ones 5 mm right; every
    // other size keeps the base positions.
    for (CGDPoint* corner : corners) {
        const CPoint base = corner->GetPosition(1);
        const int dx = (base.x == 0 ? -5 : 5) * upm;
        for (int size = 0; size < 5; ++size)
            EXPECT_EQ(corner->GetPosition(size), size == 2 ? base + CPoint(dx, 0) : base) << size;
    }
    // The bar still shows the picked line.
    EXPECT_TRUE(bar->IsTableEnabled());
    EXPECT_EQ(doc->GetUndoCount(), undo + 3);   // the line, the amounts, the grading

    // Esc drops the picked line; the next undo takes the grading back.
    QTest::keyClick(Port(), Qt::Key_Escape);
    EXPECT_FALSE(bar->IsTableEnabled());
    frame->OnCommand(ID_EDIT_UNDO_KVT);
    ASSERT_EQ(piece->GetLineGradeCount(), 1);
    CGPattern* restored = Style().GetPatternAt(0);
    CCtrlPointPtrs points;
    for (int i = 0; i < restored->GetElementCount(); ++i)
        if (restored->GetElementAt(i)->GetType() == kOutline)
            static_cast<CGPCurve*>(restored->GetElementAt(i))->GetCtrlPoints(points);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1]->m_pPoint->GetPosition(2), points[1]->m_pPoint->GetPosition(1));
}
