#include "model/structure/mtm_point_recalc.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdlib>

#include "geometry/units.h"
#include "model/design_element.h"
#include "model/mtm_primitive.h"
#include "model/mtm_rule.h"
#include "model/pattern.h"
#include "model/structure/mtm_curve_fit.h"
#include "model/structure/mtm_formula.h"
#include "model/style.h"

namespace {

// A rule's view of the base size: its factor and the driven point's offset
// from the reference as the placement found them.
struct BaseRule {
    double factor = 1.0;
    CPoint offset;
};

BaseRule AtBase(const CGMTMComponent& c, int base) {
    BaseRule r;
    if (base >= 0 && base < static_cast<int>(c.factors.size())) r.factor = c.factors[base];
    if (base >= 0 && base < static_cast<int>(c.vectors.size())) r.offset = c.vectors[base];
    return r;
}

int EvaluateComponent(const CGMTMComponent& c, CGStyle* style, int size) {
    if (c.formula.empty()) return 0;
    CGMTMFormula formula;
    formula.SetStyle(style);
    formula.SetText(c.formula);
    return formula.Evaluate(size);
}

class PointRecalc {
public:
    PointRecalc(CGDPoint& point, const CGMTMPointRecord& record, CGPattern& pattern, int size)
        : m_record(record), m_pattern(pattern), m_style(pattern.GetStyle()), m_size(size),
          m_base(m_style ? m_style->GetBaseSize() : 0), m_at(pattern.PatternToModel(point.GetPosition(m_base))) {}

    CPoint Run() {
        Follow(m_record.a, true);
        Follow(m_record.b, false);
        Distance(m_record.c);
        return m_pattern.ModelToPattern(m_at);
    }

private:
    CPoint Reference(const CGMTMComponent& c) const {
        return m_pattern.PatternToModel(c.reference->GetPosition(m_size));
    }

    // Rules A (x) and B (y): the reference's coordinate plus the value, on
    // the side where the base size has the point.
    void Follow(const CGMTMComponent& c, bool x) {
        if (!c.IsSet()) return;
        const BaseRule base = AtBase(c, m_base);
        int d = RoundToInt(std::fabs(static_cast<double>(EvaluateComponent(c, m_style, m_size))) * base.factor);
        if ((x ? base.offset.x : base.offset.y) < 0) d = -d;
        const CPoint r = Reference(c);
        (x ? m_at.x : m_at.y) = (x ? r.x : r.y) + d;
        (x ? m_setX : m_setY) = true;
    }

    // Rule C: the value as the straight distance from the reference. With
    // one coordinate set the other is solved for; with none the point moves
    // along the base-size direction from the reference.
    void Distance(const CGMTMComponent& c) {
        if (!c.IsSet()) return;
        const double e = std::fabs(static_cast<double>(EvaluateComponent(c, m_style, m_size)));
        const CPoint r = Reference(c);
        const CPoint offset = AtBase(c, m_base).offset;
        if (!m_setX && !m_setY) {
            // A point that lay on its reference in the base size has no
            // direction to move in: it keeps its base-size position.
            const double length = std::hypot(static_cast<double>(offset.x), static_cast<double>(offset.y));
            if (length == 0.0) return;
            const double k = e / length;
            m_at = CPoint(r.x + RoundToInt(offset.x * k), r.y + RoundToInt(offset.y * k));
            return;
        }
        const bool solveY = m_setX;
        const double w = std::fabs(static_cast<double>(solveY ? m_at.x - r.x : m_at.y - r.y));
        int t = w < e ? RoundToInt(std::sqrt(e * e - w * w)) : 0;
        if ((solveY ? offset.y : offset.x) < 0) t = -t;
        (solveY ? m_at.y : m_at.x) = (solveY ? r.y : r.x) + t;
    }

    const CGMTMPointRecord& m_record;
    CGPattern& m_pattern;
    CGStyle* m_style;
    int m_size;
    int m_base;
    CPoint m_at;   // work-area position being built
    bool m_setX = false;
    bool m_setY = false;
};

}  // namespace

namespace {

// Rule D: the along-a-curve dimension between the rule's reference and the
// point gives the length of its curve between them. The curve slides the
// point along when no other rule placed it, and bulges between its ends
// when one did.
void AlongCurve(CGDPoint& point, const CGMTMPointRecord& record, CGPattern& pattern, int size) {
    const CGMTMComponent& d = record.d;
    if (!d.IsSet()) return;
    for (int i = 0; i < pattern.GetMTMCount(); ++i) {
        CGMTMPrimitive* p = pattern.GetMTMAt(i);
        if (!p || p->GetKind() != kMTMDimension) continue;
        const auto* rule = static_cast<const CGMTMDimension*>(p);
        CGDPoint *start = nullptr, *end = nullptr;
        rule->GetPoints(start, end);
        const bool ends = (start == d.reference && end == &point) || (start == &point && end == d.reference);
        if (rule->GetType() != kMTMAlongCurve || !ends || rule->GetRefs() != d.curve) continue;
        const bool placed = record.a.IsSet() || record.b.IsSet() || record.c.IsSet();
        FitCurveLength(point, size, d.curve, start, end, EvaluateComponent(d, pattern.GetStyle(), size),
                       placed ? CurveFit::Bulging : CurveFit::Sliding);
        return;
    }
}

// The references are brought up to date first, as reading a driven point's
// position would; a reference already on the way (a cycle of records)
// gives its stored position.
CPoint Recalc(CGDPoint& point, int size, std::vector<const CGDPoint*>& onTheWay) {
    const CGMTMPointRecord* record = point.GetMTMRecord();
    CGPattern* pattern = point.GetOwnerPattern();
    if (!record || !pattern || record->mark || size < 0 || size >= point.GetSizeCount()) return point.GetPosition(size);
    onTheWay.push_back(&point);
    for (const CGMTMComponent* c : {&record->a, &record->b, &record->c, &record->d}) {
        CGDPoint* r = c->reference;
        if (r && r->GetMTMRecord() && std::find(onTheWay.begin(), onTheWay.end(), r) == onTheWay.end())
            Recalc(*r, size, onTheWay);
    }
    const CPoint at = PointRecalc(point, *record, *pattern, size).Run();
    point.SetPosition(size, at);
    AlongCurve(point, *record, *pattern, size);
    return point.GetPosition(size);
}

}  // namespace

CPoint RecalcMTMPoint(CGDPoint& point, int size) {
    std::vector<const CGDPoint*> onTheWay;
    return Recalc(point, size, onTheWay);
}
