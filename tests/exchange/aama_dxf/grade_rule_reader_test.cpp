#include <gtest/gtest.h>

#include "exchange/aama_dxf/grade_rule_reader.h"

TEST(GradeRules, SizeListContinuesOnTheNextLineAndSampleSizeIsMatchedWithoutCase) {
    CGradeRuleTable t;
    std::string error;
    ASSERT_EQ(ParseGradeRules("NUMBER OF SIZES: 5\nSIZE LIST: S M\nL XL XXL\nSAMPLE SIZE: m\nRULE: DELTA 1\n1,1\n",
                              100, false, t, error),
              RuleFileResult::kRead);
    EXPECT_EQ(t.sizes, (std::vector<std::string>{"S", "M", "L", "XL", "XXL"}));
    EXPECT_EQ(t.baseIndex, 1);
}

TEST(GradeRules, PairsOnFollowingLinesAndOnTheRuleLine) {
    CGradeRuleTable t;
    std::string error;
    const std::string file =
        "SIZE LIST: S M\nAUTHOR\nRULE: DELTA 7\n0.25, 0.5\n0.5, 1.0\nRULE: DELTA 3 0.1 0.2 0.3 0.4\nRULE: DELTA 4\n";
    ASSERT_EQ(ParseGradeRules(file, 2540, false, t, error), RuleFileResult::kRead);
    EXPECT_EQ(t.Delta(7, 0), CPoint(635, -1270));
    EXPECT_EQ(t.Delta(7, 1), CPoint(1270, -2540));
    EXPECT_EQ(t.Delta(3, 0), CPoint(254, -508));
    EXPECT_EQ(t.Delta(3, 1), CPoint(762, -1016));
    EXPECT_EQ(t.Delta(4, 1), CPoint(0, 0));
    EXPECT_EQ(t.Delta(99, 0), CPoint(0, 0));
    // The sample size not in the list replaces the first name.
    ASSERT_EQ(ParseGradeRules("SIZE LIST: S M\nSAMPLE SIZE: X\nRULE: DELTA 1\n", 100, false, t, error),
              RuleFileResult::kRead);
    EXPECT_EQ(t.sizes.front(), "X");
    EXPECT_EQ(t.baseIndex, 0);
}

TEST(GradeRules, LectraClampsLargeCoordinates) {
    CGradeRuleTable t;
    std::string error;
    ASSERT_EQ(ParseGradeRules("SIZE LIST: S M\nRULE: DELTA 1\n1500.0, 2.0\n1500.0, 2.0\n", 100, true, t, error),
              RuleFileResult::kRead);
    EXPECT_EQ(t.Delta(1, 0), CPoint(0, -200));
}

TEST(GradeRules, BadNumbersAndCountsAreErrorsNotWrites) {
    struct Case {
        const char* file;
        RuleFileResult result;
    };
    const Case cases[] = {
        {"SIZE LIST: S M\nRULE: DELTA 100000\n1,1\n", RuleFileResult::kBad},
        {"SIZE LIST: S M\nRULE: DELTA -3\n1,1\n", RuleFileResult::kBad},
        {"SIZE LIST: S M\nRULE: DELTA -2147483648\n1,1\n", RuleFileResult::kBad},
        {"SIZE LIST: S M\nRULE: DELTA 99999999999999999999\n", RuleFileResult::kBad},
        {"SIZE LIST: S M\nRULE: DELTA x\n", RuleFileResult::kBad},
        {"NUMBER OF SIZES: 1000000\nSIZE LIST: S\n", RuleFileResult::kBad},
        {"NUMBER OF SIZES: 4\nSIZE LIST: S M\n", RuleFileResult::kBad},
        {"NUMBER OF SIZES: 1\nSIZE LIST: S M\nRULE: DELTA 1\n", RuleFileResult::kNone},
        {"SIZE LIST: S\nRULE: DELTA 1\n", RuleFileResult::kNone},
        {"SIZE LIST: S M\n", RuleFileResult::kNone},
        {"SIZE LIST: S M\nRULE: DELTA 99999\n1,1\n", RuleFileResult::kRead},
    };
    for (const Case& c : cases) {
        CGradeRuleTable t;
        std::string error;
        EXPECT_EQ(ParseGradeRules(c.file, 100, false, t, error), c.result) << c.file;
        if (c.result == RuleFileResult::kBad) {
            EXPECT_FALSE(error.empty()) << c.file;
        }
    }
    std::string many = "SIZE LIST:";
    for (int i = 0; i <= kMaxRuleSizes; ++i) many += " s" + std::to_string(i);
    CGradeRuleTable t;
    std::string error;
    EXPECT_EQ(ParseGradeRules(many + "\nRULE: DELTA 1\n", 100, false, t, error), RuleFileResult::kBad);
}

TEST(GradeRules, RuleFileIsLookedUpBesideTheDxfOnly) {
    EXPECT_EQ(RuleFilePathBeside("/styles/coat.dxf", "/styles/coat.dxf"), "/styles/coat.rul");
    EXPECT_EQ(RuleFilePathBeside("/styles/coat.dxf", "coat2"), "/styles/coat2.rul");
    EXPECT_EQ(RuleFilePathBeside("/styles/coat.dxf", "../../etc/passwd"), "/styles/passwd.rul");
    EXPECT_EQ(RuleFilePathBeside("/styles/coat.dxf", "C:\\rules\\coat3.RUL"), "/styles/coat3.rul");
    EXPECT_EQ(RuleFilePathBeside("coat.dxf", "x"), "x.rul");
    EXPECT_EQ(RuleFilePathBeside("/styles/coat.dxf", ".."), "");
}
