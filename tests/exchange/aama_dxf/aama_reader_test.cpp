#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "../exchange_test_support.h"
#include "exchange/aama_dxf/aama_reader.h"
#include "geometry/bounds.h"
#include "geometry/polylines.h"
#include "model/curves/curve_kinds.h"
#include "model/marks/assistant_line.h"
#include "model/marks/drill_hole.h"
#include "model/marks/notch.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"

namespace {

CGPCtrlPoint* CtrlAt(CGPattern* piece, int size, CPoint at) {
    CGPPrimitive* outline = nullptr;
    if (!piece->FindSizeElementByType(size, kOutline, outline)) return nullptr;
    CCtrlPointPtrs ctrl;
    static_cast<CGPCurve*>(outline)->GetCtrlPoints(ctrl);
    for (CGPCtrlPoint* c : ctrl)
        if (c->GetPos(size) == at) return c;
    return nullptr;
}

std::string ReadFixtureBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(AamaReader, GradedPieceWithRulesMarksAndTexts) {
    CGStyle style;
    std::string error;
    ASSERT_TRUE(ReadAamaDxf(ExchangeFixture("aama_dxf/data/coat.dxf"), AamaImportOptions(), style, error)) << error;
    EXPECT_EQ(style.GetStyleName(), "COAT");
    ASSERT_EQ(style.GetSizeCount(), 3);
    EXPECT_EQ(style.GetSize(0)->GetName(), "S");
    EXPECT_EQ(style.GetSize(2)->GetName(), "L");
    EXPECT_EQ(style.GetBaseSize(), 1);
    ASSERT_EQ(style.GetPatternCount(), 1);
    CGPattern* piece = style.GetPatternAt(0);
    EXPECT_EQ(piece->GetName(), "FRONT");
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(CountSizeElements(piece, s, kOutline), 1) << s;
        EXPECT_EQ(CountSizeElements(piece, s, kGrainLine), 1) << s;
        EXPECT_EQ(CountSizeElements(piece, s, kDrill), 1) << s;
        EXPECT_EQ(CountSizeElements(piece, s, kNotch), 2) << s;
        EXPECT_EQ(CountSizeElements(piece, s, kAssistantLine), 1) << s;
        EXPECT_EQ(CountSizeElements(piece, s, kText), 2) << s;
    }
    // Rule 1 at (0, 0): S by (-2, -3) mm, L by (2, 3) mm, y turned over.
    CGPCtrlPoint* corner = CtrlAt(piece, 1, CPoint(0, 0));
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetPos(0), CPoint(-200, 300));
    EXPECT_EQ(corner->GetPos(2), CPoint(200, -300));
    EXPECT_EQ(corner->m_nKind, CPK_SEGMENT_END);   // a graded turn point
    // The notch at (50, 0) mm lies on a span: it gets a control point there,
    // placed in the other sizes between its graded neighbours.
    CGPCtrlPoint* notchPoint = CtrlAt(piece, 1, CPoint(5000, 0));
    ASSERT_NE(notchPoint, nullptr);
    EXPECT_EQ(notchPoint->GetPos(0), CPoint(5000, 300));
    // Rule 4, given as three pairs on one line.
    CGPCtrlPoint* top = CtrlAt(piece, 1, CPoint(0, -15000));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetPos(0), CPoint(-200, -15300));
    // The drill hole follows rule 6; its radius is half the diameter given.
    for (const CGPPrimitive* e : piece->GetSizeElements(1))
        if (e->GetType() == kDrill) {
            auto* anchor = dynamic_cast<CGDPoint*>(e->GetAnchor());
            ASSERT_NE(anchor, nullptr);
            EXPECT_EQ(anchor->GetPosition(1), CPoint(3000, -10000));
            EXPECT_EQ(anchor->GetPosition(0), CPoint(3000, -9900));
        }
    // The two-point internal line numbered at its start moves as a whole by rule 5.
    for (const CGPPrimitive* e : piece->GetSizeElements(1))
        if (auto* line = dynamic_cast<const CGPAssistantLine*>(e)) {
            auto* curve = dynamic_cast<CGDCurve*>(line->GetDesignCurve());
            ASSERT_NE(curve, nullptr);
            CtrlPointList ctrl;
            curve->GetCtrlPoints(ctrl);
            ASSERT_EQ(ctrl.size(), 2u);
            EXPECT_EQ(ctrl[0]->designPoint->GetPosition(0).x, ctrl[0]->designPoint->GetPosition(1).x - 100);
            EXPECT_EQ(ctrl[1]->designPoint->GetPosition(0).x, ctrl[1]->designPoint->GetPosition(1).x - 100);
        }
    ASSERT_EQ(piece->GetMaterials().size(), 2u);
    EXPECT_EQ(piece->GetMaterials()[0].name, " SHELL");
    EXPECT_EQ(piece->GetMaterials()[1].name, " LINING");
    EXPECT_EQ(piece->GetMaterials()[0].pieceCounts, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(piece->GetMaterials()[1].pieceCounts, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(piece->GetDescription(), " cut on fold");
}

TEST(AamaReader, BaseSizeOnlyShowsTheBaseElementsInEverySize) {
    AamaImportOptions o;
    o.baseSizeOnly = true;
    CGStyle style;
    std::string error;
    ASSERT_TRUE(ReadAamaDxf(ExchangeFixture("aama_dxf/data/coat.dxf"), o, style, error)) << error;
    CGPCtrlPoint* corner = CtrlAt(style.GetPatternAt(0), 1, CPoint(0, 0));
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetPos(0), CPoint(0, 0));
    EXPECT_EQ(corner->GetPos(2), CPoint(0, 0));
}

