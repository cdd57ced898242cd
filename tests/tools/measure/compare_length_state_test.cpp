#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "compare_length_fixture.h"
#include "tools/measure/compare_length_table.h"

namespace {

// One measured line per case, in the "+" group; its value in M and in L.
struct CompareMeasureCase {
    const char* name;
    std::function<void(CCompareFixture&, CCompareLengthState&)> build;
    int mode;
    int inM;
    int inL;
    int measurable;
};

// A structure line from (0, 0) to (1000, 0) whose end lies at 1200 in L.
CGDCurve* CompareBaseLine(CToolHarness& f) {
    return f.AddLine({f.AddPoint({0, 0}), f.AddPoint({1000, 0}, {1200, 0})});
}

// A 400 x 200 piece whose second corner lies 100 further right in L.
CGPattern* CompareWiderPiece(CCompareFixture& c, double angle) {
    CGPattern* piece = c.f.AddPiece(400, 200, CPoint(-3000, 0), angle);
    CCompareFixture::Corner(piece, 1)->m_pPoint->SetPosition(1, CPoint(500, 0));
    CCompareFixture::Outline(piece)->SetModified(-1);
    return piece;
}

TEST(CompareLengthMeasure, EachKindOfLineInEverySize) {
    const CompareMeasureCase cases[] = {
        {"structure line, measured in the base size in every size",
         [](CCompareFixture& c, CCompareLengthState& s) {
             CGDCurve* line = CompareBaseLine(c.f);
             s.m_plus.designLines.push_back(line);
             s.m_plus.ends.push_back({ComparePointEnd(line->GetCtrlPointAt(0)->designPoint),
                                      ComparePointEnd(line->GetCtrlPointAt(1)->designPoint)});
         },
         kCompareLength, 1000, 1000, 1},
        {"part of a structure line between two of its points",
         [](CCompareFixture& c, CCompareLengthState& s) {
             CGDPoint* mid = c.f.AddPoint({400, 0});
             CGDPoint* end = c.f.AddPoint({1000, 0});
             CGDCurve* line = c.f.AddLine({c.f.AddPoint({0, 0}), mid, end});
             s.m_plus.designLines.push_back(line);
             s.m_plus.ends.push_back({ComparePointEnd(mid), ComparePointEnd(end)});
         },
         kCompareLength, 600, 600, 1},
        {"end at the crossing with another line",
         [](CCompareFixture& c, CCompareLengthState& s) {
             CGDCurve* line = CompareBaseLine(c.f);
             CGDCurve* cross = c.f.AddLine({300, -500}, {300, 500});
             s.m_plus.designLines.push_back(line);
             s.m_plus.ends.push_back({ComparePointEnd(line->GetCtrlPointAt(0)->designPoint), CompareCrossEnd(cross, 1)});
         },
         kCompareLength, 300, 300, 1},
        {"a crossing number beyond the crossings measures 0 and is not recordable",
         [](CCompareFixture& c, CCompareLengthState& s) {
             CGDCurve* line = CompareBaseLine(c.f);
             CGDCurve* cross = c.f.AddLine({300, -500}, {300, 500});
             s.m_plus.designLines.push_back(line);
             s.m_plus.ends.push_back({ComparePointEnd(line->GetCtrlPointAt(0)->designPoint), CompareCrossEnd(cross, 2)});
         },
         kCompareLength, 0, 0, 0},
        {"outline span between two corners, per size",
         [](CCompareFixture& c, CCompareLengthState& s) {
             CGPattern* piece = CompareWiderPiece(c, 0);
             s.m_plus.pieceLines.push_back(CCompareFixture::Outline(piece));
             s.m_plus.ends.push_back({CompareCtrlEnd(CCompareFixture::Corner(piece, 0)),
                                      CompareCtrlEnd(CCompareFixture::Corner(piece, 1))});
         },
         kCompareLength, 400, 500, 1},
        {"outline part from a corner to a crossing with an internal line",
         [](CCompareFixture& c, CCompareLengthState& s) {
             CGPattern* piece = CompareWiderPiece(c, 0);
             CGPAssistantLine* line = c.AddInternalLine(piece, {{150, -50}, {150, 250}}, {50, 0});
             s.m_plus.pieceLines.push_back(CCompareFixture::Outline(piece));
             CCompareLineEnd cross = CompareCrossEnd(static_cast<CGDCurve*>(line->GetDesignCurve()), 1);
             s.m_plus.ends.push_back({CompareCtrlEnd(CCompareFixture::Corner(piece, 0)), cross});
         },
         kCompareLength, 150, 200, 1},
        {"internal line between its points, per size",
         [](CCompareFixture& c, CCompareLengthState& s) {
             CGPattern* piece = c.f.AddPiece(400, 200, CPoint(-3000, 0), 0);
             CGPAssistantLine* line = c.AddInternalLine(piece, {{0, 100}, {300, 100}}, {0, 0});
             auto* curve = static_cast<CGDCurve*>(line->GetDesignCurve());
             curve->GetCtrlPointAt(1)->designPoint->SetPosition(1, CPoint(350, 100));
             curve->SetModified(-1);
             s.m_plus.pieceLines.push_back(line);
             s.m_plus.ends.push_back({ComparePointEnd(curve->GetCtrlPointAt(0)->designPoint),
                                      ComparePointEnd(curve->GetCtrlPointAt(1)->designPoint)});
         },
         kCompareLength, 300, 350, 1},
        {"horizontal extent of a span of a piece turned by 90 degrees",
         [](CCompareFixture& c, CCompareLengthState& s) {
             CGPattern* piece = CompareWiderPiece(c, 1.5707963267948966);
             s.m_plus.pieceLines.push_back(CCompareFixture::Outline(piece));
             s.m_plus.ends.push_back({CompareCtrlEnd(CCompareFixture::Corner(piece, 0)),
                                      CompareCtrlEnd(CCompareFixture::Corner(piece, 1))});
         },
         kCompareWidth, 0, 0, 1},
        {"vertical extent of the same span",
         [](CCompareFixture& c, CCompareLengthState& s) {
             CGPattern* piece = CompareWiderPiece(c, 1.5707963267948966);
             s.m_plus.pieceLines.push_back(CCompareFixture::Outline(piece));
             s.m_plus.ends.push_back({CompareCtrlEnd(CCompareFixture::Corner(piece, 0)),
                                      CompareCtrlEnd(CCompareFixture::Corner(piece, 1))});
         },
         kCompareHeight, 400, 500, 1},
    };
    for (const CompareMeasureCase& c : cases) {
        CCompareFixture fixture;
        CCompareLengthState state;
        state.Clear(fixture.f.style.get());
        c.build(fixture, state);
        state.m_nMeasureMode = c.mode;
        ASSERT_EQ(state.ValidatePicks(fixture.f.style.get()), 1) << c.name;
        state.MeasureSize(0);
        ASSERT_EQ(state.m_PlusLengths.size(), 1u) << c.name;
        EXPECT_EQ(state.m_PlusLengths[0], c.inM) << c.name;
        const int measurableInM = state.m_bMeasurable;
        state.MeasureSize(1);
        EXPECT_EQ(state.m_PlusLengths[0], c.inL) << c.name;
        EXPECT_EQ(measurableInM && state.m_bMeasurable, c.measurable) << c.name;
    }
}

TEST(CompareLengthMeasure, ElementMissingInASizeMeasuresZeroThere) {
    CCompareFixture c;
    CGPattern* piece = CompareWiderPiece(c, 0);
    CGPCurve* outline = CCompareFixture::Outline(piece);
    piece->RemoveSizeElement(1, outline);
    CCompareLengthState state;
    state.Clear(c.f.style.get());
    state.m_plus.pieceLines.push_back(outline);
    state.m_plus.ends.push_back({CompareCtrlEnd(CCompareFixture::Corner(piece, 0)), CompareCtrlEnd(CCompareFixture::Corner(piece, 1))});
    state.MeasureSize(0);
    EXPECT_EQ(state.m_PlusLengths[0], 400);
    state.MeasureSize(1);
    EXPECT_EQ(state.m_PlusLengths[0], 0);
}

TEST(CompareLengthMeasure, PicksThatLeftTheStyleFailTheCheck) {
    CCompareFixture c;
    CGDCurve* line = CompareBaseLine(c.f);
    CGDCurve* cross = c.f.AddLine({300, -500}, {300, 500});
    CCompareLengthState state;
    state.Clear(c.f.style.get());
    state.m_plus.designLines.push_back(line);
    state.m_plus.ends.push_back({ComparePointEnd(line->GetCtrlPointAt(0)->designPoint), CompareCrossEnd(cross, 1)});
    EXPECT_EQ(state.ValidatePicks(c.f.style.get()), 1);
    EXPECT_EQ(state.ValidatePicks(nullptr), 0);
    // An entry with one end is never measured.
    state.m_plus.ends[0].pop_back();
    EXPECT_EQ(state.ValidatePicks(c.f.style.get()), 0);
    state.m_plus.ends[0].push_back(CompareCrossEnd(cross, 1));
    // The crossing line leaves the style.
    std::unique_ptr<CGDPPrimitive> gone = c.f.style->RemoveDesignElementAt(c.f.style->GetDesignElementIndex(cross));
    ASSERT_TRUE(gone);
    EXPECT_EQ(state.ValidatePicks(c.f.style.get()), 0);
}

// ---- The table ----

// Three sizes S, M (base), L in one group; the "+" line is a structure line
// (the same in every size), the "-" line an outline span that grows by 100
// a size.
struct CompareTableFixture {
    CCompareFixture c;
    CCompareLengthState state;
    CCompareTable table;
    CompareTableFixture() {
        CGStyle& style = *c.f.style;
        style.InsertSize(0, "S", RGB(1, 2, 3), 1, "", 0);
        style.SetBaseSize(1);
        CGDCurve* line = c.f.AddLine({c.f.AddPoint({0, 0}), c.f.AddPoint({1000, 0})});
        CGPattern* piece = c.f.AddPiece(400, 200, CPoint(-3000, 0), 0);
        CCompareFixture::Corner(piece, 1)->m_pPoint->SetPosition(0, CPoint(300, 0));
        CCompareFixture::Corner(piece, 1)->m_pPoint->SetPosition(2, CPoint(500, 0));
        CCompareFixture::Outline(piece)->SetModified(-1);
        state.Clear(&style);
        state.m_plus.designLines.push_back(line);
        state.m_plus.ends.push_back({ComparePointEnd(line->GetCtrlPointAt(0)->designPoint),
                                     ComparePointEnd(line->GetCtrlPointAt(1)->designPoint)});
        state.m_minus.pieceLines.push_back(CCompareFixture::Outline(piece));
        state.m_minus.ends.push_back({CompareCtrlEnd(CCompareFixture::Corner(piece, 0)),
                                      CompareCtrlEnd(CCompareFixture::Corner(piece, 1))});
        table = BuildCompareLayout(style, kCompareLength);
    }
    std::string Cell(int line, int column) const {
        return table.rows[0].lines[static_cast<size_t>(line)].cells[static_cast<size_t>(column - kCompareDiffColumn)];
    }
};

TEST(CompareLengthTable, LayoutOfTheSizesAndHeadersByMode) {
    CompareTableFixture t;
    ASSERT_EQ(t.table.rows.size(), 1u);
    ASSERT_EQ(t.table.rows[0].lines.size(), 3u);
    EXPECT_EQ(t.table.rows[0].lines[0].sizeName, "S");
    EXPECT_EQ(t.table.rows[0].lines[0].colour, RGB(1, 2, 3));
    EXPECT_EQ(t.table.rows[0].markedLine, 1);
    EXPECT_EQ(t.table.markedRow, 1);
    EXPECT_EQ(t.table.headers, (std::vector<std::string>{"", "号型", "L", "DL", "DDL", "统计+", "统计-"}));
    EXPECT_EQ(BuildCompareLayout(*t.c.f.style, kCompareHeight).headers[3], "DY");
    // Nothing picked: the table keeps its empty layout.
    CCompareLengthState empty;
    empty.Clear(t.c.f.style.get());
    CCompareTable table = BuildCompareLayout(*t.c.f.style, kCompareLength);
    FillCompareTable(empty, CCompareTextFormat{}, table);
    EXPECT_EQ(table.ColumnCount(), 7);
    EXPECT_TRUE(table.rows[0].lines[0].cells.empty());
}

TEST(CompareLengthTable, SumsDifferenceAndGradingSteps) {
    CompareTableFixture t;
    FillCompareTable(t.state, CCompareTextFormat{10, 3, 10, 0}, t.table);
    ASSERT_EQ(t.table.ColumnCount(), 9);
    EXPECT_EQ(t.table.headers[7], " + ");
    EXPECT_EQ(t.table.headers[8], " - ");
    // S: 100 - 30, M: 100 - 40, L: 100 - 50 (mm).
    const char* diffs[] = {"70", "60", "50"};
    const char* steps[] = {"10", "0", "-10"};        // from the base size
    const char* neighbours[] = {"10", "0", "-10"};   // from the next size towards the base
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(t.Cell(l, kComparePlusColumn), "100") << l;
        EXPECT_EQ(t.Cell(l, kCompareDiffColumn), diffs[l]) << l;
        EXPECT_EQ(t.Cell(l, kCompareStepColumn), steps[l]) << l;
        EXPECT_EQ(t.Cell(l, kCompareNeighbourColumn), neighbours[l]) << l;
        EXPECT_EQ(t.Cell(l, 7), "100") << l;
    }
    EXPECT_EQ(t.Cell(0, 8), "30");
    EXPECT_EQ(t.Cell(2, kCompareMinusColumn), "50");
    // The workbook's rows: the header, then a line per size.
    const auto texts = CompareTableTexts(t.table);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[3][1], "L");
    EXPECT_EQ(texts[3][2], "50");
}

TEST(CompareLengthTable, InchFractionsShowTheExactValueAndDiffTheShownSums) {
    CompareTableFixture t;
    // 1/8 inch: the sums 100 mm and 30..50 mm round to eighths first.
    FillCompareTable(t.state, CCompareTextFormat{10, 0, 8, 1}, t.table);
    const std::string plus = t.Cell(1, kComparePlusColumn);
    EXPECT_EQ(plus, "3\"7/8(3.937)");
    const std::string minus = t.Cell(1, kCompareMinusColumn);
    EXPECT_EQ(minus, "1\"5/8(1.5748)");
    // 3 7/8 - 1 5/8 = 2 1/4 inches, not the 2.3622 inches of 60 mm.
    EXPECT_EQ(t.Cell(1, kCompareDiffColumn).substr(0, t.Cell(1, kCompareDiffColumn).find('(')), "2\"1/4");
}

}  // namespace
