// Grade points of an AAMA/ASTM graded nest (one block per piece and size):
// the turn points chosen as grade points when the file marks none, the
// symmetry axis on every size's outline, and the points between two grade
// points carried along with them in every size.
#include <cmath>

#include "exchange/aama_dxf/aama_reader.h"
#include "geometry/circles.h"
#include "geometry/point_transforms.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

bool AamaIsTurnPoint(const CGPCtrlPoint* c) { return c->m_nKind == CPK_CORNER || c->m_nKind == CPK_SEGMENT_END; }

void AamaChooseOutlineGradePoints(CGPCurve* curve) {
    CCtrlPointPtrs ctrl;
    curve->GetCtrlPoints(ctrl);
    if (ctrl.empty()) return;
    const int firstFlag = ctrl.front()->m_bGraded;
    ctrl.front()->m_bGraded = 0;
    int g = 0, t = 0;
    for (const CGPCtrlPoint* c : ctrl) {
        g += c->m_bGraded ? 1 : 0;
        t += AamaIsTurnPoint(c) ? 1 : 0;
    }
    const int n = static_cast<int>(ctrl.size());
    if (g > 0) {
        ctrl.front()->m_bGraded = firstFlag;
        for (CGPCtrlPoint* c : ctrl)
            if (c->m_nKind == CPK_CORNER && c->m_bGraded) c->m_nKind = CPK_SEGMENT_END;
    } else if (t < n || n <= 4) {
        for (CGPCtrlPoint* c : ctrl)
            if (AamaIsTurnPoint(c)) c->m_bGraded = 1;
    } else {
        ctrl.front()->m_bGraded = firstFlag;
    }
}

void AamaChooseLineGradePoints(CGDCurve* curve, std::unordered_map<const CGDCtrlPoint*, int>& rules) {
    CtrlPointList ctrl;
    curve->GetCtrlPoints(ctrl);
    const int n = static_cast<int>(ctrl.size());
    if (n == 0) return;
    CGDCtrlPoint* first = ctrl.front();
    CGDCtrlPoint* last = ctrl.back();
    const bool firstRule = rules.count(first) != 0, lastRule = rules.count(last) != 0;
    if (firstRule != lastRule) {
        if (firstRule) rules[last] = rules[first];
        else rules[first] = rules[last];
    }
    if (n == 2) {
        first->isGradePoint = last->isGradePoint = 1;
        return;
    }
    const int firstFlag = first->isGradePoint, lastFlag = last->isGradePoint;
    first->isGradePoint = last->isGradePoint = 0;
    int g = 0, k = 0;
    for (const CGDCtrlPoint* c : ctrl) {
        g += c->isGradePoint ? 1 : 0;
        k += c->kind == 1 ? 1 : 0;
    }
    const bool closed = curve->IsClosed() != 0;
    if (closed && k == 0) {
        for (CGDCtrlPoint* c : ctrl) c->kind = 1;
        k = n;
    }
    int endFlags[2] = {firstFlag, lastFlag};
    if ((g == 0 && (k < n || n < 5)) || (g > 0 && closed && k == n && n < 5)) {
        for (CGDCtrlPoint* c : ctrl)
            if (c->kind == 1) c->isGradePoint = 1;
        if (first->kind == 1) endFlags[0] = 1;
        if (last->kind == 1) endFlags[1] = 1;
    }
    if (closed) {
        first->isGradePoint = endFlags[0];
        last->isGradePoint = endFlags[1];
    } else {
        first->kind = last->kind = 1;
        first->isGradePoint = last->isGradePoint = 1;
    }
}

}  // namespace

void CAamaReader::ChooseGradePoints() {
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* pattern = m_pStyle->GetPatternAt(i);
        for (int k = 0; k < pattern->GetElementCount(); ++k) {
            CGPPrimitive* e = pattern->GetElementAt(k);
            if (auto* curve = dynamic_cast<CGPCurve*>(e); curve && (e->GetType() == kOutline || e->GetType() == kInnerOutline))
                AamaChooseOutlineGradePoints(curve);
            else if (auto* line = dynamic_cast<CGPAssistantLine*>(e))
                if (auto* dcurve = dynamic_cast<CGDCurve*>(line->GetDesignCurve())) AamaChooseLineGradePoints(dcurve, m_lineRules);
        }
    }
}

