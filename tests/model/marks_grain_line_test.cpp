#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "curve_fixture.h"
#include "model/curves/curve_settings.h"
#include "model/marks/grain_line.h"
#include "model/marks/mark_settings.h"
#include "model/model_state.h"
#include "platform/recording_draw_context.h"
#include "tests/model/settings_guard.h"
#include "platform/recording_plot_dc.h"

namespace {

// A 200 mm square piece with a horizontal grain line of 100 mm across its
// middle; the labels read the piece's name and "X".
struct GrainFixture {
    explicit GrainFixture(CPoint p1 = {5000, 10000}, CPoint p2 = {15000, 10000}) : f(2) {
        MarkSettings().grainLineText1 = "&P";
        MarkSettings().grainLineText2 = "X";
        f.pattern->SetName("AB");
        f.AddCorners({{0, 0}, {20000, 0}, {20000, 20000}, {0, 20000}});
        end1 = AddPoint(f.pattern, p1);
        end2 = AddPoint(f.pattern, p2);
        grain = static_cast<CGPGrainLine*>(f.pattern->AddElement(std::make_unique<CGPGrainLine>(f.pattern, end1, end2)));
        f.pattern->AddSizeElement(-1, grain);
    }
    CGrainLabel Label(int size, int first) {
        CGrainLabel l;
        grain->GetLabel(size, first, l);
        return l;
    }
    int GrainErrors(int size) const {
        const CElementRefList& list = StyleErrorList(f.style.get());
        return static_cast<int>(std::count(list.begin(), list.end(), CElementRef{f.pattern, size, kErrGrainLineOutside}));
    }
    // The vertices of the plotted chevrons (every stroke after the shaft that
    // continues a move).
    std::vector<CPoint> ChevronVertices(int direction) {
        f.pattern->SetGrainDirection(direction);
        CRecordingPlotDC plot;
        grain->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
        std::vector<CPoint> vertices;
        for (size_t i = 3; i + 1 < plot.strokes.size(); ++i)
            if (plot.strokes[i - 1].move) vertices.push_back(plot.strokes[i].p);
        return vertices;
    }

    SettingsGuard guard;
    CurveFixture f;
    CGDPoint *end1 = nullptr, *end2 = nullptr;
    CGPGrainLine* grain = nullptr;
};

}  // namespace

TEST(MarksGrainLine, ArrowheadsFollowTheGrainDirection) {
    GrainFixture g;
    MarkSettings().grainLineInfoText = 0;
    // A 100 mm line with the given 15 mm arrowheads.
    const std::pair<int, std::vector<CPoint>> cases[] = {
        {kGrainAny, {{6500, 10000}, {13500, 10000}}},
        {kGrainOneWay, {{15000, 10000}}},
        {kGrainTwoWay, {{5000, 10000}, {15000, 10000}}},
        {kGrainFourWay, {{5000, 10000}, {6500, 10000}, {15000, 10000}, {13500, 10000}}},
        {7, {}},
    };
    for (const auto& [direction, vertices] : cases) EXPECT_EQ(g.ChevronVertices(direction), vertices) << direction;
    // The barbs of the one-way head reach back 15 mm at 30 degrees.
    g.f.pattern->SetGrainDirection(kGrainOneWay);
    CRecordingPlotDC plot;
    g.grain->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    ASSERT_EQ(plot.strokes.size(), 5u);
    EXPECT_EQ(plot.strokes[2].p, CPoint(13701, 9250));
    EXPECT_EQ(plot.strokes[4].p, CPoint(13701, 10750));
    // "Any" points its chevrons at the middle: their barbs run toward the ends.
    const std::vector<CPoint> any = g.ChevronVertices(kGrainAny);
    EXPECT_EQ(any.front(), CPoint(6500, 10000));
}

