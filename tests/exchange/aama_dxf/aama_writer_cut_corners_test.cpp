// A cutting line whose point count differs between sizes is graded at its
// corners: the corners of each size matched to the base size's.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "../exchange_test_support.h"
#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/format_registry.h"
#include "geometry/polyline_distances.h"
#include "model/curves/curve_kinds.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

namespace fs = std::filesystem;

// The texts of the TEXT entities on a layer.
std::vector<std::string> CutCornerLabels(const std::string& dxf, const std::string& layer) {
    std::vector<std::string> out;
    std::istringstream in(dxf);
    std::string line, prev, entity, onLayer, text;
    auto flush = [&] {
        if (entity == "TEXT" && onLayer == layer && text.rfind("# ", 0) == 0) out.push_back(text);
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (prev == "  0") {
            flush();
            entity = line;
            onLayer.clear();
            text.clear();
        } else if (prev == "  8") {
            onLayer = line;
        } else if (prev == "  1") {
            text = line;
        }
        prev = line;
    }
    flush();
    return out;
}

// A piece with a curved top edge and a 10 mm seam allowance, the large size
// twice as wide and straight, so that its cutting line has other points.
CGPCurve* CutCornerPiece(CGStyle& style) {
    style.InsertSize(0, "M", 0, 1, "", 1);
    style.InsertSize(1, "L", 0, 1, "", 0);
    style.SetBaseSize(0);
    CGPattern* piece = style.AddPattern(std::make_unique<CGPattern>(&style));
    piece->SetName("P");
    auto outline = std::make_unique<CGPOutline>(piece);
    const std::pair<CPoint, int> points[] = {{{0, 0}, CPK_CORNER}, {{5000, -1500}, CPK_CURVE},
                                             {{10000, 0}, CPK_CORNER}, {{10000, 6000}, CPK_CORNER},
                                             {{0, 6000}, CPK_CORNER}};
    for (auto [at, kind] : points) {
        auto p = std::make_unique<CGDPoint>(piece, 0, 1);
        p->SetPosition(0, at);
        p->SetPosition(1, kind == CPK_CURVE ? CPoint(at.x * 2, 0) : CPoint(at.x * 2, at.y));
        auto cp = std::make_unique<CGPCtrlPoint>();
        cp->m_nKind = kind;
        cp->m_bGraded = 1;
        cp->m_pPoint = p.get();
        piece->AddDesignElement(std::move(p));
        outline->AddCtrlPointTail(std::move(cp));
    }
    auto* curve = static_cast<CGPCurve*>(piece->AddElement(std::move(outline)));
    piece->AddSizeElement(-1, curve);
    curve->AlignSeamRecToAxis(new CGPSeamRec(curve->GetCtrlPointByIndex(0), 1000, 1000, 1, 0, 0, 0, nullptr));
    return curve;
}

}  // namespace

TEST(AamaWriterCutCorners, ACuttingLineOfOtherPointCountsIsGradedAtItsCorners) {
    CGStyle style("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    CGPCurve* curve = CutCornerPiece(style);
    CPointList m, l;
    curve->GetSeamLinePoints(0, m);
    curve->GetSeamLinePoints(1, l);
    ASSERT_NE(m.size(), l.size()) << "the fixture must give the sizes other point counts";

    CAamaWriterOptions options;
    options.outputMode = 1;   // base size plus rules
    CAamaWriter writer(options);
    CAamaExportFiles files;
    std::string error;
    ASSERT_TRUE(writer.Build(style, "/x/p.dxf", 0, files, error)) << error;
    // One rule label at each corner of the cutting line, none between.
    const std::vector<std::string> labels = CutCornerLabels(files.dxf, "14");
    EXPECT_EQ(labels.size(), 5u);
    EXPECT_NE(files.rul.find("L"), std::string::npos);
}

TEST(AamaWriterCutCorners, TheCuttingOutlineComesBackAlongTheSeamAllowanceLineOfEverySize) {
    CGStyle style("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    CGPCurve* curve = CutCornerPiece(style);
    const fs::path dir = fs::temp_directory_path() / ("qmkvt_cut_outline_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path path = dir / "p.dxf";
    exchange::CExportOptions options;
    ASSERT_TRUE(exchange::ExportFile(exchange::FormatRegistry(), path.string(), style, options, "aama-dxf").Ok());
    CGStyle back;
    std::string error;
    ASSERT_TRUE(ReadAamaDxf(path.string(), AamaImportOptions(), back, error)) << error;
    fs::remove_all(dir);
    ASSERT_EQ(back.GetPatternCount(), 1);
    CGPPrimitive* read = nullptr;
    ASSERT_TRUE(back.GetPatternAt(0)->FindSizeElementByType(0, kOutline, read));
    auto* cut = static_cast<CGPCurve*>(read);
    // The cut line read back follows each size's seam-allowance line within
    // half a millimetre, both ways.
    for (int s = 0; s < 2; ++s) {
        CPointList seam, got;
        curve->GetSeamLinePoints(s, seam);
        cut->GetPoints(s, got);
        ASSERT_GE(got.size(), 4u) << s;
        double worst = 0;
        for (CPoint p : got) worst = std::max(worst, PointPolylineDistance(p, seam));
        for (CPoint p : seam) worst = std::max(worst, PointPolylineDistance(p, got));
        EXPECT_LT(worst, 50) << "size " << s;
    }
    // The style exported is left as it was: no cutting outline added to it.
    EXPECT_EQ(curve->GetPattern()->GetElementCount(), 1);
}

#include "exchange/dxf_common/piece_builder.h"
#include "model/marks/notch.h"

TEST(AamaWriterCutCorners, NotchesStandOnTheCuttingOutlineAndOnTheSewLine) {
    CGStyle style("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    CGPCurve* curve = CutCornerPiece(style);
    // A notch in the middle of the bottom edge, 10 mm inside the cut.
    CGPattern* piece = curve->GetPattern();
    auto middle = std::make_unique<CGDPoint>(piece, 0, 1);
    middle->SetPosition(0, CPoint(5000, 6000));
    middle->SetPosition(1, CPoint(10000, 6000));
    CGDPoint* at = middle.get();
    piece->AddDesignElement(std::move(middle));
    AddPieceNotch(piece, curve, at, kNotchT, 500, 400, 0.0, -1);
    CAamaWriter writer{CAamaWriterOptions()};
    CAamaExportFiles files;
    std::string error;
    ASSERT_TRUE(writer.Build(style, "/x/p.dxf", 0, files, error)) << error;
    // A T notch is on layer 80 of the ASTM layout; the file's y grows
    // upward: the sew line at -60 mm, the cut at -70 mm.
    for (const char* y : {"-60.0000", "-70.0000"})
        EXPECT_NE(files.dxf.find(std::string("  0\nPOINT\n  8\n80\n 10\n50.0000\n 20\n") + y + "\n 30\n5.0000\n"),
                  std::string::npos)
            << y;
}
