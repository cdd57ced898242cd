// Linked darts and pleats: an ordinary dart or pleat on the first piece, a
// linked one at the same place of the second. The linked one is written as
// the notches it puts on its piece, which come back through our importer in
// every size.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "../exchange_test_support.h"
#include "aama_test_pieces.h"
#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/dxf_common/piece_builder.h"
#include "exchange/format_registry.h"
#include "geometry/polyline_distances.h"
#include "model/curves/curve_kinds.h"
#include "model/darts/v_dart.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/pleats/box_pleat.h"
#include "model/pleats/knife_pleat.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

namespace fs = std::filesystem;

// Two pieces 300 x 200 mm in M, L 10 % wider and 5 % longer. The top edge
// has an opening between 100 and 120 mm for a V-dart; a pleat runs from the
// top edge (200 and 215 mm, or 50 mm further right) to the bottom edge.
struct LinkedPiece {
    CGPattern* piece = nullptr;
    CGPOutline* outline = nullptr;
    CGDPoint* mouth[2] = {nullptr, nullptr};
    CGDPoint* ends[4] = {nullptr, nullptr, nullptr, nullptr};   // A, B, C, D

    static CPoint Large(CPoint p) { return CPoint(p.x + p.x / 10, p.y + p.y / 20); }

    CGDPoint* Point(CPoint at) {
        auto p = std::make_unique<CGDPoint>(piece, 0, 1);
        p->SetPosition(0, at);
        p->SetPosition(1, Large(at));
        CGDPoint* raw = p.get();
        piece->AddDesignElement(std::move(p));
        return raw;
    }
    CGDCurve* Line(CGDPoint* a, CGDPoint* b) { return AddAamaTestLine(piece, a, b); }

    LinkedPiece(CGStyle& style, const char* name) {
        piece = style.AddPattern(std::make_unique<CGPattern>(&style));
        piece->SetName(name);
        auto owned = std::make_unique<CGPOutline>(piece);
        const std::pair<CPoint, int> corners[] = {{{0, 0}, CPK_CORNER},         {{10000, 0}, CPK_OPENING_START},
                                                  {{12000, 0}, CPK_OPENING_END}, {{30000, 0}, CPK_CORNER},
                                                  {{30000, 20000}, CPK_CORNER},  {{0, 20000}, CPK_CORNER}};
        for (std::size_t i = 0; i < std::size(corners); ++i) {
            auto cp = std::make_unique<CGPCtrlPoint>();
            cp->m_nKind = corners[i].second;
            cp->m_bGraded = 1;
            cp->m_pPoint = Point(corners[i].first);
            if (i == 1 || i == 2) mouth[i - 1] = cp->m_pPoint;
            owned->AddCtrlPointTail(std::move(cp));
        }
        outline = static_cast<CGPOutline*>(piece->AddElement(std::move(owned)));
        piece->AddSizeElement(-1, outline);
    }

    CGPPrimitive* AddDart(bool linked) {
        CGDPoint* tip = Point({11000, 8000});
        std::unique_ptr<CGPDartGroupV> made;
        if (linked) made = std::make_unique<CGPLinkedVDart>(piece);
        else made = std::make_unique<CGPVDart>(piece);
        made->SetNotchAttributes(0, kNotchT, 500, 300);
        auto* dart = static_cast<CGPDartGroupV*>(piece->AddElement(std::move(made)));
        piece->AddSizeElement(-1, dart);
        dart->SetParams(outline, mouth[0], mouth[1], tip, Line(mouth[0], tip), 800);
        outline->SetModified(-1);
        return dart;
    }

    // kind: 0 knife pleat, 1 hidden box pleat, 2 open box pleat.
    CGPPleat* AddPleat(int kind, bool linked, int x = 20000) {
        const CPoint at[4] = {{x, 0}, {x, 20000}, {x + 1500, 0}, {x + 1500, 20000}};
        for (int i = 0; i < 4; ++i) ends[i] = Point(at[i]);
        std::unique_ptr<CGPPleat> made;
        if (kind == 0) made = linked ? std::unique_ptr<CGPPleat>(std::make_unique<CGPLinkedPleat1>(piece, 0))
                                     : std::make_unique<CGPPleat1>(piece, 0);
        else made = linked ? std::unique_ptr<CGPPleat>(std::make_unique<CGPLinkedPleat2>(piece, 0))
                           : std::make_unique<CGPPleat2>(piece, 0);
        auto* pleat = static_cast<CGPPleat*>(piece->AddElement(std::move(made)));
        piece->AddSizeElement(-1, pleat);
        pleat->SetParams4(0, kNotchT, 500, 300);
        if (kind == 0)
            static_cast<CGPPleatBase1*>(pleat)->SetParamsEx(outline, outline, ends[0], ends[1], ends[2], ends[3],
                                                            Line(ends[0], ends[1]), 0, 0, 0);
        else
            static_cast<CGPPleatBase2*>(pleat)->SetParamsEx(outline, outline, ends[0], ends[1], ends[2], ends[3],
                                                            Line(ends[0], ends[1]), 0, kind == 1 ? 1 : 0);
        outline->SetModified(-1);
        return pleat;
    }
};

