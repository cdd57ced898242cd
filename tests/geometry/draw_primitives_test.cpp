#include <gtest/gtest.h>

#include "geometry/draw_primitives.h"
#include "geometry/mark_primitives.h"
#include "platform/recording_draw_context.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

TEST(DrawPrimitives, EmptyListsAndNullContextsDrawNothing) {
    for (DrawKind kind : {DrawKind::Plain, DrawKind::Smooth, DrawKind::Print, DrawKind::PrintPreview}) {
        CRecordingDrawContext dc(kind);
        CDrawState before = dc.GetState();
        DrawPolyline(&dc, {}, 1, 2.0f, kRed);
        DrawClosedPolyline(&dc, {}, 1, 2.0f, kRed);
        FillPolygon(&dc, {}, 0, 1.0f, kRed, kBlue);
        EXPECT_TRUE(dc.records.empty());
        EXPECT_EQ(dc.GetState(), before);
    }
    DrawPolyline(nullptr, {{1, 1}, {2, 2}}, 0, 1.0f, kRed);   // no crash
}

TEST(DrawPrimitives, PlainPolylineRoundsTruncatesAndAddsTheEndPixel) {
    CRecordingDrawContext dc(DrawKind::Plain);
    DrawPolyline(&dc, {{0.4, 0.5}, {10.6, -2.5}}, PS_DASH, 1.9f, kRed);
    ASSERT_EQ(dc.records.size(), 1u);
    const CDrawRecord& r = dc.records[0];
    EXPECT_EQ(r.points, (CDPointList{{0, 1}, {11, -3}, {11, -2}}));
    EXPECT_EQ(r.state.pen, (CPen{PS_DASH, 1.0f, kRed}));
    EXPECT_EQ(dc.GetCurrentPen(), CPen{});   // the previous pen is back
    // One point still paints its pixel: the point and the one below.
    dc.records.clear();
    DrawPolyline(&dc, {{3, 3}}, 0, 1.0f, kRed);
    EXPECT_EQ(dc.records[0].points, (CDPointList{{3, 3}, {3, 4}}));
}

TEST(DrawPrimitives, SmoothPolylineKeepsSubPixelPointsAndWidth) {
    CRecordingDrawContext dc(DrawKind::Smooth);
    DrawPolyline(&dc, {{0.4, 0.5}, {10.6, -2.5}}, PS_DOT, 1.9f, kRed);
    ASSERT_EQ(dc.records.size(), 1u);
    EXPECT_EQ(dc.records[0].points, (CDPointList{{0.4, 0.5}, {10.6, -2.5}}));
    EXPECT_FLOAT_EQ(dc.records[0].state.pen.width, 1.9f);
}

TEST(DrawPrimitives, ClosedPolylineRepeatsTheFirstPointAndLeavesTheListAlone) {
    CRecordingDrawContext dc(DrawKind::Smooth);
    const CDPointList triangle = {{0, 0}, {10, 0}, {0, 10}};
    DrawClosedPolyline(&dc, triangle, 0, 1.0f, kRed);
    EXPECT_EQ(dc.records[0].points, (CDPointList{{0, 0}, {10, 0}, {0, 10}, {0, 0}}));
    EXPECT_EQ(triangle.size(), 3u);
}

