#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "../exchange_test_support.h"
#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/autocad_dxf/autocad_reader.h"
#include "exchange/autocad_dxf/dxf_writer.h"
#include "exchange/format_registry.h"
#include "geometry/bounds.h"
#include "model/curves/pattern_curve.h"

namespace {

namespace fs = std::filesystem;

void ReadDxfWriterCoat(CGStyle& style) {
    std::string error;
    ASSERT_TRUE(ReadAamaDxf(ExchangeFixture("aama_dxf/data/coat.dxf"), AamaImportOptions(), style, error)) << error;
}

// Count of each entity name in the file ("  0" lines followed by the name).
int DxfEntityCount(const std::string& dxf, const std::string& name) {
    std::istringstream in(dxf);
    std::string line, prev;
    int n = 0;
    while (std::getline(in, line)) {
        n += prev == "  0" && line == name ? 1 : 0;
        prev = line;
    }
    return n;
}

CRect DxfWriterOutlineBox(CGPattern* piece, int size) {
    CGPPrimitive* outline = nullptr;
    if (!piece->FindSizeElementByType(size, kOutline, outline)) return CRect();
    CPointList points;
    static_cast<CGPCurve*>(outline)->GetPoints(size, points);
    CRect r(points[0].x, points[0].y, points[0].x, points[0].y);
    for (CPoint p : points)
        r = CRect(std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y));
    return r;
}

}  // namespace

TEST(DxfWriter, SizesSideBySideComeBackAsPiecesThroughTheReader) {
    CGStyle style;
    ReadDxfWriterCoat(style);
    const fs::path path = fs::temp_directory_path() / ("qmkvt_dxf_writer_" + std::to_string(::getpid()) + ".dxf");
    CDxfWriterOptions o;
    o.sizeLayout = 0;
    exchange::CExportOptions options;
    options.values = DxfWriterOptionValues(o);
    ASSERT_TRUE(exchange::ExportFile(exchange::FormatRegistry(), path.string(), style, options, "autocad-dxf").Ok());

    CGStyle back;
    std::string error;
    AutoCadImportOptions in;
    in.unit = 0;
    ASSERT_TRUE(ReadAutoCadDxf(path.string(), in, back, error)) << error;
    fs::remove(path);
    // One piece per size, each the size's outline, side by side at least
    // 10 mm apart (the reader adds a frame piece around what lies outside them).
    ASSERT_GE(back.GetPatternCount(), 3);
    CGPattern* front = style.GetPatternAt(0);
    std::vector<CRect> boxes;
    for (int i = 0; i < back.GetPatternCount(); ++i) {
        const CRect r = DxfWriterOutlineBox(back.GetPatternAt(i), back.GetBaseSize());
        if (r.Width() < 20000) boxes.push_back(r);
    }
    ASSERT_EQ(boxes.size(), 3u);
    std::sort(boxes.begin(), boxes.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
    for (int s = 0; s < 3; ++s) {
        const CRect want = DxfWriterOutlineBox(front, s);
        EXPECT_NEAR(boxes[s].Width(), want.Width(), 2) << s;
        EXPECT_NEAR(boxes[s].Height(), want.Height(), 2) << s;
    }
    EXPECT_GE(boxes[1].left - boxes[0].right, 10 * 100);
    EXPECT_GE(boxes[2].left - boxes[1].right, 10 * 100);
}

TEST(DxfWriter, FrameLabelsAndOverlaidSizes) {
    CGStyle style;
    ReadDxfWriterCoat(style);
    CDxfWriter writer{CDxfWriterOptions()};
    const std::string dxf = writer.Build(style);
    EXPECT_EQ(dxf.rfind("  0\nSECTION\n  2\nENTITIES\n", 0), 0u);
    EXPECT_EQ(dxf.substr(dxf.size() - 19), "  0\nENDSEC\n  0\nEOF\n");
    EXPECT_EQ(DxfEntityCount(dxf, "BLOCK"), 0);
    // Labels of each of the three sizes, one row per material.
    EXPECT_EQ(DxfEntityCount(dxf, "TEXT") >= 3 * 6, true);
    for (const char* s : {"PIECE NAME:FRONT\n", "SIZE: S\n", "SIZE: L\n", "CATEGORY:  SHELL\n", "QUANTITY: 2\n"})
        EXPECT_NE(dxf.find(s), std::string::npos) << s;
    // Every POLYLINE ends with its SEQEND.
    EXPECT_EQ(DxfEntityCount(dxf, "POLYLINE"), DxfEntityCount(dxf, "SEQEND"));
}

TEST(DxfWriter, StructureLinesModeWritesNoPieces) {
    CGStyle style;
    ReadDxfWriterCoat(style);
    CDxfWriterOptions o;
    o.mode = 1;
    CDxfWriter writer(o);
    const std::string dxf = writer.Build(style);
    EXPECT_EQ(dxf.find("PIECE NAME:"), std::string::npos);
}

TEST(DxfWriter, NotchBecomesAnOutwardBump) {
    // An I notch at (100, 0) on an edge running in +x, stem to (100, 50),
    // width 400 units.
    CPointList outline = {CPoint(-1000, 0), CPoint(1000, 0), CPoint(1000, 1000), CPoint(-1000, 1000)};
    CGPShapePoints notch;
    notch.m_ptBase = CPoint(100, 0);
    notch.m_ptTip = CPoint(100, 50);
    CDxfWriter::AddNotchBumps(outline, {notch}, 400, 10);
    const CPointList want = {CPoint(-1000, 0), CPoint(-100, 0), CPoint(100, -50), CPoint(300, 0),
                             CPoint(1000, 0),  CPoint(1000, 1000), CPoint(-1000, 1000)};
    EXPECT_EQ(outline, want);
    // A notch off the outline changes nothing.
    CPointList square = {CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 1000), CPoint(0, 1000)};
    const CPointList before = square;
    notch.m_ptBase = CPoint(500, 500);
    CDxfWriter::AddNotchBumps(square, {notch}, 400, 10);
    EXPECT_EQ(square, before);
}

