#include "geometry/number_kind.h"

#include <algorithm>
#include <set>

namespace {

constexpr int kUndefined = kUndefinedDimension;

// Deeper nesting than the evaluator's operator stack could never convert, so
// it is not worth measuring (and would cost stack).
constexpr int kMaxNesting = CExprEvaluator::kOperatorStackSize;

// The search tries every subset of a term's literals, each with a full
// dimension measurement. A term with more literals than this keeps the
// all-lengths choice or stays plain; no practical grade formula gets near.
constexpr int kMaxSearchedLiterals = 10;

// A formula longer than this cannot pass the evaluator's stacks unless it is
// mostly parentheses; its literal kinds do not matter.
constexpr std::size_t kMaxInferredTokens = 4 * CExprEvaluator::kOutputStackSize;

// What the measurement needs of a token. `operand` is true for values and
// for a function or group that has been folded into one.
struct DimToken {
    int kind = EXPR_NUMBER;
    int code = 0;
    int dim = 0;
    bool operand = true;
};
using Dims = std::vector<DimToken>;

DimToken ToDim(const CExprToken& t) { return {t.kind, t.code, t.dimension, t.kind != EXPR_OPERATOR}; }

bool Is(const DimToken& t, int code) { return !t.operand && t.code == code; }
bool Is(const CExprToken& t, int code) { return t.kind == EXPR_OPERATOR && t.code == code; }

// Cuts at every "+" and "-" outside parentheses, dropping them.
template <typename T>
std::vector<std::vector<T>> SplitTerms(const std::vector<T>& list) {
    std::vector<std::vector<T>> terms(1);
    int depth = 0;
    for (const auto& t : list) {
        if (Is(t, EXPR_OPEN)) ++depth;
        if (Is(t, EXPR_CLOSE)) --depth;
        if (depth == 0 && (Is(t, EXPR_ADD) || Is(t, EXPR_SUB))) {
            terms.emplace_back();
            continue;
        }
        terms.back().push_back(t);
    }
    return terms;
}

// Index of the ")" that closes the "(" at `open`, or list.size().
std::size_t MatchingClose(const Dims& list, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open + 1; i < list.size(); ++i) {
        if (Is(list[i], EXPR_OPEN)) ++depth;
        if (Is(list[i], EXPR_CLOSE)) {
            if (depth == 0) return i;
            --depth;
        }
    }
    return list.size();
}

int Dimension(const Dims& list, int nesting);

// Every top-level group, first to last, becomes one operand with the
// dimension of its content. An unclosed "(" leaves the rest as it is.
bool FoldGroups(Dims& term, int nesting) {
    Dims folded;
    for (std::size_t i = 0; i < term.size(); ++i) {
        if (Is(term[i], EXPR_CLOSE)) return false;
        if (!Is(term[i], EXPR_OPEN)) {
            folded.push_back(term[i]);
            continue;
        }
        const std::size_t close = MatchingClose(term, i);
        if (close == term.size()) {
            folded.insert(folded.end(), term.begin() + static_cast<std::ptrdiff_t>(i), term.end());
            break;
        }
        const Dims content(term.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           term.begin() + static_cast<std::ptrdiff_t>(close));
        const int d = content.empty() ? 0 : Dimension(content, nesting + 1);
        if (d == kUndefined) return false;
        folded.push_back({EXPR_NUMBER, 0, d, true});
        i = close;
    }
    term = std::move(folded);
    return true;
}

// Each function takes the token after it: the root halves a dimension, the
// others need and give a plain number.
bool FoldFunctions(Dims& term) {
    Dims folded;
    for (std::size_t i = 0; i < term.size(); ++i) {
        DimToken t = term[i];
        if (!t.operand && t.code >= EXPR_SQRT) {
            if (i + 1 >= term.size()) return false;
            const int arg = term[++i].dim;
            if (t.code == EXPR_SQRT) {
                if (arg % 2 != 0) return false;
                t.dim = arg / 2;
            } else {
                if (arg != 0) return false;
                t.dim = 0;
            }
            t.operand = true;
        }
        folded.push_back(t);
    }
    term = std::move(folded);
    return true;
}

// Operand, operator, operand, ...: "*" adds the next operand's dimension,
// "/" subtracts it.
int ProductDimension(const Dims& term) {
    if (term.empty()) return kUndefined;
    int dim = 0;
    int pendingOp = 0;
    for (std::size_t i = 0; i < term.size(); ++i) {
        const bool wantOperand = i % 2 == 0;
        if (term[i].operand != wantOperand) return kUndefined;
        if (!wantOperand) {
            pendingOp = term[i].code;
            continue;
        }
        if (i == 0) dim = term[i].dim;
        else if (pendingOp == EXPR_MUL) dim += term[i].dim;
        else if (pendingOp == EXPR_DIV) dim -= term[i].dim;
    }
    return term.size() % 2 == 1 ? dim : kUndefined;
}

int LastTermDimension(Dims term, int nesting) {
    if (!FoldGroups(term, nesting) || !FoldFunctions(term)) return kUndefined;
    return ProductDimension(term);
}

int Dimension(const Dims& list, int nesting) {
    if (nesting > kMaxNesting) return kUndefined;
    if (list.empty()) return 0;
    if (list.size() == 1) return list.front().dim;
    const auto terms = SplitTerms(list);
    std::vector<int> earlier;
    for (std::size_t i = 0; i + 1 < terms.size(); ++i) {
        if (terms[i].empty()) continue;
        const int d = terms[i].size() == 1 ? terms[i][0].dim : LastTermDimension(terms[i], nesting);
        if (d == kUndefined) return kUndefined;
        earlier.push_back(d);
    }
    const Dims& last = terms.back();
    if (std::any_of(last.begin(), last.end(), [](const DimToken& t) { return t.dim == kUndefined; }))
        return kUndefined;
    const int d = LastTermDimension(last, nesting);
    if (d == kUndefined) return kUndefined;
    for (int e : earlier)
        if (e != d) return kUndefined;
    return d;
}