TEST(MarksGrainLine, ArrowheadLengthsFollowTheSettings) {
    SettingsGuard guard;
    struct Case {
        int fixed, length;   // line length in units
        int arrow;
    };
    for (const Case c : {Case{0, 6000, 1000}, {0, 20000, 2000}, {1, 15000, 1500}, {1, 5000, 750}}) {
        MarkSettings().grainLineFixedSize = c.fixed;
        double vx = 0, vy = 0;
        GrainArrowVector({0, 0}, {0, c.length}, 100, vx, vy);
        EXPECT_DOUBLE_EQ(vx, 0.0);
        EXPECT_NEAR(vy, c.arrow, 1e-9) << c.fixed << " " << c.length;
    }
    double vx = 1, vy = 1;
    GrainArrowVector({5, 5}, {5, 5}, 100, vx, vy);
    EXPECT_EQ(vx, 0.0);
    EXPECT_EQ(vy, 0.0);
}

TEST(MarksGrainLine, LabelsExpandTheTemplatesAndSitEitherSideOfTheLine) {
    GrainFixture g;
    const CGrainLabel above = g.Label(0, 1), below = g.Label(0, 0);
    EXPECT_EQ(above.text, "AB");
    EXPECT_EQ(below.text, "X");
    // 5 mm characters half as wide as high: "AB" is 5 mm wide, centred on the
    // line's middle, its lower edge on the line.
    EXPECT_EQ(above.origin, CPoint(9750, 9500));
    EXPECT_EQ(above.heightEnd, CPoint(9750, 10000));
    EXPECT_EQ(above.far, CPoint(10250, 10000));
    EXPECT_EQ(below.origin, CPoint(9875, 10000));
    EXPECT_EQ(below.far, CPoint(10125, 10500));
    EXPECT_EQ(above.scale, 1.0);
    // The bounding rectangle holds the line and both boxes.
    EXPECT_EQ(g.grain->GetBoundRect(0), CRect(5000, 9500, 15001, 10501));
    // Renaming the piece shows after the next recomputation.
    g.f.pattern->SetName("Front");
    g.grain->SetModified(-1);
    EXPECT_EQ(g.Label(1, 1).text, "Front");
}

TEST(MarksGrainLine, ALongLabelShrinksBetweenTheArrowheadsAndTheOtherFollows) {
    GrainFixture g;
    g.f.pattern->SetName(std::string(30, 'N'));   // 75 mm wide, 70 mm of room
    const CGrainLabel above = g.Label(0, 1), below = g.Label(0, 0);
    EXPECT_NEAR(above.scale, 7000.0 / 7500, 1e-12);
    EXPECT_NEAR(below.scale, 7000.0 / 7500, 1e-12);
    EXPECT_EQ(above.origin.x, 10000 - 3500);
    EXPECT_EQ(above.widthEnd.x, 10000 + 3500);
    EXPECT_EQ(above.heightEnd.y, 10000);
    // Labels across the line are not shrunk to it.
    g.grain->SetTextAcross(1);
    EXPECT_EQ(g.Label(0, 1).scale, 1.0);
}

