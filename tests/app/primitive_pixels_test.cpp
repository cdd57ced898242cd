// The drawing primitives on real pixels, on the plain and the smooth path.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>

#include "app/qpainter_draw_context.h"
#include "geometry/draw_primitives.h"
#include "geometry/mark_primitives.h"

namespace {

constexpr QRgb kPixelWhite = 0xFFFFFFFF;
const COLORREF kPixelBlack = RGB(0, 0, 0);
const COLORREF kFill = RGB(0, 0, 255);

QImage Render(DrawKind kind, const std::function<void(CDrawContext&)>& draw, int w = 80, int h = 80) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kPixelWhite);
    QPainter painter(&image);
    {
        CQPainterDrawContext dc(painter, kind);
        draw(dc);
    }
    return image;
}

bool Ink(const QImage& image, int x, int y) { return image.pixel(x, y) != kPixelWhite; }

TEST(PrimitivePixels, PlainPolylinePaintsItsEndPixelAndNoMore) {
    QImage image = Render(DrawKind::Plain, [](CDrawContext& dc) {
        DrawPolyline(&dc, {{2, 5}, {10.4, 5}}, PS_SOLID, 1.9f, kPixelBlack);
    });
    for (int x = 2; x <= 10; ++x) EXPECT_TRUE(Ink(image, x, 5)) << x;
    EXPECT_FALSE(Ink(image, 11, 5));
    EXPECT_FALSE(Ink(image, 6, 6));   // 1.9 is one pixel wide
}

TEST(PrimitivePixels, DashStylesRepeatTheirPixelPatterns) {
    struct Case { int style; std::vector<int> runs; };
    const Case cases[] = {{PS_DASH, {18, 6}}, {PS_DOT, {3, 3}}, {PS_DASHDOT, {9, 6, 3, 6}}};
    for (const Case& c : cases) {
        QImage image = Render(DrawKind::Plain, [&](CDrawContext& dc) {
            DrawPolyline(&dc, {{0, 10}, {79, 10}}, c.style, 1.0f, kPixelBlack);
        });
        // Runs of ink and gaps along the line, from its start.
        std::vector<int> runs;
        bool ink = Ink(image, 0, 10);
        int length = 0;
        for (int x = 0; x < 72; ++x) {
            if (Ink(image, x, 10) == ink) {
                ++length;
                continue;
            }
            runs.push_back(length);
            ink = !ink;
            length = 1;
        }
        ASSERT_TRUE(Ink(image, 0, 10)) << c.style;
        ASSERT_GE(runs.size(), c.runs.size()) << c.style;
        for (std::size_t i = 0; i < c.runs.size(); ++i) EXPECT_EQ(runs[i], c.runs[i]) << c.style << " run " << i;
    }
}

TEST(PrimitivePixels, CircleOutlineGoesThroughItsRadiusAroundTheRoundedCentre) {
    QImage image = Render(DrawKind::Plain, [](CDrawContext& dc) {
        DrawCircleOutline(&dc, {40.4, 39.6}, 20, PS_SOLID, 1.0f, kPixelBlack, false);
    });
    for (QPoint p : {QPoint(60, 40), QPoint(20, 40), QPoint(40, 20), QPoint(40, 60)}) {
        EXPECT_TRUE(Ink(image, p.x(), p.y()) || Ink(image, p.x(), p.y() + 1)) << p.x() << "," << p.y();
    }
    EXPECT_FALSE(Ink(image, 40, 40));
}

TEST(PrimitivePixels, NestedContoursLeaveAHoleOnlyOnTheSmoothPath) {
    const std::vector<CDPointList> ring = {{{10, 10}, {70, 10}, {70, 70}, {10, 70}}, {{30, 30}, {50, 30}, {50, 50}, {30, 50}}};
    QImage smooth = Render(DrawKind::Smooth, [&](CDrawContext& dc) { FillContours(&dc, ring, 0, 1.0f, kPixelBlack, kFill); });
    QImage plain = Render(DrawKind::Plain, [&](CDrawContext& dc) { FillContours(&dc, ring, 0, 1.0f, kPixelBlack, kFill); });
    EXPECT_EQ(smooth.pixel(40, 40), kPixelWhite);
    EXPECT_EQ(smooth.pixel(20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(plain.pixel(40, 40), qRgb(0, 0, 255));
}

TEST(PrimitivePixels, CrossMarkOfHalfSizeThree) {
    QImage image = Render(DrawKind::Plain, [](CDrawContext& dc) { DrawCrossMark(&dc, 100, 100, kPixelBlack, 10, 0, 0, 3, false); });
    for (int d = -3; d <= 3; ++d) {
        EXPECT_TRUE(Ink(image, 10 + d, 10));
        EXPECT_TRUE(Ink(image, 10, 10 + d));
    }
    EXPECT_TRUE(Ink(image, 13, 10));
    EXPECT_FALSE(Ink(image, 14, 10));
    EXPECT_FALSE(Ink(image, 10, 14));
    EXPECT_FALSE(Ink(image, 11, 11));
}

TEST(PrimitivePixels, QuarterTurnedTextRunsUpward) {
    LOGFONT font;
    font.lfHeight = 160;   // 16 pixels at scale 10
    font.lfEscapement = 900;
    QImage image = Render(DrawKind::Plain, [&](CDrawContext& dc) {
        DrawRotatedText(&dc, 300, 700, font, "HHHH", kPixelBlack, 10, 0, 0);
    }, 80, 80);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Ink(image, x, y)) box |= QRect(x, y, 1, 1);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(box.height(), box.width());
    EXPECT_LE(box.bottom(), 70);   // above the anchor
    EXPECT_GE(box.left(), 30);     // right of the anchor: the glyphs hang to the right
}

}  // namespace
