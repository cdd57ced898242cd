#include <gtest/gtest.h>

#include "../exchange_test_support.h"
#include "exchange/autocad_dxf/autocad_reader.h"
#include "geometry/bounds.h"
#include "model/curves/curve_kinds.h"
#include "model/structure/design_curve.h"

namespace {

AutoCadImportOptions MillimetrePieces() {
    AutoCadImportOptions o;
    o.unit = 0;
    return o;
}

std::string AcadGroups(std::initializer_list<std::pair<int, std::string>> groups) {
    std::string s;
    for (const auto& g : groups) s += std::to_string(g.first) + "\n" + g.second + "\n";
    return s;
}

}  // namespace

TEST(AcadReader, EzdxfFileGivesTwoPlacedPiecesWithTheirElements) {
    CGStyle style;
    std::string error;
    ASSERT_TRUE(ReadAutoCadDxf(ExchangeFixture("autocad_dxf/data/pieces.dxf"), MillimetrePieces(), style, error))
        << error;
    ASSERT_EQ(style.GetPatternCount(), 2);
    ASSERT_EQ(style.GetSizeCount(), 1);
    EXPECT_EQ(style.GetSize(0)->GetName(), "M");
    // Blocks are numbered in file order; each lies at its INSERT's point.
    CGPattern* front = style.GetPatternAt(0);
    CGPattern* back = style.GetPatternAt(1);
    EXPECT_EQ(front->GetPlacementOffset(), CPoint(0, 0));
    EXPECT_EQ(back->GetPlacementOffset(), CPoint(30000, 0));
    EXPECT_EQ(CountSizeElements(front, 0, kOutline), 1);
    EXPECT_EQ(CountSizeElements(back, 0, kOutline), 1);
    // LINE, ARC, CIRCLE, ELLIPSE, SPLINE and the open POLYLINE become internal lines.
    EXPECT_EQ(CountSizeElements(front, 0, kAssistantLine), 6);
    EXPECT_EQ(CountSizeElements(front, 0, kText), 3);
    EXPECT_EQ(CountSizeElements(front, 0, kGrainLine), 1);
    // The bulged edge of FRONT adds an arc point; BACK's outline has one too.
    CGPPrimitive* outline = nullptr;
    ASSERT_TRUE(front->FindSizeElementByType(0, kOutline, outline));
    CCtrlPointPtrs ctrl;
    static_cast<CGPCurve*>(outline)->GetCtrlPoints(ctrl);
    ASSERT_EQ(ctrl.size(), 5u);
    int arcs = 0;
    for (CGPCtrlPoint* c : ctrl) arcs += c->m_nKind == CPK_ARC ? 1 : 0;
    EXPECT_EQ(arcs, 1);
    CPointList points;
    static_cast<CGPCurve*>(outline)->GetPoints(0, points);
    const CRect box = GetPolylineRect(points);
    EXPECT_GE(box.Width(), 20000);
    EXPECT_NEAR(box.Height(), 30000, 5);
}

TEST(AcadReader, StructureLinesFollowNestedInsertsAtSummedOffsets) {
    AutoCadImportOptions o = MillimetrePieces();
    o.importKind = 1;
    CGStyle style;
    std::string error;
    ASSERT_TRUE(ReadAutoCadDxf(ExchangeFixture("autocad_dxf/data/pieces.dxf"), o, style, error)) << error;
    EXPECT_EQ(style.GetPatternCount(), 0);
    // DOT's line (0,0)-(0,2) inserted at (1,1) in LOGO, LOGO at (100,100) in FRONT, FRONT at (0,0).
    bool found = false;
    for (int i = 0; i < style.GetDesignElementCount(); ++i) {
        auto* curve = dynamic_cast<CGDCurve*>(style.GetDesignElementAt(i));
        if (!curve) continue;
        CPointList pts;
        curve->CalcPoints(0, pts);
        if (pts.size() == 2 && pts.front() == CPoint(10100, -10100) && pts.back() == CPoint(10100, -10300)) found = true;
    }
    EXPECT_TRUE(found);
}

