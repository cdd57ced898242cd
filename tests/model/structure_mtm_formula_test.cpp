// Made-to-measure formulas: parsing into tokens, evaluation per size and
// the stored tokens.
#include <gtest/gtest.h>

#include "model/model_state.h"
#include "model/size_table_row.h"
#include "model/structure/mtm_formula.h"
#include "structure_fixture.h"

namespace {

struct FormulaStyle {
    FormulaStyle() : style(MakeStyle(2)), saved(ModelSettings()) {
        ModelSettings().displayUnit = 2;   // cm
        ModelSettings().displayPrecision = 10;
        CGSizeTableRow* m = style->AddSizeTableRow("m");
        m->SetValue(0, 90000);
        m->SetValue(1, 94000);
        style->AddSizeTableRow("mm")->SetValue(0, 1000);
    }
    ~FormulaStyle() { ModelSettings() = saved; }
    int Eval(const std::string& text, int size = 0) {
        CGMTMFormula f;
        f.SetStyle(style.get());
        f.SetText(text);
        return f.Evaluate(size);
    }
    std::unique_ptr<CGStyle> style;
    CModelSettings saved;
};

}  // namespace

TEST(StructureMTMFormula, EvaluatesPerSize) {
    FormulaStyle f;
    struct Case {
        const char* text;
        int size;
        int expected;
    };
    const Case cases[] = {
        {"10+2", 0, 12000},
        {"m/4+2", 0, 24500},
        {"m/4+2", 1, 25500},
        {"2*m", 0, 180000000},
        {"10-2-3", 0, 11000},      // a chain runs from the right
        {"(10-2)-3", 0, 5000},
        {"-5", 0, -5000},
        {"m 5", 0, 90000},         // characters after a name without an operator are lost
        {"mm+1", 0, 2000},         // the longer name is found first
        {"x", 0, 0},               // one unknown alone
        {"x+y", 0, 0},             // two unknowns: an error
        {"(10", 0, 0},
        {")10(", 0, 0},
        {"", 0, 0},
        {"10/0", 0, 0},            // no division by zero
        {"m*m*m", 0, 0},           // beyond an int: nothing
    };
    for (const Case& c : cases) EXPECT_EQ(f.Eval(c.text, c.size), c.expected) << c.text;
}

TEST(StructureMTMFormula, TokensAndErrors) {
    FormulaStyle f;
    CGMTMFormula formula;
    formula.SetStyle(f.style.get());
    formula.SetText("m/4+2");
    const CGMTMTokenList tokens = formula.GetTokens();
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[0].kind, kTokenMeasure);
    EXPECT_EQ(tokens[0].value, 0.0);
    EXPECT_EQ(tokens[2].kind, kTokenFactor);
    EXPECT_EQ(tokens[4].kind, kTokenLength);
    EXPECT_EQ(tokens[4].value, 2000.0);
    formula.SetText("x+y");
    EXPECT_TRUE(formula.HasError());
    formula.SetText("x+1");
    EXPECT_FALSE(formula.HasError());
    EXPECT_EQ(formula.CountUnknown(), 1);
    // A formula without a style has no tokens.
    CGMTMFormula bare("m+1");
    EXPECT_EQ(bare.Evaluate(0), 0);
}

TEST(StructureMTMFormula, StoredTokensReadBackAndGetTheirText) {
    FormulaStyle f;
    CGMTMFormula formula;
    formula.SetStyle(f.style.get());
    formula.SetText("m/4+2");
    const Bytes bytes = Build([&](CArchive& ar) {
        for (const CGMTMToken& t : formula.GetTokens()) t.Write(ar);
    });
    ASSERT_EQ(bytes.size(), 5u * 12);
    CArchive ar(bytes.data(), bytes.size());
    CGMTMTokenList read(5);
    for (CGMTMToken& t : read) ASSERT_EQ(t.Read(ar), 1);
    CGMTMToken extra;
    EXPECT_EQ(extra.Read(ar), 0);   // nothing left
    CGMTMFormula back;
    back.SetStyle(f.style.get());
    back.SetTextAndTokens("", read);
    back.RebuildText();
    EXPECT_EQ(back.GetText(), "m/4+2");
    EXPECT_EQ(back.Evaluate(1), 25500);
}
