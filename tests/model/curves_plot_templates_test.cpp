// A piece curve on paper with sewing templates, its grading annotations and
// the plotted marker of a control point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "curve_fixture.h"
#include "geometry/point_transforms.h"
#include "model/model_state.h"
#include "model/plot_helpers.h"
#include "model/structure/structure_settings.h"
#include "platform/recording_plot_dc.h"
#include "tests/model/settings_guard.h"

namespace {

const CPointList kPlotTemplateRect{{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}};

// A sewing template whose cut-out is the square of half side 1000 about the
// outline's first corner; it refers to the curve when told so.
class CornerCutTemplate : public CGPPrimitive {
public:
    explicit CornerCutTemplate(CGPattern* p) : CGPPrimitive(p, kLaserTemplate) {}
    bool GetSizeFirstPath(int, CPointList& out) override {
        out = {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}};
        return true;
    }
    bool RefersToPattern(const CGPPrimitive* e) const override { return e && e == curve; }
    const CGPPrimitive* curve = nullptr;
};

CPointList PlottedAtUnitScale(CPointList points) {
    for (CPoint& p : points) p = ModelToViewPt(p, 1.0, {});
    return points;
}

// A 3-size outline whose first corner grows by 500 units in x per size and
// carries a grading annotation.
struct GradedOutline {
    GradedOutline() {
        CurveSettings().showSeamAmounts = 0;
        ModelSettings().plotCutOutline = 0;   // the pen draws the outline
        outline = f.AddCorners(kPlotTemplateRect);
        first = outline->GetCtrlPointByIndex(0);
        for (int i = 0; i < 3; ++i) first->m_pPoint->SetPosition(i, CPoint(-500 * i, 0));
        first->m_bGraded = 1;
        first->m_pGradeNote = std::make_unique<CGGradeNote>();
        first->m_pGradeNote->pt = CPoint(-300, -300);
        outline->SetModified(-1);
    }
    SettingsGuard guard;
    CurveFixture f{3};
    CGPOutline* outline = nullptr;
    CGPCtrlPoint* first = nullptr;
};

}  // namespace

// The outline is left out inside the cut-out of a template that refers to
// the curve; the seam line is plotted whole either way.
TEST(CurvePlotTemplates, ReferringTemplateCutsOnlyTheOutline) {
    for (bool refers : {false, true}) {
        SCOPED_TRACE(refers);
        SettingsGuard guard;
        ModelSettings().plotCutOutline = 0;
        CurveSettings().showSeamAmounts = 0;
        CurveFixture f;
        CGPOutline* c = f.AddCorners(kPlotTemplateRect);
        CurveFixture::SeamEverywhere(c, 1000);
        auto* laser = static_cast<CornerCutTemplate*>(f.pattern->AddElement(std::make_unique<CornerCutTemplate>(f.pattern)));
        f.pattern->AddSizeElement(-1, laser);
        if (refers) laser->curve = c;
        f.pattern->BuildLaserPathRecords();
        EXPECT_EQ(c->GetReferringTemplates(0).size(), refers ? 1u : 0u);
        CRecordingPlotDC plot;
        c->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, RGB(0, 0, 0));
        CPointList seam = CurveFixture::Seam(c), outline = CurveFixture::Outline(c);
        seam.push_back(seam.front());
        outline.push_back(outline.front());
        ASSERT_EQ(outline, (CPointList{{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}, {0, 0}}));
        const CPointList kept = refers ? CPointList{{1000, 0}, {10000, 0}, {10000, 5000}, {0, 5000}, {0, 1000}}
                                       : outline;
        EXPECT_EQ(plot.polylines, (std::vector<CPointList>{PlottedAtUnitScale(seam), PlottedAtUnitScale(kept)}));
    }
}

// Annotations go on paper with the outline of the base size in the pen pass
// while they are shown; nowhere else.
TEST(CurvePlotTemplates, GradingAnnotationsInTheBaseSizePenPassOnly) {
    struct Case {
        const char* name;
        int size, shown, pass;
        bool plotted;
    } cases[] = {
        {"base size", 0, 1, 0, true},
        {"annotations hidden", 0, 0, 0, false},
        {"graded size", 1, 1, 0, false},
        {"cutting pass", 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        GradedOutline g;
        CurveSettings().showGradeNotes = c.shown;
        ModelSettings().plotPass = c.pass;
        CRecordingPlotDC plot;
        g.outline->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, c.size, RGB(0, 0, 0));
        EXPECT_EQ(!plot.texts.empty(), c.plotted) << c.name;
        if (c.plotted) {
            // 500 units a size = 5 mm, besides the outline and its two arrows.
            EXPECT_EQ(plot.texts.front().text, "5") << c.name;
            EXPECT_EQ(plot.polylines.size(), 1u + 4u) << c.name;
        }
    }
}

TEST(CurvePlotTemplates, PointWithoutAnnotationAddsNothing) {
    GradedOutline g;
    CurveSettings().showGradeNotes = 1;
    g.first->m_pGradeNote.reset();
    CRecordingPlotDC plot;
    g.outline->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, RGB(0, 0, 0));
    EXPECT_TRUE(plot.texts.empty());
    EXPECT_EQ(plot.polylines.size(), 1u);
}

// The marker: the point mark in the size's colour at the turned position,
// sized by the plot point radius; the annotation only in the base size.
TEST(CurvePlotTemplates, MarkerInTheSizeColourWithTheAnnotationInTheBaseSize) {
    GradedOutline g;
    const CStructureSettings savedStructure = StructureSettings();
    CurveSettings().showGradeNotes = 1;
    StructureSettings().plotPointRadius = 20000;
    g.f.style->GetSize(1)->SetColor(0x123456);
    const CPlacementTurn quarter{0, 0, 1.0, 0.0};
    for (int size : {0, 1}) {
        SCOPED_TRACE(size);
        CRecordingPlotDC plot;
        g.first->PlotMarker(&plot, size, quarter, 2.0, 10, 20);
        ASSERT_GE(plot.pens.size(), 2u);
        EXPECT_EQ(plot.pens[0], "pen 1 type 0 0.350000 3.000000");
        EXPECT_EQ(plot.pens[1], "pen 1 colour " + std::to_string(g.f.style->GetSize(size)->GetColor()));
        CPoint p(-500 * size, 0);
        RotatePoint(p, 0, 0, quarter.sinA, quarter.cosA);
        CRecordingPlotDC mark;
        PlotPointMark(&mark, p, 2.0 * g.f.style->GetUnitsPerMM(), 2.0, 10, 20);
        ASSERT_LE(mark.polylines.size(), plot.polylines.size());
        EXPECT_EQ(std::vector<CPointList>(plot.polylines.begin(), plot.polylines.begin() + mark.polylines.size()),
                  mark.polylines);
        EXPECT_EQ(plot.polylines.size() > mark.polylines.size(), size == 0);
        EXPECT_EQ(!plot.texts.empty(), size == 0);
    }
    StructureSettings() = savedStructure;
}
