// The rulers' marks: numbered in the display unit from the zero point, on a
// 1, 2, 5 step that keeps the numbers apart.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ruler_bar.h"

namespace {

std::vector<CRulerMark> Numbered(const std::vector<CRulerMark>& marks) {
    std::vector<CRulerMark> out;
    std::copy_if(marks.begin(), marks.end(), std::back_inserter(out), [](const CRulerMark& m) { return !m.label.isEmpty(); });
    return out;
}

TEST(RulerBar, CentimetreMarksAtOneHundredPixelsPerCentimetre) {
    // 10000 units per mm, 1000 units per pixel: 1 cm is 100 pixels.
    CRulerScale s{1000.0, 0, 0, 250, 10000, 2};
    std::vector<CRulerMark> marks = RulerMarks(s);
    std::vector<CRulerMark> numbers = Numbered(marks);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[0], (CRulerMark{0, 10, "0"}));
    EXPECT_EQ(numbers[1], (CRulerMark{100, 10, "1"}));
    EXPECT_EQ(numbers[2], (CRulerMark{200, 10, "2"}));
    ASSERT_GE(marks.size(), 26u);   // millimetre marks between
    EXPECT_EQ(marks[1].pixel, 10);
    EXPECT_EQ(marks[5].length, 6);   // the half centimetre is longer
}

TEST(RulerBar, OriginZeroAndZoomMoveTheNumbers) {
    struct Case {
        CRulerScale scale;
        int firstPixel;
        const char* firstLabel;
        const char* secondLabel;
    };
    const Case cases[] = {
        // Scrolled by 2.5 cm: the 3 cm mark lies 50 pixels in.
        {{1000.0, 250000, 0, 300, 10000, 2}, 50, "3", "4"},
        // Zero at 1 cm: numbers count from there, negative before it.
        {{1000.0, 0, 100000, 300, 10000, 2}, 0, "-1", "0"},
        // Zoomed out ten times: 10 pixels per cm, numbers every 10 cm.
        {{10000.0, 0, 0, 300, 10000, 2}, 0, "0", "10"},
        // Millimetres at 1 pixel per mm: every 100 mm.
        {{10000.0, 0, 0, 300, 10000, 3}, 0, "0", "100"},
    };
    for (const Case& c : cases) {
        std::vector<CRulerMark> numbers = Numbered(RulerMarks(c.scale));
        ASSERT_GE(numbers.size(), 2u);
        EXPECT_EQ(numbers[0].pixel, c.firstPixel);
        EXPECT_EQ(numbers[0].label, c.firstLabel);
        EXPECT_EQ(numbers[1].label, c.secondLabel);
        EXPECT_GE(numbers[1].pixel - numbers[0].pixel, 60);
    }
    EXPECT_TRUE(RulerMarks({0.0, 0, 0, 300, 10000, 2}).empty());   // no scale: no marks
    EXPECT_TRUE(RulerMarks({1000.0, 0, 0, 300, 10000, 9}).empty());   // unknown unit
}

TEST(RulerBar, TheVerticalRulerCountsUpwardsFromItsZero) {
    // Zero at 1 cm down: above it positive, below it negative.
    CRulerScale s{1000.0, 0, 100000, 300, 10000, 2};
    s.upward = true;
    std::vector<CRulerMark> numbers = Numbered(RulerMarks(s));
    ASSERT_GE(numbers.size(), 3u);
    EXPECT_EQ(numbers[0], (CRulerMark{0, 10, "1"}));
    EXPECT_EQ(numbers[1], (CRulerMark{100, 10, "0"}));
    EXPECT_EQ(numbers[2], (CRulerMark{200, 10, "-1"}));
    CRulerBar vertical(Qt::Vertical);
    vertical.resize(CRulerBar::kThickness, 300);
    vertical.SetZero(100000);
    vertical.SetScaleAndOrigin(1000.0, 0);
    EXPECT_EQ(Numbered(vertical.GetMarks())[0].label, "1");
}

}  // namespace