TEST(AcadReader, SelfInsertingAndTooDeepBlocksFailCleanly) {
    const std::string self = AcadGroups({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "A"}, {0, "LINE"}, {8, "0"},
                                         {10, "0"}, {20, "0"}, {11, "50"}, {21, "50"}, {0, "INSERT"}, {2, "B"},
                                         {10, "1"}, {20, "1"}, {0, "ENDBLK"}, {0, "BLOCK"}, {2, "B"}, {0, "INSERT"},
                                         {2, "A"}, {10, "1"}, {20, "1"}, {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "EOF"}});
    for (int kind : {0, 1}) {
        AutoCadImportOptions o = MillimetrePieces();
        o.importKind = kind;
        CAutoCADReader reader(o);
        EXPECT_FALSE(reader.ReadBytes(self));
        EXPECT_NE(reader.GetError().find("插入了自身"), std::string::npos);
        EXPECT_EQ(reader.TakeStyle(), nullptr);
    }
    // A chain one block longer than the limit.
    std::string deep = AcadGroups({{0, "SECTION"}, {2, "BLOCKS"}});
    for (int i = 0; i <= autocad_import::kMaxInsertDepth; ++i) {
        deep += AcadGroups({{0, "BLOCK"}, {2, "B" + std::to_string(i)}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "50"},
                            {21, "50"}});
        if (i < autocad_import::kMaxInsertDepth)
            deep += AcadGroups({{0, "INSERT"}, {2, "B" + std::to_string(i + 1)}, {10, "0"}, {20, "0"}});
        deep += AcadGroups({{0, "ENDBLK"}});
    }
    CAutoCADReader reader(MillimetrePieces());
    EXPECT_FALSE(reader.ReadBytes(deep));
    EXPECT_NE(reader.GetError().find("嵌套"), std::string::npos);
}

TEST(AcadReader, LooseLinesJoinIntoOneClosedOutline) {
    // Four LINEs of a 100 mm square in ENTITIES, ends 0.02 mm apart, in mixed directions.
    const std::string square =
        AcadGroups({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "100"}, {21, "0"},
                    {0, "LINE"}, {10, "100"}, {20, "100"}, {11, "100.02"}, {21, "0"}, {0, "LINE"}, {10, "100"},
                    {20, "100"}, {11, "0"}, {21, "100"}, {0, "LINE"}, {10, "0"}, {20, "100"}, {11, "0"}, {21, "0"},
                    {0, "ENDSEC"}, {0, "EOF"}});
    CAutoCADReader reader(MillimetrePieces());
    ASSERT_TRUE(reader.ReadBytes(square)) << reader.GetError();
    std::unique_ptr<CGStyle> style = reader.TakeStyle();
    ASSERT_EQ(style->GetPatternCount(), 1);
    CGPattern* piece = style->GetPatternAt(0);
    EXPECT_EQ(piece->GetName(), "1");
    CGPPrimitive* outline = nullptr;
    ASSERT_TRUE(piece->FindSizeElementByType(0, kOutline, outline));
    EXPECT_EQ(static_cast<CGPCurve*>(outline)->GetCtrlPointCount(), 4);
    EXPECT_EQ(CountSizeElements(piece, 0, kAssistantLine), 0);
}

TEST(AcadReader, UnitsScaleAndTruncateAndInchTextsBecomeSizes) {
    const std::string file = AcadGroups({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LWPOLYLINE"}, {90, "4"}, {70, "1"},
                                         {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}, {10, "1"}, {20, "1"}, {10, "0"},
                                         {20, "1"}, {0, "TEXT"}, {10, "0.5"}, {20, "0.5"}, {40, "0.1"}, {1, "SIZE: S"},
                                         {0, "TEXT"}, {10, "0.5"}, {20, "0.5"}, {1, "SIZE: L"}, {0, "TEXT"},
                                         {10, "0.5"}, {20, "0.5"}, {1, "SAMPLE SIZE: L"}, {0, "ENDSEC"}, {0, "EOF"}});
    AutoCadImportOptions o;
    o.unit = 2;
    CAutoCADReader reader(o);
    ASSERT_TRUE(reader.ReadBytes(file)) << reader.GetError();
    std::unique_ptr<CGStyle> style = reader.TakeStyle();
    ASSERT_EQ(style->GetSizeCount(), 2);
    EXPECT_EQ(style->GetSize(0)->GetName(), "S");
    EXPECT_EQ(style->GetBaseSize(), 1);
    EXPECT_EQ(style->GetSize(1)->GetColor(), 0u);
    ASSERT_EQ(style->GetPatternCount(), 1);
    CGPPrimitive* outline = nullptr;
    ASSERT_TRUE(style->GetPatternAt(0)->FindSizeElementByType(0, kOutline, outline));
    CPointList points;
    outline->GetPoints(0, points);
    const CRect box = GetPolylineRect(points);
    EXPECT_NEAR(box.Width(), 2540, 2);
}

