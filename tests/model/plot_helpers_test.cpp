#include "model/plot_helpers.h"
#include "platform/recording_plot_dc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Stroke = CRecordingPlotDC::Stroke;

double PlotMarkDist(CPoint a, CPoint b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }

}  // namespace

TEST(PlotPointMarkTest, StarAndTwoOctagons) {
    CRecordingPlotDC plot;
    const CPoint p(1000, 1000);
    PlotPointMark(&plot, p, 100.0, 1.0, 0, 0);
    // Four rays, an octagon of 9 strokes, a second octagon of 9 strokes.
    ASSERT_EQ(plot.strokes.size(), 8u + 9u + 9u);
    const Stroke rays[] = {
        {true, {900, 1000}}, {false, {1100, 1000}}, {true, {1000, 900}}, {false, {1000, 1100}},
        {true, {929, 929}}, {false, {1071, 1071}}, {true, {1071, 929}}, {false, {929, 1071}},
    };
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(plot.strokes[i].move, rays[i].move) << i;
        EXPECT_EQ(plot.strokes[i].p, rays[i].p) << i;
    }
    struct Octagon { std::size_t first; double radius; } octagons[] = {{8, 100}, {17, 50}};
    for (const auto& o : octagons) {
        EXPECT_TRUE(plot.strokes[o.first].move);
        EXPECT_EQ(plot.strokes[o.first].p, CPoint(p.x - int(o.radius), p.y)) << "starts at the left tip";
        EXPECT_EQ(plot.strokes[o.first + 8].p, plot.strokes[o.first].p) << "closes";
        for (std::size_t i = o.first; i < o.first + 9; ++i) {
            EXPECT_NEAR(PlotMarkDist(plot.strokes[i].p, p), o.radius, 1.0) << i;
            if (i > o.first) {
                EXPECT_FALSE(plot.strokes[i].move);
                // Neighbouring tips of a regular octagon are 45 degrees apart.
                EXPECT_NEAR(PlotMarkDist(plot.strokes[i].p, plot.strokes[i - 1].p), 2 * o.radius * std::sin(std::numbers::pi / 8), 1.5) << i;
            }
        }
    }
}

TEST(PlotPointMarkTest, ZeroSizeCollapsesOnThePoint) {
    CRecordingPlotDC plot;
    PlotPointMark(&plot, {40, -30}, 0.0, 2.0, 10, 10);
    ASSERT_EQ(plot.strokes.size(), 26u);
    for (const auto& s : plot.strokes) EXPECT_EQ(s.p, CPoint(15, -20));
}

TEST(PlotPointMarkTest, NoContextOrNoScaleDrawsNothing) {
    CRecordingPlotDC plot;
    PlotPointMark(nullptr, {0, 0}, 10, 1, 0, 0);
    PlotPointList(nullptr, {{0, 0}}, 1, 0, 0);
    PlotPointPolygon(nullptr, {{0, 0}}, 1, 0, 0);
    PlotPointMark(&plot, {0, 0}, 10, 0.0, 0, 0);
    PlotPointList(&plot, {{0, 0}, {1, 1}}, 0.0, 0, 0);
    PlotPointPolygon(&plot, {{0, 0}, {1, 1}}, std::nan(""), 0, 0);
    EXPECT_TRUE(plot.strokes.empty());
    EXPECT_TRUE(plot.polylines.empty());
}

TEST(ModelToViewTest, SubtractsTheOriginDividesByTheScaleAndRounds) {
    struct Case { CPoint model; double scale; CPoint origin; CPoint view; };
    const Case cases[] = {
        {{300, 600}, 2.0, {100, 200}, {100, 200}},
        {{105, 95}, 2.0, {100, 100}, {3, -3}},      // 2.5 and -2.5 round away from zero
        {{7, 7}, 0.5, {0, 0}, {14, 14}},
        {{-1000, 1000}, 10.0, {0, 0}, {-100, 100}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModelToViewPt(c.model, c.scale, c.origin), c.view);
        int x = 0, y = 0;
        ModelToViewXY(c.model.x, c.model.y, c.scale, c.origin.x, c.origin.y, x, y);
        EXPECT_EQ(CPoint(x, y), c.view);
    }
}

TEST(PlotPointListTest, OpenAndClosedPolylinesKeepTheListOrder) {
    const CPointList points = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    const CPointList mapped = {{-5, 0}, {45, 0}, {45, 25}, {-5, 25}};
    CRecordingPlotDC plot;
    PlotPointList(&plot, points, 2.0, 10, 0);
    PlotPointPolygon(&plot, points, 2.0, 10, 0);
    ASSERT_EQ(plot.polylines.size(), 2u);
    EXPECT_EQ(plot.polylines[0], mapped);
    CPointList closed = mapped;
    closed.push_back(mapped.front());
    EXPECT_EQ(plot.polylines[1], closed);
}

TEST(PlotPointListTest, EmptyListsGiveEmptyPolylines) {
    CRecordingPlotDC plot;
    PlotPointList(&plot, {}, 1.0, 0, 0);
    PlotPointPolygon(&plot, {}, 1.0, 0, 0);
    ASSERT_EQ(plot.polylines.size(), 2u);
    EXPECT_TRUE(plot.polylines[0].empty());
    EXPECT_TRUE(plot.polylines[1].empty());
}