struct LinkedPair {
    CGStyle style{"", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM};
    std::unique_ptr<LinkedPiece> plain, linked;
    LinkedPair() {
        style.InsertSize(0, "M", 0, 1, "", 1);
        style.InsertSize(1, "L", 0, 1, "", 0);
        style.SetBaseSize(0);
        plain = std::make_unique<LinkedPiece>(style, "A");
        linked = std::make_unique<LinkedPiece>(style, "B");
    }
};

bool LinkedReadBack(const CGStyle& style, int outputMode, CGStyle& back) {
    const fs::path dir = fs::temp_directory_path() / ("qmkvt_linked_notches_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path path = dir / "p.dxf";
    CAamaWriterOptions o;
    o.outputMode = outputMode;
    exchange::CExportOptions options;
    options.values = AamaWriterOptionValues(o);
    const bool written = exchange::ExportFile(exchange::FormatRegistry(), path.string(), style, options, "aama-dxf").Ok();
    std::string error;
    const bool read = written && ReadAamaDxf(path.string(), AamaImportOptions(), back, error);
    fs::remove_all(dir);
    EXPECT_TRUE(read) << error;
    return read && back.GetPatternCount() == 2;
}

std::vector<CPoint> ReadNotches(const CGPattern* piece, int size) {
    std::vector<CPoint> out;
    for (CGPPrimitive* e : const_cast<CGPattern*>(piece)->GetSizeElements(size))
        if (auto* notch = e->GetType() == kNotch ? dynamic_cast<CGPNotchBase*>(e) : nullptr)
            out.push_back(notch->CalcPosition(size));
    return out;
}

bool HasNotchNear(const std::vector<CPoint>& notches, CPoint at, double tolerance) {
    for (CPoint p : notches)
        if (std::hypot(double(p.x) - at.x, double(p.y) - at.y) <= tolerance) return true;
    return false;
}

}  // namespace

TEST(AamaWriterLinkedNotches, LinkedDartAndKnifePleatNotchesComeBackOnBothPiecesInEverySize) {
    // The linked element's notches stand on its design points, in every
    // size; the knife pleat's second curve gets notches only when the pleat
    // has no partner (an ordinary pleat of its piece, further right).
    struct Case {
        const char* what;
        bool dart;
        bool paired;
        int expected;   // notches read back on the linked piece, -1 unchecked
    } cases[] = {{"dart", true, false, 2}, {"knife pleat", false, false, 4}, {"paired knife pleat", false, true, -1}};
    for (const Case& c : cases) {
        for (int mode : {1, 2}) {
            SCOPED_TRACE(std::string(c.what) + " in output mode " + std::to_string(mode));
            LinkedPair pair;
            std::vector<CGDPoint*> at, absent;
            if (c.dart) {
                auto* plain = static_cast<CGPEdgeDart*>(pair.plain->AddDart(false));
                auto* linked = static_cast<CGPEdgeDart*>(pair.linked->AddDart(true));
                plain->SetLinkedElement(linked);
                linked->SetLinkedElement(plain, 1);
                at = {pair.linked->mouth[0], pair.linked->mouth[1]};
            } else {
                pair.plain->AddPleat(0, false);
                CGPPleat* linked = pair.linked->AddPleat(0, true);
                at = {pair.linked->ends[0], pair.linked->ends[2]};
                if (!c.paired) at.insert(at.end(), {pair.linked->ends[1], pair.linked->ends[3]});
                else absent = {pair.linked->ends[1], pair.linked->ends[3]};
                if (c.paired) {
                    CGPPleat* partner = pair.linked->AddPleat(0, false, 25000);
                    partner->SetPartner(linked);
                    linked->SetLinkedElement(partner, 1);
                }
            }
            CGStyle back;
            ASSERT_TRUE(LinkedReadBack(pair.style, mode, back));
            const CGPattern* first = back.GetPatternAt(0);
            const CGPattern* second = back.GetPatternAt(1);
            for (int s = 0; s < 2; ++s) {
                const std::vector<CPoint> notches = ReadNotches(second, s);
                if (c.expected >= 0) EXPECT_EQ(notches.size(), static_cast<std::size_t>(c.expected)) << "size " << s;
                for (CGDPoint* p : at) {
                    EXPECT_TRUE(HasNotchNear(notches, p->GetPosition(s), 5))
                        << "size " << s << " at (" << p->GetPosition(s).x << ", " << p->GetPosition(s).y << ")";
                }
                for (CGDPoint* p : absent) EXPECT_FALSE(HasNotchNear(notches, p->GetPosition(s), 100)) << "size " << s;
                // The ordinary element's notches stand at the same places
                // of the first piece.
                const std::vector<CPoint> own = ReadNotches(first, s);
                for (int k = 0; k < 2; ++k)
                    EXPECT_TRUE(HasNotchNear(own, at[k]->GetPosition(s), 5)) << "first piece, size " << s;
                // A notch on the first piece for each on the second.
                if (c.expected >= 0) EXPECT_EQ(own.size(), notches.size()) << "first piece, size " << s;
            }
        }
    }
}

