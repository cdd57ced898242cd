#include <gtest/gtest.h>
#include <algorithm>

#include "../exchange_test_support.h"
#include "exchange/tiip/tiip_reader.h"
#include "model/marks/notch.h"
#include "geometry/bounds.h"
#include "model/curves/curve_kinds.h"

TEST(TiipReader, CommentSplitsIntoThreeNumbersAndAFourthFlag) {
    const CTiipComment a = ParseTiipComment(" 0,2,1,G ");
    EXPECT_EQ(a.part[1], 2);
    EXPECT_EQ(a.part[2], 1);
    EXPECT_TRUE(a.fourth);
    const CTiipComment b = ParseTiipComment("1,0,0,");
    EXPECT_EQ(b.part[0], 1);
    EXPECT_FALSE(b.fourth);
    EXPECT_EQ(ParseTiipComment("7").part[0], 7);
}

TEST(TiipReader, PerSizeBlocksGiveGradedPiecesWithMarks) {
    CGStyle style;
    std::string error;
    ASSERT_TRUE(ReadTiip(ExchangeFixture("tiip/data/jacket.dxf"), TiipImportOptions(), style, error)) << error;
    EXPECT_EQ(style.GetStyleName(), "JACKET");
    ASSERT_EQ(style.GetSizeCount(), 2);
    EXPECT_EQ(style.GetBaseSize(), 1);
    ASSERT_EQ(style.GetPatternCount(), 2);
    CGPattern* back = FindPiece(style, "BACK");
    ASSERT_NE(back, nullptr);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(CountSizeElements(back, s, kOutline), 1);
        EXPECT_EQ(CountSizeElements(back, s, kNotch), 1);
        EXPECT_EQ(CountSizeElements(back, s, kGrainLine), 1);
        EXPECT_EQ(CountSizeElements(back, s, kDrill), 1);
        EXPECT_EQ(CountSizeElements(back, s, kAssistantLine), 1);
        EXPECT_EQ(CountSizeElements(back, s, kText), 1);
    }
    EXPECT_EQ(back->GetSizeElements(0), back->GetSizeElements(1));
    CGPPrimitive* outline = nullptr;
    ASSERT_TRUE(back->FindSizeElementByType(1, kOutline, outline));
    CCtrlPointPtrs ctrl;
    static_cast<CGPCurve*>(outline)->GetCtrlPoints(ctrl);
    ASSERT_EQ(ctrl.size(), 4u);   // the closing vertex repeats the first
    bool found = false;
    for (CGPCtrlPoint* c : ctrl)
        if (c->GetPos(1) == CPoint(21000, 0)) {
            // Not a grade point: in S it follows the span (0, 0) -> (200, 100)
            // scaled and turned from M's (0, 0) -> (210, 104), not the file.
            EXPECT_EQ(c->GetPos(0), CPoint(20038, -76));
            found = true;
        }
    EXPECT_TRUE(found);
    ASSERT_FALSE(back->GetMaterials().empty());
    EXPECT_EQ(back->GetMaterials()[0].name, " DENIM");
    EXPECT_EQ(back->GetMaterials()[0].pieceCounts, (std::vector<int>{2, 2}));
}

TEST(TiipReader, NotTiipAndCutOffFilesFail) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n0\nPOLYLINE\n8\n1\n0\nENDBLK\n0\nEOF\n", "非TIIP格式文件"},
        {"0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", "非TIIP格式文件"},
        {"0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n0\nTEXT\n", "文件数据不全"},
    };
    for (const Case& c : cases) {
        CTiipReader reader{TiipImportOptions()};
        EXPECT_FALSE(reader.ReadBytes(c.file));
        EXPECT_EQ(reader.GetError(), c.message);
        EXPECT_EQ(reader.TakeStyle(), nullptr);
    }
}

