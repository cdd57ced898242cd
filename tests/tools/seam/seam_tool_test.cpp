// The seam allowance tool driven through the harness: widths per segment and
// per corner type set through the dialogs' requests, the seam records left
// on the control points, and one undo step per applied dialog.
#include <gtest/gtest.h>

#include "model/curves/pattern_curve.h"
#include "tools/seam/seam_dialog_requests.h"
#include "tools/seam/seam_tool.h"
#include "../tool_harness.h"

namespace {

struct SeamToolFixture : CToolHarness {
    CTSeam* seam = Use<CTSeam>();
    CGPattern* piece = AddPiece(6000, 4000, CPoint(1000, 1000), 0.0);
    CGPCurve* outline = nullptr;
    SeamToolFixture() {
        CGPPrimitive* e = nullptr;
        piece->FindSizeElementByType(0, kOutline, e);
        outline = static_cast<CGPCurve*>(e);
        // The corners are grade points, as on a drafted piece.
        for (int i = 0; i < outline->GetCtrlPointCount(); ++i) outline->GetCtrlPointByIndex(i)->m_bGraded = 1;
    }
    CGPCtrlPoint* Ctrl(int i) const { return outline->GetCtrlPointByIndex(i); }
    CPoint At(CPoint onPiece) const { return ViewOnPiece(piece, onPiece); }
    void Press(CPoint onPiece) {
        tool->OnMouseMove(0, At(onPiece));
        tool->OnLButtonDown(MK_LBUTTON, At(onPiece));
    }
    void Release(CPoint onPiece) {
        tool->OnMouseMove(MK_LBUTTON, At(onPiece));
        tool->OnLButtonUp(0, At(onPiece));
    }
    void ClickOn(CPoint onPiece) { ClickView(At(onPiece)); }
    void RightClickOn(CPoint onPiece) {
        tool->OnMouseMove(0, At(onPiece));
        tool->OnRButtonDown(MK_RBUTTON, At(onPiece));
    }
    // Stored seam record of a control point as (in, out, type, extend, l1, l2); all -1 without one.
    std::array<int, 6> Rec(int i) const {
        const CGPSeamRec* r = Ctrl(i)->m_pSeamRec.get();
        if (!r) return {-1, -1, -1, -1, -1, -1};
        return {r->m_nWidthIn, r->m_nWidthOut, r->m_nType, r->m_nExtend, r->m_nLength1, r->m_nLength2};
    }
    template <class Request> void Answer(int id, std::function<void(Request&)> fill) {
        host.dialogAnswers[id] = [fill](CToolDialogRequest& r) {
            fill(static_cast<Request&>(r));
            return true;
        };
    }
};

}  // namespace

