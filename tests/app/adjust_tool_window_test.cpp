// The adjust tool in the running window: a piece with a 1 cm seam
// allowance on every edge, one outline corner dragged with the mouse, the
// seam line follows it, and the view's picture matches its golden image
// (QMKVT_WRITE_GOLDEN=1 writes it anew; it was checked by eye).
#include <QAction>
#include <QImage>
#include <QTest>

#include <cstdlib>
#include <memory>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "window_test_support.h"
#include "../tools/fixture_piece.h"
#include "geometry/bounds.h"
#include "tools/base/command_ids.h"

namespace {

class AdjustInWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        // Half a millimetre per pixel.
        upm = doc->GetStyle()->GetUnitsPerMM();
        doc->GetStyle()->SetViewTransform(upm / 2.0, CPoint(0, 0));
        view->setFocus();
    }
    QPoint At(CGPattern* p, CPoint onPiece) {
        const CPoint v = p->PatternToView(onPiece);
        return {v.x, v.y};
    }
    // The seam line's rectangle in the base size.
    CRect SeamRect(CGPCurve* outline) {
        CPointList seam;
        outline->GetSeamLinePoints(0, seam);
        return seam.empty() ? CRect() : GetPolylineRect(seam);
    }

    // Millimetres in model units.
    int Mm(int mm) const { return mm * upm; }
    CPoint Mm(int x, int y) const { return CPoint(x * upm, y * upm); }

    int upm = 10;
};

int DifferingAdjustPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64;
    return n;
}

}  // namespace

TEST_F(AdjustInWindow, DraggingAnOutlineCornerTakesTheSeamLineAlong) {
    CGStyle* style = doc->GetStyle();
    CGPattern* piece = AddRectanglePiece(style, Mm(200), Mm(150), -Mm(50, 50), 0.0);
    CGPCurve* outline = nullptr;
    for (int i = 0; i < piece->GetElementCount(); ++i)
        if (piece->GetElementAt(i)->GetType() == kOutline) outline = static_cast<CGPCurve*>(piece->GetElementAt(i));
    ASSERT_NE(outline, nullptr);
    // 1 cm on every edge.
    CCtrlPointPtrs points;
    outline->GetCtrlPoints(points);
    for (CGPCtrlPoint* cp : points)
        cp->SetSeamRec(std::make_unique<CGPSeamRec>(cp, Mm(10), Mm(10), 1, 0, 0, 0, nullptr));
    outline->SetModified(-1);
    const CRect before = SeamRect(outline);
    EXPECT_NEAR(before.right, Mm(210), 1);
    EXPECT_NEAR(before.bottom, Mm(160), 1);

    QAction* action = frame->GetAction(ID_TOOL_MODIFY);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    ASSERT_EQ(view->GetCurrentCommand(), ID_TOOL_MODIFY);

    const QPoint corner = At(piece, Mm(200, 150));
    Click(corner);                                  // chooses the span
    Click(corner);                                  // picks the corner up
    const QPoint to = At(piece, Mm(250, 180));
    QTest::mouseMove(Port(), to);
    Click(to);                                      // drops it
    CCtrlPointPtrs after;
    outline->GetCtrlPoints(after);
    EXPECT_EQ(after[2]->GetPos(0), Mm(250, 180));
    // The seam line runs 1 cm outside the moved corner's edges (a little
    // more at the corner, which is no longer square); the far side stays.
    const CRect moved = SeamRect(outline);
    EXPECT_GE(moved.right, Mm(260));
    EXPECT_LT(moved.right, Mm(270));
    EXPECT_GE(moved.bottom, Mm(190));
    EXPECT_LT(moved.bottom, Mm(200));
    EXPECT_EQ(moved.left, before.left);
    EXPECT_EQ(moved.top, before.top);
    EXPECT_TRUE(doc->CanUndo());

    const QImage picture = view->RenderImage().convertToFormat(QImage::Format_RGB32);
    const QString golden = QString(QMKVT_TEST_DATA) + "/adjust_outline_drag.png";
    if (std::getenv("QMKVT_WRITE_GOLDEN")) ASSERT_TRUE(picture.save(golden));
    const QImage expected(golden);
    ASSERT_FALSE(expected.isNull()) << golden.toStdString();
    ASSERT_EQ(expected.size(), picture.size());
    EXPECT_LT(DifferingAdjustPixels(expected.convertToFormat(QImage::Format_RGB32), picture), 60);

    // Esc ends the adjusting; one undo then puts the corner back.
    QTest::keyClick(view, Qt::Key_Escape);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    CGPattern* restored = doc->GetStyle()->GetPatternAt(0);
    CCtrlPointPtrs back;
    for (int i = 0; i < restored->GetElementCount(); ++i)
        if (restored->GetElementAt(i)->GetType() == kOutline)
            static_cast<CGPCurve*>(restored->GetElementAt(i))->GetCtrlPoints(back);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[2]->GetPos(0), Mm(200, 150));
}
