// Marks through the adjust tool: a component group scaled by its right
// edge handle and moved from inside its frame (each drag one undo step), a
// flat component that resizes without a division by zero, and a hole row
// that follows the line it hangs on when a point of that line is dragged.
#include <gtest/gtest.h>

#include <cmath>

#include "adjust_harness.h"
#include "model/marks/drill_hole.h"
#include "model/records/library_part.h"
#include "tools/adjust/modify_group_ware.h"
#include "tools/adjust/modify_point_curve.h"
#include "tools/base/exact_input_requests.h"

namespace {

// A component of one closed polyline through the corners of the rectangle.
CGPGroupWare* AddComponent(CGPattern* piece, CRect r) {
    auto element = std::make_unique<CGPGroupWare>(piece);
    CGPGroupWare* raw = element.get();
    CGPGroupWare::ItemList items;
    items.push_back(std::make_unique<CGGroupWareItem>(
        raw, CGGroupWareItem::kClosedPolyline, 0, 1,
        CPointList{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}, 0, 0));
    raw->SetItems(std::move(items));
    piece->AddElement(std::move(element));
    piece->AddSizeElement(-1, raw);
    return raw;
}

CPointList ComponentPoints(CGPGroupWare* e) {
    std::vector<CGGroupWareItem> items;
    e->GetItemRecords(items);
    return items.empty() ? CPointList() : items[0].GetCtrlPoints();
}

struct ComponentDragCase {
    const char* name;
    CPoint grab, to;        // piece coordinates
    int handle;
    CPointList expect;
};

class AdjustComponent : public ::testing::TestWithParam<ComponentDragCase> {};

TEST_P(AdjustComponent, HandleDragAppliesOnTheSecondClick) {
    const ComponentDragCase& c = GetParam();
    CAdjustHarness h;
    CGPattern* piece = h.AddGradedPiece(3000, 2000, CPoint(-500, -500), CPoint(0, 0));
    CGPGroupWare* part = AddComponent(piece, CRect(1000, 500, 1800, 1000));
    h.ClickV(h.OnPiece(piece, CPoint(1400, 500)));   // on its drawing: takes the component
    auto* sub = dynamic_cast<CTModifyGroupWare*>(h.modify->GetSubTool());
    ASSERT_NE(sub, nullptr);
    h.MoveV(h.OnPiece(piece, c.grab));
    EXPECT_EQ(sub->GetHoverHandle(), c.handle);
    h.ClickV(h.OnPiece(piece, c.grab));   // starts the drag
    h.MoveV(h.OnPiece(piece, c.to));
    h.ClickV(h.OnPiece(piece, c.to));     // applies it
    // Within a pixel of the view (5 units): the cursor lands on whole pixels.
    const CPointList got = ComponentPoints(part);
    ASSERT_EQ(got.size(), c.expect.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, c.expect[i].x, 5) << i;
        EXPECT_NEAR(got[i].y, c.expect[i].y, 5) << i;
    }
    EXPECT_EQ(h.UndoSteps(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Handles, AdjustComponent,
    ::testing::Values(
        // Inside the frame: the component moves with the cursor.
        ComponentDragCase{"Move", {1300, 700}, {1500, 900}, 5,
                          {{1200, 700}, {2000, 700}, {2000, 1200}, {1200, 1200}}},
        // The right edge: the width grows from 800 to 1200, the left edge stays.
        ComponentDragCase{"RightEdge", {1800, 750}, {2200, 750}, 2,
                          {{1000, 500}, {2200, 500}, {2200, 1000}, {1000, 1000}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A right click on empty space shows the quick-tool palette once; a right
// click that a sub-tool takes (the scale dialog of a component) does not.
TEST(AdjustRightClick, PaletteOnEmptySpaceOnlyOnce) {
    CAdjustHarness h;
    CGPattern* piece = h.AddGradedPiece(3000, 2000, CPoint(-500, -500), CPoint(0, 0));
    AddComponent(piece, CRect(1000, 500, 1800, 1000));
    h.RightClickV(h.View(CPoint(200, 6000)));
    EXPECT_EQ(h.host.palettes, 1);
    h.RightClickV(h.OnPiece(piece, CPoint(1400, 500)));
    EXPECT_EQ(h.host.palettes, 1);
    EXPECT_EQ(h.host.dialogsShown, (std::vector<int>{176}));
    EXPECT_EQ(h.modify->GetSubTool(), nullptr);
}

// A flat component (a line across, no height) has no scale on its empty
// axis: dragging it stays finite and leaves the line where it was moved.
TEST(AdjustComponentFlat, MovingAFlatComponentStaysFinite) {
    CAdjustHarness h;
    CGPattern* piece = h.AddGradedPiece(3000, 2000, CPoint(-500, -500), CPoint(0, 0));
    CGPGroupWare* part = AddComponent(piece, CRect(1000, 800, 1800, 800));
    h.ClickV(h.OnPiece(piece, CPoint(1400, 800)));
    auto* sub = dynamic_cast<CTModifyGroupWare*>(h.modify->GetSubTool());
    ASSERT_NE(sub, nullptr);
    h.ClickV(h.OnPiece(piece, CPoint(1400, 800)));
    h.MoveV(h.OnPiece(piece, CPoint(1400, 1000)));
    for (const CGGroupWareItem& item : sub->GetPreviewItems())
        for (CPoint p : item.GetCtrlPoints()) EXPECT_LT(std::abs(p.x) + std::abs(p.y), 100000);
    h.modify->Cancel();
    EXPECT_EQ(ComponentPoints(static_cast<CGPGroupWare*>(part)).size(), 4u);
}

// A hole row along an internal line of the piece: a left click on it edits
// the line it hangs on, and the holes follow the dragged end point.
TEST(AdjustHoleRow, DraggingTheEndOfItsLineMovesTheRow) {
    CAdjustHarness h;
    CGPattern* piece = h.AddGradedPiece(4000, 2000, CPoint(-500, -500), CPoint(0, 0));
    auto addPoint = [&](CPoint at) {
        auto p = std::make_unique<CGDPoint>(piece, RGB(0, 0, 0), 1);
        CGDPoint* raw = p.get();
        piece->AddDesignElement(std::move(p));
        raw->SetPosition(-1, at);
        return raw;
    };
    CGDPoint* a = addPoint(CPoint(500, 1000));
    CGDPoint* b = addPoint(CPoint(2500, 1000));
    auto curve = std::make_unique<CGDCurve>(piece, RGB(0, 0, 0), 1);
    CtrlPointOwnedList list;
    for (CGDPoint* p : {a, b}) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = 1;
        cp->designPoint = p;
        list.push_back(std::move(cp));
    }
    curve->SetCtrlPoints(std::move(list));
    CGDCurve* line = curve.get();
    piece->AddDesignElement(std::move(curve));
    auto drill = std::make_unique<CGPDrill>(piece);
    drill->SetFromStart(line, {1, 1}, a, 1, {0, 0}, {{}, {}}, 3, {500, 500}, {});
    CGPDrill* row = drill.get();
    piece->AddElement(std::move(drill));
    piece->AddSizeElement(-1, row);
    auto holeXs = [&] {
        row->Recalc(0);
        std::vector<int> xs;
        for (int i = 0; i < row->GetHoleCount(0); ++i) {
            CPoint c;
            CLineStyleRec style;
            row->GetHole(0, i, c, style);
            xs.push_back(c.x);
        }
        return xs;
    };
    ASSERT_EQ(holeXs(), (std::vector<int>{500, 1000, 1500}));
    // The row's start point a, an end of its line, moves 400 to the right
    // through the move-amount dialog (an end of a line with holes is not
    // dragged).
    h.host.dialogAnswers[kMoveAmountDialog] = [&](CToolDialogRequest& r) {
        static_cast<CMoveAmountRequest&>(r).dx = 400;
        return true;
    };
    h.ClickV(h.OnPiece(piece, CPoint(1000, 1000)));   // on the second hole
    auto* sub = dynamic_cast<CTModifyPointCurve*>(h.modify->GetSubTool());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetLine(), line);
    h.MoveV(h.OnPiece(piece, CPoint(500, 1000)));
    h.ClickV(h.OnPiece(piece, CPoint(500, 1000)), MK_CONTROL);
    EXPECT_EQ(h.host.dialogsShown, (std::vector<int>{kMoveAmountDialog}));
    EXPECT_EQ(a->GetPosition(0), CPoint(900, 1000));
    EXPECT_EQ(holeXs(), (std::vector<int>{900, 1400, 1900}));
    EXPECT_EQ(h.UndoSteps(), 1);
}

}  // namespace