TEST(DrawPrimitives, PrinterTakesMillimetresAndWidensThePen) {
    CRecordingDrawContext printer(DrawKind::Print, 600);
    DrawPolyline(&printer, {{0, 0}, {600 / 25.4 * 10, 0}}, 0, 1.0f, kRed);
    ASSERT_EQ(printer.records.size(), 1u);
    EXPECT_EQ(printer.records[0].state.pageUnit, UnitMillimeter);
    EXPECT_NEAR(printer.records[0].points[1].x, 10.0, 1e-5);
    EXPECT_NEAR(printer.records[0].state.pen.width, 1.5 / (600 / 25.4), 1e-6);
    EXPECT_EQ(printer.GetPageUnit(), UnitPixel);

    CRecordingDrawContext preview(DrawKind::PrintPreview);
    DrawPolyline(&preview, {{0, 0}, {5, 5}}, 0, 1.0f, kRed);
    FillPolygon(&preview, {{0, 0}, {5, 0}, {5, 5}}, 0, 1.0f, kRed, kBlue);
    EXPECT_FLOAT_EQ(preview.records[0].state.pen.width, 1.0f);
    EXPECT_EQ(preview.records[0].state.pageUnit, UnitPixel);
    ASSERT_EQ(preview.records.size(), 3u);   // polyline, fill, outline
    EXPECT_EQ(preview.records[1].state.brush, (CBrush{BS_SOLID, kBlue}));
    EXPECT_FLOAT_EQ(preview.records[2].state.pen.width, 1.5f);
}

TEST(DrawPrimitives, CircleStepsAndRoundedCentre) {
    struct Case { double radius; std::size_t points; };
    for (Case c : {Case{9.99, 21}, Case{10, 37}, Case{19.5, 37}, Case{20, 73}}) {
        CDPointList pts = CirclePoints({10.4, 10.6}, c.radius);
        ASSERT_EQ(pts.size(), c.points) << c.radius;
        EXPECT_DOUBLE_EQ(pts.front().x, 10 + c.radius);
        EXPECT_DOUBLE_EQ(pts.front().y, 11);
        EXPECT_NEAR(pts.back().x, pts.front().x, 1e-9);
        EXPECT_NEAR(pts.back().y, pts.front().y, 1e-9);
    }
    CRecordingDrawContext dc(DrawKind::Smooth);
    DrawCircleOutline(&dc, {0, 0}, 5, 0, 1.0f, kRed, false);
    EXPECT_FALSE(dc.records[0].state.smoothing);
    EXPECT_TRUE(dc.GetSmoothing());
}

TEST(DrawPrimitives, NestedContoursMakeAHoleOnlyOnTheSmoothPath) {
    const std::vector<CDPointList> ring = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}, {7, 3}, {7, 7}, {3, 7}}};
    CRecordingDrawContext smooth(DrawKind::Smooth);
    FillContours(&smooth, ring, 0, 1.0f, kRed, kBlue);
    ASSERT_EQ(smooth.records.size(), 3u);
    EXPECT_EQ(smooth.records[0].call, DrawCall::PolyPolygon);
    EXPECT_EQ(smooth.records[0].state.polyFillMode, ALTERNATE);
    EXPECT_EQ(smooth.records[0].counts, (std::vector<std::size_t>{4, 4}));
    CRecordingDrawContext plain(DrawKind::Plain);
    FillContours(&plain, ring, 0, 1.0f, kRed, kBlue);
    ASSERT_EQ(plain.records.size(), 2u);
    EXPECT_EQ(plain.records[1].call, DrawCall::Polygon);
    EXPECT_EQ(plain.records[1].points[0], CDPoint(3, 3));
}

TEST(MarkPrimitives, CrossAndXMarkEndsOnThePlainPath) {
    CRecordingDrawContext dc(DrawKind::Plain);
    DrawCrossMark(&dc, 250, 250, kRed, 25, 0, 0, 3, true);
    ASSERT_EQ(dc.records.size(), 2u);
    EXPECT_EQ(dc.records[0].points, (CDPointList{{7, 10}, {14, 10}}));
    EXPECT_EQ(dc.records[1].points, (CDPointList{{10, 7}, {10, 14}}));
    dc.records.clear();
    DrawXMark(&dc, 250, 250, kRed, 25, 0, 0, 2);
    EXPECT_EQ(dc.records[0].points, (CDPointList{{8, 8}, {13, 13}}));
    EXPECT_EQ(dc.records[1].points, (CDPointList{{12, 8}, {7, 13}}));
}

