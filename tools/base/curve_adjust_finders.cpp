#include "tools/base/curve_adjust_finders.h"

#include <algorithm>
#include <cmath>

#include "geometry/locate.h"
#include "geometry/polyline_distances.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "model/curves/pattern_curve.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/krv_tool.h"
#include "tools/base/tool_settings.h"

namespace {

// A grading record's cut line in model coordinates.
CPointList PlacedLineGradePoints(const CGPattern* pattern, const CGLineGrade* grade) {
    CPointList out;
    for (const CPointKind& k : grade->GetPoints()) out.push_back(pattern->PatternToModel(k.point));
    return out;
}

bool IsPickablePoint(int graded) {
    const CModelSettings& settings = ModelSettings();
    return graded ? settings.showGradePoints != 0 : settings.showNonGradePoints != 0;
}

bool AnyPointSwitchOn() {
    const CModelSettings& settings = ModelSettings();
    return settings.showGradePoints || settings.showNonGradePoints;
}

}  // namespace

double CCurveAdjustFinder::Tolerance() const {
    return (m_pStyle ? m_pStyle->GetViewScale() : 1.0) * ToolSettings().grabRadius;
}

std::vector<CGPattern*> CCurveAdjustFinder::Candidates(CGPattern* piece) const {
    if (piece) return {piece};
    std::vector<CGPattern*> list;
    if (!m_pStyle) return list;
    for (CGPattern* p : m_pStyle->GetWorkAreaPatterns())
        if (p->IsInWorkArea() && !p->IsLinkedTwin()) list.push_back(p);
    return list;
}

bool CCurveAdjustFinder::PiecesGuard(unsigned flags, const CGPattern* piece) const {
    if (!m_pStyle || (flags & MK_CONTROL)) return false;
    const CToolSettings& settings = ToolSettings();
    return piece || (settings.showPieces && settings.showGradeLines);
}

bool CCurveAdjustFinder::IsSizeShown(int size) const {
    const CGSizeItem* item = m_pStyle ? m_pStyle->GetSize(size) : nullptr;
    return item && item->IsShown();
}

bool CCurveAdjustFinder::FindLineGradesAtPoint(unsigned flags, int x, int y, std::vector<CGLineGrade*>& out,
                                               bool allCoincident, CGPattern* piece) const {
    out.clear();
    if (!PiecesGuard(flags, piece)) return false;
    const CPoint p = m_pStyle->ViewToModel(CPoint(x, y));
    const double tolerance = Tolerance();
    const double same = 0.1 * m_pStyle->GetUnitsPerMM();
    CPointList first;
    for (CGPattern* pattern : Candidates(piece)) {
        int position = pattern->GetFirstLineGradePosition();
        // Each step moves the position on or ends the walk.
        for (int guard = pattern->GetLineGradeCount(); position && guard >= 0; --guard) {
            CGLineGrade* grade = pattern->GetNextLineGrade(position);
            if (!grade) break;
            const CPointList line = PlacedLineGradePoints(pattern, grade);
            if (line.empty()) continue;
            if (out.empty()) {
                if (!(DistancePointPolyline(p, line) < tolerance)) continue;
                out.push_back(grade);
                first = line;
                if (!allCoincident) return true;
            } else if (DirectedDistance(line, first) < same && DirectedDistance(first, line) < same) {
                out.push_back(grade);
            }
        }
    }
    return !out.empty();
}

bool CCurveAdjustFinder::FindLineGradesInRect(unsigned flags, int x1, int y1, int x2, int y2,
                                              std::vector<CGLineGrade*>& out, CGPattern* piece) const {
    out.clear();
    if (!m_pStyle || (flags & MK_CONTROL)) return false;
    if (x1 == x2 && y1 == y2) return FindLineGradesAtPoint(flags, x1, y1, out, true, piece);
    if (!PiecesGuard(flags, piece)) return false;
    const CPoint c1 = m_pStyle->ViewToModel(CPoint(x1, y1));
    const CPoint c2 = m_pStyle->ViewToModel(CPoint(x2, y2));
    CRect rect(c1.x, c1.y, c2.x, c2.y);
    rect.NormalizeRect();
    const CPointList border{{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom},
                            {rect.left, rect.bottom}, {rect.left, rect.top}};
    for (CGPattern* pattern : Candidates(piece)) {
        int position = pattern->GetFirstLineGradePosition();
        for (int guard = pattern->GetLineGradeCount(); position && guard >= 0; --guard) {
            CGLineGrade* grade = pattern->GetNextLineGrade(position);
            if (!grade) break;
            const CPointList line = PlacedLineGradePoints(pattern, grade);
            if (line.empty()) continue;
            bool take = std::any_of(line.begin(), line.end(), [&](CPoint q) { return rect.PtInRect(q); });
            if (!take) {
                CPointList crossings;
                take = IntersectPolylines(line, border, crossings) > 0 || !crossings.empty();
            }
            if (take) out.push_back(grade);
        }
    }
    return !out.empty();
}

