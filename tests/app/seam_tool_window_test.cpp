// The seam allowance tool in the running window: a piece selected in the
// pattern list, the tool chosen from its command, a press and release on one
// outline point, the piece seam dialog answered like a user would, and the
// view's picture of the piece compared with a golden image
// (QMKVT_WRITE_GOLDEN=1 writes it anew; it was checked by eye when made).
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/pattern_list_bar.h"
#include "app/view_pattern_selection.h"
#include "dialogs/tools/length_dialogs.h"
#include "window_test_support.h"
#include "../tools/fixture_piece.h"
#include "model/curves/pattern_curve.h"
#include "tools/grading/select_tool.h"
#include "tools/base/command_ids.h"

namespace {

class SeamToolInWindow : public WindowTest {};

// Pixels whose grey differs by more than a quarter of the range.
int SeamWindowDifferingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64;
    return n;
}

}  // namespace

TEST_F(SeamToolInWindow, AOneCentimetreSeamOnEveryEdgeOfTheSelectedPieceMatchesTheGoldenImage) {
    const int mm = Style().GetUnitsPerMM();
    // 4 pixels per mm; the 60 x 40 mm piece well inside the view.
    Style().SetViewTransform(mm / 4.0, CPoint(0, 0));
    CGPattern* piece = AddRectanglePiece(&Style(), 60 * mm, 40 * mm, CPoint(-25 * mm, -25 * mm), 0.0);
    frame->AttachDocument(doc.get());
    Style().SetViewTransform(mm / 4.0, CPoint(0, 0));
    view->InvalidateView();
    CPatternListBox& list = *frame->GetPatternListBar()->GetListBox();
    ASSERT_EQ(list.count(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(list.item(0)).center());
    ASSERT_TRUE(PatternSelection().Contains(CPatternSelection::kSelected, piece));

    QAction* action = frame->GetAction(ID_TOOL_SEAM);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    ASSERT_EQ(view->GetCurrentCommand(), ID_TOOL_SEAM);

    // The piece seam dialog: 10 mm in the display unit, this piece only, OK.
    bool answered = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered) return;
        answered = true;
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("衣片缝份"));
        auto* width = dialog->findChild<QLineEdit*>("WidthEdit");
        auto* box = dialog->findChild<QDialogButtonBox*>();
        if (!width || !box) {
            ADD_FAILURE() << "the piece seam dialog lacks its width or buttons";
            dialog->reject();
            return;
        }
        width->setText(LengthToText(10 * mm, mm));
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    poll.start();
    const CPoint corner = piece->PatternToView(CPoint(60 * mm, 0));
    const QPoint at(corner.x, corner.y);
    QTest::mouseMove(view->viewport(), at);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    poll.stop();
    ASSERT_TRUE(answered);

    CGPPrimitive* e = nullptr;
    ASSERT_TRUE(piece->FindSizeElementByType(Style().GetBaseSize(), kOutline, e));
    auto* outline = static_cast<CGPCurve*>(e);
    // One record on the pressed point sets the whole curve.
    const CGPSeamRec* rec = outline->GetCtrlPointByIndex(1)->m_pSeamRec.get();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->m_nWidthIn, 10 * mm);
    EXPECT_EQ(rec->m_nWidthOut, 10 * mm);
    EXPECT_EQ(rec->m_nVersion, 103);
    CPointList seam;
    ASSERT_TRUE(outline->GetSeamLinePoints(Style().GetBaseSize(), seam));
    for (CPoint p : seam) {
        EXPECT_TRUE(p.x == -10 * mm || p.x == 70 * mm || p.y == -10 * mm || p.y == 50 * mm) << p.x << "," << p.y;
    }
    EXPECT_TRUE(doc->CanUndo());

    // Away from the piece, so that no highlight is drawn.
    QTest::mouseMove(view->viewport(), QPoint(600, 500));
    // The piece with its seam and a margin, wherever the view shows it.
    const CPoint topLeft = piece->PatternToView(CPoint(-15 * mm, -15 * mm));
    ASSERT_GE(topLeft.x, 0);
    ASSERT_GE(topLeft.y, 0);
    const QImage image =
        view->RenderImage().copy(topLeft.x, topLeft.y, 360, 280).convertToFormat(QImage::Format_RGB32);
    const QString golden = QString(QMKVT_TEST_DATA) + "/seam_tool_one_centimetre.png";
    if (std::getenv("QMKVT_WRITE_GOLDEN")) ASSERT_TRUE(image.save(golden));
    const QImage expected(golden);
    ASSERT_FALSE(expected.isNull()) << golden.toStdString();
    ASSERT_EQ(expected.size(), image.size());
    EXPECT_LT(SeamWindowDifferingPixels(expected.convertToFormat(QImage::Format_RGB32), image), 80);

    // One undo step (the Edit menu's Undo) takes the seam away again.
    QAction* undo = frame->GetAction(ID_EDIT_UNDO_KVT);
    ASSERT_NE(undo, nullptr);
    undo->trigger();
    CGPattern* undone = Style().GetPatternAt(0);
    ASSERT_NE(undone, nullptr);
    ASSERT_TRUE(undone->FindSizeElementByType(Style().GetBaseSize(), kOutline, e));
    EXPECT_FALSE(static_cast<CGPCurve*>(e)->GetSeamInfo());
}

