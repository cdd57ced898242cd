// Darts and pleats fold their openings into the outline; the file gives the
// outline by its control points, so the folds must come back through our
// importer in every size, on the outline and on the cutting outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "../exchange_test_support.h"
#include "aama_test_pieces.h"
#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/format_registry.h"
#include "geometry/polyline_distances.h"
#include "model/curves/curve_kinds.h"
#include "model/darts/v_dart.h"
#include "model/pattern.h"
#include "model/pleats/box_pleat.h"
#include "model/pleats/knife_pleat.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

namespace fs = std::filesystem;

// A piece 300 x 200 mm in M; L is 10 % wider and 5 % longer. A V-dart opens
// on the top edge between 100 and 120 mm, its tip 80 mm down in M and
// 120 mm down in L (a narrower fold there); a knife pleat runs from the top
// edge (200 to 215 mm) to the bottom edge. The pleat's ends are not control
// points of the outline.
struct FoldPiece {
    CGStyle style{"", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM};
    CGPattern* piece = nullptr;
    CGPOutline* outline = nullptr;

    static CPoint Large(CPoint p) { return CPoint(p.x + p.x / 10, p.y + p.y / 20); }

    CGDPoint* Point(CPoint at, CPoint large) {
        auto p = std::make_unique<CGDPoint>(piece, 0, 1);
        p->SetPosition(0, at);
        p->SetPosition(1, large);
        CGDPoint* raw = p.get();
        piece->AddDesignElement(std::move(p));
        return raw;
    }
    CGDPoint* Point(CPoint at) { return Point(at, Large(at)); }
    CGDCurve* Line(CGDPoint* a, CGDPoint* b) { return AddAamaTestLine(piece, a, b); }

    int seam = 0;

    // pleat: 0 knife pleat, 1 hidden box pleat, 2 open box pleat.
    explicit FoldPiece(int seamWidth, int pleatKind = 0) : seam(seamWidth) {
        style.InsertSize(0, "M", 0, 1, "", 1);
        style.InsertSize(1, "L", 0, 1, "", 0);
        style.SetBaseSize(0);
        piece = style.AddPattern(std::make_unique<CGPattern>(&style));
        piece->SetName("P");
        auto owned = std::make_unique<CGPOutline>(piece);
        const std::pair<CPoint, int> corners[] = {{{0, 0}, CPK_CORNER},         {{8000, -800}, CPK_OPENING_START},
                                                  {{14000, -1400}, CPK_OPENING_END}, {{30000, -3000}, CPK_CORNER},
                                                  {{30000, 20000}, CPK_CORNER},  {{0, 20000}, CPK_CORNER}};
        std::vector<CGDPoint*> points;
        for (auto [at, kind] : corners) {
            auto cp = std::make_unique<CGPCtrlPoint>();
            cp->m_nKind = kind;
            cp->m_bGraded = 1;
            cp->m_pPoint = Point(at);
            points.push_back(cp->m_pPoint);
            owned->AddCtrlPointTail(std::move(cp));
        }
        outline = static_cast<CGPOutline*>(piece->AddElement(std::move(owned)));
        piece->AddSizeElement(-1, outline);
        if (seamWidth > 0)
            outline->AlignSeamRecToAxis(
                new CGPSeamRec(outline->GetCtrlPointByIndex(0), seamWidth, seamWidth, 1, 0, 0, 0, nullptr));

        CGDPoint* tip = Point({11000, 5000}, {12100, 7000});
        auto* dart = static_cast<CGPVDart*>(piece->AddElement(std::make_unique<CGPVDart>(piece)));
        piece->AddSizeElement(-1, dart);
        dart->SetParams(outline, points[1], points[2], tip, Line(points[1], tip), 800);

        CGDPoint* a = Point({20000, -2000});
        CGDPoint* b = Point({20000, 20000});
        CGDPoint* c = Point({21500, -2150});
        CGDPoint* d = Point({21500, 20000});
        if (pleatKind == 0) {
            auto* pleat = static_cast<CGPPleat1*>(piece->AddElement(std::make_unique<CGPPleat1>(piece, 0)));
            piece->AddSizeElement(-1, pleat);
            pleat->SetParams4(0, kNotchT, 500, 300);
            pleat->SetParamsEx(outline, outline, a, b, c, d, Line(a, b), 0, 0, 0);
        } else {
            auto* pleat = static_cast<CGPPleat2*>(piece->AddElement(std::make_unique<CGPPleat2>(piece, 0)));
            piece->AddSizeElement(-1, pleat);
            pleat->SetParams4(0, kNotchT, 500, 300);
            pleat->SetParamsEx(outline, outline, a, b, c, d, Line(a, b), 0, pleatKind == 1 ? 1 : 0);
        }
        outline->SetModified(-1);
    }