TEST(AamaReader, WithoutRuleFileBlocksOfEachSizeMergeIntoGradedPieces) {
    // Two blocks of one piece in S and M, no rule file beside the bytes' path.
    auto block = [](const char* size, int w) {
        std::string s = "0\nBLOCK\n2\nP\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nPIECE NAME: BODICE\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSIZE: ";
        s += size;
        s += "\n0\nPOLYLINE\n8\n1\n66\n1\n70\n1\n";
        for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {w, 100}, {0, 100}})
            s += "0\nVERTEX\n8\n1\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n";
        return s + "0\nSEQEND\n0\nENDBLK\n";
    };
    const std::string file = "0\nSECTION\n2\nBLOCKS\n" + block("S", 100) + block("M", 110) +
                             "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSAMPLE SIZE: M\n0\nENDSEC\n0\nEOF\n";
    CAamaReader reader{AamaImportOptions()};
    ASSERT_TRUE(reader.ReadBytes(file, "/nonexistent/bodice.dxf")) << reader.GetError();
    std::unique_ptr<CGStyle> style = reader.TakeStyle();
    ASSERT_EQ(style->GetSizeCount(), 2);
    EXPECT_EQ(style->GetBaseSize(), 1);
    ASSERT_EQ(style->GetPatternCount(), 1);
    CGPCtrlPoint* corner = CtrlAt(style->GetPatternAt(0), 1, CPoint(11000, 0));
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetPos(0), CPoint(10000, 0));
    std::vector<CGPPrimitive*> small = style->GetPatternAt(0)->GetSizeElements(0);
    std::vector<CGPPrimitive*> base = style->GetPatternAt(0)->GetSizeElements(1);
    std::sort(small.begin(), small.end());
    std::sort(base.begin(), base.end());
    EXPECT_EQ(small, base);
}

TEST(AamaReader, BlockWithoutNamesDoesNotShiftTheNamesAfterIt) {
    const std::string file =
        "0\nSECTION\n2\nBLOCKS\n"
        "0\nBLOCK\n0\nPOLYLINE\n8\n1\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n50\n20\n0\n0\nVERTEX\n10\n50\n20\n50\n0\nSEQEND\n0\nENDBLK\n"
        "0\nBLOCK\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nPIECE NAME: SLEEVE\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSIZE: M\n"
        "0\nPOLYLINE\n8\n1\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n60\n20\n0\n0\nVERTEX\n10\n60\n20\n60\n0\nSEQEND\n0\nENDBLK\n"
        "0\nENDSEC\n0\nEOF\n";
    CAamaReader reader{AamaImportOptions()};
    ASSERT_TRUE(reader.ReadBytes(file, "/nonexistent/x.dxf")) << reader.GetError();
    std::unique_ptr<CGStyle> style = reader.TakeStyle();
    ASSERT_EQ(style->GetPatternCount(), 1);
    CGPattern* sleeve = FindPiece(*style, "SLEEVE");
    ASSERT_NE(sleeve, nullptr);
    // Its own block (60 mm), not the nameless one before it (50 mm).
    EXPECT_GE(sleeve->GetSizeBoundRect(0).Width(), 6000);
}

TEST(AamaReader, DamagedRuleFileFailsTheImport) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qmkvt_aama_rule_test";
    std::filesystem::create_directories(dir);
    const std::string dxf = ReadFixtureBytes(ExchangeFixture("aama_dxf/data/coat.dxf"));
    std::ofstream((dir / "coat.rul").string()) << "SIZE LIST: S M L\nSAMPLE SIZE: M\nRULE: DELTA 200000\n1, 1\n";
    CAamaReader reader{AamaImportOptions()};
    EXPECT_FALSE(reader.ReadBytes(dxf, (dir / "coat.dxf").string()));
    EXPECT_NE(reader.GetError().find("200000"), std::string::npos);
    EXPECT_EQ(reader.TakeStyle(), nullptr);
    std::filesystem::remove_all(dir);
}

TEST(AamaReader, FileWithoutBlocksIsNotAama) {
    CAamaReader reader{AamaImportOptions()};
    EXPECT_FALSE(reader.ReadBytes("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", "/nonexistent/x.dxf"));
    EXPECT_EQ(reader.GetError(), "非AAMA/ASTM格式文件");
    CAamaReader cut{AamaImportOptions()};
    EXPECT_FALSE(cut.ReadBytes("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n0\nLINE\n8\n1\n", "/nonexistent/x.dxf"));
    EXPECT_EQ(cut.GetError(), "文件数据不全");
}

namespace {

// One piece with a closed cut line (layer 1) 100 x 60 mm and a closed sew
// line (layer 14) inset by the given widths (left, bottom, right, top).
std::string AamaTwoLineFile(int left, int bottom, int right, int top) {
    auto poly = [](int layer, std::vector<std::pair<int, int>> pts) {
        std::string s = "0\nPOLYLINE\n8\n" + std::to_string(layer) + "\n66\n1\n70\n1\n";
        for (auto [x, y] : pts) s += "0\nVERTEX\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n";
        return s + "0\nSEQEND\n";
    };
    return "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nPIECE NAME: CUFF\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSIZE: M\n" +
           poly(1, {{0, 0}, {100, 0}, {100, 60}, {0, 60}}) +
           poly(14, {{left, bottom}, {100 - right, bottom}, {100 - right, 60 - top}, {left, 60 - top}}) +
           "0\nENDBLK\n0\nENDSEC\n0\nEOF\n";
}

}  // namespace

