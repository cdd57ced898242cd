// A made-to-measure formula: a length per size written in terms of the
// style's body measurements (its size-table rows), e.g. a girth / 4 + 2.
// The text is parsed into tokens; a number that is added or subtracted is
// a length in the display unit, one that multiplies or divides a plain factor.
#pragma once

#include <string>
#include <vector>

#include "model/draw_forward.h"

class CGStyle;

enum : int {
    kTokenText = 0,       // not yet classified (while parsing)
    kTokenPlus = 1,
    kTokenMinus = 2,
    kTokenTimes = 3,
    kTokenDivide = 4,
    kTokenOpen = 5,
    kTokenClose = 6,
    kTokenLength = 7,     // model units
    kTokenFactor = 8,
    kTokenMeasure = 9,    // value: index of the size-table row
    kTokenUnknown = 10,   // value -1
};

struct CGMTMToken {
    int kind = kTokenText;
    double value = 0.0;
    std::string text;   // not stored

    // The stored form: kind, then value.
    int Read(CArchive& ar);
    int Write(CArchive& ar) const;
    static int SkipRead(CArchive& ar);
};
using CGMTMTokenList = std::vector<CGMTMToken>;

class CGMTMFormula {
public:
    CGMTMFormula() = default;
    explicit CGMTMFormula(std::string text) : m_text(std::move(text)) {}

    // Stores the text and parses it when the formula has a style.
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_text; }
    void SetStyle(CGStyle* style) { m_style = style; }
    CGStyle* GetStyle() const { return m_style; }
    void SetTextAndTokens(const std::string& text, const CGMTMTokenList& tokens);
    // The tokens, parsed first when there are none yet.
    const CGMTMTokenList& GetTokens();
    void Parse();
    // The text again from the tokens, in the current names and display unit.
    void RebuildText();
    int CountUnknown();
    // Two or more unknown names, or parentheses that do not pair up.
    bool HasError();
    // The length of the size in model units; 0 for a formula with an error.
    int Evaluate(int size);
    int EvaluateFlat(int size, CGMTMTokenList list) const;

    static bool IsOperatorChar(char c);
    // Digits, points and apostrophes only (true for an empty text).
    static bool IsNumberText(const std::string& text);

private:
    std::string m_text;
    CGMTMTokenList m_tokens;
    CGStyle* m_style = nullptr;
};