TEST(SeamTool, ASpanClickSetsTheSegmentsWidthsAndCornerTypesInOneUndoStep) {
    // Per segment and per corner type: the dialog's values land on the two
    // ends of the clicked span; the points in between carry no record.
    struct Case {
        int startType, endType, startWidth, endWidth, startExt, endExt, startLen2, endLen2;
        std::array<int, 6> recA, recB;
    };
    const Case cases[] = {
        // plain corners, a tapered seam from 10 mm to 20 mm
        {1, 1, 100, 200, 0, 0, 0, 0, {0, 100, 1, 0, 0, 0}, {200, 0, 1, 0, 0, 0}},
        // extension corners keep their extension in the first parameter
        {6, 7, 100, 100, 30, 40, 0, 0, {0, 100, 6, 30, 0, 0}, {100, 0, 7, 40, 0, 0}},
        // width steps keep length 1 and length 2
        {20, 21, 100, 80, 50, 60, 70, 90, {0, 100, 20, 0, 50, 70}, {80, 0, 21, 0, 60, 90}},
        // a fold at both ends: the width is fold 1 + fold 2, fold 1 in the parameter
        {17, 16, 40, 50, 60, 70, 0, 0, {0, 100, 17, 40, 0, 0}, {120, 0, 16, 50, 0, 0}},
    };
    for (const Case& c : cases) {
        SeamToolFixture f;
        f.Answer<CAddSeamRequest>(kAddSeamDialog, [&](CAddSeamRequest& r) {
            EXPECT_EQ(r.startWidth, 0);
            EXPECT_FALSE(r.innerOutline);
            r.startType = c.startType;
            r.endType = c.endType;
            r.startWidth = c.startWidth;
            r.endWidth = c.endWidth;
            r.startExtension = c.startExt;
            r.endExtension = c.endExt;
            r.startLength2 = c.startLen2;
            r.endLength2 = c.endLen2;
        });
        f.ClickOn({3000, 0});   // the top edge, between control points 0 and 1
        EXPECT_EQ(f.host.dialogsShown, std::vector<int>{kAddSeamDialog});
        EXPECT_EQ(f.Rec(0), c.recA) << c.startType;
        EXPECT_EQ(f.Rec(1), c.recB) << c.startType;
        EXPECT_EQ(f.Rec(2)[0], -1);
        EXPECT_EQ(f.Ctrl(0)->m_pSeamRec->m_nVersion, 103);
        EXPECT_EQ(f.UndoSteps(), 1);
        f.outline->EnsureSize(0);
        EXPECT_TRUE(f.outline->GetSeamInfo());
    }
}

TEST(SeamTool, CancellingTheDialogLeavesNoRecordAndNoUndoStep) {
    SeamToolFixture f;
    f.ClickOn({3000, 0});   // no answer: cancelled
    EXPECT_EQ(f.host.dialogsShown.size(), 1u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.Ctrl(i)->m_pSeamRec, nullptr);
    EXPECT_EQ(f.UndoSteps(), 0);
    EXPECT_FALSE(f.seam->IsCollecting());
}

TEST(SeamTool, PressAndReleaseOnOnePointSetsTheWholeCurveAndTheSeamLineRunsOneCentimetreOutside) {
    SeamToolFixture f;
    f.Answer<CPatternSeamRequest>(kPatternSeamDialog, [](CPatternSeamRequest& r) {
        r.width = 100;
        r.scope = kSeamScopeCurve;
    });
    f.Press({6000, 0});
    f.Release({6000, 0});
    EXPECT_EQ(f.host.dialogsShown, std::vector<int>{kPatternSeamDialog});
    EXPECT_EQ(f.UndoSteps(), 1);
    CPointList seam;
    ASSERT_TRUE(f.outline->GetSeamLinePoints(0, seam));
    ASSERT_GE(seam.size(), 4u);
    int minX = seam[0].x, maxX = seam[0].x, minY = seam[0].y, maxY = seam[0].y;
    for (CPoint p : seam) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_EQ(CRect(minX, minY, maxX, maxY), CRect(-100, -100, 6100, 4100));
}

TEST(SeamTool, ThePieceSeamDialogReachesEveryPieceOfTheWorkAreaOrOfTheStyle) {
    for (int scope : {kSeamScopeWorkArea, kSeamScopeStyle}) {
        SeamToolFixture f;
        CGPattern* second = f.AddPiece(2000, 2000, CPoint(9000, 1000), 0.0);
        CGPattern* stored = f.AddPiece(2000, 2000, CPoint(0, 9000), 0.0);
        stored->SetPlacement(0, CPoint(), CPoint(), 0.0);   // not in the work area
        f.Answer<CPatternSeamRequest>(kPatternSeamDialog, [scope](CPatternSeamRequest& r) {
            r.width = 150;
            r.scope = scope;
        });
        f.Press({0, 0});
        f.Release({0, 0});
        auto seamed = [](CGPattern* p) {
            CGPPrimitive* e = nullptr;
            p->FindSizeElementByType(0, kOutline, e);
            static_cast<CGPCurve*>(e)->EnsureSize(0);
            return static_cast<CGPCurve*>(e)->GetSeamInfo() != 0;
        };
        EXPECT_TRUE(seamed(f.piece));
        EXPECT_TRUE(seamed(second));
        EXPECT_EQ(seamed(stored), scope == kSeamScopeStyle);
        EXPECT_EQ(f.UndoSteps(), 1);
    }
}

