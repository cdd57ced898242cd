#include "geometry/expr_evaluator.h"

#include "geometry/angle_constants.h"
#include "geometry/number_kind.h"
#include "geometry/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace {

// The formulas were always evaluated with this value of pi; keeping it keeps
// the grade values of stored styles.
constexpr double kNearZero = 0.001;
// arcsin and arccos forgive rounding just outside [-1, 1].
constexpr double kInverseSlack = 1.0000001;
constexpr const char kSqrtSign[] = "\xA1\xCC";

struct OperatorText {
    int code;
    const char* text;
};

// The canonical text of every operator code; the function names are also
// what the scanner recognises, in this order.
constexpr OperatorText kOperatorTexts[] = {
    {EXPR_ADD, "+"}, {EXPR_SUB, "-"}, {EXPR_MUL, "*"}, {EXPR_DIV, "/"},
    {EXPR_OPEN, "("}, {EXPR_CLOSE, ")"}, {EXPR_SQRT, kSqrtSign},
    {EXPR_SIN, "sin"}, {EXPR_COS, "cos"}, {EXPR_TG, "tg"}, {EXPR_CTG, "ctg"},
    {EXPR_ARCSIN, "arcsin"}, {EXPR_ARCCOS, "arccos"}, {EXPR_ARCTG, "arctg"},
    {EXPR_ARCCTG, "arcctg"},
};

constexpr OperatorText kSingleCharOperators[] = {
    {EXPR_OPEN, "("}, {EXPR_CLOSE, ")"}, {EXPR_MUL, "*"},
    {EXPR_ADD, "+"}, {EXPR_SUB, "-"}, {EXPR_DIV, "/"},
};

const char* CanonicalText(int code) {
    for (const auto& op : kOperatorTexts)
        if (op.code == code) return op.text;
    return "";
}

bool IsExprDigit(char c) { return c >= '0' && c <= '9'; }
bool IsDigitOrPoint(char c) { return IsExprDigit(c) || c == '.'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsOperand(const CExprToken& t) { return t.kind != EXPR_OPERATOR; }
bool IsBinary(int code) { return code == EXPR_ADD || code == EXPR_SUB || code == EXPR_MUL || code == EXPR_DIV; }
bool IsFunction(int code) { return code >= EXPR_SQRT; }

std::string Trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// The longest leading decimal number of a literal, as the C library would
// read it but independent of the process locale. More digits than a double
// holds read as infinity, which the evaluation reports as an overflow.
double ExprLeadingNumber(const std::string& text) {
    double v = 0.0;
    const char* begin = text.data();
    const auto [end, ec] = std::from_chars(begin, begin + text.size(), v, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) {
        const char* point = std::find(begin, end, '.');
        const bool large = std::any_of(begin, point, [](char c) { return c >= '1' && c <= '9'; });
        return large ? HUGE_VAL : 0.0;
    }
    return ec == std::errc() ? v : 0.0;
}

CExprToken NumberToken(double v) {
    CExprToken t;
    t.kind = EXPR_NUMBER;
    t.value = v;
    return t;
}

// Row T (the incoming operator), column X (the stacked one), by rank:
// 0 "+"/"-", 1 "*"/"/", 2 functions. 0 keeps X on the stack, 1 and 2 move it out.
constexpr int kPrecedence[3][3] = {
    {1, 2, 2},
    {0, 1, 2},
    {0, 0, 2},
};

int Rank(int code) {
    if (code == EXPR_ADD || code == EXPR_SUB) return 0;
    if (code == EXPR_MUL || code == EXPR_DIV) return 1;
    return 2;
}

int ComparePrecedence(const CExprToken& t, const CExprToken& x) {
    if (t.code == 0) return 0;
    if (x.code == 0) return 2;
    return kPrecedence[Rank(t.code)][Rank(x.code)];
}

}  // namespace

bool CExprToken::operator==(const CExprToken& o) const {
    return kind == o.kind && code == o.code && unit == o.unit && precision == o.precision &&
           std::fabs(value - o.value) <= 0.0001 && reserved1 == o.reserved1 &&
           reserved2 == o.reserved2 && text == o.text && index == o.index && dimension == o.dimension;
}

