// The per-size offsets that a grade-point record's formula prescribes.
#include "geometry/expr_evaluator.h"
#include "geometry/units.h"
#include "model/grade_records.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

constexpr int kRuleOperator = 1, kRuleRow = 2, kRuleLength = 4, kRuleNumber = 8;

CExprToken ToToken(const CGGradeRule& rule) {
    CExprToken t;
    t.value = rule.value;
    t.text = rule.text;
    switch (rule.kind) {
    case kRuleRow: t.kind = EXPR_VARIABLE; break;
    case kRuleLength: t.kind = EXPR_LENGTH; break;
    case kRuleNumber: t.kind = EXPR_NUMBER; break;
    default:
        t.kind = EXPR_OPERATOR;
        t.code = rule.op == EXPR_SUB || rule.op == EXPR_MUL || rule.op == EXPR_DIV || rule.op == EXPR_OPEN ||
                         rule.op == EXPR_CLOSE ? rule.op : EXPR_ADD;
    }
    return t;
}

bool IsConstant(const CGGradeRuleList& rules) {
    for (const CGGradeRule& r : rules)
        if (r.kind == kRuleRow) return false;
    return true;
}

int ValueForSize(const CGStyle& style, const CGGradeRuleList& rules, int size) {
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

}  // namespace

void CGGradePoint::CalcRuleValues(const CGGradeRuleList& rules, std::vector<int>& out) const {
    const CGStyle* style = m_pattern ? m_pattern->GetStyle() : nullptr;
    if (!style) return;
    const int n = style->GetSizeCount(), b = style->GetBaseSize();
    out.assign(n, 0);
    std::vector<int> v(n, 0);
    if (IsConstant(rules)) {
        // One value for every size: each step away from the base adds it.
        const int f = ValueForSize(*style, rules, b);
        const int gb = style->GetBaseSizeGroup();
        for (int g = 0; g < style->GetSizeGroupCount(); ++g) {
            const int first = style->GetGroupFirstSize(g), base = style->GetGroupBaseSize(g);
            for (int e = 0; e < style->GetGroupSizeCount(g); ++e)
                if (first + e >= 0 && first + e < n) v[first + e] = (e - base) * f;
            if (first + base >= 0 && first + base < n) v[first + base] = (g - gb) * f;
        }
        for (int i = 0; i < n; ++i) out[i] = v[i];
        // Group bases hold their offset from the style's base size.
        if (b >= 0 && b < n) out[b] = 0;
        return;
    }
    for (int s = 0; s < n; ++s) v[s] = ValueForSize(*style, rules, s);
    for (int g = 0; g < style->GetSizeGroupCount(); ++g) {
        const int first = style->GetGroupFirstSize(g), base = first + style->GetGroupBaseSize(g);
        if (base < 0 || base >= n) continue;
        for (int e = 0; e < style->GetGroupSizeCount(g); ++e)
            if (first + e < n) out[first + e] = v[first + e] - v[base];
        if (b >= 0 && b < n) out[base] = v[base] - v[b];
    }
    if (b >= 0 && b < n) out[b] = 0;
}
