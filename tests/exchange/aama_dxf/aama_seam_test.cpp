#include <gtest/gtest.h>

#include <vector>

#include "exchange/aama_dxf/aama_reader.h"

// The sew line runs along +x; the width is measured a quarter turn from it, toward -y.
TEST(AamaSeamWidthAt, MeasuresSquareToTheSewLineOnOneSide) {
    const CPointList sew = {CPoint(0, 0), CPoint(10000, 0)};
    const CPoint x(5000, 0);
    struct Case {
        const char* what;
        CPointList cut;
        int width;
        CPoint crossing;
    };
    const Case cases[] = {
        {"one crossing", {CPoint(0, -1000), CPoint(10000, -1000)}, 1000, CPoint(5000, -1000)},
        {"cut line on the other side", {CPoint(0, 1000), CPoint(10000, 1000)}, 0, x},
        {"one crossing within 1 mm is passed over",
         {CPoint(4000, -50), CPoint(6000, -50), CPoint(6000, -800), CPoint(4000, -800), CPoint(4000, -50)},
         800,
         CPoint(5000, -800)},
        {"nearest of the crossings beyond 1 mm",
         {CPoint(4000, -1500), CPoint(6000, -1500), CPoint(6000, -800), CPoint(4000, -800), CPoint(4000, -1500)},
         800,
         CPoint(5000, -800)},
        {"all crossings within 1 mm: the nearest",
         {CPoint(4000, -80), CPoint(6000, -80), CPoint(6000, -30), CPoint(4000, -30), CPoint(4000, -80)},
         30,
         CPoint(5000, -30)},
        {"cut line of one point", {CPoint(5000, -1000)}, 0, x},
    };
    for (const Case& c : cases) {
        CPoint crossing(-1, -1);
        EXPECT_EQ(CAamaReader::SeamWidthAt(100, x, sew, c.cut, &crossing), c.width) << c.what;
        EXPECT_EQ(crossing, c.crossing) << c.what;
    }
    CPoint crossing(-1, -1);
    EXPECT_EQ(CAamaReader::SeamWidthAt(100, x, {x}, cases[0].cut, &crossing), 0);
    EXPECT_EQ(crossing, x);
}

TEST(AamaSmoothSeamWidths, SettlesDifferingWidthsOfNeighbours) {
    using W = CAamaSeamWidths;
    struct Case {
        const char* what;
        std::vector<W> in;
        int span;            // outline length between neighbouring records
        int sampled[3];      // width at 1/4, 1/2 and 3/4 of any span
        std::vector<W> out;
    };
    const Case cases[] = {
        {"one record takes its leaving width", {{500, 700}}, 5000, {0, 0, 0}, {{700, 700}}},
        {"two records: 40 mm after 10 mm becomes 10 mm", {{0, 1000}, {4000, 0}}, 5000, {0, 0, 0},
         {{0, 1000}, {1000, 0}}},
        {"two records within a factor of three stay", {{0, 1000}, {2500, 0}}, 5000, {0, 0, 0},
         {{0, 1000}, {2500, 0}}},
        {"short spans take the smaller width", {{1000, 1000}, {3000, 1000}, {1000, 1000}}, 500, {0, 0, 0},
         {{1000, 1000}, {1000, 1000}, {1000, 1000}}},
        {"a steady width along the span is taken", {{1000, 1000}, {1000, 3000}, {1000, 1000}}, 5000,
         {2000, 2000, 2000}, {{1000, 1000}, {1000, 2000}, {2000, 1000}}},
        {"a width the span confirms stays", {{1000, 1000}, {1000, 3000}, {1000, 1000}}, 5000, {3000, 3000, 1000},
         {{1000, 1000}, {1000, 3000}, {1000, 1000}}},
        {"a width over twice its neighbour's falls to it", {{1000, 1000}, {1000, 5000}, {1000, 1000}}, 5000,
         {1000, 2000, 4000}, {{1000, 1000}, {1000, 1000}, {1000, 1000}}},
    };
    for (const Case& c : cases) {
        std::vector<W> r = c.in;
        const std::vector<int> spans(r.size(), c.span);
        CAamaReader::SmoothWidthList(100, r, spans, [&](int, bool, int q) { return c.sampled[q - 1]; });
        ASSERT_EQ(r.size(), c.out.size()) << c.what;
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].w1, c.out[i].w1) << c.what << " record " << i;
            EXPECT_EQ(r[i].w2, c.out[i].w2) << c.what << " record " << i;
        }
    }
}

