// The notch tool in the running window: its tool-bar command makes it the
// view's tool, a click on a piece's edge puts a notch there in every size,
// and the window's Undo takes it away again.
#include <QAction>
#include <QTest>

#include "app/design_view.h"
#include "model/marks/notch.h"
#include "tools/base/command_ids.h"
#include "tools/notch/notch_tool.h"
#include "window_test_support.h"
#include "../tools/fixture_piece.h"

namespace {

int NotchCountOf(const CGPattern* piece) {
    int n = 0;
    for (int i = 0; i < piece->GetElementCount(); ++i)
        if (piece->GetElementAt(i)->GetType() == kNotch) ++n;
    return n;
}

class NotchToolInWindow : public WindowTest {};

}  // namespace

TEST_F(NotchToolInWindow, TheNotchToolPutsANotchOnAPieceEdgeAndUndoTakesItAway) {
    const int upm = Style().GetUnitsPerMM();
    CGPattern* piece = AddRectanglePiece(&Style(), 100 * upm, 80 * upm, CPoint(0, 0), 0.0);
    frame->AttachDocument(doc.get());
    Style().SetViewTransform(upm / 2.0, CPoint(-20 * upm, -20 * upm));   // 2 pixels per mm
    view->setFocus();
    Choose(ID_TOOL_NOTCH);
    ASSERT_NE(dynamic_cast<CTNotch*>(view->GetCurrentTool()), nullptr);
    const CPoint edge = piece->PatternToView(CPoint(30 * upm, 0));
    Click(QPoint(edge.x, edge.y));
    ASSERT_EQ(NotchCountOf(piece), 1);
    const CGPNotchBase* notch = nullptr;
    for (int i = 0; i < piece->GetElementCount(); ++i)
        if (piece->GetElementAt(i)->GetType() == kNotch) notch = static_cast<const CGPNotchBase*>(piece->GetElementAt(i));
    const CGPNotchBase::Placement p = notch->GetPlacement();
    ASSERT_EQ(p.distances.size(), static_cast<std::size_t>(Style().GetSizeCount()));
    EXPECT_NEAR(p.distances[static_cast<std::size_t>(Style().GetBaseSize())], 30 * upm, upm);
    // The command enables itself at the window's next idle update.
    QAction* undo = frame->GetAction(ID_EDIT_UNDO_KVT);
    ASSERT_TRUE(QTest::qWaitFor([&] { return undo->isEnabled(); }, 2000));
    undo->trigger();
    EXPECT_EQ(NotchCountOf(Style().GetPatternAt(0)), 0);
}
