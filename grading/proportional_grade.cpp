#include "grading/proportional_grade.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/darts/dart_frame.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

std::vector<CGPattern*> PropGradeScopePieces(const CGStyle& style, int scope, const std::vector<CGPattern*>& selected) {
    if (scope == kPropScopeSelected) return selected;
    std::vector<CGPattern*> out;
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* p = style.GetPatternAt(i);
        if (!p || p->IsLinkedTwin()) continue;
        if (scope == kPropScopeAll || p->IsInWorkArea()) out.push_back(p);
    }
    return out;
}

void PropGradeMeasure(const CGStyle& style, CGPattern* pattern, std::vector<int>& dX, std::vector<int>& dY) {
    const CGradeSizeLayout layout(&style);
    dX.assign(static_cast<std::size_t>(style.GetSizeCount()), 0);
    dY = dX;
    if (!pattern || !layout.Valid() || pattern->GetSizeCount() != layout.SizeCount()) return;
    const CRect base = pattern->GetSizeViewRect(layout.BaseSize());
    for (int g = 0; g < layout.GroupCount(); ++g) {
        const CGradeSizeGroup& group = layout.Group(g);
        const CRect groupBase = pattern->GetSizeViewRect(group.GroupBase());
        for (int k = 0; k < group.count; ++k) {
            const int size = group.first + k;
            const auto at = static_cast<std::size_t>(size);
            if (size == layout.BaseSize()) continue;
            if (k == group.basePos) {
                dX[at] = groupBase.Width() - base.Width();
                dY[at] = groupBase.Height() - base.Height();
            } else {
                const CRect r = pattern->GetSizeViewRect(size);
                dX[at] = r.Width() - groupBase.Width();
                dY[at] = r.Height() - groupBase.Height();
            }
        }
    }
}

void PropGradeMakeEven(std::vector<int>& values, int group, int position, const CGradeSizeLayout& layout) {
    if (!layout.Valid() || static_cast<int>(values.size()) != layout.SizeCount()) return;
    if (group < 0 || group >= layout.GroupCount()) return;
    const CGradeSizeGroup& picked = layout.Group(group);
    if (position < 0 || position >= picked.count) return;
    const int k = picked.first + position;
    if (k == layout.BaseSize()) return;
    const int n = layout.BaseGroup();
    const double v = values[static_cast<std::size_t>(k)];
    int forward = 0, backward = 0;
    if (position == picked.basePos) {
        // A group base other than the base size lies in another group.
        const int t = static_cast<int>(v / std::abs(group - n));
        forward = group > n ? t : -t;
        backward = -forward;
    } else {
        const int t = static_cast<int>(v / std::abs(position - picked.basePos));
        forward = position > picked.basePos ? t : -t;
        backward = -forward;
    }
    values[static_cast<std::size_t>(layout.BaseSize())] = 0;
    for (int h = 0; h < layout.GroupCount(); ++h) {
        const CGradeSizeGroup& g = layout.Group(h);
        if (h != n) values[static_cast<std::size_t>(g.GroupBase())] = h > n ? (h - n) * forward : (n - h) * backward;
        for (int j = 0; j < g.count; ++j) {
            if (j == g.basePos) continue;
            values[static_cast<std::size_t>(g.first + j)] =
                j > g.basePos ? (j - g.basePos) * forward : (g.basePos - j) * backward;
        }
    }
}

namespace {

// One size of one piece being graded: the factors, the rectangle's centre
// in the placement and the points already moved.
class CPropSizeGrader {
public:
    CPropSizeGrader(CGPattern& pattern, int size, double fx, double fy)
        : m_pattern(pattern), m_size(size), m_fx(fx), m_fy(fy) {
        const CGStyle* style = pattern.GetStyle();
        const CRect r = pattern.GetSizeViewRect(style->GetBaseSize());
        m_centre = CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        int inWorkArea = 0;
        double scale = 1.0;
        pattern.GetPlacementTransform(inWorkArea, m_offset, m_turnCentre, scale, m_sin, m_cos);
        m_shift = inWorkArea ? m_offset - style->GetViewOrigin() : CPoint();
    }

    void Element(CGPPrimitive& e, bool border) {
        const int type = e.GetType();
        if (type & kAnyOutline) {
            if (border) PieceCurve(e);
        } else if (type & (kDrill | kButtonHole | kText | kPiecePoint | kAssistantLine)) {
            References(e);
        } else if (type & (kDart | kLinkedDart)) {
            const auto* dart = dynamic_cast<const CGPDart*>(&e);
            const int subtype = dart ? dart->GetSubtype() : 0;
            const bool onBorder = subtype == 1 || subtype == 4;
            if (border || !onBorder) References(e);
        } else if (type & (kPleat | kLinkedPleat)) {
            if (border) References(e);
        }
    }

