// The smart pen in the running window: Qt mouse events on the real main
// window's view, the style and the document's undo checked afterwards.
#include <QAction>
#include <QTest>

#include <memory>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "window_test_support.h"
#include "../tools/fixture_piece.h"
#include "app/pattern_scope_dialog.h"
#include "model/structure/design_curve.h"
#include "tools/base/command_ids.h"
#include "tools/draw/draft_lines.h"
#include "tools/draw/smart_pen_tool.h"

namespace {

class SmartPenInWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        doc->GetStyle()->SetViewTransform(5.0, CPoint(0, 0));
        view->setFocus();
    }
    std::vector<CGDCurve*> Curves() {
        std::vector<CGDCurve*> out;
        CGStyle& style = *doc->GetStyle();
        for (int i = 0; i < style.GetDesignElementCount(); ++i)
            if (auto* c = dynamic_cast<CGDCurve*>(style.GetDesignElementAt(i))) out.push_back(c);
        return out;
    }
};

}  // namespace

TEST_F(SmartPenInWindow, ClicksDrawACurveAndALineAndEachUndoRemovesOne) {
    QAction* pen = frame->GetAction(ID_TOOL_I_PEN);
    ASSERT_NE(pen, nullptr);
    ASSERT_TRUE(pen->isEnabled());
    pen->trigger();
    ASSERT_STREQ(view->GetCurrentTool()->GetClassName(), "CTIPen");
    // A curve through four clicks, ended by the right button.
    const QPoint at[] = {{100, 100}, {200, 160}, {300, 100}, {400, 160}};
    for (QPoint p : at) Click(p);
    EXPECT_FALSE(doc->CanUndo());
    Click(at[3], Qt::RightButton);
    ASSERT_EQ(Curves().size(), 1u);
    EXPECT_EQ(Curves()[0]->GetCtrlPointCount(), 4);
    // A straight line by two clicks, from the curve's last point to its first.
    Click(at[3]);
    Click(at[0]);
    Click(at[0], Qt::RightButton);
    ASSERT_EQ(Curves().size(), 2u);
    EXPECT_EQ(Curves()[1]->GetCtrlPointCount(), 2);
    EXPECT_EQ(Curves()[1]->GetCtrlPointAt(0)->designPoint, Curves()[0]->GetCtrlPointAt(3)->designPoint);
    EXPECT_EQ(view->GetCurrentTool()->GetSubTool(), nullptr);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Curves().size(), 1u);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Curves().empty());
}

TEST_F(SmartPenInWindow, ABandSelectsALineAndTheDeleteKeyRemovesItInOneUndoStep) {
    const QPoint at[] = {{100, 100}, {200, 160}, {300, 100}};
    for (QPoint p : at) Click(p);
    Click(at[2], Qt::RightButton);
    ASSERT_EQ(Curves().size(), 1u);
    // A band from empty space across the curve.
    QTest::mouseMove(view->viewport(), {150, 60});
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, {150, 60});
    QTest::mouseMove(view->viewport(), {250, 200});
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, {250, 200});
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_TRUE(Curves().empty());
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Curves().size(), 1u);
}

TEST_F(SmartPenInWindow, ARightClickThatEndsALineBringsNoPaletteAndOneOnEmptySpaceDoes) {
    QWidget* palette = frame->GetCommandPalette();
    ASSERT_NE(palette, nullptr);
    // The platform follows a right press with a context menu event.
    auto rightClick = [&](QPoint at) {
        QTest::mouseMove(view->viewport(), at);
        QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &menu);
        QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
    };
    const QPoint at[] = {{100, 100}, {200, 160}, {300, 100}};
    for (QPoint p : at) Click(p);
    rightClick(at[2]);
    EXPECT_EQ(Curves().size(), 1u);
    EXPECT_FALSE(palette->isVisible());
    rightClick({500, 400});
    EXPECT_TRUE(palette->isVisible());
}

TEST_F(SmartPenInWindow, ACommandThatDeletesSelectedInternalLinesDropsThePensSelection) {
    CGStyle* style = doc->GetStyle();
    CGPattern* piece = AddRectanglePiece(style, 6000, 4000, CPoint(0, 0), 0.0);
    std::vector<CDraftPoint> points;
    for (int x : {1000, 5000}) {
        auto p = std::make_unique<CGDPoint>(piece, RGB(0, 0, 0), 0);
        CGDPoint* raw = p.get();
        piece->AddDesignElement(std::move(p));
        raw->SetPosition(-1, CPoint(x, 2000));
        points.push_back({raw, kDraftCorner});
    }
    ASSERT_NE(AddDraftLine(style, piece, points, false).line, nullptr);
    auto* pen = dynamic_cast<CTIPen*>(view->GetCurrentTool());
    ASSERT_NE(pen, nullptr);
    const CPoint from = piece->PatternToView({2000, 1500}), to = piece->PatternToView({3000, 2500});
    view->OnMouseMove(0, from);
    view->OnLButtonDown(MK_LBUTTON, from);
    view->OnMouseMove(MK_LBUTTON, to);
    view->OnLButtonUp(0, to);
    ASSERT_TRUE(pen->HasSelection());
    frame->SetScopeChooser([](int, int) { return std::optional<int>(kScopeAll); });
    ASSERT_TRUE(frame->OnCommand(ID_PATTERN_DELETE_ASSISTANT_LINES));
    EXPECT_FALSE(pen->HasSelection());
    view->RenderImage();
}
