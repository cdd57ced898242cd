// Internal lines attached to the outline: their ends become notches on the
// outline of the exported piece, read back through our importer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../exchange_test_support.h"
#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/dxf_common/piece_builder.h"
#include "exchange/format_registry.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/assistant_line.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/design_element.h"
#include "model/style.h"

namespace {

namespace fs = std::filesystem;

// A rectangle 100 x 60 mm in M and 200 x 60 mm in L (x doubled), with two
// internal lines attached to it: a vertical one that stops 10 mm short of
// the bottom and the top edge (attached at both ends), and a slanted one
// whose last point lies on the right edge (attached at its end only).
struct LineEndPiece {
    CGStyle style{"", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM};
    CGPattern* piece = nullptr;
    CGPCurve* outline = nullptr;

    LineEndPiece() {
        style.InsertSize(0, "M", 0, 1, "", 1);
        style.InsertSize(1, "L", 0, 1, "", 0);
        style.SetBaseSize(0);
        piece = style.AddPattern(std::make_unique<CGPattern>(&style));
        piece->SetName("P");
        std::vector<CGPCtrlPoint*> corners;
        outline = AddPieceOutline(piece, {{{0, 0}, CPK_CORNER, 1}, {{10000, 0}, CPK_CORNER, 1},
                                          {{10000, 6000}, CPK_CORNER, 1}, {{0, 6000}, CPK_CORNER, 1}},
                                  -1, &corners);
        for (CGPCtrlPoint* c : corners) c->m_pPoint->SetPosition(1, Doubled(c->GetPos(0)));
        AddLine({3000, 1000}, {3000, 5000}, true, true);
        AddLine({7000, 3000}, {10000, 4000}, false, true);
    }

    static CPoint Doubled(CPoint p) { return CPoint(p.x * 2, p.y); }

    void AddLine(CPoint a, CPoint b, bool atStart, bool atEnd) {
        std::vector<CGDCtrlPoint*> made;
        CGPAssistantLine* line = AddPieceLine(piece, {{a, CPK_CORNER, 1}, {b, CPK_CORNER, 1}}, false, -1, 0, &made);
        for (CGDCtrlPoint* c : made) c->designPoint->SetPosition(1, Doubled(c->designPoint->GetPosition(0)));
        const CLineEnd free;
        const CLineEnd attached{2, outline, nullptr, nullptr};
        line->SetGradeAttachment(atStart ? attached : free, atEnd ? attached : free);
        line->SetEndNotches(atStart, atEnd, 1, kNotchT, 500, 300);
    }
};

double EndNotchGap(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

}  // namespace

TEST(AamaWriterLineEndNotches, AttachedEndsBecomeNotchesAlongTheLineInEverySize) {
    LineEndPiece fixture;
    const fs::path dir = fs::temp_directory_path() / ("qmkvt_line_end_notches_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path path = dir / "p.dxf";
    exchange::CExportOptions options;
    ASSERT_TRUE(exchange::ExportFile(exchange::FormatRegistry(), path.string(), fixture.style, options, "aama-dxf").Ok());
    CGStyle back;
    std::string error;
    ASSERT_TRUE(ReadAamaDxf(path.string(), AamaImportOptions(), back, error)) << error;
    fs::remove_all(dir);
    ASSERT_EQ(back.GetPatternCount(), 1);
    CGPattern* read = back.GetPatternAt(0);
    // Where each notch stands in M and in L, and the direction of its line.
    struct Expected {
        CPoint at[2];
        CPoint direction;
    } expected[] = {{{{3000, 0}, {6000, 0}}, {0, 1}},
                    {{{3000, 6000}, {6000, 6000}}, {0, 1}},
                    {{{10000, 4000}, {20000, 4000}}, {3, 1}}};
    for (int s = 0; s < 2; ++s) {
        ASSERT_EQ(CountSizeElements(read, s, kNotch), 3) << "size " << s;
        for (const Expected& e : expected) {
            bool found = false;
            for (CGPPrimitive* element : read->GetSizeElements(s)) {
                auto* notch = dynamic_cast<CGPNotchBase*>(element);
                if (!notch || EndNotchGap(notch->CalcPosition(s), e.at[s]) > 20) continue;
                found = true;
                // The notch runs along its line.
                CShapePointsList records;
                ASSERT_TRUE(notch->GetOutline2(s, records));
                ASSERT_FALSE(records.empty());
                const CPoint base = records[0].m_ptBase, tip = records[0].m_ptTip;
                const double dx = double(tip.x) - base.x, dy = double(tip.y) - base.y;
                const double cross = dx * e.direction.y - dy * e.direction.x;
                if (s == 0)
                    EXPECT_LT(std::fabs(cross) / (std::hypot(dx, dy) * std::hypot(e.direction.x, e.direction.y)),
                              0.02)
                        << e.at[s].x << "," << e.at[s].y;
            }
            EXPECT_TRUE(found) << "size " << s << " at " << e.at[s].x << "," << e.at[s].y;
        }
    }
    // The document keeps its elements: no notch was added to it.
    EXPECT_EQ(CountSizeElements(fixture.piece, 0, kNotch), 0);
}

TEST(AamaWriterLineEndNotches, BisectorAngleOfStraightEdgesAndCorners) {
    const CPointList square = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}};
    struct Case {
        CPoint at, toward;
        double degrees;
    } cases[] = {
        {{5000, 0}, {5000, 3000}, 0.0},        // along the inner normal
        {{5000, 0}, {5000, -3000}, 180.0},     // against it
        {{5000, 0}, {8000, 3000}, 315.0},      // 45 degrees off the normal
        {{10000, 10000}, {7000, 7000}, 0.0},   // into a corner along its bisector
    };
    for (const Case& c : cases) {
        const double angle = CAamaWriter::AngleToOutlineBisector(square, c.at, c.toward);
        const double off = std::fmod(std::fabs(angle - c.degrees), 360.0);
        EXPECT_LT(std::min(off, 360.0 - off), 0.5) << c.at.x << "," << c.at.y << " -> " << angle;
    }
}