    // The line a knife cuts in the size: the seam-allowance line when there
    // is one, else the folded outline.
    CPointList CutLine(int size) {
        CPointList line;
        if (seam > 0) outline->GetSeamLinePoints(size, line);
        else outline->GetPoints(size, line);
        return line;
    }
};

// The outline read back from the file the writer makes of the style.
CGPCurve* FoldReadBack(const CGStyle& style, CGStyle& back) {
    const fs::path dir = fs::temp_directory_path() / ("qmkvt_fold_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path path = dir / "p.dxf";
    exchange::CExportOptions options;   // base size blocks and the rule file
    const bool written = exchange::ExportFile(exchange::FormatRegistry(), path.string(), style, options, "aama-dxf").Ok();
    std::string error;
    const bool read = written && ReadAamaDxf(path.string(), AamaImportOptions(), back, error);
    fs::remove_all(dir);
    EXPECT_TRUE(read) << error;
    CGPPrimitive* outline = nullptr;
    if (!read || back.GetPatternCount() != 1 || !back.GetPatternAt(0)->FindSizeElementByType(0, kOutline, outline))
        return nullptr;
    return static_cast<CGPCurve*>(outline);
}

// The vertices of the closed line where its direction turns by more than
// 10 degrees.
std::vector<CPoint> FoldCorners(CPointList line) {
    if (line.size() > 1 && line.front() == line.back()) line.pop_back();
    std::vector<CPoint> corners;
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CPoint a = line[(i + n - 1) % n], p = line[i], b = line[(i + 1) % n];
        const double turn = std::remainder(std::atan2(double(b.y) - p.y, double(b.x) - p.x) -
                                               std::atan2(double(p.y) - a.y, double(p.x) - a.x),
                                           2 * M_PI);
        if (std::fabs(turn) > 10 * M_PI / 180) corners.push_back(p);
    }
    return corners;
}

}  // namespace

TEST(AamaWriterFolds, DartAndPleatFoldsComeBackOnTheCutLineInEverySize) {
    // A knife pleat, a hidden and an open box pleat; no seam allowance, 10 mm.
    for (int run = 0; run < 6; ++run) {
        const int kind = run / 2, seam = run % 2 * 1000;
        FoldPiece piece(seam, kind);
        CGStyle back;
        CGPCurve* read = FoldReadBack(piece.style, back);
        ASSERT_NE(read, nullptr) << "pleat " << kind << " seam " << seam;
        for (int s = 0; s < 2; ++s) {
            const CPointList cut = piece.CutLine(s);
            CPointList got;
            read->GetPoints(s, got);
            ASSERT_GE(got.size(), 4u);
            ASSERT_GE(cut.size(), 4u);
            // The whole cut line, folds included, within 0.3 mm both ways.
            EXPECT_LT(HausdorffDistance(got, cut), 30) << "pleat " << kind << " seam " << seam << " size " << s;
            // Every corner of the cut line (a turn of more than 10 degrees),
            // the folds' creases among them, is a control point read back.
            std::vector<CPoint> ctrl;
            CCtrlPointPtrs points;
            read->GetCtrlPoints(points);
            for (CGPCtrlPoint* c : points) ctrl.push_back(c->GetPos(s));
            int creases = 0;
            for (CPoint corner : FoldCorners(cut)) {
                const bool found = std::any_of(ctrl.begin(), ctrl.end(), [&](CPoint p) {
                    return std::abs(p.x - corner.x) <= 5 && std::abs(p.y - corner.y) <= 5;
                });
                EXPECT_TRUE(found) << "pleat " << kind << " seam " << seam << " size " << s << " (" << corner.x << ", "
                                   << corner.y << ")";
                // Inside an opening on the top edge, 1 mm clear of its ends.
                const auto inside = [&](int x0, int x1) {
                    return corner.x > (x0 + 100) * (s + 10) / 10 && corner.x < (x1 - 100) * (s + 10) / 10;
                };
                creases += corner.y < -500 && (inside(8000, 14000) || inside(20000, 21500)) ? 1 : 0;
            }
            // The dart's crease and the pleat's on the top edge among them.
            EXPECT_GE(creases, 2) << "pleat " << kind << " seam " << seam << " size " << s;
        }
        // The style exported keeps its outline.
        EXPECT_EQ(piece.outline->GetCtrlPointCount(), 6);
    }
}
