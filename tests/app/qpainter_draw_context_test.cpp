#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>

#include "app/qpainter_draw_context.h"
#include "geometry/text_extents.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

QImage WhiteImage(int w = 120, int h = 120) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

// Draws on image through a context of the given kind.
void Draw(QImage& image, DrawKind kind, const std::function<void(CDrawContext&)>& draw) {
    QPainter painter(&image);
    CQPainterDrawContext dc(painter, kind);
    draw(dc);
}

bool IsDark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Bounding box of the pixels that are not white.
QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kWhite) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

LOGFONT Font(int height, int escapement = 0) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    return lf;
}

struct DashCase {
    DrawKind kind;
    int style;
    std::vector<int> inked;   // x positions in the middle of dashes
    std::vector<int> gaps;    // x positions in the middle of gaps
};

class DashedLine : public testing::TestWithParam<DashCase> {};

TEST_P(DashedLine, HasGapsWhereTheStyleSays) {
    const DashCase& c = GetParam();
    QImage image = WhiteImage();
    Draw(image, c.kind, [&](CDrawContext& dc) {
        dc.SelectObject(CPen{c.style, 1.0f, RGB(0, 0, 0)});
        dc.MoveTo(0, 10);
        dc.LineTo(100, 10);
    });
    for (int x : c.inked) EXPECT_TRUE(IsDark(image, x, 10)) << "x " << x;
    for (int x : c.gaps) EXPECT_FALSE(IsDark(image, x, 10)) << "x " << x;
}

INSTANTIATE_TEST_SUITE_P(
    Styles, DashedLine,
    testing::Values(DashCase{DrawKind::Plain, PS_SOLID, {1, 20, 50}, {}},
                    DashCase{DrawKind::Plain, PS_DASH, {9, 33, 57}, {21, 45}},
                    DashCase{DrawKind::Plain, PS_DOT, {1, 7, 13}, {4, 10}},
                    DashCase{DrawKind::Plain, PS_DASHDOT, {4, 16, 28}, {12, 21, 36}},
                    DashCase{DrawKind::Smooth, PS_DASH, {9, 33, 57}, {21, 45}},
                    DashCase{DrawKind::Smooth, PS_DASHDOT, {4, 16, 28}, {12, 21, 36}}));

TEST(PlainPath, LinesLeaveOutTheirEndPixelAndWidthsAreWholePixels) {
    QImage image = WhiteImage();
    Draw(image, DrawKind::Plain, [](CDrawContext& dc) {
        dc.SelectObject(CPen{PS_SOLID, 1.9f, RGB(0, 0, 0)});
        dc.MoveTo(10, 5);
        dc.LineTo(20, 5);
    });
    EXPECT_TRUE(IsDark(image, 10, 5));
    EXPECT_TRUE(IsDark(image, 19, 5));
    EXPECT_FALSE(IsDark(image, 20, 5));
    EXPECT_FALSE(IsDark(image, 15, 4));
    EXPECT_FALSE(IsDark(image, 15, 6));
}

TEST(PlainPath, AOnePixelStepPaintsItsFirstPixelOnly) {
    QImage image = WhiteImage();
    Draw(image, DrawKind::Plain, [](CDrawContext& dc) {
        CPointList step = {{30, 30}, {30, 31}};
        dc.Polyline(step);
    });
    EXPECT_TRUE(IsDark(image, 30, 30));
    EXPECT_EQ(InkBox(image), QRect(30, 30, 1, 1));
}

TEST(PlainPath, BoxShapesLeaveOutTheirRightAndBottomEdges) {
    QImage image = WhiteImage();
    Draw(image, DrawKind::Plain, [](CDrawContext& dc) {
        dc.SelectObject(CPen{PS_SOLID, 1.0f, RGB(0, 0, 0)});
        dc.SelectObject(CBrush{BS_SOLID, RGB(255, 0, 0)});
        dc.Rectangle(CRect(10, 10, 20, 20));
    });
    EXPECT_EQ(image.pixel(10, 10), kBlack);
    EXPECT_EQ(image.pixel(19, 19), kBlack);
    EXPECT_EQ(image.pixel(20, 20), kWhite);
    EXPECT_EQ(image.pixel(15, 15), qRgb(255, 0, 0));
}

class RasterOp : public testing::TestWithParam<std::tuple<DrawKind, int>> {};