TEST(AamaSeam, CutLineBecomesSeamWidthsOnTheSewLine) {
    struct Case {
        int left, bottom, right, top;
    };
    for (const Case& c : {Case{10, 10, 10, 10}, Case{10, 5, 15, 20}}) {
        AamaImportOptions o;
        o.seamAllowance = true;
        CAamaReader reader(o);
        ASSERT_TRUE(reader.ReadBytes(AamaTwoLineFile(c.left, c.bottom, c.right, c.top), "/nonexistent/cuff.dxf"))
            << reader.GetError();
        std::unique_ptr<CGStyle> style = reader.TakeStyle();
        CGPattern* piece = style->GetPatternAt(0);
        // The sew line is the outline, the cut line went into the seam records.
        EXPECT_EQ(CountSizeElements(piece, 0, kAssistantLine), 0);
        CGPPrimitive* outline = nullptr;
        ASSERT_TRUE(piece->FindSizeElementByType(0, kOutline, outline));
        auto* curve = static_cast<CGPCurve*>(outline);
        CPointList seam, net;
        curve->GetSeamLinePoints(0, seam);
        curve->GetPoints(0, net);
        EXPECT_NE(seam, net);
        const CRect box = GetPointListRect(seam);
        EXPECT_NEAR(box.left, 0, 50) << c.left;
        EXPECT_NEAR(box.right, 10000, 50) << c.right;
        EXPECT_NEAR(box.top, -6000, 50) << c.top;
        EXPECT_NEAR(box.bottom, 0, 50) << c.bottom;
    }
    // Without the option the cut line stays the outline and the sew line an internal line.
    CAamaReader plain{AamaImportOptions()};
    ASSERT_TRUE(plain.ReadBytes(AamaTwoLineFile(10, 10, 10, 10), "/nonexistent/cuff.dxf"));
    std::unique_ptr<CGStyle> style = plain.TakeStyle();
    EXPECT_EQ(CountSizeElements(style->GetPatternAt(0), 0, kAssistantLine), 1);
    CGPPrimitive* outline = nullptr;
    ASSERT_TRUE(style->GetPatternAt(0)->FindSizeElementByType(0, kOutline, outline));
    CPointList seam, net;
    outline->GetSeamLinePoints(0, seam);
    outline->GetPoints(0, net);
    EXPECT_EQ(GetPointListRect(seam), GetPointListRect(net));
}

TEST(AamaReader, PieceWithoutOutlineIsDroppedWithAWarning) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qmkvt_aama_warning_test";
    std::filesystem::create_directories(dir);
    const std::string file =
        "0\nSECTION\n2\nBLOCKS\n"
        "0\nBLOCK\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nPIECE NAME: GOOD\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSIZE: M\n"
        "0\nPOLYLINE\n8\n1\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n60\n20\n0\n0\nVERTEX\n10\n60\n20\n60\n0\nSEQEND\n0\nENDBLK\n"
        "0\nBLOCK\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nPIECE NAME: BAD\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSIZE: M\n"
        "0\nLINE\n8\n8\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDBLK\n0\nENDSEC\n0\nEOF\n";
    std::ofstream((dir / "two.dxf").string()) << file;
    CGStyle style;
    std::string error;
    ASSERT_TRUE(ReadAamaDxf((dir / "two.dxf").string(), AamaImportOptions(), style, error));
    EXPECT_EQ(style.GetPatternCount(), 1);
    EXPECT_NE(FindPiece(style, "GOOD"), nullptr);
    EXPECT_EQ(error, "BAD纸样数据错误! 纸样被删除!\n");
    std::filesystem::remove_all(dir);
}

TEST(AamaReader, PieceTurnsSoThatItsGrainLineIsSquare) {
    struct Case {
        const char* grainEnd;   // from (10, 10) mm
        double turn;            // expected rotation, radians, sign free
    };
    for (const Case& c : {Case{"60\n21\n60", 0.7853981634}, Case{"10\n21\n60", 0.0}}) {
        const std::string file =
            std::string("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nPIECE NAME: P\n") +
            "0\nPOLYLINE\n8\n1\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n80\n20\n0\n0\nVERTEX\n10\n80\n20\n80\n0\nSEQEND\n" +
            "0\nLINE\n8\n7\n10\n10\n20\n10\n11\n" + c.grainEnd + "\n0\nENDBLK\n0\nENDSEC\n0\nEOF\n";
        CAamaReader reader{AamaImportOptions()};
        ASSERT_TRUE(reader.ReadBytes(file, "/nonexistent/p.dxf")) << reader.GetError();
        std::unique_ptr<CGStyle> style = reader.TakeStyle();
        EXPECT_NEAR(std::fabs(style->GetPatternAt(0)->GetRotationAngle()), c.turn, 1e-6) << c.grainEnd;
    }
}

namespace {

// Direction of the notch's mark in the size, in degrees of the file's
// coordinates (y up), from the mark's base to its tip.
double AamaNotchFileDirection(CGPPrimitive* e, int size) {
    auto* notch = static_cast<CGPNotchBase*>(e);
    CShapePointsList marks;
    if (!notch->GetOutline2(size, marks) || marks.empty()) return -1000;
    const CGPShapePoints& m = marks.front();
    const double deg = std::atan2(-(double(m.m_ptTip.y) - m.m_ptBase.y), double(m.m_ptTip.x) - m.m_ptBase.x) * 180.0 / M_PI;
    return deg < 0 ? deg + 360 : deg;
}

}  // namespace

TEST(AamaNotches, FileAnglePointsTheNotchTheWayTheFileDrawsIt) {
    struct Case {
        const char* notch;    // x, y and the optional angle group of the POINT
        double pieceAngle;    // the notch's angle on the piece
        double direction;     // where its mark points, file degrees
    };
    const Case cases[] = {
        {"10\n0\n20\n30\n50\n45\n", 315, 45},    // left side: the bisector runs along +x
        {"10\n50\n20\n0\n50\n45\n", 45, 45},     // bottom: the bisector runs along +y of the file
        {"10\n50\n20\n0\n50\n0\n", 90, 0},       // angle 0 given: along +x of the file
        {"10\n50\n20\n0\n", 0, 90},              // no angle: square to the line, inward
    };
    for (const Case& c : cases) {
        const std::string file =
            std::string("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nPIECE NAME: P\n") +
            "0\nPOLYLINE\n8\n1\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n100\n20\n0\n0\nVERTEX\n10\n100\n20\n60\n"
            "0\nVERTEX\n10\n0\n20\n60\n0\nSEQEND\n0\nLINE\n8\n7\n10\n10\n20\n10\n11\n80\n21\n10\n"
            "0\nPOINT\n8\n4\n" + c.notch + "0\nENDBLK\n0\nENDSEC\n0\nEOF\n";
        CAamaReader reader{AamaImportOptions()};
        ASSERT_TRUE(reader.ReadBytes(file, "/nonexistent/p.dxf")) << reader.GetError();
        std::unique_ptr<CGStyle> style = reader.TakeStyle();
        CGPattern* piece = style->GetPatternAt(0);
        CGPPrimitive* notch = nullptr;
        ASSERT_TRUE(piece->FindSizeElementByType(0, kNotch, notch)) << c.notch;
        EXPECT_NEAR(static_cast<CGPNotchBase*>(notch)->GetShapeParams().angle, c.pieceAngle, 1e-6) << c.notch;
        EXPECT_NEAR(AamaNotchFileDirection(notch, 0), c.direction, 0.5) << c.notch;
    }
}

