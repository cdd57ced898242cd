// The drafting tools in the running window: tool commands, mouse clicks and
// keys sent as Qt events to the real main window's view, the style and the
// document's undo checked afterwards.
#include <QAction>
#include <QImage>
#include <QTest>

#include <memory>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "window_test_support.h"
#include "../tools/fixture_piece.h"
#include "model/structure/design_curve.h"
#include "tools/base/command_ids.h"
#include "tools/base/tool_settings.h"

namespace {

class DraftingInWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        Style().SetViewTransform(5.0, CPoint(0, 0));
        view->setFocus();
    }
    std::vector<CGDCurve*> Curves() {
        std::vector<CGDCurve*> out;
        for (int i = 0; i < Style().GetDesignElementCount(); ++i) {
            CGDPPrimitive* e = Style().GetDesignElementAt(i);
            if (e->GetType() == kDesignCurve) out.push_back(static_cast<CGDCurve*>(e));
        }
        return out;
    }
};

}  // namespace

TEST_F(DraftingInWindow, TheCurveToolMakesOneLineInOneUndoStepAndCtrlZRemovesIt) {
    Choose(ID_TOOL_CURVE);
    const QPoint at[] = {{100, 100}, {200, 160}, {300, 100}, {400, 160}};
    for (QPoint p : at) Click(p);
    EXPECT_FALSE(doc->CanUndo());
    Click(at[3], Qt::RightButton);
    ASSERT_EQ(Curves().size(), 1u);
    CGDCurve* curve = Curves()[0];
    ASSERT_EQ(curve->GetCtrlPointCount(), 4);
    const int kinds[] = {1, 2, 2, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(curve->GetCtrlPointAt(i)->kind, kinds[i]);
        EXPECT_EQ(curve->GetCtrlPointAt(i)->designPoint->GetPosition(0), Model(at[i]));
    }
    EXPECT_TRUE(doc->CanUndo());
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Curves().empty());
    EXPECT_EQ(Style().GetDesignElementCount(), 0);
}

TEST_F(DraftingInWindow, ARightClickBeforeAPointShowsThePaletteBesideTheCursor) {
    Choose(ID_TOOL_CURVE);
    QWidget* palette = frame->GetCommandPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_FALSE(palette->isVisible());
    Click({100, 120}, Qt::RightButton);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->pos(), Port()->mapToGlobal(QPoint(100, 120)));
    EXPECT_TRUE(Curves().empty());
}

TEST_F(DraftingInWindow, TheViewDrawsTheRubberLineOfTheCurveInTheMarkColour) {
    Choose(ID_TOOL_CURVE);
    Click({100, 100});
    QTest::mouseMove(Port(), {300, 100});
    const QImage picture = view->RenderImage();
    int marked = 0;
    for (int x = 150; x <= 250; ++x) {
        const QColor c = picture.pixelColor(x, 100);
        if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++marked;
    }
    EXPECT_GT(marked, 90);
    QTest::keyClick(view, Qt::Key_Escape);
    const QImage after = view->RenderImage();
    EXPECT_NE(after.pixelColor(200, 100), picture.pixelColor(200, 100));
}

TEST_F(DraftingInWindow, EscDuringTheCurveLeavesNothing) {
    Choose(ID_TOOL_CURVE);
    Click({100, 100});
    Click({200, 100});
    QTest::keyClick(view, Qt::Key_Escape);
    Click({300, 300}, Qt::RightButton);
    EXPECT_TRUE(Curves().empty());
    EXPECT_FALSE(doc->CanUndo());
}

TEST_F(DraftingInWindow, TheRectangleWithTypedWidthAndHeightMakesFourLines) {
    ToolSettings().lengthUnit = 3;
    Config().Display.DisplayUnit = 3;   // mm, as the window keeps it
    Choose(ID_TOOL_RECTANGLE);
    Click({200, 200});
    QTest::mouseMove(Port(), {300, 300});
    QTest::keyClicks(view, "50");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "30");
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(Curves().size(), 4u);
    const CPoint first = Model({200, 200});
    const int upm = Style().GetUnitsPerMM();
    EXPECT_EQ(Curves()[3]->GetCtrlPointAt(1)->designPoint->GetPosition(0), first + CPoint(50 * upm, 30 * upm));
    EXPECT_TRUE(doc->CanUndo());
}

