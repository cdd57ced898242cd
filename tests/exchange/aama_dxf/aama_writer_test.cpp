#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "../exchange_test_support.h"
#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/format_registry.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/drill_hole.h"
#include "model/marks/grain_line.h"

namespace {

namespace fs = std::filesystem;

std::string AamaWriterSlurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder of the test's own.
fs::path AamaWriterTempDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("qmkvt_aama_writer_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void ReadCoat(CGStyle& style) {
    std::string error;
    ASSERT_TRUE(ReadAamaDxf(ExchangeFixture("aama_dxf/data/coat.dxf"), AamaImportOptions(), style, error)) << error;
}

exchange::CExchangeResult ExportAama(const CGStyle& style, const fs::path& path, const CAamaWriterOptions& o) {
    exchange::CExportOptions options;
    options.values = AamaWriterOptionValues(o);
    return exchange::ExportFile(exchange::FormatRegistry(), path.string(), style, options, "aama-dxf");
}

// The per-size positions of every point of the piece's elements of a type,
// sorted, so that two imports can be compared whatever their point order.
std::vector<std::vector<CPoint>> PiecePoints(CGPattern* piece, int type) {
    std::vector<std::vector<CPoint>> out;
    for (int s = 0; s < piece->GetSizeCount(); ++s) {
        std::vector<CPoint> pts;
        for (CGPPrimitive* e : piece->GetSizeElements(s)) {
            if (e->GetType() != type) continue;
            if (auto* curve = dynamic_cast<CGPCurve*>(e)) {
                CCtrlPointPtrs ctrl;
                curve->GetCtrlPoints(ctrl);
                for (CGPCtrlPoint* c : ctrl) pts.push_back(c->GetPos(s));
            } else if (auto* anchor = dynamic_cast<CGDPoint*>(e->GetAnchor())) {
                pts.push_back(anchor->GetPosition(s));
            } else if (auto* grain = dynamic_cast<CGPGrainLine*>(e)) {
                CGDPPrimitive *a = nullptr, *b = nullptr;
                grain->GetEndElements(a, b);
                pts.push_back(static_cast<CGDPoint*>(a)->GetPosition(s));
                pts.push_back(static_cast<CGDPoint*>(b)->GetPosition(s));
            }
        }
        std::sort(pts.begin(), pts.end(), [](CPoint a, CPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        out.push_back(pts);
    }
    return out;
}

// Equal within the file's precision: coordinates with four decimals, rule
// deltas with two (one internal unit at 100 units per millimetre).
void ExpectSamePoints(const std::vector<std::vector<CPoint>>& a, const std::vector<std::vector<CPoint>>& b,
                      const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t s = 0; s < a.size(); ++s) {
        ASSERT_EQ(a[s].size(), b[s].size()) << what << " size " << s;
        for (std::size_t i = 0; i < a[s].size(); ++i) {
            EXPECT_NEAR(a[s][i].x, b[s][i].x, 2) << what << " size " << s << " point " << i;
            EXPECT_NEAR(a[s][i].y, b[s][i].y, 2) << what << " size " << s << " point " << i;
        }
    }
}

// The values following each occurrence of a group code in a block, e.g. the
// layers of every POINT.
std::vector<std::string> EntityLayers(const std::string& dxf, const std::string& entity) {
    std::vector<std::string> layers;
    std::istringstream in(dxf);
    std::string line, prev;
    bool inEntity = false;
    while (std::getline(in, line)) {
        if (prev == "  0") inEntity = line == entity;
        if (inEntity && prev == "  8") {
            layers.push_back(line);
            inEntity = false;
        }
        prev = line;
    }
    return layers;
}

// The two files of the coat fixture written with the options.
CAamaExportFiles BuildCoatFiles(const CAamaWriterOptions& o, CGStyle* style = nullptr) {
    CGStyle coat;
    if (!style) {
        ReadCoat(coat);
        style = &coat;
    }
    CAamaWriter writer(o);
    CAamaExportFiles files;
    std::string error;
    EXPECT_TRUE(writer.Build(*style, "/x/coat.dxf", 0, files, error)) << error;
    return files;
}

}  // namespace

TEST(AamaWriter, GradedStyleComesBackThroughTheReaderWithItsRules) {
    CGStyle original;
    ReadCoat(original);
    const fs::path dir = AamaWriterTempDir("roundtrip");
    const fs::path path = dir / "coat out.dxf";
    ASSERT_TRUE(ExportAama(original, path, CAamaWriterOptions()).Ok());
    ASSERT_TRUE(fs::exists(dir / "coat out.rul"));

    CGStyle back;
    std::string error;
    ASSERT_TRUE(ReadAamaDxf(path.string(), AamaImportOptions(), back, error)) << error;
    ASSERT_EQ(back.GetSizeCount(), 3);
    EXPECT_EQ(back.GetBaseSize(), 1);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(back.GetSize(s)->GetName(), original.GetSize(s)->GetName());
    ASSERT_EQ(back.GetPatternCount(), 1);
    CGPattern* a = original.GetPatternAt(0);
    CGPattern* b = back.GetPatternAt(0);
    EXPECT_EQ(b->GetName(), "FRONT");
    for (int type : {kOutline, kDrill, kGrainLine}) ExpectSamePoints(PiecePoints(a, type), PiecePoints(b, type), "kind");
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(CountSizeElements(b, s, kNotch), CountSizeElements(a, s, kNotch)) << s;
        EXPECT_EQ(CountSizeElements(b, s, kAssistantLine), CountSizeElements(a, s, kAssistantLine)) << s;
    }
    ASSERT_EQ(b->GetMaterials().size(), 2u);
    EXPECT_EQ(b->GetMaterials()[0].pieceCounts, (std::vector<int>{2, 2, 2}));
    fs::remove_all(dir);
}

