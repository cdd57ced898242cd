// A V-dart in the running window: with the adjust tool, a right click on
// its leg opens "尖省"; a depth of 40 mm typed for every size moves its tip
// in every size, and one undo from the tool bar brings the 30 mm back.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "../tools/fixture_piece.h"
#include "app/design_view.h"
#include "app/main_frame.h"
#include "dialogs/tools/length_dialogs.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/darts/v_dart.h"
#include "tools/base/command_ids.h"
#include "window_test_support.h"

namespace {

class VDartInWindow : public WindowTest {
protected:
    // A 200 x 150 mm piece whose top edge holds a V-dart 20 mm wide and
    // 30 mm deep, its ends at x = 90 and 110 mm.
    void MakeVDartWindowPiece() {
        CGStyle* style = doc->GetStyle();
        upm = style->GetUnitsPerMM();
        style->SetViewTransform(upm / 2.0, CPoint(0, 0));
        piece = style->AddPattern(std::make_unique<CGPattern>(style));
        auto outline = std::make_unique<CGPOutline>(piece);
        std::vector<CGDPoint*> corners;
        for (auto [x, kind] : std::vector<std::pair<int, int>>{
                 {0, 1}, {90, CPK_OPENING_START}, {110, CPK_OPENING_END}, {200, 1}, {200, 1}, {0, 1}}) {
            const int y = corners.size() >= 4 ? 150 : 0;
            corners.push_back(AddPiecePoint(piece, CPoint(x * upm, y * upm)));
            auto cp = std::make_unique<CGPCtrlPoint>();
            cp->m_nKind = kind;
            cp->m_pPoint = corners.back();
            outline->AddCtrlPointTail(std::move(cp));
        }
        CGPOutline* rawOutline = static_cast<CGPOutline*>(piece->AddElement(std::move(outline)));
        piece->AddSizeElement(-1, rawOutline);
        tip = AddPiecePoint(piece, CPoint(100 * upm, 30 * upm));
        auto dart = std::make_unique<CGPVDart>(piece);
        dart->SetParams(rawOutline, corners[1], corners[2], tip, AddPieceLine(piece, {corners[1], tip}), 5 * upm);
        CGPVDart* raw = dart.get();
        piece->AddElement(std::move(dart));
        piece->AddSizeElement(-1, raw);
        piece->SetPlacement(1, CPoint(-50 * upm, -50 * upm), CPoint(100 * upm, 75 * upm), 0.0);
        rawOutline->SetModified(-1);
    }
    // The tip's distance below the top edge per size, in mm.
    std::vector<int> TipDepths() {
        std::vector<int> out;
        for (int s = 0; s < Style().GetSizeCount(); ++s) out.push_back(tip->GetPosition(s).y / upm);
        return out;
    }
    CGPattern* piece = nullptr;
    CGDPoint* tip = nullptr;
    int upm = 10;
};

}  // namespace

TEST_F(VDartInWindow, ARightClickOnAVDartSetsItsDepthInOneUndoStep) {
    MakeVDartWindowPiece();
    const std::vector<int> before(static_cast<std::size_t>(Style().GetSizeCount()), 30);
    ASSERT_EQ(TipDepths(), before);
    Choose(ID_TOOL_MODIFY);
    view->setFocus();
    bool shown = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || shown) return;
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("尖省"));
        auto* table = dialog->findChild<QTableWidget*>("VDartTable");
        auto* box = dialog->findChild<QDialogButtonBox*>();
        if (!table || !box) {
            ADD_FAILURE() << "the dialog lacks its table or buttons";
            dialog->reject();
            return;
        }
        EXPECT_EQ(table->item(Style().GetBaseSize(), 0)->text(), LengthToText(20 * upm, upm));
        for (int row = 0; row < table->rowCount(); ++row) table->item(row, 1)->setText(LengthToText(40 * upm, upm));
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    poll.start();
    const CPoint onLeg = piece->PatternToView(CPoint(95 * upm, 15 * upm));
    Click(QPoint(onLeg.x, onLeg.y), Qt::RightButton);
    poll.stop();
    ASSERT_TRUE(shown);
    EXPECT_EQ(TipDepths(), std::vector<int>(before.size(), 40));
    ASSERT_TRUE(doc->CanUndo());

    QAction* undo = frame->GetAction(ID_EDIT_UNDO_KVT);
    for (int i = 0; i < 100 && !undo->isEnabled(); ++i) QTest::qWait(20);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    // Undo replaces the style: read the tip from the restored document.
    ASSERT_EQ(Style().GetPatternCount(), 1);
    piece = Style().GetPatternAt(0);
    for (int i = 0; i < piece->GetElementCount(); ++i)
        if (auto* dart = dynamic_cast<CGPVDart*>(piece->GetElementAt(i)))
            tip = static_cast<CGDPoint*>(dart->GetDesignRef(CGPDartGroupV::kTip));
    EXPECT_EQ(TipDepths(), before);
}
