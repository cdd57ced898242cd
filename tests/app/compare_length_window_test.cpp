#include <QPushButton>

#include "controls/grid/grid_ctrl.h"
#include "dialogs/measure/compare_length_dialog.h"
#include "model/length_record.h"
#include "model/structure/design_curve.h"
#include "tools/base/command_ids.h"
#include "window_test_support.h"

namespace {

class CompareLengthInWindow : public WindowTest {
protected:
    // A shown structure line between two view pixels.
    CGDCurve* AddViewLine(QPoint a, QPoint b) {
        CtrlPointOwnedList list;
        for (QPoint at : {a, b}) {
            auto point = std::make_unique<CGDPoint>(&Style(), 0, 1);
            point->SetPosition(-1, Model(at));
            list.push_back(std::make_unique<CGDCtrlPoint>());
            list.back()->designPoint = point.get();
            Style().AddDesignElement(std::move(point));
        }
        auto curve = std::make_unique<CGDCurve>(&Style(), 0, 1);
        curve->SetCtrlPoints(std::move(list));
        CGDCurve* raw = curve.get();
        Style().AddDesignElement(std::move(curve));
        return raw;
    }
    std::string Cell(int column) { return frame->GetCompareLengthWindow()->Grid()->GetCellText(1, column, 0); }
};

// R, a click on each of two lines with a right click between them: the
// window lists both; recorded in one undo step; Ctrl+Z empties the window.
TEST_F(CompareLengthInWindow, TwoLinesComparedRecordedAndUndone) {
    Config().Display.DisplayUnit = 3;
    Config().Display.DisplayPrecision = 10;
    const int upm = Style().GetUnitsPerMM();
    Style().SetViewTransform(upm / 2.0, CPoint(0, 0));   // 2 pixels per mm
    AddViewLine({100, 200}, {400, 200});                  // 150 mm
    AddViewLine({100, 400}, {300, 400});                  // 100 mm
    CCompareLengthDlg* window = frame->GetCompareLengthWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());

    QAction* action = frame->GetAction(ID_TOOL_COMPARE_LENGTH);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_R));
    for (QAction* other : frame->findChildren<QAction*>())
        if (other != action && other->shortcut() == QKeySequence(Qt::Key_R)) ADD_FAILURE() << other->text().toStdString();
    QApplication::setActiveWindow(frame.get());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_R);
    ASSERT_EQ(view->GetCurrentCommand(), ID_TOOL_COMPARE_LENGTH);
    Click({250, 200});
    EXPECT_TRUE(window->isVisible());
    Click({600, 600}, Qt::RightButton);
    Click({200, 400});
    EXPECT_EQ(window->Grid()->GetColumnCount(), 9);
    EXPECT_EQ(Cell(5), "150");
    EXPECT_EQ(Cell(6), "100");
    EXPECT_EQ(Cell(2), "50");
    EXPECT_EQ(Cell(7), "150");
    EXPECT_EQ(Cell(8), "100");

    ASSERT_TRUE(window->RecordButton()->isEnabled());
    const bool couldUndo = doc->CanUndo();
    window->RecordButton()->click();
    ASSERT_EQ(Style().GetMeasureRecordCount(), 1);
    EXPECT_EQ(Style().GetMeasureRecordAt(0)->GetName(), "★");
    EXPECT_EQ(Style().GetMeasureRecordAt(0)->GetLength(0), 50 * upm);
    EXPECT_TRUE(doc->CanUndo());
    EXPECT_FALSE(couldUndo);

    QApplication::setActiveWindow(frame.get());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Style().GetMeasureRecordCount(), 0);
    EXPECT_EQ(window->CompareState().m_plus.LineCount(), 0);
    EXPECT_EQ(Cell(5), "");
}

}  // namespace
