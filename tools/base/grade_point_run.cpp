#include "tools/base/grade_point_run.h"

#include <algorithm>

#include "geometry/point_lists.h"
#include "model/curves/pattern_curve.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"

namespace {

bool ShownByGradeFlag(int graded) {
    const CModelSettings& settings = ModelSettings();
    return graded ? settings.showGradePoints != 0 : settings.showNonGradePoints != 0;
}

// The indices from `from` forward to `to`, wrapping; every index once.
std::vector<int> RunIndices(int count, int from, int to) {
    std::vector<int> run;
    for (int k = 0, i = from; k < count; ++k, i = (i + 1) % count) {
        run.push_back(i);
        if (i == to) break;
    }
    return run;
}

CGDCurve* InternalLineCurve(const CGPPrimitive* element) {
    CGDPPrimitive* curve = element ? element->GetDesignElement() : nullptr;
    return curve && curve->GetType() == kDesignCurve ? static_cast<CGDCurve*>(curve) : nullptr;
}

}  // namespace

void CollectGradePointRange(const CPickLink& second, const CPickLink& first,
                            std::vector<CPickLink>& out) {
    out.clear();
    if (second.m_pPieceElement != first.m_pPieceElement || !second.m_pPieceElement) {
        out.push_back(second);
        return;
    }
    const int type = second.m_pPieceElement->GetType();
    if (type == kOutline || type == kInnerOutline) {
        CCtrlPointPtrs points;
        static_cast<const CGPCurve*>(second.m_pPieceElement)->GetCtrlPoints(points);
        const auto from = std::find(points.begin(), points.end(), second.m_pPieceCtrlPoint);
        const auto to = std::find(points.begin(), points.end(), first.m_pPieceCtrlPoint);
        if (from == points.end() || to == points.end()) {
            out.push_back(second);
            return;
        }
        for (int i : RunIndices(static_cast<int>(points.size()), static_cast<int>(from - points.begin()),
                                static_cast<int>(to - points.begin())))
            if (ShownByGradeFlag(points[i]->m_bGraded))
                out.push_back({points[i], nullptr, second.m_pPieceElement, second.m_nSize});
        return;
    }
    CGDCurve* curve = type == kAssistantLine ? InternalLineCurve(second.m_pPieceElement) : nullptr;
    CtrlPointList points;
    if (curve) curve->GetCtrlPoints(points);
    const auto a = std::find(points.begin(), points.end(), second.m_pDesignCtrlPoint);
    const auto b = std::find(points.begin(), points.end(), first.m_pDesignCtrlPoint);
    if (!curve || a == points.end() || b == points.end()) {
        out.push_back(second);
        return;
    }
    int from = static_cast<int>(a - points.begin());
    int to = static_cast<int>(b - points.begin());
    // An open line runs one way whichever end was pressed first.
    if (!curve->IsClosed() && from > to) std::swap(from, to);
    for (int i : RunIndices(static_cast<int>(points.size()), from, to))
        if (ShownByGradeFlag(points[i]->isGradePoint))
            out.push_back({nullptr, points[i], second.m_pPieceElement, second.m_nSize});
}

int NarrowGradePointMask(int mask, bool onInternalLine) {
    auto swapBit = [&mask](int general, int restricted) {
        if (mask & general) mask = (mask & ~general) | restricted;
    };
    if (onInternalLine) {
        swapBit(kRunLineGrade, kRunElementLineGrade);
        swapBit(kRunLineOther, kRunElementLineOther);
    } else {
        swapBit(kRunOutlineGrade, kRunElementOutlineGrade);
        swapBit(kRunOutlineOther, kRunElementOutlineOther);
    }
    return mask;
}

void CGradePointRun::Reset() {
    m_bWaiting = true;
    m_bBand = false;
    m_first = CPickLink();
    m_selection.clear();
}

bool CGradePointRun::ButtonDown(const CPickLink* snapped, CPoint view) {
    if (!m_bWaiting || m_bBand) return false;
    if (snapped) {
        m_first = *snapped;
        m_bWaiting = false;
    } else {
        m_bBand = true;
        m_bandStart = m_bandCorner = view;
    }
    return true;
}