TEST(AamaWriter, EveryModeWritesTheBlocksAndFilesItShould) {
    struct Case {
        int mode;
        std::size_t blocks;
        bool ruleFile;
    } cases[] = {{0, 1, false}, {1, 1, true}, {2, 3, false}};
    for (const Case& c : cases) {
        CAamaWriterOptions o;
        o.outputMode = c.mode;
        const CAamaExportFiles files = BuildCoatFiles(o);
        EXPECT_EQ(EntityLayers(files.dxf, "BLOCK").size(), c.blocks) << c.mode;
        EXPECT_EQ(EntityLayers(files.dxf, "INSERT").size(), c.blocks) << c.mode;
        EXPECT_EQ(files.hasRuleFile, c.ruleFile) << c.mode;
        EXPECT_NE(files.dxf.find(c.ruleFile ? "Grade Rule Table: coat\n" : "Grade Rule Table: \n"), std::string::npos);
        EXPECT_EQ(files.dxf.substr(files.dxf.size() - 19), "  0\nENDSEC\n  0\nEOF\n");
    }
}

TEST(AamaWriter, RuleFileListsSizesAndFourPairsALine) {
    const CAamaExportFiles files = BuildCoatFiles(CAamaWriterOptions());
    const std::string& r = files.rul;
    EXPECT_EQ(r.rfind("ASTM/D13Proposal 1 Version: D 6673-04\n", 0), 0u);
    EXPECT_NE(r.find("CREATION DATE: 01-01-1970\n"), std::string::npos);
    EXPECT_NE(r.find("NUMBER OF SIZES: 3\nSIZE LIST:  S M L\nSAMPLE SIZE: M\n"), std::string::npos);
    EXPECT_NE(r.find("RULE: DELTA 0\n     0.00,    0.00     0.00,    0.00     0.00,    0.00\n"), std::string::npos);
    // The corner at (0, 0) grades to (-2, -3) mm in S and (2, 3) mm in L;
    // the file's y grows upward.
    EXPECT_NE(r.find("     -2.00,     -3.00      0.00,     0.00      2.00,      3.00\n"), std::string::npos);
    EXPECT_EQ(r.substr(r.size() - 4), "END\n");
}

TEST(AamaWriter, LayersOfTheAstmAndAamaLayouts) {
    for (bool aama : {false, true}) {
        CAamaWriterOptions o;
        o.aamaStandard = aama;
        const CAamaExportFiles files = BuildCoatFiles(o);
        const std::vector<std::string> polylines = EntityLayers(files.dxf, "POLYLINE");
        const bool quality = std::find(polylines.begin(), polylines.end(), "84") != polylines.end();
        EXPECT_EQ(quality, !aama);
        const std::vector<std::string> points = EntityLayers(files.dxf, "POINT");
        EXPECT_EQ(std::count(points.begin(), points.end(), "13"), 1);
        // The coat's notches are of kind 4, on layer 4 in both layouts; the
        // ASTM layout gives them no width (group 39).
        EXPECT_EQ(std::count(points.begin(), points.end(), "4"), 2) << aama;
        EXPECT_EQ(files.dxf.find(" 39\n"), std::string::npos);
    }
}

TEST(AamaWriter, FailedExportKeepsTheFilesThereAndTheStyle) {
    CGStyle style;
    ReadCoat(style);
    const int elements = style.GetPatternAt(0)->GetElementCount();
    const fs::path dir = AamaWriterTempDir("failed");
    const fs::path path = dir / "coat.dxf";
    std::ofstream(path) << "old dxf";
    // A folder in place of the rule file cannot be replaced by a file, even by root.
    fs::create_directories(dir / "coat.rul" / "x");
    const exchange::CExchangeResult result = ExportAama(style, path, CAamaWriterOptions());
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(AamaWriterSlurp(path), "old dxf");
    EXPECT_EQ(style.GetPatternAt(0)->GetElementCount(), elements);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);   // no temporary file left
    fs::remove_all(dir);
}

TEST(AamaWriter, ChineseNamesGoOutInTheFileCodePage) {
    CGStyle style;
    ReadCoat(style);
    style.GetPatternAt(0)->SetName("前片");
    const CAamaExportFiles files = BuildCoatFiles(CAamaWriterOptions(), &style);
    // GB18030 of 前片 is C7 B0 C6 AC.
    EXPECT_NE(files.dxf.find("Piece Name:\xC7\xB0\xC6\xAC\n"), std::string::npos);
    EXPECT_NE(files.dxf.find("\xC7\xB0\xC6\xAC_M1\n"), std::string::npos);
}