    const std::set<CGDPoint*>& Moved() const { return m_moved; }

private:
    void PieceCurve(CGPPrimitive& e) {
        auto* curve = dynamic_cast<CGPCurve*>(&e);
        if (!curve) return;
        CCtrlPointPtrs points;
        curve->GetCtrlPoints(points);
        for (CGPCtrlPoint* cp : points) {
            if (!cp || !cp->m_bGraded) continue;
            Point(cp->m_pPoint);
            Point(cp->m_pTangentIn);
            Point(cp->m_pTangentOut);
        }
    }

    // The structure points and curves the element is built on.
    void References(CGPPrimitive& e) {
        std::vector<CGDPPrimitive*> refs;
        e.GetDesignRefs(refs);
        if (CGDPPrimitive* shown = e.GetDesignElement()) refs.push_back(shown);
        for (CGDPPrimitive* ref : refs) {
            if (!ref) continue;
            if (ref->GetType() == kDesignPoint) Point(static_cast<CGDPoint*>(ref));
            else if (ref->GetType() == kDesignCurve) DesignCurve(*static_cast<CGDCurve*>(ref));
        }
    }

    void DesignCurve(const CGDCurve& curve) {
        CtrlPointList points;
        curve.GetCtrlPoints(points);
        for (const CGDCtrlPoint* cp : points) {
            if (!cp || !cp->isGradePoint) continue;
            Point(cp->designPoint);
            Point(cp->startTangentPoint);
            Point(cp->endTangentPoint);
        }
    }

    void Point(CGDPoint* point) {
        if (!point || point->GetOwnerPattern() != &m_pattern || !m_moved.insert(point).second) return;
        const CPoint p = point->GetPosition(m_pattern.GetStyle()->GetBaseSize());
        double x = 0, y = 0;
        RotatePointD(p.x, p.y, m_turnCentre.x, m_turnCentre.y, m_sin, m_cos, x, y);
        const CPoint q(RoundToInt(x) - m_shift.x, RoundToInt(y) - m_shift.y);
        const double nx = std::trunc(m_centre.x + (q.x - m_centre.x) * m_fx) + m_shift.x;
        const double ny = std::trunc(m_centre.y + (q.y - m_centre.y) * m_fy) + m_shift.y;
        RotatePointD(nx, ny, m_turnCentre.x, m_turnCentre.y, -m_sin, m_cos, x, y);
        point->SetPosition(m_size, RoundToInt(x), RoundToInt(y));
    }

    CGPattern& m_pattern;
    int m_size;
    double m_fx, m_fy;
    CPoint m_centre, m_offset, m_turnCentre, m_shift;
    double m_sin = 0, m_cos = 1;
    std::set<CGDPoint*> m_moved;
};

}  // namespace

bool PropGradePattern(CGPattern& pattern, const std::vector<int>& dX, const std::vector<int>& dY, bool border) {
    CGStyle* style = pattern.GetStyle();
    if (!style) return false;
    const CGradeSizeLayout layout(style);
    const auto n = static_cast<std::size_t>(layout.SizeCount());
    if (!layout.Valid() || dX.size() != n || dY.size() != n || pattern.GetSizeCount() != layout.SizeCount())
        return false;
    const int base = layout.BaseSize();
    const CRect rect = pattern.GetSizeViewRect(base);
    const double w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0) return false;
    // The base-size list is walked while sizes change: take a copy.
    const std::vector<CGPPrimitive*> elements = pattern.GetSizeElements(base);
    std::vector<CGDPPrimitive*> moved;
    for (int i = 0; i < layout.SizeCount(); ++i) {
        if (i == base) continue;
        long long offX = dX[static_cast<std::size_t>(i)], offY = dY[static_cast<std::size_t>(i)];
        const int g = layout.GroupOf(i);
        if (g != layout.BaseGroup() && !layout.IsGroupBase(i)) {
            const auto groupBase = static_cast<std::size_t>(layout.Group(g).GroupBase());
            offX += dX[groupBase];
            offY += dY[groupBase];
        }
        CPropSizeGrader grader(pattern, i, (w + static_cast<double>(offX)) / w, (h + static_cast<double>(offY)) / h);
        for (CGPPrimitive* e : elements)
            if (e) grader.Element(*e, border);
        for (CGDPoint* p : grader.Moved())
            if (std::find(moved.begin(), moved.end(), p) == moved.end()) moved.push_back(p);
    }
    pattern.OnDesignElementsChangedForSize(-1, moved);
    pattern.SetModified(-1);
    return true;
}
