// The palette and the owner-drawn lists.
#include <gtest/gtest.h>

#include <QTest>

#include "controls/pickers/color_palette.h"
#include "controls/pickers/owner_drawn_lists.h"

namespace {
struct PaletteListStub : CColorListBox {
    QColor answer;
    QColor asked;
    QColor AskColor(const QColor& initial) override {
        asked = initial;
        return answer;
    }
};
}  // namespace

TEST(OwnerDrawnLists, PaletteEntriesAreEditedInPlace) {
    theColorPalette.ResetDefaults();
    EXPECT_EQ(theColorPalette[0], RGB(255, 200, 206));
    EXPECT_EQ(theColorPalette[53], RGB(0, 0, 0));
    EXPECT_EQ(theColorPalette[63], RGB(244, 3, 252));
    PaletteListStub list;
    EXPECT_EQ(list.count(), 64);
    list.answer = QColor();  // cancelled
    list.EditEntry(53);
    EXPECT_EQ(list.asked, QColor(0, 0, 0));
    EXPECT_EQ(theColorPalette[53], RGB(0, 0, 0));
    list.answer = QColor(10, 20, 30);
    list.EditEntry(53);
    EXPECT_EQ(theColorPalette[53], RGB(10, 20, 30));
    list.EditEntry(64);  // no such entry
    theColorPalette.ResetDefaults();
}

TEST(OwnerDrawnLists, ColouredNamesDrawASwatchBeforeTheName) {
    CFontColorListBox list(nullptr, 20);
    list.resize(200, 100);
    list.AddColorItem(RGB(0, 200, 0), "M");
    list.show();
    QTest::qWait(20);
    const QImage shot = list.viewport()->grab().toImage();
    const QRect item = list.visualItemRect(list.item(0));
    ASSERT_EQ(item.height(), 20);
    EXPECT_EQ(shot.pixelColor(item.left() + 10, item.top() + 10), QColor(0, 200, 0));
    // The swatch is 16 pixels wide; the name starts 26 pixels from the left.
    EXPECT_NE(shot.pixelColor(item.left() + 19, item.top() + 10), QColor(0, 200, 0));
    for (int x = item.left() + 20; x < item.left() + 26; ++x)
        EXPECT_EQ(shot.pixelColor(x, item.top() + 10), list.palette().color(QPalette::Base)) << x;

    CColorComboBox combo(20);
    EXPECT_EQ(combo.AddColorItem(RGB(1, 2, 3), "S"), 0);
    EXPECT_EQ(combo.itemData(0, kOwnerDrawColorRole).toUInt(), RGB(1, 2, 3));

    CSwatchListBox swatches;
    QImage picture(33, 33, QImage::Format_RGB32);
    picture.fill(Qt::black);
    EXPECT_EQ(swatches.AddPicture(picture), 0);
    swatches.SetItemHeight(35);
    swatches.SetColumnWidth(35);
    swatches.resize(200, 100);
    swatches.show();
    QTest::qWait(20);
    EXPECT_EQ(swatches.visualItemRect(swatches.item(0)).size(), QSize(35, 35));
}
