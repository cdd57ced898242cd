#include <gtest/gtest.h>

#include "compare_length_fixture.h"
#include "model/length_record.h"
#include "tools/base/tool_table.h"
#include "tools/measure/compare_length_record.h"

namespace {

TEST(CompareLengthTool, IsToolSeventyTwoOfTheTable) {
    CTestToolHost host;
    auto tools = CreateTools(&host);
    ASSERT_GE(tools.size(), 72u);
    EXPECT_NE(dynamic_cast<CTCompareLength*>(tools[71].get()), nullptr);
}

TEST(CompareLengthTool, WholeLinesIntoTwoGroupsAndTheRightClicks) {
    CCompareFixture c;
    CTCompareLength* tool = c.UseTool();
    EXPECT_EQ(c.window.tool, tool);
    CGDCurve* line = c.f.AddLine({0, 0}, {1000, 0});
    CGPattern* piece = c.f.AddPiece(400, 200, CPoint(-3000, 0), 0);

    c.f.Click({500, 0});
    EXPECT_EQ(tool->GetFirstGroupKind(), 1);
    ASSERT_EQ(c.window.state.m_plus.designLines.size(), 1u);
    EXPECT_EQ(c.window.state.m_plus.designLines[0], line);
    EXPECT_EQ(c.window.state.m_plus.ends[0],
              (CCompareEnds{ComparePointEnd(line->GetCtrlPointAt(0)->designPoint),
                            ComparePointEnd(line->GetCtrlPointAt(1)->designPoint)}));
    EXPECT_GE(c.window.recalculations, 1);
    EXPECT_EQ(tool->CanUndoStep(), 1);

    // The right click ends the first group; the second takes a piece span.
    c.f.RightClick({2000, 2000});
    EXPECT_EQ(tool->GetStep(), 1);
    c.f.ClickView(c.f.ViewOnPiece(piece, {200, 0}));
    EXPECT_EQ(tool->GetSecondGroupKind(), 2);
    ASSERT_EQ(c.window.state.m_minus.pieceLines.size(), 1u);
    EXPECT_EQ(c.window.state.m_minus.ends[0],
              (CCompareEnds{CompareCtrlEnd(CCompareFixture::Corner(piece, 0)), CompareCtrlEnd(CCompareFixture::Corner(piece, 1))}));
    c.window.state.MeasureSize(0);
    EXPECT_EQ(c.window.state.m_PlusLengths, std::vector<int>{1000});
    EXPECT_EQ(c.window.state.m_MinusLengths, std::vector<int>{400});

    // The right click in the second group ends the operation; the window
    // keeps the comparison until the next pick starts a new one.
    c.f.RightClick({2000, 2000});
    EXPECT_EQ(tool->GetStep(), 0);
    EXPECT_EQ(tool->IsStarted(), 0);
    EXPECT_EQ(c.window.state.m_plus.LineCount(), 1);
    c.f.Click({500, 0});
    EXPECT_EQ(c.window.state.m_plus.LineCount(), 1);
    EXPECT_EQ(c.window.state.m_minus.LineCount(), 0);
    EXPECT_EQ(c.UndoSteps(), 0);
}

TEST(CompareLengthTool, UndoWhilePickingEmptiesTheComparisonOnly) {
    CCompareFixture c;
    CTCompareLength* tool = c.UseTool();
    c.f.AddLine({0, 0}, {1000, 0});
    c.f.Click({500, 0});
    ASSERT_EQ(c.window.state.m_plus.LineCount(), 1);
    EXPECT_EQ(tool->UndoStep(), 1);
    EXPECT_EQ(c.window.state.m_plus.LineCount(), 0);
    EXPECT_EQ(tool->CanUndoStep(), 0);
    EXPECT_EQ(c.UndoSteps(), 0);
}

TEST(CompareLengthTool, AHiddenWindowIsShownEmptyByTheNextClick) {
    CCompareFixture c;
    c.UseTool();
    c.f.AddLine({0, 0}, {1000, 0});
    c.f.Click({500, 0});
    c.window.shown = false;
    const int resets = c.window.resets;
    c.f.Click({500, 0});
    EXPECT_TRUE(c.window.shown);
    EXPECT_GT(c.window.resets, resets);
    EXPECT_EQ(c.window.state.m_plus.LineCount(), 1);
}

// A start point, the line and a crossing as the end; recorded in one undo
// step, the crossing becomes a point of both lines.
TEST(CompareLengthTool, PartToACrossingIsRecordedWithANewPointInOneUndoStep) {
    CCompareFixture c;
    CTCompareLength* tool = c.UseTool();
    CGDCurve* line = c.f.AddLine({0, 0}, {1000, 0});
    CGDCurve* cross = c.f.AddLine({300, -500}, {300, 500});
    c.f.Click({0, 0});
    EXPECT_EQ(tool->GetPartStep(), 1);
    c.f.Click({700, 0});
    EXPECT_EQ(tool->GetPartStep(), 2);
    c.f.Click({300, 0});
    EXPECT_EQ(tool->GetPartStep(), 0);
    CCompareLengthState& state = c.window.state;
    ASSERT_EQ(state.m_plus.designLines.size(), 1u);
    EXPECT_EQ(state.m_plus.designLines[0], line);
    EXPECT_EQ(state.m_plus.ends[0], (CCompareEnds{ComparePointEnd(line->GetCtrlPointAt(0)->designPoint), CompareCrossEnd(cross, 1)}));
    state.MeasureSize(1);
    EXPECT_EQ(state.m_PlusLengths, std::vector<int>{300});
    EXPECT_EQ(state.m_bMeasurable, 1);

    bool single = false;
    CGLengthRecord* record = tool->RecordWindowComparison(CompareRecordSymbols(), single);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(single);
    EXPECT_EQ(c.UndoSteps(), 1);
    EXPECT_EQ(record->GetName(), "★");
    EXPECT_EQ(c.f.style->GetMeasureRecordAt(0), record);
    EXPECT_EQ(record->GetItemCount(), 1);
    EXPECT_EQ(record->GetLength(0), 300);
    ASSERT_EQ(line->GetCtrlPointCount(), 3);
    ASSERT_EQ(cross->GetCtrlPointCount(), 3);
    CGDPoint* made = line->GetCtrlPointAt(1)->designPoint;
    EXPECT_EQ(cross->GetCtrlPointAt(1)->designPoint, made);
    EXPECT_EQ(made->GetPosition(0), CPoint(300, 0));
    // A second press records nothing more.
    EXPECT_EQ(tool->RecordWindowComparison(CompareRecordSymbols(), single), nullptr);
    EXPECT_EQ(c.UndoSteps(), 1);
}

TEST(CompareLengthRecord, NamesTakeTheFirstFreeSymbolAndTwoLinesAreNotSingle) {
    CCompareFixture c;
    CGDCurve* a = c.f.AddLine({0, 0}, {1000, 0});
    CGDCurve* b = c.f.AddLine({0, 500}, {400, 500});
    auto taken = std::make_unique<CGLengthRecord>(c.f.style.get());
    taken->SetName("★");
    c.f.style->AddMeasureRecord(std::move(taken));
    CCompareLengthState state;
    state.Clear(c.f.style.get());
    for (CGDCurve* line : {a, b}) {
        CCompareGroup& group = line == a ? state.m_plus : state.m_minus;
        group.designLines.push_back(line);
        group.ends.push_back({ComparePointEnd(line->GetCtrlPointAt(0)->designPoint),
                              ComparePointEnd(line->GetCtrlPointAt(1)->designPoint)});
    }
    bool single = true;
    CGLengthRecord* record = RecordComparison(state, CompareRecordSymbols(), single);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(single);
    EXPECT_EQ(record->GetName(), "☆");
    EXPECT_EQ(record->GetLength(0), 600);
    // Every name taken: the record has none.
    EXPECT_EQ(FirstFreeRecordName(*c.f.style, {"★", "☆"}), "");
    // Nothing in the "+" group: nothing recorded.
    CCompareLengthState empty;
    empty.Clear(c.f.style.get());
    EXPECT_EQ(RecordComparison(empty, CompareRecordSymbols(), single), nullptr);
}

}  // namespace
