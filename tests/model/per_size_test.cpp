// Per-size values follow the style's size insertion and deletion.
#include <gtest/gtest.h>

#include "model/per_size.h"

TEST(PerSize, InsertionCopiesTheNeighbourAndDeletionDropsTheSize) {
    struct Case {
        std::vector<int> before;
        int index;
        std::vector<int> after;
    } cases[] = {
        {{}, 0, {7}},                  // no neighbour: the fallback
        {{1, 2, 3}, 0, {1, 1, 2, 3}},  // the size that was at the index
        {{1, 2, 3}, 2, {1, 2, 3, 3}},
        {{1, 2, 3}, 3, {1, 2, 3, 3}},  // appended: the last size
        {{1, 2, 3}, 9, {1, 2, 3, 3}},  // past the end is appending
        {{1, 2, 3}, -4, {1, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        CPerSize<int> values(0);
        for (int v : c.before) values.InsertSizeValue(values.Count(), v);
        values.InsertSize(c.index, 7);
        EXPECT_EQ(values.Values(), c.after) << c.index;
    }
    CPerSize<int> values(3, 5);
    values.InsertSizeValue(1, 9);
    EXPECT_EQ(values.Values(), (std::vector<int>{5, 9, 5, 5}));
    values.RemoveSize(0);
    values.RemoveSize(4);   // no such size: nothing changes
    values.RemoveSize(-1);
    EXPECT_EQ(values.Values(), (std::vector<int>{9, 5, 5}));
    values.Fill(0);
    EXPECT_EQ(values.Values(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(values.Valid(3));
    EXPECT_TRUE(values.Valid(2));
}