void CExprEvaluator::Reset() {
    mode = 0;
    nameSelector = 1;
    unit = -1;
    precision = -1;
    expression.clear();
    tokens.clear();
    evaluation.clear();
    error = EXPR_OK;
    m_scanPos = 0;
    m_current.Reset();
    m_nameRefs.clear();
    m_operatorStack.clear();
    m_outputStack.clear();
    lengthNames.clear();
    numberNames.clear();
}

void CExprEvaluator::Fail(int code) { error = code; }

bool CExprEvaluator::IsValid() {
    if (tokens.empty()) Tokenize();
    return error == EXPR_OK;
}

double CExprEvaluator::Evaluate() {
    if (evaluation.empty()) Tokenize();
    if (evaluation.empty()) return 0.0;
    return EvaluatePostfix();
}

void CExprEvaluator::Tokenize() {
    evaluation.clear();
    if (!ScanTokens()) return;
    if (!CheckVariableNames()) return;
    InferNumberKinds(tokens, nameSelector, lengthNames);
    AssignLiteralValues();
    Parse();
}

bool CExprEvaluator::CheckVariableNames() {
    for (const auto& t : tokens) {
        if (t.kind != EXPR_VARIABLE) continue;
        const bool known = std::find(lengthNames.begin(), lengthNames.end(), t.text) != lengthNames.end() ||
                           std::find(numberNames.begin(), numberNames.end(), t.text) != numberNames.end();
        if (!known) {
            Fail(EXPR_ERR_SYNTAX);
            return false;
        }
    }
    return true;
}

void CExprEvaluator::AssignLiteralValues() {
    for (auto& t : tokens) {
        if (t.kind == EXPR_OPERATOR) {
            t.text = CanonicalText(t.code);
        } else if (t.kind == EXPR_LENGTH) {
            t.value = ParseLength(t.text, unitsPerMM, unit, 1, precision);
            t.code = 0;
        } else if (t.kind == EXPR_NUMBER) {
            t.value = ExprLeadingNumber(t.text);
            t.code = 0;
        }
    }
}

// ---- Scanning -------------------------------------------------------------

bool CExprEvaluator::ScanTokens() {
    m_scanPos = 0;
    error = EXPR_OK;
    tokens.clear();
    if (expression.size() > kMaxExpressionLength) {
        Fail(EXPR_ERR_FULL);
        return false;
    }
    CollectNameRefs();
    while (m_scanPos < expression.size()) {
        const Scan r = NextToken();
        if (r == Scan::Nothing || r == Scan::Bang) {
            Fail(EXPR_ERR_SYNTAX);
            return false;
        }
        if (r == Scan::End) break;
        AppendScanned();
    }
    return true;
}

void CExprEvaluator::CollectNameRefs() {
    m_nameRefs.clear();
    const auto& names = nameSelector == 2 ? numberNames : lengthNames;
    for (const auto& name : names) {
        // An empty name would match everywhere without consuming anything.
        if (name.empty()) continue;
        const auto pos = expression.find(name);
        if (pos != std::string::npos) m_nameRefs.push_back({name, static_cast<int>(pos)});
    }
}

// A minus that cannot be a subtraction is one from an inserted zero, with the
// precedence of a subtraction: 2*-3 is (2*0)-3.
void CExprEvaluator::AppendScanned() {
    if (m_current.kind == EXPR_OPERATOR && m_current.code == EXPR_SUB) {
        const bool unary = tokens.empty() ||
                           (tokens.back().kind == EXPR_OPERATOR && tokens.back().code != EXPR_CLOSE);
        if (unary) {
            CExprToken zero = NumberToken(0.0);
            zero.text = "0";
            zero.unit = unit;
            zero.precision = precision;
            tokens.push_back(zero);
        }
    }
    tokens.push_back(m_current);
}

CExprEvaluator::Scan CExprEvaluator::NextToken() {
    m_current.Reset();
    const std::string& s = expression;
    while (m_scanPos < s.size() && IsSpace(s[m_scanPos])) ++m_scanPos;
    if (m_scanPos >= s.size()) return Scan::End;
    if (MatchNameRef()) return Scan::Variable;
    const char c = s[m_scanPos];
    if (c == '!') return Scan::Bang;
    if (IsDigitOrPoint(c)) {
        ReadNumber();
        return Scan::Number;
    }
    if (IsLetter(c)) {
        if (MatchFunction()) return Scan::Function;
        return MatchName() ? Scan::Variable : Scan::Nothing;
    }
    if (MatchOperator()) return Scan::Operator;
    return MatchName() ? Scan::Variable : Scan::Nothing;
}

