#include "tools/adjust/adjust_common.h"

#include <cmath>

#include "geometry/lines.h"
#include "geometry/units.h"
#include <vector>

#include "model/curves/curve_kinds.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/style.h"
#include "model/style_records.h"
#include "tools/base/pick_records.h"

int ReadTypedCount(char digit, int& pending) {
    if (digit < '0' || digit > '9') return -1;
    if (digit == '1') {
        pending = 1;
        return -1;
    }
    const int value = digit - '0';
    const int count = pending ? 10 + value : value;
    pending = 0;
    return count;
}

CGDPoint* FindSnapPointInPatterns(CGStyle* style, CGPattern* into, CPoint cursor, double tolerance, int size,
                                  const CGDPoint* exclude, CPoint& at) {
    if (!style) return nullptr;
    CGDPoint* best = nullptr;
    double bestDistance = tolerance;
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        if (!p || !p->IsInWorkArea() || p->IsLinkedTwin()) continue;
        const CPoint q = p->ViewToPattern(cursor);
        auto consider = [&](CGDPoint* point) {
            if (!point || point == exclude) return;
            const CPoint pos = point->GetPosition(size);
            const double d = std::hypot(double(pos.x) - q.x, double(pos.y) - q.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = point;
                at = (into && into != p) ? into->ViewToPattern(p->PatternToView(pos)) : pos;
            }
        };
        for (int e = 0; e < p->GetElementCount(); ++e) {
            CGPPrimitive* element = p->GetElementAt(e);
            if (!element || (element->GetType() != kOutline && element->GetType() != kInnerOutline)) continue;
            CCtrlPointPtrs points;
            static_cast<CGPCurve*>(element)->GetCtrlPoints(points);
            for (CGPCtrlPoint* cp : points) consider(cp->m_pPoint);
        }
    }
    return best;
}

bool PickPieceCurveAt(CGStyle* style, CPoint cursor, double tolerance, int typeMask, CPickResult& pick) {
    if (!style) return false;
    const int base = style->GetBaseSize();
    double best = tolerance;
    bool found = false;
    for (int pass = 0; pass < 2 && !found; ++pass) {
        for (int i = 0; i < style->GetPatternCount(); ++i) {
            CGPattern* p = style->GetPatternAt(i);
            if (!p || !p->IsInWorkArea() || p->IsLinkedTwin()) continue;
            const CPoint q = p->ViewToPattern(cursor);
            for (int s = 0; s < style->GetSizeCount(); ++s) {
                if ((s == base) != (pass == 0)) continue;
                const CGSizeItem* item = style->GetSize(s);
                if (!item || !item->IsShown()) continue;
                CGPPrimitive* e = nullptr;
                CPoint hit;
                double d = 0;
                if (p->FindNearestElementPoint(s, q, tolerance, typeMask, e, hit, d) && e && d <= best) {
                    best = d;
                    found = true;
                    pick.Clear();
                    pick.m_nKind = kPickPieceElement;
                    pick.m_pPattern = p;
                    pick.m_nSize = s;
                    pick.m_pt = q;
                    pick.m_pPieceElement = e;
                }
            }
        }
    }
    return found;
}

bool SnapToChordDivisions(CPoint first, CPoint last, int count, double tolerance, double minLength, CPoint& target,
                          double& height) {
    if (std::hypot(double(last.x) - first.x, double(last.y) - first.y) < minLength) return false;
    double a = 0, b = 0, c = 0;
    CalcLineCoef(first, last, a, b, c);
    double best = tolerance;
    CPoint snapped = target;
    for (int i = 1; i < count; ++i) {
        const CPoint d(first.x + RoundToInt((last.x - first.x) * double(i) / count),
                       first.y + RoundToInt((last.y - first.y) * double(i) / count));
        // The line through d at right angles to the chord: b*x - a*y + (a*d.y - b*d.x) = 0.
        const double pa = b, pb = -a, pc = a * d.y - b * d.x;
        const double distance = DistancePointLine(target, pa, pb, pc);
        if (distance < best) {
            best = distance;
            FootOnLine(target.x, target.y, pa, pb, pc, snapped.x, snapped.y);
        }
    }
    target = snapped;
    height = DistancePointLine(target, a, b, c);
    return true;
}
