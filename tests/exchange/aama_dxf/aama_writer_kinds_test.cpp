// The writers on a style that holds every element kind: darts, pleats,
// notches, holes, texts, quilting, symmetric pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "../dxf_structure_check.h"
#include "../exchange_test_support.h"
#include "../../model/every_kind_style.h"
#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/autocad_dxf/autocad_reader.h"
#include "exchange/autocad_dxf/dxf_writer.h"
#include "exchange/format_registry.h"
#include "model/curves/pattern_curve.h"

namespace {

namespace fs = std::filesystem;

// The elements of every piece, by kind, in every size.
std::vector<int> EveryKindCounts(const CGStyle& style) {
    std::vector<int> counts;
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        const CGPattern* p = style.GetPatternAt(i);
        counts.push_back(p->GetElementCount());
        counts.push_back(p->GetDesignElementCount());
        for (int s = 0; s < p->GetSizeCount(); ++s) counts.push_back(p->GetSizeElementCount(s));
    }
    return counts;
}

int EveryKindLayerPolylines(const std::string& dxf, const std::string& layer) {
    int n = 0;
    std::size_t at = 0;
    const std::string key = "  0\nPOLYLINE\n  8\n" + layer + "\n";
    while ((at = dxf.find(key, at)) != std::string::npos) {
        ++n;
        at += key.size();
    }
    return n;
}

}  // namespace

