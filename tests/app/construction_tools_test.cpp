// The construction tools in the running window: a short drafting session of
// a rectangle, two parallels, a corner and a divided line, sent as Qt
// events to the real main window's view, then undone step by step.
#include <QAction>
#include <QImage>
#include <QTest>

#include <cmath>
#include <memory>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "window_test_support.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "tools/base/command_ids.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/parallel_tool.h"

namespace {

class ConstructionInWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        Style().SetViewTransform(5.0, CPoint(0, 0));
        view->setFocus();
        ToolSettings().lengthUnit = 3;
        Config().Display.DisplayUnit = 3;   // mm
        LastParallelValues() = CParallelMemory();
    }
    void Type(const char* text) {
        QTest::keyClicks(view, text);
        QTest::keyClick(view, Qt::Key_Return);
    }
    std::vector<CGDCurve*> Curves() {
        std::vector<CGDCurve*> out;
        for (int i = 0; i < Style().GetDesignElementCount(); ++i) {
            CGDPPrimitive* e = Style().GetDesignElementAt(i);
            if (e->GetType() == kDesignCurve && e->IsVisible()) out.push_back(static_cast<CGDCurve*>(e));
        }
        return out;
    }
    int Points() {
        int n = 0;
        for (int i = 0; i < Style().GetDesignElementCount(); ++i)
            if (Style().GetDesignElementAt(i)->GetType() == kDesignPoint && Style().GetDesignElementAt(i)->IsVisible()) ++n;
        return n;
    }

};

}  // namespace

TEST_F(ConstructionInWindow, ARectangleTwoParallelsACornerAndADivisionUndoToAnEmptyStyle) {
    const int upm = Style().GetUnitsPerMM();
    Style().SetViewTransform(upm / 2.0, CPoint(0, 0));   // 2 pixels per mm
    // A rectangle 100 x 60 mm from view (200, 200): 200 x 120 pixels.
    Choose(ID_TOOL_RECTANGLE);
    Click({200, 200});
    QTest::mouseMove(Port(), {300, 300});
    Type("100");
    Type("60");
    ASSERT_EQ(Curves().size(), 4u);

    // A parallel 10 mm inside the top side, one 20 mm inside the left side.
    Choose(ID_TOOL_PARALLEL);
    Click({300, 200});
    QTest::mouseMove(Port(), {300, 230});
    Type("10");
    ASSERT_EQ(Curves().size(), 5u);
    const CPoint top = Curves()[4]->GetCtrlPointAt(0)->designPoint->GetPosition(0);
    EXPECT_EQ(top.y, Model({200, 200}).y + 10 * upm);
    Click({200, 260});
    QTest::mouseMove(Port(), {230, 260});
    Type("20");
    ASSERT_EQ(Curves().size(), 6u);
    EXPECT_EQ(Curves()[5]->GetCtrlPointAt(0)->designPoint->GetPosition(0).x, Model({200, 200}).x + 20 * upm);

    // The two parallels cut at their crossing, keeping the inner parts.
    Choose(ID_TOOL_CORNER);
    Click({350, 220});   // the top parallel, right of the crossing
    Click({240, 280});   // the left parallel, below it
    ASSERT_EQ(Curves().size(), 6u);
    const CPoint corner = Model({200, 200}) + CPoint(20 * upm, 10 * upm);
    int atCorner = 0;
    for (CGDCurve* c : Curves())
        for (int i = 0; i < c->GetCtrlPointCount(); ++i)
            if (c->GetCtrlPointAt(i)->designPoint->GetPosition(0) == corner) ++atCorner;
    EXPECT_EQ(atCorner, 2);

    // The bottom side divided in two.
    Choose(ID_TOOL_DIVIDER_POINT);
    const int pointsBefore = Points();
    Click({330, 320});
    EXPECT_EQ(Points(), pointsBefore + 1);

    // The view shows the session: the corner is drawn, the empty inside is not.
    const QImage picture = view->RenderImage();
    EXPECT_NE(picture.pixelColor(300, 220), picture.pixelColor(300, 280));
    EXPECT_EQ(picture.pixelColor(220, 220), picture.pixelColor(300, 280));

    // Every step undoes on its own, back to an empty style.
    int undos = 0;
    while (doc->CanUndo() && undos < 20) {
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        ++undos;
    }
    EXPECT_EQ(undos, 5);
    EXPECT_TRUE(Curves().empty());
    EXPECT_EQ(Points(), 0);
}

TEST_F(ConstructionInWindow, ATangentFromACircleToAPointIsOneUndoStep) {
    const int upm = Style().GetUnitsPerMM();
    Style().SetViewTransform(upm / 2.0, CPoint(0, 0));   // 2 pixels per mm
    // A circle of radius 50 mm about view (300, 300): three arc points.
    const CPoint centre = Model({300, 300});
    const int r = 50 * upm;
    CtrlPointOwnedList arc;
    for (CPoint at : {CPoint(r, 0), CPoint(-r / 2, static_cast<int>(std::lround(r * 0.866))),
                      CPoint(-r / 2, -static_cast<int>(std::lround(r * 0.866)))}) {
        auto point = std::make_unique<CGDPoint>(&Style(), 0, 1);
        point->SetPosition(-1, centre + at);
        arc.push_back(std::make_unique<CGDCtrlPoint>());
        arc.back()->kind = 8;
        arc.back()->designPoint = point.get();
        Style().AddDesignElement(std::move(point));
    }
    auto circle = std::make_unique<CGDCurve>(&Style(), 0, 1);
    circle->SetCtrlPoints(std::move(arc));
    circle->SetClosed(1);
    circle->Recalc();
    Style().AddDesignElement(std::move(circle));
    ASSERT_EQ(Curves().size(), 1u);

    // The circle clicked at its top, then a point 150 mm to the right of its centre.
    Choose(ID_TOOL_ARC_TANGENT);
    const QPoint top = {300, 300 - 100};
    Click(top);
    QTest::mouseMove(Port(), {600, 300});
    Click({600, 300});
    ASSERT_EQ(Curves().size(), 2u);
    CGDCurve* tangent = Curves()[1];
    ASSERT_EQ(tangent->GetCtrlPointCount(), 2);
    const CPoint a = tangent->GetCtrlPointAt(0)->designPoint->GetPosition(0);
    const CPoint b = tangent->GetCtrlPointAt(1)->designPoint->GetPosition(0);
    // The line touches the circle: its end on the circle, square to the radius there.
    EXPECT_NEAR(std::hypot(double(a.x) - centre.x, double(a.y) - centre.y), r, 0.02 * r);
    const double dot = (double(a.x) - centre.x) * (double(b.x) - a.x) + (double(a.y) - centre.y) * (double(b.y) - a.y);
    EXPECT_NEAR(dot / (r * std::hypot(double(b.x) - a.x, double(b.y) - a.y)), 0.0, 0.02);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Curves().size(), 1u);
}
