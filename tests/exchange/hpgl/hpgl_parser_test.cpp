// The HPGL command interpreter: the command cases as a table.
#include "exchange/hpgl/hpgl_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct StrokeShape {
    std::vector<CHpglPoint> points;
    int pen = 0;
    int lineType = 0;
};

std::vector<StrokeShape> ParsedHpglStrokes(CHpglParser& parser) {
    std::vector<StrokeShape> out;
    for (CHpglItem* item : parser.Items())
        if (item->kind == kHpglStroke) {
            auto* s = static_cast<CHpglStroke*>(item);
            out.push_back({s->points, s->pen, s->lineType});
        }
    return out;
}

std::vector<CHpglLabel*> ParsedHpglLabels(CHpglParser& parser) {
    std::vector<CHpglLabel*> out;
    for (CHpglItem* item : parser.Items())
        if (item->kind == kHpglLabel) out.push_back(static_cast<CHpglLabel*>(item));
    return out;
}

const std::string kEtxText(1, '\3');

TEST(HpglParserTest, StrokesFromPenUpAndDown) {
    struct Case {
        std::string text;
        std::vector<std::vector<CHpglPoint>> strokes;
    } cases[] = {
        {"IN;SP1;PU0,0;PD100,0,100,100;PU;", {{{0, 0}, {100, 0}, {100, 100}}, {{100, 100}}}},
        // Mnemonics are case-blind; the last command runs for its parameters.
        {"pu10,10pd20,20", {{{10, 10}, {20, 20}}}},
        // A trailing PU without parameters and ';' is dropped.
        {"PU10,10;PD20,20;PU", {{{10, 10}, {20, 20}}}},
        // Before any PU the pen only moves.
        {"PD10,10;PU;", {{{10, 10}}}},
        // PA follows the pen state.
        {"PU0,0;PD;PA5,5,6,6;", {{{0, 0}, {0, 0}, {5, 5}, {6, 6}}}},
        // A run like 10-20 is one parameter: PD with an odd count draws one pair.
        {"PU0,0;PD10-20,30,40;", {{{0, 0}, {10, 30}}}},
        // An exponent letter ends the command: PA gets one parameter and does nothing.
        {"PU1,1;PA1e3,5;", {{{1, 1}}}},
        // IP with P1 = P2 moves P2 by one before scaling: scale (1 / 40000).
        {"IP0,0,0,0;PU40000,40000;", {{{1, 1}}}},
        // SC with equal bounds is ignored.
        {"SC0,0,0,100;PU7,7;", {{{7, 7}}}},
        {"SC0,100,0,100;PU10,10;", {{{4000, 4000}}}},
        // ESC and the four characters after it are skipped.
        {"\x1b.N;1PU3,4;", {{{3, 4}}}},
        // CO and its comment have no effect.
        {"CO\"PU9,9\";PU1,2;", {{{1, 2}}}},
    };
    for (const Case& c : cases) {
        CHpglParser parser;
        ASSERT_TRUE(parser.ReadText(c.text)) << c.text;
        const auto strokes = ParsedHpglStrokes(parser);
        ASSERT_EQ(strokes.size(), c.strokes.size()) << c.text;
        for (std::size_t i = 0; i < strokes.size(); ++i) EXPECT_EQ(strokes[i].points, c.strokes[i]) << c.text;
    }
}

TEST(HpglParserTest, PenLineTypeAndState) {
    struct Case {
        std::string text;
        int pen, lineType, origin;
    } cases[] = {
        {"SP3;LT2;PU0,0;", 3, 1, 1},
        {"LT1;LT9;PU0,0;", 0, 2, 1},   // 9 keeps the previous type
        {"LT1;LT0;PU0,0;", 0, 2, 1},
        {"LT4;LT;PU0,0;", 0, 0, 1},
        {"LT-5;PU0,0;", 0, 3, 1},
        {"LO10;PU0,0;", 0, 0, 1},
        {"LO19;PU0,0;", 0, 0, 19},
        {"LO0;PU0,0;", 0, 0, 1},
    };
    for (const Case& c : cases) {
        CHpglParser parser;
        ASSERT_TRUE(parser.ReadText(c.text)) << c.text;
        const auto strokes = ParsedHpglStrokes(parser);
        ASSERT_EQ(strokes.size(), 1u) << c.text;
        EXPECT_EQ(strokes[0].pen, c.pen) << c.text;
        EXPECT_EQ(strokes[0].lineType, c.lineType) << c.text;
        EXPECT_EQ(parser.m_origin, c.origin) << c.text;
    }
}