TEST_P(RasterOp, DrawnTwiceRestoresThePicture) {
    auto [kind, rop] = GetParam();
    QImage image = WhiteImage();
    Draw(image, DrawKind::Plain, [](CDrawContext& dc) {
        dc.SelectObject(CBrush{BS_SOLID, RGB(200, 30, 60)});
        dc.Rectangle(CRect(20, 20, 70, 90));
    });
    const QImage before = image.copy();
    auto mark = [&](CDrawContext& dc) {
        dc.SetROP2(rop);
        dc.SelectObject(CPen{PS_SOLID, 3.0f, RGB(0, 120, 255)});
        dc.SelectObject(CBrush{BS_SOLID, RGB(10, 200, 10)});
        CPointList line = {{5, 5}, {100, 40}, {30, 110}};
        dc.Polyline(line);
        dc.Ellipse(CRect(40, 40, 100, 100));
    };
    Draw(image, kind, mark);
    EXPECT_NE(image, before);
    Draw(image, kind, mark);
    EXPECT_EQ(image, before);
}

INSTANTIATE_TEST_SUITE_P(XorAndNot, RasterOp,
                         testing::Combine(testing::Values(DrawKind::Plain, DrawKind::Smooth),
                                          testing::Values(R2_XORPEN, R2_NOT)));

class FillMode : public testing::TestWithParam<std::tuple<DrawKind, int, bool>> {};

TEST_P(FillMode, DecidesWhetherAnInnerContourIsAHole) {
    auto [kind, mode, hole] = GetParam();
    QImage image = WhiteImage();
    Draw(image, kind, [&](CDrawContext& dc) {
        dc.SelectObject(CPen{PS_NULL, 1.0f, 0});
        dc.SelectObject(CBrush{BS_SOLID, RGB(0, 0, 0)});
        dc.SetPolyFillMode(mode);
        std::vector<CPointList> ring = {{{10, 10}, {110, 10}, {110, 110}, {10, 110}},
                                        {{40, 40}, {80, 40}, {80, 80}, {40, 80}}};
        dc.PolyPolygon(ring);
    });
    EXPECT_TRUE(IsDark(image, 20, 60));
    EXPECT_EQ(IsDark(image, 60, 60), !hole);
}

INSTANTIATE_TEST_SUITE_P(Rules, FillMode,
                         testing::Values(std::make_tuple(DrawKind::Plain, ALTERNATE, true),
                                         std::make_tuple(DrawKind::Smooth, ALTERNATE, true),
                                         std::make_tuple(DrawKind::Plain, WINDING, false)));

TEST(Text, EscapementTurnsTextCounterClockwise) {
    QImage flat = WhiteImage(200, 200);
    QImage upright = WhiteImage(200, 200);
    for (auto [image, escapement] : {std::pair{&flat, 0}, std::pair{&upright, 900}}) {
        Draw(*image, DrawKind::Plain, [&](CDrawContext& dc) {
            dc.SelectObject(Font(-24, escapement));
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(100, 150, "HELLO");
        });
    }
    QRect a = InkBox(flat);
    QRect b = InkBox(upright);
    EXPECT_GT(a.width(), a.height());
    EXPECT_GT(b.height(), b.width());
    EXPECT_LE(b.bottom(), 150);   // runs up from the anchor
    EXPECT_GE(b.left(), 100);     // and lies to its right (the text's downward side)
}

TEST(Text, ExtentsComeFromRealFonts) {
    QImage image = WhiteImage();
    QPainter painter(&image);
    CQPainterDrawContext dc(painter, DrawKind::Plain);
    dc.SelectObject(Font(-20));
    CSize one = dc.GetTextExtent("A");
    CSize two = dc.GetTextExtent("AA");
    EXPECT_GT(one.cx, 0);
    EXPECT_GE(one.cy, 20);
    EXPECT_LT(one.cy, 30);
    EXPECT_NEAR(two.cx, 2 * one.cx, 1);
    int lines = 0;
    CSize block = GetMultilineTextExtent(dc, "AA\nA", &lines);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(block.cy, 2 * one.cy);
    // The escapement turns the glyphs but leaves the measure alone.
    dc.SelectObject(Font(-20, 900));
    EXPECT_EQ(dc.GetTextExtent("AA"), two);
}

TEST(Text, GiantFontsAreMeasuredInProportion) {
    double factor = 0.0;
    QFont font = FontFromLogFont(Font(-5000), &factor);
    EXPECT_EQ(font.pixelSize(), 1000);
    EXPECT_DOUBLE_EQ(factor, 5.0);
    QImage image = WhiteImage();
    QPainter painter(&image);
    CQPainterDrawContext dc(painter, DrawKind::Plain);
    dc.SelectObject(Font(-5000));
    EXPECT_GE(dc.GetTextExtent("A").cy, 5000);
}

TEST(PrintPath, MillimetreUnitsFollowTheDeviceResolution) {
    QImage image = WhiteImage();
    image.setDotsPerMeterX(10000);   // 10 pixels per millimetre
    image.setDotsPerMeterY(10000);
    Draw(image, DrawKind::Print, [](CDrawContext& dc) {
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 254);
        dc.SetPageUnit(UnitMillimeter);
        dc.SelectObject(CPen{PS_SOLID, 0.3f, RGB(0, 0, 0)});
        dc.MoveTo(1, 2);
        dc.LineTo(9, 2);
    });
    EXPECT_TRUE(IsDark(image, 50, 20));
    EXPECT_FALSE(IsDark(image, 50, 25));
    EXPECT_FALSE(IsDark(image, 95, 20));
}

}  // namespace

