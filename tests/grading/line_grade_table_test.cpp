#include <gtest/gtest.h>

#include "grading/line_grade_table.h"

namespace {

// S M L XL, base M.
CGradeSizeLayout LineTableOneGroup() { return CGradeSizeLayout({4}, {1}, 1); }
// 150A 160A 170A (base 160A) and 150B 160B 170B (group base 160B).
CGradeSizeLayout LineTableTwoGroups() { return CGradeSizeLayout({3, 3}, {1, 1}, 1); }

CLineGradeTable ZeroTable(const CGradeSizeLayout& layout) {
    CLineGradeTable t;
    t.Load(std::vector<CPointKind>(static_cast<std::size_t>(layout.SizeCount())), layout);
    return t;
}

}  // namespace

TEST(LineGradeTable, TypedAmountFollowsTheEditRules) {
    struct Case {
        const char* name;
        CGradeSizeLayout layout;
        int q, group, line, amount, mode;
        CLineGradeEditRules rules;
        std::vector<int> values, steps;   // of column q afterwards
        bool othersFollow;                // the other two columns equal column q
    };
    const Case cases[] = {
        // A step of 10 for L evens the group: S one step down, XL two up.
        {"steps even", LineTableOneGroup(), 0, 0, 2, 100, kLineGradeSteps, {1, 1, 0}, {-100, 0, 100, 200},
         {-100, 0, 100, 100}, true},
        // Without evening only L's step changes, so XL follows L.
        {"steps alone", LineTableOneGroup(), 1, 0, 2, 100, kLineGradeSteps, {0, 0, 0}, {0, 0, 100, 100},
         {0, 0, 100, 0}, false},
        // An absolute amount for XL, evened: 15 per size (integer steps).
        {"values even", LineTableOneGroup(), 2, 0, 3, 30, kLineGradeValues, {1, 1, 0}, {-15, 0, 15, 30},
         {-15, 0, 15, 15}, true},
        // The other group's base: group bases step by the typed amount, the
        // sizes inside group B keep their zero steps.
        {"group base step", LineTableTwoGroups(), 0, 1, 1, 50, kLineGradeSteps, {0, 1, 0},
         {0, 0, 0, 50, 50, 50}, {0, 0, 0, 0, 50, 0}, false},
        // Evening with all groups: a step typed in group A reaches group B.
        {"all groups", LineTableTwoGroups(), 0, 0, 0, 20, kLineGradeSteps, {0, 1, 1},
         {20, 0, -20, 20, 0, -20}, {20, 0, -20, 20, 0, -20}, false},
    };
    for (const Case& c : cases) {
        CLineGradeTable t = ZeroTable(c.layout);
        ASSERT_TRUE(t.EditCell(c.q, c.group, c.line, c.amount, c.mode, c.rules, c.layout)) << c.name;
        EXPECT_EQ(t.Values(c.q), c.values) << c.name;
        EXPECT_EQ(t.Column(c.q, kLineGradeSteps), c.steps) << c.name;
        for (int other = 0; other < 3; ++other) {
            if (other == c.q) continue;
            if (c.othersFollow) {
                EXPECT_EQ(t.Values(other), c.values) << c.name;
            } else {
                EXPECT_EQ(t.Values(other), std::vector<int>(c.values.size(), 0)) << c.name;
            }
        }
    }
}

TEST(LineGradeTable, BaseSizeAndMissingCellsTakeNothing) {
    const CGradeSizeLayout layout = LineTableOneGroup();
    CLineGradeTable t = ZeroTable(layout);
    const CLineGradeEditRules rules;
    EXPECT_FALSE(t.EditCell(0, 0, 1, 100, kLineGradeSteps, rules, layout));   // M is the base size
    EXPECT_FALSE(t.EditCell(0, 0, 4, 100, kLineGradeSteps, rules, layout));
    EXPECT_FALSE(t.EditCell(3, 0, 0, 100, kLineGradeSteps, rules, layout));
    EXPECT_EQ(t.Values(0), std::vector<int>(4, 0));
    CLineGradeTable empty;
    EXPECT_FALSE(empty.EditCell(0, 0, 0, 100, kLineGradeSteps, rules, layout));
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(LineGradeTable, LoadAndReadBackKeepTheBaseSizeAtZero) {
    const CGradeSizeLayout layout = LineTableTwoGroups();
    std::vector<CPointKind> stored(6);
    for (int i = 0; i < 6; ++i) stored[i] = {CPoint(10 * (i - 1), -i), 100 + i};
    CLineGradeTable t;
    t.Load(stored, layout);
    EXPECT_EQ(t.Values(0), (std::vector<int>{-10, 0, 10, 20, 30, 40}));
    EXPECT_EQ(t.Values(2), (std::vector<int>{100, 0, 102, 103, 104, 105}));
    // Steps: inside group B from 160B, group base 160B from 160A.
    EXPECT_EQ(t.Column(0, kLineGradeSteps), (std::vector<int>{-10, 0, 10, -10, 30, 10}));
    const std::vector<CPointKind> back = t.SizeValues();
    EXPECT_EQ(back[1], CPointKind{});
    EXPECT_EQ(back[4], stored[4]);

    // Columns read back as steps: the base size's cell is ignored.
    ASSERT_TRUE(t.SetColumns({std::vector<int>{5, 99, 5, 0, 7, 0}, std::vector<int>(6, 1), std::vector<int>(6, 0)},
                             kLineGradeSteps, layout));
    EXPECT_EQ(t.Values(0), (std::vector<int>{5, 0, 5, 7, 7, 7}));
    EXPECT_EQ(t.Values(1)[1], 0);
    EXPECT_FALSE(t.SetColumns({std::vector<int>(5), std::vector<int>(6), std::vector<int>(6)}, kLineGradeValues,
                              layout));
    EXPECT_EQ(t.Values(0), (std::vector<int>{5, 0, 5, 7, 7, 7}));

    // A record of another length gives zeros.
    t.Load(std::vector<CPointKind>(4, CPointKind{CPoint(1, 1), 1}), layout);
    EXPECT_EQ(t.Values(1), std::vector<int>(6, 0));
}