TEST_F(SeamToolInWindow, F5SwapsTheSelectedPiecesSeamLineAndEdgeLineInOneUndoStep) {
    const int mm = Style().GetUnitsPerMM();
    CGPattern* piece = AddRectanglePiece(&Style(), 60 * mm, 40 * mm, CPoint(-25 * mm, -25 * mm), 0.0);
    CGPattern* other = AddRectanglePiece(&Style(), 20 * mm, 20 * mm, CPoint(50 * mm, 50 * mm), 0.0);
    for (CGPattern* p : {piece, other}) {
        CGPPrimitive* e = nullptr;
        ASSERT_TRUE(p->FindSizeElementByType(Style().GetBaseSize(), kOutline, e));
        auto* outline = static_cast<CGPCurve*>(e);
        outline->AlignSeamRecToAxis(new CGPSeamRec(outline->GetCtrlPointByIndex(0), 10 * mm, 10 * mm, 1, 0, 0, 0, nullptr));
    }
    frame->AttachDocument(doc.get());
    CPatternListBox& list = *frame->GetPatternListBar()->GetListBox();
    ASSERT_EQ(list.count(), 2);
    QApplication::processEvents();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(list.item(0)).center());
    QApplication::processEvents();
    QAction* swap = frame->GetAction(ID_PATTERN_SWAP_SEAM_BORDER);
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->shortcut(), QKeySequence(Qt::Key_F5));
    ASSERT_TRUE(swap->isEnabled());
    ASSERT_EQ(PatternSelection().GetList(CPatternSelection::kSelected), std::vector<CGPattern*>{piece});
    ASSERT_NE(view->FindTool(115), nullptr);
    swap->trigger();
    auto followers = [&](int i) {
        CGPPrimitive* e = nullptr;
        return Style().GetPatternAt(i)->FindSizeElementByType(Style().GetBaseSize(), kOutlineEx, e);
    };
    EXPECT_TRUE(followers(0));
    EXPECT_FALSE(followers(1));   // not selected
    frame->GetAction(ID_EDIT_UNDO_KVT)->trigger();
    EXPECT_FALSE(followers(0));
}

// A piece with an inner outline: F5 swaps only the curves of the grade points
// selected on it with the grade-point selection tool, and those points
// leave the selection; with another tool in use the piece stays as it is.
TEST_F(SeamToolInWindow, F5SwapsTheInnerOutlineOfTheSelectedGradePoints) {
    const int mm = Style().GetUnitsPerMM();
    CGPattern* piece = AddRectanglePiece(&Style(), 60 * mm, 40 * mm, CPoint(-25 * mm, -25 * mm), 0.0);
    CGPPrimitive* e = nullptr;
    ASSERT_TRUE(piece->FindSizeElementByType(Style().GetBaseSize(), kOutline, e));
    auto* outline = static_cast<CGPCurve*>(e);
    outline->AlignSeamRecToAxis(new CGPSeamRec(outline->GetCtrlPointByIndex(0), 10 * mm, 10 * mm, 1, 0, 0, 0, nullptr));
    auto made = std::make_unique<CGPInnerOutline>(piece);
    for (CPoint at : {CPoint(20 * mm, 10 * mm), CPoint(40 * mm, 10 * mm), CPoint(40 * mm, 30 * mm), CPoint(20 * mm, 30 * mm)}) {
        auto cp = std::make_unique<CGPCtrlPoint>();
        cp->m_nKind = CPK_CORNER;
        cp->m_bGraded = 1;
        cp->m_pPoint = AddPiecePoint(piece, at);
        made->AddCtrlPointTail(std::move(cp));
    }
    auto* inner = static_cast<CGPCurve*>(piece->AddElement(std::move(made)));
    piece->AddSizeElement(-1, inner);
    inner->AlignSeamRecToAxis(new CGPSeamRec(inner->GetCtrlPointByIndex(0), 5 * mm, 5 * mm, 1, 0, 0, 0, nullptr));
    inner->SetModified(-1);
    frame->AttachDocument(doc.get());
    CPatternListBox& list = *frame->GetPatternListBar()->GetListBox();
    QApplication::processEvents();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(list.item(0)).center());
    QApplication::processEvents();
    auto has = [&](int type) {
        CGPPrimitive* found = nullptr;
        return Style().GetPatternAt(0)->FindSizeElementByType(Style().GetBaseSize(), type, found);
    };

    // Another tool: nothing to swap.
    Choose(ID_TOOL_MODIFY);
    frame->GetAction(ID_PATTERN_SWAP_SEAM_BORDER)->trigger();
    EXPECT_FALSE(has(kInnerOutlineEx));
    EXPECT_FALSE(doc->CanUndo());

    Choose(ID_TOOL_SELECT);
    auto* select = dynamic_cast<CTSelect*>(view->GetCurrentTool());
    ASSERT_NE(select, nullptr);
    for (int i : {0, 1}) {
        CGPCtrlPoint* cp = inner->GetCtrlPointByIndex(i);
        select->AddSelected({cp->m_pPoint, inner, cp, nullptr, nullptr, Style().GetBaseSize()});
    }
    frame->GetAction(ID_PATTERN_SWAP_SEAM_BORDER)->trigger();
    EXPECT_TRUE(has(kInnerOutlineEx));
    EXPECT_FALSE(has(kOutlineEx));
    EXPECT_TRUE(select->GetSelection().empty());
    EXPECT_TRUE(doc->CanUndo());
}

