#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <memory>

#include "app/qpainter_draw_context.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// A 100 x 60 mm piece with a 10 mm seam, drawn at 1 mm per pixel with the
// piece's corner (0, 0) at pixel (20, 20).
struct RenderedPiece {
    CGStyle style{"", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM};
    CGPattern* pattern = nullptr;
    CGPOutline* curve = nullptr;
    QImage image{150, 110, QImage::Format_RGB32};

    RenderedPiece() {
        style.InsertSize(0, "M", RGB(0, 0, 0), 1, "", 1);
        style.SetBaseSize(0);
        pattern = style.AddPattern(std::make_unique<CGPattern>(&style));
        auto c = std::make_unique<CGPOutline>(pattern);
        for (CPoint at : {CPoint(0, 0), CPoint(10000, 0), CPoint(10000, 6000), CPoint(0, 6000)}) {
            auto point = std::make_unique<CGDPoint>(pattern, 0, 1);
            point->SetPosition(-1, at);
            auto cp = std::make_unique<CGPCtrlPoint>();
            cp->m_nKind = CPK_CORNER;
            cp->m_pPoint = point.get();
            pattern->AddDesignElement(std::move(point));
            CGPCtrlPoint* raw = c->AddCtrlPointTail(std::move(cp));
            raw->SetSeamRec(std::make_unique<CGPSeamRec>(raw, 1000, 1000, 1, 0, 0, 0, nullptr));
        }
        curve = c.get();
        pattern->AddElement(std::move(c));
        image.fill(Qt::white);
        QPainter painter(&image);
        CQPainterDrawContext dc(painter, DrawKind::Plain);
        curve->DrawDefault(&dc, CPlacement{{}, 100.0, {-2000, -2000}}, 0);
    }
    ~RenderedPiece() { ForgetStyleErrors(&style); }
};

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

int DarkIn(const QImage& image, QRect box) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) n += Dark(image, x, y);
    return n;
}

TEST(CurveRender, PieceWithSeamLineAndAmountsAsPng) {
    RenderedPiece piece;
    const QString path = QDir::temp().filePath("qmkvt_curve_render_test.png");
    ASSERT_TRUE(piece.image.save(path, "PNG"));
    QImage png(path);
    ASSERT_FALSE(png.isNull());

    // The outline is solid: every pixel of its bottom and left edge is inked.
    for (int x = 30; x <= 110; x += 10) EXPECT_TRUE(Dark(png, x, 20)) << x;
    for (int y = 30; y <= 70; y += 10) EXPECT_TRUE(Dark(png, 20, y)) << y;
    // The seam line runs 10 pixels outside, dotted: inked, but not everywhere.
    const int seamInk = DarkIn(png, QRect(100, 90, 1, 1)) + DarkIn(png, QRect(30, 10, 81, 1));
    EXPECT_GT(seamInk, 15);
    EXPECT_LT(seamInk, 81);
    EXPECT_GT(DarkIn(png, QRect(130, 30, 1, 41)), 8);
    // Inside the piece and far outside nothing is drawn.
    EXPECT_EQ(DarkIn(png, QRect(30, 30, 80, 40)), 0);
    EXPECT_EQ(DarkIn(png, QRect(0, 0, 5, 110)), 0);
    // The seam amounts are written in the allowance (outside the outline).
    const int textInk = DarkIn(png, QRect(0, 0, 150, 9)) + DarkIn(png, QRect(0, 11, 150, 8)) +
                        DarkIn(png, QRect(0, 81, 150, 8)) + DarkIn(png, QRect(0, 91, 150, 19));
    EXPECT_GT(textInk, 10);
}

}  // namespace
