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
#include "doc_test_support.h"
#include "../tools/fixture_piece.h"
#include "model/curves/pattern_curve.h"
#include "tools/base/command_ids.h"

namespace {

class SeamToolInWindow : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        frame = std::make_unique<CMainFrame>();
        frame->resize(1000, 700);
        frame->AttachDocument(doc.get());
        view = frame->GetDesignView();
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void TearDown() override {
        frame->AttachDocument(nullptr);
        frame.reset();
        DocTest::TearDown();
    }
    CGStyle& Style() { return *doc->GetStyle(); }

    std::unique_ptr<CMainFrame> frame;
    CDesignView* view = nullptr;
};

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
    // 4 pixels per mm; the 60 x 40 mm piece at 20 mm from the view's corner.
    Style().SetViewTransform(mm / 4.0, CPoint(0, 0));
    CGPattern* piece = AddRectanglePiece(&Style(), 60 * mm, 40 * mm, CPoint(20 * mm, 20 * mm), 0.0);
    frame->AttachDocument(doc.get());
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
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("衣片缝份"));
        auto* width = dialog->findChild<QLineEdit*>("WidthEdit");
        ASSERT_NE(width, nullptr);
        width->setText(LengthToText(10 * mm, mm));
        auto* box = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        answered = true;
    });
    const CPoint corner = piece->PatternToView(CPoint(60 * mm, 0));
    const QPoint at(corner.x, corner.y);
    QTest::mouseMove(view->viewport(), at);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(answered);

    CGPPrimitive* e = nullptr;
    ASSERT_TRUE(piece->FindSizeElementByType(Style().GetBaseSize(), kOutline, e));
    auto* outline = static_cast<CGPCurve*>(e);
    for (int i = 0; i < outline->GetCtrlPointCount(); ++i) {
        const CGPSeamRec* rec = outline->GetCtrlPointByIndex(i)->m_pSeamRec.get();
        ASSERT_NE(rec, nullptr) << i;
        EXPECT_EQ(rec->m_nWidthIn, 10 * mm);
        EXPECT_EQ(rec->m_nWidthOut, 10 * mm);
        EXPECT_EQ(rec->m_nVersion, 103);
    }
    EXPECT_TRUE(doc->CanUndo());

    // Away from the piece, so that no highlight is drawn.
    QTest::mouseMove(view->viewport(), QPoint(600, 500));
    const QImage image = view->RenderImage().copy(0, 0, 400, 320).convertToFormat(QImage::Format_RGB32);
    const QString golden = QString(QMKVT_TEST_DATA) + "/seam_tool_one_centimetre.png";
    if (std::getenv("QMKVT_WRITE_GOLDEN")) ASSERT_TRUE(image.save(golden));
    const QImage expected(golden);
    ASSERT_FALSE(expected.isNull()) << golden.toStdString();
    ASSERT_EQ(expected.size(), image.size());
    EXPECT_LT(SeamWindowDifferingPixels(expected.convertToFormat(QImage::Format_RGB32), image), 80);

    // One undo step takes the seam away again.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    CGPattern* undone = Style().GetPatternAt(0);
    ASSERT_NE(undone, nullptr);
    ASSERT_TRUE(undone->FindSizeElementByType(Style().GetBaseSize(), kOutline, e));
    EXPECT_FALSE(static_cast<CGPCurve*>(e)->GetSeamInfo());
}