TEST(AamaNotches, AngleToPieceStaysWithinOneTurn) {
    const CPoint x(0, 0);
    EXPECT_NEAR(CAamaReader::NotchAngleToPiece(x, CPoint(100, 0), 45, 100), 315, 1e-9);
    EXPECT_NEAR(CAamaReader::NotchAngleToPiece(x, CPoint(0, -100), 45, 100), 45, 1e-6);
    EXPECT_NEAR(CAamaReader::NotchAngleToPiece(x, CPoint(0, 100), -400, 100), 310, 1e-6);
    const double huge = CAamaReader::NotchAngleToPiece(x, CPoint(100, 0), 1e300, 100);
    EXPECT_TRUE(huge > -360 && huge < 360);
}

TEST(AamaGradePoints, NestWithoutRulesGradesPointsBetweenTurnPointsAndKeepsTheFold) {
    // Size S: a 100 x 100 mm square; size M (the base): 110 wide with a curve
    // point in the middle of its top side. Both fold on their right side.
    auto block = [](const char* size, int w, bool middle) {
        std::string s = "0\nBLOCK\n2\nP\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nPIECE NAME: BACK\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSIZE: ";
        s += size;
        s += "\n0\nPOLYLINE\n8\n1\n66\n1\n70\n1\n";
        std::vector<std::pair<int, int>> pts = {{0, 0}, {w, 0}, {w, 100}};
        if (middle) pts.push_back({w / 2, 100});
        pts.push_back({0, 100});
        for (auto [x, y] : pts) s += "0\nVERTEX\n8\n1\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n";
        s += "0\nSEQEND\n";
        if (middle) s += "0\nPOINT\n8\n3\n10\n" + std::to_string(w / 2) + "\n20\n100\n";
        s += "0\nLINE\n8\n6\n10\n" + std::to_string(w) + "\n20\n0\n11\n" + std::to_string(w) + "\n21\n100\n";
        return s + "0\nENDBLK\n";
    };
    const std::string file = "0\nSECTION\n2\nBLOCKS\n" + block("S", 100, false) + block("M", 110, true) +
                             "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSAMPLE SIZE: M\n0\nENDSEC\n0\nEOF\n";
    CAamaReader reader{AamaImportOptions()};
    ASSERT_TRUE(reader.ReadBytes(file, "/nonexistent/back.dxf")) << reader.GetError();
    std::unique_ptr<CGStyle> style = reader.TakeStyle();
    ASSERT_EQ(style->GetPatternCount(), 1);
    CGPattern* piece = style->GetPatternAt(0);
    // The turn points became grade points, the curve point did not.
    CGPCtrlPoint* middle = CtrlAt(piece, 1, CPoint(5500, -10000));
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->m_bGraded, 0);
    CGPCtrlPoint* corner = CtrlAt(piece, 1, CPoint(0, -10000));
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->m_bGraded, 1);
    EXPECT_EQ(corner->GetPos(0), CPoint(0, -10000));
    // In S the middle point keeps its place between the graded corners.
    EXPECT_EQ(middle->GetPos(0), CPoint(5000, -10000));
    // The fold's points sit on the outline and follow each size.
    ASSERT_TRUE(piece->IsSymmetric());
    CGDPoint* a = nullptr;
    CGDPoint* b = nullptr;
    piece->GetSymmetryAxis(a, b);
    CGPPrimitive* outline = nullptr;
    ASSERT_TRUE(piece->FindSizeElementByType(1, kOutline, outline));
    EXPECT_NE(static_cast<CGPCurve*>(outline)->FindCtrlPointByPoint(a), nullptr);
    EXPECT_NE(static_cast<CGPCurve*>(outline)->FindCtrlPointByPoint(b), nullptr);
    for (CGDPoint* p : {a, b}) {
        EXPECT_EQ(p->GetPosition(1).x, 11000);
        EXPECT_EQ(p->GetPosition(0).x, 10000);
    }
}

namespace {

std::string AamaPolyline(int layer, const std::vector<std::pair<int, int>>& pts, bool closed) {
    std::string s = "0\nPOLYLINE\n8\n" + std::to_string(layer) + "\n66\n1\n70\n" + (closed ? "1" : "0") + "\n";
    for (auto [x, y] : pts) s += "0\nVERTEX\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n";
    return s + "0\nSEQEND\n";
}

std::string AamaOneBlockFile(const std::string& entities, const char* author) {
    return "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nPIECE NAME: P\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSIZE: M\n" +
           entities + "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nAUTHOR: " + author +
           "\n0\nENDSEC\n0\nEOF\n";
}

// The style of a one-block file; null (with a failure) when it cannot be read.
std::unique_ptr<CGStyle> AamaImportBlock(const std::string& entities, bool seamAllowance) {
    AamaImportOptions o;
    o.seamAllowance = seamAllowance;
    CAamaReader reader(o);
    if (!reader.ReadBytes(AamaOneBlockFile(entities, "ACME"), "/nonexistent/p.dxf")) {
        ADD_FAILURE() << reader.GetError();
        return nullptr;
    }
    return reader.TakeStyle();
}

}  // namespace

