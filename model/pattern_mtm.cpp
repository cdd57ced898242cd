// Made-to-measure placement: the pattern turns its axes and rules into point
// records, one per driven structure point, naming the point it is measured
// from and the formula. Rules are applied outwards from a seed point so that
// each one drives a side that is still free.
#include <algorithm>

#include "model/mtm_axis.h"
#include "model/mtm_rule.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// Component bits of a record's constraints.
enum : int { kBitX = 1, kBitY = 2, kBitDistance = 4, kBitCurve = 8, kBitAll = 15 };

template <class T>
bool Has(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (item && !Has(list, item)) list.push_back(item);
}

int RecordBits(const CGMTMPointRecord* r) {
    if (!r) return 0;
    if (r->mark) return kBitAll;
    return (r->a.IsSet() ? kBitX : 0) | (r->b.IsSet() ? kBitY : 0) | (r->c.IsSet() ? kBitDistance : 0) |
           (r->d.IsSet() ? kBitCurve : 0);
}

// The component a rule type constrains: y for vertical, x for horizontal.
int TypeBit(int type) {
    switch (type) {
    case kMTMVertical: return kBitY;
    case kMTMHorizontal: return kBitX;
    case kMTMStraight: return kBitDistance;
    case kMTMAlongCurve: return kBitCurve;
    default: return 0;
    }
}

CGMTMComponent* ComponentOf(CGMTMPointRecord& r, int bit) {
    switch (bit) {
    case kBitX: return &r.a;
    case kBitY: return &r.b;
    case kBitDistance: return &r.c;
    case kBitCurve: return &r.d;
    default: return nullptr;
    }
}

// A distance constraint also fixes x and y.
bool HasTypeBit(int bits, int type) {
    const int bit = TypeBit(type);
    return (bits & bit) || ((type == kMTMVertical || type == kMTMHorizontal) && (bits & kBitDistance));
}

// The axis kind whose points a rule of this type moves along: a vertical
// distance slides along axes of shared y, a horizontal one along shared x.
int AnchorAxisKind(int type) {
    return type == kMTMVertical ? 2 : type == kMTMHorizontal ? 1 : 0;
}

void SetComponent(CGMTMComponent& c, CGDPoint* reference, CGPPrimitive* curve, const std::string& formula,
                  std::vector<double> factors, std::vector<CPoint> vectors) {
    c.reference = reference;
    c.curve = curve;
    c.formula = formula;
    c.factors = std::move(factors);
    c.vectors = std::move(vectors);
}

}  // namespace

CGMTMPointRecord* CGPattern::MTMRecordOf(CGDPoint* point) {
    if (CGMTMPointRecord* r = point->GetMTMRecord()) return r;
    CGMTMPointRecord* r = AddMTMPointRecord();
    r->point = point;
    point->SetMTMRecord(r);
    return r;
}

CPoint CGPattern::MTMModelPosition(const CGDPoint* point, int size) const {
    return PatternToModel(point->GetStoredPosition(size));
}

// Fixed points carry both the grade flag and the made-to-measure mark;
// marked points carry the mark.
void CGPattern::CollectMTMPoints(std::vector<CGDPoint*>& fixed, std::vector<CGDPoint*>& marked) const {
    for (const auto& e : m_elements) {
        std::vector<CMTMCtrlPoint> points;
        bool closed = true;
        if (e->GetType() & kOutlineOrInner) {
            e->GetMTMCtrlPoints(points);
        } else if (e->GetType() == kAssistantLine && e->GetDesignElement()) {
            e->GetDesignElement()->GetMTMCtrlPoints(points, closed);
        }
        for (const CMTMCtrlPoint& c : points) {
            if (!c.mark) continue;
            AddOnce(marked, c.point);
            if (c.graded) AddOnce(fixed, c.point);
        }
    }
}

