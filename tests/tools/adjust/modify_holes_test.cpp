// Drill holes and button holes through the adjust tool: a right click on
// one opens its dialog, OK writes the dialog's values in one undo step,
// Cancel leaves no trace. On a point the dialog edits what the hole is; along
// a line the per-size placement, picked in the base or a graded size.
#include <gtest/gtest.h>

#include "adjust_harness.h"
#include "model/marks/button_hole.h"
#include "model/marks/drill_hole.h"
#include "tools/adjust/hole_dialog_requests.h"
#include "tools/adjust/modify_holes.h"

namespace {

// A 4000 x 2000 piece (both sizes alike) with a point at (2000, 600), in
// size L at (2100, 600), and an internal line from (500, 1000) to
// (2500, 1000), in size L to (3000, 1000).
struct HoleFixture {
    CAdjustHarness h;
    CGPattern* piece = nullptr;
    CGDPoint* spot = nullptr;
    CGDPoint* lineStart = nullptr;
    CGDCurve* line = nullptr;

    HoleFixture() {
        piece = h.AddGradedPiece(4000, 2000, CPoint(-500, -500), CPoint(0, 0));
        spot = AddHolePoint(CPoint(2000, 600), CPoint(2100, 600));
        lineStart = AddHolePoint(CPoint(500, 1000), CPoint(500, 1000));
        CGDPoint* end = AddHolePoint(CPoint(2500, 1000), CPoint(3000, 1000));
        line = AddPieceLine(piece, {lineStart, end});
    }
    CGDPoint* AddHolePoint(CPoint at, CPoint atLarge) {
        CGDPoint* raw = AddPiecePoint(piece, at);
        raw->SetPosition(1, atLarge);
        return raw;
    }
    template <class Mark> Mark* Add(std::unique_ptr<Mark> mark) {
        Mark* raw = mark.get();
        piece->AddElement(std::move(mark));
        piece->AddSizeElement(-1, raw);
        return raw;
    }
    bool Holds(const CGPPrimitive* e) const {
        for (int i = 0; i < piece->GetElementCount(); ++i)
            if (piece->GetElementAt(i) == e) return true;
        return false;
    }
    void RightClickOn(CPoint onPiece) { h.RightClickV(h.OnPiece(piece, onPiece)); }
};

std::vector<int> DrillXs(CGPDrill* drill, int size) {
    drill->Recalc(size);
    std::vector<int> xs;
    for (int i = 0; i < drill->GetHoleCount(size); ++i) {
        CPoint c;
        CLineStyleRec rec;
        drill->GetHole(size, i, c, rec);
        xs.push_back(c.x);
    }
    return xs;
}

// ---- A drill hole on a point ----

struct DrillPointCase {
    const char* name;
    bool accept;
    int applyToAll;
    CLineStyleRec expectThis;
    CLineStyleRec expectOther;   // a drill of another piece
    int undoSteps;
};

class AdjustDrillOnPoint : public ::testing::TestWithParam<DrillPointCase> {};

TEST_P(AdjustDrillOnPoint, TheAttributeDialogWritesTheRecord) {
    const DrillPointCase& c = GetParam();
    HoleFixture f;
    const CLineStyleRec original{0, 200, 3, 1, 0};
    CGPDrill* drill = f.Add(std::make_unique<CGPDrill>(f.piece, f.spot, original));
    CGPattern* other = AddRectanglePiece(f.h.Style(), 500, 500, CPoint(5000, 0), 0.0);
    auto otherDrill = std::make_unique<CGPDrill>(other, nullptr, CLineStyleRec{0, 200, 7, 0, 1});
    CGPDrill* second = otherDrill.get();
    other->AddElement(std::move(otherDrill));
    CLineStyleRec shown;
    int shownSize = -1;
    f.h.host.dialogAnswers[kDrillAttrDialog] = [&](CToolDialogRequest& r) {
        auto& request = static_cast<CDrillAttrRequest&>(r);
        shown = request.hole;
        shownSize = static_cast<CTModifyHoleMark*>(f.h.host.FindTool(12))->GetSize();
        request.hole.m_nOperation = 1;
        request.hole.m_nRadius = 300;
        request.applyToAll = c.applyToAll;
        return c.accept;
    };
    f.RightClickOn(CPoint(2000, 600));
    EXPECT_EQ(f.h.host.dialogsShown, (std::vector<int>{kDrillAttrDialog}));
    EXPECT_EQ(shown, original);
    EXPECT_EQ(shownSize, 0);
    EXPECT_EQ(drill->GetHoleParams(), c.expectThis);
    EXPECT_EQ(second->GetHoleParams(), c.expectOther);
    EXPECT_EQ(f.h.UndoSteps(), c.undoSteps);
    // The dialog ended the sub-tool: the adjust tool is free again.
    EXPECT_EQ(f.h.modify->GetSubTool(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustDrillOnPoint,
    ::testing::Values(
        DrillPointCase{"OkChangesThisHoleOnly", true, 0, {1, 300, 3, 1, 0}, {0, 200, 7, 0, 1}, 1},
        DrillPointCase{"OkForAllChangesOperationAndRadiusEverywhere", true, 1, {1, 300, 3, 1, 0}, {1, 300, 7, 0, 1}, 1},
        DrillPointCase{"CancelLeavesNoTrace", false, 1, {0, 200, 3, 1, 0}, {0, 200, 7, 0, 1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A drill row stepped along a line ----

struct DrillRowCase {
    const char* name;
    bool accept;
    std::vector<int> counts, spacings, firsts;
    std::vector<int> xsM, xsL;   // hole centres afterwards; empty rows: the element is gone
    bool kept;
    int undoSteps;
};

class AdjustDrillRow : public ::testing::TestWithParam<DrillRowCase> {};

// Picked in the graded size L, where the line is longer and the row starts
// 2100 from the line's start, beyond the end of the line in size M.
TEST_P(AdjustDrillRow, TheLineDialogRewritesThePlacementOfEverySize) {
    const DrillRowCase& c = GetParam();
    HoleFixture f;
    auto made = std::make_unique<CGPDrill>(f.piece);
    made->SetFromStart(f.line, {3, 2}, f.lineStart, 1, {100, 2100}, {{300, 300}, {300}}, 1, {0, 0},
                       CLineStyleRec{});
    CGPDrill* row = f.Add(std::move(made));
    ASSERT_EQ(DrillXs(row, 0), (std::vector<int>{600, 900, 1200}));
    ASSERT_EQ(DrillXs(row, 1), (std::vector<int>{2600, 2900}));
    CHolesOnLineRequest shown(0);
    int shownSize = -1;
    f.h.host.dialogAnswers[kDrillOnLineDialog] = [&](CToolDialogRequest& r) {
        auto& request = static_cast<CHolesOnLineRequest&>(r);
        shown = request;
        shownSize = static_cast<CTModifyHoleMark*>(f.h.host.FindTool(12))->GetSize();
        request.counts = c.counts;
        request.spacings = c.spacings;
        request.firstDistances = c.firsts;
        return c.accept;
    };
    f.RightClickOn(CPoint(2600, 1000));   // a hole of size L only
    EXPECT_EQ(f.h.host.dialogsShown, (std::vector<int>{kDrillOnLineDialog}));
    EXPECT_EQ(shownSize, 1);
    EXPECT_EQ(shown.lineLengths, (std::vector<int>{2000, 2500}));
    EXPECT_EQ(shown.counts, (std::vector<int>{3, 2}));
    EXPECT_EQ(shown.spacings, (std::vector<int>{300, 300}));
    EXPECT_EQ(shown.firstDistances, (std::vector<int>{100, 2100}));
    EXPECT_EQ(f.Holds(row), c.kept);
    if (c.kept) {
        EXPECT_EQ(DrillXs(row, 0), c.xsM);
        EXPECT_EQ(DrillXs(row, 1), c.xsL);
    }
    EXPECT_EQ(f.h.UndoSteps(), c.undoSteps);
    EXPECT_EQ(f.h.modify->GetSubTool(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustDrillRow,
    ::testing::Values(
        // M: spacing 0 leaves one hole of five; L: four holes 200 apart,
        // negative values taken as their size.
        DrillRowCase{"ZeroSpacingKeepsOneHole", true, {5, 4}, {0, -200}, {100, 1500}, {600}, {2000, 2200, 2400, 2600},
                     true, 1},
        DrillRowCase{"NoHoleInAnySizeRemovesTheRow", true, {0, 0}, {400, 400}, {100, 300}, {}, {}, false, 1},
        DrillRowCase{"CancelLeavesNoTrace", false, {5, 4}, {0, 200}, {0, 0}, {600, 900, 1200}, {2600, 2900}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Button holes ----

TEST(AdjustButtonHole, ThePointDialogSetsTheShapeFromTenThousandthsOfAMillimetre) {
    HoleFixture f;
    CGPButtonHole* hole =
        f.Add(std::make_unique<CGPButtonHole>(f.piece, f.spot, CGPButtonHoleShape(0, 30.0, 1000, 600, 100, 0, 0)));
    hole->SetOption(1);
    CButtonHoleRequest shown;
    f.h.host.dialogAnswers[kButtonHoleDialog] = [&](CToolDialogRequest& r) {
        auto& request = static_cast<CButtonHoleRequest&>(r);
        shown = request;
        request.kind = 1;
        request.angle = 45.0;
        request.lengths = {150000, 60000, 50000, 40000, 60000};
        return true;
    };
    f.RightClickOn(CPoint(2000, 600));
    ASSERT_EQ(f.h.host.dialogsShown, (std::vector<int>{kButtonHoleDialog}));
    EXPECT_EQ(shown.kind, 0);
    EXPECT_DOUBLE_EQ(shown.angle, 30.0);
    EXPECT_EQ(shown.lengths, (std::array<int, 5>{1000000, 600000, 100000, 0, 0}));
    // A hole on a point keeps no angle to a line.
    EXPECT_EQ(shown.fixedAngleEnabled, 0);
    int kind = 0, length = 0, width = 0, a = 0, b = 0, cc = 0;
    double angle = 0;
    hole->GetShape().GetValues(kind, angle, length, width, a, b, cc);
    EXPECT_EQ(kind, 1);
    EXPECT_DOUBLE_EQ(angle, 45.0);
    EXPECT_EQ((std::vector<int>{length, width, a, b, cc}), (std::vector<int>{150, 60, 50, 40, 60}));
    EXPECT_EQ(hole->GetOption(), 0);
    EXPECT_EQ(f.h.UndoSteps(), 1);
}

struct ButtonRowCase {
    const char* name;
    bool accept;
    int option, hideFirst, group, groupCount;
    int expectOption, expectShowFirst, expectPerGroup;
    int undoSteps;
};

class AdjustButtonHoleRow : public ::testing::TestWithParam<ButtonRowCase> {};

TEST_P(AdjustButtonHoleRow, TheLineDialogSetsTheOptionAndTheRow) {
    const ButtonRowCase& c = GetParam();
    HoleFixture f;
    CGDPoint* end = f.AddHolePoint(CPoint(2500, 1000), CPoint(3000, 1000));
    auto made = std::make_unique<CGPButtonHole>(f.piece);
    made->SetBetween(f.line, {3, 3}, f.lineStart, {100, 100}, end, {100, 100}, 1, 1, 1, {0, 0},
                     CGPButtonHoleShape(6, 90.0, 200, 0, 0, 0, 0));
    CGPButtonHole* row = f.Add(std::move(made));
    f.h.host.dialogAnswers[kButtonHoleOnLineDialog] = [&](CToolDialogRequest& r) {
        auto& request = static_cast<CHolesOnLineRequest&>(r);
        request.option = c.option;
        request.hideFirst = c.hideFirst;
        request.group = c.group;
        request.groupCount = c.groupCount;
        request.counts = {4, 4};
        request.groupDistances = {-50, 50};
        return c.accept;
    };
    f.RightClickOn(CPoint(1500, 1000));   // the middle hole of size M
    ASSERT_EQ(f.h.host.dialogsShown, (std::vector<int>{kButtonHoleOnLineDialog}));
    EXPECT_EQ(row->GetOption(), c.expectOption);
    const CHoleLayout& layout = row->GetLayout();
    EXPECT_EQ(layout.m_bShowFirst, c.expectShowFirst);
    EXPECT_EQ(layout.m_nPerGroup, c.expectPerGroup);
    const std::vector<int> counts = c.accept ? std::vector<int>{4, 4} : std::vector<int>{3, 3};
    const std::vector<int> spacings = c.accept ? std::vector<int>{50, 50} : std::vector<int>{0, 0};
    EXPECT_EQ(layout.m_aGroupCount, counts);
    EXPECT_EQ(layout.m_aSpacing, spacings);
    EXPECT_EQ(f.h.UndoSteps(), c.undoSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustButtonHoleRow,
    ::testing::Values(ButtonRowCase{"GroupedWithTheFixedAngle", true, 1, 1, 1, -3, 1, 0, 3, 1},
                      ButtonRowCase{"UngroupedWithoutIt", true, 0, 0, 0, 5, 0, 1, 1, 1},
                      ButtonRowCase{"CancelLeavesNoTrace", false, 0, 1, 1, 3, 0, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// ---- What the dialogs show while they are open ----

namespace {

struct HolePreviewCase {
    const char* name;
    bool accept;
    std::vector<int> xsM;   // after the dialog
    int undoSteps;
};

class AdjustHolePreview : public ::testing::TestWithParam<HolePreviewCase> {};

// The row follows the dialog's values at once; the dialog's end puts it
// back, and only OK changes it, in one undo step.
TEST_P(AdjustHolePreview, TheRowFollowsTheDialogAndCancelPutsItBack) {
    const HolePreviewCase& c = GetParam();
    HoleFixture f;
    auto made = std::make_unique<CGPDrill>(f.piece);
    made->SetFromStart(f.line, {3, 2}, f.lineStart, 1, {100, 2100}, {{300, 300}, {300}}, 1, {0, 0},
                       CLineStyleRec{});
    CGPDrill* row = f.Add(std::move(made));
    std::vector<int> shownXs;
    f.h.host.dialogAnswers[kDrillOnLineDialog] = [&](CToolDialogRequest& r) {
        auto& request = static_cast<CHolesOnLineRequest&>(r);
        EXPECT_TRUE(static_cast<bool>(request.onPreview));
        CHolesOnLineRequest typed = request;
        typed.counts = {2, 2};
        typed.spacings = {500, 500};
        if (request.onPreview) request.onPreview(typed);
        shownXs = DrillXs(row, 0);
        request.counts = typed.counts;
        request.spacings = typed.spacings;
        return c.accept;
    };
    f.RightClickOn(CPoint(600, 1000));
    EXPECT_EQ(shownXs, (std::vector<int>{600, 1100}));
    EXPECT_EQ(DrillXs(row, 0), c.xsM);
    EXPECT_EQ(f.h.UndoSteps(), c.undoSteps);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdjustHolePreview,
                         ::testing::Values(HolePreviewCase{"Ok", true, {600, 1100}, 1},
                                           HolePreviewCase{"Cancel", false, {600, 900, 1200}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A button hole on a point shows the typed shape while the dialog is open;
// Cancel leaves it exactly as it was.
TEST(AdjustButtonHolePreview, CancelPutsTheShapeBack) {
    HoleFixture f;
    CGPButtonHole* hole =
        f.Add(std::make_unique<CGPButtonHole>(f.piece, f.spot, CGPButtonHoleShape(0, 30.0, 1000, 600, 100, 0, 0)));
    hole->SetOption(1);
    const CGPButtonHoleShape before = hole->GetShape();
    int shownKind = -1;
    f.h.host.dialogAnswers[kButtonHoleDialog] = [&](CToolDialogRequest& r) {
        auto& request = static_cast<CButtonHoleRequest&>(r);
        CButtonHoleRequest typed = request;
        typed.kind = 6;
        typed.lengths = {200000, 10000, 0, 0, 0};
        if (request.onPreview) request.onPreview(typed);
        shownKind = hole->GetShape().m_nKind;
        return false;
    };
    f.RightClickOn(CPoint(2000, 600));
    EXPECT_EQ(shownKind, 6);
    EXPECT_EQ(hole->GetShape(), before);
    EXPECT_EQ(hole->GetOption(), 1);
    EXPECT_EQ(f.h.UndoSteps(), 0);
}

}  // namespace
