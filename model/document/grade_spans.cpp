#include "model/document/grade_spans.h"

#include "model/document/grade_span_walk.h"

#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "geometry/circles.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/length_record.h"
#include "model/marks/assistant_line.h"
#include "model/piece_element.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

// The sizes a regrade recomputes: every size but the base, or only `size`.
std::vector<int> SpanTargetSizes(const CGStyle& style, int size) {
    std::vector<int> out;
    const int base = style.GetBaseSize();
    for (int s = 0; s < style.GetSizeCount(); ++s) {
        if (s != base && (size == -1 || s == size)) out.push_back(s);
    }
    return out;
}

bool IsSpanEnd(const CGradeSpan& points, const CGDPoint* p) { return p == points.front() || p == points.back(); }

// Every interior point follows the first point's move from the base size.
void TranslateSpanFromBase(const CGradeSpan& points, int base, int s) {
    const CPoint move = points.front()->GetPosition(s) - points.front()->GetPosition(base);
    for (CGDPoint* p : points) {
        if (!IsSpanEnd(points, p)) p->SetPosition(s, p->GetPosition(base) + move);
    }
}

// The shared frame of the similarity and equal-height rules; `stretchOnly`
// scales only along the chord.
void RegradeSpanByChord(int size, const CGradeSpan& points, bool stretchOnly) {
    if (points.size() <= 2) return;
    CGDPoint* F = points.front();
    CGDPoint* L = points.back();
    CGStyle* style = F->GetStyle();
    if (!style) return;
    const int B = style->GetBaseSize();
    for (int s : SpanTargetSizes(*style, size)) {
        const CPoint fs = F->GetPosition(s), ls = L->GetPosition(s);
        const CPoint fb = F->GetPosition(B), lb = L->GetPosition(B);
        if (F == L || (fs == ls && fb == lb)) {
            TranslateSpanFromBase(points, B, s);
            continue;
        }
        if (fs == ls || fb == lb) continue;   // one chord is a point, the other not
        const CSpanTransform t = GetSpanTransform(B, s, F, L);
        const double sinA = std::sin(t.angle), cosA = std::cos(t.angle);
        for (CGDPoint* p : points) {
            if (IsSpanEnd(points, p)) continue;
            CPoint q = p->GetPosition(B) + t.offset;
            RotatePoint(q, fs.x, fs.y, sinA, cosA);
            p->SetPosition(s, stretchOnly ? StretchPointAlongLine(q, fs, ls, t.scale) : LerpPoint(q, fs, t.scale));
        }
    }
}

// Appends each point to the last span; a grade point with more points
// after it also starts the next span.
template <class Point, class IsGrade>
void CutAtGradePoints(const std::vector<Point*>& points, std::vector<std::vector<Point*>>& out, IsGrade isGrade) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (out.empty()) out.emplace_back();
        out.back().push_back(points[i]);
        if (out.back().size() >= 2 && isGrade(points[i]) && i + 1 < points.size()) out.push_back({points[i]});
    }
}

int ZeroBelow(int v, double tolerance) { return std::abs(v) < tolerance ? 0 : v; }

}  // namespace

CSpanTransform GetSpanTransform(int baseSize, int size, const CGDPoint* first, const CGDPoint* last) {
    CSpanTransform t;
    if (!first || !last || first == last) return t;
    const CPoint fb = first->GetPosition(baseSize), lb = last->GetPosition(baseSize);
    const CPoint fs = first->GetPosition(size), ls = last->GetPosition(size);
    t.offset = fs - fb;
    if (fb != lb && fs != ls) t.angle = GetAngle(fs, ls) - GetAngle(fb, lb);
    if (fb != lb) {
        double chordB = 0, chordS = 0;
        DistanceD(fb, lb, chordB);
        DistanceD(fs, ls, chordS);
        t.scale = chordS / chordB;
    }
    return t;
}

void TranslateSpan(const CGradeSpan& points, int size, CPoint offset) {
    std::vector<CGDPoint*> done;
    for (CGDPoint* p : points) {
        if (!p || std::find(done.begin(), done.end(), p) != done.end()) continue;
        done.push_back(p);
        p->SetPosition(size, p->GetPosition(size) + offset);
    }
}

void RegradeSpanSimilar(int size, const CGradeSpan& points) { RegradeSpanByChord(size, points, false); }

void RegradeSpanEqualHeight(int size, const CGradeSpan& points) { RegradeSpanByChord(size, points, true); }