void CGPattern::RebuildMTMRecords() {
    ClearMTMPointRecords();
    const int n = m_style ? m_style->GetSizeCount() : 0;
    std::vector<CGMTMAxis*> axes;
    std::vector<CGMTMRule*> rules, curveRules;
    for (const auto& m : m_mtm) {
        // A kind code does not vouch for the class: a registered stand-in may share it.
        if (auto* axis = dynamic_cast<CGMTMAxis*>(m.get())) axes.push_back(axis);
        auto* rule = dynamic_cast<CGMTMRule*>(m.get());
        if (!rule) continue;
        if (rule->GetType() == kMTMAlongCurve) curveRules.push_back(rule);
        CGDPoint *a = nullptr, *b = nullptr;
        rule->GetPoints(a, b);
        // A rule without both points drives nothing (and could never be seeded).
        if (a && b) rules.push_back(rule);
    }
    std::vector<CGDPoint*> fixed, marked;
    CollectMTMPoints(fixed, marked);

    for (CGMTMAxis* axis : axes) {
        std::vector<CGDPoint*> onAxis;
        std::vector<CGPPrimitive*> elements;
        axis->GetLists(onAxis, elements);
        for (CGDPoint* p : onAxis) {
            if (!p || !axis->GetOrigin() || Has(marked, p)) continue;
            CGMTMPointRecord* r = MTMRecordOf(p);
            CGMTMComponent& c = axis->GetDirectionKind() == 1 ? r->a : r->b;
            if (c.IsSet()) continue;
            SetComponent(c, axis->GetOrigin(), nullptr, "", std::vector<double>(n, 1.0), std::vector<CPoint>(n));
            r->c.Empty();
            r->d.Empty();
            r->mark = 0;
        }
    }

    std::vector<CGMTMAxis*> freeAxes = axes;
    std::vector<CGDPoint*> seeds = marked;
    while (!rules.empty()) {
        const bool fromStart = seeds.empty();
        if (fromStart) seeds.push_back(FindMTMStartPoint(rules));
        const size_t before = rules.size();
        std::vector<CGMTMRule*> batch;
        while (CollectMTMRulesAt(seeds, freeAxes, rules, batch) > 0) ApplyMTMRules(batch, seeds);
        seeds.clear();
        // A start point that gathers no rule would seed the same point forever.
        if (fromStart && rules.size() == before) rules.erase(rules.begin());
    }

    for (CGMTMRule* rule : curveRules) ApplyMTMCurveRule(rule);

    for (bool made = true; made;) {
        made = false;
        for (const auto& e : m_elements) {
            if (e->GetType() & kOutlineOrInner) made = LinkCurvePoints(e.get()) || made;
            else if (e->GetType() == kAssistantLine) made = LinkAssistantLinePoints(e.get()) || made;
        }
    }
}

CGDPoint* CGPattern::FindMTMStartPoint(const std::vector<CGMTMRule*>& rules) const {
    const int base = m_style ? m_style->GetBaseSize() : 0;
    CGDPoint* best = nullptr;
    CPoint bestPos;
    for (CGMTMRule* rule : rules) {
        CGDPoint *a = nullptr, *b = nullptr;
        rule->GetPoints(a, b);
        for (CGDPoint* p : {a, b}) {
            if (!p) continue;
            const CPoint q = MTMModelPosition(p, base);
            if (!best || q.x < bestPos.x || (q.x == bestPos.x && q.y < bestPos.y)) {
                best = p;
                bestPos = q;
            }
        }
    }
    return best;
}

int CGPattern::CollectMTMRulesAt(const std::vector<CGDPoint*>& points, std::vector<CGMTMAxis*>& axes,
                                 std::vector<CGMTMRule*>& rules, std::vector<CGMTMRule*>& batch) const {
    batch.clear();
    if (points.empty()) return 0;
    std::vector<CGDPoint*> tested = points;
    for (CGDPoint* p : points)
        std::erase_if(axes, [&](CGMTMAxis* axis) {
            if (!axis->RefersTo(p)) return false;
            std::vector<CGDPoint*> onAxis;
            std::vector<CGPPrimitive*> elements;
            axis->GetLists(onAxis, elements);
            for (CGDPoint* q : onAxis) AddOnce(tested, q);
            return true;
        });
    std::erase_if(rules, [&](CGMTMRule* rule) {
        const bool hit = std::any_of(tested.begin(), tested.end(), [&](CGDPoint* p) { return rule->RefersTo(p); });
        if (hit) batch.push_back(rule);
        return hit;
    });
    return static_cast<int>(batch.size());
}

