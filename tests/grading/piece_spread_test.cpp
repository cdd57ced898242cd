#include <gtest/gtest.h>

#include "grading/piece_spread.h"

TEST(PieceSpread, PushesAlongTheSmallerOverlap) {
    struct Case {
        CRect placed, cur;
        CPoint shift;
    };
    const Case cases[] = {
        // Overlap 20 wide, 100 high: pushed sideways by 20, away from the centre.
        {{0, 0, 100, 100}, {80, 0, 180, 100}, {20, 0}},
        // Overlap 100 wide, 10 high: pushed down by 10.
        {{0, 0, 100, 100}, {0, 90, 100, 190}, {0, 10}},
        // Equal overlap: sideways.
        {{0, 0, 100, 100}, {90, 90, 190, 190}, {10, 0}},
        // Centre on the other's centre line: toward negative x.
        {{0, 0, 100, 100}, {0, 0, 100, 100}, {-100, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(ComputeSpreadShift(c.cur, {c.placed}), c.shift);
}

TEST(PieceSpread, TouchingIsNoOverlapAndSpreadSeparatesAll) {
    std::vector<CRect> out;
    EXPECT_FALSE(FindOverlaps({100, 0, 200, 100}, {{0, 0, 100, 100}}, out));
    std::vector<CPoint> shifts;
    EXPECT_FALSE(SpreadRectangles({{0, 0, 100, 100}, {100, 0, 200, 100}}, shifts));
    EXPECT_EQ(shifts[1], CPoint());
    const std::vector<CRect> rects = {{0, 0, 100, 100}, {50, 10, 150, 110}, {20, 20, 120, 120}, {0, 0, 100, 100}};
    ASSERT_TRUE(SpreadRectangles(rects, shifts));
    std::vector<CRect> moved;
    for (std::size_t k = 0; k < rects.size(); ++k) {
        CRect r = rects[k];
        r.OffsetRect(shifts[k]);
        moved.push_back(r);
    }
    for (std::size_t a = 0; a < moved.size(); ++a)
        for (std::size_t b = a + 1; b < moved.size(); ++b) {
            CRect i;
            EXPECT_FALSE(i.IntersectRect(moved[a], moved[b])) << a << " " << b;
        }
    EXPECT_EQ(shifts[0], CPoint());
}

TEST(PieceSpread, LeftoversGoInRowsBelowAWideGroup) {
    std::vector<CPoint> shifts;
    PlaceLeftoverPieces({{0, 0, 30, 10}, {0, 0, 30, 20}, {0, 0, 50, 10}}, {{0, 0, 70, 40}}, shifts);
    EXPECT_EQ(shifts[0], CPoint(0, 40));
    EXPECT_EQ(shifts[1], CPoint(30, 40));
    // 50 does not fit the 10 left: the row is closed after it.
    EXPECT_EQ(shifts[2], CPoint(60, 40));
    PlaceLeftoverPieces({{0, 0, 10, 30}}, {{0, 0, 40, 70}}, shifts);
    EXPECT_EQ(shifts[0], CPoint(40, 0));
}