TEST(AcadReader, FileWithoutEntitiesFailsForPiecesAndGivesEmptyStructure) {
    const std::string empty = AcadGroups({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}, {0, "EOF"}});
    CAutoCADReader pieces(MillimetrePieces());
    EXPECT_FALSE(pieces.ReadBytes(empty));
    AutoCadImportOptions o = MillimetrePieces();
    o.importKind = 1;
    CAutoCADReader lines(o);
    EXPECT_TRUE(lines.ReadBytes(empty));
}

TEST(AcadReader, MissingFileIsAnErrorAndLeavesTheStyle) {
    CGStyle style;
    style.SetStyleName("kept");
    std::string error;
    EXPECT_FALSE(ReadAutoCadDxf("/nonexistent/x.dxf", MillimetrePieces(), style, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(style.GetStyleName(), "kept");
}

TEST(AcadReader, LayeredPiecesInTwoSizesBecomeOneGradedPiece) {
    // Pieces one after another (no blocks), each starting with its layer-1 POLYLINE.
    auto piece = [](const char* size, int w) {
        std::string s = AcadGroups({{0, "POLYLINE"}, {8, "1"}, {66, "1"}, {70, "1"}});
        for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {w, 100}, {0, 100}})
            s += AcadGroups({{0, "VERTEX"}, {8, "1"}, {10, std::to_string(x)}, {20, std::to_string(y)}});
        s += AcadGroups({{0, "SEQEND"}, {0, "LINE"}, {8, "7"}, {10, "20"}, {20, "10"}, {11, "20"}, {21, "90"},
                         {0, "LINE"}, {8, "8"}, {10, "10"}, {20, "50"}, {11, "40"}, {21, "50"}, {0, "POINT"},
                         {8, "4"}, {10, "30"}, {20, "0"}, {0, "TEXT"}, {8, "1"}, {10, "5"}, {20, "5"},
                         {1, "PIECE NAME: COLLAR"}, {0, "TEXT"}, {8, "1"}, {10, "5"}, {20, "5"},
                         {1, std::string("SIZE: ") + size}});
        return s;
    };
    const std::string file = AcadGroups({{0, "SECTION"}, {2, "ENTITIES"}}) + piece("S", 100) + piece("M", 120) +
                             AcadGroups({{0, "TEXT"}, {8, "1"}, {10, "0"}, {20, "0"}, {1, "SAMPLE SIZE: M"},
                                         {0, "ENDSEC"}, {0, "EOF"}});
    CAutoCADReader reader(MillimetrePieces());
    ASSERT_TRUE(reader.ReadBytes(file)) << reader.GetError();
    std::unique_ptr<CGStyle> style = reader.TakeStyle();
    ASSERT_EQ(style->GetSizeCount(), 2);
    EXPECT_EQ(style->GetBaseSize(), 1);
    ASSERT_EQ(style->GetPatternCount(), 1);
    CGPattern* collar = style->GetPatternAt(0);
    EXPECT_EQ(collar->GetName(), "COLLAR");
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(CountSizeElements(collar, s, kOutline), 1);
        EXPECT_EQ(CountSizeElements(collar, s, kNotch), 1);
        EXPECT_EQ(CountSizeElements(collar, s, kGrainLine), 1);
        EXPECT_EQ(CountSizeElements(collar, s, kAssistantLine), 1);
    }
    CGPPrimitive* outline = nullptr;
    ASSERT_TRUE(collar->FindSizeElementByType(1, kOutline, outline));
    CCtrlPointPtrs ctrl;
    static_cast<CGPCurve*>(outline)->GetCtrlPoints(ctrl);
    ASSERT_EQ(ctrl.size(), 5u);   // four corners and the notch's point
    bool found = false;
    for (CGPCtrlPoint* c : ctrl)
        if (c->GetPos(1) == CPoint(12000, 0)) {
            EXPECT_EQ(c->GetPos(0), CPoint(10000, 0));
            found = true;
        }
    EXPECT_TRUE(found);
}