void CGPattern::ApplyMTMRules(const std::vector<CGMTMRule*>& batch, std::vector<CGDPoint*>& points) {
    points.clear();
    std::vector<bool> applied(batch.size(), false);
    // Whether point a or b of the rule already has one of the component bits.
    auto sideHas = [](CGMTMRule* rule, int bits) {
        CGDPoint *a = nullptr, *b = nullptr;
        rule->GetPoints(a, b);
        for (CGDPoint* p : {a, b})
            if (p && (RecordBits(p->GetMTMRecord()) & bits)) return true;
        return false;
    };
    using Pass = bool (*)(CGMTMRule*, decltype(sideHas)&);
    const Pass passes[] = {
        [](CGMTMRule* r, decltype(sideHas)& has) {
            return (r->GetType() == kMTMVertical && has(r, kBitY | kBitDistance)) ||
                   (r->GetType() == kMTMHorizontal && has(r, kBitX | kBitDistance));
        },
        [](CGMTMRule* r, decltype(sideHas)& has) { return r->GetType() == kMTMStraight && has(r, kBitAll); },
        [](CGMTMRule* r, decltype(sideHas)& has) { return r->GetType() == kMTMAlongCurve && has(r, kBitAll); },
        [](CGMTMRule*, decltype(sideHas)&) { return true; },
    };
    for (size_t round = 0; round < batch.size(); ++round) {
        size_t chosen = batch.size();
        for (Pass pass : passes) {
            for (size_t i = 0; i < batch.size() && chosen == batch.size(); ++i)
                if (!applied[i] && pass(batch[i], sideHas)) chosen = i;
            if (chosen != batch.size()) break;
        }
        applied[chosen] = true;
        std::vector<CGDPoint*> driven;
        ApplyMTMRule(batch[chosen], driven);
        for (CGDPoint* p : driven) AddOnce(points, p);
    }
}

int CGPattern::ApplyMTMRule(CGMTMRule* rule, std::vector<CGDPoint*>& points) {
    if (rule->IsInactive()) return 1;
    if (rule->GetAxis()) return ApplyMTMAxisRule(rule, points);
    CGDPoint *a = nullptr, *b = nullptr;
    rule->GetPoints(a, b);
    if (!a || !b) return 1;
    const int n = GetSizeCount();
    const int type = rule->GetType();
    std::vector<CGDPoint*> fixed, marked;
    CollectMTMPoints(fixed, marked);

    // The anchor of a side: the origin of the first axis of the anchor kind
    // that holds the point, else the point itself.
    struct Side {
        CGDPoint* point;
        CGDPoint* anchor;
        CGMTMAxis* axis = nullptr;
        int bits = 0;
    };
    auto makeSide = [&](CGDPoint* p) {
        Side side{p, p};
        const int kind = AnchorAxisKind(type);
        for (const auto& m : m_mtm) {
            auto* axis = kind ? dynamic_cast<CGMTMAxis*>(m.get()) : nullptr;
            if (axis && axis->GetDirectionKind() == kind && axis->RefersTo(p) && axis->GetOrigin()) {
                side.anchor = axis->GetOrigin();
                side.axis = axis;
                break;
            }
        }
        side.bits = RecordBits(side.anchor->GetMTMRecord());
        const bool axisFixed = side.axis && std::any_of(fixed.begin(), fixed.end(),
                                                        [&](CGDPoint* f) { return side.axis->RefersTo(f); });
        if (Has(fixed, p) || axisFixed) side.bits = kBitAll;
        return side;
    };
    Side sa = makeSide(a), sb = makeSide(b);
    if (sa.anchor->DependsOn(sb.anchor)) sb.bits = kBitAll;
    if (sb.anchor->DependsOn(sa.anchor)) sa.bits = kBitAll;
    if (HasTypeBit(sa.bits, type) && HasTypeBit(sb.bits, type)) {
        rule->SetConflict();
        return 0;
    }
    const bool drivesB = sb.bits == 0 || (sa.bits != 0 && !HasTypeBit(sb.bits, type));
    const Side& driven = drivesB ? sb : sa;
    const Side& other = drivesB ? sa : sb;
    std::vector<CPoint> vectors(n);
    for (int s = 0; s < n; ++s) vectors[s] = MTMModelPosition(driven.anchor, s) - MTMModelPosition(other.anchor, s);
    CGMTMPointRecord* r = MTMRecordOf(driven.anchor);
    if (CGMTMComponent* c = ComponentOf(*r, TypeBit(type)))
        SetComponent(*c, other.anchor, type == kMTMAlongCurve ? rule->GetRefs() : nullptr, rule->GetFormula(),
                     std::vector<double>(n, 1.0), std::move(vectors));
    AddOnce(points, driven.point);
    return 1;
}