bool CExprEvaluator::MatchNameRef() {
    auto best = m_nameRefs.end();
    for (auto it = m_nameRefs.begin(); it != m_nameRefs.end(); ++it) {
        if (static_cast<std::size_t>(it->position) != m_scanPos) continue;
        if (best == m_nameRefs.end() || it->name.size() > best->name.size()) best = it;
    }
    if (best == m_nameRefs.end()) return false;
    const std::string& s = expression;
    const std::size_t after = m_scanPos + best->name.size();
    // A name glued to a number ("2A", "A1" when only "A" is known) is not that name.
    if (m_scanPos > 0 && IsDigitOrPoint(s[m_scanPos - 1])) return false;
    if (after < s.size() && IsDigitOrPoint(s[after])) return false;
    m_current.kind = EXPR_VARIABLE;
    m_current.text = best->name;
    m_current.unit = unit;
    m_current.precision = precision;
    m_scanPos = after;
    m_nameRefs.erase(best);
    return true;
}

void CExprEvaluator::ReadNumber() {
    const std::string& s = expression;
    auto readWhile = [&](auto pred) {
        while (m_scanPos < s.size() && pred(s[m_scanPos])) m_current.text += s[m_scanPos++];
    };
    m_current.kind = EXPR_NUMBER;
    if (s[m_scanPos] == '.') m_current.text = "0";
    readWhile(IsDigitOrPoint);
    if (unit != geometry_units::kInchFraction || m_scanPos >= s.size()) return;
    // Inches with fractions: 3"5/8, 3'5/8 or 5/8 belong to one literal.
    const char mark = s[m_scanPos];
    const bool quote = mark == '"' || mark == '\'';
    if (!quote && mark != '/') return;
    m_current.text += s[m_scanPos++];
    readWhile(IsExprDigit);
    if (quote && m_scanPos < s.size() && s[m_scanPos] == '/') {
        m_current.text += s[m_scanPos++];
        readWhile(IsExprDigit);
    }
}

bool CExprEvaluator::MatchFunction() {
    static constexpr std::size_t kLongestName = 6;
    const std::string& s = expression;
    std::string read;
    std::size_t pos = m_scanPos;
    while (pos < s.size() && read.size() < kLongestName) {
        const char c = s[pos++];
        if (IsSpace(c)) continue;
        read += ToUpper(c);
        for (const auto& op : kOperatorTexts) {
            if (!IsFunction(op.code) || op.code == EXPR_SQRT) continue;
            std::string name = op.text;
            std::transform(name.begin(), name.end(), name.begin(), ToUpper);
            if (read != name) continue;
            m_current.kind = EXPR_OPERATOR;
            m_current.code = op.code;
            m_current.text = op.text;
            m_scanPos = pos;
            return true;
        }
    }
    return false;
}

bool CExprEvaluator::MatchOperator() {
    const std::string& s = expression;
    for (const auto& op : kSingleCharOperators) {
        if (s[m_scanPos] != op.text[0]) continue;
        m_current.kind = EXPR_OPERATOR;
        m_current.code = op.code;
        m_current.text = op.text;
        ++m_scanPos;
        return true;
    }
    if (s.compare(m_scanPos, 2, kSqrtSign) == 0) {
        m_current.kind = EXPR_OPERATOR;
        m_current.code = EXPR_SQRT;
        m_current.text = kSqrtSign;
        m_scanPos += 2;
        return true;
    }
    return false;
}

bool CExprEvaluator::MatchName() {
    const std::string& s = expression;
    const std::size_t end = s.find_first_of("+-*/)", m_scanPos);
    const std::size_t stop = end == std::string::npos ? s.size() : end;
    const std::string name = Trimmed(s.substr(m_scanPos, stop - m_scanPos));
    if (!IsKnownName(name)) return false;
    m_current.kind = EXPR_VARIABLE;
    m_current.text = name;
    m_current.unit = unit;
    m_current.precision = precision;
    m_scanPos = stop;
    return true;
}