bool CCurveAdjustFinder::FindGradeReferenceAt(unsigned flags, int x, int y, CGDPPrimitive*& reference,
                                              CGPattern* piece) const {
    if (!PiecesGuard(flags, piece)) return false;
    const double tolerance = Tolerance();
    const int base = m_pStyle->GetBaseSize();
    for (CGPattern* pattern : Candidates(piece)) {
        CGDPPrimitive* ref = pattern->GetGradeReferenceLine();
        if (!ref || ref->GetType() != kDesignPoint) continue;
        const CPoint at = static_cast<CGDPoint*>(ref)->GetPosition(base);
        const CPoint p = pattern->ViewToPattern(CPoint(x, y));
        if (std::hypot(double(at.x) - p.x, double(at.y) - p.y) < tolerance) {
            reference = ref;
            return true;
        }
    }
    return false;
}

bool CCurveAdjustFinder::HitOutlinePoint(CGPattern* piece, int size, CPoint p, CGPCtrlPoint*& pieceCtrl,
                                         CGDCtrlPoint*& designCtrl) const {
    if (!piece || !IsSizeShown(size)) return false;
    const double tolerance = Tolerance();
    CGDCtrlPoint* dc = nullptr;
    CGPCtrlPoint* pc = nullptr;
    CGPPrimitive* element = nullptr;
    double d = 0;
    // The model's hit test offers only points its view switches show.
    if (piece->HitTest(size, kOutlineOrInner, p, tolerance, 1, 1, dc, pc, element, d) && pc &&
        IsPickablePoint(pc->m_bGraded)) {
        pieceCtrl = pc;
        return true;
    }
    dc = nullptr;
    pc = nullptr;
    if (piece->HitTest(size, kAssistantLine, p, tolerance, 1, 1, dc, pc, element, d) && dc &&
        IsPickablePoint(dc->isGradePoint)) {
        designCtrl = dc;
        return true;
    }
    return false;
}

bool CCurveAdjustFinder::FindOutlinePointAt(unsigned flags, int x, int y, int& size, CGPCtrlPoint*& pieceCtrl,
                                            CGDCtrlPoint*& designCtrl) const {
    pieceCtrl = nullptr;
    designCtrl = nullptr;
    if (!m_pStyle || (flags & MK_CONTROL) || !ToolSettings().showPieces || !AnyPointSwitchOn()) return false;
    const int base = m_pStyle->GetBaseSize();
    const std::vector<CGPattern*> all = Candidates(nullptr);
    auto isSelected = [&](const CGPattern* p) {
        return std::find(m_selected.begin(), m_selected.end(), p) != m_selected.end();
    };
    auto pass = [&](bool selected, bool baseSize) {
        for (int s = 0; s < m_pStyle->GetSizeCount(); ++s) {
            if ((s == base) != baseSize) continue;
            for (CGPattern* pattern : all) {
                if (isSelected(pattern) != selected) continue;
                if (HitOutlinePoint(pattern, s, pattern->ViewToPattern(CPoint(x, y)), pieceCtrl, designCtrl)) {
                    size = s;
                    return true;
                }
            }
        }
        return false;
    };
    return pass(true, true) || pass(false, true) || pass(true, false) || pass(false, false);
}

