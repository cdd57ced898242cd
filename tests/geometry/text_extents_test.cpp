#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <random>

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
                    LinesCase{"AB\rC" + kZhong + "\nD", 3, {"AB", "C" + kZhong, "D"}},
                    LinesCase{"A\r", 1, {"A"}},                    // a lone break at the end
                    LinesCase{"A\nB\n", 2, {"A", "B"}},
                    LinesCase{"\r\n\r\n", 2, {"", ""}},              // two empty lines
                    LinesCase{"\n\n\n", 2, {"", ""}},
                    LinesCase{"\r\rA", 2, {"", "A"}}));

// The three functions split lines by one rule: the line counts agree, and
// every line there is comes without a break character.
TEST(TextLines, CountingMeasuringAndExtractingAgreeOnRandomTexts) {
    std::mt19937 rng(1105);
    const std::string pieces[] = {"A", "\r", "\n", kZhong};
    std::uniform_int_distribution<int> pick(0, 3), length(0, 12);
    CRecordingDrawContext dc;
    for (int trial = 0; trial < 2000; ++trial) {
        std::string text;
        for (int k = length(rng); k > 0; --k) text += pieces[pick(rng)];
        int lines = -1;
        GetMultilineTextExtent(dc, text, &lines);
        const int count = CountTextLines(text);
        ASSERT_EQ(count, lines) << testing::PrintToString(text);
        for (int n = 0; n < count; ++n)
            ASSERT_EQ(GetTextLine(text, n).find_first_of("\r\n"), std::string::npos) << testing::PrintToString(text);
        ASSERT_EQ(GetTextLine(text, count), "") << testing::PrintToString(text);
    }
}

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
                    ExtentCase{"A" + kZhong, 1, {31, 20}, 1},
                    ExtentCase{"ABC", -2, {26, 20}, 1},            // a negative extra narrows
                    ExtentCase{kZhong + kZhong, 0, {40, 20}, 1},
                    ExtentCase{"A\r", 0, {10, 20}, 1},
                    ExtentCase{"\r\n\r\n", 0, {0, 0}, 2}));        // empty lines have no height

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
                    BoxCase{1800, {100, 160}, {60, 200}, {60, 160}},
                    BoxCase{2700, {60, 200}, {100, 240}, {60, 240}},      // text running downwards
                    BoxCase{450, {128, 228}, {128, 172}, {157, 200}}));   // 40 * cos 45 = 28.3

// The measuring font is the model font at 1/scale, its size brought back to
// model units; a font width is scaled as its height is.
TEST(RotatedTextBox, MeasuresTheFontAtItsModelSizeOverScale) {
    struct Case {
        int height, width;
        double scale;
        CSize size;
    };
    const Case cases[] = {
        {-40, 0, 2.0, {40, 40}},
        {-40, 0, 0.5, {40, 40}},
        {-40, 0, 3.0, {42, 39}},    // a 13-pixel font: each letter 7 pixels wide
        {-40, 8, 2.0, {16, 40}},    // 4-pixel characters
    };
    for (const Case& c : cases) {
        CRecordingDrawContext screen;
        CScopedScreenDrawContext scope(screen);
        LOGFONT lf = Font(c.height);
        lf.lfWidth = c.width;
        CPoint y, x, xy;
        EXPECT_EQ(GetRotatedTextBox(lf, "AB", CPoint(0, 0), y, x, xy, c.scale), c.size) << c.scale;
        EXPECT_EQ(xy, CPoint(c.size.cx, c.size.cy));
    }
}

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
    GetRotatedTextBoxUp(Font(-40, 1800), "AB", up, CPoint(100, 200), upX, x, 2.0);
    EXPECT_EQ(up, CPoint(100, 240));
    EXPECT_EQ(upX, CPoint(60, 240));
    EXPECT_EQ(x, CPoint(60, 200));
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

// Fonts and anchors at the int limits: the box is held at the int range,
// nothing wraps (the sanitizer build fails on a wrap).
TEST(RotatedTextBox, ExtremeFontsAndAnchorsStayInRange) {
    CRecordingDrawContext screen;
    CScopedScreenDrawContext scope(screen);
    struct Case { int height, escapement; CPoint origin; std::string text; } cases[] = {
        {INT_MIN, INT_MIN, {INT_MAX, INT_MIN}, "AB\r\nCD"},
        {INT_MAX, INT_MAX, {INT_MIN, INT_MAX}, std::string(300, 'W')},
        {-(1 << 28), 900, {INT_MAX - 5, 0}, std::string(64, 'M') + "\n" + kZhong},
    };
    for (const Case& c : cases) {
        CPoint y, x, xy;
        const CSize size = GetRotatedTextBox(Font(c.height, c.escapement), c.text, c.origin, y, x, xy, 1.0);
        EXPECT_GE(size.cx, 0);
        EXPECT_GE(size.cy, 0);
        int lines = 0;
        CRecordingDrawContext dc;
        dc.SelectObject(Font(c.height));
        const CSize extent = GetMultilineTextExtent(dc, c.text, &lines);
        EXPECT_GE(extent.cx, 0) << c.height;
        EXPECT_GE(extent.cy, 0) << c.height;
    }
}
