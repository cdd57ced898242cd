// Ungraded control points follow the grade points around them: each run of
// points between two grade points is moved, size by size, by the shift,
// turn and uniform scale that carry its two ends from the base size.
#include <cmath>
#include <vector>

#include "exchange/gerber/gerber_import.h"
#include "geometry/units.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

void InterpolateGerberRun(std::vector<CGDPoint*> run, int sizes, int base) {
    if (run.size() <= 2) return;
    CGDPoint* a = run.front();
    CGDPoint* b = run.back();
    const CPoint ab = a->GetPosition(base), bb = b->GetPosition(base);
    for (int s = 0; s < sizes; ++s) {
        if (s == base) continue;
        const CPoint as = a->GetPosition(s), bs = b->GetPosition(s);
        const double shiftX = static_cast<double>(as.x) - ab.x, shiftY = static_cast<double>(as.y) - ab.y;
        const bool sameInS = as == bs, sameInBase = ab == bb;
        if (a == b || (sameInS && sameInBase)) {
            for (std::size_t i = 1; i + 1 < run.size(); ++i) {
                const CPoint p = run[i]->GetPosition(base);
                run[i]->SetPosition(s, RoundToInt(p.x + shiftX), RoundToInt(p.y + shiftY));
            }
            continue;
        }
        if (sameInS || sameInBase) continue;
        const double bx = static_cast<double>(bb.x) - ab.x, by = static_cast<double>(bb.y) - ab.y;
        const double sx = static_cast<double>(bs.x) - as.x, sy = static_cast<double>(bs.y) - as.y;
        const double phi = std::atan2(sy, sx) - std::atan2(by, bx);
        const double k = std::hypot(sx, sy) / std::hypot(bx, by);
        const double c = std::cos(phi), sn = std::sin(phi);
        for (std::size_t i = 1; i + 1 < run.size(); ++i) {
            if (run[i] == a || run[i] == b) continue;
            const CPoint p = run[i]->GetPosition(base);
            const double dx = static_cast<double>(p.x) - ab.x, dy = static_cast<double>(p.y) - ab.y;
            run[i]->SetPosition(s, RoundToInt(as.x + k * (dx * c - dy * sn)), RoundToInt(as.y + k * (dx * sn + dy * c)));
        }
    }
    for (CGDPoint* p : run) p->SetModified(-1);
}

}  // namespace

void CGerberImport::InterpolateGrades(CGPattern& pattern) {
    const int sizes = m_target ? m_target->GetSizeCount() : m_sizeCount;
    if (sizes <= 1) return;
    const int base = m_baseSize;
    for (int e = 0; e < pattern.GetElementCount(); ++e) {
        CGPPrimitive* element = pattern.GetElementAt(e);
        if (element->GetType() == kOutline) {
            auto* curve = dynamic_cast<CGPCurve*>(element);
            if (!curve) continue;
            CCtrlPointPtrs ctrls;
            curve->GetCtrlPoints(ctrls);
            const int n = static_cast<int>(ctrls.size());
            int first = -1;
            for (int i = 0; i < n && first < 0; ++i)
                if (ctrls[i]->m_bGraded) first = i;
            if (n < 2 || first < 0) continue;
            std::vector<CGDPoint*> run{ctrls[first]->m_pPoint};
            for (int k = 1; k < n; ++k) {
                CGPCtrlPoint* c = ctrls[(first + k) % n];
                run.push_back(c->m_pPoint);
                if (c->m_bGraded) {
                    InterpolateGerberRun(run, sizes, base);
                    run.assign(1, c->m_pPoint);
                }
            }
            if (run.size() > 1) {
                run.push_back(ctrls[first]->m_pPoint);
                InterpolateGerberRun(run, sizes, base);
            }
        } else if (element->GetType() == kAssistantLine) {
            auto* line = dynamic_cast<CGPAssistantLine*>(element);
            auto* curve = line ? dynamic_cast<CGDCurve*>(line->GetDesignCurve()) : nullptr;
            if (!curve) continue;
            CtrlPointList ctrls;
            curve->GetCtrlPoints(ctrls);
            const int n = static_cast<int>(ctrls.size());
            bool any = false;
            for (CGDCtrlPoint* c : ctrls) any |= c->isGradePoint != 0;
            if (n < 2 || !any) continue;
            std::vector<CGDPoint*> run{ctrls[0]->designPoint};
            for (int i = 1; i < n; ++i) {
                run.push_back(ctrls[i]->designPoint);
                if (ctrls[i]->isGradePoint || i == n - 1) {
                    if (i == n - 1 && curve->IsClosed() && !ctrls[i]->isGradePoint) run.push_back(ctrls[0]->designPoint);
                    InterpolateGerberRun(run, sizes, base);
                    run.assign(1, ctrls[i]->designPoint);
                }
            }
        }
    }
}