TEST(AamaSewLineBlocks, SecondSetOfLinesGivesTheOutlineUnlessTheWriterIsSolvane) {
    // A square on layer 1 and, on layer 84, the same with a peak on its top
    // side; the peak is a vertex only the second set has.
    const std::string entities = AamaPolyline(1, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true) +
                                 AamaPolyline(84, {{0, 0}, {100, 0}, {100, 100}, {50, 110}, {0, 100}}, true);
    struct Case {
        const char* author;
        std::size_t points;
    };
    for (const Case& c : {Case{"ACME CAD", 5}, Case{"SOLVANE", 4}}) {
        CAamaReader reader{AamaImportOptions()};
        ASSERT_TRUE(reader.ReadBytes(AamaOneBlockFile(entities, c.author), "/nonexistent/p.dxf")) << reader.GetError();
        std::unique_ptr<CGStyle> style = reader.TakeStyle();
        CGPPrimitive* outline = nullptr;
        ASSERT_TRUE(style->GetPatternAt(0)->FindSizeElementByType(0, kOutline, outline)) << c.author;
        CCtrlPointPtrs ctrl;
        static_cast<CGPCurve*>(outline)->GetCtrlPoints(ctrl);
        EXPECT_EQ(ctrl.size(), c.points) << c.author;
        if (c.points == 5) {
            CGPCtrlPoint* peak = CtrlAt(style->GetPatternAt(0), 0, CPoint(5000, -11000));
            ASSERT_NE(peak, nullptr);
            EXPECT_EQ(peak->m_nKind, CPK_CURVE);
        }
    }
}

TEST(AamaSewLineBlocks, FoldMovesOntoAnOpenSewLineThatBecomesTheOutline) {
    // Cut line 100 x 100 folded on its right side; the sew line runs 10 mm
    // inside and ends on the fold.
    const std::string entities = AamaPolyline(1, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true) +
                                 AamaPolyline(14, {{100, 10}, {10, 10}, {10, 90}, {100, 90}}, false) +
                                 "0\nLINE\n8\n6\n10\n100\n20\n0\n11\n100\n21\n100\n";
    for (bool seam : {true, false}) {
        std::unique_ptr<CGStyle> style = AamaImportBlock(entities, seam);
        ASSERT_NE(style, nullptr);
        CGPattern* piece = style->GetPatternAt(0);
        CGDPoint* a = nullptr;
        CGDPoint* b = nullptr;
        piece->GetSymmetryAxis(a, b);
        ASSERT_TRUE(a && b) << seam;
        std::vector<CPoint> ends = {a->GetPosition(0), b->GetPosition(0)};
        std::sort(ends.begin(), ends.end(), [](CPoint p, CPoint q) { return p.y < q.y; });
        if (seam)
            EXPECT_EQ(ends, (std::vector<CPoint>{CPoint(10000, -9000), CPoint(10000, -1000)}));
        else
            EXPECT_EQ(ends, (std::vector<CPoint>{CPoint(10000, -10000), CPoint(10000, 0)}));
    }
}

TEST(AamaSeamRefine, RecordThatRepeatsItsNeighboursIsDropped) {
    // Sew line with a point in the middle of its bottom side; seam 10 left,
    // 5 bottom, 15 right, 20 top: the middle point's widths equal its neighbours'.
    const std::string entities = AamaPolyline(1, {{0, 0}, {100, 0}, {100, 60}, {0, 60}}, true) +
                                 AamaPolyline(14, {{10, 5}, {50, 5}, {85, 5}, {85, 40}, {10, 40}}, true);
    std::unique_ptr<CGStyle> style = AamaImportBlock(entities, true);
    ASSERT_NE(style, nullptr);
    CGPattern* piece = style->GetPatternAt(0);
    CGPCtrlPoint* middle = CtrlAt(piece, 0, CPoint(5000, -500));
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->m_pSeamRec, nullptr);
    CGPCtrlPoint* corner = CtrlAt(piece, 0, CPoint(1000, -500));
    ASSERT_NE(corner, nullptr);
    ASSERT_NE(corner->m_pSeamRec, nullptr);
    // The seam line still runs along the cut line.
    CGPPrimitive* outline = nullptr;
    ASSERT_TRUE(piece->FindSizeElementByType(0, kOutline, outline));
    CPointList seam;
    outline->GetSeamLinePoints(0, seam);
    const CRect box = GetPointListRect(seam);
    EXPECT_NEAR(box.left, 0, 50);
    EXPECT_NEAR(box.right, 10000, 50);
    EXPECT_NEAR(box.top, -6000, 50);
    EXPECT_NEAR(box.bottom, 0, 50);
}

TEST(AamaSeamRefine, NoSeamAcrossTheFold) {
    // The cut line reaches 5 mm past the fold at x = 100; the sew line ends on it.
    const std::string entities = AamaPolyline(1, {{0, 0}, {105, 0}, {105, 100}, {0, 100}}, true) +
                                 AamaPolyline(14, {{100, 10}, {10, 10}, {10, 90}, {100, 90}}, false) +
                                 "0\nLINE\n8\n6\n10\n100\n20\n0\n11\n100\n21\n100\n";
    std::unique_ptr<CGStyle> style = AamaImportBlock(entities, true);
    ASSERT_NE(style, nullptr);
    CGPattern* piece = style->GetPatternAt(0);
    ASSERT_TRUE(piece->IsSymmetric());
    for (CPoint at : {CPoint(10000, -1000), CPoint(10000, -9000)}) {
        CGPCtrlPoint* c = CtrlAt(piece, 0, at);
        ASSERT_NE(c, nullptr) << at.y;
        ASSERT_NE(c->m_pSeamRec, nullptr) << at.y;
        EXPECT_EQ(std::min(c->m_pSeamRec->m_nWidthIn, c->m_pSeamRec->m_nWidthOut), 0) << at.y;
        EXPECT_EQ(std::max(c->m_pSeamRec->m_nWidthIn, c->m_pSeamRec->m_nWidthOut), 1000) << at.y;
    }
}

