// Plot files converted into piece groups with their marks, per size set.
#include "exchange/hpgl/hpgl_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "exchange/hpgl/cut_file_reader.h"
#include "exchange/hpgl/hpgl_converter.h"
#include "exchange/hpgl/hpgl_value_stats.h"

namespace {

const std::string kHpglData = QMKVT_SOURCE_DIR "/tests/exchange/hpgl/data/";

const CHpglResultGroup* HpglGroupWithText(CHpglImport& import, const std::string& text) {
    for (const CHpglResultGroup& g : import.Groups())
        for (const CHpglResultText& t : g.texts)
            if (t.text == text) return &g;
    return nullptr;
}

TEST(HpglImportTest, TwoPiecesWithNotchesAndLabelsFallIntoTwoSizeSets) {
    CHpglImport import;
    std::string error;
    // 0.025 mm per plotter unit; 100 mm between sizes.
    ASSERT_TRUE(import.Import(kHpglData + "two_pieces.plt", kHpglPlotFile, 0.025, 100 / 0.025, error)) << error;
    ASSERT_EQ(import.Groups().size(), 2u);   // the letter and the glyph-sized contour are no pieces
    EXPECT_EQ(import.SizeSetCount(), 2);

    const CHpglResultGroup* front = HpglGroupWithText(import, "FRONT");
    const CHpglResultGroup* back = HpglGroupWithText(import, "BACK");
    ASSERT_TRUE(front && back);
    EXPECT_EQ(front->sizeIndex, 0);
    EXPECT_EQ(back->sizeIndex, 1);

    ASSERT_EQ(front->outlines.size(), 1u);
    EXPECT_EQ(CHpglImport::GetGroupBox(*front), CRect(0, 0, 4000, 3000));
    ASSERT_EQ(front->marks.size(), 2u);
    const CHpglResultMark& vee = front->marks[0];
    EXPECT_EQ(vee.type, kHpglMarkVee);
    EXPECT_EQ(std::make_pair(vee.startX, vee.startY), std::make_pair(3000, 3000));
    EXPECT_EQ(std::make_pair(vee.endX, vee.endY), std::make_pair(3000, 2850));
    EXPECT_EQ(vee.width, 200);
    const CHpglResultMark& slit = front->marks[1];
    EXPECT_EQ(slit.type, kHpglMarkLine);
    EXPECT_EQ(std::make_pair(slit.startX, slit.startY), std::make_pair(2000, 0));
    EXPECT_EQ(slit.length, 200);
    // The grain line and the drill circle stay inner lines, and so does the
    // one-point stroke of the pen lifted to the label.
    ASSERT_EQ(front->innerStrokes.size(), 3u);
    EXPECT_EQ(front->innerStrokes[0].points.size(), 2u);
    EXPECT_EQ(front->innerStrokes[1].points.size(), 9u);
    EXPECT_EQ(front->innerStrokes[2].points.size(), 1u);

    // The slit drawn into B's outline is cut out of it.
    ASSERT_EQ(back->marks.size(), 1u);
    EXPECT_EQ(back->marks[0].type, kHpglMarkLine);
    EXPECT_EQ(back->marks[0].length, 150);
    const auto& outline = back->outlines[0].points;
    EXPECT_EQ(std::count(outline.begin(), outline.end(), CPoint{11500, 150}), 0);
    EXPECT_EQ(std::count(outline.begin(), outline.end(), CPoint{11500, 0}), 1);
}

TEST(HpglImportTest, NarrowSpacingKeepsOneSizeSet) {
    CHpglImport import;
    std::string error;
    // 40 mm is below the 50 mm from which sizes are split.
    ASSERT_TRUE(import.Import(kHpglData + "two_pieces.plt", kHpglPlotFile, 0.025, 40 / 0.025, error));
    EXPECT_EQ(import.SizeSetCount(), 1);
    for (const auto& g : import.Groups()) EXPECT_EQ(g.sizeIndex, 0);
}

TEST(HpglImportTest, UnopenableFileIsAFailure) {
    CHpglImport import;
    std::string error;
    EXPECT_FALSE(import.Import("/nonexistent/none.plt", kHpglPlotFile, 0.025, 0, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(import.Groups().empty());
    EXPECT_FALSE(import.Import("/nonexistent/none.cut", kHpglCutFile, 0.025, 0, error));
}

TEST(HpglImportTest, SplitSizeSetsByGaps) {
    struct Case {
        std::vector<std::pair<int, int>> spans;   // left and right edges
        double spacing;
        std::vector<int> sets;
        int count;
    } cases[] = {
        {{{0, 80}, {100, 4000}, {5000, 6000}}, 500, {0, 0, 1}, 2},
        {{{5000, 6000}, {0, 80}, {100, 4000}}, 500, {1, 0, 0}, 2},
        {{{0, 100}, {600, 700}}, 500, {0, 0}, 1},   // a gap equal to the spacing does not split
        {{{0, 100}, {0, 50}}, 10, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        CHpglImport import;
        for (auto [l, r] : c.spans) {
            CHpglResultGroup g;
            g.outlines.push_back({{{l, 0}, {r, 0}, {r, 10}}, 0});
            import.Groups().push_back(g);
        }
        import.SplitSizeSets(c.spacing);
        EXPECT_EQ(import.SizeSetCount(), c.count);
        for (std::size_t i = 0; i < c.sets.size(); ++i) EXPECT_EQ(import.Groups()[i].sizeIndex, c.sets[i]);
    }
}

TEST(HpglConverterTest, ClosedStrokeRules) {
    struct Case {
        std::vector<CHpglPoint> points;
        int closed;
    } cases[] = {
        {{{0, 0}, {100, 0}, {100, 100}, {0, 0}}, 1},
        {{{0, 0}, {100, 0}, {200, 0}, {0, 0}}, 0},   // empty box
        {{{0, 0}, {100, 0}, {100, 100}, {2.9, 0}}, 1},
        {{{0, 0}, {100, 0}, {100, 100}, {3.0, 0}}, 0},
        {{{0, 0}, {100, 0}, {100, 100}, {0, 0}, {500, 500}}, 2},
    };
    for (const Case& c : cases) {
        CHpglStroke s;
        for (const CHpglPoint& p : c.points) s.AddPoint(p);
        EXPECT_EQ(CHpglConverter::IsClosedStroke(s), c.closed);
    }
}

TEST(HpglConverterTest, PointLocationAndStrokeTests) {
    CHpglStroke square;
    for (CHpglPoint p : {CHpglPoint{0, 0}, {0, 10}, {10, 10}, {10, 0}}) square.AddPoint(p);
    EXPECT_DOUBLE_EQ(square.SignedArea(), 100.0);
    EXPECT_EQ(CHpglConverter::LocatePoint(square, {5, 5}), 1);
    EXPECT_EQ(CHpglConverter::LocatePoint(square, {0, 0}), 0);
    EXPECT_EQ(CHpglConverter::LocatePoint(square, {5, 10}), 0);
    EXPECT_EQ(CHpglConverter::LocatePoint(square, {15, 5}), -1);
    CHpglStroke box;
    box.AddPoint({1.7, -2.2});
    box.AddPoint({-0.5, 3.9});
    EXPECT_EQ(box.box, CRect(0, -2, 1, 3));
    CHpglPoint centre;
    ASSERT_EQ(CHpglConverter::GetCircleCentre({0, 0}, {2, 0}, {0, 2}, centre), 1);
    EXPECT_EQ(centre, (CHpglPoint{1, 1}));
    EXPECT_EQ(CHpglConverter::GetCircleCentre({0, 0}, {1, 1}, {2, 2}, centre), 0);
    EXPECT_EQ(CHpglConverter::IntersectPlotSegmentsEx({0, 0}, {10, 0}, {10, 0}, {20, 0}), 1);
    EXPECT_EQ(CHpglConverter::IntersectPlotSegmentsEx({0, 0}, {10, 0}, {5, 0}, {20, 0}), 2);
    EXPECT_EQ(CHpglConverter::IntersectPlotSegmentsEx({0, 0}, {10, 0}, {0, 1}, {10, 1}), 0);
    CHpglStroke eight;
    for (CHpglPoint p : {CHpglPoint{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}) eight.AddPoint(p);
    EXPECT_EQ(CHpglConverter::StrokeCrossesItself(eight), 1);
    CHpglStroke closedSquare = square;
    closedSquare.AddPoint({0, 0});
    EXPECT_EQ(CHpglConverter::StrokeCrossesItself(closedSquare), 0);
}

TEST(HpglConverterTest, OverrunningSidesBecomeOneOutline) {
    // Each side starts 3 units before its corner and runs 3 past the next.
    std::string plot = "IN;";
    auto side = [&](int x0, int y0, int dx, int dy) {
        plot += "PU" + std::to_string(x0 - 3 * dx) + "," + std::to_string(y0 - 3 * dy) + ";PD";
        for (int i = -2; i <= 1003; ++i) {
            plot += std::to_string(x0 + i * dx) + "," + std::to_string(y0 + i * dy);
            plot += i == 1003 ? ";" : ",";
        }
    };
    side(0, 0, 1, 0);
    side(1000, 0, 0, 1);
    side(1000, 1000, -1, 0);
    side(0, 1000, 0, -1);
    CHpglConverter converter;
    ASSERT_TRUE(converter.RunText(plot, 40, kHpglMarksFromStrokes));
    ASSERT_EQ(converter.Groups().size(), 1u);
    const CRect box = converter.Groups()[0]->outline[0]->box;
    EXPECT_TRUE(box.left <= 0 && box.top <= 0 && box.right >= 1000 && box.bottom >= 1000);
    EXPECT_TRUE(box.left >= -3 && box.top >= -3 && box.right <= 1003 && box.bottom <= 1003);
    for (CHpglItem* item : converter.ItemList()) {
        if (item->kind != kHpglLabel) {
            EXPECT_TRUE(static_cast<CHpglStroke*>(item)->used);
        }
    }
}

TEST(HpglConverterTest, ContourNotchesInTheSecondScheme) {
    // A piece whose bottom edge holds a vee and a box notch drawn into it.
    const std::string plot =
        "IN;PU0,0;PD1000,0,1050,100,1100,0,2000,0,2000,100,2100,100,2100,0,3000,0,4000,0,4000,3000,0,3000,0,0;";
    CHpglConverter converter;
    converter.SetMode(kHpglNotchesInContours);
    ASSERT_TRUE(converter.RunText(plot, 40, kHpglNotchesInContours));
    ASSERT_EQ(converter.Groups().size(), 1u);
    const auto& marks = converter.Groups()[0]->marks;
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].type, kHpglMarkVee);
    EXPECT_EQ(marks[0].end, (CHpglPoint{1050, 100}));
    EXPECT_EQ(marks[1].type, kHpglMarkBox);
    EXPECT_EQ(marks[1].start, (CHpglPoint{2050, 0}));
    EXPECT_EQ(marks[1].end, (CHpglPoint{2050, 100}));
    const auto& outline = converter.Groups()[0]->outline[0]->points;
    EXPECT_EQ(std::count(outline.begin(), outline.end(), CHpglPoint{1050, 100}), 0);
    EXPECT_EQ(std::count(outline.begin(), outline.end(), CHpglPoint{2000, 100}), 0);
}

TEST(CutFileReaderTest, SquarePieceWithNotch) {
    CHpglImport import;
    std::string error;
    ASSERT_TRUE(import.Import(kHpglData + "square.cut", kHpglCutFile, 0.025, 0, error)) << error;
    ASSERT_EQ(import.Groups().size(), 1u);
    const CHpglResultGroup& g = import.Groups()[0];
    ASSERT_EQ(g.outlines.size(), 1u);
    EXPECT_EQ(g.outlines[0].points.size(), 6u);   // the notch point (500, 0) stays on the edge
    ASSERT_EQ(g.marks.size(), 1u);
    EXPECT_EQ(g.marks[0].type, kHpglMarkLine);
    EXPECT_EQ(g.marks[0].length, 100);
    EXPECT_EQ(g.marks[0].width, 350);
    ASSERT_EQ(g.pointMarks.size(), 1u);
    EXPECT_EQ(g.pointMarks[0].type, 43);
    // Without its end code the file reads as a failure.
    EXPECT_FALSE(import.Import(kHpglData + "square_unfinished.cut", kHpglCutFile, 0.025, 0, error));
}

}  // namespace

namespace {

TEST(CutFileReaderTest, WordsAndBlocks) {
    struct Case {
        std::string data;
        int result;
        std::vector<CHpglPoint> stroke;   // the piece's points before closing
    } cases[] = {
        // Digits split by blanks form one integer; the knife-up points stay open lines.
        {"N1*M14*X1 2Y0*X12Y50*X0Y50*X0Y0*X12Y0*M0*", 1, {{12, 0}, {12, 50}, {0, 50}, {0, 0}, {12, 0}}},
        // M20 ended by '*' skips the whole next block.
        {"N1*M14*X0Y0*M20*X5Y5*X100Y0*X100Y100*X0Y0*M0*", 1, {{0, 0}, {100, 0}, {100, 100}, {0, 0}}},
        // A G code other than 70 and 71 fails its block only.
        {"N1*M14*X0Y0*G90X7Y7*G71*X100Y0*X100Y100*X0Y0*M0*", 1, {{0, 0}, {100, 0}, {100, 100}, {0, 0}}},
    };
    for (const Case& c : cases) {
        CCutFileReader reader;
        EXPECT_EQ(reader.Read(c.data), c.result) << c.data;
        ASSERT_EQ(reader.Groups().size(), 1u) << c.data;
        ASSERT_EQ(reader.Groups()[0]->outline.size(), 1u) << c.data;
        EXPECT_EQ(reader.Groups()[0]->outline[0]->points, c.stroke) << c.data;
    }
}

}  // namespace

namespace {

TEST(HpglConverterTest, SquaresSharingACornerJoinAtTheirEnds) {
    std::string plot = "IN;";
    auto side = [&](int x0, int y0, int x1, int y1) {
        plot += "PU" + std::to_string(x0) + "," + std::to_string(y0) + ";PD" + std::to_string(x1) + "," +
                std::to_string(y1) + ";";
    };
    for (int off : {0, 1000}) {
        side(off, off, off + 1000, off);
        side(off + 1000, off + 1000, off + 1000, off);   // drawn the other way
        side(off + 1000, off + 1000, off, off + 1000);
        side(off, off + 1000, off, off);
    }
    CHpglConverter converter;
    ASSERT_TRUE(converter.RunText(plot, 40, kHpglMarksFromStrokes));
    EXPECT_EQ(converter.Groups().size(), 2u);
}

TEST(HpglConverterTest, BaselineOfPlottedLetters) {
    struct Case {
        std::vector<double> bottoms;
        double mode;
    } cases[] = {{{100, 100, 100, 250, 250}, 100}, {{100, 250, 250, 250}, 250}, {{100, 100, 250, 250}, 100},
                 {{100, 100, 250}, -1}, {{1, 2, 3, 4}, -1}};
    for (const Case& c : cases) {
        CValueStats stats;
        stats.mode = -1;
        for (double v : c.bottoms) stats.Add(v);
        stats.Compute();
        EXPECT_EQ(stats.mode, c.mode);
    }
}

}  // namespace

namespace {

TEST(HpglConverterTest, BoxArcAndTMarksFromSeparateStrokes) {
    const std::string plot =
        "IN;PU0,0;PD4000,0,4000,3000,0,3000,0,0;"
        "PU1000,0;PD1000,150,1100,150,1100,0;"                                           // box standing on the edge
        "PU2900,0;PD2913.4,50,2950,86.6,3000,100,3050,86.6,3086.6,50,3100,0;"             // half circle
        "PU2000,3000;PD2000,2800;PU1950,2800;PD2050,2800;";                              // T: stem and crossbar
    CHpglConverter converter;
    ASSERT_TRUE(converter.RunText(plot, 40, kHpglMarksFromStrokes));
    ASSERT_EQ(converter.Groups().size(), 1u);
    const auto& marks = converter.Groups()[0]->marks;
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].type, kHpglMarkBox);
    EXPECT_EQ(marks[0].start, (CHpglPoint{1050, 0}));
    EXPECT_EQ(marks[0].end, (CHpglPoint{1050, 150}));
    EXPECT_EQ(marks[1].type, kHpglMarkArc);
    EXPECT_EQ(marks[1].start, (CHpglPoint{3000, 0}));
    EXPECT_EQ(marks[1].length, 100);
    EXPECT_EQ(marks[1].width, 200);
    EXPECT_EQ(marks[2].type, kHpglMarkT);
    EXPECT_EQ(marks[2].start, (CHpglPoint{2000, 3000}));
    EXPECT_EQ(marks[2].end, (CHpglPoint{2000, 2800}));
    EXPECT_EQ(marks[2].width, 100);
    // Only the crossbar is left among the inner strokes.
    EXPECT_EQ(converter.Groups()[0]->innerStrokes.size(), 1u);
}

}  // namespace
