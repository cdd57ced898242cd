#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <fstream>
#include <sstream>

#include "every_kind_style.h"
#include "model/pattern.h"
#include "model/style_records.h"
#include "output/print/pattern_print.h"
#include "output/print/qpainter_draw_context.h"

namespace {

std::vector<int> AllSizes(const CGStyle& style) { return std::vector<int>(style.GetSizeCount(), 1); }

// The page drawn as the printer gets it, on an A4 picture at 50 dots per inch.
QImage RenderPrintPage(CPrintPatternView& view) {
    PrintPageDevice device;
    device.dpiX = device.dpiY = 50;
    device.width = 413;    // 210 mm
    device.height = 585;   // 297 mm
    view.BeginPrinting(device);
    QImage image(device.width, device.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(device.dpiX / 254.0, device.dpiY / 254.0);
    {
        CQPainterDrawContext dc(painter, DrawKind::Print);
        view.DrawPage(dc);
    }
    painter.end();
    return image;
}

int InkPixels(const QImage& image, QRect* box = nullptr) {
    int n = 0;
    QRect b;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 250) {
                ++n;
                b |= QRect(x, y, 1, 1);
            }
    if (box) *box = b;
    return n;
}

}  // namespace

TEST(PatternPrint, PiecesFitTheFreeAreaOfOnePage) {
    auto style = MakeEveryKindStyle(0);
    ASSERT_GT(style->GetWorkAreaPatternCount(), 0);
    PrintPatternSettings settings;
    settings.printBorder = 0;
    CPrintPatternView view(*style, settings, AllSizes(*style), {true, false, false});
    ASSERT_TRUE(view.HasContent());
    const QImage page = RenderPrintPage(view);
    QRect ink;
    ASSERT_GT(InkPixels(page, &ink), 100);
    // 3 mm free at the left and top (6 pixels at 50 dpi), and the content
    // fills the 204 mm between the side margins (or the height).
    EXPECT_NEAR(ink.left(), 6, 2);
    EXPECT_NEAR(ink.top(), 6, 2);
    const bool fillsWidth = std::abs(ink.right() - (413 - 6)) <= 3;
    const bool fillsHeight = std::abs(ink.bottom() - (585 - 6)) <= 3;
    EXPECT_TRUE(fillsWidth || fillsHeight) << ink.right() << " " << ink.bottom();
    EXPECT_LE(ink.right(), 413 - 4);
    EXPECT_LE(ink.bottom(), 585 - 4);
    // Golden picture, compared with a tolerance for antialiasing.
    const QString golden = QString(QMKVT_TEST_DATA) + "/print_every_kind.png";
    if (std::getenv("QMKVT_WRITE_GOLDEN")) page.save(golden);
    const QImage expected(golden);
    ASSERT_EQ(expected.size(), page.size());
    int differ = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (std::abs(qGray(page.pixel(x, y)) - qGray(expected.pixel(x, y))) > 64) ++differ;
    EXPECT_LT(differ, page.width() * page.height() / 200);
}

TEST(PatternPrint, SizesSideBySideWidenTheFit) {
    auto style = MakeEveryKindStyle(0);
    ASSERT_GE(style->GetSizeCount(), 2);
    PrintPatternSettings over, apart;
    apart.overlapSizes = 0;
    PrintPageDevice device;
    device.dpiX = device.dpiY = 50;
    device.width = 413;
    device.height = 585;
    CPrintPatternView a(*style, over, AllSizes(*style), {true, false, false});
    CPrintPatternView b(*style, apart, AllSizes(*style), {true, false, false});
    a.BeginPrinting(device);
    b.BeginPrinting(device);
    EXPECT_GT(b.DrawScale(), a.DrawScale());
    // With nothing chosen there is nothing to print, and the border sits on
    // the margins.
    CPrintPatternView none(*style, over, std::vector<int>(style->GetSizeCount(), 0), {true, false, false});
    EXPECT_FALSE(none.HasContent());
    PrintPatternSettings margins;
    margins.marginLeft = 10;
    margins.marginTop = 5;
    CPrintPatternView m(*style, margins, AllSizes(*style));
    m.BeginPrinting(device);
    EXPECT_EQ(m.BorderRect().left, 100);
    EXPECT_EQ(m.BorderRect().top, 50);
    // The sizes' shown flags are back after drawing.
    style->GetSize(1)->SetShown(0);
    RenderPrintPage(a);
    EXPECT_EQ(style->GetSize(1)->IsShown(), 0);
}