TEST(AamaSeamRefine, PieceAsImportedStaysAsItsShadow) {
    AamaImportOptions o;
    o.seamAllowance = true;
    CAamaReader reader(o);
    ASSERT_TRUE(reader.ReadBytes(AamaTwoLineFile(10, 5, 15, 20), "/nonexistent/cuff.dxf")) << reader.GetError();
    std::unique_ptr<CGStyle> style = reader.TakeStyle();
    ASSERT_EQ(style->GetPatternCount(), 2);
    CGPattern* piece = style->GetPatternAt(0);
    CGPattern* shadow = style->GetPatternAt(1);
    int flag = -1;
    CGPattern* partner = nullptr;
    piece->GetLinkedTwin(flag, partner);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(partner, shadow);
    shadow->GetLinkedTwin(flag, partner);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(partner, piece);
    EXPECT_EQ(shadow->IsInWorkArea(), 0);
    // The shadow keeps the cut line as an ordinary internal line; the piece has none.
    EXPECT_EQ(CountSizeElements(shadow, 0, kOutline), 1);
    ASSERT_EQ(CountSizeElements(shadow, 0, kAssistantLine), 1);
    CGPPrimitive* line = nullptr;
    ASSERT_TRUE(shadow->FindSizeElementByType(0, kAssistantLine, line));
    EXPECT_EQ(static_cast<CGPAssistantLine*>(line)->IsTemporary(), 0);
    EXPECT_EQ(CountSizeElements(piece, 0, kAssistantLine), 0);
}

TEST(AamaReader, FoldedNestOpensIntoOneGradedFoldedPiece) {
    AamaImportOptions o;
    o.seamAllowance = true;
    CAamaReader reader(o);
    ASSERT_TRUE(reader.ReadBytes(ReadFixtureBytes(ExchangeFixture("aama_dxf/data/folded_nest.dxf")),
                                 "/nonexistent/folded_nest.dxf"))
        << reader.GetError();
    std::unique_ptr<CGStyle> style = reader.TakeStyle();
    ASSERT_EQ(style->GetSizeCount(), 2);
    ASSERT_EQ(style->GetPatternCount(), 2);   // the piece and its shadow
    CGPattern* piece = style->GetPatternAt(0);
    ASSERT_TRUE(piece->IsSymmetric());
    CGDPoint* a = nullptr;
    CGDPoint* b = nullptr;
    piece->GetSymmetryAxis(a, b);
    EXPECT_EQ(std::min(a->GetPosition(1).y, b->GetPosition(1).y), -9500);
    EXPECT_EQ(a->GetPosition(0).x, 10000);
    EXPECT_EQ(a->GetPosition(1).x, 11000);
    // The peak of the sew line: a curve point, between the graded turn points in S.
    CGPCtrlPoint* peak = CtrlAt(piece, 1, CPoint(5500, -10300));
    ASSERT_NE(peak, nullptr);
    EXPECT_EQ(peak->m_nKind, CPK_CURVE);
    EXPECT_EQ(peak->m_bGraded, 0);
    // S scales the side between the corners at (10, 95) and (w, 95) by 9/10.
    EXPECT_EQ(peak->GetPos(0), CPoint(5050, -10220));
    CGPPrimitive* notch = nullptr;
    ASSERT_TRUE(piece->FindSizeElementByType(1, kNotch, notch));
    EXPECT_NEAR(static_cast<CGPNotchBase*>(notch)->GetShapeParams().angle, 315, 1e-6);
}

TEST(AamaSeam, UniformWidthIsOneRecordAndDifferingSidesAreMeasuredPerEdge) {
    struct Case {
        int top;
        std::size_t records;   // 0: at least two
    };
    for (const Case& c : {Case{10, 1}, Case{30, 0}}) {
        AamaImportOptions o;
        o.seamAllowance = true;
        CAamaReader reader(o);
        ASSERT_TRUE(reader.ReadBytes(AamaTwoLineFile(10, 10, 10, c.top), "/nonexistent/cuff.dxf"))
            << reader.GetError();
        std::unique_ptr<CGStyle> style = reader.TakeStyle();
        CGPattern* piece = style->GetPatternAt(0);
        CGPPrimitive* outline = nullptr;
        ASSERT_TRUE(piece->FindSizeElementByType(0, kOutline, outline));
        CCtrlPointPtrs ctrl;
        static_cast<CGPCurve*>(outline)->GetCtrlPoints(ctrl);
        std::size_t records = 0;
        for (CGPCtrlPoint* p : ctrl) records += p->m_pSeamRec ? 1 : 0;
        if (c.records) EXPECT_EQ(records, c.records) << c.top;
        else EXPECT_GE(records, 2u) << c.top;
        if (!c.records) {
            // The corners on the wide side carry 10 mm on one edge and 30 mm on the other.
            for (CPoint at : {CPoint(1000, -3000), CPoint(9000, -3000)}) {
                CGPCtrlPoint* corner = CtrlAt(piece, 0, at);
                ASSERT_NE(corner, nullptr);
                ASSERT_NE(corner->m_pSeamRec, nullptr) << at.x;
                EXPECT_EQ(std::min(corner->m_pSeamRec->m_nWidthIn, corner->m_pSeamRec->m_nWidthOut), 1000) << at.x;
                EXPECT_EQ(std::max(corner->m_pSeamRec->m_nWidthIn, corner->m_pSeamRec->m_nWidthOut), 3000) << at.x;
            }
        }
        CPointList seam;
        outline->GetSeamLinePoints(0, seam);
        const CRect box = GetPointListRect(seam);
        EXPECT_NEAR(box.left, 0, 50) << c.top;
        EXPECT_NEAR(box.right, 10000, 50) << c.top;
        EXPECT_NEAR(box.top, -6000, 50) << c.top;
        EXPECT_NEAR(box.bottom, 0, 50) << c.top;
    }
}

