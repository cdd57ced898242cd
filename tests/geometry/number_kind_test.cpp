#include "geometry/number_kind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Scans a length formula (cm, 100 units per mm) and lists the kinds of its
// literals in text order: 'L' length, 'N' plain number.
std::string LiteralKinds(const std::string& text, int nameSelector = 1,
                         std::vector<std::string> lengthNames = {"A", "B"}) {
    CExprEvaluator e;
    e.unitsPerMM = 100;
    e.unit = 2;
    e.precision = 10;
    e.nameSelector = nameSelector;
    e.lengthNames = std::move(lengthNames);
    e.numberNames = {"K"};
    e.expression = text;
    e.IsValid();
    std::string kinds;
    for (const auto& t : e.tokens) {
        if (t.kind == EXPR_LENGTH) kinds += 'L';
        if (t.kind == EXPR_NUMBER) kinds += 'N';
    }
    return kinds;
}

CExprToken Op(int code) {
    CExprToken t;
    t.code = code;
    return t;
}
CExprToken Operand(int dimension) {
    CExprToken t;
    t.kind = dimension == 0 ? EXPR_NUMBER : EXPR_LENGTH;
    t.dimension = dimension;
    return t;
}
const CExprToken L = Operand(1);
const CExprToken N = Operand(0);

}  // namespace

TEST(NumberKindTest, LiteralsBecomeLengthsWhereTheTermNeedsOne) {
    struct Case { const char* text; int selector; const char* kinds; };
    const Case cases[] = {
        {"A*0.5+2", 1, "NL"},
        {"A/2", 1, "N"}, {"2*A", 1, "N"},
        {"(A+3)*2", 1, "LN"},
        {"-A", 1, "L"},                 // the inserted zero
        {"sin 30*A", 1, "N"},           // an angle is a plain number
        {"A*B", 1, ""},                 // dimension 2: no literal to change
        {"A*B+2", 1, "L"},              // terms are decided one by one
        {"3*4", 1, "NL"},               // the first literal is tried as the plain one first
        {"2+3*4", 2, "NNN"},
        {"K*2+1", 2, "NN"},
        {"A*2", 2, "N"},                // a length formula cannot be made plain
        {"(A+3)*(2+A)", 1, "NN"},       // no choice gives a length: all stay plain
        {"\xA1\xCC(A*B)+1", 1, "L"},
        {"A)+2", 1, "N"},               // a stray ")" leaves one undefined term
    };
    for (const auto& c : cases) EXPECT_EQ(LiteralKinds(c.text, c.selector), c.kinds) << c.text;
}

TEST(NumberKindTest, LengthLiteralsAreReadInTheDisplayUnit) {
    CExprEvaluator e;
    e.unitsPerMM = 100;
    e.unit = 2;
    e.precision = 10;
    e.lengthNames = {"A"};
    e.expression = "A*0.5+2";
    ASSERT_TRUE(e.IsValid());
    std::vector<double> values;
    for (const auto& t : e.tokens)
        if (t.kind == EXPR_NUMBER || t.kind == EXPR_LENGTH) values.push_back(t.value);
    EXPECT_EQ(values, (std::vector<double>{0.5, 2000}));
}

TEST(NumberKindTest, InferenceNumbersTheTokens) {
    CExprTokenList tokens = {L, Op(EXPR_ADD), N};
    InferNumberKinds(tokens, 1, {});
    int i = 0;
    for (const auto& t : tokens) EXPECT_EQ(t.index, i++);
    EXPECT_EQ(tokens.back().kind, EXPR_LENGTH);
}

