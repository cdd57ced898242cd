// Drill holes in the running window: with the adjust tool, a right click on
// a hole of a row along an internal line opens "线上钻孔"; five holes 20 mm
// apart typed into its table replace the row's three, and one undo brings
// the three back.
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
#include "model/marks/drill_hole.h"
#include "tools/base/command_ids.h"
#include "window_test_support.h"

namespace {

class HoleAdjustInWindow : public WindowTest {
protected:
    // A 200 x 150 mm piece with a line from (20, 50) to (180, 50) mm and
    // three drill holes along it 30 mm apart from its start.
    CGPattern* MakeDrillRowPiece() {
        CGStyle* style = doc->GetStyle();
        upm = style->GetUnitsPerMM();
        style->SetViewTransform(upm / 2.0, CPoint(0, 0));
        CGPattern* piece = AddRectanglePiece(style, 200 * upm, 150 * upm, CPoint(-50 * upm, -50 * upm), 0.0);
        std::vector<CGDPoint*> ends{AddPiecePoint(piece, CPoint(20 * upm, 50 * upm)),
                                    AddPiecePoint(piece, CPoint(180 * upm, 50 * upm))};
        CGDCurve* line = AddPieceLine(piece, ends);
        const int sizes = style->GetSizeCount();
        auto drill = std::make_unique<CGPDrill>(piece);
        drill->SetFromStart(line, std::vector<int>(sizes, 3), ends[0], 1, std::vector<int>(sizes, 10 * upm),
                            std::vector<std::vector<int>>(sizes, {30 * upm, 30 * upm}), 1, std::vector<int>(sizes, 0),
                            CLineStyleRec{});
        CGPDrill* raw = drill.get();
        piece->AddElement(std::move(drill));
        piece->AddSizeElement(-1, raw);
        return piece;
    }
    // The x of the holes of the first drill row of the style's first piece, in mm.
    std::vector<int> HoleXs() {
        CGPattern* piece = Style().GetPatternAt(0);
        const int base = Style().GetBaseSize();
        for (int i = 0; i < piece->GetElementCount(); ++i) {
            if (piece->GetElementAt(i)->GetType() != kDrill) continue;
            auto* drill = static_cast<CGPDrill*>(piece->GetElementAt(i));
            drill->Recalc(base);
            std::vector<int> xs;
            for (int k = 0; k < drill->GetHoleCount(base); ++k) {
                CPoint c;
                CLineStyleRec rec;
                drill->GetHole(base, k, c, rec);
                xs.push_back(c.x / upm);
            }
            return xs;
        }
        return {};
    }
    int upm = 10;
};

}  // namespace

TEST_F(HoleAdjustInWindow, ARightClickOnADrillRowEditsItThroughItsDialogInOneUndoStep) {
    CGPattern* piece = MakeDrillRowPiece();
    ASSERT_EQ(HoleXs(), (std::vector<int>{30, 60, 90}));
    Choose(ID_TOOL_MODIFY);
    view->setFocus();
    bool shown = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || shown) return;
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("线上钻孔"));
        auto* table = dialog->findChild<QTableWidget*>("SizeTable");
        auto* box = dialog->findChild<QDialogButtonBox*>();
        if (!table || !box) {
            ADD_FAILURE() << "the dialog lacks its table or buttons";
            dialog->reject();
            return;
        }
        EXPECT_EQ(table->item(Style().GetBaseSize(), 0)->text(), LengthToText(160 * upm, upm));
        for (int row = 0; row < table->rowCount(); ++row) {
            table->item(row, 1)->setText("5");
            table->item(row, 4)->setText(LengthToText(20 * upm, upm));
        }
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    poll.start();
    const CPoint hole = piece->PatternToView(CPoint(60 * upm, 50 * upm));
    Click(QPoint(hole.x, hole.y), Qt::RightButton);
    poll.stop();
    ASSERT_TRUE(shown);
    EXPECT_EQ(HoleXs(), (std::vector<int>{30, 50, 70, 90, 110}));
    ASSERT_TRUE(doc->CanUndo());

    // The Undo button follows at the window's next update.
    QAction* undo = frame->GetAction(ID_EDIT_UNDO_KVT);
    for (int i = 0; i < 100 && !undo->isEnabled(); ++i) QTest::qWait(20);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(HoleXs(), (std::vector<int>{30, 60, 90}));
}