void CAamaReader::AttachSymmetryAxis() {
    const int sizes = m_pStyle->GetSizeCount();
    if (sizes < 2) return;
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* pattern = m_pStyle->GetPatternAt(i);
        CGDPoint* axis[2] = {nullptr, nullptr};
        pattern->GetSymmetryAxis(axis[0], axis[1]);
        if (!axis[0] && !axis[1]) continue;
        if (!axis[0] || !axis[1]) {
            pattern->SetSymmetryAxis(nullptr, nullptr);
            continue;
        }
        for (int s = 0; s < sizes; ++s) {
            CGPPrimitive* outline = nullptr;
            if (!pattern->FindSizeElementByType(s, kOutline, outline)) continue;
            auto* curve = dynamic_cast<CGPCurve*>(outline);
            if (!curve || (curve->FindCtrlPointByPoint(axis[0]) && curve->FindCtrlPointByPoint(axis[1]))) continue;
            CCtrlPointPtrs ctrl;
            curve->GetCtrlPoints(ctrl);
            CGPCtrlPoint* nearest[2] = {nullptr, nullptr};
            for (int e = 0; e < 2; ++e) {
                const CPoint a = axis[e]->GetPosition(s);
                double best = 0;
                for (CGPCtrlPoint* c : ctrl) {
                    const CPoint p = c->GetPos(s);
                    const double d = std::hypot(double(p.x) - a.x, double(p.y) - a.y);
                    if (!nearest[e] || d < best) {
                        nearest[e] = c;
                        best = d;
                    }
                }
            }
            for (int e = 0; e < 2; ++e) {
                if (!nearest[e] || nearest[e]->m_pPoint == axis[e]) continue;
                // The axis point takes over the size's own place of the point it replaces.
                axis[e]->SetPosition(s, nearest[e]->GetPos(s));
                curve->ReplaceDesignRef(nearest[e]->m_pPoint, axis[e]);
            }
        }
    }
}

void CAamaReader::GradeRun(const std::vector<CGDPoint*>& run) {
    if (run.size() < 3) return;
    const int base = m_nBaseSize;
    CGDPoint* f = run.front();
    CGDPoint* l = run.back();
    const CPoint fb = f->GetPosition(base), lb = l->GetPosition(base);
    for (int s = 0; s < m_pStyle->GetSizeCount(); ++s) {
        if (s == base) continue;
        const CPoint fs = f->GetPosition(s), ls = l->GetPosition(s);
        const CPoint offset(fs.x - fb.x, fs.y - fb.y);
        const bool togetherBase = fb == lb, togetherSize = fs == ls;
        if (f == l || (togetherBase && togetherSize)) {
            for (std::size_t k = 1; k + 1 < run.size(); ++k) {
                const CPoint p = run[k]->GetPosition(base);
                run[k]->SetPosition(s, CPoint(p.x + offset.x, p.y + offset.y));
            }
        } else if (!togetherBase && !togetherSize) {
            const double t = GetAngle(fs, ls) - GetAngle(fb, lb);
            const double scale = std::hypot(double(ls.x) - fs.x, double(ls.y) - fs.y) /
                                 std::hypot(double(lb.x) - fb.x, double(lb.y) - fb.y);
            for (std::size_t k = 1; k + 1 < run.size(); ++k) {
                const CPoint p = run[k]->GetPosition(base);
                CPoint v(p.x + offset.x, p.y + offset.y);
                RotatePoint(v, fs.x, fs.y, std::sin(t), std::cos(t));
                run[k]->SetPosition(s, LerpPoint(v, fs, scale));
            }
        }
    }
}

void CAamaReader::GradeOutlineRuns(CGPCurve* curve) {
    CCtrlPointPtrs ctrl;
    curve->GetCtrlPoints(ctrl);
    const int n = static_cast<int>(ctrl.size());
    int start = -1;
    for (int k = 0; k < n && start < 0; ++k)
        if (ctrl[k]->m_bGraded) start = k;
    if (n < 2 || start < 0) return;
    std::vector<CGDPoint*> run{ctrl[start]->m_pPoint};
    for (int step = 1; step <= n; ++step) {
        const CGPCtrlPoint* c = ctrl[(start + step) % n];
        run.push_back(c->m_pPoint);
        if (c->m_bGraded) {
            GradeRun(run);
            run = {c->m_pPoint};
        }
    }
}

void CAamaReader::GradeLineRuns(CGDCurve* curve) {
    CtrlPointList ctrl;
    curve->GetCtrlPoints(ctrl);
    const int n = static_cast<int>(ctrl.size());
    bool any = false;
    for (const CGDCtrlPoint* c : ctrl) any = any || c->isGradePoint;
    if (n < 2 || !any) return;
    std::vector<CGDPoint*> run{ctrl.front()->designPoint};
    for (int k = 1; k < n; ++k) {
        run.push_back(ctrl[k]->designPoint);
        if (ctrl[k]->isGradePoint || k + 1 == n) {
            if (k + 1 == n && !ctrl[k]->isGradePoint && curve->IsClosed()) break;
            GradeRun(run);
            run = {ctrl[k]->designPoint};
        }
    }
    if (curve->IsClosed() && !ctrl.back()->isGradePoint) {
        run.push_back(ctrl.front()->designPoint);
        GradeRun(run);
    }
}

void CAamaReader::GradeIntermediatePoints(CGPattern* pattern) {
    const int sizes = m_pStyle->GetSizeCount();
    if (sizes < 2) return;
    for (int k = 0; k < pattern->GetElementCount(); ++k) {
        CGPPrimitive* e = pattern->GetElementAt(k);
        int shown = 0;
        for (int s = 0; s < sizes && shown < 2; ++s) shown += pattern->IsSizeElement(s, e) ? 1 : 0;
        if (shown < 2) continue;
        if (auto* curve = dynamic_cast<CGPCurve*>(e); curve && e->GetType() == kOutline)
            GradeOutlineRuns(curve);
        else if (auto* line = dynamic_cast<CGPAssistantLine*>(e))
            if (auto* dcurve = dynamic_cast<CGDCurve*>(line->GetDesignCurve())) GradeLineRuns(dcurve);
    }
}
