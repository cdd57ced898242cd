#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "geometry/text_extents.h"
#include "platform/recording_draw_context.h"

namespace {

const std::string kZhong = "\xE4\xB8\xAD";   // a CJK character, three UTF-8 bytes

LOGFONT Font(int height, int escapement = 0) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    return lf;
}

// Measures from a table and notes every piece of text it was asked about.
class CTableContext : public CRecordingDrawContext {
public:
    std::map<std::string, CSize> sizes;
    mutable std::vector<std::string> measured;

    CSize GetTextExtent(const std::string& text) const override {
        measured.push_back(text);
        auto it = sizes.find(text);
        return it == sizes.end() ? CSize(1, 1) : it->second;
    }
};

struct LinesCase {
    std::string text;
    int count;
    std::vector<std::string> lines;   // GetTextLine 0, 1, ...
};

class TextLines : public testing::TestWithParam<LinesCase> {};

TEST_P(TextLines, CountAndLinesAgree) {
    const LinesCase& c = GetParam();
    EXPECT_EQ(CountTextLines(c.text), c.count);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(GetTextLine(c.text, static_cast<int>(i)), c.lines[i]) << "line " << i;
    }
    EXPECT_EQ(GetTextLine(c.text, static_cast<int>(c.lines.size())), "");
    EXPECT_EQ(GetTextLine(c.text, -1), "");
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, TextLines,
    testing::Values(LinesCase{"", 0, {}},
                    LinesCase{"ABC", 1, {"ABC"}},
                    LinesCase{"A\n\nB", 2, {"A", "B"}},            // two breaks in a row are one
                    LinesCase{"A\r\n\r\nB", 3, {"A", "", "B"}},     // a third starts another
                    LinesCase{"A\n\rB", 2, {"A", "B"}},
                    LinesCase{"AB\r\n", 1, {"AB"}},                 // a break at the end adds no line
                    LinesCase{"\n", 1, {}},
                    LinesCase{"AB\rC" + kZhong + "\nD", 3, {"AB", "C" + kZhong, "D"}}));

struct ExtentCase {
    std::string text;
    int extra;
    CSize size;
    int lines;
};

class MultilineExtent : public testing::TestWithParam<ExtentCase> {};

TEST_P(MultilineExtent, MeasuresWidestLineAndLineCount) {
    const ExtentCase& c = GetParam();
    CRecordingDrawContext dc;
    dc.SelectObject(Font(-20));   // 10 wide per ASCII character, 20 per CJK one, 20 high
    dc.SetTextCharacterExtra(c.extra);
    int lines = -1;
    EXPECT_EQ(GetMultilineTextExtent(dc, c.text, &lines), c.size) << c.text;
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(GetTextExtentEx(dc, c.text), c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MultilineExtent,
    testing::Values(ExtentCase{"", 0, {0, 0}, 0},
                    ExtentCase{"ABC", 2, {34, 20}, 1},             // extra between characters only
                    ExtentCase{"AB\r\nABCD", 0, {40, 40}, 2},
                    ExtentCase{"A\r\n\r\nB", 0, {10, 60}, 3},     // the empty line counts
                    ExtentCase{"\n", 0, {0, 0}, 1},
                    ExtentCase{"A" + kZhong, 1, {31, 20}, 1}));

TEST(MultilineExtent, MeasuresCharacterByCharacterWithTheTallestHeight) {
    CTableContext dc;
    dc.sizes = {{"A", {10, 20}}, {kZhong, {20, 30}}};
    int lines = 0;
    CSize size = GetMultilineTextExtent(dc, "A\n" + kZhong + "A\xFF", &lines);
    EXPECT_EQ(dc.measured, (std::vector<std::string>{"A", kZhong, "A", "\xFF"}));
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(size, CSize(31, 60));   // every line as tall as the tallest character
}

TEST(FontTextExtent, MeasuresUnturnedAndLeavesTheScreenFontAsItWas) {
    CRecordingDrawContext screen;
    CScopedScreenDrawContext scope(screen);
    EXPECT_EQ(GetFontTextExtent(Font(-20, 900), "AB\nA"), CSize(20, 40));
    EXPECT_EQ(screen.GetCurrentFont(), LOGFONT{});
}

struct BoxCase {
    int escapement;
    CPoint cornerY, cornerX, cornerXY;
};

class RotatedTextBox : public testing::TestWithParam<BoxCase> {};

TEST_P(RotatedTextBox, HangsFromTheOriginTurnedWithTheText) {
    const BoxCase& c = GetParam();
    CRecordingDrawContext screen;
    CScopedScreenDrawContext scope(screen);
    CPoint y, x, xy;
    // 40 model units at 2 units per pixel: a 20-pixel font, "AB" 20 pixels wide.
    CSize size = GetRotatedTextBox(Font(-40, c.escapement), "AB", CPoint(100, 200), y, x, xy, 2.0);
    EXPECT_EQ(size, CSize(40, 40));
    EXPECT_EQ(y, c.cornerY);
    EXPECT_EQ(x, c.cornerX);
    EXPECT_EQ(xy, c.cornerXY);
    EXPECT_EQ(screen.GetCurrentFont(), LOGFONT{});
}

INSTANTIATE_TEST_SUITE_P(
    Escapements, RotatedTextBox,
    testing::Values(BoxCase{0, {100, 240}, {140, 200}, {140, 240}},
                    BoxCase{900, {140, 200}, {100, 160}, {140, 160}},     // text running upwards
                    BoxCase{1800, {100, 160}, {60, 200}, {60, 160}}));

TEST(RotatedTextBox, StandingBoxReachesUpwards) {
    CRecordingDrawContext screen;
    CScopedScreenDrawContext scope(screen);
    CPoint up, upX, x;
    CSize size = GetRotatedTextBoxUp(Font(-40), "AB", up, CPoint(100, 200), upX, x, 2.0);
    EXPECT_EQ(size, CSize(40, 40));
    EXPECT_EQ(up, CPoint(100, 160));
    EXPECT_EQ(upX, CPoint(140, 160));
    EXPECT_EQ(x, CPoint(140, 200));
    GetRotatedTextBoxUp(Font(-40, 900), "AB", up, CPoint(100, 200), upX, x, 2.0);
    EXPECT_EQ(x, CPoint(100, 160));
}

TEST(RotatedTextBox, AScaleThatIsNotPositiveMeasuresNothing) {
    for (double scale : {0.0, -1.0, std::nan("")}) {
        CPoint y(1, 1), x(1, 1), xy(1, 1);
        EXPECT_EQ(GetRotatedTextBox(Font(-40), "AB", CPoint(7, 8), y, x, xy, scale), CSize(0, 0));
        EXPECT_EQ(x, CPoint(7, 8));
        EXPECT_EQ(xy, CPoint(7, 8));
    }
}

}  // namespace
