#include "tools/seam/seam_picking.h"

#include "geometry/polyline_parts.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"

CSeamPick PickSeamTarget(const CGStyle* style, CPoint view, bool points, bool spans, const CGPattern* onlyPattern,
                         int onlySize) {
    CSeamPick best;
    if (!style || !ToolSettings().showPieces) return best;
    const double tolerance = style->GetViewScale() * ToolSettings().grabRadius;
    const int base = style->GetBaseSize();
    double bestDistance = tolerance;
    for (int pass = 0; pass < 2 && best.kind == 0; ++pass) {
        if ((pass == 0 && !points) || (pass == 1 && !spans)) continue;
        for (CGPattern* pattern : style->GetWorkAreaPatterns()) {
            if (pattern->IsLinkedTwin() || (onlyPattern && pattern != onlyPattern)) continue;
            const CPoint p = pattern->ViewToPattern(view);
            for (int k = -1; k < style->GetSizeCount(); ++k) {
                const int s = k < 0 ? base : k;
                if ((k >= 0 && s == base) || (onlySize >= 0 && s != onlySize)) continue;
                const CGSizeItem* item = style->GetSize(s);
                if (!item || !item->IsShown()) continue;
                for (CGPPrimitive* e : pattern->GetSizeElements(s)) {
                    if (!(e->GetType() & kOutlineOrInner)) continue;
                    auto* curve = static_cast<CGPCurve*>(e);
                    double d = tolerance;
                    if (pass == 0) {
                        CGPCtrlPoint* pc = nullptr;
                        CGDCtrlPoint* dc = nullptr;
                        if (!curve->FindNearestCtrlPointEx(s, p, tolerance, pc, dc, d, 1, 1) || !pc ||
                            d >= bestDistance)
                            continue;
                        best = CSeamPick{1, pattern, curve, pc, nullptr, nullptr, s, {}};
                        bestDistance = d;
                    } else {
                        int before = -1, after = -1;
                        CPoint hit;
                        if (!curve->HitTest(s, p, tolerance, before, after, hit, d) || before < 0 || after < 0 ||
                            d >= bestDistance)
                            continue;
                        CSeamPick pick{2, pattern, curve, nullptr, curve->GetCtrlPointByIndex(before),
                                  curve->GetCtrlPointByIndex(after), s, {}};
                        CPointList outline;
                        curve->GetPoints(s, outline);
                        if (pick.first == pick.last) pick.polyline = outline;
                        else
                            GetClosedOutlinePartFwd(style->GetUnitsPerMM(), outline, pick.first->GetPos(s),
                                                    pick.last->GetPos(s), pick.polyline);
                        best = std::move(pick);
                        bestDistance = d;
                    }
                }
            }
        }
    }
    return best;
}