bool CExprEvaluator::IsKnownName(const std::string& name) const {
    if (name.empty()) return false;
    return std::find(lengthNames.begin(), lengthNames.end(), name) != lengthNames.end() ||
           std::find(numberNames.begin(), numberNames.end(), name) != numberNames.end();
}

// ---- Conversion to evaluation order ---------------------------------------

bool CExprEvaluator::PushOperator(const CExprToken& t) {
    if (m_operatorStack.size() >= kOperatorStackSize) {
        Fail(EXPR_ERR_FULL);
        return false;
    }
    m_operatorStack.push_back(t);
    return true;
}

bool CExprEvaluator::PushOutput(const CExprToken& t) {
    if (m_outputStack.size() >= kOutputStackSize) {
        Fail(EXPR_ERR_FULL);
        return false;
    }
    m_outputStack.push_back(t);
    return true;
}

void CExprEvaluator::Parse() {
    m_operatorStack.clear();
    m_outputStack.clear();
    m_operatorStack.reserve(kOperatorStackSize);
    m_outputStack.reserve(kOutputStackSize);
    evaluation.clear();
    bool stopped = false;
    for (const auto& t : tokens) {
        m_current = t;
        if (IsOperand(t) || t.code == 0) {
            PushOutput(t);
        } else if (t.code == EXPR_OPEN) {
            PushOperator(t);
        } else if (t.code == EXPR_CLOSE) {
            if (!ConvertClosingParenthesis()) {
                stopped = true;
                break;
            }
        } else {
            ConvertOperator(t);
        }
    }
    if (!stopped) FinishConversion();
    if (error == EXPR_OK) evaluation.assign(m_outputStack.begin(), m_outputStack.end());
    m_operatorStack.clear();
    m_outputStack.clear();
}

bool CExprEvaluator::ConvertClosingParenthesis() {
    while (!m_operatorStack.empty()) {
        const CExprToken x = m_operatorStack.back();
        m_operatorStack.pop_back();
        if (x.code == EXPR_OPEN) return true;
        PushOutput(x);
    }
    Fail(EXPR_ERR_UNOPENED);
    return false;
}

void CExprEvaluator::ConvertOperator(const CExprToken& t) {
    while (!m_operatorStack.empty()) {
        const CExprToken& x = m_operatorStack.back();
        if (x.code == EXPR_OPEN || ComparePrecedence(t, x) == 0) break;
        PushOutput(x);
        m_operatorStack.pop_back();
    }
    PushOperator(t);
}

void CExprEvaluator::FinishConversion() {
    if (tokens.empty() || (tokens.back().kind == EXPR_OPERATOR && tokens.back().code != EXPR_CLOSE)) {
        Fail(EXPR_ERR_INCOMPLETE);
        return;
    }
    while (!m_operatorStack.empty()) {
        const CExprToken x = m_operatorStack.back();
        m_operatorStack.pop_back();
        if (x.code == EXPR_OPEN) {
            Fail(EXPR_ERR_INCOMPLETE);
            return;
        }
        PushOutput(x);
    }
}

// ---- Evaluation -----------------------------------------------------------

CExprToken CExprEvaluator::ApplyOperator(int code, double a, double b) {
    double v = 0.0;
    switch (code) {
    case EXPR_ADD: v = a + b; break;
    case EXPR_SUB: v = a - b; break;
    case EXPR_MUL: v = a * b; break;
    case EXPR_DIV:
        if (std::fabs(b) < kNearZero) {
            Fail(EXPR_ERR_DIVISION);
            return NumberToken(a);
        }
        v = a / b;
        break;
    default: break;
    }
    return NumberToken(v);
}