TEST(TiipReader, BlockWithoutPieceOrSizeTextShiftsNoNames) {
    auto block = [](const char* texts, int w) {
        std::string s = std::string("0\nBLOCK\n2\nB\n") + texts + "0\nPOLYLINE\n999\n1,0,0\n8\n1\n";
        for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {w, 50}, {0, 50}})
            s += "0\nVERTEX\n999\n0,1,0,G\n8\n1\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n";
        return s + "0\nSEQEND\n0\nENDBLK\n";
    };
    const std::string file = "0\nSECTION\n2\nBLOCKS\n" +
                             block("0\nTEXT\n10\n0\n20\n0\n1\nPIECE: SLEEVE\n0\nTEXT\n10\n0\n20\n0\n1\nSIZE: S\n", 100) +
                             block("", 70) +
                             block("0\nTEXT\n10\n0\n20\n0\n1\nPIECE: SLEEVE\n0\nTEXT\n10\n0\n20\n0\n1\nSIZE: M\n", 110) +
                             "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n10\n0\n20\n0\n1\nSIZE: M\n0\nENDSEC\n0\nEOF\n";
    CTiipReader reader{TiipImportOptions()};
    ASSERT_TRUE(reader.ReadBytes(file)) << reader.GetError();
    std::unique_ptr<CGStyle> style = reader.TakeStyle();
    CGPattern* sleeve = FindPiece(*style, "SLEEVE");
    ASSERT_NE(sleeve, nullptr);
    CGPPrimitive* outline = nullptr;
    ASSERT_TRUE(sleeve->FindSizeElementByType(1, kOutline, outline));
    CPointList base, small;
    outline->GetPoints(1, base);
    outline->GetPoints(0, small);
    EXPECT_NEAR(GetPointListRect(base).Width(), 11000, 1);
    EXPECT_NEAR(GetPointListRect(small).Width(), 10000, 1);
}

TEST(TiipNotches, FileAngleBecomesTheAngleFromTheInwardBisector) {
    struct Case {
        const char* angle;
        double expected;
    };
    // The notch sits on the bottom side, where the inward bisector runs at
    // 270 degrees in the piece: 360 - 270 - angle, cut to two decimals.
    const Case cases[] = {{"45", 45}, {"45.123", 44.87}, {"-30", 120}, {"0.1", 0.1}, {"-0.05", -0.05}};
    for (const Case& c : cases) {
        std::string file = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nTEXT\n10\n0\n20\n0\n1\nPIECE: YOKE\n"
                           "0\nPOLYLINE\n999\n1,0,0\n8\n1\n";
        for (auto [x, y] : {std::pair{0, 0}, {50, 0}, {100, 0}, {100, 50}, {0, 50}}) {
            file += std::string("0\nVERTEX\n999\n") + (x == 50 ? "0,1,1" : "0,1,0") + "\n8\n1\n10\n" +
                    std::to_string(x) + "\n20\n" + std::to_string(y) + "\n";
            if (x == 50) file += std::string("50\n") + c.angle + "\n";
        }
        file += "0\nSEQEND\n0\nENDBLK\n0\nENDSEC\n0\nEOF\n";
        CTiipReader reader{TiipImportOptions()};
        ASSERT_TRUE(reader.ReadBytes(file)) << reader.GetError();
        std::unique_ptr<CGStyle> style = reader.TakeStyle();
        CGPPrimitive* notch = nullptr;
        ASSERT_TRUE(style->GetPatternAt(0)->FindSizeElementByType(0, kNotch, notch)) << c.angle;
        EXPECT_NEAR(static_cast<CGPNotchBase*>(notch)->GetShapeParams().angle, c.expected, 1e-9) << c.angle;
    }
}

TEST(TiipReader, PointsBetweenGradePointsFollowTheirSpanAfterReading) {
    // The bottom edge runs 200 long in M (the base) and 100 in S; the file
    // puts the point between its grade points off the scaled shape in S
    // (file y runs up, the model's down).
    CGStyle style;
    std::string error;
    ASSERT_TRUE(ReadTiip(ExchangeFixture("tiip/data/regrade.dxf"), TiipImportOptions(), style, error)) << error;
    ASSERT_EQ(style.GetSizeCount(), 2);
    ASSERT_EQ(style.GetBaseSize(), 1);
    CGPattern* back = FindPiece(style, "BACK");
    ASSERT_NE(back, nullptr);
    CGPPrimitive* outline = nullptr;
    ASSERT_TRUE(back->FindSizeElementByType(1, kOutline, outline));
    CCtrlPointPtrs ctrl;
    static_cast<CGPCurve*>(outline)->GetCtrlPoints(ctrl);
    const auto mid = std::find_if(ctrl.begin(), ctrl.end(), [](const CGPCtrlPoint* c) { return !c->m_bGraded; });
    ASSERT_NE(mid, ctrl.end());
    EXPECT_EQ((*mid)->GetPos(1), CPoint(10000, -1000));
    EXPECT_EQ((*mid)->GetPos(0), CPoint(5000, -500));
    CPointList small;
    outline->GetPoints(0, small);
    EXPECT_NE(std::find(small.begin(), small.end(), CPoint(5000, -500)), small.end());
}
