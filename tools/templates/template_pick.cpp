#include "tools/templates/template_pick.h"

#include "geometry/polyline_distances.h"
#include "geometry/polylines.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/style.h"
#include "tools/base/pick_records.h"

CGPLaserTemplate* FindTemplateAt(CGStyle* style, CPoint view, double tolerance, CGPattern* piece, CPoint& at) {
    if (!style) return nullptr;
    const int base = style->GetBaseSize();
    CGPLaserTemplate* best = nullptr;
    double bestDistance = tolerance;
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        if (!p || !p->IsInWorkArea() || p->IsLinkedTwin() || (piece && p != piece)) continue;
        if (base < 0 || base >= p->GetSizeCount()) continue;
        const CPoint q = p->ViewToPattern(view);
        for (CGPPrimitive* e : p->GetSizeElements(base)) {
            if (!e || e->GetType() != kLaserTemplate) continue;
            auto* t = static_cast<CGPLaserTemplate*>(e);
            CPointList line;
            t->GetLinePoints(base, line);
            if (line.empty()) continue;
            const double d = line.size() == 1 ? Distance(q, line.front()) : PointPolylineDistance(q, line);
            if (d <= bestDistance) {
                bestDistance = d;
                best = t;
                at = q;
            }
        }
    }
    return best;
}

bool PickTemplateAt(CGStyle* style, CPoint view, double tolerance, CGPattern* piece, CPickResult& pick) {
    CPoint at;
    CGPLaserTemplate* t = FindTemplateAt(style, view, tolerance, piece, at);
    if (!t) return false;
    pick.Clear();
    pick.m_nKind = kPickPieceElement;
    pick.m_pPattern = t->GetPattern();
    pick.m_pPieceElement = t;
    pick.m_pt = at;
    return true;
}