int CGPattern::ApplyMTMAxisRule(CGMTMRule* rule, std::vector<CGDPoint*>& points) {
    if (rule->IsInactive()) return 1;
    CGDPoint *a = nullptr, *b = nullptr;
    rule->GetPoints(a, b);
    std::vector<double> p;
    CGMTMAxis* axis = rule->GetAxis(p);
    CGDPoint* f = axis ? axis->GetOrigin() : nullptr;
    if (!a || !b || !f) return 1;
    const int n = GetSizeCount();
    p.resize(n, 0.5);
    const int type = rule->GetType();
    std::vector<CGDPoint*> fixed, marked;
    CollectMTMPoints(fixed, marked);
    bool fixedA = Has(fixed, a), fixedB = Has(fixed, b);
    if (fixedA && fixedB) {
        rule->SetConflict();
        return 0;
    }
    auto anchorOf = [&](CGDPoint* q) {
        const int kind = AnchorAxisKind(type);
        for (const auto& m : m_mtm) {
            auto* ax = kind ? dynamic_cast<CGMTMAxis*>(m.get()) : nullptr;
            if (ax && ax->GetDirectionKind() == kind && ax->RefersTo(q) && ax->GetOrigin()) return ax->GetOrigin();
        }
        return q;
    };
    CGDPoint* anchorA = anchorOf(a);
    CGDPoint* anchorB = anchorOf(b);
    if (anchorA->DependsOn(anchorB)) fixedB = true;
    if (anchorB->DependsOn(anchorA)) fixedA = true;
    if (fixedA && fixedB) {
        rule->SetConflict();
        return 0;
    }
    const int bit = type == kMTMVertical ? kBitY : type == kMTMHorizontal ? kBitX : 0;
    // One write: the point's record gets the component relative to ref,
    // scaled by the factors; false on a conflict.
    auto write = [&](CGDPoint* point, CGDPoint* ref, bool proportional, bool complement) {
        CGMTMPointRecord* r = MTMRecordOf(point);
        CGMTMComponent* c = ComponentOf(*r, bit);
        if (!c) return true;
        if (c->IsSet()) {
            rule->SetConflict();
            return false;
        }
        std::vector<double> factors(n, 1.0);
        std::vector<CPoint> vectors(n);
        for (int s = 0; s < n; ++s) {
            if (proportional) factors[s] = complement ? 1.0 - p[s] : p[s];
            vectors[s] = MTMModelPosition(point, s) - MTMModelPosition(ref, s);
        }
        SetComponent(*c, ref, nullptr, rule->GetFormula(), std::move(factors), std::move(vectors));
        return true;
    };
    if (fixedA) {
        if (!write(f, anchorA, true, false) || !write(anchorB, anchorA, false, false)) return 0;
        AddOnce(points, b);
    } else if (fixedB) {
        if (!write(f, anchorB, true, true) || !write(anchorA, anchorB, false, false)) return 0;
        AddOnce(points, a);
    } else {
        if (!write(anchorA, f, true, false)) return 0;
        AddOnce(points, a);
        if (!write(anchorB, f, true, true)) return 0;
        AddOnce(points, b);
    }
    return 1;
}

