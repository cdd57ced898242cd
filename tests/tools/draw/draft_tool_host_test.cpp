// What the drafting tools ask of their host while the user works: a mouse
// move redraws the feedback alone, over the style drawn last; a reset lists
// the pattern errors again.
#include <gtest/gtest.h>

#include <functional>

#include "tools/draw/compasses_tool.h"
#include "tools/draw/curve_tool.h"
#include "tools/draw/hv_line_tool.h"
#include "tools/draw/offset_point_tool.h"
#include "tools/draw/rectangle_tool.h"
#include "tools/draw/set_square_tool.h"
#include "../tool_harness.h"

namespace {

struct DraftToolCase {
    const char* name;
    std::function<void(CToolHarness&)> use;
};

const DraftToolCase kDraftToolCases[] = {
    {"curve", [](CToolHarness& h) { h.Use<CTCurve>(); }},
    {"hv line", [](CToolHarness& h) { h.Use<CTHVLine>(); }},
    {"compasses", [](CToolHarness& h) { h.Use<CTCompasses>(); }},
    {"offset point", [](CToolHarness& h) { h.Use<CTOffsetPoint>(); }},
    {"rectangle", [](CToolHarness& h) { h.Use<CTRectangle>(); }},
    {"set square", [](CToolHarness& h) { h.Use<CTSetsqure>(); }},
};

}  // namespace

TEST(DraftToolHost, MouseMovesRedrawTheFeedbackAloneBeforeAndAfterAPick) {
    for (const DraftToolCase& c : kDraftToolCases) {
        SCOPED_TRACE(c.name);
        CToolHarness h;
        h.AddLine({0, 0}, {4000, 0});
        c.use(h);
        h.host.invalidations = 0;
        h.Move({1000, 500});
        EXPECT_EQ(h.host.invalidations, 0);
        EXPECT_GT(h.host.feedbackUpdates, 0);
        h.Click({0, 0});   // the line's end: the first pick of every tool
        const int elements = h.style->GetDesignElementCount();
        h.host.invalidations = h.host.feedbackUpdates = 0;
        for (CPoint p : {CPoint(1500, 800), CPoint(2500, -600), CPoint(3000, 1200)}) h.Move(p);
        EXPECT_EQ(h.host.invalidations, 0);
        EXPECT_GE(h.host.feedbackUpdates, 3);
        EXPECT_EQ(h.style->GetDesignElementCount(), elements);
    }
}

TEST(DraftToolHost, EveryResetListsThePatternErrorsAgain) {
    for (const DraftToolCase& c : kDraftToolCases) {
        SCOPED_TRACE(c.name);
        CToolHarness h;
        c.use(h);
        h.host.errorListRefreshes = 0;
        h.Click({0, 0}, MK_CONTROL);
        h.Esc();
        EXPECT_GE(h.host.errorListRefreshes, 1);
        h.host.errorListRefreshes = 0;
        h.tool->Reset();
        EXPECT_EQ(h.host.errorListRefreshes, 1);
    }
}

namespace {

// A line shape drawn at 100 units per mm; the harness style has 10.
void UseDraftLineShape(int lineType) {
    CToolSettings& s = ToolSettings();
    s.currentLineType = lineType;
    s.currentLineShape = {"zigzag.clb", 100, {{{0, 0}, {500, 300}, {1000, 0}}}, CPoint(1000, 40)};
    s.shapeHeight = 20000;    // 2 mm
    s.shapeSpacing = 55000;   // 5.5 mm
    s.shapeRepeatMode = kMotifBySpacing;
    s.shapeStretch = 0;
    s.shapeCount = 7;
}

// A typed rectangle of 5 by 3 cm from (1000, 1000): four lines.
std::vector<CGDCurve*> DrawTypedRectangle(CToolHarness& h) {
    h.Click({1000, 1000});
    h.Move({2000, 2000});
    h.Type("50");
    h.Enter();
    h.Type("30");
    h.Enter();
    return h.Curves();
}

}  // namespace

TEST(DraftToolHost, NewLinesTakeTheLineShapeScaledToTheStyle) {
    CToolHarness h;
    h.Use<CTRectangle>();
    UseDraftLineShape(kLineShapeLineType);
    ASSERT_EQ(DrawTypedRectangle(h).size(), 4u);
    for (CGDCurve* c : h.Curves()) {
        EXPECT_EQ(c->GetLineStyle(), kLineShapeLineType);
        int height = 0, spacing = 0;
        c->GetPieceParams(height, spacing);
        EXPECT_EQ(height, 20);
        EXPECT_EQ(spacing, 55);
        const CGDCurveParam& p = c->GetParamRecord();
        ASSERT_EQ(p.motifShapes.size(), 1u);
        EXPECT_EQ(p.motifShapes[0], (CPointList{{0, 0}, {50, 30}, {100, 0}}));
        EXPECT_EQ(p.motifAnchor, CPoint(100, 4));
        EXPECT_EQ(p.refHeight, 20);
        EXPECT_EQ(p.placementMode, kMotifBySpacing);
        EXPECT_EQ(p.fitFlag, 0);
        EXPECT_EQ(p.spacing, 55);
        EXPECT_EQ(p.copyCount, 7);
    }
}

TEST(DraftToolHost, OtherLineTypesAndAnUnnamedShapeKeepNoFigure) {
    for (const bool named : {true, false}) {
        CToolHarness h;
        h.Use<CTRectangle>();
        UseDraftLineShape(named ? 2 : kLineShapeLineType);
        if (!named) ToolSettings().currentLineShape.name.clear();
        const std::vector<CGDCurve*> sides = DrawTypedRectangle(h);
        ASSERT_EQ(sides.size(), 4u);
        int height = 0, spacing = 0;
        sides[0]->GetPieceParams(height, spacing);
        EXPECT_EQ(height, 20);   // the shape's height and spacing go with every new line
        EXPECT_EQ(spacing, 55);
        EXPECT_TRUE(sides[0]->GetParamRecord().motifShapes.empty());
    }
}