void RegradeSpanFixedShape(int size, const CGradeSpan& points) {
    if (points.size() <= 2) return;
    CGDPoint* F = points.front();
    CGDPoint* L = points.back();
    CGPattern* pattern = F->GetOwnerPattern();
    CGStyle* style = F->GetStyle();
    if (!pattern || !style || style->GetSizeCount() == 1) return;
    const int B = style->GetBaseSize();
    const double tolerance = style->GetUnitsPerMM() * 0.1;
    if (F->GetPosition(B) == L->GetPosition(B)) {
        for (int s : SpanTargetSizes(*style, size)) TranslateSpanFromBase(points, B, s);
        return;
    }
    // The chord as the piece lies in the work area, per size.
    auto chord = [&](int k) {
        const CPoint d = pattern->PatternToModel(L->GetPosition(k)) - pattern->PatternToModel(F->GetPosition(k));
        return CPoint(ZeroBelow(d.x, tolerance), ZeroBelow(d.y, tolerance));
    };
    const CPoint fB = pattern->PatternToModel(F->GetPosition(B));
    const CPoint dB = chord(B);
    for (CGDPoint* p : points) {
        if (IsSpanEnd(points, p)) continue;
        const CPoint r = pattern->PatternToModel(p->GetPosition(B)) - fB;
        const int rx = ZeroBelow(r.x, tolerance), ry = ZeroBelow(r.y, tolerance);
        const double fx = rx && dB.x ? static_cast<double>(rx) / dB.x : 0.0;
        const double fy = ry && dB.y ? static_cast<double>(ry) / dB.y : 0.0;
        for (int s : SpanTargetSizes(*style, size)) {
            const CPoint ds = chord(s);
            const CPoint fs = pattern->PatternToModel(F->GetPosition(s));
            p->SetPosition(s, pattern->ModelToPattern(fs + CPoint(RoundToInt(ds.x * fx), RoundToInt(ds.y * fy))));
        }
    }
}

void RegradeSpan(int size, const CGradeSpan& points, int firstBits, int lastBits) {
    if (points.empty()) return;
    if ((firstBits & kSpanEqualHeightFirst) && (lastBits & kSpanEqualHeightLast)) {
        RegradeSpanEqualHeight(size, points);
    } else if ((firstBits & kSpanFixedShapeFirst) && (lastBits & kSpanFixedShapeLast)) {
        RegradeSpanFixedShape(size, points);
    } else {
        RegradeSpanSimilar(size, points);
    }
}

int SplitDesignCurveAtGradePoints(const CGDCurve* curve, CGradeSpanList& out) {
    out.clear();
    if (!curve) return 0;
    CtrlPointList points;
    curve->GetCtrlPoints(points);
    if (curve->IsClosed()) {
        auto first = std::find_if(points.begin(), points.end(), [](const CGDCtrlPoint* c) { return c->isGradePoint; });
        if (first == points.end()) return 0;
        std::rotate(points.begin(), first, points.end());
        points.push_back(points.front());
    }
    CutAtGradePoints(points, out, [](const CGDCtrlPoint* c) { return c->isGradePoint != 0; });
    return out.empty() ? 0 : 1;
}

CGradeSpan SpanDesignPoints(const std::vector<CGDCtrlPoint*>& span) {
    CGradeSpan out;
    for (const CGDCtrlPoint* c : span) {
        if (c->designPoint) out.push_back(c->designPoint);
    }
    return out;
}

int SplitCurveAtGradePoints(const CGPCurve* curve, CPieceGradeSpanList& out) {
    out.clear();
    if (!curve) return 0;
    CCtrlPointPtrs points;
    curve->GetCtrlPoints(points);
    auto first = std::find_if(points.begin(), points.end(), [](const CGPCtrlPoint* c) { return c->m_bGraded; });
    if (first == points.end()) return 0;
    std::rotate(points.begin(), first, points.end());
    points.push_back(points.front());
    CutAtGradePoints(points, out, [](const CGPCtrlPoint* c) { return c->m_bGraded != 0; });
    return 1;
}

CGDPoint* CopyDesignPoint(CGPattern* pattern, const CGDPoint* point) {
    if (!pattern || !point) return nullptr;
    auto copy = std::make_unique<CGDPoint>(pattern, point->GetColor(), point->IsVisible());
    copy->CopyFrom(*point);
    CGDPoint* raw = copy.get();
    pattern->AddDesignElement(std::move(copy));
    return raw;
}