TEST(NumberKindTest, DimensionOfTokenLists) {
    const int U = kUndefinedDimension;
    struct Case { CExprTokenList list; int dimension; };
    const Case cases[] = {
        {{}, 0},
        {{L}, 1},
        {{L, Op(EXPR_MUL), L}, 2},
        {{L, Op(EXPR_DIV), L}, 0},
        {{L, Op(EXPR_ADD), N}, U},
        {{L, Op(EXPR_SUB), L, Op(EXPR_MUL), N}, 1},
        {{Op(EXPR_SQRT), Op(EXPR_OPEN), L, Op(EXPR_MUL), L, Op(EXPR_CLOSE)}, 1},
        {{Op(EXPR_SQRT), L}, U},                       // half of an odd exponent
        {{Op(EXPR_SIN), L}, U},                        // sine of a length
        {{Op(EXPR_SIN), N, Op(EXPR_MUL), L}, 1},
        {{L, Op(EXPR_MUL), Op(EXPR_SIN)}, U},          // function with nothing after it
        {{L, Op(EXPR_CLOSE)}, U},
        {{Op(EXPR_OPEN), L}, U},
        {{Op(EXPR_OPEN), Op(EXPR_CLOSE), Op(EXPR_MUL), L}, 1},   // an empty group is plain
        {{L, L}, U},                                   // operand in an operator's place
        {{L, Op(EXPR_MUL)}, U},
        {{Op(EXPR_OPEN), L, Op(EXPR_ADD), N, Op(EXPR_CLOSE), Op(EXPR_MUL), N}, U},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(GetDimension(cases[i].list), cases[i].dimension) << "case " << i;
    EXPECT_TRUE(HasDimension({L, Op(EXPR_DIV), N}, 1));
}

TEST(NumberKindTest, DeepNestingIsUndefinedNotAStackOverflow) {
    CExprTokenList list;
    for (int i = 0; i < 50000; ++i) list.push_back(Op(EXPR_OPEN));
    list.push_back(L);
    for (int i = 0; i < 50000; ++i) list.push_back(Op(EXPR_CLOSE));
    EXPECT_EQ(GetDimension(list), kUndefinedDimension);
}

TEST(NumberKindTest, FindParenGroup) {
    struct Case { CExprTokenList list; bool found; int open; int close; };
    const Case cases[] = {
        {{L, Op(EXPR_MUL), Op(EXPR_OPEN), L, Op(EXPR_CLOSE)}, true, 2, 4},
        {{Op(EXPR_OPEN), Op(EXPR_OPEN), L, Op(EXPR_CLOSE), Op(EXPR_CLOSE), Op(EXPR_OPEN)}, true, 0, 4},
        {{L, Op(EXPR_CLOSE)}, true, -1, 1},
        {{Op(EXPR_OPEN), L}, false, 0, -1},
        {{L}, false, -1, -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        int open = 99, close = 99;
        EXPECT_EQ(FindParenGroup(cases[i].list, open, close), cases[i].found) << "case " << i;
        EXPECT_EQ(open, cases[i].open) << "case " << i;
        if (cases[i].found) {
            EXPECT_EQ(close, cases[i].close) << "case " << i;
        }
    }
}

TEST(NumberKindTest, CombinationsInTheOrderTheyAreTried) {
    using Sets = std::vector<std::vector<int>>;
    EXPECT_EQ(Combinations(0, 2), Sets{});
    EXPECT_EQ(Combinations(3, 0), Sets{});
    EXPECT_EQ(Combinations(2, 5), (Sets{{0, 1}}));
    EXPECT_EQ(Combinations(3, 1), (Sets{{0}, {1}, {2}}));
    EXPECT_EQ(Combinations(3, 2), (Sets{{1, 2}, {0, 2}, {0, 1}, {0, 2}, {1, 2}, {0, 1}}));
    EXPECT_EQ(Combinations(4, 2), (Sets{{0, 3}, {1, 3}, {2, 3}, {1, 2}, {0, 2}, {0, 1}, {0, 2}, {1, 2}, {0, 1}}));
}

TEST(NumberKindTest, ManyLiteralsInOneTermStayBounded) {
    // 40 literals in one term: the subset search would never end.
    std::string text = "A";
    for (int i = 0; i < 40; ++i) text += "*1";
    EXPECT_EQ(LiteralKinds(text), std::string(40, 'N'));
}