TEST(AamaSeamRefine, ChamferedCutCornerGetsTheCornerTypeThatFollowsIt) {
    // Cut line 100 x 60 mm with its corner (100, 0) cut off from (90, 0) to
    // (100, 10); the sew line lies 10 mm inside. Measured widths give a mitre
    // at that corner, 7 mm off the cut line; a corner type must take it there.
    const std::string cut = AamaPolyline(1, {{0, 0}, {90, 0}, {100, 10}, {100, 60}, {0, 60}}, true);
    const std::string sew = AamaPolyline(14, {{10, 10}, {90, 10}, {90, 50}, {10, 50}}, true);
    struct Case {
        const char* what;
        std::string extra;
        bool fitted;
    };
    for (const Case& c : {Case{"plain corner", "", true},
                          Case{"notch on the corner", "0\nPOINT\n8\n4\n10\n90\n20\n10\n", false}}) {
        std::unique_ptr<CGStyle> style = AamaImportBlock(cut + sew + c.extra, true);
        ASSERT_NE(style, nullptr) << c.what;
        CGPattern* piece = style->GetPatternAt(0);
        CGPCtrlPoint* corner = CtrlAt(piece, 0, CPoint(9000, -1000));
        ASSERT_NE(corner, nullptr) << c.what;
        CGPPrimitive* outline = nullptr;
        ASSERT_TRUE(piece->FindSizeElementByType(0, kOutline, outline));
        CPointList seam;
        outline->GetSeamLinePoints(0, seam);
        // The seam line against the chamfer's middle (95, 5): within 1 mm once fitted.
        const double off = DistancePointPolyline(CPoint(9500, -500), seam);
        if (c.fitted) {
            ASSERT_NE(corner->m_pSeamRec, nullptr) << c.what;
            EXPECT_NE(corner->m_pSeamRec->m_nType, 1) << c.what;
            EXPECT_LT(off, 100) << c.what;
        } else {
            EXPECT_TRUE(!corner->m_pSeamRec || corner->m_pSeamRec->m_nType == 1) << c.what;
            EXPECT_GT(off, 400) << c.what;
        }
        // The other corners keep their mitres.
        const CGPCtrlPoint* other = CtrlAt(piece, 0, CPoint(1000, -1000));
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(!other->m_pSeamRec || other->m_pSeamRec->m_nType == 1) << c.what;
    }
}

namespace {

// A block of one piece in one size: a closed cut line through the points
// (file units, y up) and any further entities.
std::string AamaSizeBlock(const std::string& piece, const std::string& size, const std::vector<std::pair<int, int>>& pts,
                          const std::string& extra = "") {
    std::string s = "0\nBLOCK\n2\nB\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nPIECE NAME: " + piece +
                    "\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSIZE: " + size + "\n";
    if (!pts.empty()) s += AamaPolyline(1, pts, true);
    return s + extra + "0\nENDBLK\n";
}

std::unique_ptr<CGStyle> AamaReadNest(const std::string& blocks, const std::string& sample, std::string& warnings) {
    const std::string file = "0\nSECTION\n2\nBLOCKS\n" + blocks +
                             "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSAMPLE SIZE: " + sample +
                             "\n0\nENDSEC\n0\nEOF\n";
    CAamaReader reader{AamaImportOptions()};
    if (!reader.ReadBytes(file, "/nonexistent/nest.dxf")) {
        ADD_FAILURE() << reader.GetError();
        return nullptr;
    }
    warnings = reader.GetWarnings();
    return reader.TakeStyle();
}

CGPattern* AamaPieceNamed(CGStyle& style, const std::string& name) {
    for (int i = 0; i < style.GetPatternCount(); ++i)
        if (style.GetPatternAt(i)->GetName() == name) return style.GetPatternAt(i);
    return nullptr;
}

}  // namespace

TEST(AamaMergeSizes, OutlinesListedFromDifferentCornersPairFromTheLowerLeft) {
    // A hexagon of turn points only (more than four: no grade points are
    // chosen), listed in S from another corner than in M, and 10 mm wider.
    const std::vector<std::pair<int, int>> m = {{0, 0}, {100, 0}, {120, 50}, {100, 100}, {0, 100}, {-20, 50}};
    const std::vector<std::pair<int, int>> s = {{110, 0}, {130, 50}, {110, 100}, {0, 100}, {-20, 50}, {0, 0}};
    std::string warnings;
    std::unique_ptr<CGStyle> style = AamaReadNest(AamaSizeBlock("P", "S", s) + AamaSizeBlock("P", "M", m), "M", warnings);
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(style->GetBaseSize(), 1);
    CGPattern* piece = style->GetPatternAt(0);
    // Each base corner got the S position of the same corner.
    struct Pair {
        CPoint base, small;
    };
    for (const Pair& p : {Pair{{0, 0}, {0, 0}}, Pair{{10000, 0}, {11000, 0}}, Pair{{12000, -5000}, {13000, -5000}},
                          Pair{{-2000, -5000}, {-2000, -5000}}}) {
        CGPCtrlPoint* c = CtrlAt(piece, 1, p.base);
        ASSERT_NE(c, nullptr) << p.base.x;
        EXPECT_EQ(c->GetPos(0), p.small) << p.base.x;
    }
    EXPECT_TRUE(warnings.empty()) << warnings;
}

