#include "tools/adjust/modify_pleat.h"

#include <algorithm>
#include <cmath>

#include "geometry/point_in_outline.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "geometry/polyline_parts.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/pleats/box_pleat.h"
#include "model/pleats/knife_pleat.h"
#include "model/pleats/pleat_frame.h"
#include "model/style.h"
#include "model/style_records.h"
#include "tools/adjust/pleat_ends.h"
#include "tools/base/point_edit_helpers.h"

namespace {

int PleatEndWidth(const CGDPoint* a, const CGDPoint* b, int size) {
    const CPoint p = a->GetPosition(size), q = b->GetPosition(size);
    return RoundToInt(std::hypot(double(p.x) - q.x, double(p.y) - q.y));
}

// The pleat's four edge points: P1 and P3 at its first end, P2 and P4 at its
// second; false when one is not a design point.
bool GetPleatEdgePoints(const CGPPleat* pleat, CGDPoint*& p1, CGDPoint*& p2, CGDPoint*& p3, CGDPoint*& p4) {
    auto ref = [&](int i) {
        CGDPPrimitive* e = pleat->GetDesignRef(i);
        return e && e->GetType() == kDesignPoint ? static_cast<CGDPoint*>(e) : nullptr;
    };
    p1 = ref(CGPPleat::kPointA);
    p2 = ref(CGPPleat::kPointB);
    p3 = ref(CGPPleat::kPointC);
    p4 = ref(CGPPleat::kPointD);
    return p1 && p2 && p3 && p4;
}

CPoint PleatMid(CPoint a, CPoint b) { return {RoundToInt((a.x + b.x) / 2.0), RoundToInt((a.y + b.y) / 2.0)}; }

// The listed points of one size moved rigidly: the old side line's first
// point onto the new one's, turned by the angle between the two lines.
void MovePleatSide(int size, CPoint oldFirst, CPoint oldSecond, CPoint newFirst, CPoint newSecond,
                   const std::vector<CGDPoint*>& points) {
    double cosA = 1, sinA = 0;
    if (!GetRotationBetween(oldFirst, oldSecond, newFirst, newSecond, cosA, sinA)) {
        cosA = 1;
        sinA = 0;
    }
    for (CGDPoint* p : points) {
        CPoint at = p->GetPosition(size) + (newFirst - oldFirst);
        RotatePoint(at, newFirst.x, newFirst.y, sinA, cosA);
        p->SetPosition(size, at);
    }
}

}  // namespace

CTModifyPleat::CTModifyPleat(IToolHost* host) : CKRVTool(host) {}

void CTModifyPleat::Reset() {
    CKRVTool::Reset();
    m_pPleat = nullptr;
}

void CTModifyPleat::CollectSides(CGDPoint* p1, CGDPoint* p2, CGDPoint* p3, CGDPoint* p4, std::vector<CGDPoint*>& first,
                                 std::vector<CGDPoint*>& second) const {
    CGPattern* pattern = m_pPleat->GetPattern();
    CGStyle* style = GetStyle();
    const int base = style->GetBaseSize();
    CGPPrimitive* outline = nullptr;
    for (CGPPrimitive* e : pattern->GetSizeElements(base))
        if (e->GetType() == kOutline) {
            outline = e;
            break;
        }
    if (!outline) return;
    CPointList polyline, region;
    outline->GetPoints(base, polyline);
    GetClosedOutlinePart(style->GetUnitsPerMM(), polyline, p4->GetPosition(base), p3->GetPosition(base), region);
    auto classify = [&](CGDPoint* p) {
        if (!p || p == p1 || p == p2 || p == p3 || p == p4) return;
        const CPoint at = p->GetPosition(base);
        std::vector<CGDPoint*>& side = IsPointInPolygon(at.x, at.y, region) ? first : second;
        if (std::find(side.begin(), side.end(), p) == side.end()) side.push_back(p);
    };
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        const int type = e->GetType();
        if (type == kOutline || type == kInnerOutline) {
            CCtrlPointPtrs points;
            static_cast<CGPCurve*>(e)->GetCtrlPoints(points);
            for (CGPCtrlPoint* cp : points) classify(cp->m_pPoint);
        } else if (type == kPiecePoint || type == kDrill || type == kButtonHole) {
            CGDPPrimitive* anchor = e->GetAnchor();
            if (anchor && anchor->GetType() == kDesignPoint) classify(static_cast<CGDPoint*>(anchor));
        }
        e->SetModified(-1);
    }
}