TEST(MarkPrimitives, SmallSmoothDotsArePixelPatterns) {
    struct Case { int r; std::size_t pixels; };
    for (Case c : {Case{-1, 5}, Case{0, 5}, Case{1, 5}, Case{2, 21}, Case{3, 37}}) {
        CRecordingDrawContext dc(DrawKind::Smooth);
        DrawRoundDot(&dc, 0, 0, kRed, 1, 0, 0, c.r);
        EXPECT_EQ(dc.records.size(), c.pixels) << c.r;
        for (const CDrawRecord& rec : dc.records) EXPECT_EQ(rec.call, DrawCall::SetPixel);
    }
    CRecordingDrawContext dc(DrawKind::Smooth);
    DrawRoundDot(&dc, 0, 0, kRed, 1, 0, 0, 4);
    ASSERT_FALSE(dc.records.empty());
    EXPECT_EQ(dc.records[0].points.size(), 20u);
    CRecordingDrawContext plain(DrawKind::Plain);
    DrawRoundDot(&plain, 0, 0, kRed, 1, 0, 0, 1);
    EXPECT_EQ(plain.records[0].rect, CRect(-1, -1, 2, 2));
}

TEST(MarkPrimitives, SquareDotSizes) {
    const int halves[][2] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}};
    for (auto [size, half] : halves) EXPECT_EQ(SquareDotHalf(size), half) << size;
    CRecordingDrawContext dc(DrawKind::Plain);
    DrawModelSquareDot(&dc, 100, 100, kRed, 25, 0, 0, 2);
    ASSERT_EQ(dc.records.size(), 1u);
    EXPECT_EQ(dc.records[0].points, (CDPointList{{3, 3}, {5, 3}, {5, 5}, {3, 5}}));
}

TEST(MarkPrimitives, ModelRectCornersInAnyOrder) {
    CRecordingDrawContext a(DrawKind::Plain), b(DrawKind::Plain);
    DrawModelRect(&a, 100, 0, 0, 100, 0, 1.0f, kRed, 10, 0, 0);
    DrawModelRect(&b, 0, 0, 100, 100, 0, 1.0f, kRed, 10, 0, 0);
    ASSERT_EQ(a.records.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(a.records[i].points, b.records[i].points);
    EXPECT_EQ(a.records[2].points, (CDPointList{{10, 10}, {0, 10}}));
}

TEST(MarkPrimitives, RotatedTextSizeLimitsAndLineSteps) {
    LOGFONT font;
    font.lfHeight = 30;
    CRecordingDrawContext dc(DrawKind::Plain);
    DrawRotatedText(&dc, 0, 0, font, "AB", kRed, 25, 0, 0);
    EXPECT_TRUE(dc.records.empty());   // 1 pixel high
    DrawRotatedText(&dc, 0, 0, font, "AB", kRed, 10, 0, 0);
    ASSERT_EQ(dc.records.size(), 1u);
    EXPECT_EQ(dc.records[0].state.font.lfHeight, 3);
    EXPECT_EQ(dc.records[0].state.bkMode, TRANSPARENT);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);

    // A quarter turn: the second line starts one line height to the right.
    dc.records.clear();
    font.lfHeight = 200;
    font.lfEscapement = 900;
    DrawRotatedText(&dc, 0, 0, font, "AB\r\nCD", kRed, 10, 0, 0);
    ASSERT_EQ(dc.records.size(), 2u);
    EXPECT_EQ(dc.records[0].points[0], CDPoint(0, 0));
    EXPECT_EQ(dc.records[1].points[0], CDPoint(20, 0));
    EXPECT_EQ(dc.records[1].text, "CD");

    // A 5000-pixel font is made 1000 pixels high.
    dc.records.clear();
    font.lfHeight = 50000;
    font.lfEscapement = 0;
    DrawRotatedText(&dc, 0, 0, font, "A\nB", kRed, 10, 0, 0);
    ASSERT_EQ(dc.records.size(), 2u);
    EXPECT_EQ(dc.records[0].state.font.lfHeight, 1000);
    EXPECT_EQ(dc.records[1].points[0], CDPoint(0, 5000));
}

}  // namespace