CExprToken CExprEvaluator::ApplyFunction(int code, double x) {
    const double c = x * kPi / 180.0;
    auto degrees = [](double r) { return r * 180.0 / kPi; };
    // Just outside [-1, 1] is rounding noise: take the end of the domain.
    auto clampUnit = [](double v) { return std::clamp(v, -1.0, 1.0); };
    auto fail = [&](int err, double v) {
        Fail(err);
        return NumberToken(v);
    };
    switch (code) {
    case EXPR_SQRT: return x < 0.0 ? fail(EXPR_ERR_NEGATIVE_ROOT, x) : NumberToken(std::sqrt(x));
    case EXPR_SIN: return NumberToken(std::sin(c));
    case EXPR_COS: return NumberToken(std::cos(c));
    case EXPR_TG:
        return std::fabs(std::cos(c)) >= kNearZero ? NumberToken(std::tan(c)) : fail(EXPR_ERR_DIVISION, std::sin(c));
    case EXPR_CTG:
        return std::fabs(std::sin(c)) >= kNearZero ? NumberToken(std::cos(c) / std::sin(c))
                                                   : fail(EXPR_ERR_DIVISION, std::cos(c));
    case EXPR_ARCSIN:
        return std::fabs(x) <= kInverseSlack ? NumberToken(degrees(std::asin(clampUnit(x))))
                                             : fail(EXPR_ERR_ARCSIN, 0.0);
    case EXPR_ARCCOS:
        return std::fabs(x) <= kInverseSlack ? NumberToken(degrees(std::acos(clampUnit(x))))
                                             : fail(EXPR_ERR_ARCCOS, 0.0);
    case EXPR_ARCTG: return NumberToken(degrees(std::atan(x)));
    case EXPR_ARCCTG:
        return std::fabs(x) >= kNearZero ? NumberToken(degrees(std::atan(1.0 / x))) : fail(EXPR_ERR_ARCCOS, 0.0);
    default: return NumberToken(0.0);
    }
}

// Reduces the evaluation list in place, left to right: an operator takes the
// two nodes before it, a function the one node before it. The list is a copy,
// so the caller's variable tokens stay for the next size.
double CExprEvaluator::EvaluatePostfix() {
    CExprTokenList work = evaluation;
    if (work.size() == 1) {
        if (work.front().kind == EXPR_OPERATOR) {
            Fail(EXPR_ERR_IRREDUCIBLE);
            return 0.0;
        }
        return std::isfinite(work.front().value) ? work.front().value : (Fail(EXPR_ERR_DIVISION), 0.0);
    }
    // An earlier failure stays recorded, but must not stop this evaluation.
    const int before = error;
    error = EXPR_OK;
    int operands = 0;
    for (auto it = work.begin(); it != work.end() && error == EXPR_OK;) {
        if (IsOperand(*it)) {
            ++operands;
            ++it;
        } else if (IsBinary(it->code) && operands > 1) {
            if (it == work.begin() || std::prev(it) == work.begin()) {
                Fail(EXPR_ERR_IRREDUCIBLE);
                break;
            }
            const auto b = std::prev(it);
            const auto a = std::prev(b);
            *a = ApplyOperator(it->code, a->value, b->value);
            if (!std::isfinite(a->value)) Fail(EXPR_ERR_DIVISION);
            work.erase(b);
            it = work.erase(it);
            --operands;
        } else if (IsFunction(it->code) && operands > 0) {
            if (it == work.begin()) {
                Fail(EXPR_ERR_IRREDUCIBLE);
                break;
            }
            const auto x = std::prev(it);
            *x = ApplyFunction(it->code, x->value);
            if (!std::isfinite(x->value)) Fail(EXPR_ERR_DIVISION);
            it = work.erase(it);
        } else {
            ++it;
        }
    }
    double result = 0.0;
    if (error == EXPR_OK && !work.empty()) result = ReduceRemainder(work);
    if (error == EXPR_OK && !std::isfinite(result)) Fail(EXPR_ERR_DIVISION);
    if (error != EXPR_OK) return 0.0;
    error = before;
    return result;
}

// What the walk could not reduce: a lone value, a function still waiting for
// its operand, or an operator still waiting for both.
double CExprEvaluator::ReduceRemainder(const CExprTokenList& rest) {
    const CExprToken& first = rest.front();
    const CExprToken& last = rest.back();
    if (rest.size() == 1) return first.value;
    if (rest.size() == 2) {
        if (!IsBinary(last.code)) return ApplyFunction(last.code, first.value).value;
        return last.code == EXPR_SUB ? -first.value : first.value;
    }
    if (rest.size() == 3 && last.kind == EXPR_OPERATOR && IsBinary(last.code))
        return ApplyOperator(last.code, first.value, std::next(rest.begin())->value).value;
    return 0.0;
}