TEST(AamaWriter, AsciiOptionMarksOtherCharactersAndNamesPiecesByNumber) {
    EXPECT_EQ(CAamaWriter::ToAscii("A前片-2"), "A__-2");
    CAamaWriterOptions o;
    o.asciiText = true;
    const CAamaExportFiles files = BuildCoatFiles(o);
    EXPECT_NE(files.dxf.find("Piece Name: Piece1\n"), std::string::npos);
}

TEST(AamaWriter, InchFilesScaleCoordinatesAndTexts) {
    CAamaWriterOptions o;
    o.inches = true;
    const CAamaExportFiles files = BuildCoatFiles(o);
    EXPECT_NE(files.dxf.find(" 10\n5.0000\n 20\n1.2800\n 40\n0.1400\n 50\n0.0000\n  1\nUnits: ENGLISH\n"),
              std::string::npos);
    EXPECT_NE(files.rul.find("UNITS: ENGLISH\n"), std::string::npos);
}

TEST(AamaWriter, GrainHorizontalOptionTurnsThePieceOnItsCopyOnly) {
    CGStyle style;
    ReadCoat(style);
    CGPattern* front = style.GetPatternAt(0);
    CGPPrimitive* grain = nullptr;
    ASSERT_TRUE(front->FindSizeElementByType(1, kGrainLine, grain));
    CGDPPrimitive *a = nullptr, *b = nullptr;
    grain->GetEndElements(a, b);
    const CPoint p = static_cast<CGDPoint*>(a)->GetPosition(1), q = static_cast<CGDPoint*>(b)->GetPosition(1);
    ASSERT_NE(p.y, q.y);   // the coat's grain line is not horizontal
    const fs::path dir = AamaWriterTempDir("grain");
    CAamaWriterOptions o;
    o.grainHorizontal = true;
    ASSERT_TRUE(ExportAama(style, dir / "coat.dxf", o).Ok());
    EXPECT_EQ(static_cast<CGDPoint*>(a)->GetPosition(1), p);
    CGStyle back;
    std::string error;
    ASSERT_TRUE(ReadAamaDxf((dir / "coat.dxf").string(), AamaImportOptions(), back, error)) << error;
    const std::vector<std::vector<CPoint>> ends = PiecePoints(back.GetPatternAt(0), kGrainLine);
    ASSERT_EQ(ends[1].size(), 2u);
    EXPECT_NEAR(ends[1][0].y, ends[1][1].y, 2);
    EXPECT_NEAR(std::abs(ends[1][1].x - ends[1][0].x), std::hypot(double(q.x) - p.x, double(q.y) - p.y), 3);
    fs::remove_all(dir);
}

TEST(AamaWriter, OnlyTheChosenPiecesAndSizesAreWritten) {
    CGStyle style;
    ReadCoat(style);   // FRONT in S, M (base) and L
    CGPattern* extra = style.AddPattern(std::make_unique<CGPattern>(&style));
    extra->SetName("EXTRA");
    struct Case {
        int mode;
        std::vector<int> pieces, sizes;
        std::vector<std::string> blocks;
        const char* sizeList;   // in the rule file; null: none written
    } cases[] = {
        {2, {}, {}, {"FRONT_S1", "FRONT_M1", "FRONT_L1", "EXTRA_S2", "EXTRA_M2", "EXTRA_L2"}, nullptr},
        {2, {0, 1}, {1, 0, 1}, {"EXTRA_S1", "EXTRA_L1"}, nullptr},
        // The base size stays where its blocks are written.
        {1, {1, 0}, {0, 0, 1}, {"FRONT_M1"}, "SIZE LIST:  M L\nSAMPLE SIZE: M\n"},
        // Choices that do not fit the style choose everything.
        {1, {0, 0}, {1, 1}, {"FRONT_M1", "EXTRA_M2"}, "SIZE LIST:  S M L\n"},
    };
    for (const Case& c : cases) {
        CAamaWriterOptions o;
        o.outputMode = c.mode;
        o.pieceFlags = c.pieces;
        o.sizeFlags = c.sizes;
        const CAamaExportFiles files = BuildCoatFiles(AamaWriterOptionsFrom(AamaWriterOptionValues(o)), &style);
        // BLOCK, layer 0, then the name.
        std::vector<std::string> lines, blocks;
        std::istringstream in(files.dxf);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        for (std::size_t i = 0; i + 5 < lines.size(); ++i)
            if (lines[i] == "  0" && lines[i + 1] == "BLOCK") blocks.push_back(lines[i + 5]);
        EXPECT_EQ(blocks, c.blocks) << c.mode;
        if (c.sizeList) EXPECT_NE(files.rul.find(c.sizeList), std::string::npos) << files.rul;
    }
    EXPECT_EQ(style.GetSizeCount(), 3);
    EXPECT_EQ(style.GetPatternCount(), 2);
}