TEST(HpglParserTest, ScalingCommands) {
    CHpglParser parser;
    ASSERT_TRUE(parser.ReadText("SC0,100,0,100,1,20,80;"));
    EXPECT_EQ(parser.m_scaleType, 1);
    EXPECT_DOUBLE_EQ(parser.m_left, 20.0);
    EXPECT_DOUBLE_EQ(parser.m_bottom, 80.0);
    ASSERT_TRUE(parser.ReadText("SC0,100,0,100,2,20,80;"));   // seven parameters, fifth not 1
    EXPECT_EQ(parser.m_scaleType, 0);
    EXPECT_DOUBLE_EQ(parser.m_sx, 1.0);
    ASSERT_TRUE(parser.ReadText("IP0,0,0,0;"));
    EXPECT_DOUBLE_EQ(parser.m_p2.x, 1.0);
    EXPECT_DOUBLE_EQ(parser.m_p2.y, 1.0);
    ASSERT_TRUE(parser.ReadText("IN;SI0.3,0.4;"));
    EXPECT_DOUBLE_EQ(parser.m_charWidth, 0.3);
    ASSERT_TRUE(parser.ReadText("IN;PU0,0;"));
    EXPECT_LT(parser.m_charWidth, 114.0);   // DF's width is the double just below 114
    EXPECT_GT(parser.m_charWidth, 113.999);
    ASSERT_TRUE(parser.ReadText("PU100,0;PD200,0;PG;PU0,0;"));
    EXPECT_DOUBLE_EQ(parser.m_offset.x, 200.0);
    ASSERT_TRUE(parser.ReadText("DI0,1;"));
    EXPECT_NEAR(parser.m_direction, 1.5707963, 1e-6);
}

TEST(HpglParserTest, Labels) {
    CHpglParser parser;
    ASSERT_TRUE(parser.ReadText("PU5,6;LBAB;C" + kEtxText + "LB" + kEtxText + "LBA" + kEtxText + ",PU10,20;"));
    const auto labels = ParsedHpglLabels(parser);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text, "AB;C");
    EXPECT_EQ(labels[0]->position, (CHpglPoint{5, 6}));
    EXPECT_EQ(labels[1]->text, "A");
    EXPECT_EQ(parser.m_penPosition, (CHpglPoint{10, 20}));
    // An LB whose ETX never comes is dropped.
    CHpglParser other;
    ASSERT_TRUE(other.ReadText("PU1,1;LBunfinished"));
    EXPECT_TRUE(ParsedHpglLabels(other).empty());
}

TEST(HpglParserTest, TextsWithoutPlotCommandsAreRefused) {
    CHpglParser parser;
    EXPECT_FALSE(parser.ReadText("IN"));
    std::string error;
    EXPECT_FALSE(parser.ReadFile("/nonexistent/plot.plt", error));
    EXPECT_NE(error.find("could not be opened"), std::string::npos);
}

TEST(HpglParserTest, HugeNumbersStayFinite) {
    CHpglParser parser;
    ASSERT_TRUE(parser.ReadText("SC0,0.0000000000000000000000000001,0,1;PU" + std::string(400, '9') + ",1;"));
    for (const auto& s : ParsedHpglStrokes(parser))
        for (const CHpglPoint& p : s.points) {
            EXPECT_TRUE(std::isfinite(p.x));
            EXPECT_TRUE(std::isfinite(p.y));
        }
}

}  // namespace
