// The grade-point selection tool in the running window: a double click on
// a piece, off its grade points, shows that piece in the piece information
// window; Enter over a selected point opens the point attribute window.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "app/pattern_info_dialog.h"
#include "dialogs/rulegrade/point_attr_dialog.h"
#include "model/curves/ctrl_point.h"
#include "app/pattern_list_bar.h"
#include "window_test_support.h"
#include "../tools/fixture_piece.h"
#include "tools/base/command_ids.h"

namespace {

class GradeSelectInWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        upm = Style().GetUnitsPerMM();
        front = AddRectanglePiece(&Style(), 100 * upm, 80 * upm, CPoint(0, 0), 0.0);
        back = AddRectanglePiece(&Style(), 100 * upm, 80 * upm, CPoint(150 * upm, 0), 0.0);
        front->SetName("front");
        back->SetName("back");
        for (CGPattern* piece : {front, back}) GradeOutlineCorners(piece);
        frame->AttachDocument(doc.get());
        Style().SetViewTransform(upm / 2.0, CPoint(-20 * upm, -20 * upm));   // 2 pixels per mm
        view->setFocus();
    }
    static CGPCurve* Outline(CGPattern* piece) {
        for (int i = 0; i < piece->GetElementCount(); ++i)
            if (piece->GetElementAt(i)->GetType() == kOutline) return static_cast<CGPCurve*>(piece->GetElementAt(i));
        return nullptr;
    }
    QPoint At(CGPattern* piece, CPoint onPiece) {
        const CPoint v = piece->PatternToView(onPiece);
        return {v.x, v.y};
    }

    int upm = 10;
    CGPattern* front = nullptr;
    CGPattern* back = nullptr;
};

}  // namespace

TEST_F(GradeSelectInWindow, ADoubleClickOnAPieceShowsItInTheInformationWindow) {
    frame->GetPatternListBar()->GetListBox()->setCurrentRow(0);   // the front piece
    Choose(ID_TOOL_SELECT);
    const QPoint inside = At(back, CPoint(50 * upm, 40 * upm));
    QTest::mouseMove(Port(), inside);
    QTest::mouseDClick(Port(), Qt::LeftButton, Qt::NoModifier, inside);
    CPatternInfoDlg* info = frame->GetPatternInfoWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->GetPattern(), back);
    EXPECT_EQ(info->NameBox()->currentText(), "back");
    EXPECT_EQ(frame->GetPatternListBar()->GetCurrentPattern(), back);

    // While it is shown, a click on the other piece shows that one.
    Click(At(front, CPoint(50 * upm, 40 * upm)));
    EXPECT_EQ(info->GetPattern(), front);
    EXPECT_EQ(info->NameBox()->currentText(), "front");
}

// Enter over a selected outline corner opens "点属性" on it; taking the
// grade-point mark off and "采用" make the corner a plain point in one undo
// step.
TEST_F(GradeSelectInWindow, ThePointAttributeWindowTakesTheGradeMarkOff) {
    Choose(ID_TOOL_SELECT);
    const QPoint corner = At(back, CPoint(100 * upm, 80 * upm));
    Click(corner);
    QTest::keyClick(Port(), Qt::Key_Return);
    auto* attributes = frame->findChild<CPointAttrDlg*>();
    ASSERT_NE(attributes, nullptr);
    ASSERT_TRUE(attributes->isVisible());
    EXPECT_TRUE(attributes->GradeBox()->isChecked());
    EXPECT_EQ(attributes->KindGroup()->checkedId(), 1);   // "转折点"
    const int undo = doc->GetUndoCount();
    QCheckBox* grade = attributes->GradeBox();
    QTest::mouseClick(grade, Qt::LeftButton, Qt::NoModifier, QPoint(6, grade->height() / 2));   // on its box
    EXPECT_FALSE(attributes->GradeBox()->isChecked());
    EXPECT_TRUE(attributes->m_bGradeChanged);
    QTest::mouseClick(attributes->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    CCtrlPointPtrs points;
    Outline(back)->GetCtrlPoints(points);
    int graded = 0;
    for (CGPCtrlPoint* cp : points) graded += cp->m_bGraded ? 1 : 0;
    EXPECT_EQ(graded, 3);
    QTest::mouseClick(attributes->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(attributes->isVisible());
}