namespace {

// Pixel boxes set at once give the pixels of SetPixel one by one, on both
// paths, including boxes at and over the image edge,
// and whatever the painter's translation or clipping (whole-pixel moves are
// written straight into the image, others filled through the painter).
TEST(QPainterPixelBoxes, MatchPixelByPixel) {
    const CRect boxes[] = {{10, 10, 17, 11},     {11, 11, 16, 14}, {0, 0, 1, 1},
                           {115, 118, 120, 120}, {30, 30, 30, 31}, {-3, 50, 2, 52}};
    const std::function<void(QPainter&)> setups[] = {
        [](QPainter&) {},
        [](QPainter& p) { p.translate(3, -4); },
        [](QPainter& p) { p.translate(0.25, 0.5); },
        [](QPainter& p) { p.setClipRect(12, 0, 40, 120); },
    };
    for (DrawKind kind : {DrawKind::Plain, DrawKind::Smooth}) {
        for (std::size_t i = 0; i < std::size(setups); ++i) {
            auto draw = [&](bool atOnce) {
                QImage image = WhiteImage();
                QPainter painter(&image);
                setups[i](painter);
                CQPainterDrawContext dc(painter, kind);
                if (atOnce) dc.SetPixelBoxes(boxes, RGB(200, 30, 40));
                for (const CRect& b : boxes)
                    for (int y = b.top; !atOnce && y < b.bottom; ++y)
                        for (int x = b.left; x < b.right; ++x) dc.SetPixel(x, y, RGB(200, 30, 40));
                painter.end();
                return image;
            };
            const QImage one = draw(false), all = draw(true);
            EXPECT_EQ(one, all) << static_cast<int>(kind) << " setup " << i;
            if (i == 0) {
                EXPECT_EQ(all.pixel(13, 10), qRgb(200, 30, 40));
                EXPECT_EQ(all.pixel(30, 30), kWhite);   // an empty box sets nothing
            }
        }
    }
}

}   // namespace

namespace {

// Small plain dots written straight into the image set the pixels the
// painter sets for the same ellipse (drawn through the painter on an image
// of another pixel format), at the image's edges and after a whole-pixel
// move, and dots that cannot be written straight still reach the image.
TEST(QPainterEllipseStamps, MatchThePainter) {
    const CRect boxes[] = {{10, 10, 13, 13},  {20, 20, 25, 25},   {30, 30, 37, 37}, {40, 40, 49, 49},
                           {50, 50, 51, 51},  {60, 10, 67, 14},   {70, 70, 72, 80}, {-3, 40, 4, 47},
                           {115, 115, 122, 122}, {80, 80, 104, 104}, {5, 90, 35, 120}};
    const std::function<void(QPainter&)> setups[] = {
        [](QPainter&) {},
        [](QPainter& p) { p.translate(3, -4); },
        [](QPainter& p) { p.translate(0.5, 0.25); },
        [](QPainter& p) { p.setClipRect(12, 0, 60, 120); },
    };
    for (std::size_t i = 0; i < std::size(setups); ++i) {
        auto draw = [&](QImage::Format format, COLORREF pen, COLORREF brush) {
            QImage image(120, 120, format);
            image.fill(Qt::white);
            QPainter painter(&image);
            setups[i](painter);
            {
                CQPainterDrawContext dc(painter, DrawKind::Plain);
                dc.SelectObject(CPen{PS_SOLID, 1.0f, pen});
                dc.SelectObject(CBrush{BS_SOLID, brush});
                for (const CRect& b : boxes) dc.Ellipse(b);
            }
            painter.end();
            return image.convertToFormat(QImage::Format_RGB32);
        };
        const QImage straight = draw(QImage::Format_RGB32, RGB(200, 30, 40), RGB(200, 30, 40));
        const QImage painted = draw(QImage::Format_RGB888, RGB(200, 30, 40), RGB(200, 30, 40));
        EXPECT_EQ(straight, painted) << "setup " << i;
        if (i == 0) EXPECT_EQ(straight.pixel(33, 33), qRgb(200, 30, 40));
        // A pen of another colour than the fill keeps its ring.
        const QImage ringed = draw(QImage::Format_RGB32, RGB(0, 0, 0), RGB(200, 30, 40));
        EXPECT_EQ(ringed, draw(QImage::Format_RGB888, RGB(0, 0, 0), RGB(200, 30, 40))) << "setup " << i;
        EXPECT_NE(ringed, straight) << "setup " << i;
    }
}

}   // namespace