namespace {

// Keeps, for a non-empty selection, only spans with at least two points
// whose first or last point was selected.
template <class Span, class PointOf>
void FilterSpansBySelection(std::vector<Span>& spans, const CGradeSelection& selection, PointOf pointOf) {
    if (selection.empty()) return;
    std::vector<const CGDPPrimitive*> chosen;
    for (const CGradeSelectedPoint& rec : selection) chosen.push_back(rec.designElement);
    auto isChosen = [&](const CGDPPrimitive* p) { return std::find(chosen.begin(), chosen.end(), p) != chosen.end(); };
    std::erase_if(spans, [&](const Span& span) {
        return span.size() < 2 || (!isChosen(pointOf(span.front())) && !isChosen(pointOf(span.back())));
    });
}

std::vector<CGDPPrimitive*> SpanPrimitives(const CGradeSpan& points) { return {points.begin(), points.end()}; }

std::vector<CGDPoint*> PieceSpanInteriorPoints(const CPieceGradeSpanList& spans) {
    std::vector<CGDPoint*> out;
    for (const auto& span : spans) {
        for (std::size_t i = 1; i + 1 < span.size(); ++i) {
            CGDPoint* d = span[i]->m_pPoint;
            if (d && std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
        }
    }
    return out;
}

CGradeSpan PieceSpanDesignPoints(const std::vector<CGPCtrlPoint*>& span) {
    CGradeSpan out;
    for (const CGPCtrlPoint* c : span) {
        if (c->m_pPoint) out.push_back(c->m_pPoint);
    }
    return out;
}

std::vector<CGDCurve*> PatternDesignCurves(const CGPattern& pattern) {
    std::vector<CGDPPrimitive*> all;
    pattern.GetDesignElements(all);
    std::vector<CGDCurve*> out;
    for (CGDPPrimitive* e : all) {
        if (auto* c = dynamic_cast<CGDCurve*>(e)) out.push_back(c);
    }
    return out;
}

// Gives the piece curve a copy of d: its users among the pattern's elements
// and length records that refer to the curve follow.
void GiveCurveOwnCopy(CGPCurve* curve, CGDPoint* d) {
    CGPattern* pattern = curve->GetPattern();
    CGDPoint* c = CopyDesignPoint(pattern, d);
    if (!c) return;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (e && e != curve && e->RefersToPattern(curve)) e->ReplaceDesignRef(d, c);
    }
    if (CGStyle* style = pattern->GetStyle()) {
        for (int i = 0; i < style->GetMeasureRecordCount(); ++i) {
            CGLengthRecord* r = style->GetMeasureRecordAt(i);
            if (r && r->RefersToElement(curve)) r->ReplaceElement(d, c);
        }
    }
    curve->ReplaceDesignRef(d, c);
}

}  // namespace

void DetachSharedCurvePoints(CGPCurve* curve, const std::vector<CGDPoint*>& points) {
    if (!curve || !curve->GetPattern()) return;
    const std::vector<CGDCurve*> lines = PatternDesignCurves(*curve->GetPattern());
    for (CGDPoint* d : points) {
        const bool shared = std::any_of(lines.begin(), lines.end(), [&](const CGDCurve* line) {
            const CGDCtrlPoint* cp = line->FindCtrlPointAt(d);
            return cp && !cp->isGradePoint;
        });
        if (shared) GiveCurveOwnCopy(curve, d);
    }
}

void DetachAssistantLinePoints(CGPCurve* curve, const std::vector<CGDPoint*>& points) {
    if (!curve || !curve->GetPattern()) return;
    CGPattern* pattern = curve->GetPattern();
    for (CGDPoint* d : points) {
        bool shared = false;
        for (int i = 0; i < pattern->GetElementCount() && !shared; ++i) {
            auto* line = dynamic_cast<CGPAssistantLine*>(pattern->GetElementAt(i));
            auto* design = line ? dynamic_cast<CGDCurve*>(line->GetDesignCurve()) : nullptr;
            const CGDCtrlPoint* cp = design ? design->FindCtrlPointAt(d) : nullptr;
            if (!cp || !cp->isGradePoint) continue;
            CtrlPointList cps;
            design->GetCtrlPoints(cps);
            CLineEnd start, end;
            line->GetLineParams(start, end);
            // An end that follows this curve in its own way keeps the point.
            const bool keptByStart = cp == cps.front() && start.element == curve && start.kind != 1;
            const bool keptByEnd = cp == cps.back() && end.element == curve && end.kind != 1;
            shared = !keptByStart && !keptByEnd;
        }
        if (shared) GiveCurveOwnCopy(curve, d);
    }
}