bool CGradePointRun::MoveBand(CPoint view) {
    if (!m_bBand) return false;
    m_bandCorner = view;
    CollectGradePointsInRect(m_bandStart, m_bandCorner, nullptr, m_selection);
    return !m_selection.empty();
}

bool CGradePointRun::ButtonUp(const CPickLink* snapped, CPoint view) {
    if (m_bBand) {
        MoveBand(view);
        m_bBand = false;
        return !m_selection.empty();
    }
    if (m_bWaiting) return false;
    if (!snapped || *snapped == m_first) {
        m_selection.assign(1, m_first);
    } else {
        CollectGradePointRange(*snapped, m_first, m_selection);
    }
    m_bWaiting = true;
    return !m_selection.empty();
}

void CGradePointRun::CollectGradePointsInRect(CPoint start, CPoint corner, const CGPPrimitive* onlyElement,
                                              std::vector<CPickLink>& out) const {
    out.clear();
    if (!m_pStyle || !ToolSettings().showPieces || !(m_nMask & kRunAnyGradeBits)) return;
    const CModelSettings& settings = ModelSettings();
    const CRect band = RectFrom2Points(start, corner);
    const int outlineGrade = onlyElement ? kRunElementOutlineGrade : kRunOutlineGrade;
    const int outlineOther = onlyElement ? kRunElementOutlineOther : kRunOutlineOther;
    const int lineGrade = onlyElement ? kRunElementLineGrade : kRunLineGrade;
    const int lineOther = onlyElement ? kRunElementLineOther : kRunLineOther;
    auto wanted = [&](int graded, int gradeBit, int otherBit) {
        return graded ? (m_nMask & gradeBit) && settings.showGradePoints
                      : (m_nMask & otherBit) && settings.showNonGradePoints;
    };
    const int base = m_pStyle->GetBaseSize();
    std::vector<int> sizes{base};
    for (int s = 0; s < m_pStyle->GetSizeCount(); ++s)
        if (s != base) sizes.push_back(s);
    auto already = [&out](const CPickLink& link) {
        return std::any_of(out.begin(), out.end(), [&](const CPickLink& l) {
            return l.m_pPieceCtrlPoint == link.m_pPieceCtrlPoint && l.m_pDesignCtrlPoint == link.m_pDesignCtrlPoint;
        });
    };
    for (CGPattern* pattern : m_pStyle->GetWorkAreaPatterns()) {
        if (pattern->IsLinkedTwin()) continue;
        if (onlyElement && onlyElement->GetPattern() != pattern) continue;
        for (int s : sizes) {
            if (s < 0 || s >= pattern->GetSizeCount()) continue;
            for (CGPPrimitive* e : pattern->GetSizeElements(s)) {
                if (onlyElement && e != onlyElement) continue;
                const int type = e->GetType();
                auto take = [&](const CPickLink& link, CPoint at) {
                    if (!band.PtInRect(pattern->PatternToView(at))) return;
                    if (s != base && already(link)) return;
                    out.push_back(link);
                };
                if ((type == kOutline || type == kInnerOutline) && (m_nMask & (outlineGrade | outlineOther))) {
                    CCtrlPointPtrs points;
                    static_cast<CGPCurve*>(e)->GetCtrlPoints(points);
                    for (CGPCtrlPoint* cp : points)
                        if (cp->m_pPoint && wanted(cp->m_bGraded, outlineGrade, outlineOther))
                            take({cp, nullptr, e, s}, cp->m_pPoint->GetPosition(s));
                } else if (type == kAssistantLine && (m_nMask & (lineGrade | lineOther))) {
                    CGDCurve* curve = InternalLineCurve(e);
                    if (!curve) continue;
                    CtrlPointList points;
                    curve->GetCtrlPoints(points);
                    for (CGDCtrlPoint* cp : points)
                        if (cp->designPoint && wanted(cp->isGradePoint, lineGrade, lineOther))
                            take({nullptr, cp, e, s}, cp->designPoint->GetPosition(s));
                }
            }
        }
    }
}