bool CTModifyPleat::ApplyWidths(const std::vector<int>& widthsA, const std::vector<int>& widthsB) {
    CGStyle* style = GetStyle();
    CGDPoint *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *p4 = nullptr;
    GetPleatEdgePoints(m_pPleat, p1, p2, p3, p4);
    CGPPrimitive* curve1 = nullptr;
    CGPPrimitive* curve2 = nullptr;
    m_pPleat->GetCurves(curve1, curve2);
    auto* first = dynamic_cast<CGPCurve*>(curve1);
    if (!p1 || !p2 || !p3 || !p4 || !first) return false;
    // Q: the outline point before P1, which tells the two sides apart.
    CGPCtrlPoint* at1 = first->FindCtrlPointByPoint(p1);
    CGPCtrlPoint* before = nullptr;
    if (at1) first->GetPrevCtrlPointCyclic(at1, before);
    CGDPoint* q = before ? before->m_pPoint : nullptr;
    if (!q) return false;
    const bool onBase = m_pPleat->GetLastRef() != nullptr;
    std::vector<CGDPoint*> firstSide, secondSide;
    if (!onBase) CollectSides(p1, p2, p3, p4, firstSide, secondSide);
    const int sizes = style->GetSizeCount();
    for (int s = 0; s < sizes && s < static_cast<int>(widthsA.size()) && s < static_cast<int>(widthsB.size()); ++s) {
        const CPoint o1 = p1->GetPosition(s), o2 = p2->GetPosition(s), o3 = p3->GetPosition(s),
                     o4 = p4->GetPosition(s), qs = q->GetPosition(s);
        CPleatEndPoints endA, endB;
        if (onBase) {
            const CPoint m1 = PleatMid(o1, o3), m2 = PleatMid(o2, o4);
            endA = PlacePleatEnd(m1, m2, qs, widthsA[s]);
            endB = PlacePleatEnd(m2, m1, qs, widthsB[s]);
        } else {
            endA = ResizePleatEnd(o1, o3, PleatMid(o2, o4), qs, PleatEndWidth(p1, p3, s), widthsA[s]);
            endB = ResizePleatEnd(o2, o4, PleatMid(o1, o3), qs, PleatEndWidth(p2, p4, s), widthsB[s]);
        }
        p1->SetPosition(s, endA.first);
        p3->SetPosition(s, endA.second);
        p2->SetPosition(s, endB.first);
        p4->SetPosition(s, endB.second);
        if (!onBase) {
            MovePleatSide(s, o1, o2, endA.first, endB.first, firstSide);
            MovePleatSide(s, o3, o4, endA.second, endB.second, secondSide);
        }
    }
    m_pPleat->SetModified(-1);
    m_pPleat->GetPattern()->SetModified(-1);
    return true;
}

void CTModifyPleat::ApplyAttributes(const CPleatRequest& request) {
    CGPPrimitive* curve1 = nullptr;
    CGPPrimitive* curve2 = nullptr;
    m_pPleat->GetCurves(curve1, curve2);
    std::vector<int> lengths = m_pPleat->GetLengths();
    if (request.lengthsEditable)
        for (std::size_t s = 0; s < lengths.size() && s < request.lengths.size(); ++s)
            lengths[s] = std::abs(request.lengths[s]);
    const int hidden = request.open ? 0 : 1;
    auto ref = [&](int i) { return m_pPleat->GetDesignRef(i); };
    if (auto* knife = dynamic_cast<CGPPleatBase1*>(m_pPleat)) {
        knife->SetParams(curve1, curve2, ref(CGPPleat::kPointA), ref(CGPPleat::kPointB), ref(CGPPleat::kPointC),
                         ref(CGPPleat::kPointD), ref(CGPPleat::kLineShape), lengths, request.fold ? 1 : 0, hidden);
    } else if (auto* box = dynamic_cast<CGPPleatBase2*>(m_pPleat)) {
        box->SetParams(curve1, curve2, ref(CGPPleat::kPointA), ref(CGPPleat::kPointB), ref(CGPPleat::kPointC),
                       ref(CGPPleat::kPointD), ref(CGPPleat::kLineShape), lengths, hidden);
    }
    m_pPleat->SetParams4(request.notchCommand, request.notchType, request.notchDepth, request.notchWidth);
    m_pPleat->SetParams3(request.slantSpacing, request.slantCount, request.slantStart);
}

