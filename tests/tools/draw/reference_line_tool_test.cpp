// Reference lines from the rulers, dragged, removed and made by the dialog.
#include <gtest/gtest.h>

#include <cmath>

#include "model/structure/guide_line.h"
#include "tools/draw/reference_line_geometry.h"
#include "tools/draw/reference_line_tool.h"
#include "../tool_harness.h"

namespace {

struct ReferenceLineFixture : CToolHarness {
    CTGLine* gline = Use<CTGLine>();
    std::vector<CGDGuideLine*> Lines() const {
        std::vector<CGDGuideLine*> out;
        for (int i = 0; i < style->GetDesignElementCount(); ++i)
            if (auto* g = dynamic_cast<CGDGuideLine*>(style->GetDesignElementAt(i))) out.push_back(g);
        return out;
    }
    CGDGuideLine* AddGuide(int mode, CPoint at) {
        auto line = std::make_unique<CGDGuideLine>(style.get(), RGB(255, 255, 255), 1);
        line->SetLine(mode, at.x, at.y);
        CGDGuideLine* raw = line.get();
        style->AddDesignElement(std::move(line));
        Show(raw);
        return raw;
    }
    // A line is picked where its last drawing showed it.
    void Show(CGDGuideLine* line) {
        CRecordingDrawContext dc;
        dc.SetClientRect(host.client);
        line->DrawAt(0, &dc, kHarnessScale, CPoint(0, 0));
    }
};

}  // namespace

TEST(ReferenceLineTool, ARulerPressDraggedIntoTheViewMakesOneLineAndOverTheRulerNone) {
    ReferenceLineFixture f;
    f.AddPoint({1000, 1500}, {1000, 1500}, 1);
    f.gline->StartFromRuler(true);
    f.tool->OnMouseMove(MK_LBUTTON, {203, 302});
    f.tool->OnLButtonUp(0, {203, 302});
    ASSERT_EQ(f.Lines().size(), 1u);
    EXPECT_EQ(f.Lines()[0]->GetMode(), kGuideHorizontal);
    EXPECT_EQ(f.Lines()[0]->GetPoint().y, 1500);
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.gline->GetState(), CTGLine::kIdle);
    f.gline->StartFromRuler(false);
    f.tool->OnMouseMove(MK_LBUTTON, {-5, 200});
    f.tool->OnLButtonUp(0, {-5, 200});
    EXPECT_EQ(f.Lines().size(), 1u);
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(ReferenceLineTool, ALineDraggedAboveTheViewIsRemovedAndAClickMovesNothing) {
    ReferenceLineFixture f;
    CGDGuideLine* line = f.AddGuide(kGuideHorizontal, {0, 1000});   // view y 200
    f.tool->OnLButtonDown(MK_LBUTTON, {300, 201});
    f.tool->OnMouseMove(MK_LBUTTON, {300, 204});   // within 6 pixels
    f.tool->OnLButtonUp(0, {300, 204});
    EXPECT_EQ(f.UndoSteps(), 0);
    EXPECT_EQ(line->GetPoint(), CPoint(0, 1000));
    f.tool->OnLButtonDown(MK_LBUTTON, {300, 201});
    f.tool->OnMouseMove(MK_LBUTTON, {300, 150});
    EXPECT_EQ(line->GetPoint().y, 750);
    f.tool->OnMouseMove(MK_LBUTTON, {300, -3});
    f.tool->OnLButtonUp(0, {300, -3});
    EXPECT_TRUE(f.Lines().empty());
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.host.captures, -1);   // the capture ended
}

TEST(ReferenceLineTool, CtrlPressOpensTheDialogThatMakesALineAtADistance) {
    ReferenceLineFixture f;
    f.AddGuide(kGuideHorizontal, {500, 1000});
    f.host.dialogAnswers[kReferenceLineDialog] = [](CToolDialogRequest& r) {
        auto& request = static_cast<CReferenceLineRequest&>(r);
        EXPECT_EQ(request.mode, kGuideHorizontal);
        request.mode = 1;
        request.distance = 100;
        return true;
    };
    f.tool->OnLButtonDown(MK_LBUTTON | MK_CONTROL, {300, 200});
    ASSERT_EQ(f.Lines().size(), 2u);
    EXPECT_EQ(f.Lines()[1]->GetPoint(), CPoint(500, 900));
    EXPECT_EQ(f.UndoSteps(), 1);
    // Cancelled: nothing changes.
    f.host.dialogAnswers.clear();
    f.tool->OnLButtonDown(MK_LBUTTON | MK_CONTROL, {300, 200});
    EXPECT_EQ(f.Lines().size(), 2u);
    EXPECT_EQ(f.gline->GetState(), CTGLine::kIdle);
}

TEST(ReferenceLineGeometry, TheDialogModesFromAPickedLine) {
    struct Case {
        CReferenceLine picked;
        int mode;
        double angle;
        CReferenceLine made;
    };
    const double a30 = ReferenceLineAngleFromDegrees(30);
    const Case cases[] = {
        {{1, {100, 200}, 0.0}, 1, 0.0, {1, {100, 100}, 0.0}},   // 100 above
        {{1, {100, 200}, 0.0}, 2, 0.0, {2, {200, 200}, 0.0}},   // 100 to the right
        {{2, {100, 200}, 0.0}, 3, a30, {3, {200, 200}, a30}},   // across a vertical line: along +x
        {{1, {100, 200}, 0.0}, 3, a30, {3, {100, 300}, a30}},   // across a horizontal line: along +y
    };
    for (const Case& c : cases) EXPECT_EQ(OffsetReferenceLine(c.picked, c.mode, 100, c.angle), c.made) << c.mode;
    EXPECT_NEAR(a30, 150.0 / 180.0 * 3.14159265359, 1e-12);
    EXPECT_NEAR(ReferenceLineAngleFromDegrees(210), a30, 1e-9);
    EXPECT_NEAR(ReferenceLineAngleFromDegrees(-150), a30, 1e-9);
    EXPECT_EQ(ReferenceLineAngleFromDegrees(std::nan("")), 0.0);
}

TEST(ReferenceLineTool, ADoubleClickEditsThePressedLineInPlace) {
    ReferenceLineFixture f;
    CGDGuideLine* line = f.AddGuide(kGuideVertical, {1000, 500});   // view x 200
    const double angle = ReferenceLineAngleFromDegrees(30);
    f.host.dialogAnswers[kReferenceLineDialog] = [angle](CToolDialogRequest& r) {
        auto& request = static_cast<CReferenceLineRequest&>(r);
        EXPECT_EQ(request.mode, kGuideVertical);
        request.mode = 3;
        request.distance = 100;
        request.angle = angle;
        return true;
    };
    f.tool->OnLButtonDown(MK_LBUTTON, {201, 300});
    f.tool->OnLButtonUp(0, {201, 300});
    f.tool->OnLButtonDblClk(MK_LBUTTON, {201, 300});
    ASSERT_EQ(f.Lines(), std::vector<CGDGuideLine*>{line});
    EXPECT_EQ(line->GetMode(), kGuideAngled);
    EXPECT_EQ(line->GetPoint(), CPoint(1100, 500));   // across a vertical line: along +x
    EXPECT_DOUBLE_EQ(line->GetAngle(), angle);
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.gline->GetState(), CTGLine::kIdle);
}
