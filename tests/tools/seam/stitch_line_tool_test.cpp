// The stitch line tool driven through the harness: the stitch records it
// leaves on the control points for one-point runs, runs between two points
// and chained spans, one undo step each.
#include <gtest/gtest.h>

#include "model/curves/pattern_curve.h"
#include "tools/seam/stitch_dialog_requests.h"
#include "tools/seam/stitch_line_tool.h"
#include "../tool_harness.h"

namespace {

struct StitchFixture : CToolHarness {
    CTSeamSticth* stitch = Use<CTSeamSticth>();
    CGPattern* piece = AddPiece(6000, 4000, CPoint(1000, 1000), 0.0);
    CGPCurve* outline = nullptr;
    StitchFixture() {
        StitchLineDefaults() = CStitchValues{64, 2, 0, 0, 0, 0, 0, 0, 60000, 80000, 1, 0, 100000, 30000, 0};
        CGPPrimitive* e = nullptr;
        piece->FindSizeElementByType(0, kOutline, e);
        outline = static_cast<CGPCurve*>(e);
    }
    CGPCtrlPoint* Ctrl(int i) const { return outline->GetCtrlPointByIndex(i); }
    CPoint At(CPoint onPiece) const { return ViewOnPiece(piece, onPiece); }
    void ClickOn(CPoint p) { ClickView(At(p)); }
    void Drag(CPoint from, CPoint to) {
        tool->OnMouseMove(0, At(from));
        tool->OnLButtonDown(MK_LBUTTON, At(from));
        tool->OnMouseMove(MK_LBUTTON, At(to));
        tool->OnLButtonUp(0, At(to));
    }
    void RightClickOn(CPoint p) {
        tool->OnMouseMove(0, At(p));
        tool->OnRButtonDown(MK_RBUTTON, At(p));
    }
    // (in use, length, A) of a half; -1s without a record.
    std::array<int, 3> Half(int i, int out) const {
        const CGPStitchRec* r = Ctrl(i)->m_pStitchRec.get();
        if (!r) return {-1, -1, -1};
        const CStitchHalf& h = r->Half(out);
        return {h.use, h.length, h.offset};
    }
    void Answer(int id, std::function<void(CStitchValues&)> fill) {
        host.dialogAnswers[id] = [fill](CToolDialogRequest& r) {
            fill(static_cast<CStitchLineRequest&>(r).values);
            return true;
        };
    }
};

}  // namespace

TEST(StitchLineTool, AOnePointRunStoresItsSideAndLengthAndLeavesTheOtherSide) {
    struct Case {
        int length;
        std::array<int, 3> backward, forward;
        std::array<int, 3> otherForward;   // the forward run at point 2 set before
    };
    const Case cases[] = {
        {-300, {1, 300, 20}, {1, 500, 40}, {1, 0, 40}},   // backwards 30 mm: the point's forward run stays
        {250, {0, 0, 0}, {1, 250, 20}, {1, 0, 40}},
        {0, {0, 0, 0}, {1, 0, 20}, {-1, -1, -1}},         // whole outline: every other run goes
    };
    for (const Case& c : cases) {
        StitchFixture f;
        // A forward run of 50 mm at point 1 and an open run at point 2.
        f.Answer(kStitchPointDialog, [](CStitchValues& v) {
            v.length = 500;
            v.a1 = 40;
        });
        f.ClickOn({6000, 0});
        f.Answer(kStitchPointDialog, [](CStitchValues& v) {
            v.length = 0;
            v.a1 = 40;
        });
        // A whole-outline run at 2 would drop 1: make 2 an open run between 2 and 3 instead.
        f.Answer(kStitchRunDialog, [](CStitchValues& v) { v.a1 = v.a2 = 40; });
        f.Drag({6000, 4000}, {0, 4000});
        ASSERT_EQ(f.Half(2, 1), (std::array<int, 3>{1, 0, 40}));
        f.Answer(kStitchPointDialog, [&](CStitchValues& v) {
            EXPECT_EQ(v.length, 500);   // the point's own forward run is shown
            v.length = c.length;
            v.a1 = 20;
        });
        f.ClickOn({6000, 0});
        EXPECT_EQ(f.Half(1, 0), c.backward) << c.length;
        EXPECT_EQ(f.Half(1, 1)[0], 1) << c.length;
        EXPECT_EQ(f.Half(1, 1)[1], c.forward[1]) << c.length;
        EXPECT_EQ(f.Half(2, 1), c.otherForward) << c.length;
        EXPECT_EQ(f.UndoSteps(), 3);
    }
}