bool CCurveAdjustFinder::CollectOutlinePointsInBand(CGPattern* piece, int size, CRect band,
                                                    std::vector<CGPCtrlPoint*>& out) const {
    if (!piece || size < 0 || !IsSizeShown(size)) return false;
    band.NormalizeRect();
    const std::size_t before = out.size();
    for (CGPPrimitive* e : piece->GetSizeElements(size)) {
        if (e->GetType() != kOutline && e->GetType() != kInnerOutline) continue;
        CCtrlPointPtrs points;
        static_cast<CGPCurve*>(e)->GetCtrlPoints(points);
        for (CGPCtrlPoint* cp : points) {
            if (!cp->m_pPoint || std::find(out.begin(), out.end(), cp) != out.end()) continue;
            if (!IsPickablePoint(cp->m_bGraded)) continue;
            if (band.PtInRect(piece->PatternToView(cp->m_pPoint->GetPosition(size)))) out.push_back(cp);
        }
    }
    return out.size() > before;
}

bool CCurveAdjustFinder::FindOutlinePointsInRect(unsigned flags, int x1, int y1, int x2, int y2,
                                                 std::vector<CGPCtrlPoint*>& out, int& size) const {
    out.clear();
    if (!m_pStyle || (flags & MK_CONTROL)) return false;
    if (x1 == x2 && y1 == y2) {
        CGPCtrlPoint* pc = nullptr;
        CGDCtrlPoint* dc = nullptr;
        const bool found = FindOutlinePointAt(flags, x1, y1, size, pc, dc);
        if (pc) out.push_back(pc);
        return found;
    }
    if (!ToolSettings().showPieces || !AnyPointSwitchOn()) return false;
    const CRect band(x1, y1, x2, y2);
    const std::vector<CGPattern*> all = Candidates(nullptr);
    auto trySize = [&](int s) {
        bool any = false;
        for (CGPattern* pattern : all) any = CollectOutlinePointsInBand(pattern, s, band, out) || any;
        if (any) size = s;
        return any;
    };
    const int base = m_pStyle->GetBaseSize();
    if (trySize(base)) return true;
    for (int s = 0; s < m_pStyle->GetSizeCount(); ++s)
        if (s != base && trySize(s)) return true;
    return false;
}

bool CCurveAdjustFinder::ContainsSymmetryAxis(const CGPattern* piece, const std::vector<CGPCtrlPoint*>& points) {
    if (!piece || !piece->IsSymmetric() || points.size() < 2) return false;
    CGDPoint* a1 = nullptr;
    CGDPoint* a2 = nullptr;
    piece->GetSymmetryAxis(a1, a2);
    if (!a1 || !a2) return false;
    auto holds = [&](const CGDPoint* p) {
        return std::any_of(points.begin(), points.end(), [&](const CGPCtrlPoint* cp) { return cp && cp->m_pPoint == p; });
    };
    return holds(a1) && holds(a2);
}

bool CCurveAdjustFinder::TouchesSymmetryAxis(const CGPattern* piece, int size, const CPointList& polyline) const {
    if (!piece || !piece->IsSymmetric() || polyline.size() < 2) return false;
    CGDPoint* a1 = nullptr;
    CGDPoint* a2 = nullptr;
    piece->GetSymmetryAxis(a1, a2);
    if (!a1 || !a2) return false;
    const CPoint p1 = a1->GetPosition(size);
    const CPoint p2 = a2->GetPosition(size);
    if (polyline.back() == p1 || polyline.front() == p2) return false;
    const double tol = 0.1 * (m_pStyle ? m_pStyle->GetUnitsPerMM() : kDefaultUnitsPerMM);
    return FindPointOnPolyline(polyline, tol, p1, nullptr, nullptr, nullptr, nullptr, nullptr) ||
           FindPointOnPolyline(polyline, tol, p2, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool CCurveAdjustFinder::FindStyleCurvePointNearLine(int x, int y, CGDCtrlPoint*& point) const {
    if (!m_pStyle) return false;
    CGDPPrimitive* element = nullptr;
    CPoint hit;
    double distance = 0;
    if (!m_pStyle->FindDesignElementAt(m_pStyle->ViewToModel(CPoint(x, y)), Tolerance(), kDesignCurve, element, hit,
                                       distance) ||
        !element || element->GetType() != kDesignCurve)
        return false;
    auto* curve = static_cast<CGDCurve*>(element);
    CGDCtrlPoint* nearest = nullptr;
    double d = 0;
    if (!curve->FindCtrlPointNear(hit, 1e100, m_pStyle->GetBaseSize(), nearest, d) || !nearest ||
        !nearest->designPoint || !nearest->designPoint->IsVisible())
        return false;
    point = nearest;
    return true;
}
