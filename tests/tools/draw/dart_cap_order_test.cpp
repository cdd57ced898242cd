// The order of four lines for a dart cap, from their crossings and the press.
#include <gtest/gtest.h>

#include "tools/draw/dart_cap_order.h"

namespace {

using DartCapLines = std::array<CPointList, 4>;

// A chain mirrored about x = 100: L1 crosses L2 at (0, 0), L2 crosses L3
// at (100, -100), L3 crosses L4 at (200, 0); no other pair crosses.
const DartCapLines kDartCapChain = {CPointList{{-50, -50}, {50, 50}}, CPointList{{-50, 50}, {120, -120}},
                             CPointList{{250, 50}, {80, -120}}, CPointList{{150, 50}, {250, -50}}};

}  // namespace

TEST(DartCapOrder, AChainIsOrderedFromThePairNearerThePress) {
    struct Case {
        std::array<int, 4> slots;   // which chain line goes to L1..L4
        CPoint press;
        std::array<int, 4> order;
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, {0, 0}, {0, 1, 2, 3}},     // nearer the crossing of L1 and L2
        {{0, 1, 2, 3}, {200, 0}, {3, 2, 1, 0}},   // nearer the crossing of L3 and L4
        {{0, 1, 2, 3}, {100, 500}, {3, 2, 1, 0}}, // equally near: the reversed chain
        // L1 and L2 swapped: the link is L1 x L3, giving L2 L1 L3 L4.
        {{1, 0, 2, 3}, {0, 0}, {1, 0, 2, 3}},
        // L2 and L4 swapped (pairs 1x4 and 3x2, link 4x3): L1 L4 L3 L2.
        {{0, 3, 2, 1}, {0, 0}, {0, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        DartCapLines lines;
        for (std::size_t i = 0; i < 4; ++i) lines[i] = kDartCapChain[static_cast<std::size_t>(c.slots[i])];
        const auto order = OrderDartCapLines(lines, c.press, 1.0);
        ASSERT_TRUE(order.has_value()) << c.press.x;
        EXPECT_EQ(*order, c.order) << c.slots[1] << " " << c.press.x << "," << c.press.y;
    }
}

TEST(DartCapOrder, TwoDisjointCrossingsOrderByLineNumberWhereverThePressIs) {
    struct Case {
        std::array<int, 2> crossingWithL1;
        std::array<int, 4> order;
    };
    const Case cases[] = {{{0, 1}, {0, 1, 2, 3}}, {{0, 2}, {0, 2, 1, 3}}, {{0, 3}, {0, 3, 1, 2}}};
    for (const Case& c : cases) {
        // Two crosses far apart: L1 with its partner, the other two together.
        DartCapLines lines;
        const int partner = c.crossingWithL1[1];
        int others[2], k = 0;
        for (int i = 1; i < 4; ++i)
            if (i != partner) others[k++] = i;
        lines[0] = {{-10, -10}, {10, 10}};
        lines[static_cast<std::size_t>(partner)] = {{-10, 10}, {10, -10}};
        lines[static_cast<std::size_t>(others[0])] = {{990, -10}, {1010, 10}};
        lines[static_cast<std::size_t>(others[1])] = {{990, 10}, {1010, -10}};
        for (CPoint press : {CPoint(0, 0), CPoint(1000, 0)}) {
            const auto order = OrderDartCapLines(lines, press, 1.0);
            ASSERT_TRUE(order.has_value()) << partner;
            EXPECT_EQ(*order, c.order) << partner;
        }
    }
}

TEST(DartCapOrder, CrossingsThatMakeNoChainGiveNoOrder) {
    // Three lines crossing each other at one place, the fourth apart.
    const DartCapLines triangle = {CPointList{{-10, 0}, {10, 0}}, CPointList{{0, -10}, {0, 10}},
                            CPointList{{-10, -10}, {10, 10}}, CPointList{{500, 0}, {600, 0}}};
    EXPECT_FALSE(OrderDartCapLines(triangle, {0, 0}, 1.0).has_value());
    // No crossing at all.
    const DartCapLines apart = {CPointList{{0, 0}, {10, 0}}, CPointList{{0, 100}, {10, 100}},
                         CPointList{{0, 200}, {10, 200}}, CPointList{{0, 300}, {10, 300}}};
    EXPECT_FALSE(OrderDartCapLines(apart, {0, 0}, 1.0).has_value());
}

TEST(DartCapOrder, EndsCloserThanTheToleranceAreJoinedFirst) {
    CPointList a = {{0, 0}, {100, 0}};
    CPointList b = {{100, 1}, {200, 50}};
    SnapTouchingEnds(a, b, 2.0);
    EXPECT_EQ(b.front(), CPoint(100, 0));
    CPointList c = {{100, 5}, {200, 50}};
    SnapTouchingEnds(a, c, 2.0);
    EXPECT_EQ(c.front(), CPoint(100, 5));
}
