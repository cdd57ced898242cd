#include <gtest/gtest.h>

#include "../tool_harness.h"
#include "stitch_tool_fixture.h"
#include "tools/templates/auto_sort_template.h"
#include "tools/templates/stitch_dialog_requests.h"

namespace {

// Three horizontal sewing lines A (y 100), B (y 300), C (y 500) from x 100
// to 800 on a piece at the origin; numbered C, A, B before the tool runs.
struct AutoSortHarness : CToolHarness {
    CGPattern* piece = nullptr;
    CGPLaserTemplate* a = nullptr;
    CGPLaserTemplate* b = nullptr;
    CGPLaserTemplate* c = nullptr;
    CTAutoSortTemplate* sorter = nullptr;

    explicit AutoSortHarness(bool middleBackwards = false) {
        piece = AddPiece(1000, 1000, CPoint(0, 0), 0.0);
        a = AddStitchTemplateLine(piece, {{100, 100}, {800, 100}}, StitchLineParams(1));
        b = AddStitchTemplateLine(piece, middleBackwards ? std::vector<CPoint>{{800, 300}, {100, 300}}
                                                         : std::vector<CPoint>{{100, 300}, {800, 300}},
                                  StitchLineParams(2));
        c = AddStitchTemplateLine(piece, {{100, 500}, {800, 500}}, StitchLineParams(0));
        sorter = Use<CTAutoSortTemplate>();
    }
    void Answer(int scope, int effect, int start, bool accept = true) {
        host.dialogAnswers[kAutoSortDialog] = [=](CToolDialogRequest& r) {
            auto& req = static_cast<CAutoSortRequest&>(r);
            EXPECT_EQ(req.allCount, 2);
            req.scope = scope;
            req.effect = effect;
            req.start = start;
            return accept;
        };
    }
    std::vector<int> Numbers() const { return {a->GetLinkIndex(), b->GetLinkIndex(), c->GetLinkIndex()}; }
    std::vector<int> Reversed() const { return {a->IsReversed(), b->IsReversed(), c->IsReversed()}; }
};

}  // namespace

TEST(StitchAutoSortTool, ParallelLinesAreNumberedNearestFirst) {
    struct Case {
        bool middleBackwards;
        int effect;
        std::vector<int> reversed;
    };
    for (const Case& k : {Case{false, 0, {0, 0, 0}}, Case{false, 1, {0, 1, 0}}, Case{true, 0, {0, 1, 0}},
                          Case{true, 1, {0, 0, 0}}}) {
        AutoSortHarness h(k.middleBackwards);
        h.Answer(1, k.effect, 1);
        h.Click(CPoint(120, 100));   // near A's head
        EXPECT_EQ(h.Numbers(), (std::vector<int>{0, 1, 2})) << k.middleBackwards << k.effect;
        EXPECT_EQ(h.Reversed(), k.reversed) << k.middleBackwards << k.effect;
        EXPECT_EQ(h.host.undoSteps.size(), 1u);
        EXPECT_TRUE(h.sorter->GetChosen().empty());
    }
}

TEST(StitchAutoSortTool, ClickNearTheEndReversesTheStartLine) {
    AutoSortHarness h;
    h.Answer(0, 0, 1);
    h.Click(CPoint(780, 100));
    EXPECT_EQ(h.a->IsReversed(), 1);
    EXPECT_EQ(h.a->GetLinkIndex(), 0);
    // From A's new head (800, 100) the nearest end is B's last point: B turns too.
    EXPECT_EQ(h.b->IsReversed(), 1);
}

