// The outline options of the AAMA/ASTM export, read back through our
// importer: convex notches as bumps of the outline, and every curve point
// as a control point.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "../exchange_test_support.h"
#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/dxf_common/piece_builder.h"
#include "exchange/format_registry.h"
#include "geometry/point_in_polygon.h"
#include "geometry/polyline_distances.h"
#include "model/curves/curve_kinds.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

namespace fs = std::filesystem;

// A graded piece, 100 x 60 mm in M and 200 x 60 mm in L, whose top edge
// bulges 15 mm (30 mm in L), with a notch 5 mm deep and 4 mm wide on the
// middle of its bottom edge.
struct OutlineOptionsPiece {
    CGStyle style{"", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM};
    CGPCurve* outline = nullptr;
    CGPNotchBase* notch = nullptr;

    explicit OutlineOptionsPiece(int seamWidth = 0) {
        style.InsertSize(0, "M", 0, 1, "", 1);
        style.InsertSize(1, "L", 0, 1, "", 0);
        style.SetBaseSize(0);
        CGPattern* piece = style.AddPattern(std::make_unique<CGPattern>(&style));
        piece->SetName("P");
        auto owned = std::make_unique<CGPOutline>(piece);
        const std::pair<CPoint, int> points[] = {{{0, 0}, CPK_CORNER},
                                                 {{5000, -1500}, CPK_CURVE},
                                                 {{10000, 0}, CPK_CORNER},
                                                 {{10000, 6000}, CPK_CORNER},
                                                 {{5000, 6000}, CPK_CORNER},
                                                 {{0, 6000}, CPK_CORNER}};
        CGDPoint* middle = nullptr;
        for (auto [at, kind] : points) {
            auto p = std::make_unique<CGDPoint>(piece, 0, 1);
            p->SetPosition(0, at);
            p->SetPosition(1, CPoint(at.x * 2, at.y * 2 - (at.y > 0 ? at.y : 0)));
            if (at == CPoint(5000, 6000)) middle = p.get();
            auto cp = std::make_unique<CGPCtrlPoint>();
            cp->m_nKind = kind;
            cp->m_bGraded = 1;
            cp->m_pPoint = p.get();
            piece->AddDesignElement(std::move(p));
            owned->AddCtrlPointTail(std::move(cp));
        }
        outline = static_cast<CGPCurve*>(piece->AddElement(std::move(owned)));
        piece->AddSizeElement(-1, outline);
        notch = static_cast<CGPNotchBase*>(AddPieceNotch(piece, outline, middle, kNotchT, 500, 400, 0.0, -1));
        if (seamWidth > 0)
            outline->AlignSeamRecToAxis(
                new CGPSeamRec(outline->GetCtrlPointByIndex(0), seamWidth, seamWidth, 1, 0, 0, 0, nullptr));
    }
};

// The outline the importer makes of the file written with the options.
struct OutlineReadBack {
    CGStyle style;
    CGPCurve* outline = nullptr;
    std::string dxf;
};

