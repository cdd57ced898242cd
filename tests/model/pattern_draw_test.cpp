#include <gtest/gtest.h>

#include "model/curves/ctrl_point.h"
#include "model/model_state.h"
#include "platform/plot_dc.h"
#include "platform/recording_draw_context.h"
#include "stream_fixtures.h"

namespace {

// Records the plot calls in order.
class RecordingPlot : public CPlotDC {
public:
    void DoMoveTo(int x, int y) override { moves.push_back({x, y}); }
    void DoLineTo(int, int) override {}
    void Polyline(const CPoint* points, int count) override { lines.emplace_back(points, points + count); }
    void SetPen(int pen, int lineType, double width, double pattern) override {
        pens.push_back({pen, lineType, width, pattern});
    }
    void SetPenColor(int, COLORREF c) override { colour = c; }
    struct Pen { int pen, type; double width, pattern; };
    std::vector<CPoint> moves;
    std::vector<CPointList> lines;
    std::vector<Pen> pens;
    COLORREF colour = 0;
};

}  // namespace

TEST(PatternDraw, CuttingPassPlotsMarksBeforeCurves) {
    auto style = MakeFixtureStyle(1, 1, 0);
    CGPattern* p = style->GetPatternAt(0);
    // (type, subtype): plotted as DoMoveTo(type, index) by the test kind.
    const std::pair<int, int> kinds[] = {{kOutline, 0}, {kDrill, 0}, {kInnerOutline, 0}, {kDart, 2}, {kDart, 1}, {kNotch, 0}};
    for (int i = 0; i < 6; ++i) {
        auto e = std::make_unique<StreamPiece>(p, kinds[i].first, kinds[i].second);
        e->value = i;
        p->AddSizeElement(0, p->AddElement(std::move(e)));
    }
    auto order = [&](int pass) {
        ModelSettings().plotPass = pass;
        RecordingPlot plot;
        p->PlotSize(&plot, 0, 1.0, {});
        ModelSettings().plotPass = 0;
        std::vector<int> values;
        for (CPoint m : plot.moves) values.push_back(m.y);
        return values;
    };
    EXPECT_EQ(order(0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Drill, dart of subtype 1 and notch in list order, then the inner outline, then the outline.
    EXPECT_EQ(order(1), (std::vector<int>{1, 4, 5, 2, 0}));
}

TEST(PatternDraw, MarkerCoversThirteenPixelsAroundItsCentre) {
    auto style = MakeFixtureStyle(1, 1, 0);
    CGPattern* p = style->GetPatternAt(0);
    p->SetPlacement(0, {}, {}, 0.0);
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    p->GetSymmetryAxis(a1, a2);
    a1->SetPosition(-1, 100, 100);
    CRecordingDrawContext dc;
    p->DrawMarker(&dc, 0xFF0000, 0xFFFF00, 1.0, {});
    ASSERT_EQ(dc.records.size(), 13u);
    EXPECT_EQ(dc.records[0].call, DrawCall::Ellipse);
    EXPECT_EQ(dc.records[0].rect, CRect(92, 92, 109, 109));
    EXPECT_EQ(dc.records[0].state.brush.color, 0xFFFF00u);
    double lo = 1e9, hi = -1e9;
    for (const CDrawRecord& r : dc.records)
        for (const CDPoint& q : r.points) {
            lo = std::min({lo, q.x, q.y});
            hi = std::max({hi, q.x, q.y});
        }
    EXPECT_EQ(lo, 87);
    EXPECT_EQ(hi, 113);
    p->SetGradeReferenceLine(nullptr);
    CRecordingDrawContext none;
    p->DrawMarker(&none, 0, 0, 1.0, {});
    EXPECT_TRUE(none.records.empty());
}

TEST(PatternDraw, LineGradesDrawInTheirModeColour) {
    auto style = MakeFixtureStyle(1, 2, 0);
    CGPattern* p = style->GetPatternAt(0);
    p->SetPlacement(0, {}, {}, 0.0);
    CRecordingDrawContext dc;
    p->DrawLineGrades(&dc, 1.0, {});
    ASSERT_FALSE(dc.records.empty());
    EXPECT_EQ(dc.records[0].call, DrawCall::Polyline);
    EXPECT_EQ(dc.records[0].state.pen.color, ModelSettings().lineGradeColour2);
    // Mode 2 markers at the first and last point (the inner point is not flagged).
    int polygons = 0;
    for (const CDrawRecord& r : dc.records) polygons += r.call == DrawCall::Polygon;
    EXPECT_EQ(polygons, 2);
}

namespace {

// A laser template whose first cut-out is the square (0,0)-(1000,1000).
class SquareTemplate : public CGPPrimitive {
public:
    explicit SquareTemplate(CGPattern* p) : CGPPrimitive(p, kLaserTemplate) {}
    bool GetSizeFirstPath(int, CPointList& out) override {
        out = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
        return true;
    }
};

}  // namespace

TEST(PatternDraw, LinesAreCutAtLaserTemplates) {
    auto style = MakeFixtureStyle(1, 2, 0);
    CGPattern* p = style->GetPatternAt(0);
    CGPPrimitive* square = p->AddElement(std::make_unique<SquareTemplate>(p));
    p->AddSizeElement(-1, square);
    p->BuildLaserPathRecords();
    EXPECT_EQ(p->HasLaserTemplates(), 1);
    ASSERT_EQ(p->GetLaserRecords(0).size(), 1u);
    struct Case { CPointList line; std::vector<CPointList> kept; };
    const Case cases[] = {
        {{{-500, 500}, {500, 500}}, {{{-500, 500}, {0, 500}}}},               // into the cut-out
        {{{500, 500}, {1500, 500}}, {{{1000, 500}, {1500, 500}}}},            // out of it
        {{{-500, -500}, {2000, -500}}, {{{-500, -500}, {2000, -500}}}},       // wholly outside
        {{{-500, 300}, {-100, 300}, {-100, 600}}, {{{-500, 300}, {-100, 300}, {-100, 600}}}},   // pieces join
    };
    for (const Case& c : cases) {
        std::vector<CCurveLineRec> out;
        p->CutLinesAtLaserTemplates(0, c.line, {square}, out);
        std::vector<CPointList> kept;
        for (const CCurveLineRec& r : out) kept.push_back(r.points);
        EXPECT_EQ(kept, c.kept) << c.line.front().x << "," << c.line.front().y;
    }
}
