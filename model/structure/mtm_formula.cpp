#include "model/structure/mtm_formula.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "geometry/units.h"
#include "model/model_state.h"
#include "model/size_table_row.h"
#include "model/style.h"
#include "platform/archive.h"

namespace {

bool IsOperatorKind(int kind) { return kind >= kTokenPlus && kind <= kTokenClose; }
bool IsArithmetic(int kind) { return kind >= kTokenPlus && kind <= kTokenDivide; }
bool IsOperand(int kind) { return kind == kTokenLength || kind == kTokenFactor; }

// The longest names first, so that a name is tried before one it contains.
std::vector<std::string> NamesLongestFirst(const CGStyle& style) {
    std::vector<std::string> names;
    for (int i = 0; i < style.GetSizeTableRowCount(); ++i)
        if (const CGSizeTableRow* row = style.GetSizeTableRowAt(i))
            if (!row->GetName().empty()) names.push_back(row->GetName());
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return names;
}

// Splits kind-0 tokens at the first measurement name they hold, until none does.
void SplitNames(CGMTMTokenList& tokens, const std::vector<std::string>& names) {
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < tokens.size() && !changed; ++i) {
            if (tokens[i].kind != kTokenText) continue;
            for (const std::string& name : names) {
                const size_t d = tokens[i].text.find(name);
                if (d == std::string::npos) continue;
                const std::string text = tokens[i].text;
                CGMTMTokenList parts;
                if (d > 0) parts.push_back({kTokenText, 0.0, text.substr(0, d)});
                parts.push_back({kTokenMeasure, 0.0, name});
                if (d + name.size() < text.size()) parts.push_back({kTokenText, 0.0, text.substr(d + name.size())});
                tokens.erase(tokens.begin() + i);
                tokens.insert(tokens.begin() + i, parts.begin(), parts.end());
                changed = true;
                break;
            }
        }
    }
}

CGMTMTokenList SplitCharacters(const CGMTMTokenList& tokens) {
    static const std::string ops = "+-*/()";
    CGMTMTokenList out;
    for (const CGMTMToken& t : tokens) {
        if (t.kind != kTokenText) {
            out.push_back(t);
            continue;
        }
        for (char c : t.text) {
            const size_t op = ops.find(c);
            if (op != std::string::npos) {
                out.push_back({static_cast<int>(op) + 1, 0.0, std::string(1, c)});
            } else if (out.empty() || IsOperatorKind(out.back().kind)) {
                out.push_back({kTokenText, 0.0, std::string(1, c)});
            } else if (out.back().kind == kTokenText) {
                out.back().text += c;
            }
            // A character straight after a measurement name is dropped.
        }
    }
    return out;
}

// With inch fractions, number / number is one length.
CGMTMTokenList JoinFractions(const CGMTMTokenList& in) {
    if (in.size() <= 2) return in;
    CGMTMTokenList out{in.front()};
    for (size_t i = 1; i < in.size(); ++i) {
        const CGMTMToken& t = in[i];
        const bool afterNumber = out.back().kind == kTokenText && CGMTMFormula::IsNumberText(out.back().text);
        if (t.kind == kTokenDivide && afterNumber && i + 1 < in.size()) {
            const CGMTMToken& next = in[i + 1];
            if (next.kind == kTokenText && CGMTMFormula::IsNumberText(next.text)) {
                out.back().kind = kTokenLength;
                out.back().text += "/" + next.text;
            } else {
                out.push_back(t);
                out.push_back(next);
            }
            ++i;
            continue;
        }
        out.push_back(t);
    }
    return out;
}

// A number is a factor when a length, measurement or unknown stands before
// it with no + or - in between; otherwise it is a length.
void ClassifyNumbers(CGMTMTokenList& tokens) {
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != kTokenText) continue;
        int kind = kTokenLength;
        for (size_t k = i; k-- > 0;) {
            const int back = tokens[k].kind;
            if (back == kTokenPlus || back == kTokenMinus) break;
            if (back == kTokenLength || back == kTokenMeasure || back == kTokenUnknown) {
                kind = kTokenFactor;
                break;
            }
        }
        tokens[i].kind = kind;
    }
}