TEST(AamaWriterLinkedNotches, LinkedBoxPleatNotchesItsLineEndsAndFoldPoints) {
    // A hidden box pleat: its line ends and its fold point on each curve;
    // an open one: its four fold points per curve. Paired (with an ordinary
    // pleat of the piece further right), the second curve gets none.
    struct Case {
        int kind;
        bool paired;
        int expected;   // the linked pleat's notches
    } cases[] = {{1, false, 6}, {1, true, 3}, {2, false, 8}, {2, true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("box pleat " + std::to_string(c.kind) + (c.paired ? " paired" : " alone"));
        LinkedPair pair;
        pair.plain->AddPleat(c.kind, false);
        auto* linked = static_cast<CGPPleatBase2*>(pair.linked->AddPleat(c.kind, true));
        if (c.paired) {
            CGPPleat* partner = pair.linked->AddPleat(c.kind, false, 25000);
            partner->SetPartner(linked);
            linked->SetLinkedElement(partner, 1);
        }
        linked->Recalc(0);
        const CGPPleatRecord7 record = linked->GetSizeRecord(0);
        CGStyle back;
        ASSERT_TRUE(LinkedReadBack(pair.style, 1, back));
        const CGPattern* second = back.GetPatternAt(1);
        CGPPrimitive* element = nullptr;
        ASSERT_TRUE(const_cast<CGPattern*>(second)->FindSizeElementByType(0, kOutline, element));
        for (int s = 0; s < 2; ++s) {
            std::vector<CPoint> notches = ReadNotches(second, s);
            // The partner's own notches lie from 245 mm on.
            std::erase_if(notches, [&](CPoint p) { return p.x > (s ? 26900 : 24500); });
            EXPECT_EQ(notches.size(), static_cast<std::size_t>(c.expected)) << "size " << s;
            // Every notch on the piece's line of the size.
            CPointList line;
            static_cast<CGPCurve*>(element)->GetPoints(s, line);
            for (CPoint p : notches) EXPECT_LE(PointPolylineDistance(p, line), 5) << "size " << s;
        }
        // In the base size at the fold points on the first curve.
        const std::vector<CPoint> base = ReadNotches(second, 0);
        const std::vector<int> folds = c.kind == 1 ? std::vector<int>{CGPPleatBase2::kRecM1}
                                                   : std::vector<int>{CGPPleatBase2::kRecQ1, CGPPleatBase2::kRecQ3,
                                                                      CGPPleatBase2::kRecP1, CGPPleatBase2::kRecP3};
        for (int k : folds) {
            const CPoint fold(record.m_aPoint[k].x, 0);   // on the straight top edge
            EXPECT_TRUE(HasNotchNear(base, fold, 10)) << "fold point " << k;
        }
    }
}

TEST(AamaWriterLinkedNotches, NotchAnglesAreMeasuredFromTheInwardBisector) {
    // A 100 mm square either way round; at an edge's middle and at a corner
    // the bisector points into the piece, so a line running straight in
    // makes angle 0 and one running straight out 180 degrees.
    const CPointList ccw = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}};
    const CPointList cw = {{0, 0}, {0, 10000}, {10000, 10000}, {10000, 0}, {0, 0}};
    struct Case {
        CPoint h, in, out;
    } cases[] = {{{5000, 0}, {5000, 3000}, {5000, -3000}},
                 {{0, 0}, {2000, 2000}, {-2000, -2000}},
                 {{10000, 5000}, {7000, 5000}, {13000, 5000}}};
    for (const CPointList* outline : {&ccw, &cw}) {
        for (const Case& c : cases) {
            const CPoint v = CAamaWriter::InwardBisectorPoint(*outline, c.h, 100);
            EXPECT_NE(v, c.h);
            EXPECT_TRUE(v.x > 0 && v.x < 10000 && v.y > 0 && v.y < 10000) << v.x << ", " << v.y;
            EXPECT_NEAR(std::remainder(CAamaWriter::InwardNotchAngle(*outline, c.h, c.in, 100), 360.0), 0.0, 0.1);
            EXPECT_NEAR(CAamaWriter::InwardNotchAngle(*outline, c.h, c.out, 100), 180.0, 0.1);
        }
    }
    // A degenerate outline gives no direction and no division by zero.
    EXPECT_EQ(CAamaWriter::InwardNotchAngle({{0, 0}, {0, 0}}, {0, 0}, {100, 0}, 100), 0.0);
}