TEST(AamaEvenSeamWidths, EvensRecordsBetweenAgreeingNeighbours) {
    using W = CAamaSeamWidths;
    struct Case {
        const char* what;
        std::vector<W> in, out;
    };
    const Case cases[] = {
        {"one record", {{500, 700}}, {{700, 700}}},
        {"two: arriving over twice the leaving falls", {{0, 1000}, {2500, 0}}, {{0, 1000}, {1000, 0}}},
        {"two: leaving over twice the arriving falls", {{0, 3000}, {1000, 0}}, {{0, 1000}, {1000, 0}}},
        {"two within a factor of two stay", {{0, 1000}, {1500, 0}}, {{0, 1000}, {1500, 0}}},
        {"a wider record between agreeing neighbours", {{1000, 1000}, {2000, 2000}, {1000, 1000}},
         {{1000, 1000}, {1000, 1000}, {1000, 1000}}},
        {"widths ten times their other side drop where neighbours meet",
         {{100, 2000}, {1500, 100}, {3000, 3000}},
         {{100, 0}, {0, 100}, {100, 100}}},
    };
    for (const Case& c : cases) {
        std::vector<W> r = c.in;
        CAamaReader::EvenWidthList(100, r);
        ASSERT_EQ(r.size(), c.out.size()) << c.what;
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].w1, c.out[i].w1) << c.what << " record " << i;
            EXPECT_EQ(r[i].w2, c.out[i].w2) << c.what << " record " << i;
        }
    }
}

TEST(AamaSeamBisector, RayThroughThePointHalvesTheOutlineAngle) {
    const CPointList square = {CPoint(0, 0), CPoint(10000, 0), CPoint(10000, 10000), CPoint(0, 10000), CPoint(0, 0)};
    struct Case {
        const char* what;
        CPoint x, expected;
    };
    for (const Case& c : {Case{"corner", CPoint(10000, 0), CPoint(9929, 71)},
                          Case{"straight side", CPoint(5000, 0), CPoint(5000, 100)},
                          Case{"not on the outline", CPoint(5000, 5000), CPoint(5000, 5000)}})
        EXPECT_EQ(CAamaReader::BisectorPoint(100, c.x, square), c.expected) << c.what;
}

TEST(AamaSeamBisector, NearestCrossingToTheRayEnd) {
    const CPointList box = {CPoint(-100, 500), CPoint(100, 500), CPoint(100, 1000), CPoint(-100, 1000),
                            CPoint(-100, 500)};
    struct Case {
        const char* what;
        CPoint a, b;
        CPointList line;
        CPoint expected;
    };
    const Case cases[] = {
        {"nearest of two crossings", CPoint(0, 0), CPoint(0, 100), box, CPoint(0, 500)},
        {"nearest to the end, not the start", CPoint(0, 0), CPoint(0, 1200), box, CPoint(0, 1000)},
        {"behind the start is no crossing", CPoint(0, 0), CPoint(0, -100), box, CPoint(0, -100)},
        {"empty line", CPoint(0, 0), CPoint(0, 100), {}, CPoint(0, 100)},
    };
    for (const Case& c : cases) EXPECT_EQ(CAamaReader::NearestCrossing(c.a, c.b, c.line), c.expected) << c.what;
}
