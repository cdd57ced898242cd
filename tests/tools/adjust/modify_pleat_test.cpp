// Widening a pleat made on the piece: the pleat's edge points move by half
// the width change at each end, everything on each side of the pleat moves
// with its side line, the piece grows by the change, in one undo step; a
// cancelled dialog changes nothing.
#include <gtest/gtest.h>

#include "adjust_harness.h"
#include "model/pleats/knife_pleat.h"
#include "tools/adjust/modify_pleat.h"

namespace {

// A 4000 x 2000 piece with a 400 wide knife pleat from the top edge to the
// bottom edge between x = 1800 and x = 2200.
struct PleatPiece {
    CAdjustHarness h;
    CGPattern* piece = nullptr;
    std::vector<CGDPoint*> points;   // outline order
    CGPPleat1* pleat = nullptr;

    PleatPiece() {
        const auto made = h.AddOutlinePiece({{{0, 0}, 1},
                                             {{1800, 0}, 1},
                                             {{2200, 0}, 1},
                                             {{4000, 0}, 1},
                                             {{4000, 2000}, 1},
                                             {{2200, 2000}, 1},
                                             {{1800, 2000}, 1},
                                             {{0, 2000}, 1}},
                                            {-500, -500}, {2000, 1000});
        piece = made.pattern;
        points = made.points;
        CGPOutline* curve = made.outline;
        pleat = static_cast<CGPPleat1*>(piece->AddElement(std::make_unique<CGPPleat1>(piece, 0)));
        pleat->SetParams(curve, curve, points[1], points[6], points[2], points[5], nullptr, {2000, 2000}, 0, 0);
        piece->AddSizeElement(-1, pleat);
        curve->SetModified(-1);
    }
    // The adjust tool hands the sub-tool its pick of the pleat and the press.
    int RightClickPleat() {
        auto* tool = static_cast<CTModifyPleat*>(h.host.FindTool(15));
        tool->Activate();
        tool->PickContext().m_pick.m_nKind = kPickPieceElement;
        tool->PickContext().m_pick.m_pPieceElement = pleat;
        tool->PickContext().m_pick.m_pPattern = piece;
        return tool->OnRButtonDown(MK_RBUTTON, h.OnPiece(piece, CPoint(2000, 1000)));
    }
    std::vector<int> Xs(int size) const {
        std::vector<int> xs;
        for (CGDPoint* p : points) xs.push_back(p->GetPosition(size).x);
        return xs;
    }
};

struct PleatWidthCase {
    const char* name;
    int widthA, widthB;
    bool accept;
    std::vector<int> xs;   // outline points' x after the edit, base size
    int undoSteps;
};

class AdjustPleatWidths : public ::testing::TestWithParam<PleatWidthCase> {};

TEST_P(AdjustPleatWidths, WideningMovesTheEdgesAndBothSides) {
    const PleatWidthCase& c = GetParam();
    PleatPiece f;
    std::vector<int> shownA;
    f.h.host.dialogAnswers[kPleatDialog] = [&](CToolDialogRequest& r) {
        auto& pleat = static_cast<CPleatRequest&>(r);
        shownA = pleat.widthsA;
        pleat.widthsA.assign(pleat.widthsA.size(), c.widthA);
        pleat.widthsB.assign(pleat.widthsB.size(), c.widthB);
        return c.accept;
    };
    EXPECT_EQ(f.RightClickPleat(), 1);
    EXPECT_EQ(shownA, (std::vector<int>{400, 400}));
    EXPECT_EQ(f.Xs(0), c.xs);
    EXPECT_EQ(f.Xs(1), c.xs);
    EXPECT_EQ(f.h.UndoSteps(), c.undoSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, AdjustPleatWidths,
    ::testing::Values(
        // 400 to 600: each edge 100 further out, each side 100 further out.
        PleatWidthCase{"Widened", 600, 600, true, {-100, 1700, 2300, 4100, 4100, 2300, 1700, -100}, 1},
        // 400 to 200: each edge and each side 100 further in.
        PleatWidthCase{"Narrowed", 200, 200, true, {100, 1900, 2100, 3900, 3900, 2100, 1900, 100}, 1},
        PleatWidthCase{"Cancelled", 600, 600, false, {0, 1800, 2200, 4000, 4000, 2200, 1800, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every width zero removes the pleat: the second side moves onto the first
// and the second edge points leave the outline.
TEST(AdjustPleatRemoval, AllWidthsZeroRemovesThePleatAndClosesThePiece) {
    PleatPiece f;
    f.h.host.dialogAnswers[kPleatDialog] = [&](CToolDialogRequest& r) {
        auto& pleat = static_cast<CPleatRequest&>(r);
        pleat.widthsA.assign(pleat.widthsA.size(), 0);
        pleat.widthsB.assign(pleat.widthsB.size(), 0);
        return true;
    };
    f.RightClickPleat();
    EXPECT_EQ(CAdjustHarness::Corners(f.piece, 0),
              (std::vector<CPoint>{{0, 0}, {1800, 0}, {3600, 0}, {3600, 2000}, {1800, 2000}, {0, 2000}}));
    for (int i = 0; i < f.piece->GetElementCount(); ++i) EXPECT_NE(f.piece->GetElementAt(i)->GetType(), kPleat);
    EXPECT_EQ(f.h.UndoSteps(), 1);
}

// The dialog shows the pleat's form, fold, notch and slant-line values and
// its lengths; OK writes back the form, the fold and the lengths typed in
// the dialog, with the widths, in the same undo step.
TEST(AdjustPleatAttributes, FormFoldAndLengthsReachThePleat) {
    PleatPiece f;
    f.pleat->SetParams4(1, 3, 50, 35);
    f.pleat->SetParams3(100, 2, 80);
    f.pleat->SetHidden(1);
    CPleatRequest shown;
    f.h.host.dialogAnswers[kPleatDialog] = [&](CToolDialogRequest& r) {
        auto& pleat = static_cast<CPleatRequest&>(r);
        shown = pleat;
        pleat.open = 1;
        pleat.fold = 1;
        pleat.lengths = {1500, -1700};
        return true;
    };
    f.RightClickPleat();
    EXPECT_EQ(shown.open, 0);
    EXPECT_EQ(shown.fold, 0);
    EXPECT_EQ(shown.lengthsEditable, 1);
    EXPECT_EQ(shown.lengths, (std::vector<int>{2000, 2000}));
    EXPECT_EQ((std::vector<int>{shown.notchCommand, shown.notchType, shown.notchDepth, shown.notchWidth}),
              (std::vector<int>{1, 3, 50, 35}));
    EXPECT_EQ((std::vector<int>{shown.slantSpacing, shown.slantCount, shown.slantStart}),
              (std::vector<int>{100, 2, 80}));
    EXPECT_EQ(f.pleat->IsHidden(), 0);
    EXPECT_EQ(f.pleat->GetFoldOtherSide(), 1);
    EXPECT_EQ(f.pleat->GetLengths(), (std::vector<int>{1500, 1700}));
    int command = 0, kind = 0, depth = 0, width = 0;
    f.pleat->GetParams4(command, kind, depth, width);
    EXPECT_EQ((std::vector<int>{command, kind, depth, width}), (std::vector<int>{1, 3, 50, 35}));
    EXPECT_EQ(f.h.UndoSteps(), 1);
}

}  // namespace