TEST(AamaMergeSizes, MissingSizesShowTheBaseOrGiveTheBaseTheirPiece) {
    const std::vector<std::pair<int, int>> sq = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<std::pair<int, int>> big = {{0, 0}, {110, 0}, {110, 110}, {0, 110}};
    const std::string grain = "0\nLINE\n8\n7\n10\n50\n20\n10\n11\n50\n21\n90\n";
    // FRONT in S, M and L, but L's block holds only a grain line; BACK only in M and L.
    const std::string blocks = AamaSizeBlock("FRONT", "S", sq) + AamaSizeBlock("FRONT", "M", big) +
                               AamaSizeBlock("FRONT", "L", {}, grain) + AamaSizeBlock("BACK", "M", big) +
                               AamaSizeBlock("BACK", "L", sq);
    std::string warnings;
    std::unique_ptr<CGStyle> style = AamaReadNest(blocks, "S", warnings);
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(style->GetSizeCount(), 3);
    ASSERT_EQ(style->GetBaseSize(), 0);
    EXPECT_NE(warnings.find("纸样:FRONT号型L不存在，基码作为纸样信息！"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("纸样:BACK基码不存在，号型M作为基码纸样信息！"), std::string::npos) << warnings;
    CGPattern* front = AamaPieceNamed(*style, "FRONT");
    CGPattern* back = AamaPieceNamed(*style, "BACK");
    ASSERT_TRUE(front && back);
    CGPPrimitive* o0 = nullptr;
    CGPPrimitive* o2 = nullptr;
    ASSERT_TRUE(front->FindSizeElementByType(0, kOutline, o0));
    ASSERT_TRUE(front->FindSizeElementByType(2, kOutline, o2));
    EXPECT_EQ(o0, o2);   // L shows the base outline
    CGPPrimitive* b0 = nullptr;
    ASSERT_TRUE(back->FindSizeElementByType(0, kOutline, b0));
    CGPPrimitive* b1 = nullptr;
    ASSERT_TRUE(back->FindSizeElementByType(1, kOutline, b1));
    EXPECT_EQ(b0, b1);   // the base took M's piece
}

TEST(AamaSeamRefine, SizeThatKeptItsOwnOutlineShowsTheBasePieceOnceSeamsAreRecognised) {
    // M (the base): a pentagon of turn points, no grade points chosen; S: a
    // square, whose four turn points become grade points. The outlines cannot
    // pair, so S keeps its own outline until the seam is recognised.
    auto block = [](const char* size, const std::vector<std::pair<int, int>>& cut,
                    const std::vector<std::pair<int, int>>& sew) {
        return AamaSizeBlock("P", size, cut, AamaPolyline(14, sew, true));
    };
    const std::string blocks =
        block("S", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{10, 10}, {90, 10}, {90, 90}, {10, 90}}) +
        block("M", {{0, 0}, {110, 0}, {110, 100}, {55, 130}, {0, 100}}, {{10, 10}, {100, 10}, {100, 90}, {55, 118}, {10, 90}});
    for (bool seam : {false, true}) {
        const std::string file = "0\nSECTION\n2\nBLOCKS\n" + blocks +
                                 "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSAMPLE SIZE: M\n0\nENDSEC\n0\nEOF\n";
        AamaImportOptions o;
        o.seamAllowance = seam;
        CAamaReader reader(o);
        ASSERT_TRUE(reader.ReadBytes(file, "/nonexistent/nest.dxf")) << reader.GetError();
        std::unique_ptr<CGStyle> style = reader.TakeStyle();
        CGPattern* piece = AamaPieceNamed(*style, "P");
        ASSERT_NE(piece, nullptr);
        CGPPrimitive* small = nullptr;
        CGPPrimitive* base = nullptr;
        ASSERT_TRUE(piece->FindSizeElementByType(0, kOutline, small));
        ASSERT_TRUE(piece->FindSizeElementByType(1, kOutline, base));
        if (seam) EXPECT_EQ(small, base);
        else EXPECT_NE(small, base);
    }
}

TEST(AamaBlockPoints, TurnAndCurvePointsBelongToTheLineTheyFollow) {
    // The cut line and the sew line both pass through (50, 100): a turn point
    // of the cut line and a curve point of the sew line.
    auto point = [](int layer, int x, int y) {
        return "0\nPOINT\n8\n" + std::to_string(layer) + "\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n";
    };
    std::string entities = AamaPolyline(1, {{0, 0}, {100, 0}, {100, 100}, {50, 100}, {0, 100}}, true);
    for (auto [x, y] : {std::pair{0, 0}, {100, 0}, {100, 100}, {50, 100}, {0, 100}}) entities += point(2, x, y);
    entities += AamaPolyline(14, {{10, 10}, {90, 10}, {90, 90}, {50, 100}, {10, 90}}, true);
    for (auto [x, y] : {std::pair{10, 10}, {90, 10}, {90, 90}, {10, 90}}) entities += point(2, x, y);
    entities += point(3, 50, 100);
    std::unique_ptr<CGStyle> style = AamaImportBlock(entities, false);
    ASSERT_NE(style, nullptr);
    CGPattern* piece = style->GetPatternAt(0);
    CGPCtrlPoint* onOutline = CtrlAt(piece, 0, CPoint(5000, -10000));
    ASSERT_NE(onOutline, nullptr);
    EXPECT_TRUE(onOutline->m_nKind == CPK_CORNER || onOutline->m_nKind == CPK_SEGMENT_END) << onOutline->m_nKind;
    CGPPrimitive* line = nullptr;
    ASSERT_TRUE(piece->FindSizeElementByType(0, kAssistantLine, line));
    auto* curve = dynamic_cast<CGDCurve*>(static_cast<CGPAssistantLine*>(line)->GetDesignCurve());
    ASSERT_NE(curve, nullptr);
    CtrlPointList ctrl;
    curve->GetCtrlPoints(ctrl);
    int kind = -1;
    for (CGDCtrlPoint* c : ctrl)
        if (c->designPoint && c->designPoint->GetPosition(0) == CPoint(5000, -10000)) kind = c->kind;
    EXPECT_TRUE(kind == 2 || kind == 4) << kind;
}