TEST(DxfWriter, SymmetricHalfUnfoldsAboutItsAxis) {
    // The right half of a piece folded on x = 0, axis from (0, 0) to (0, 100).
    CPointList half = {CPoint(0, 0), CPoint(50, 0), CPoint(50, 100), CPoint(0, 100)};
    CDxfWriter::UnfoldSymmetric(half, CPoint(0, 100), CPoint(0, 0));
    const CPointList want = {CPoint(-50, 0), CPoint(-50, 100), CPoint(0, 100), CPoint(0, 0), CPoint(50, 0),
                             CPoint(50, 100)};
    ASSERT_EQ(half.size(), 6u);
    std::vector<CPoint> a(half.begin(), half.end()), b(want.begin(), want.end());
    auto less = [](CPoint p, CPoint q) { return p.x != q.x ? p.x < q.x : p.y < q.y; };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    EXPECT_EQ(a, b);
}

#include "model/document/pattern_cleanup.h"
#include "model/marks/button_hole.h"
#include "model/records/quilt.h"
#include "../../model/every_kind_style.h"

TEST(DxfWriter, ButtonHolesGroupWareAndQuiltingAreWritten) {
    // What each element adds in every size, against the same style without
    // it: the kind-8 button hole its two circles, a slit with end bars
    // (kind 0) three lines, one straight line (kind 6) one, a rectangle with
    // a centre line (kind 7) a polyline and a line, the group-ware its two
    // items, the quilting one polyline per line.
    struct Case {
        int type;
        int extraKind;   // -1: the fixture's own element; else a button hole of this kind added
        int polylines, lines;   // in every size; the quilting's are its lines in all sizes together
    };
    auto probe = MakeEveryKindStyle(0);
    int quiltLines = 0;
    for (int s = 0; s < probe->GetSizeCount(); ++s)
        for (CGPPrimitive* e : probe->GetPatternAt(0)->GetSizeElements(s))
            if (auto* quilt = dynamic_cast<CGPQuilt*>(e)) {
                CQuiltLineList lines;
                quilt->GetLines(s, lines);
                for (const CQuiltLine& l : lines) quiltLines += l.points.empty() ? 0 : 1;
            }
    ASSERT_GT(quiltLines, 0);
    const Case cases[] = {{kButtonHole, -1, 2, 0}, {kButtonHole, 0, 0, 3}, {kButtonHole, 6, 0, 1},
                          {kButtonHole, 7, 1, 1},  {kGroupWare, -1, 2, 0}, {kQuilt, -1, -1, 0}};
    CDxfWriterOptions o;
    o.sizeLayout = 1;
    for (const Case& c : cases) {
        auto with = MakeEveryKindStyle(0);
        auto without = MakeEveryKindStyle(0);
        CGPattern* piece = with->GetPatternAt(0);
        if (c.extraKind >= 0) {
            auto anchor = std::make_unique<CGDPoint>(piece, 0, 1);
            for (int s = 0; s < with->GetSizeCount(); ++s) anchor->SetPosition(s, 20000, 10000);
            CGDPoint* at = anchor.get();
            piece->AddDesignElement(std::move(anchor));
            piece->AddSizeElement(-1, piece->AddElement(std::make_unique<CGPButtonHole>(
                                          piece, at, CGPButtonHoleShape(c.extraKind, 0.0, 1600, 400, 100, 100, 100))));
        } else {
            DeleteElementsOfType(without->GetPatternAt(0), -1, c.type);
        }
        CDxfWriter a(o), b(o);
        const std::string withDxf = a.Build(*with), withoutDxf = b.Build(*without);
        const int sizes = with->GetSizeCount();
        const int polylines = c.polylines < 0 ? quiltLines : c.polylines * sizes;
        EXPECT_EQ(DxfEntityCount(withDxf, "POLYLINE") - DxfEntityCount(withoutDxf, "POLYLINE"), polylines)
            << c.type << " kind " << c.extraKind;
        EXPECT_EQ(DxfEntityCount(withDxf, "LINE") - DxfEntityCount(withoutDxf, "LINE"), c.lines * sizes)
            << c.type << " kind " << c.extraKind;
    }
}