TEST(PatternPrint, PdfHasOnePage) {
    auto style = MakeEveryKindStyle(0);
    CPrintPatternView view(*style, PrintPatternSettings{}, AllSizes(*style));
    const std::string path = testing::TempDir() + "patterns.pdf";
    std::string error;
    ASSERT_TRUE(PrintPatternsToPdf(view, path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string pdf = s.str();
    EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    int pages = 0;
    for (auto p = pdf.find("/Type /Page\n"); p != std::string::npos; p = pdf.find("/Type /Page\n", p + 1)) ++pages;
    for (auto p = pdf.find("/Type /Page\r"); p != std::string::npos; p = pdf.find("/Type /Page\r", p + 1)) ++pages;
    EXPECT_EQ(pages, 1);
    EXPECT_GE(pdf.size(), 1000u);
    EXPECT_FALSE(PrintPatternsToPdf(view, "/no/such/folder/x.pdf", error));
}

// The picture of the print: the content's extent and 3 mm about it at the
// chosen scale and 150 dots per inch; a scale that would make no picture or
// a giant one, or a file that cannot be written, gives an error.
TEST(PatternPrint, PictureIsTheExtentWithARimAtTheScale) {
    auto style = MakeEveryKindStyle(0);
    PrintPatternSettings settings;
    const std::vector<int> sizes = AllSizes(*style);
    CPrintPatternView probe(*style, settings, sizes, {true, false, false});
    PrintPageDevice device{50, 50, 413, 585};
    probe.BeginPrinting(device);
    const double upm = style->GetUnitsPerMM();
    const double extentMM = probe.PieceExtent().Width() / upm, extentHighMM = probe.PieceExtent().Height() / upm;
    const std::string dir = ::testing::TempDir();
    for (double scale : {1.0, 0.5}) {
        CPrintPatternView view(*style, settings, sizes, {true, false, false});
        const std::string path = dir + "/print_picture.bmp";
        std::string error;
        ASSERT_TRUE(WritePatternBitmap(view, scale, 150, path, error)) << error;
        const QImage picture(QString::fromStdString(path));
        ASSERT_FALSE(picture.isNull());
        EXPECT_NEAR(picture.width(), (extentMM + 6) * scale / 25.4 * 150, 1.0) << scale;
        EXPECT_NEAR(picture.height(), (extentHighMM + 6) * scale / 25.4 * 150, 1.0) << scale;
        QRect ink;
        ASSERT_GT(InkPixels(picture, &ink), 100);
        // The rim: 3 mm (at the scale) free at the left and top.
        EXPECT_NEAR(ink.left(), 3 * scale / 25.4 * 150, 3) << scale;
        EXPECT_NEAR(ink.top(), 3 * scale / 25.4 * 150, 3) << scale;
    }
    std::string error;
    CPrintPatternView view(*style, settings, sizes, {true, false, false});
    EXPECT_FALSE(WritePatternBitmap(view, 1000.0, 150, dir + "/giant.bmp", error));
    EXPECT_FALSE(WritePatternBitmap(view, 0.0, 150, dir + "/none.bmp", error));
    EXPECT_FALSE(WritePatternBitmap(view, 1.0, 150, dir + "/no/such/folder/p.bmp", error));
    CPrintPatternView nothing(*style, settings, std::vector<int>(sizes.size(), 0), {true, false, false});
    EXPECT_FALSE(WritePatternBitmap(nothing, 1.0, 150, dir + "/empty.bmp", error));
}
