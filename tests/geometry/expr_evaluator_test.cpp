#include "geometry/expr_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

const std::string kSqrt = "\xA1\xCC";

// A plain-number formula over A, B and C, as the arithmetic cases use.
CExprEvaluator NumberFormula(const std::string& text) {
    CExprEvaluator e;
    e.nameSelector = 2;
    e.numberNames = {"A", "B", "C"};
    e.expression = text;
    return e;
}

// Writes the values into the variable tokens of the evaluation list, as the
// grading bar does for each size, and evaluates.
double EvaluateWith(CExprEvaluator& e, const std::map<std::string, double>& values) {
    e.IsValid();
    for (auto& t : e.evaluation)
        if (t.kind == EXPR_VARIABLE) t.value = values.at(t.text);
    return e.Evaluate();
}

const std::map<std::string, double> kABC = {{"A", 5.0}, {"B", 7.0}, {"C", 2.0}};

}  // namespace

TEST(CExprEvaluatorTest, ArithmeticAndFunctions) {
    struct Case { const char* text; double value; int error; };
    const Case cases[] = {
        {"2+3*4", 14, 0}, {"(2+3)*4", 20, 0}, {"8/2/2", 2, 0}, {"2-3-4", -5, 0},
        {"2*3+4*5", 26, 0}, {"2+3*4-5/5", 13, 0}, {"((2))", 2, 0}, {"7", 7, 0}, {".5+1.", 1.5, 0},
        {"(A+B)-C", 10, 0}, {"A + A + B", 17, 0}, {"-A", -5, 0}, {"2*-3", -3, 0}, {"-(A-B)", 2, 0},
        {"sin-30", -30, 0},                       // sin(0) - 30: the minus is a subtraction
        {"sin 30", 0.5, 0}, {"SIN30*2", 1, 0}, {"cos 60", 0.5, 0}, {"tg 45", 1, 0}, {"ctg 45", 1, 0},
        {"arccos 0.5", 60, 0}, {"arctg 1", 45, 0}, {"arcctg 1", 45, 0}, {"arcctg(0-1)", -45, 0},
        {"arcsin 1", 89.99999999999407, 0}, {"arcsin 0.5", 30, 0},
        {"sin cos 30", 0, 0},                     // nested functions need parentheses
        {"sin(cos(30))", 0.0151144, 0},
        {"A*2   ", 10, 0},
    };
    for (const auto& c : cases) {
        CExprEvaluator e = NumberFormula(c.text);
        EXPECT_TRUE(e.IsValid()) << c.text;
        EXPECT_NEAR(EvaluateWith(e, kABC), c.value, 1e-6) << c.text;
        EXPECT_EQ(e.error, c.error) << c.text;
    }
}

TEST(CExprEvaluatorTest, SquareRootSign) {
    struct Case { std::string text; double value; int error; };
    const Case cases[] = {
        {kSqrt + "16", 4, 0},
        {kSqrt + "16*2", 8, 0},
        {kSqrt + "(0-4)", 0, EXPR_ERR_NEGATIVE_ROOT},
    };
    for (const auto& c : cases) {
        CExprEvaluator e = NumberFormula(c.text);
        EXPECT_NEAR(EvaluateWith(e, kABC), c.value, 1e-9) << c.text;
        EXPECT_EQ(e.error, c.error) << c.text;
    }
}

TEST(CExprEvaluatorTest, EvaluationFailuresGiveZeroAndTheirCode) {
    struct Case { const char* text; int error; };
    const Case cases[] = {
        {"A/0", EXPR_ERR_DIVISION}, {"A/0.0009", EXPR_ERR_DIVISION}, {"tg 90", EXPR_ERR_DIVISION},
        {"ctg 0", EXPR_ERR_DIVISION}, {"arcsin 1.1", EXPR_ERR_ARCSIN}, {"arccos(0-1.0000002)", EXPR_ERR_ARCCOS},
        {"arcctg 0", EXPR_ERR_ARCCOS}, {"arcctg 0.0009", EXPR_ERR_ARCCOS},
    };
    for (const auto& c : cases) {
        CExprEvaluator e = NumberFormula(c.text);
        EXPECT_TRUE(e.IsValid()) << c.text;
        EXPECT_EQ(EvaluateWith(e, kABC), 0.0) << c.text;
        EXPECT_EQ(e.error, c.error) << c.text;
    }
    CExprEvaluator ok = NumberFormula("A/0.001");
    EXPECT_NEAR(EvaluateWith(ok, kABC), 5000, 1e-9) << "0.001 is still a divisor";
}