void UpdateDesignElement(int size, CGDCurve* curve, CGradeSelection& selection) {
    CGPattern* pattern = curve ? curve->GetOwnerPattern() : nullptr;
    if (!pattern) return;
    CGradeSpanList spans;
    if (!SplitDesignCurveAtGradePoints(curve, spans)) return;
    for (CGradeSelectedPoint& rec : selection) {
        if (rec.designCtrlPoint) rec.designElement = rec.designCtrlPoint->designPoint;
    }
    FilterSpansBySelection(spans, selection, [](const CGDCtrlPoint* c) { return c->designPoint; });
    if (spans.empty()) return;

    // Interior points another line also uses get a private copy first, so
    // that regrading this curve moves nobody else's points.
    std::vector<CGPCurve*> outlines;
    std::vector<CGPPrimitive*> others;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (!e) continue;
        if (e->GetType() & kAnyOutline) {
            if (auto* c = dynamic_cast<CGPCurve*>(e)) outlines.push_back(c);
        } else {
            others.push_back(e);
        }
    }
    std::vector<CGDCurve*> lines = PatternDesignCurves(*pattern);
    std::erase(lines, curve);
    CGStyle* style = pattern->GetStyle();
    for (const auto& span : spans) {
        for (std::size_t i = 1; i + 1 < span.size(); ++i) {
            CGDPoint* d = span[i]->designPoint;
            if (!d) continue;
            const bool shared =
                std::any_of(outlines.begin(), outlines.end(), [&](const CGPCurve* o) { return o->FindCtrlPointByPoint(d); }) ||
                std::any_of(lines.begin(), lines.end(), [&](const CGDCurve* l) { return l->FindCtrlPointAt(d); });
            if (!shared) continue;
            CGDPoint* c = CopyDesignPoint(pattern, d);
            for (CGPPrimitive* e : others) {
                if (e->RefersToDesign(curve) && e->RefersToDesign(d)) e->ReplaceDesignRef(d, c);
            }
            for (int k = 0; style && k < style->GetMeasureRecordCount(); ++k) {
                CGLengthRecord* r = style->GetMeasureRecordAt(k);
                if (r && r->RefersToDesignElement(curve) && r->RefersToDesignElement(d)) r->ReplaceElement(d, c);
            }
            curve->ReplaceRef(d, c);
        }
    }
    for (const auto& span : spans) {
        const CGradeSpan points = SpanDesignPoints(span);
        RegradeSpan(size, points, span.front()->extraFlag, span.back()->extraFlag);
        pattern->OnDesignElementsChangedForSize(size, SpanPrimitives(points));
    }
    curve->SetModified(size);
    pattern->OnDesignElementChangedForSize(size, curve);
}

void UpdateCurveElement(int size, CGPCurve* curve, CGradeSelection& selection) {
    CGPattern* pattern = curve ? curve->GetPattern() : nullptr;
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!style || style->GetSizeCount() == 1) return;
    for (CGradeSelectedPoint& rec : selection) {
        if (rec.patternCtrlPoint) rec.designElement = rec.patternCtrlPoint->m_pPoint;
    }
    CPieceGradeSpanList spans;
    if (!SplitCurveAtGradePoints(curve, spans)) return;
    FilterSpansBySelection(spans, selection, [](const CGPCtrlPoint* c) { return c->m_pPoint; });
    if (spans.empty()) return;

    const std::vector<CGDPoint*> interior = PieceSpanInteriorPoints(spans);
    DetachSharedCurvePoints(curve, interior);
    DetachAssistantLinePoints(curve, interior);

    std::vector<CGDPPrimitive*> changed;
    for (const auto& span : spans) {
        const CGradeSpan points = PieceSpanDesignPoints(span);
        RegradeSpan(size, points, span.front()->m_nAttr1, span.back()->m_nAttr1);
        pattern->OnDesignElementsChangedForSize(size, SpanPrimitives(points));
        for (CGDPoint* p : points) {
            if (std::find(changed.begin(), changed.end(), p) == changed.end()) changed.push_back(p);
        }
    }
    curve->SetModified(size);
    if (size == -1) {
        for (int k = 0; k < style->GetSizeCount(); ++k) curve->Recalc(k);
    } else {
        curve->Recalc(size);
    }
    FollowBorderAssistantLines(size, curve, selection);
    pattern->OnDesignElementsChangedForSize(size, changed);
}
