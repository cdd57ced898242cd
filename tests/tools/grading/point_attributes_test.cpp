#include <gtest/gtest.h>

#include <vector>

#include "graded_fixture.h"
#include "model/structure/design_curve.h"
#include "tools/grading/point_attributes.h"
#include "tools/grading/select_tool.h"

namespace {

// The kind rules on an outline: the changed point is the middle of the top
// side (index 1) between corners 0 and 2.
TEST(PointKindRules, AnOutlinePointTakesAKindItsNeighboursAllow) {
    struct Case {
        std::vector<int> before;
        int wanted;
        bool changed;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 1}, CPK_CURVE, true, {1, 2, 1, 1, 1}},
        {{1, 1, 8, 1, 1}, CPK_CURVE, false, {1, 1, 8, 1, 1}},      // a curve point never beside an arc
        {{1, 2, 1, 1, 1}, CPK_ARC, true, {1, 8, 1, 1, 1}},
        {{1, 2, 2, 1, 1}, CPK_ARC, false, {1, 2, 2, 1, 1}},        // an arc only between corners
        {{1, 2, 16, 1, 1}, CPK_SEGMENT_END, true, {1, 16, 16, 1, 1}},
        {{8, 8, 8, 1, 1}, CPK_CORNER, true, {16, 16, 16, 1, 1}},  // ending an arc leaves segment ends
        {{1, 4, 1, 1, 1}, CPK_CURVE, true, {1, 2, 1, 1, 1}},
        {{1, 2, 1, 1, 1}, CPK_CURVE, false, {1, 2, 1, 1, 1}},
        {{1, 32, 1, 1, 1}, CPK_CURVE, false, {1, 32, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        CGradedHarness h;
        CGradedPiece piece = h.AddGradedPiece({{{0, 0}}, {{500, 0}}, {{1000, 0}}, {{1000, 1000}}, {{0, 1000}}});
        for (std::size_t i = 0; i < c.before.size(); ++i) piece.ctrl[i]->m_nKind = c.before[i];
        EXPECT_EQ(SetPieceCtrlKind(piece.outline, piece.ctrl[1], c.wanted), c.changed) << c.wanted;
        std::vector<int> after;
        for (CGPCtrlPoint* cp : piece.ctrl) after.push_back(cp->m_nKind);
        EXPECT_EQ(after, c.after) << c.wanted;
    }
}

TEST(PointKindRules, TheEndsOfAnOpenLineKeepTheirKind) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}}, {{1000, 0}}, {{1000, 1000}}, {{0, 1000}}});
    std::vector<CGDPoint*> points;
    for (CPoint at : {CPoint(100, 100), CPoint(500, 100), CPoint(900, 100)})
        points.push_back(CGradedHarness::AddPiecePoint(piece, at));
    CGPAssistantLine* line = CGradedHarness::AddAssistantLine(piece, points);
    auto* curve = static_cast<CGDCurve*>(line->GetDesignElement());
    CGDCtrlPoint* first = curve->FindCtrlPointAt(points[0]);
    CGDCtrlPoint* middle = curve->FindCtrlPointAt(points[1]);
    EXPECT_FALSE(SetDesignCtrlKind(curve, first, CPK_CURVE));
    EXPECT_EQ(first->kind, CPK_CORNER);
    EXPECT_TRUE(SetDesignCtrlKind(curve, middle, CPK_ARC));
    EXPECT_EQ(middle->kind, CPK_ARC);
    EXPECT_FALSE(SetDesignCtrlKind(curve, middle, CPK_ARC));
    // A structure point has no segment end point: index 0 is a corner.
    EXPECT_EQ(PointKindOfIndex(0, false), CPK_CORNER);
    EXPECT_EQ(PointKindOfIndex(0, true), CPK_SEGMENT_END);
    EXPECT_TRUE(SetDesignCtrlKind(curve, middle, PointKindOfIndex(0, false)));
    EXPECT_EQ(middle->kind, CPK_CORNER);
}

// The window on the grade-point selection: the right-hand side of the
// square steps 100 out in size L at both of its ends.
class PointAttrWindow : public ::testing::Test {
protected:
    CGradedHarness h;
    CRecordingBarLink bars;
    CGradedPiece piece;
    CTSelect* select = nullptr;

    void SetUp() override {
        piece = h.AddGradedPiece({{{0, 0}},
                                  {{1000, 0}, 1, {}, {1100, 0}},
                                  {{1000, 500}, 1, {}, {1000, 900}},
                                  {{1000, 1000}, 1, {}, {1100, 1000}},
                                  {{0, 1000}}});
        select = h.Use<CTSelect>();
        select->SetBarLink(&bars);
    }
    bool Shown() { return h.host.panels[kPointAttrDialog].shown; }
};

TEST_F(PointAttrWindow, EnterOpensItOnTheSelectionAndItFollowsTheSelection) {
    EXPECT_EQ(select->OnEnterDown(), 0);   // nothing selected
    EXPECT_FALSE(Shown());
    h.ClickAt(piece, {1000, 500});
    EXPECT_EQ(select->OnEnterDown(), 1);
    EXPECT_TRUE(Shown());
    const CPointAttrValues v = select->GetPointAttrValues();
    EXPECT_EQ(v.kindIndex, 1);
    EXPECT_EQ(v.gradePoint, 1);
    EXPECT_TRUE(v.segmentEndEnabled);
    // Closed by the user: a new selection does not open it again.
    h.host.panels[kPointAttrDialog].onChoose(0);
    EXPECT_FALSE(select->IsPointAttrOpen());
    h.host.panels[kPointAttrDialog].shown = false;
    h.ClickAt(piece, {1000, 1000});
    EXPECT_FALSE(Shown());
    // A double click on the selected point opens it; leaving the tool hides it.
    select->OnLButtonDblClk(MK_LBUTTON, h.At(piece, {1000, 1000}));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(h.host.frameCommands.empty());
    select->Deactivate();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(select->IsPointAttrOpen());
}

TEST_F(PointAttrWindow, ApplyTurnsTheSelectionIntoPlainPointsThatFollowTheirNeighbours) {
    h.ClickAt(piece, {1000, 500});
    select->ApplyPointAttributes(1, 0, false, true);
    EXPECT_EQ(piece.ctrl[2]->m_bGraded, 0);
    EXPECT_EQ(h.UndoSteps(), 1);
    // Halfway between its neighbours, which both step 100 out in size L.
    EXPECT_EQ(piece.points[2]->GetPosition(kSizeL), CPoint(1100, 500));
    EXPECT_EQ(piece.points[2]->GetPosition(kSizeM), CPoint(1000, 500));
    // The kind is left alone until the user chooses one.
    EXPECT_EQ(piece.ctrl[2]->m_nKind, CPK_CORNER);
    select->ApplyPointAttributes(2, 0, true, true);
    EXPECT_EQ(piece.ctrl[2]->m_nKind, CPK_CURVE);
    EXPECT_EQ(h.UndoSteps(), 2);
}

}  // namespace