TEST_F(DraftingInWindow, TheRectangleOnATurnedPieceIsOneClosedLineOfThePiece) {
    Config().Display.DisplayUnit = 3;
    const int upm = Style().GetUnitsPerMM();
    CGPattern* piece = AddRectanglePiece(&Style(), 100 * upm, 60 * upm, CPoint(-1000, -1000), 0.4);
    view->InvalidateView();
    Choose(ID_TOOL_RECTANGLE);
    const CPoint inside = piece->PatternToView(CPoint(30 * upm, 30 * upm));
    const QPoint start(inside.x, inside.y);
    Click(start);
    QTest::mouseMove(Port(), start + QPoint(40, 30));
    QTest::keyClicks(view, "20");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "10");
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(Curves().empty());
    CGDPPrimitive* last = piece->GetDesignElementAt(piece->GetDesignElementCount() - 1);
    ASSERT_EQ(last->GetType(), kDesignCurve);
    auto* outline = static_cast<CGDCurve*>(last);
    EXPECT_EQ(outline->IsClosed(), 1);
    EXPECT_EQ(outline->GetCtrlPointCount(), 4);
    CGPPrimitive* line = nullptr;
    EXPECT_TRUE(piece->FindSizeElementByType(Style().GetBaseSize(), kAssistantLine, line));
    EXPECT_TRUE(doc->CanUndo());
}

TEST_F(DraftingInWindow, TheCompassesIntersectTwoRadii) {
    Config().Display.DisplayUnit = 3;
    const int upm = Style().GetUnitsPerMM();
    Style().SetViewTransform(upm / 2.0, CPoint(0, 0));   // 2 pixels per mm
    // Two shown points 80 mm (160 pixels) apart.
    for (QPoint at : {QPoint(200, 200), QPoint(360, 200)}) {
        auto point = std::make_unique<CGDPoint>(&Style(), 0, 1);
        point->SetPosition(-1, Model(at));
        Style().AddDesignElement(std::move(point));
    }
    Choose(ID_TOOL_COMPASSES);
    Click({200, 200});
    Click({360, 200});
    QTest::mouseMove(Port(), {280, 300});   // below: the lower solution
    QTest::keyClicks(view, "50");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "50");
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(Curves().size(), 2u);
    const CPoint meeting = Curves()[0]->GetCtrlPointAt(1)->designPoint->GetPosition(0);
    EXPECT_EQ(meeting, Model({200, 200}) + CPoint(40 * upm, 30 * upm));
    EXPECT_TRUE(doc->CanUndo());
}

TEST_F(DraftingInWindow, TheSetSquareDrawsItsPerpendicular) {
    Config().Display.DisplayUnit = 3;
    const int upm = Style().GetUnitsPerMM();
    // A horizontal base line from view (100, 300) to (700, 300).
    CtrlPointOwnedList ends;
    for (QPoint at : {QPoint(100, 300), QPoint(700, 300)}) {
        auto point = std::make_unique<CGDPoint>(&Style(), 0, 0);
        point->SetPosition(-1, Model(at));
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->designPoint = point.get();
        Style().AddDesignElement(std::move(point));
        ends.push_back(std::move(cp));
    }
    auto line = std::make_unique<CGDCurve>(&Style(), 0, 1);
    line->SetCtrlPoints(std::move(ends));
    Style().AddDesignElement(std::move(line));
    Choose(ID_TOOL_SETSQURE);
    Click({250, 300});   // the whole line is the base
    QTest::mouseMove(Port(), {300, 400});
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::ControlModifier, {300, 400});   // a free start
    QTest::mouseMove(Port(), {305, 600});
    QTest::keyClicks(view, "50");
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(Curves().size(), 2u);
    CGDCurve* leg = Curves()[1];
    const CPoint start = leg->GetCtrlPointAt(0)->designPoint->GetPosition(0);
    const CPoint end = leg->GetCtrlPointAt(1)->designPoint->GetPosition(0);
    EXPECT_EQ(start, Model({300, 400}));
    EXPECT_EQ(end, start + CPoint(0, 50 * upm));
}