TEST(MarksGrainLine, LabelsAreFittedInsideThePiece) {
    const CPointList square{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    CGrainLabel l{{100, 100}, {1600, 100}, {100, 200}, {1600, 200}, 1.0, ""};
    EXPECT_NEAR(CGPGrainLine::FitLabelToOutline(square, l), 0.588, 1e-12);
    EXPECT_EQ(l.widthEnd, CPoint(982, 100));
    CGrainLabel both{{100, 100}, {1600, 100}, {100, 1225}, {1600, 1225}, 1.0, ""};
    EXPECT_NEAR(CGPGrainLine::FitLabelToOutline(square, both), 0.784, 1e-12);
    CGrainLabel outside{{2000, 100}, {3600, 100}, {2000, 200}, {3600, 200}, 1.0, ""};
    EXPECT_EQ(CGPGrainLine::FitLabelToOutline(square, outside), 1.0);
    EXPECT_EQ(outside.widthEnd, CPoint(3600, 100));
}

TEST(MarksGrainLine, AGrainLineOutsideThePieceIsReportedOnce) {
    GrainFixture g;
    g.grain->GetBoundRect(0);
    EXPECT_EQ(g.GrainErrors(0), 0);
    // Crossing the outline, with an end outside, of no length: one entry each time.
    for (auto [p1, p2] : {std::pair{CPoint(5000, 10000), CPoint(25000, 10000)},
                          {CPoint(21000, 10000), CPoint(25000, 10000)}, {CPoint(5000, 10000), CPoint(5000, 10000)}}) {
        g.end1->SetPosition(0, p1);
        g.end2->SetPosition(0, p2);
        for (int twice = 0; twice < 2; ++twice) {
            g.grain->SetModified(0);
            g.grain->GetBoundRect(0);
        }
        EXPECT_EQ(g.GrainErrors(0), 1) << p1.x << " " << p2.x;
        EXPECT_EQ(g.GrainErrors(1), 0);
    }
    // The line of no length leaves no room between its arrowheads: both
    // labels collapse onto their place, and nothing divides by zero.
    EXPECT_EQ(g.Label(0, 1).scale, 0.0);
    EXPECT_EQ(g.Label(0, 0).scale, 0.0);
    EXPECT_EQ(g.Label(0, 1).far, g.Label(0, 1).origin);
    g.end1->SetPosition(0, {5000, 10000});
    g.end2->SetPosition(0, {15000, 10000});
    g.grain->SetModified(0);
    g.grain->GetBoundRect(0);
    EXPECT_EQ(g.GrainErrors(0), 0);
}

TEST(MarksGrainLine, SizeNamesListEveryShownSizeWhenTheLineIsTheSameInAll) {
    GrainFixture g;
    ModelSettings().showSeveralSizeNames = 1;
    MarkSettings().grainLineText1 = "&S";
    EXPECT_EQ(g.Label(0, 1).text, "S0,S1");
    EXPECT_EQ(g.grain->GetPattern()->ExpandLabelCodes("&S", 0), "S0");   // nothing left behind
    g.end2->SetPosition(1, {16000, 10000});
    g.grain->SetModified(-1);
    EXPECT_EQ(g.Label(0, 1).text, "S0");
    EXPECT_EQ(g.Label(1, 1).text, "S1");
}

TEST(MarksGrainLine, SizeNamesDoNotDependOnTheDrawingThatRecomputedThem) {
    GrainFixture g;
    ModelSettings().showSeveralSizeNames = 1;
    MarkSettings().grainLineText1 = "&S";
    // Recomputed inside a drawing that shows the shared line in size 0 only.
    g.grain->SetModified(-1);
    CRecordingDrawContext dc;
    g.grain->Draw(&dc, CPlacement{{}, 10.0, {0, 0}, 0}, 0, 0);
    EXPECT_FALSE(g.grain->IsModified(0));
    EXPECT_EQ(g.Label(0, 1).text, "S0,S1");
    ModelSettings().showSeveralSizeNames = 0;
}

TEST(MarksGrainLine, DrawingFollowsTheSwitchesAndTheSingleSize) {
    GrainFixture g;
    auto drawn = [&](int size, int grainLineSize = -1) {
        CRecordingDrawContext dc;
        g.grain->Draw(&dc, CPlacement{{}, 10.0, {0, 0}, grainLineSize}, size, 0);
        return dc.records.size();
    };
    EXPECT_GT(drawn(0), 0u);
    EXPECT_EQ(drawn(0, 1), 0u);
    EXPECT_GT(drawn(1, 1), 0u);
    MarkSettings().showGrainLines = 0;
    EXPECT_EQ(drawn(0), 0u);
    CRecordingPlotDC plot;
    g.grain->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    EXPECT_FALSE(plot.strokes.empty());   // the plot has its own switch
    // Two labels, one line each.
    EXPECT_EQ(plot.texts.size(), 2u);
    g.f.pattern->SetLinkedTwinFlag(1);   // a shadow copy shows none
    CRecordingPlotDC none;
    g.grain->Plot(&none, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    EXPECT_TRUE(none.strokes.empty());
}

TEST(MarksGrainLine, ReferencesAndClones) {
    GrainFixture g;
    std::vector<CGDPPrimitive*> refs;
    g.grain->GetDesignRefs(refs);
    EXPECT_EQ(refs, (std::vector<CGDPPrimitive*>{g.end1, g.end2}));
    g.grain->GetBoundRect(0);
    CGDPoint* other = AddPoint(g.f.pattern, {6000, 10000});
    g.grain->ReplaceDesignRef(other, g.end1);   // not referenced: nothing changes
    EXPECT_FALSE(g.grain->IsModified(0));
    g.grain->ReplaceDesignRef(g.end2, other);
    EXPECT_TRUE(g.grain->IsModified(0) && g.grain->IsModified(1));
    EXPECT_TRUE(g.grain->RefersToDesign(other));
    EXPECT_FALSE(g.grain->RefersToDesign(g.end2));
    g.grain->SetTextAcross(1);
    auto* clone = dynamic_cast<CGPGrainLine*>(g.grain->Clone(nullptr));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->IsTextAcross(), 1);
    CGDPoint *s = nullptr, *e = nullptr;
    clone->GetTextLine(s, e);
    EXPECT_FALSE(s || e);
    CPoint hit;
    double d = 0;
    EXPECT_TRUE(g.grain->HitTestPoint(0, {5500, 10040}, 50, hit, d));
    EXPECT_FALSE(g.grain->HitTestPoint(0, {5500, 10100}, 50, hit, d));
    // A new size holds empty labels until it is recomputed.
    g.grain->InsertSize(0);
    EXPECT_TRUE(g.grain->IsModified(0));
}

namespace {

// A stroke-font plotter whose characters are as wide as they are high, much
// wider than the screen font the label boxes are measured in.
struct SquareStrokePlot : CRecordingPlotDC {
    SquareStrokePlot() { strokeFont = 1; }
    CSize GetTextExtent(const std::string& text, int height, int* lineCount) const override {
        if (lineCount) *lineCount = 1;
        return {static_cast<int>(text.size()) * height, height};
    }
};

}  // namespace

TEST(MarksGrainLine, StrokeFontLabelsAreStretchedToTheirBox) {
    GrainFixture g;
    MarkSettings().grainLineText1 = "ABCDEF";
    MarkSettings().grainLineText2 = "";
    g.grain->SetModified(-1);
    const CGrainLabel label = g.Label(0, 1);
    ASSERT_EQ(label.text, "ABCDEF");
    const double boxWidth = std::hypot(label.widthEnd.x - label.origin.x, label.widthEnd.y - label.origin.y);
    ASSERT_GT(boxWidth, 0.0);

    CRecordingPlotDC ownFont;
    g.grain->Plot(&ownFont, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    SquareStrokePlot stroke;
    g.grain->Plot(&stroke, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    ASSERT_FALSE(ownFont.texts.empty());
    ASSERT_FALSE(stroke.texts.empty());
    const LOGFONT& own = ownFont.texts[0].font;
    const LOGFONT& fitted = stroke.texts[0].font;
    // The plotted width (six square characters) fills the box to a rounding.
    EXPECT_NEAR(6.0 * fitted.lfHeight, boxWidth, 6.0);
    // The plotter with its own font keeps the layout's scale, and the stretch
    // changes the width in the same proportion as the height.
    EXPECT_NE(own.lfHeight, fitted.lfHeight);
    if (own.lfWidth != 0) {
        EXPECT_NEAR(double(fitted.lfWidth) / own.lfWidth, double(fitted.lfHeight) / own.lfHeight, 0.05);
    }
    EXPECT_EQ(stroke.texts[0].p, ownFont.texts[0].p);
}

TEST(MarksGrainLine, ALabelMeasuredAsNothingKeepsItsScale) {
    // A stroke font without the label's characters measures it 0 wide.
    struct BlankStrokePlot : CRecordingPlotDC {
        BlankStrokePlot() { strokeFont = 1; }
        CSize GetTextExtent(const std::string&, int height, int*) const override { return {0, height}; }
    };
    GrainFixture g;
    CRecordingPlotDC ownFont;
    g.grain->Plot(&ownFont, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    BlankStrokePlot blank;
    g.grain->Plot(&blank, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    ASSERT_EQ(blank.texts.size(), ownFont.texts.size());
    ASSERT_FALSE(blank.texts.empty());
    for (size_t i = 0; i < blank.texts.size(); ++i) {
        EXPECT_EQ(blank.texts[i].font.lfHeight, ownFont.texts[i].font.lfHeight) << blank.texts[i].text;
        EXPECT_EQ(blank.texts[i].font.lfWidth, ownFont.texts[i].font.lfWidth) << blank.texts[i].text;
    }
}
