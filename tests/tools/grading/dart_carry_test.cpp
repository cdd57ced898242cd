#include <gtest/gtest.h>

#include "graded_fixture.h"
#include "model/darts/v_dart.h"
#include "model/element_registry.h"
#include "model/structure/design_ctrl_point.h"
#include "tools/grading/grade_regrouping.h"
#include "tools/grading/select_tool.h"

namespace {

// A 1000 x 600 piece whose top side carries a V dart between the plain
// opening points E1 (400, 0) and E2 (600, 0), its tip T at (500, 200);
// the top right corner moves 200 further right in size L.
class DartCarry : public ::testing::Test {
protected:
    CGradedHarness h;
    CGradedPiece piece;
    CGDPoint* tip = nullptr;
    CGPVDart* dart = nullptr;

    void SetUp() override {
        RegisterBuiltInElementKinds();
        piece = h.AddGradedPiece({{{0, 0}},
                                  {{400, 0}, 0},
                                  {{600, 0}, 0},
                                  {{1000, 0}, 1, {}, {1200, 0}},
                                  {{1000, 600}},
                                  {{0, 600}}});
        piece.ctrl[1]->m_nKind = CPK_OPENING_START;
        piece.ctrl[2]->m_nKind = CPK_OPENING_END;
        auto point = std::make_unique<CGDPoint>(piece.pattern, RGB(0, 0, 0), 0);
        tip = point.get();
        piece.pattern->AddDesignElement(std::move(point));
        tip->SetPosition(-1, {500, 200});
        auto leg = std::make_unique<CGDCurve>(piece.pattern, RGB(0, 0, 0), 1);
        CtrlPointOwnedList list;
        for (CGDPoint* p : {piece.points[1], tip}) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->designPoint = p;
            cp->isGradePoint = 1;   // the ends of an open line always are
            list.push_back(std::move(cp));
        }
        leg->SetCtrlPoints(std::move(list));
        CGDCurve* legCurve = leg.get();
        piece.pattern->AddDesignElement(std::move(leg));
        dart = static_cast<CGPVDart*>(piece.pattern->AddElement(std::make_unique<CGPVDart>(piece.pattern)));
        piece.pattern->AddSizeElement(-1, dart);
        dart->SetParams(piece.outline, piece.points[1], piece.points[2], tip, legCurve, 0);
        piece.outline->SetModified(-1);
    }
};

TEST_F(DartCarry, ADartBetweenMovedGradePointsIsTurnedAndShiftedWithItsOpening) {
    auto* select = h.Use<CTSelect>();
    h.ClickAt(piece, {1000, 0});
    select->RegroupSelection();
    // The opening follows the span (scaled by 1.2 from the first corner) and
    // the tip moves with the opening's middle.
    EXPECT_EQ(piece.points[1]->GetPosition(kSizeL), CPoint(480, 0));
    EXPECT_EQ(piece.points[2]->GetPosition(kSizeL), CPoint(720, 0));
    EXPECT_EQ(tip->GetPosition(kSizeL), CPoint(600, 200));
    EXPECT_EQ(tip->GetPosition(kSizeS), CPoint(500, 200));
    EXPECT_EQ(tip->GetPosition(kSizeM), CPoint(500, 200));
}

TEST_F(DartCarry, ADartWhoseTipIsSelectedItselfStays) {
    CGradeSelection records{{piece.points[3], piece.outline, piece.ctrl[3], nullptr, nullptr, kSizeM},
                            {tip, dart, nullptr, nullptr, nullptr, kSizeM}};
    EXPECT_TRUE(CollectSpanDarts(piece.pattern, records).empty());
    records.pop_back();
    EXPECT_EQ(CollectSpanDarts(piece.pattern, records), std::vector<CGPPrimitive*>{dart});
}

}  // namespace