void CGPattern::ApplyMTMCurveRule(CGMTMRule* rule) {
    CGDPoint *a = nullptr, *b = nullptr;
    rule->GetPoints(a, b);
    CGPPrimitive* curve = rule->GetRefs();
    if (!a || !b || a == b || !curve) return;
    std::vector<CMTMCtrlPoint> ctrl;
    bool closed = true;
    if (curve->GetType() & kOutlineOrInner) curve->GetMTMCtrlPoints(ctrl);
    else if (curve->GetType() == kAssistantLine && curve->GetDesignElement())
        curve->GetDesignElement()->GetMTMCtrlPoints(ctrl, closed);
    const int count = static_cast<int>(ctrl.size());
    auto indexOf = [&](CGDPoint* p) {
        for (int i = 0; i < count; ++i)
            if (ctrl[i].point == p) return i;
        return -1;
    };
    const int ia = indexOf(a), ib = indexOf(b);
    if (ia < 0 || ib < 0) return;
    const int step = closed || ia < ib ? 1 : -1;
    const int n = GetSizeCount();
    for (int i = (ia + step + count) % count; i != ib; i = (i + step + count) % count) {
        CGDPoint* p = ctrl[i].point;
        if (!p || RecordBits(p->GetMTMRecord()) != 0) continue;
        CGMTMPointRecord* r = MTMRecordOf(p);
        SetComponent(r->a, a, nullptr, "", std::vector<double>(n, 1.0), std::vector<CPoint>(n));
        SetComponent(r->b, b, nullptr, "", std::vector<double>(n, 1.0), std::vector<CPoint>(n));
        r->c.Empty();
        r->d.Empty();
        r->mark = 1;
    }
}

bool CGPattern::LinkFollowPoints(const std::vector<CMTMCtrlPoint>& points, bool closed, bool endsAreKeys) {
    const int count = static_cast<int>(points.size());
    std::vector<int> keys;
    for (int i = 0; i < count; ++i)
        if (points[i].graded || (endsAreKeys && (i == 0 || i == count - 1))) keys.push_back(i);
    bool made = false;
    const int pairs = closed ? static_cast<int>(keys.size()) : static_cast<int>(keys.size()) - 1;
    for (int k = 0; k < pairs; ++k) {
        const int from = keys[k];
        const int to = keys[(k + 1) % keys.size()];
        std::vector<CGDPoint*> between;
        // A single key of a closed curve has every other point between itself and itself.
        for (int i = (from + 1) % count; i != to; i = (i + 1) % count)
            if (points[i].point) between.push_back(points[i].point);
        if (std::any_of(between.begin(), between.end(), [](CGDPoint* p) { return p->GetMTMRecord() != nullptr; }))
            continue;
        for (CGDPoint* p : between) {
            MTMRecordOf(p)->mark = 1;
            made = true;
        }
    }
    return made;
}

bool CGPattern::LinkCurvePoints(CGPPrimitive* curve) {
    std::vector<CMTMCtrlPoint> points;
    if (!curve || !curve->GetMTMCtrlPoints(points)) return false;
    return LinkFollowPoints(points, true, false);
}

bool CGPattern::LinkAssistantLinePoints(CGPPrimitive* line) {
    CGDPPrimitive* curve = line ? line->GetDesignElement() : nullptr;
    std::vector<CMTMCtrlPoint> points;
    bool closed = false;
    if (!curve || !curve->GetMTMCtrlPoints(points, closed)) return false;
    return LinkFollowPoints(points, closed, !closed);
}
