#include "platform/types.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CRectTest, NormalizeSwapsReversedEdges) {
    struct Case { CRect in; CRect out; } cases[] = {
        {{10, 20, 0, 5}, {0, 5, 10, 20}},
        {{0, 0, 10, 10}, {0, 0, 10, 10}},
        {{5, -3, -5, 3}, {-5, -3, 5, 3}},
        {{7, 7, 7, 7}, {7, 7, 7, 7}},
    };
    for (auto c : cases) {
        c.in.NormalizeRect();
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(CRectTest, PtInRectExcludesRightAndBottom) {
    const CRect r(0, 0, 10, 5);
    struct Case { CPoint p; bool in; } cases[] = {
        {{0, 0}, true}, {{9, 4}, true}, {{10, 4}, false}, {{9, 5}, false},
        {{-1, 0}, false}, {{5, -1}, false}, {{5, 2}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(r.PtInRect(c.p), c.in) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(CRect(10, 0, 0, 5).PtInRect({5, 2})) << "a reversed rectangle holds nothing";
}

TEST(CRectTest, SizesAndCentre) {
    const CRect r(-4, 2, 6, 12);
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 10);
    EXPECT_EQ(r.CenterPoint(), CPoint(1, 7));
    EXPECT_TRUE(CRect(3, 3, 3, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 0, 3, 9).IsRectEmpty());
    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
}

TEST(CRectTest, UnionIgnoresEmptyOperands) {
    CRect u;
    EXPECT_TRUE(u.UnionRect({0, 0, 5, 5}, {10, -2, 12, 3}));
    EXPECT_EQ(u, CRect(0, -2, 12, 5));
    EXPECT_TRUE(u.UnionRect({0, 0, 0, 0}, {1, 1, 2, 2}));
    EXPECT_EQ(u, CRect(1, 1, 2, 2));
    EXPECT_FALSE(u.UnionRect({4, 4, 4, 9}, {0, 0, 0, 0}));
    EXPECT_TRUE(u.IsRectNull());
}

TEST(CRectTest, IntersectLeavesNullWhenApart) {
    CRect i;
    EXPECT_TRUE(i.IntersectRect({0, 0, 10, 10}, {5, 5, 20, 20}));
    EXPECT_EQ(i, CRect(5, 5, 10, 10));
    EXPECT_FALSE(i.IntersectRect({0, 0, 10, 10}, {10, 0, 20, 10})) << "touching edges do not overlap";
    EXPECT_TRUE(i.IsRectNull());
    EXPECT_EQ(CRect(0, 0, 4, 4) & CRect(2, 2, 8, 8), CRect(2, 2, 4, 4));
    EXPECT_EQ(CRect(0, 0, 4, 4) | CRect(2, 2, 8, 8), CRect(0, 0, 8, 8));
}

TEST(CRectTest, InflateAndOffset) {
    CRect r(0, 0, 10, 10);
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(-2, -3, 12, 13));
    r.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(-3, -5, 15, 17));
    r.OffsetRect(3, 5);
    EXPECT_EQ(r, CRect(0, 0, 18, 22));
    EXPECT_EQ(r + CPoint(1, 1), CRect(1, 1, 19, 23));
}

TEST(ColorTest, ComponentsRoundTrip) {
    constexpr COLORREF c = RGB(0x12, 0x34, 0x56);
    static_assert(c == 0x563412);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
}

// Sums and differences of far points hold at the ends of the int range
// instead of wrapping (the sanitizer build treats a wrap as a failure).
TEST(CRectTest, ArithmeticAtTheIntLimitsHoldsAtTheEnds) {
    constexpr int kMax = INT_MAX, kMin = INT_MIN;
    struct PointCase { CPoint a, b; CPoint sum, difference; } points[] = {
        {{kMax, kMin}, {1, -1}, {kMax, kMin}, {kMax - 1, kMin + 1}},
        {{kMax, 0}, {kMax, 0}, {kMax, 0}, {0, 0}},
        {{kMin, 5}, {kMax, 5}, {-1, 10}, {kMin, 0}},
        {{100, -100}, {23, 45}, {123, -55}, {77, -145}},
    };
    for (const PointCase& c : points) {
        EXPECT_EQ(c.a + c.b, c.sum) << c.a.x << "," << c.a.y;
        EXPECT_EQ(c.a - c.b, c.difference) << c.a.x << "," << c.a.y;
        EXPECT_EQ(c.a + CSize(c.b.x, c.b.y), c.sum);
        CPoint moved = c.a;
        moved += c.b;
        EXPECT_EQ(moved, c.sum);
    }
    EXPECT_EQ(-CPoint(kMin, kMax), CPoint(kMax, -kMax));
    struct RectCase { CRect r; int width, height; CPoint centre; } rects[] = {
        {{kMin, kMin, kMax, kMax}, kMax, kMax, {0, 0}},
        {{kMax, 0, kMin, 10}, kMin, 10, {0, 5}},
        {{-4, 2, 6, 12}, 10, 10, {1, 7}},
    };
    for (const RectCase& c : rects) {
        EXPECT_EQ(c.r.Width(), c.width);
        EXPECT_EQ(c.r.Height(), c.height);
        EXPECT_EQ(c.r.CenterPoint(), c.centre);
    }
    CRect r(kMax - 5, kMin + 5, kMax, kMin + 10);
    r.InflateRect(10, 10);
    EXPECT_EQ(r, CRect(kMax - 15, kMin, kMax, kMin + 20));
    r.OffsetRect(kMax, kMin);
    EXPECT_EQ(r, CRect(kMax, kMin, kMax, kMin));
    EXPECT_EQ(CRect(CPoint(kMax - 1, 0), CSize(10, 10)), CRect(kMax - 1, 0, kMax, 10));
}
