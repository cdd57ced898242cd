// Decorated stitch lines of structure curves, and how curves draw and plot.
#include <gtest/gtest.h>

#include "geometry/view_mapping.h"
#include "model/model_state.h"
#include "platform/plot_dc.h"
#include "platform/recording_draw_context.h"
#include "structure_fixture.h"

namespace {

class PenPlot : public CPlotDC {
public:
    void DoMoveTo(int, int) override {}
    void DoLineTo(int, int) override {}
    void Polyline(const CPoint* points, int count) override { lists.emplace_back(points, points + count); }
    void SetPen(int, int type, double, double pattern) override {
        lineType = type;
        patternLength = pattern;
    }
    void SetPenColor(int, COLORREF) override {}
    std::vector<CPointList> lists;
    int lineType = -1;
    double patternLength = 0;
};

CPointList Decorated(CGDCurve& curve, int size = 0) {
    CPointList out;
    curve.GetDecoratedPoints(size, out);
    return out;
}

int SideOf(CPoint p) { return p.x > 0 ? 1 : p.x < 0 ? -1 : 0; }

}  // namespace

TEST(StructureDecoration, ZigzagTeethAlternateAlongAStraightLine) {
    auto style = MakeStyle(1);
    const int pitch = 1000;
    CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}, {0, 4 * pitch}}, {1, 1});
    curve->SetDecoration(kDecorZigzag, 1, 200, pitch);
    const CPointList z = Decorated(*curve);
    // Four chunks of five points, sharing their ends: 17 points.
    ASSERT_EQ(z.size(), 17u);
    EXPECT_EQ(z.front(), CPoint(0, 0));
    EXPECT_EQ(z.back(), CPoint(0, 4 * pitch));
    for (int chunk = 0; chunk < 4; ++chunk) {
        EXPECT_EQ(z[4 * chunk], CPoint(0, chunk * pitch)) << chunk;
        EXPECT_EQ(SideOf(z[4 * chunk + 1]), -SideOf(z[4 * chunk + 3])) << chunk;
        EXPECT_NE(SideOf(z[4 * chunk + 1]), 0) << chunk;
    }
}

TEST(StructureDecoration, ShortAndDegenerateLinesStayPlain) {
    auto style = MakeStyle(1);
    struct Case {
        int kind, pitch;
        CPoint end;
        bool plain;
    };
    const Case cases[] = {
        {kDecorZigzag, 0, {0, 3000}, true},      // no pitch: nothing to lay
        {32, 1000, {0, 3000}, true},             // a kind without a shape
        {kDecorZigzag, 1000, {0, 5}, true},      // shorter than 0.1 mm
        {kDecorWave, 1000, {0, 3000}, false},
        {kDecorSquareWave, 1000, {0, 2500}, false},
        {kDecorScallops, 1000, {0, 2500}, false},
    };
    for (const Case& c : cases) {
        CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}, c.end}, {1, 1});
        curve->SetDecoration(c.kind, 2, 300, c.pitch);
        const CPointList d = Decorated(*curve);
        if (c.plain) {
            EXPECT_EQ(d, (CPointList{{0, 0}, c.end})) << c.kind;
        } else {
            EXPECT_GT(d.size(), 4u) << c.kind;
            // The last chunk is cut where the curve ends.
            for (CPoint p : d) EXPECT_LE(p.y, c.end.y + 1) << c.kind;
        }
    }
}

TEST(StructureDecoration, OtherSideRunsFromTheEnd) {
    auto style = MakeStyle(1);
    CGDCurve* one = AddKindCurve(style.get(), {{0, 0}, {0, 3000}}, {1, 1});
    CGDCurve* other = AddKindCurve(style.get(), {{0, 0}, {0, 3000}}, {1, 1});
    one->SetDecoration(kDecorZigzag, 2, 200, 1000);
    other->SetDecoration(kDecorZigzag, 4, 200, 1000);
    const CPointList a = Decorated(*one), b = Decorated(*other);
    ASSERT_EQ(a.size(), 7u);
    ASSERT_EQ(b.size(), 7u);
    EXPECT_EQ(SideOf(a[1]), -SideOf(b[1]));
}

TEST(StructureCurveDraw, PenStylesAndTheViewCache) {
    auto style = MakeStyle(2);
    CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}, {10000, 0}}, {1, 1});
    CRecordingDrawContext dc;
    curve->SetLineStyle(kPenDashes);
    curve->DrawAt(0, &dc, 10.0, {0, 0});
    EXPECT_EQ(dc.records.size(), 5u);   // one polyline per dash
    dc.records.clear();
    curve->SetLineStyle(5);
    curve->DrawAt(0, &dc, 10.0, {0, 0});
    ASSERT_FALSE(dc.records.empty());
    EXPECT_EQ(dc.records.back().state.pen.style, 5);
    dc.records.clear();
    curve->DrawAt(1, &dc, 10.0, {0, 0});   // other sizes draw styles 0 to 3 and pieces only
    curve->DrawPlaced(0, &dc, CPlacement{{}, 10.0, {0, 0}}, 0);
    EXPECT_TRUE(dc.records.empty());
    curve->SetVisible(0);
    curve->DrawAt(0, &dc, 10.0, {0, 0});
    PenPlot plot;
    curve->PlotAt(0, &plot, 1.0, {0, 0});
    EXPECT_TRUE(dc.records.empty());
    EXPECT_TRUE(plot.lists.empty());
}

TEST(StructureCurveDraw, PlotPatternLengthIsAtLeastOneMillimetre) {
    auto style = MakeStyle(1);
    CGDCurve* curve = AddKindCurve(style.get(), {{0, 0}, {1000, 0}}, {1, 1});
    curve->SetLineStyle(1);
    CPointList points;
    curve->CalcPoints(0, points);
    const int saved = ModelSettings().plotDashLength;
    ModelSettings().plotDashLength = 5000;
    PenPlot plot;
    curve->PlotAt(0, &plot, 1.0, {0, 0});
    ModelSettings().plotDashLength = saved;
    EXPECT_EQ(plot.lineType, 1);
    EXPECT_EQ(plot.patternLength, 1.0);
    ASSERT_EQ(plot.lists.size(), 1u);
}