bool IsLengthName(const std::string& name, const std::vector<std::string>& lengthNames) {
    return std::find(lengthNames.begin(), lengthNames.end(), name) != lengthNames.end();
}

// The term's dimensions when the literals whose positions are in `plain`
// stay numbers and the others are lengths.
Dims TermWith(const std::vector<CExprToken>& term, const std::vector<std::size_t>& literals,
              const std::vector<bool>& plain, const std::vector<std::string>& lengthNames) {
    Dims dims;
    dims.reserve(term.size());
    for (const auto& t : term) {
        DimToken d = ToDim(t);
        d.dim = t.kind == EXPR_VARIABLE && IsLengthName(t.text, lengthNames) ? 1 : 0;
        dims.push_back(d);
    }
    for (std::size_t j = 0; j < literals.size(); ++j) {
        DimToken& d = dims[literals[j]];
        d.kind = plain[j] ? EXPR_NUMBER : EXPR_LENGTH;
        d.dim = plain[j] ? 0 : 1;
    }
    return dims;
}

// The literals of one term that must be lengths, or false when no choice
// gives the term the target dimension.
bool ChooseLengths(const std::vector<CExprToken>& term, int target, const std::vector<std::string>& lengthNames,
                   std::vector<int>& lengthIndices) {
    std::vector<std::size_t> literals;
    for (std::size_t i = 0; i < term.size(); ++i)
        if (term[i].kind == EXPR_NUMBER) literals.push_back(i);
    const int n = static_cast<int>(literals.size());
    auto accept = [&](const std::vector<bool>& plain) {
        if (Dimension(TermWith(term, literals, plain, lengthNames), 0) != target) return false;
        for (int j = 0; j < n; ++j)
            if (!plain[static_cast<std::size_t>(j)]) lengthIndices.push_back(term[literals[static_cast<std::size_t>(j)]].index);
        return true;
    };
    if (n <= kMaxSearchedLiterals) {
        for (int k = n; k >= 1; --k) {
            for (const auto& set : Combinations(n, k)) {
                std::vector<bool> plain(static_cast<std::size_t>(n), false);
                for (int j : set) plain[static_cast<std::size_t>(j)] = true;
                if (accept(plain)) return true;
            }
        }
    }
    return accept(std::vector<bool>(static_cast<std::size_t>(n), false));
}

}  // namespace

void InferNumberKinds(CExprTokenList& tokens, int nameSelector, const std::vector<std::string>& lengthNames) {
    int index = 0;
    for (auto& t : tokens) t.index = index++;
    if (tokens.size() > kMaxInferredTokens) return;
    const int target = nameSelector == 2 ? 0 : 1;
    AssignNumberKinds(tokens, target, lengthNames, tokens);
}

void AssignNumberKinds(const CExprTokenList& list, int target, const std::vector<std::string>& lengthNames,
                       CExprTokenList& tokens) {
    const std::vector<CExprToken> copy(list.begin(), list.end());
    std::set<int> lengths;
    for (const auto& term : SplitTerms(copy)) {
        if (term.empty()) continue;
        std::vector<int> chosen;
        if (ChooseLengths(term, target, lengthNames, chosen)) lengths.insert(chosen.begin(), chosen.end());
    }
    for (auto& t : tokens)
        if (t.kind == EXPR_NUMBER && lengths.count(t.index)) t.kind = EXPR_LENGTH;
}

int GetDimension(const CExprTokenList& list) {
    Dims dims;
    int depth = 0;
    for (const auto& t : list) {
        if (Is(t, EXPR_OPEN) && ++depth > kMaxNesting) return kUndefined;
        if (Is(t, EXPR_CLOSE)) --depth;
        dims.push_back(ToDim(t));
    }
    return Dimension(dims, 0);
}

bool HasDimension(const CExprTokenList& list, int target) { return GetDimension(list) == target; }

bool FindParenGroup(const CExprTokenList& list, int& open, int& close) {
    open = -1;
    close = -1;
    int depth = 0;
    int i = 0;
    for (const auto& t : list) {
        if (Is(t, EXPR_OPEN)) {
            if (open < 0) open = i;
            else ++depth;
        } else if (Is(t, EXPR_CLOSE)) {
            if (depth == 0) {
                close = i;
                return true;
            }
            --depth;
        }
        ++i;
    }
    return false;
}

std::vector<std::vector<int>> Combinations(int n, int k) {
    std::vector<std::vector<int>> sets;
    if (k <= 0 || n <= 0) return sets;
    if (k >= n) {
        std::vector<int> all(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) all[static_cast<std::size_t>(i)] = i;
        sets.push_back(all);
        return sets;
    }
    if (k == 1) {
        for (int i = 0; i < n; ++i) sets.push_back({i});
        return sets;
    }
    if (k == n - 1) {
        for (int left = 0; left < n; ++left) {
            std::vector<int> s;
            for (int i = 0; i < n; ++i)
                if (i != left) s.push_back(i);
            sets.push_back(s);
        }
    }
    for (auto s : Combinations(n - 1, k - 1)) {
        s.push_back(n - 1);
        sets.push_back(std::move(s));
    }
    for (auto& s : Combinations(n - 1, k)) sets.push_back(std::move(s));
    return sets;
}
