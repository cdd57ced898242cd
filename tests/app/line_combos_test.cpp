// The quick tool bar's line combos: which item they select for the current
// settings, what choosing an item sets, and the curve-shape pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/curve_shape_combo.h"
#include "app/line_combo_rules.h"
#include "app/line_combos.h"
#include "settings/config_values.h"

namespace {

class LineCombos : public testing::Test {
protected:
    void SetUp() override { m_saved = Config(); }
    void TearDown() override { Config() = m_saved; }
    CConfigValues m_saved;
};

TEST_F(LineCombos, CurveShapeSelectionFollowsKindAndSide) {
    const int cases[][3] = {{1, 4, 0}, {2, 2, 1}, {2, 1, 2}, {2, 7, 3}, {4, 2, 4}, {4, 1, 5}, {4, 4, 6},
                            {8, 2, 7}, {8, 1, 8}, {8, 4, 9}, {16, 2, 10}, {16, 1, 11}, {16, 4, 11}, {3, 2, 10}};
    for (auto [kind, side, item] : cases) EXPECT_EQ(CurveShapeSelection(kind, side), item) << kind << "," << side;
}

TEST_F(LineCombos, ChoosingAShapeSetsKindAndSideButThePlainLineKeepsTheSide) {
    Config().CurveShapeKind = 16;
    Config().CurveShapeSide = 1;
    CCurveShapeCombo combo;
    EXPECT_EQ(combo.count(), 12);
    EXPECT_EQ(combo.currentIndex(), 11);
    combo.setCurrentIndex(2);
    EXPECT_EQ(Config().CurveShapeKind, 2);
    EXPECT_EQ(Config().CurveShapeSide, 1);
    combo.setCurrentIndex(9);
    EXPECT_EQ(Config().CurveShapeSide, 4);
    combo.setCurrentIndex(0);
    EXPECT_EQ(Config().CurveShapeKind, 1);
    EXPECT_EQ(Config().CurveShapeSide, 4);
    CCurveShapeCombo::OnSelChange(-1);   // no selection: nothing
    EXPECT_EQ(Config().CurveShapeKind, 1);
}

TEST_F(LineCombos, LineStyleSelection) {
    struct Case {
        int style, width, recent, item, newStyle, newWidth;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 0, 1},     {3, 1, 0, 3, 3, 1},     {2, 2, 0, 4, 2, 2},       {128, 1, 0, 5, 128, 1},
        {129, 1, 0, 6, 129, 1}, {130, 1, 2, 7, 130, 1}, {130, 1, 0, 0, 0, 1},     {77, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        CLineStyleChoice choice = LineStyleSelection(c.style, c.width, c.recent);
        EXPECT_EQ(choice.item, c.item) << c.style;
        EXPECT_EQ(choice.style, c.newStyle) << c.style;
        EXPECT_EQ(choice.width, c.newWidth) << c.style;
    }
    // Style 130 without a recent style: the setting falls back too.
    Config().CurrentLineStyle = 130;
    Config().CurrentLineWidth = 1;
    CToolbarTextCombo combo(0);
    EXPECT_EQ(combo.count(), 8);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(Config().CurrentLineStyle, 0);
    combo.setCurrentIndex(4);
    EXPECT_EQ(Config().CurrentLineWidth, 2);
    combo.setCurrentIndex(6);
    EXPECT_EQ(Config().CurrentLineStyle, 129);
    EXPECT_EQ(Config().CurrentLineWidth, 1);
    combo.setCurrentIndex(7);   // the file item changes nothing
    EXPECT_EQ(Config().CurrentLineStyle, 129);
}

TEST_F(LineCombos, ColourAndAssistantLineSelections) {
    std::array<COLORREF, 4> palette{0x000000, 0x00FF00, 0x0000FF, 0x00FF00};
    EXPECT_EQ(LineColorSelection(palette, 0x00FF00), 3);   // the highest index
    EXPECT_EQ(LineColorSelection(palette, 0x000000), 0);   // index 0 only as the fallback
    EXPECT_EQ(LineColorSelection(palette, 0x123456), 0);
    const int types[][2] = {{0, 0}, {1, 1}, {2, 2}, {9, 2}, {-1, 2}};
    for (auto [type, item] : types) EXPECT_EQ(AuxLineOutputSelection(type), item) << type;

    Config().CurrentLineColor = Config().Palette[5];
    CToolbarColorCombo colours;
    EXPECT_EQ(colours.count(), 64);
    EXPECT_EQ(colours.currentIndex(), 5);
    colours.setCurrentIndex(60);
    EXPECT_EQ(Config().CurrentLineColor, Config().Palette[60]);
    Config().AuxLineOutputType = 7;
    CToolbarBitmapCombo aux;
    EXPECT_EQ(aux.currentIndex(), 2);
    aux.setCurrentIndex(1);
    EXPECT_EQ(Config().AuxLineOutputType, 1);
}

QImage Shape(int item, QColor bg, QColor guide, QColor shape) {
    QImage image(68, 20, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter p(&image);
    DrawCurveShape(p, image.rect(), item, bg, guide, shape);
    return image;
}

TEST_F(LineCombos, ShapePicturesLieWhereTheirMotifsSay) {
    const QColor bg(Qt::white), guide(Qt::blue), shape(Qt::black);
    // Middle m = 10. The plain line: shape colour at m, no guide.
    QImage plain = Shape(0, bg, guide, shape);
    EXPECT_EQ(plain.pixelColor(30, 10), shape);
    EXPECT_EQ(plain.pixelColor(30, 5), bg);
    EXPECT_EQ(plain.pixelColor(0, 0), bg);   // the whole item is filled
    // Zigzag above (item 4): guide at m + 2 = 12, teeth reach y - 6 = 6 at x + 6.
    QImage zigzag = Shape(4, bg, guide, shape);
    EXPECT_EQ(zigzag.pixelColor(1 + 6, 6), shape);
    EXPECT_EQ(zigzag.pixelColor(1 + 12 + 6, 6), shape);
    EXPECT_EQ(zigzag.pixelColor(1 + 12, 12), shape);
    // Square wave below (item 9): guide at m - 2 = 8, the motif down to 16.
    QImage square = Shape(9, bg, guide, shape);
    EXPECT_EQ(square.pixelColor(1 + 4, 16), shape);
    EXPECT_EQ(square.pixelColor(1, 12), shape);
    EXPECT_EQ(square.pixelColor(1 + 12, 8), guide);   // the guide shows between the motif's steps
    // Scallops above (item 10): arches over the guide at 12, none below it.
    QImage scallop = Shape(10, bg, guide, shape);
    EXPECT_EQ(scallop.pixelColor(1 + 7, 12 - 7), shape);
    for (int y = 14; y < 20; ++y) EXPECT_EQ(scallop.pixelColor(1 + 7, y), bg) << y;
}

TEST_F(LineCombos, TheSelectedItemIsDrawnInTheCaptionColours) {
    CCurveShapeCombo combo;
    QPalette pal = combo.palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Highlight, QColor(0x00, 0x40, 0x80));
    pal.setColor(QPalette::Text, Qt::black);
    combo.setPalette(pal);
    QImage selected = combo.ItemImage(2, true, QSize(68, 20));
    EXPECT_EQ(selected.pixelColor(0, 0), QColor(0x00, 0x40, 0x80));
    // The guide of a centred wave at m = 10, between two arcs: white XOR caption.
    EXPECT_EQ(selected.pixelColor(36, 10), QColor(0xFF, 0xBF, 0x7F));
    QImage plain = combo.ItemImage(2, false, QSize(68, 20));
    EXPECT_EQ(plain.pixelColor(0, 0), QColor(Qt::white));
}

}  // namespace
