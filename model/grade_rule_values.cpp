// The per-size offsets that a grade-point record's formula prescribes, and
// the formula's text.
#include <algorithm>

#include "geometry/expr_evaluator.h"
#include "geometry/units.h"
#include "model/grade_records.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

constexpr int kRuleOperator = 1, kRuleRow = 2, kRuleLength = 4, kRuleNumber = 8;

// Rule kind -> token kind, in both directions.
struct KindPair {
    int rule, token;
};
constexpr KindPair kKinds[] = {{kRuleOperator, EXPR_OPERATOR}, {kRuleRow, EXPR_VARIABLE},
                               {kRuleLength, EXPR_LENGTH}, {kRuleNumber, EXPR_NUMBER}};
constexpr int kOperators[] = {EXPR_ADD, EXPR_SUB, EXPR_MUL, EXPR_DIV, EXPR_OPEN, EXPR_CLOSE};

bool IsOperatorCode(int code) { return std::find(std::begin(kOperators), std::end(kOperators), code) != std::end(kOperators); }

CExprToken ToToken(const CGGradeRule& rule) {
    CExprToken t;
    t.value = rule.value;
    t.text = rule.text;
    t.kind = EXPR_OPERATOR;
    for (const KindPair& k : kKinds)
        if (k.rule == rule.kind) t.kind = k.token;
    if (t.kind == EXPR_OPERATOR) t.code = IsOperatorCode(rule.op) ? rule.op : EXPR_ADD;
    return t;
}

CGGradeRule FromToken(const CExprToken& t) {
    CGGradeRule r;
    r.kind = kRuleOperator;
    for (const KindPair& k : kKinds)
        if (k.token == t.kind) r.kind = k.rule;
    r.op = IsOperatorCode(t.code) ? t.code : EXPR_ADD;
    r.value = t.value;
    r.text = t.text;
    return r;
}

int Evaluate(const CGStyle& style, const CGGradeRuleList& rules, int size) {
    CExprEvaluator evaluator;
    evaluator.unitsPerMM = style.GetUnitsPerMM();
    for (const CGGradeRule& r : rules) evaluator.tokens.push_back(ToToken(r));
    evaluator.Parse();
    for (CExprToken& t : evaluator.evaluation) {
        if (t.kind != EXPR_VARIABLE) continue;
        int index = -1;
        if (const CGSizeTableRow* row = style.FindSizeTableRow(t.text, index)) t.value = row->GetValue(size);
    }
    return RoundToInt(evaluator.Evaluate());
}

// The group layout of the style's sizes, with every index checked once.
struct Groups {
    struct Group {
        int first, base, count;
    };
    std::vector<Group> groups;
    int styleBaseGroup = -1;
};

Groups LayoutOf(const CGStyle& style, int n) {
    Groups out;
    for (int g = 0; g < style.GetSizeGroupCount(); ++g) {
        const int first = style.GetGroupFirstSize(g), base = style.GetGroupBaseSize(g);
        const int count = style.GetGroupSizeCount(g);
        if (first < 0 || count <= 0 || first + count > n || base < 0 || base >= count) continue;
        out.groups.push_back({first, base, count});
    }
    const int gb = style.GetBaseSizeGroup();
    for (size_t i = 0; i < out.groups.size(); ++i) {
        const Groups::Group& g = out.groups[i];
        if (style.GetBaseSize() >= g.first && style.GetBaseSize() < g.first + g.count) out.styleBaseGroup = static_cast<int>(i);
    }
    if (out.styleBaseGroup < 0 && gb >= 0 && gb < static_cast<int>(out.groups.size())) out.styleBaseGroup = gb;
    return out;
}

}  // namespace

bool CGGradePoint::IsConstant(const CGGradeRuleList& rules) {
    return std::none_of(rules.begin(), rules.end(), [](const CGGradeRule& r) { return r.kind == kRuleRow; });
}

void CGGradePoint::ToTokens(const CGGradeRuleList& rules, std::vector<CExprToken>& tokens) {
    tokens.clear();
    for (const CGGradeRule& r : rules) tokens.push_back(ToToken(r));
}

void CGGradePoint::FromTokens(const std::vector<CExprToken>& tokens, CGGradeRuleList& rules) {
    rules.clear();
    for (const CExprToken& t : tokens) rules.push_back(FromToken(t));
}

int CGGradePoint::ValueForSize(int size, const CGGradeRuleList& rules) const {
    const CGStyle* style = m_pattern ? m_pattern->GetStyle() : nullptr;
    return style ? Evaluate(*style, rules, size) : 0;
}

std::string CGGradePoint::FormatRules(const CGGradeRuleList& rules) const {
    const CGStyle* style = m_pattern ? m_pattern->GetStyle() : nullptr;
    const int upm = style ? style->GetUnitsPerMM() : 1;
    // A negative constant is stored as 0 - x; it shows as -x.
    size_t start = 0;
    if (rules.size() > 2 && rules[0].kind == kRuleLength && rules[0].value == 0 && rules[1].kind == kRuleOperator &&
        rules[1].op == EXPR_SUB)
        start = 1;
    std::string text;
    for (size_t i = start; i < rules.size(); ++i) {
        const CGGradeRule& r = rules[i];
        text += r.kind == kRuleLength ? FormatLength(RoundToInt(r.value), upm, ModelSettings().displayUnit,
                                                     ModelSettings().displayPrecision)
                                      : r.text;
    }
    return text;
}

void CGGradePoint::ComputeOffsets(const CGGradeRuleList& rules, std::vector<int>& out) const {
    const CGStyle* style = m_pattern ? m_pattern->GetStyle() : nullptr;
    if (!style) return;
    const int n = style->GetSizeCount(), b = style->GetBaseSize();
    out.assign(n, 0);
    const Groups layout = LayoutOf(*style, n);
    if (IsConstant(rules)) {
        // One value for every size: each step away from a base adds it.
        const int f = Evaluate(*style, rules, b);
        for (size_t g = 0; g < layout.groups.size(); ++g) {
            const Groups::Group& grp = layout.groups[g];
            for (int e = 0; e < grp.count; ++e) out[grp.first + e] = (e - grp.base) * f;
            out[grp.first + grp.base] = (static_cast<int>(g) - layout.styleBaseGroup) * f;
        }
    } else {
        std::vector<int> v(n);
        for (int s = 0; s < n; ++s) v[s] = Evaluate(*style, rules, s);
        const int vb = b >= 0 && b < n ? v[b] : 0;
        for (const Groups::Group& grp : layout.groups) {
            const int base = grp.first + grp.base;
            for (int e = 0; e < grp.count; ++e) out[grp.first + e] = v[grp.first + e] - v[base];
            out[base] = v[base] - vb;
        }
    }
    if (b >= 0 && b < n) out[b] = 0;
}
