#include "tools/base/point_edit_helpers.h"

#include <cmath>
#include <memory>

#include "model/curves/curve_kinds.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"

namespace {

// The kind of a control point inserted between two neighbours: an arc
// point between two arc points (which then become corners), else a curve
// point. Returns the new kind and whether the neighbours turn to corners.
int InsertedPointKind(int beforeKind, int afterKind, bool& neighboursToCorner) {
    neighboursToCorner = beforeKind == 8 && afterKind == 8;
    return neighboursToCorner ? 8 : 2;
}

}  // namespace

double CPointEditHelper::GrabTolerance() const {
    const double scale = m_pStyle ? m_pStyle->GetViewScale() : 1.0;
    return scale * ToolSettings().grabRadius;
}

void CPointEditHelper::NotifyOwner(CGDPoint* point) const {
    if (!point) return;
    if (CGPattern* pattern = point->GetOwnerPattern()) pattern->OnDesignElementChanged(point);
    else if (m_pStyle) m_pStyle->OnDesignElementChanged(point);
}

void CPointEditHelper::FindPointsNearPoint(CGPattern* pattern, int size, int x, int y, double distanceMM,
                                           std::vector<CGDPoint*>& out) const {
    out.clear();
    std::vector<CGDPPrimitive*> elements;
    if (pattern) pattern->GetDesignElements(elements);
    else if (m_pStyle) m_pStyle->GetDesignElements(elements);
    const CGStyle* style = pattern ? pattern->GetStyle() : m_pStyle;
    const double limit = distanceMM * (style ? style->GetUnitsPerMM() : kDefaultUnitsPerMM);
    for (CGDPPrimitive* e : elements) {
        if (e->GetType() != kDesignPoint) continue;
        auto* p = static_cast<CGDPoint*>(e);
        const CPoint at = p->GetPosition(size);
        if (std::hypot(double(at.x) - x, double(at.y) - y) <= limit) out.push_back(p);
    }
}

void CPointEditHelper::MoveDesignPoint(CGDPoint* point, int size, int x, int y) const {
    if (!point) return;
    const CGStyle* style = point->GetStyle();
    if (style && size == style->GetBaseSize()) {
        const CPoint base = point->GetPosition(size);
        const int dx = x - base.x, dy = y - base.y;
        for (int s = 0; s < point->GetSizeCount(); ++s) {
            const CPoint p = point->GetPosition(s);
            point->SetPosition(s, p.x + dx, p.y + dy);
        }
    } else {
        point->SetPosition(size, x, y);
    }
    NotifyOwner(point);
}

void CPointEditHelper::MoveDesignPoints(const std::vector<CGDPoint*>& points, int x, int y, int size) const {
    for (CGDPoint* p : points) {
        MoveDesignPoint(p, size, x, y);
        NotifyOwner(p);
    }
}

bool CPointEditHelper::InsertPointOnCurve(int size, CGDCurve* curve, int x, int y, CGDCtrlPoint*& inserted) const {
    if (!curve) return false;
    CPoint foot;
    double distance = 0.0;
    int before = kNoCtrlPos, at = kNoCtrlPos, after = kNoCtrlPos;
    if (!curve->FindCtrlPointsAround(size, GrabTolerance(), CPoint(x, y), foot, distance, before, at, after))
        return false;
    CGDCtrlPoint* cpBefore = curve->GetCtrlPointAt(before);
    CGDCtrlPoint* cpAfter = curve->GetCtrlPointAt(after);
    if (!cpBefore) return false;
    // The new point lies on the curve (its foot), so that it can be kept at
    // its place in the other sizes.
    CGPattern* pattern = curve->GetOwnerPattern();
    CGStyle* style = curve->GetOwnerStyle() ? curve->GetOwnerStyle() : m_pStyle;
    const COLORREF colour = ToolSettings().currentLineColor;
    std::unique_ptr<CGDPoint> made =
        pattern ? std::make_unique<CGDPoint>(pattern, colour, 1) : std::make_unique<CGDPoint>(style, colour, 1);
    made->SetPosition(-1, foot);
    CGDPoint* point = made.get();
    if (pattern) pattern->AddDesignElement(std::move(made));
    else if (style) style->AddDesignElement(std::move(made));
    else return false;
    curve->PlacePointOnCurve(size, point);
    bool toCorner = false;
    auto cp = std::make_unique<CGDCtrlPoint>();
    cp->kind = InsertedPointKind(cpBefore->kind, cpAfter ? cpAfter->kind : 0, toCorner);
    cp->designPoint = point;
    if (toCorner) {
        cpBefore->kind = 1;
        cpAfter->kind = 1;
    }
    inserted = cp.get();
    curve->InsertCtrlPointAfter(before, std::move(cp));
    curve->NormalizeCtrlPointKinds();
    NotifyOwner(point);
    return true;
}

bool CPointEditHelper::InsertPointOnPatternCurve(int size, CGPCurve* curve, int x, int y,
                                                 CGPCtrlPoint*& inserted) const {
    if (!curve) return false;
    CGPCtrlPoint* before = nullptr;
    CGPCtrlPoint* after = nullptr;
    CPoint nearest;
    double distance = 0.0;
    int spanType = 0;
    CCtrlPointPtrs span;
    if (!curve->FindPointSpan(size, CPoint(x, y), GrabTolerance(), before, after, nearest, distance, spanType, span) ||
        !before)
        return false;
    CGPattern* pattern = curve->GetPattern();
    if (!pattern) return false;
    auto made = std::make_unique<CGDPoint>(pattern, ToolSettings().currentLineColor, 1);
    made->SetPosition(-1, nearest);
    CGDPoint* point = made.get();
    pattern->AddDesignElement(std::move(made));
    curve->GradePointProportionally(size, point);
    BeforeCurveEdit(size, curve);
    bool toCorner = false;
    auto cp = std::make_unique<CGPCtrlPoint>(curve);
    cp->m_nKind = InsertedPointKind(before->m_nKind, after ? after->m_nKind : 0, toCorner);
    cp->m_pPoint = point;
    if (toCorner) {
        before->m_nKind = 1;
        after->m_nKind = 1;
    }
    inserted = cp.get();
    curve->InsertCtrlPointAfter(curve->GetCtrlPointIndex(before), std::move(cp), GetCurveLink(curve) != 0);
    curve->ConvertKind4To2();
    pattern->OnDesignElementChanged(point);
    return true;
}

int CPointEditHelper::GetCurveLink(const CGPPrimitive* element) {
    if (!element) return 0;
    const int type = element->GetType();
    if (type != kOutline && type != kInnerOutline) return 0;
    const auto* partner = dynamic_cast<const CGPDerivedCurve*>(element->GetPartner());
    return partner ? partner->GetFlag() : 0;
}

void CPointEditHelper::MarkDartPleatEnds(CGPPrimitive* element) {
    if (!element) return;
    const int type = element->GetType();
    if (type != kDart && type != kPleat) return;
    std::vector<CGPPrimitive*> hosts;
    element->GetHostCurves(hosts);
    for (CGPPrimitive* host : hosts) {
        auto* curve = dynamic_cast<CGPCurve*>(host);
        CGDPPrimitive* first = nullptr;
        CGDPPrimitive* second = nullptr;
        if (!curve || !element->GetOpeningEnds(curve, first, second)) continue;
        for (CGDPPrimitive* end : {first, second}) {
            if (!end) continue;
            if (CGPCtrlPoint* cp = curve->FindCtrlPointByPoint(end)) cp->m_nKind = 16;
        }
    }
}