void PadEnds(CGMTMTokenList& list) {
    if (list.empty()) return;
    auto neutral = [](int kind, CGMTMToken& out) {
        if (kind == kTokenTimes || kind == kTokenDivide) out = {kTokenFactor, 1.0, "1"};
        else if (kind == kTokenPlus || kind == kTokenMinus) out = {kTokenLength, 0.0, "0"};
        else return false;
        return true;
    };
    CGMTMToken pad;
    if (neutral(list.front().kind, pad)) list.insert(list.begin(), pad);
    if (neutral(list.back().kind, pad)) list.push_back(pad);
}

double Apply(int op, double x, double y) {
    switch (op) {
    case kTokenPlus: return x + y;
    case kTokenMinus: return x - y;
    case kTokenTimes: return x * y;
    default: return y != 0.0 ? x / y : 0.0;   // a division by zero counts as nothing
    }
}

// Truncated toward zero; values beyond an int, and no number at all, give 0.
int ToInt(double v) {
    if (!std::isfinite(v) || v >= 2147483648.0 || v <= -2147483649.0) return 0;
    return static_cast<int>(v);
}

}  // namespace

int CGMTMToken::Read(CArchive& ar) {
    try {
        std::int32_t k = 0;
        double v = 0.0;
        ar >> k >> v;
        kind = k;
        value = v;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGMTMToken::Write(CArchive& ar) const {
    ar << static_cast<std::int32_t>(kind) << value;
    return 1;
}

int CGMTMToken::SkipRead(CArchive& ar) {
    CGMTMToken scratch;
    return scratch.Read(ar);
}

void CGMTMFormula::SetText(const std::string& text) {
    m_text = text;
    if (m_style) Parse();
}

void CGMTMFormula::SetTextAndTokens(const std::string& text, const CGMTMTokenList& tokens) {
    m_text = text;
    m_tokens = tokens;
}

const CGMTMTokenList& CGMTMFormula::GetTokens() {
    if (m_tokens.empty()) Parse();
    return m_tokens;
}

bool CGMTMFormula::IsOperatorChar(char c) { return std::string("+-*/()").find(c) != std::string::npos && c != 0; }

bool CGMTMFormula::IsNumberText(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '\''; });
}

void CGMTMFormula::Parse() {
    m_tokens.clear();
    if (!m_style || m_text.empty()) return;
    CGMTMTokenList tokens{{kTokenText, 0.0, m_text}};
    SplitNames(tokens, NamesLongestFirst(*m_style));
    tokens = SplitCharacters(tokens);
    const CModelSettings& s = ModelSettings();
    if (s.displayUnit == 0) tokens = JoinFractions(tokens);
    for (CGMTMToken& t : tokens)
        if (t.kind == kTokenText && !IsNumberText(t.text)) t.kind = kTokenUnknown;
    ClassifyNumbers(tokens);
    const int upm = m_style->GetUnitsPerMM();
    for (CGMTMToken& t : tokens) {
        if (t.kind == kTokenLength) {
            t.value = ParseLength(t.text, upm, s.displayUnit, 0, s.displayPrecision);
        } else if (t.kind == kTokenFactor) {
            t.value = std::atof(t.text.c_str());
        } else if (t.kind == kTokenMeasure) {
            int index = -1;
            m_style->FindSizeTableRow(t.text, index);
            t.value = index;
        } else if (t.kind == kTokenUnknown) {
            t.value = -1.0;
        }
    }
    m_tokens = std::move(tokens);
}