void ExportAndRead(const CGStyle& style, const CAamaWriterOptions& o, OutlineReadBack& back) {
    const fs::path dir = fs::temp_directory_path() / ("qmkvt_outline_options_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path path = dir / "p.dxf";
    exchange::CExportOptions options;
    options.values = AamaWriterOptionValues(o);
    ASSERT_TRUE(exchange::ExportFile(exchange::FormatRegistry(), path.string(), style, options, "aama-dxf").Ok());
    std::ifstream in(path, std::ios::binary);
    back.dxf.assign(std::istreambuf_iterator<char>(in), {});
    std::string error;
    ASSERT_TRUE(ReadAamaDxf(path.string(), AamaImportOptions(), back.style, error)) << error;
    fs::remove_all(dir);
    ASSERT_EQ(back.style.GetPatternCount(), 1);
    CGPPrimitive* read = nullptr;
    ASSERT_TRUE(back.style.GetPatternAt(0)->FindSizeElementByType(0, kOutline, read));
    back.outline = static_cast<CGPCurve*>(read);
}

std::vector<CPoint> CtrlPositions(CGPCurve* curve, int size) {
    CCtrlPointPtrs ctrl;
    curve->GetCtrlPoints(ctrl);
    std::vector<CPoint> out;
    for (CGPCtrlPoint* c : ctrl) out.push_back(c->GetPos(size));
    return out;
}

double OutlineGap(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

}  // namespace

TEST(AamaWriterOutlineOptions, ConvexNotchesBecomeBumpsOfTheOutlineInEverySize) {
    // Without a seam allowance the outline is cut; with one the cutting
    // outline along the seam-allowance line, and the bump is cut there, also
    // when every size is written as a block of its own.
    const std::pair<int, int> cases[] = {{0, 1}, {1000, 1}, {0, 2}, {1000, 2}};
    for (auto [seam, mode] : cases) {
        SCOPED_TRACE("output mode " + std::to_string(mode));
        OutlineOptionsPiece piece(seam);
        CAamaWriterOptions o;
        o.notchInOutline = true;
        o.outputMode = mode;
        OutlineReadBack back;
        ExportAndRead(piece.style, o, back);
        // No notch marks: the notch is part of the cut line.
        EXPECT_EQ(back.dxf.find("  0\nPOINT\n  8\n4\n"), std::string::npos);
        EXPECT_EQ(CountSizeElements(back.style.GetPatternAt(0), 0, kNotch), 0);
        for (int s = 0; s < 2; ++s) {
            CPoint at = piece.notch->CalcPosition(s);
            CPointList original;
            piece.outline->GetPoints(s, original);
            if (seam > 0) {
                piece.outline->GetSeamLinePoints(s, original);
                CShapePointsList marks;
                ASSERT_TRUE(piece.notch->GetOutline(s, marks) && !marks.empty());
                at = marks[0].m_ptBase;
            }
            const std::vector<CPoint> read = CtrlPositions(back.outline, s);
            // The tip 5 mm out of the piece, the base's ends 2 mm either side
            // of the notch on the cut line.
            int tips = 0, ends = 0;
            for (CPoint p : read) {
                const double d = OutlineGap(p, at);
                if (std::fabs(d - 500) <= 3 && !PtInPolygonRgn(p.x, p.y, original)) ++tips;
                if (std::fabs(d - 200) <= 3 && PointPolylineDistance(p, original) <= 3) ++ends;
            }
            EXPECT_EQ(tips, 1) << "seam " << seam << " size " << s;
            EXPECT_EQ(ends, 2) << "seam " << seam << " size " << s;
            // The notch's own position is no longer a point of the cut line.
            for (CPoint p : read) EXPECT_GT(OutlineGap(p, at), 100) << "seam " << seam << " size " << s;
        }
        // The document's piece keeps its notch and its outline.
        EXPECT_EQ(piece.outline->GetCtrlPointCount(), 6);
        EXPECT_EQ(CountSizeElements(piece.outline->GetPattern(), 0, kNotch), 1);
    }
}

TEST(AamaWriterOutlineOptions, CurvePointsAsControlPointsFollowTheCurveInEverySize) {
    OutlineOptionsPiece piece;
    struct Case {
        bool addCtrlPoints;
        double worst;   // the largest distance of a written point from the drawn outline
    } cases[] = {{false, 0}, {true, 0}};
    std::size_t written[2] = {0, 0};
    for (Case& c : cases) {
        CAamaWriterOptions o;
        o.addCtrlPoints = c.addCtrlPoints;
        OutlineReadBack back;
        ExportAndRead(piece.style, o, back);
        written[c.addCtrlPoints] = CtrlPositions(back.outline, 0).size();
        for (int s = 0; s < 2; ++s) {
            CPointList original, read;
            piece.outline->GetPoints(s, original);
            back.outline->GetPoints(s, read);
            for (CPoint p : read) c.worst = std::max(c.worst, PointPolylineDistance(p, original));
        }
    }
    // Every vertex of the drawn top edge is a point of the file, and the
    // outline read back lies on the drawn one in both sizes.
    EXPECT_GT(written[1], written[0] + 5);
    EXPECT_LT(cases[0].worst, 20);
    EXPECT_LT(cases[1].worst, 20);
}

TEST(AamaWriterOutlineOptions, OutlineIsWrittenFromItsFirstCorner) {
    // The drafted outline starts at a curve point; the file starts at the
    // first corner after it. An outline of curve points only keeps its start.
    struct Case {
        bool allCurves;   // no corner anywhere
        CPoint start;     // the first point read back
    } cases[] = {{false, {10000, 3000}}, {true, {5000, -1500}}};
    for (const Case& c : cases) {
        const bool allCurves = c.allCurves;
        CGStyle style{"", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM};
        style.InsertSize(0, "M", 0, 1, "", 1);
        style.SetBaseSize(0);
        CGPattern* piece = style.AddPattern(std::make_unique<CGPattern>(&style));
        piece->SetName("P");
        const int curve = CPK_CURVE;
        const int corner = allCurves ? CPK_CURVE : CPK_CORNER;
        CGPCurve* outline = AddPieceOutline(piece,
                                            {{{5000, -1500}, curve, 1},
                                             {{9000, 1000}, curve, 1},
                                             {{10000, 3000}, corner, 1},
                                             {{10000, 6000}, corner, 1},
                                             {{0, 6000}, corner, 1},
                                             {{0, 3000}, curve, 1}},
                                            -1);
        ASSERT_NE(outline, nullptr);
        CAamaWriterOptions o;
        OutlineReadBack back;
        ExportAndRead(style, o, back);
        const std::vector<CPoint> read = CtrlPositions(back.outline, 0);
        ASSERT_FALSE(read.empty());
        EXPECT_LT(OutlineGap(read.front(), c.start), 3) << allCurves;
        // The same outline, only started elsewhere.
        CPointList drawn, written;
        outline->GetPoints(0, drawn);
        back.outline->GetPoints(0, written);
        for (CPoint p : written) EXPECT_LT(PointPolylineDistance(p, drawn), 20) << allCurves;
        // The document's outline keeps its order.
        EXPECT_EQ(CtrlPositions(outline, 0).front(), CPoint(5000, -1500));
    }
}
