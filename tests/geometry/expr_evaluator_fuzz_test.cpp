#include "geometry/expr_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Random formulas from the pieces users type, including broken ones: the
// evaluator must answer each with a value or an error code, never an
// exception, a non-finite value or a hang.
TEST(CExprEvaluatorFuzz, AnyTextGivesAFiniteValueOrAnError) {
    const char* pieces[] = {"A", "B", "AB", "1", "0", "2.5", ".5", "3\"1/8", "+", "-", "*", "/", "(", ")",
                            " ", "sin", "cos", "tg", "ctg", "arcsin", "arccos", "arctg", "arcctg",
                            "\xA1\xCC", "\xA1", "!", "x", "1e308", "999999999999999999999", "'", "/0"};
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1), len(0, 24);
    for (int round = 0; round < 20000; ++round) {
        CExprEvaluator ev;
        ev.unit = round % 2 ? 0 : 2;
        ev.precision = round % 2 ? 8 : 10;
        ev.nameSelector = 1 + round % 2;
        ev.lengthNames = {"A", "AB"};
        ev.numberNames = {"B", "A"};
        for (int k = len(rng); k > 0; --k) ev.expression += pieces[pick(rng)];
        double v = 0.0;
        ASSERT_NO_THROW({
            ev.IsValid();
            for (auto& t : ev.evaluation)
                if (t.kind == EXPR_VARIABLE) t.value = 1234.5;
            v = ev.Evaluate();
        }) << ev.expression;
        ASSERT_TRUE(std::isfinite(v)) << ev.expression;
        if (ev.error != EXPR_OK) {
            EXPECT_EQ(v, 0.0) << ev.expression;
        }
    }
}

std::string LongSum(int terms) {
    std::string s = "1";
    for (int i = 1; i < terms; ++i) s += "*1";
    return s;
}

TEST(CExprEvaluatorFuzz, DeepOrLongFormulasFailWithTheirCode) {
    struct Case {
        std::string text;
        int error;
    };
    const Case cases[] = {
        // The dropped parentheses leave closing ones without a partner.
        {std::string(150, '(') + "1" + std::string(150, ')'), EXPR_ERR_UNOPENED},
        {std::string(150, '(') + "1", EXPR_ERR_INCOMPLETE},  // the last failure counts
        {LongSum(250), EXPR_ERR_FULL},
        {std::string(70000, '1'), EXPR_ERR_FULL},
        {"", EXPR_ERR_INCOMPLETE},
        {"(((", EXPR_ERR_INCOMPLETE},
        {")))", EXPR_ERR_UNOPENED},
    };
    for (const Case& c : cases) {
        CExprEvaluator ev;
        ev.nameSelector = 2;
        ev.expression = c.text;
        EXPECT_FALSE(ev.IsValid()) << c.text.substr(0, 20);
        EXPECT_EQ(ev.error, c.error) << c.text.substr(0, 20);
        EXPECT_EQ(ev.Evaluate(), 0.0);
    }
}

}  // namespace