void CGMTMFormula::RebuildText() {
    if (!m_style) return;
    static const char* ops[] = {"", "+", "-", "*", "/", "(", ")"};
    const CModelSettings& s = ModelSettings();
    m_text.clear();
    for (CGMTMToken& t : m_tokens) {
        if (IsOperatorKind(t.kind)) {
            t.text = ops[t.kind];
        } else if (t.kind == kTokenLength) {
            t.text = FormatLength(ToInt(t.value), m_style->GetUnitsPerMM(), s.displayUnit, s.displayPrecision);
        } else if (t.kind == kTokenFactor) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.3f", t.value);
            t.text = buffer;
            TrimTrailingZeros(t.text);
        } else if (t.kind == kTokenMeasure) {
            const double v = t.value;
            const CGSizeTableRow* row =
                v >= 0 && v < m_style->GetSizeTableRowCount() ? m_style->GetSizeTableRowAt(static_cast<int>(v)) : nullptr;
            if (row) t.text = row->GetName();
        }
        m_text += t.text;
    }
}

int CGMTMFormula::CountUnknown() {
    if (m_style && m_tokens.empty()) Parse();
    return static_cast<int>(std::count_if(m_tokens.begin(), m_tokens.end(),
                                          [](const CGMTMToken& t) { return t.kind == kTokenUnknown; }));
}

bool CGMTMFormula::HasError() {
    if (CountUnknown() >= 2) return true;
    int depth = 0;
    for (const CGMTMToken& t : m_tokens) {
        if (t.kind == kTokenOpen) ++depth;
        else if (t.kind == kTokenClose && --depth < 0) break;
    }
    return depth != 0;
}

int CGMTMFormula::Evaluate(int size) {
    if (HasError()) return 0;
    CGMTMTokenList list = m_tokens;
    PadEnds(list);
    // The innermost group first: the first ")" and the last "(" before it.
    for (;;) {
        int open = -1, close = -1;
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            if (list[i].kind == kTokenOpen) open = i;
            else if (list[i].kind == kTokenClose && open >= 0) {
                close = i;
                break;
            }
        }
        if (close < 0) break;
        const CGMTMTokenList inner(list.begin() + open + 1, list.begin() + close);
        const CGMTMToken value{kTokenLength, static_cast<double>(EvaluateFlat(size, inner)), ""};
        list.erase(list.begin() + open, list.begin() + close + 1);
        list.insert(list.begin() + open, value);
    }
    return EvaluateFlat(size, list);
}

int CGMTMFormula::EvaluateFlat(int size, CGMTMTokenList list) const {
    if (list.empty()) return 0;
    PadEnds(list);
    std::vector<double> operands;
    std::vector<int> operators;
    for (CGMTMToken& t : list) {
        if (t.kind == kTokenMeasure && m_style) {
            int index = -1;
            const CGSizeTableRow* row = nullptr;
            if (!t.text.empty()) row = m_style->FindSizeTableRow(t.text, index);
            else if (t.value >= 0 && t.value < m_style->GetSizeTableRowCount())
                row = m_style->GetSizeTableRowAt(static_cast<int>(t.value));
            t = {kTokenLength, row ? static_cast<double>(row->GetValue(size)) : 0.0, t.text};
        }
        if (IsOperand(t.kind)) operands.push_back(t.value);
        else if (IsArithmetic(t.kind)) operators.push_back(t.kind);
    }
    while (!operators.empty() && operands.size() == operators.size() + 1) {
        const size_t n = operands.size();
        if (operators.size() == 1) {
            operands[n - 2] = Apply(operators[0], operands[n - 2], operands[n - 1]);
            operands.pop_back();
            operators.pop_back();
            continue;
        }
        const int op1 = operators.back(), op2 = operators[operators.size() - 2];
        if (op1 >= op2) {
            // x2 op1 x1 first: a chain of equal operators runs from the right.
            operands[n - 2] = Apply(op1, operands[n - 2], operands[n - 1]);
            operands.pop_back();
            operators.pop_back();
        } else {
            operands[n - 3] = Apply(op2, operands[n - 3], operands[n - 2]);
            operands.erase(operands.end() - 2);
            operators.erase(operators.end() - 2);
        }
    }
    return operands.size() == 1 ? ToInt(operands.front()) : 0;
}
