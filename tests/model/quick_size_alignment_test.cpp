// The Z key's steps through the size alignments of a piece at the selected
// grade points.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/document/quick_size_alignment.h"
#include "model/pattern.h"
#include "model/style.h"
#include "test_kinds.h"

namespace {

struct QuickAlignPiece {
    QuickAlignPiece() : style(MakeStyle(2)) {
        pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        other = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    }
    std::unique_ptr<CGStyle> style;
    CGPattern* pattern = nullptr;
    CGPattern* other = nullptr;
};

}  // namespace

TEST(QuickSizeAlignment, OnePointStepsThroughBothYXAndTheEarlierAlignment) {
    QuickAlignPiece piece;
    CGDPoint* p = AddPoint(piece.pattern, {0, 0});
    p->SetPosition(1, {100, 50});
    CGDPoint* q = AddPoint(piece.pattern, {1000, 1000});
    q->SetPosition(1, {1100, 1050});
    CQuickSizeAlignment z;
    int undoSteps = 0;
    auto undo = [&] { ++undoSteps; };
    // Where the graded point stands in size 1 after each press; the base never moves.
    const CPoint expected[] = {{0, 0}, {100, 0}, {0, 50}, {100, 50}, {0, 0}};
    for (int press = 0; press < 5; ++press) {
        ASSERT_TRUE(z.Press({p}, 0, undo)) << press;
        EXPECT_EQ(p->GetPosition(1), expected[press]) << press;
        EXPECT_EQ(p->GetPosition(0), CPoint(0, 0)) << press;
        // The piece moves as a whole in the size.
        EXPECT_EQ(q->GetPosition(1) - p->GetPosition(1), CPoint(1000, 1000)) << press;
    }
    EXPECT_EQ(undoSteps, 5);
    // Nothing selected: nothing done, no undo step.
    EXPECT_FALSE(z.Press({}, 0, undo));
    EXPECT_EQ(undoSteps, 5);
}

TEST(QuickSizeAlignment, TwoPointsToggleTheLineAlignment) {
    QuickAlignPiece piece;
    CGDPoint* a = AddPoint(piece.pattern, {0, 0});
    CGDPoint* b = AddPoint(piece.pattern, {1000, 0});
    a->SetPosition(1, {100, 100});
    b->SetPosition(1, {1100, 200});
    CQuickSizeAlignment z;
    ASSERT_TRUE(z.Press({a, b}, 0, nullptr));
    // Aligned along the base line: a on it, b along its direction.
    EXPECT_EQ(a->GetPosition(1).y, 0);
    EXPECT_EQ(b->GetPosition(1).y, 0);
    EXPECT_EQ(z.GetStep(), 3);
    ASSERT_TRUE(z.Press({a, b}, 0, nullptr));
    EXPECT_NEAR(a->GetPosition(1).x, 100, 1);
    EXPECT_NEAR(a->GetPosition(1).y, 100, 1);
    EXPECT_NEAR(b->GetPosition(1).x, 1100, 1);
    EXPECT_NEAR(b->GetPosition(1).y, 200, 1);
    EXPECT_EQ(z.GetStep(), 0);
}

TEST(QuickSizeAlignment, PointsOfTwoPiecesActAsTheLastOne) {
    QuickAlignPiece piece;
    CGDPoint* a = AddPoint(piece.pattern, {0, 0});
    a->SetPosition(1, {100, 100});
    CGDPoint* r = AddPoint(piece.other, {500, 500});
    r->SetPosition(1, {530, 540});
    CQuickSizeAlignment z;
    ASSERT_TRUE(z.Press({a, r}, 0, nullptr));
    EXPECT_EQ(r->GetPosition(1), CPoint(500, 500));
    EXPECT_EQ(a->GetPosition(1), CPoint(100, 100));   // the other piece stays
    EXPECT_EQ(z.GetStep(), 1);                        // the one-point sequence
}