TEST(CExprEvaluatorTest, InverseFunctionsJustOutsideTheirDomainGiveTheEndValue) {
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"arcsin 1.00000005", 90}, {"arcsin(0-1.00000005)", -90},
        {"arccos 1.0000001", 0}, {"arccos(0-1.00000009)", 180},
    };
    for (const auto& c : cases) {
        CExprEvaluator e = NumberFormula(c.text);
        const double v = EvaluateWith(e, kABC);
        EXPECT_FALSE(std::isnan(v)) << c.text;
        EXPECT_NEAR(v, c.value, 1e-9) << c.text;
        EXPECT_EQ(e.error, 0) << c.text;
    }
}

TEST(CExprEvaluatorTest, FrontEndErrors) {
    struct Case { std::string text; int error; };
    const Case cases[] = {
        {"A)", EXPR_ERR_UNOPENED}, {"(A))", EXPR_ERR_UNOPENED}, {")", EXPR_ERR_UNOPENED},
        {"(A", EXPR_ERR_INCOMPLETE}, {"A+", EXPR_ERR_INCOMPLETE}, {"sin", EXPR_ERR_INCOMPLETE},
        {"", EXPR_ERR_INCOMPLETE}, {"   ", EXPR_ERR_INCOMPLETE},
        {"D+1", EXPR_ERR_SYNTAX}, {"A!B", EXPR_ERR_SYNTAX}, {"A # B", EXPR_ERR_SYNTAX},
        {"2$", EXPR_ERR_SYNTAX}, {"A(B", EXPR_ERR_INCOMPLETE}, {"\xA1", EXPR_ERR_SYNTAX},
    };
    for (const auto& c : cases) {
        CExprEvaluator e = NumberFormula(c.text);
        EXPECT_FALSE(e.IsValid()) << c.text;
        EXPECT_EQ(e.error, c.error) << c.text;
        EXPECT_EQ(e.Evaluate(), 0.0) << c.text;
    }
}

TEST(CExprEvaluatorTest, OneEvaluationListServesEverySize) {
    CExprEvaluator e = NumberFormula("A/B+C");
    ASSERT_TRUE(e.IsValid());
    EXPECT_NEAR(EvaluateWith(e, {{"A", 10}, {"B", 4}, {"C", 1}}), 3.5, 1e-12);
    EXPECT_NEAR(EvaluateWith(e, {{"A", 9}, {"B", 3}, {"C", -1}}), 2.0, 1e-12);
    // A size that divides by zero fails alone; the next size still evaluates.
    EXPECT_EQ(EvaluateWith(e, {{"A", 9}, {"B", 0}, {"C", 0}}), 0.0);
    EXPECT_EQ(e.error, EXPR_ERR_DIVISION);
    EXPECT_NEAR(EvaluateWith(e, {{"A", 8}, {"B", 2}, {"C", 0}}), 4.0, 1e-12);
    EXPECT_EQ(e.error, EXPR_ERR_DIVISION) << "the latest failure stays recorded";
}

TEST(CExprEvaluatorTest, SizeTableFormulaOverRows) {
    // Rule grading: the rows are lengths in model units, literals without a
    // unit are read in the display unit (cm) unless they are factors.
    CExprEvaluator e;
    e.unitsPerMM = 100;
    e.unit = 2;
    e.precision = 10;
    e.lengthNames = {"A"};
    e.expression = "A*0.5+2";
    ASSERT_TRUE(e.IsValid());
    const double rows[] = {10000, 20000, 35000};
    for (double a : rows) EXPECT_NEAR(EvaluateWith(e, {{"A", a}}), a * 0.5 + 2000, 1e-9) << a;
}

TEST(CExprEvaluatorTest, VariableTokensCarryTheDisplaySettings) {
    CExprEvaluator e;
    e.unit = 3;
    e.precision = 100;
    e.lengthNames = {"Waist", "W"};
    e.expression = "Waist+W";
    ASSERT_TRUE(e.IsValid());
    ASSERT_EQ(e.tokens.size(), 3u);
    EXPECT_EQ(e.tokens.front().text, "Waist") << "the longest name at a position wins";
    EXPECT_EQ(e.tokens.back().text, "W");
    for (const auto& t : e.tokens) {
        if (t.kind != EXPR_VARIABLE) continue;
        EXPECT_EQ(t.unit, 3);
        EXPECT_EQ(t.precision, 100);
    }
}

TEST(CExprEvaluatorTest, CanonicalTextsOfOperators) {
    CExprEvaluator e = NumberFormula("sin 30 + arcctg 1 * " + kSqrt + "4");
    ASSERT_TRUE(e.IsValid());
    std::string joined;
    for (const auto& t : e.tokens) joined += t.text + "|";
    EXPECT_EQ(joined, "sin|30|+|arcctg|1|*|" + kSqrt + "|4|");
}