TEST(SeamTool, PressOnOnePointAndReleaseOnAnotherSetsTheRunBetweenThem) {
    SeamToolFixture f;
    f.Answer<CAddSeamRequest>(kAddSeamDialog, [](CAddSeamRequest& r) {
        r.startWidth = 100;
        r.endWidth = 100;
    });
    f.Press({0, 0});
    f.Release({6000, 4000});   // from point 0 forward over point 1 to point 2
    EXPECT_EQ(f.Rec(0), (std::array<int, 6>{0, 100, 1, 0, 0, 0}));
    EXPECT_EQ(f.Rec(1)[0], -1);
    EXPECT_EQ(f.Rec(2), (std::array<int, 6>{100, 0, 1, 0, 0, 0}));
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(SeamTool, ARightClickOnAPointSetsItsCornerTypeAndKeepsItsWidths) {
    SeamToolFixture f;
    f.Answer<CPatternSeamRequest>(kPatternSeamDialog, [](CPatternSeamRequest& r) { r.width = 100; });
    f.Press({0, 0});
    f.Release({0, 0});
    f.Answer<CCornerSeamTypeRequest>(kCornerSeamTypeDialog, [](CCornerSeamTypeRequest& r) {
        EXPECT_EQ(r.type, 1);
        r.type = 12;
        r.extension = 55;
    });
    f.RightClickOn({6000, 4000});
    EXPECT_EQ(f.Rec(2), (std::array<int, 6>{100, 100, 12, 55, 0, 0}));
    EXPECT_EQ(f.UndoSteps(), 2);
}

TEST(SeamTool, ATypedWidthIsAppliedToClickedSpansWithoutADialogUntilTheToolIsLeft) {
    SeamToolFixture f;
    ToolSettings().lengthUnit = 2;   // cm
    f.tool->OnMouseMove(0, f.At({3000, 2000}));
    f.Type("1");
    f.Enter();
    ASSERT_TRUE(f.seam->HasTypedWidth());
    EXPECT_EQ(f.seam->GetTypedWidth(), 100);
    f.ClickOn({6000, 2000});   // the right edge: points 1 and 2
    EXPECT_TRUE(f.host.dialogsShown.empty());
    EXPECT_EQ(f.Rec(1), (std::array<int, 6>{0, 100, 1, 0, 0, 0}));
    EXPECT_EQ(f.Rec(2), (std::array<int, 6>{100, 0, 1, 0, 0, 0}));
    f.Enter();   // nothing typed: the width stays
    EXPECT_TRUE(f.seam->HasTypedWidth());
    f.tool->Deactivate();
    EXPECT_FALSE(f.seam->HasTypedWidth());
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(SeamTool, ABandCollectsSegmentsAndOneDialogSetsThemAll) {
    SeamToolFixture f;
    f.Answer<CAddSeamRequest>(kAddSeamDialog, [](CAddSeamRequest& r) {
        r.startWidth = 80;
        r.endWidth = 80;
    });
    // A band from empty space over the two right corners: segment 1 -> 2.
    f.Press({5500, -500});
    ASSERT_TRUE(f.seam->IsCollecting());
    f.Release({6500, 4500});
    ASSERT_EQ(f.seam->GetSelectedSegments().size(), 1u);
    f.ClickOn({0, 2000});   // and the left edge: 3 -> 0
    ASSERT_EQ(f.seam->GetSelectedSegments().size(), 2u);
    EXPECT_EQ(f.UndoSteps(), 0);
    f.RightClickOn({3000, 2000});
    EXPECT_EQ(f.host.dialogsShown, std::vector<int>{kAddSeamDialog});
    EXPECT_EQ(f.Rec(1), (std::array<int, 6>{0, 80, 1, 0, 0, 0}));
    EXPECT_EQ(f.Rec(2), (std::array<int, 6>{80, 0, 1, 0, 0, 0}));
    EXPECT_EQ(f.Rec(3), (std::array<int, 6>{0, 80, 1, 0, 0, 0}));
    EXPECT_EQ(f.Rec(0), (std::array<int, 6>{80, 0, 1, 0, 0, 0}));
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_FALSE(f.seam->IsCollecting());
}

TEST(SeamTool, OnAFoldedPieceTheFoldGetsNoSeamAndItsEndsKeepCornerType1) {
    SeamToolFixture f;
    // The left edge (points 3 -> 0) is the fold.
    f.piece->SetSymmetryAxis(f.Ctrl(3)->m_pPoint, f.Ctrl(0)->m_pPoint);
    EXPECT_TRUE(CTSeam::RunsAlongFold(f.Ctrl(3), f.Ctrl(0)));
    EXPECT_TRUE(CTSeam::RunsAlongFold(f.Ctrl(2), f.Ctrl(1)));   // the long way round
    EXPECT_FALSE(CTSeam::RunsAlongFold(f.Ctrl(0), f.Ctrl(1)));
    EXPECT_FALSE(CTSeam::RunsAlongFold(f.Ctrl(2), f.Ctrl(3)));
    f.ClickOn({0, 2000});   // along the fold: refused without a dialog
    EXPECT_TRUE(f.host.dialogsShown.empty());
    f.Answer<CAddSeamRequest>(kAddSeamDialog, [](CAddSeamRequest& r) {
        EXPECT_FALSE(r.startListEnabled);   // point 0 is on the fold
        EXPECT_TRUE(r.endListEnabled);
        r.startType = 6;
        r.endType = 6;
        r.startWidth = r.endWidth = 100;
    });
    f.ClickOn({3000, 0});
    EXPECT_EQ(f.Rec(0)[2], 1);
    EXPECT_EQ(f.Rec(1)[2], 6);
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(SeamTool, InLinkedModeTwoClicksTieTheSecondCornerToTheFirst) {
    struct Case {
        int kind;
        int type1, type2;     // corner codes at the two picked corners
        bool secondFollows;   // else the first follows the second
    };
    const Case cases[] = {{1, 4, 8, true}, {2, 2, 1, false}};
    for (const Case& c : cases) {
        SeamToolFixture f;
        f.Answer<CPatternSeamRequest>(kPatternSeamDialog, [](CPatternSeamRequest& r) { r.width = 100; });
        f.Press({0, 0});
        f.Release({0, 0});
        f.tool->OnShiftDown();
        f.tool->OnShiftUp();
        ASSERT_TRUE(f.seam->IsLinkedMode());
        EXPECT_EQ(f.host.cursors.back(), 715);
        for (int k = 0; k < c.kind; ++k) {
            f.tool->OnCtrlDown();
            f.tool->OnCtrlUp();
        }
        EXPECT_EQ(f.seam->GetLinkedKind(), c.kind);
        f.ClickOn({5000, 0});      // near point 1, which closes the top edge
        EXPECT_TRUE(f.tool->CanUndoStep());
        f.ClickOn({6000, 3000});   // near point 2, which closes the right edge
        const CGPSeamRec* r1 = f.Ctrl(1)->m_pSeamRec.get();
        const CGPSeamRec* r2 = f.Ctrl(2)->m_pSeamRec.get();
        ASSERT_TRUE(r1 && r2);
        EXPECT_EQ(r1->m_nType, c.type1) << c.kind;
        EXPECT_EQ(r2->m_nType, c.type2) << c.kind;
        EXPECT_EQ(c.secondFollows ? r2->m_pLinkedRec : r1->m_pLinkedRec, c.secondFollows ? r1 : r2) << c.kind;
        EXPECT_EQ(f.UndoSteps(), 2);
        f.tool->OnShiftDown();
        EXPECT_FALSE(f.seam->IsLinkedMode());
    }
}

// While a dialog is open the corners it edits are labelled "1", "2" (and "3"
// for a run) 15 pixels (75 units) off the outline, outside the piece; the
// labels go with the dialog.
TEST(SeamToolLabels, TheDialogsCornersAreLabelledOutsideThePieceWhileItIsOpen) {
    struct Case {
        int dialog;
        CPoint click;
        bool right;
        std::vector<CPoint> labels;
    };
    const Case cases[] = {
        // a right click on the corner (6000, 4000): before it on the right
        // edge, after it on the bottom edge
        {kCornerSeamTypeDialog, {6000, 4000}, true, {{6075, 3925}, {5925, 4075}}},
        // a click on the right edge: before its first corner, at its middle,
        // after its last corner
        {kAddSeamDialog, {6000, 2000}, false, {{5925, -75}, {6075, 2000}, {5925, 4075}}},
    };
    for (const Case& c : cases) {
        SeamToolFixture f;
        std::vector<CPoint> shown;
        const CGPattern* labelled = nullptr;
        f.host.dialogAnswers[c.dialog] = [&](CToolDialogRequest&) {
            const CSeamCornerLabels& labels = f.seam->GetCornerLabels();
            labelled = labels.pattern;
            shown.assign(labels.at.begin(), labels.at.begin() + labels.count);
            return false;
        };
        if (c.right) f.RightClickOn(c.click);
        else f.ClickOn(c.click);
        EXPECT_EQ(labelled, f.piece);
        ASSERT_EQ(shown.size(), c.labels.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(shown[i].x, c.labels[i].x, 1) << i;
            EXPECT_NEAR(shown[i].y, c.labels[i].y, 1) << i;
        }
        EXPECT_EQ(f.seam->GetCornerLabels().count, 0);
    }
}

// The linked-seam window follows the mode: Shift shows it with the kind,
// Ctrl moves its kind on, a kind clicked in it becomes the tool's (with its
// cursor), leaving the tool hides it and coming back in the mode shows it.
TEST(SeamToolLinkedWindow, TheWindowFollowsTheLinkedSeamMode) {
    SeamToolFixture f;
    const auto& panels = f.host.panels;
    f.tool->OnShiftDown();
    f.tool->OnShiftUp();
    ASSERT_TRUE(panels.count(kLinkedSeamDialog));
    EXPECT_TRUE(panels.at(kLinkedSeamDialog).shown);
    EXPECT_EQ(panels.at(kLinkedSeamDialog).choice, 0);
    f.tool->OnCtrlDown();
    f.tool->OnCtrlUp();
    EXPECT_EQ(panels.at(kLinkedSeamDialog).choice, 1);
    panels.at(kLinkedSeamDialog).onChoose(2);
    EXPECT_EQ(f.seam->GetLinkedKind(), 2);
    EXPECT_EQ(f.host.cursors.back(), 1078);
    f.tool->Deactivate();
    EXPECT_FALSE(panels.at(kLinkedSeamDialog).shown);
    f.tool->Activate();
    EXPECT_TRUE(panels.at(kLinkedSeamDialog).shown);
    EXPECT_EQ(panels.at(kLinkedSeamDialog).choice, 2);
    // Shift again ends the mode: the window goes, and a click in it would
    // change nothing.
    f.tool->OnShiftDown();
    f.tool->OnShiftUp();
    EXPECT_FALSE(panels.at(kLinkedSeamDialog).shown);
    panels.at(kLinkedSeamDialog).onChoose(0);
    EXPECT_EQ(f.seam->GetLinkedKind(), 2);
}