bool CTModifyPleat::RemovePleat() {
    CGDPoint *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *p4 = nullptr;
    GetPleatEdgePoints(m_pPleat, p1, p2, p3, p4);
    CGPPrimitive* curve1 = nullptr;
    CGPPrimitive* curve2 = nullptr;
    m_pPleat->GetCurves(curve1, curve2);
    auto* first = dynamic_cast<CGPCurve*>(curve1);
    auto* second = dynamic_cast<CGPCurve*>(curve2);
    if (!p1 || !p2 || !p3 || !p4 || !first || !second) return false;
    CGPattern* pattern = m_pPleat->GetPattern();
    if (m_pPleat->GetLastRef()) {
        // A pleat on a base line leaves its ends as span ends.
        CPointEditHelper::MarkDartPleatEnds(m_pPleat);
    } else {
        std::vector<CGDPoint*> firstSide, secondSide;
        CollectSides(p1, p2, p3, p4, firstSide, secondSide);
        for (int s = 0; s < GetStyle()->GetSizeCount(); ++s) {
            const CPoint o3 = p3->GetPosition(s), o4 = p4->GetPosition(s);
            const CPoint n3 = p1->GetPosition(s), n4 = p2->GetPosition(s);
            p3->SetPosition(s, n3);
            p4->SetPosition(s, n4);
            MovePleatSide(s, o3, o4, n3, n4, secondSide);
        }
        if (CGPCtrlPoint* cp = first->FindCtrlPointByPoint(p1)) cp->m_nKind = 16;
        if (CGPCtrlPoint* cp = first->FindCtrlPointByPoint(p3)) first->RemoveCtrlPoint(cp);
        if (CGPCtrlPoint* cp = second->FindCtrlPointByPoint(p2)) cp->m_nKind = 16;
        if (CGPCtrlPoint* cp = second->FindCtrlPointByPoint(p4)) second->RemoveCtrlPoint(cp);
    }
    pattern->DeleteElement(-1, m_pPleat);
    m_pPleat = nullptr;
    first->SetModified(-1);
    second->SetModified(-1);
    pattern->SetModified(-1);
    return true;
}

int CTModifyPleat::OnRButtonDown(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    CGStyle* style = GetStyle();
    CGPPrimitive* e = m_pickContext.m_pick.m_pPieceElement;
    if (!style || !m_pHost || !e || e->GetType() != kPleat) return 0;
    m_pPleat = static_cast<CGPPleat*>(e);
    CPleatRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.kind = m_pPleat->GetSubtype() == 2 ? 1 : 0;
    CGDPoint *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *p4 = nullptr;
    if (!GetPleatEdgePoints(m_pPleat, p1, p2, p3, p4)) {
        Reset();
        return 1;
    }
    request.open = m_pPleat->IsHidden() ? 0 : 1;
    if (const auto* knife = dynamic_cast<const CGPPleatBase1*>(m_pPleat)) request.fold = knife->GetFoldOtherSide();
    m_pPleat->GetParams4(request.notchCommand, request.notchType, request.notchDepth, request.notchWidth);
    m_pPleat->GetParams3(request.slantSpacing, request.slantCount, request.slantStart);
    // A pleat on a base line is as long as that line in each size.
    CGDPPrimitive* base = m_pPleat->GetLastRef();
    request.lengthsEditable = base ? 0 : 1;
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        request.sizeNames.push_back(style->GetSize(s)->GetName());
        request.widthsA.push_back(PleatEndWidth(p1, p3, s));
        request.widthsB.push_back(PleatEndWidth(p2, p4, s));
        CPointList baseLine;
        if (base) base->CalcPoints(s, baseLine);
        request.lengths.push_back(base ? PolylineLength(baseLine) : std::abs(m_pPleat->GetSizeLength(s)));
    }
    if (m_pHost->RunToolDialog(request)) {
        PushUndo();
        const auto open = [](int w) { return w != 0; };
        const bool anyOpen = std::any_of(request.widthsA.begin(), request.widthsA.end(), open) ||
                             std::any_of(request.widthsB.begin(), request.widthsB.end(), open);
        if (anyOpen) ApplyAttributes(request);
        if (anyOpen ? ApplyWidths(request.widthsA, request.widthsB) : RemovePleat()) {
            EndOperation();
        } else {
            DropUndo();
            Reset();
        }
    } else {
        Reset();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}