TEST(StitchAutoSortTool, CancelledDialogChangesNothing) {
    AutoSortHarness h;
    h.Answer(1, 0, 1, false);
    h.Click(CPoint(120, 100));
    EXPECT_EQ(h.Numbers(), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(h.host.undoSteps.empty());
    EXPECT_EQ(h.host.dialogsShown, (std::vector<int>{kAutoSortDialog}));
}

TEST(StitchAutoSortTool, BandChoosesLinesAndCtrlClickDropsOne) {
    AutoSortHarness h;
    // A band from empty space over A and B.
    h.tool->OnMouseMove(0, h.View(CPoint(50, 50)));
    h.tool->OnLButtonDown(MK_LBUTTON, h.View(CPoint(50, 50)));
    h.tool->OnMouseMove(MK_LBUTTON, h.View(CPoint(900, 350)));
    h.tool->OnLButtonUp(0, h.View(CPoint(900, 350)));
    ASSERT_EQ(h.sorter->GetChosen(), (std::vector<CGPLaserTemplate*>{h.a, h.b}));
    h.Click(CPoint(400, 300), MK_CONTROL);
    EXPECT_EQ(h.sorter->GetChosen(), (std::vector<CGPLaserTemplate*>{h.a}));
    EXPECT_TRUE(h.host.dialogsShown.empty());
    EXPECT_EQ(h.tool->CanUndoStep(), 1);
    EXPECT_EQ(h.tool->UndoStep(), 1);
    EXPECT_TRUE(h.sorter->GetChosen().empty());
}

TEST(SewOrderPlan, StartNumberPlacesTheLinesAndTheSquareMarkLeads) {
    // Order X (0), M (1, square mark); arranged N1 (start) and N2; start 2:
    // X, N1, N2, M, then M to the front.
    CToolHarness h;
    CGPattern* piece = h.AddPiece(1000, 1000, CPoint(0, 0), 0.0);
    CGPLaserTemplate* x = AddStitchTemplateLine(piece, {{100, 900}, {200, 900}}, StitchLineParams(0));
    CGPLaserTemplate* m = AddStitchTemplateLine(piece, {{50, 50}, {60, 50}}, StitchLineParams(1, kTemplateSquareMark));
    CGPLaserTemplate* n1 = AddStitchTemplateLine(piece, {{100, 100}, {800, 100}}, StitchLineParams(2));
    CGPLaserTemplate* n2 = AddStitchTemplateLine(piece, {{100, 300}, {800, 300}}, StitchLineParams(3));
    CSewOrderCandidates candidates;
    ASSERT_TRUE(CollectSewOrderCandidates(n1, CPoint(100, 100), {n1, n2}, candidates));
    for (int start : {1, 2, 5}) {
        const CSewOrderPlan plan = PlanSewingOrder(n1, CPoint(100, 100), candidates, 3, start);
        EXPECT_EQ(plan.order, start == 1 ? (std::vector<CGPLaserTemplate*>{m, n1, n2, x})
                                         : (std::vector<CGPLaserTemplate*>{m, x, n1, n2}))
            << start;
    }
    // A line 5 degrees off is not parallel; 4 degrees is.
    CGPLaserTemplate* off5 = AddStitchTemplateLine(piece, {{0, 600}, {10000, 600 + 875}}, StitchLineParams(4));
    CGPLaserTemplate* off4 = AddStitchTemplateLine(piece, {{0, 700}, {10000, 700 + 699}}, StitchLineParams(5));
    ASSERT_TRUE(CollectSewOrderCandidates(n1, CPoint(100, 100), {}, candidates));
    EXPECT_EQ(std::count(candidates.parallel.begin(), candidates.parallel.end(), off5), 0);
    EXPECT_EQ(std::count(candidates.parallel.begin(), candidates.parallel.end(), off4), 1);
}

TEST(SewOrderPlan, ParallelLinesFollowTheirDistanceFromTheLinePlacedLast) {
    // B lies 100 across but far along, C 150 across at the start: B first.
    CToolHarness h;
    CGPattern* piece = h.AddPiece(4000, 1000, CPoint(0, 0), 0.0);
    CGPLaserTemplate* a = AddStitchTemplateLine(piece, {{0, 0}, {1000, 0}}, StitchLineParams(0));
    CGPLaserTemplate* b = AddStitchTemplateLine(piece, {{2000, 100}, {3000, 100}}, StitchLineParams(1));
    CGPLaserTemplate* c = AddStitchTemplateLine(piece, {{0, 150}, {1000, 150}}, StitchLineParams(2));
    CSewOrderCandidates candidates;
    ASSERT_TRUE(CollectSewOrderCandidates(a, CPoint(0, 0), {}, candidates));
    const CSewOrderPlan plan = PlanSewingOrder(a, CPoint(0, 0), candidates, 3, 1);
    EXPECT_EQ(plan.order, (std::vector<CGPLaserTemplate*>{a, b, c}));
}