TEST(CExprEvaluatorTest, InchLiteralsReadTheirFraction) {
    CExprEvaluator e;
    e.unitsPerMM = 100;
    e.unit = 0;
    e.precision = 8;
    e.lengthNames = {"A"};
    e.expression = "A+1\"1/2";
    ASSERT_TRUE(e.IsValid());
    ASSERT_EQ(e.tokens.size(), 3u);
    EXPECT_EQ(e.tokens.back().text, "1\"1/2");
    EXPECT_EQ(e.tokens.back().kind, EXPR_LENGTH);
    EXPECT_NEAR(EvaluateWith(e, {{"A", 1000}}), 1000 + 3810, 1e-9);
}

TEST(CExprEvaluatorTest, CallerBuiltTokenListsBypassTheScanner) {
    CExprEvaluator e;
    auto operand = [](double v) { CExprToken t; t.kind = EXPR_NUMBER; t.value = v; return t; };
    CExprToken mul;
    mul.code = EXPR_MUL;
    e.tokens = {operand(6), mul, operand(7)};
    e.Parse();
    ASSERT_EQ(e.error, 0);
    EXPECT_EQ(e.evaluation.size(), 3u);
    EXPECT_DOUBLE_EQ(e.Evaluate(), 42);
}

TEST(CExprEvaluatorTest, ResetKeepsOnlyTheResolution) {
    CExprEvaluator e = NumberFormula("A+1");
    e.unitsPerMM = 1000;
    e.unit = 2;
    e.IsValid();
    e.Reset();
    EXPECT_EQ(e.unitsPerMM, 1000);
    EXPECT_EQ(e.nameSelector, 1);
    EXPECT_EQ(e.unit, -1);
    EXPECT_TRUE(e.expression.empty());
    EXPECT_TRUE(e.tokens.empty());
    EXPECT_TRUE(e.numberNames.empty());
}

TEST(CExprEvaluatorTest, TokensCompareValuesWithinATenThousandth) {
    CExprToken a, b;
    a.value = 1.0;
    b.value = 1.00005;
    EXPECT_EQ(a, b);
    b.value = 1.0002;
    EXPECT_NE(a, b);
    b = a;
    b.text = "x";
    EXPECT_NE(a, b);
}

// Formulas too big for the fixed stacks fail cleanly; nothing recurses per
// nesting level, so deep nesting cannot exhaust the call stack.
TEST(CExprEvaluatorTest, OversizedFormulasFailWithoutCrashing) {
    struct Case { std::string text; int error; };
    auto nested = [](int depth) { return std::string(depth, '(') + "A" + std::string(depth, ')'); };
    std::string longSum = "1";
    for (int i = 0; i < 150; ++i) longSum += "+1";
    // The dropped "(" of an overfull stack leaves later ")" unmatched, and
    // the latest failure is the one recorded.
    const Case cases[] = {
        {nested(100000), EXPR_ERR_FULL},     // longer than the scanner's positions
        {nested(30000), EXPR_ERR_UNOPENED},  // deeper than the operator stack
        {nested(101), EXPR_ERR_UNOPENED},
        {std::string(30000, '(') + "A", EXPR_ERR_INCOMPLETE},
        {longSum, EXPR_ERR_FULL},            // more than the output stack holds
    };
    for (const auto& c : cases) {
        CExprEvaluator e = NumberFormula(c.text);
        EXPECT_FALSE(e.IsValid()) << c.text.size();
        EXPECT_EQ(e.error, c.error) << c.text.size();
        EXPECT_EQ(e.Evaluate(), 0.0);
    }
    CExprEvaluator e = NumberFormula(nested(99));
    EXPECT_NEAR(EvaluateWith(e, kABC), 5, 0) << "99 levels still fit";
}

TEST(CExprEvaluatorTest, OverflowAndCallerNaNGiveAnErrorNotNaN) {
    const std::string huge(400, '9');
    CExprEvaluator big = NumberFormula(huge + "*" + huge);
    EXPECT_TRUE(big.IsValid());
    EXPECT_EQ(big.Evaluate(), 0.0);
    EXPECT_EQ(big.error, EXPR_ERR_DIVISION);

    CExprEvaluator nan = NumberFormula("A+1");
    EXPECT_EQ(EvaluateWith(nan, {{"A", std::nan("")}}), 0.0);
    EXPECT_NE(nan.error, 0);
}