TEST(AamaWriterKinds, EveryKindStyleIsWrittenReadBackAndLeftUnchanged) {
    for (int variant : {0, 1, 2}) {
        std::unique_ptr<CGStyle> style = MakeEveryKindStyle(variant);
        const std::vector<int> before = EveryKindCounts(*style);
        const fs::path dir = fs::temp_directory_path() / ("qmkvt_every_kind_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const fs::path path = dir / "kinds.dxf";
        for (const char* format : {"aama-dxf", "autocad-dxf"}) {
            exchange::CExportOptions options;
            const exchange::CExchangeResult result =
                exchange::ExportFile(exchange::FormatRegistry(), path.string(), *style, options, format);
            ASSERT_TRUE(result.Ok()) << format << " " << variant << " " << result.message;
            EXPECT_EQ(EveryKindCounts(*style), before) << format << " " << variant;
        }
        CGStyle back;
        std::string error;
        exchange::CExportOptions options;
        ASSERT_TRUE(exchange::ExportFile(exchange::FormatRegistry(), path.string(), *style, options, "aama-dxf").Ok());
        ASSERT_TRUE(ReadAamaDxf(path.string(), AamaImportOptions(), back, error)) << variant << " " << error;
        EXPECT_EQ(back.GetSizeCount(), style->GetSizeCount());
        EXPECT_EQ(back.GetPatternCount(), style->GetOriginalPatternCount());
        fs::remove_all(dir);
    }
}

TEST(AamaWriterKinds, DartAndPleatLinesAreInternalLinesOfTheBlock) {
    std::unique_ptr<CGStyle> style = MakeEveryKindStyle(0);
    CAamaWriterOptions o;
    o.aamaStandard = true;   // no quality copies to count
    CAamaWriter writer(o);
    CAamaExportFiles files;
    std::string error;
    ASSERT_TRUE(writer.Build(*style, "/x/kinds.dxf", 0, files, error));
    // One assistant line, one inner outline, and the darts' and pleats' lines.
    EXPECT_GT(EveryKindLayerPolylines(files.dxf, "8"), 2);
    CAamaWriterOptions plain;
    plain.aamaStandard = true;
    CGStyle copy;
    copy.CopyFrom(*style);
    for (int i = 0; i < copy.GetPatternCount(); ++i) {
        CGPattern* p = copy.GetPatternAt(i);
        for (int s = 0; s < p->GetSizeCount(); ++s) {
            const std::vector<CGPPrimitive*> list = p->GetSizeElements(s);
            for (CGPPrimitive* e : list)
                if (e->GetType() == kDart || e->GetType() == kPleat || e->GetType() == kLinkedDart ||
                    e->GetType() == kLinkedPleat)
                    p->RemoveSizeElement(s, e);
        }
    }
    CAamaWriter without(plain);
    CAamaExportFiles fewer;
    ASSERT_TRUE(without.Build(copy, "/x/kinds.dxf", 0, fewer, error));
    EXPECT_GT(EveryKindLayerPolylines(files.dxf, "8"), EveryKindLayerPolylines(fewer.dxf, "8"));
}

TEST(AamaWriterKinds, FoldedPieceIsWrittenWholeWhenUnfolded) {
    std::unique_ptr<CGStyle> style = MakeEveryKindStyle(1);
    CGPattern* folded = nullptr;
    for (int i = 0; i < style->GetPatternCount() && !folded; ++i)
        if (style->GetPatternAt(i)->IsSymmetric()) folded = style->GetPatternAt(i);
    ASSERT_NE(folded, nullptr);
    // The outline's vertices and the mirror line in each case.
    auto written = [&](bool unfold) {
        CAamaWriterOptions o;
        o.aamaStandard = true;
        o.unfoldSymmetric = unfold;
        CAamaWriter writer(o);
        CAamaExportFiles files;
        std::string error;
        EXPECT_TRUE(writer.Build(*style, "/x/kinds.dxf", 0, files, error));
        const std::size_t cut = files.dxf.find("  0\nPOLYLINE\n  8\n1\n");
        const std::size_t end = files.dxf.find("SEQEND", cut);
        int vertices = 0;
        for (std::size_t at = cut; (at = files.dxf.find("VERTEX", at + 1)) < end;) ++vertices;
        const bool mirror = files.dxf.find("  0\nLINE\n  8\n6\n") != std::string::npos;
        return std::make_pair(vertices, mirror);
    };
    const auto [halfVertices, halfMirror] = written(false);
    const auto [wholeVertices, wholeMirror] = written(true);
    EXPECT_TRUE(halfMirror);
    EXPECT_FALSE(wholeMirror);
    EXPECT_GT(wholeVertices, halfVertices);
    EXPECT_TRUE(folded->IsSymmetric());   // the style itself stays folded
}

TEST(AamaWriterKinds, EveryFileWrittenIsStructurallySoundDxf) {
    for (int variant : {0, 1, 2}) {
        std::unique_ptr<CGStyle> style = MakeEveryKindStyle(variant);
        for (int mode : {0, 1, 2})
            for (bool aama : {false, true}) {
                CAamaWriterOptions o;
                o.outputMode = mode;
                o.aamaStandard = aama;
                o.unfoldSymmetric = variant == 1;
                CAamaWriter writer(o);
                CAamaExportFiles files;
                std::string error;
                ASSERT_TRUE(writer.Build(*style, "/x/kinds.dxf", 0, files, error));
                EXPECT_EQ(DxfStructureFault(files.dxf), "") << variant << " " << mode << " " << aama;
            }
        for (int content : {0, 1})
            for (int layout : {0, 1})
                for (bool bumps : {false, true}) {
                    CDxfWriterOptions o;
                    o.mode = content;
                    o.sizeLayout = layout;
                    o.notchBumps = bumps;
                    CDxfWriter writer(o);
                    EXPECT_EQ(DxfStructureFault(writer.Build(*style)), "") << variant << " " << content << layout;
                }
    }
    EXPECT_NE(DxfStructureFault("  0\nPOLYLINE\n  8\n1\n  0\nEOF\n"), "");
    EXPECT_NE(DxfStructureFault(" 10\nx\n  0\nEOF\n"), "");
}

#include "model/document/pattern_cleanup.h"
#include "model/records/quilt.h"

TEST(AamaWriterKinds, GroupWareIsWrittenInEveryBlockAndQuiltingInTheBlocksOfEverySize) {
    // What the element adds, against the same style without it, as internal
    // lines of the blocks: the group-ware its two items in every block
    // written, their ends held by the rule that moves nothing in the base
    // size; the quilting one line per quilt line, only in the per-size blocks.
    auto probe = MakeEveryKindStyle(0);
    const int sizes = probe->GetSizeCount();
    int quiltLines = 0;
    for (int s = 0; s < sizes; ++s)
        for (CGPPrimitive* e : probe->GetPatternAt(0)->GetSizeElements(s))
            if (auto* quilt = dynamic_cast<CGPQuilt*>(e)) {
                CQuiltLineList lines;
                quilt->GetLines(s, lines);
                for (const CQuiltLine& l : lines) quiltLines += l.points.size() >= 2 ? 1 : 0;
            }
    ASSERT_GT(quiltLines, 0);
    struct Case {
        int type, mode;
        int lines;    // internal polylines added
        int zeroRules;   // "# 0" labels added
    } cases[] = {{kGroupWare, 1, 2, 4}, {kGroupWare, 2, 2 * sizes, 4}, {kQuilt, 1, 0, 0}, {kQuilt, 2, quiltLines, 0}};
    for (const Case& c : cases) {
        auto with = MakeEveryKindStyle(0);
        auto without = MakeEveryKindStyle(0);
        DeleteElementsOfType(without->GetPatternAt(0), -1, c.type);
        CAamaWriterOptions o;
        o.aamaStandard = true;   // no quality copies
        o.outputMode = c.mode;
        std::string dxf[2];
        for (int k = 0; k < 2; ++k) {
            CAamaWriter writer(o);
            CAamaExportFiles files;
            std::string error;
            ASSERT_TRUE(writer.Build(k == 0 ? *with : *without, "/x/kinds.dxf", 0, files, error)) << error;
            dxf[k] = files.dxf;
        }
        EXPECT_EQ(EveryKindLayerPolylines(dxf[0], "8") - EveryKindLayerPolylines(dxf[1], "8"), c.lines)
            << c.type << " mode " << c.mode;
        auto zeroRules = [](const std::string& text) {
            int n = 0;
            for (std::size_t at = 0; (at = text.find("  1\n# 0\n", at)) != std::string::npos; ++at) ++n;
            return n;
        };
        EXPECT_EQ(zeroRules(dxf[0]) - zeroRules(dxf[1]), c.zeroRules) << c.type << " mode " << c.mode;
    }
}

#include "exchange/aama_dxf/aama_reader.h"
#include "model/darts/dart_frame.h"
#include "model/marks/assistant_line.h"
#include "model/pleats/pleat_frame.h"
#include "model/structure/design_curve.h"

TEST(AamaWriterKinds, DartAndPleatLinesComeBackGradedThroughTheReader) {
    std::unique_ptr<CGStyle> style = MakeEveryKindStyle(0);
    const int sizes = style->GetSizeCount();
    ASSERT_GT(sizes, 1);
    const fs::path dir = fs::temp_directory_path() / ("qmkvt_kinds_roundtrip_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path path = dir / "kinds.dxf";
    exchange::CExportOptions options;   // base size blocks and the rule file
    ASSERT_TRUE(exchange::ExportFile(exchange::FormatRegistry(), path.string(), *style, options, "aama-dxf").Ok());
    CGStyle back;
    std::string error;
    ASSERT_TRUE(ReadAamaDxf(path.string(), AamaImportOptions(), back, error)) << error;
    fs::remove_all(dir);
    ASSERT_EQ(back.GetSizeCount(), sizes);
    ASSERT_EQ(back.GetPatternCount(), 1);
    CGPattern* piece = style->GetPatternAt(0);
    CGPattern* read = back.GetPatternAt(0);
    for (int s = 0; s < sizes; ++s) {
        // Every end of a dart leg and of a pleat line, where the size has it
        // (each size computed for the test).
        std::vector<CPoint> ends;
        for (CGPPrimitive* e : piece->GetSizeElements(s)) e->Recalc(s);
        for (CGPPrimitive* e : piece->GetSizeElements(s)) {
            if (auto* dart = dynamic_cast<CGPDart*>(e)) {
                CGPDart::CDartShape shape;
                dart->GetSizeShape(s, shape);
                for (const CPointList& leg : shape.legs)
                    if (leg.size() >= 2) ends.insert(ends.end(), {leg.front(), leg.back()});
            } else if (auto* pleat = dynamic_cast<CGPPleat*>(e)) {
                CGPPleat::CPleatShape shape;
                pleat->GetSizeShape(s, shape);
                for (const auto& line : shape.lines)
                    if (line.first.size() >= 2) ends.insert(ends.end(), {line.first.front(), line.first.back()});
            }
        }
        ASSERT_FALSE(ends.empty());
        // The internal lines read back, graded by the rule file, pass there.
        std::vector<CPoint> got;
        for (CGPPrimitive* e : read->GetSizeElements(s))
            if (auto* line = dynamic_cast<CGPAssistantLine*>(e))
                if (auto* curve = dynamic_cast<CGDCurve*>(line->GetDesignCurve())) {
                    CtrlPointList ctrl;
                    curve->GetCtrlPoints(ctrl);
                    for (CGDCtrlPoint* c : ctrl)
                        if (c->designPoint) got.push_back(c->designPoint->GetPosition(s));
                }
        for (CPoint p : ends) {
            const bool found = std::any_of(got.begin(), got.end(), [&](CPoint q) {
                return std::abs(q.x - p.x) <= 2 && std::abs(q.y - p.y) <= 2;
            });
            EXPECT_TRUE(found) << "size " << s << " (" << p.x << ", " << p.y << ")";
        }
    }
}

TEST(AamaWriterKinds, TheFoldOfAPieceCutAlongItsSeamAllowanceLiesOnTheCuttingOutline) {
    std::unique_ptr<CGStyle> style = MakeEveryKindStyle(1);
    CAamaWriterOptions o;
    o.aamaStandard = true;
    CAamaWriter writer(o);
    CAamaExportFiles files;
    std::string error;
    ASSERT_TRUE(writer.Build(*style, "/x/kinds.dxf", 0, files, error)) << error;
    // The values of the groups 10/20 (and 11/21) of the first record of a kind.
    std::vector<std::string> lines;
    std::istringstream in(files.dxf);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::string> cut, mirror;
    bool inCut = false;
    for (std::size_t i = 0; i + 7 < lines.size(); i += 2) {
        if (lines[i] != "  0") continue;
        if (lines[i + 1] == "POLYLINE") inCut = lines[i + 3] == "1" && cut.empty();
        if (lines[i + 1] == "SEQEND") inCut = false;
        if (inCut && lines[i + 1] == "VERTEX") cut.push_back(lines[i + 5] + "," + lines[i + 7]);
        if (lines[i + 1] == "LINE" && lines[i + 3] == "6" && mirror.empty() && i + 11 < lines.size())
            mirror = {lines[i + 5] + "," + lines[i + 7], lines[i + 9] + "," + lines[i + 11]};
    }
    ASSERT_EQ(mirror.size(), 2u) << "the folded piece keeps a fold";
    ASSERT_FALSE(cut.empty());
    for (const std::string& end : mirror)
        EXPECT_NE(std::find(cut.begin(), cut.end(), end), cut.end()) << end;
}
