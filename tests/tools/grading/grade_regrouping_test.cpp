#include <gtest/gtest.h>

#include "graded_fixture.h"
#include "tools/grading/grade_regrouping.h"
#include "tools/grading/select_tool.h"

namespace {

// The span bits of the span's first (F) and last (L) grade point choose how
// its plain point P follows when L moves in size L: similar (default),
// equal height (F bit 2 and L bit 1) or fixed shape (F bit 8 and L bit 4).
TEST(GradeRegrouping, SpanBitsChooseHowThePlainPointsFollow) {
    struct Case {
        const char* name;
        int firstBits, lastBits;
        CPoint last, lastLarge;
        CPoint expected;   // P in size L
    };
    const Case cases[] = {
        {"similar", 1, 1, {1000, 0}, {2000, 0}, {1000, 400}},
        {"equal height", 2, 1, {1000, 0}, {2000, 0}, {1000, 200}},
        {"one side equal height", 2, 0, {1000, 0}, {2000, 0}, {1000, 400}},
        {"fixed shape", 8, 4, {1000, 1000}, {2000, 1000}, {1000, 200}},
        {"mixed methods", 8, 1, {1000, 0}, {2000, 0}, {1000, 400}},
    };
    for (const Case& c : cases) {
        CGradedHarness h;
        CGradedPiece piece = h.AddGradedPiece({{{0, 0}}, {{500, 200}, 0}, {c.last, 1, {}, c.lastLarge}, {{500, -1000}}});
        piece.ctrl[0]->m_nAttr1 = c.firstBits;
        piece.ctrl[2]->m_nAttr1 = c.lastBits;
        auto* select = h.Use<CTSelect>();
        h.ClickAt(piece, c.last);
        ASSERT_EQ(select->GetSelectedCount(), 1) << c.name;
        select->RegroupSelection();
        EXPECT_EQ(piece.points[1]->GetPosition(kSizeL), c.expected) << c.name;
        EXPECT_EQ(piece.points[1]->GetPosition(kSizeS), CPoint(500, 200)) << c.name;
        EXPECT_EQ(piece.points[1]->GetPosition(kSizeM), CPoint(500, 200)) << c.name;
        EXPECT_TRUE(select->IsRegrouped()) << c.name;
    }
}

TEST(GradeRegrouping, ASelectionOfFormerGradePointsRegradesNothing) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}}, {{500, 200}, 0}, {{1000, 0}, 1, {}, {2000, 0}}, {{500, -1000}}});
    CRecordingBarLink bars;
    auto* select = h.Use<CTSelect>();
    select->SetBarLink(&bars);
    h.ClickAt(piece, {1000, 0});
    piece.ctrl[2]->m_bGraded = 0;
    const int changes = bars.dataChanges;
    select->RegroupSelection();
    EXPECT_FALSE(select->IsRegrouped());
    EXPECT_EQ(bars.dataChanges, changes);
    EXPECT_EQ(piece.points[1]->GetPosition(kSizeL), CPoint(500, 200));
}

// After a regroup the next single click starts a new selection, Shift or not.
TEST(GradeRegrouping, TheClickAfterARegroupStartsANewSelection) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}}, {{1000, 0}}, {{1000, 1000}}});
    auto* select = h.Use<CTSelect>();
    h.ClickAt(piece, {0, 0});
    select->RegroupSelection();
    h.ClickAt(piece, {1000, 1000}, MK_SHIFT);
    EXPECT_EQ(select->SelectedDesignPoints(), std::vector<CGDPoint*>{piece.points[2]});
}

TEST(GradeRegrouping, RecordsGroupByPieceEachPointOnce) {
    CGradedHarness h;
    CGradedPiece a = h.AddGradedPiece({{{0, 0}}, {{1000, 0}}, {{1000, 1000}}});
    CGradedPiece b = h.AddGradedPiece({{{0, 0}}, {{1000, 0}}, {{1000, 1000}}});
    const int base = kSizeM;
    CGradeSelection records{{b.points[0], b.outline, b.ctrl[0], nullptr, nullptr, base},
                            {a.points[1], a.outline, a.ctrl[1], nullptr, nullptr, base},
                            {b.points[0], b.outline, b.ctrl[0], nullptr, nullptr, base},
                            {b.points[2], b.outline, b.ctrl[2], nullptr, nullptr, base}};
    b.ctrl[2]->m_bGraded = 0;   // no longer a grade point: dropped
    const auto groups = GroupSelectionByPattern(records);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, b.pattern);
    EXPECT_EQ(groups[0].second.size(), 1u);
    EXPECT_EQ(groups[1].first, a.pattern);
}

}  // namespace
