#include "model/document/grade_spans.h"

#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "geometry/circles.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "model/design_element.h"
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
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (out.empty()) out.emplace_back();
        out.back().push_back(points[i]);
        if (out.back().size() >= 2 && points[i]->isGradePoint && i + 1 < points.size()) out.push_back({points[i]});
    }
    return out.empty() ? 0 : 1;
}

CGradeSpan SpanDesignPoints(const std::vector<CGDCtrlPoint*>& span) {
    CGradeSpan out;
    for (const CGDCtrlPoint* c : span) {
        if (c->designPoint) out.push_back(c->designPoint);
    }
    return out;
}