TEST(StitchLineTool, NoLineAndNoWaveSwitchesOnlyTheForwardRunOff) {
    StitchFixture f;
    f.Answer(kStitchPointDialog, [](CStitchValues& v) { v.length = -300; });
    f.ClickOn({6000, 0});
    f.Answer(kStitchPointDialog, [](CStitchValues& v) { v.length = 200; });
    f.ClickOn({6000, 0});
    f.Answer(kStitchPointDialog, [](CStitchValues& v) {
        v.lineType = 0;
        v.curveType = 0;
    });
    f.ClickOn({6000, 0});
    EXPECT_EQ(f.Half(1, 0)[0], 1);
    EXPECT_EQ(f.Half(1, 1)[0], 0);
    EXPECT_EQ(f.UndoSteps(), 3);
}

TEST(StitchLineTool, ADragBetweenTwoPointsWritesTheRunAndClearsThePointsInside) {
    StitchFixture f;
    f.Answer(kStitchPointDialog, [](CStitchValues& v) { v.length = 100; });
    f.ClickOn({6000, 0});   // a run at point 1, inside the next run
    f.Answer(kStitchRunDialog, [](CStitchValues& v) {
        EXPECT_EQ(v.a2, v.a1);
        v.a1 = 30;
        v.a2 = 60;
        v.lineType = 32;
    });
    f.Drag({0, 0}, {6000, 4000});   // 0 -> 1 -> 2
    EXPECT_EQ(f.Half(0, 1), (std::array<int, 3>{1, 0, 30}));
    EXPECT_EQ(f.Half(2, 0), (std::array<int, 3>{1, 0, 60}));
    EXPECT_EQ(f.Ctrl(1)->m_pStitchRec, nullptr);
    EXPECT_EQ(f.Ctrl(0)->m_pStitchRec->m_out.lineType, 32);
    EXPECT_EQ(f.UndoSteps(), 2);
    // The next dialog opens with the confirmed values.
    EXPECT_EQ(StitchLineDefaults().lineType, 32);
}

TEST(StitchLineTool, PickedSpansAreChainedIntoRunsOnRightClick) {
    StitchFixture f;
    f.ClickOn({3000, 0});      // span 0 -> 1
    f.ClickOn({6000, 2000});   // span 1 -> 2
    f.ClickOn({0, 2000});      // span 3 -> 0
    f.ClickOn({0, 2000});      // unpicked again
    ASSERT_EQ(f.stitch->GetPickedSpans().size(), 2u);
    f.Answer(kStitchRunDialog, [](CStitchValues& v) { v.a1 = v.a2 = 25; });
    f.RightClickOn({3000, 2000});
    // One open chain: the run between its ends.
    EXPECT_EQ(f.Half(0, 1), (std::array<int, 3>{1, 0, 25}));
    EXPECT_EQ(f.Half(2, 0), (std::array<int, 3>{1, 0, 25}));
    EXPECT_EQ(f.UndoSteps(), 1);

    // All four spans close on themselves: a whole-outline run from the first.
    f.ClickOn({3000, 0});
    f.ClickOn({6000, 2000});
    f.ClickOn({3000, 4000});
    f.ClickOn({0, 2000});
    f.RightClickOn({3000, 2000});
    EXPECT_EQ(f.Half(0, 1), (std::array<int, 3>{1, 0, 25}));
    for (int i : {1, 2, 3}) EXPECT_EQ(f.Ctrl(i)->m_pStitchRec, nullptr) << i;
    EXPECT_TRUE(f.stitch->GetPickedSpans().empty());
    EXPECT_EQ(f.UndoSteps(), 2);
}

TEST(StitchLineTool, SpansAreChainedHeadToTailAndAClosedChainIsOneRun) {
    StitchFixture f;
    CGPCtrlPoint *a = f.Ctrl(0), *b = f.Ctrl(1), *c = f.Ctrl(2), *d = f.Ctrl(3);
    using Runs = std::vector<std::vector<CGPCtrlPoint*>>;
    EXPECT_EQ(ChainSpansIntoRuns({{b, c}, {a, b}}), (Runs{{a, b, c}}));
    EXPECT_EQ(ChainSpansIntoRuns({{a, b}, {c, d}}), (Runs{{a, b}, {c, d}}));
    EXPECT_EQ(ChainSpansIntoRuns({{a, b}, {b, c}, {c, d}, {d, a}}), (Runs{{a, b, c, d, a}}));
}
