#include "tools/seam/swap_darts_pleats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "geometry/polylines.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/darts/tapered_edge_dart.h"
#include "model/darts/v_dart.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/pleats/pleat_frame.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

CGPEdgeDart* AsSwapDart(CGPPrimitive* e) {
    auto* d = dynamic_cast<CGPEdgeDart*>(e);
    return d && (d->GetSubtype() == kDartV || d->GetSubtype() == kDartTapered) ? d : nullptr;
}

CGPPleat* AsSwapPleat(CGPPrimitive* e) {
    auto* p = dynamic_cast<CGPPleat*>(e);
    return p && (p->GetSubtype() == 1 || p->GetSubtype() == 2) ? p : nullptr;
}

CGPPrimitive* SwapMarkHost(CGPPrimitive* e) {
    if (CGPEdgeDart* d = AsSwapDart(e)) return d->GetCurve();
    if (CGPPleat* p = AsSwapPleat(e)) {
        CGPPrimitive *c1 = nullptr, *c2 = nullptr;
        p->GetCurves(c1, c2);
        return c1;
    }
    return nullptr;
}

// A copy of the element of the ordinary or linked kind, moved from one
// curve to another and added to every size of the piece.
CGPPrimitive* CloneSwapMark(CGPPrimitive* e, bool linked, CGPCurve* from, CGPCurve* to,
                            const std::function<CGDPPrimitive*(CGDPPrimitive*)>& map) {
    CGPPrimitive* copy = nullptr;
    if (CGPEdgeDart* d = AsSwapDart(e)) copy = d->CloneAs(linked ? kLinkedDart : kDart, map);
    else if (CGPPleat* p = AsSwapPleat(e)) copy = p->CloneAs(linked ? kLinkedPleat : kPleat, map);
    if (!copy) return nullptr;
    copy->ReplacePatternRef(from, to);
    copy->GetPattern()->AddSizeElement(-1, copy);
    copy->SetModified(-1);
    return copy;
}

void LinkSwapMarks(CGPPrimitive* plain, CGPPrimitive* linked, int value) {
    if (auto* d = dynamic_cast<CGPEdgeDart*>(plain)) d->SetLinkedElement(linked);
    if (auto* d = dynamic_cast<CGPEdgeDart*>(linked)) d->SetLinkedElement(plain, value);
    if (auto* p = dynamic_cast<CGPPleat*>(plain)) p->SetPartner(linked);
    if (auto* p = dynamic_cast<CGPPleat*>(linked)) p->SetLinkedElement(plain, value);
}

CGDPPrimitive* SameDesignElement(CGDPPrimitive* e) { return e; }

// A new design point of the piece at the point's place in every size.
CGDPoint* CopySwapPoint(CGPattern* pattern, const CGDPoint* source) {
    CGStyle* style = pattern->GetStyle();
    auto point = std::make_unique<CGDPoint>(pattern, source->GetColor(), 1);
    CGDPoint* raw = point.get();
    for (int s = 0; s < style->GetSizeCount(); ++s) raw->SetPosition(s, source->GetPosition(s));
    pattern->AddDesignElement(std::move(point));
    return raw;
}

// A control point of the kind on the point, inserted before or after the
// outline's control point.
void InsertSwapCtrlPoint(CGPCurve* outline, CGPCtrlPoint* beside, bool before, CGDPoint* point, int kind, int flag) {
    const int index = outline->GetCtrlPointIndex(beside);
    if (index < 0) return;
    auto cp = std::make_unique<CGPCtrlPoint>(outline);
    cp->m_nKind = kind;
    cp->m_nAttr1 = flag;
    cp->m_bGraded = beside->m_bGraded;
    cp->m_pPoint = point;
    if (before) outline->InsertCtrlPointBefore(index, std::move(cp));
    else outline->InsertCtrlPointAfter(index, std::move(cp));
}

struct CSwapSpanHit {
    bool found = false;
    CGPCtrlPoint* before = nullptr;   // the control points around the point
    CGPCtrlPoint* after = nullptr;
};

CSwapSpanHit LocateOnSwapOutline(CGPCurve* outline, int size, CPoint at, double tolerance) {
    CSwapSpanHit hit;
    CPoint nearest;
    double distance = 0;
    CGPCtrlPoint* on = nullptr;
    hit.found = outline->FindPointSpanCtrl(size, tolerance, at, nearest, distance, hit.before, on, hit.after);
    return hit;
}

double SwapPointGap(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// A dart's leg end that moves to where its leg meets the cutting line
// leaves a corner behind at its old place when the meeting point lies in
// the span on the leg's side of it (after the first end, before the second).
void KeepCornerBesideLegEnd(CGPCurve* outline, CGDPoint* legEnd, CPoint meets, bool first, double tolerance) {
    CGPattern* pattern = outline->GetPattern();
    const int base = pattern->GetStyle()->GetBaseSize();
    CGPCtrlPoint* at = legEnd ? outline->FindCtrlPointByPoint(legEnd) : nullptr;
    if (!at || SwapPointGap(meets, legEnd->GetPosition(base)) <= tolerance) return;
    const CSwapSpanHit hit = LocateOnSwapOutline(outline, base, meets, tolerance);
    if (!hit.found || (first ? hit.before : hit.after) != at) return;
    InsertSwapCtrlPoint(outline, at, first, CopySwapPoint(pattern, legEnd), CPK_CORNER, at->m_nAttr1);
}

// A leg curve that the move of its end made longer than the old one keeps
// passing through the old leg end.
void KeepLegCurveThroughOldEnd(CGDCurve* copied, CGDCurve* old, CGDPoint* newEnd, CGDPoint* oldEnd1,
                               CGDPoint* oldEnd2, int base) {
    if (!copied || !old || copied->GetCtrlPointCount() < 2) return;
    CPointList before, after;
    old->CalcPoints(base, before);
    copied->CalcPoints(base, after);
    if (before.size() <= 2 || PolylineLength(before) >= PolylineLength(after)) return;
    const CGDPoint* oldEnd = old->FindCtrlPointAt(oldEnd1) ? oldEnd1 : oldEnd2;
    if (!oldEnd) return;
    const bool startsAtEnd = copied->GetCtrlPointAt(0)->designPoint == newEnd;
    CtrlPointOwnedList list = copied->ReleaseCtrlPoints();
    auto cp = std::make_unique<CGDCtrlPoint>();
    cp->kind = 1;
    cp->designPoint = CopySwapPoint(copied->GetOwnerPattern(), oldEnd);
    list.insert(startsAtEnd ? list.begin() + 1 : list.end() - 1, std::move(cp));
    copied->SetCtrlPoints(std::move(list));
}

// A pleat edge's two ends carried onto the new outline at x1 and x3: the
// outline gets control points at the pleat's ends and keeps its corners.
void KeepPleatEdgeOnOutline(CGPCurve* outline, CGDPoint* e1, CGDPoint* e3, CPoint x1, CPoint x3, double tolerance) {
    CGPattern* pattern = outline->GetPattern();
    const int base = pattern->GetStyle()->GetBaseSize();
    CGPCtrlPoint* c1 = outline->FindCtrlPointByPoint(e1);
    CGPCtrlPoint* c3 = outline->FindCtrlPointByPoint(e3);
    const CSwapSpanHit h1 = LocateOnSwapOutline(outline, base, x1, tolerance);
    const CSwapSpanHit h3 = LocateOnSwapOutline(outline, base, x3, tolerance);
    if (c1 && c3) {
        if (h1.found && h1.before == c1 && SwapPointGap(x1, e1->GetPosition(base)) > tolerance)
            InsertSwapCtrlPoint(outline, c1, true, CopySwapPoint(pattern, e1), CPK_CORNER, c1->m_nAttr1);
        if (h3.found && h3.after == c3 && SwapPointGap(x3, e3->GetPosition(base)) > tolerance)
            InsertSwapCtrlPoint(outline, c3, false, CopySwapPoint(pattern, e3), CPK_CORNER, c3->m_nAttr1);
        return;
    }
    if (h1.found && h3.found && h1.before == h3.before && h1.after == h3.after && h1.before) {
        // Both ends in one span: an outline point at an end stays as a
        // corner of its own, and the span is split at the pleat's ends.
        for (CGPCtrlPoint* c : {c1, c3}) {
            if (!c) continue;
            c->m_pPoint = CopySwapPoint(pattern, c->m_pPoint);
            c->m_nKind = CPK_CORNER;
            c->m_nAttr1 = 1;
        }
        InsertSwapCtrlPoint(outline, h1.before, false, e3, CPK_OPENING_END, 1);
        InsertSwapCtrlPoint(outline, h1.before, false, e1, CPK_OPENING_START, 1);
        return;
    }
    if (!c1 && h1.found && h1.before) InsertSwapCtrlPoint(outline, h1.before, false, e1, CPK_OPENING_START, 1);
    if (!c3 && h3.found && h3.after) InsertSwapCtrlPoint(outline, h3.after, true, e3, CPK_OPENING_END, 1);
}

}  // namespace

std::vector<CSwapMark> CaptureSwapMarks(CGPattern* pattern, CGPCurve* curve) {
    std::vector<CSwapMark> out;
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!style || !curve) return out;
    const int sizes = style->GetSizeCount();
    for (CGPPrimitive* e : pattern->GetSizeElements(style->GetBaseSize())) {
        if ((e->GetType() != kDart && e->GetType() != kPleat) || SwapMarkHost(e) != curve) continue;
        CSwapMark mark{e, std::vector<std::optional<std::pair<CPoint, CPoint>>>(sizes)};
        for (int s = 0; s < sizes; ++s) {
            std::pair<CPoint, CPoint> legs;
            if (auto* v = dynamic_cast<CGPDartGroupV*>(e)) {
                const CGPDartRecordV r = v->GetSeamSizeRecord(s);
                legs = {r.legEnd1, r.legEnd2};
            } else if (auto* t = dynamic_cast<CGPDartGroup4*>(e)) {
                const CGPDartRecord4 r = t->GetSeamSizeRecord(s);
                legs = {r.legEnd1, r.legEnd2};
            } else {
                continue;
            }
            if (legs.first != legs.second) mark.legEnds[s] = legs;
        }
        out.push_back(std::move(mark));
    }
    return out;
}

void TransferSwapMark(const CSwapMark& mark, CGPCurve* oldCurve, CGPCurve* outline, CGPCurve* follower,
                      const std::function<CGDPPrimitive*(CGDPPrimitive*)>& map) {
    CGPPrimitive* plain = CloneSwapMark(mark.element, false, oldCurve, outline, map);
    CGPPrimitive* linked = CloneSwapMark(mark.element, true, oldCurve, follower, SameDesignElement);
    // A dart's leg ends go where its legs met the cutting line.
    CGStyle* style = outline->GetPattern()->GetStyle();
    const int base = style->GetBaseSize();
    const double tolerance = 0.1 * style->GetUnitsPerMM();
    if (auto* d = dynamic_cast<CGPDart*>(plain)) {
        auto* e1 = dynamic_cast<CGDPoint*>(d->GetDesignRef(0));
        auto* e2 = dynamic_cast<CGDPoint*>(d->GetDesignRef(1));
        const auto* old = dynamic_cast<const CGPDart*>(mark.element);
        auto* oldEnd1 = old ? dynamic_cast<CGDPoint*>(old->GetDesignRef(0)) : nullptr;
        auto* oldEnd2 = old ? dynamic_cast<CGDPoint*>(old->GetDesignRef(1)) : nullptr;
        if (base < static_cast<int>(mark.legEnds.size()) && mark.legEnds[static_cast<std::size_t>(base)]) {
            const auto& legs = *mark.legEnds[static_cast<std::size_t>(base)];
            KeepCornerBesideLegEnd(outline, e1, legs.first, true, tolerance);
            KeepCornerBesideLegEnd(outline, e2, legs.second, false, tolerance);
        }
        for (std::size_t s = 0; s < mark.legEnds.size(); ++s) {
            if (!mark.legEnds[s]) continue;
            if (e1) e1->SetPosition(static_cast<int>(s), mark.legEnds[s]->first);
            if (e2) e2->SetPosition(static_cast<int>(s), mark.legEnds[s]->second);
        }
        // The leg curve (the first one of a tapered dart).
        const int legCurve = dynamic_cast<CGPDartGroup4*>(plain) ? CGPDartGroup4::kLeg1Curve : CGPDartGroupV::kLegCurve;
        KeepLegCurveThroughOldEnd(dynamic_cast<CGDCurve*>(d->GetDesignRef(legCurve)),
                                  old ? dynamic_cast<CGDCurve*>(old->GetDesignRef(legCurve)) : nullptr, e1,
                                  oldEnd1, oldEnd2, base);
        outline->SetModified(-1);
        plain->SetModified(-1);
    }
    // A pleat's ends on the old curve go out along its lines to the new one.
    if (auto* p = dynamic_cast<CGPPleat*>(plain)) {
        CGPPrimitive *c1 = nullptr, *c2 = nullptr;
        p->GetCurves(c1, c2);
        auto* a = dynamic_cast<CGDPoint*>(p->GetDesignRef(CGPPleat::kPointA));
        auto* b = dynamic_cast<CGDPoint*>(p->GetDesignRef(CGPPleat::kPointB));
        auto* c = dynamic_cast<CGDPoint*>(p->GetDesignRef(CGPPleat::kPointC));
        auto* d = dynamic_cast<CGDPoint*>(p->GetDesignRef(CGPPleat::kPointD));
        const int sizes = static_cast<int>(mark.legEnds.size());
        // Each size's ends, carried out along the pleat's lines.
        std::vector<std::array<CPoint, 4>> ends;
        for (int s = 0; s < sizes && a && b && c && d; ++s) {
            CPointList line;
            outline->BuildSpanOutline(s, line);
            const std::array<CPoint, 4> was = {a->GetPosition(s), b->GetPosition(s), c->GetPosition(s),
                                               d->GetPosition(s)};
            std::array<CPoint, 4> at = was;
            if (c1 == outline) {
                CGPPleat::SnapToOutline(line, was[1], at[0]);
                CGPPleat::SnapToOutline(line, was[3], at[2]);
            }
            if (c2 == outline) {
                CGPPleat::SnapToOutline(line, was[0], at[1]);
                CGPPleat::SnapToOutline(line, was[2], at[3]);
            }
            ends.push_back(at);
        }
        if (base < static_cast<int>(ends.size())) {
            const std::array<CPoint, 4>& x = ends[static_cast<std::size_t>(base)];
            if (c1 == outline) KeepPleatEdgeOnOutline(outline, a, c, x[0], x[2], tolerance);
            if (c2 == outline) KeepPleatEdgeOnOutline(outline, b, d, x[1], x[3], tolerance);
        }
        for (std::size_t s = 0; s < ends.size(); ++s) {
            const int size = static_cast<int>(s);
            a->SetPosition(size, ends[s][0]);
            b->SetPosition(size, ends[s][1]);
            c->SetPosition(size, ends[s][2]);
            d->SetPosition(size, ends[s][3]);
        }
        outline->SetModified(-1);
        plain->SetModified(-1);
    }
    LinkSwapMarks(plain, linked, 0);
}

void CollectSwapMarkPairs(CGPattern* pattern, CGPCurve* outline, CGPCurve* follower,
                          std::vector<CGPPrimitive*>& plain, std::vector<CGPPrimitive*>& linked) {
    plain.clear();
    linked.clear();
    const std::vector<CGPPrimitive*>& list = pattern->GetSizeElements(pattern->GetStyle()->GetBaseSize());
    for (CGPPrimitive* e : list) {
        if ((e->GetType() != kLinkedDart && e->GetType() != kLinkedPleat) || SwapMarkHost(e) != follower) continue;
        CGPPrimitive* partner = nullptr;
        if (auto* d = dynamic_cast<CGPEdgeDart*>(e)) partner = d->GetLinkedElement();
        else if (auto* p = dynamic_cast<CGPPleat*>(e)) partner = p->GetPartner();
        if (partner && SwapMarkHost(partner) != outline) partner = nullptr;
        linked.push_back(e);
        plain.push_back(partner);
    }
    for (CGPPrimitive* e : list) {
        if ((e->GetType() != kDart && e->GetType() != kPleat) || SwapMarkHost(e) != outline) continue;
        if (std::find(plain.begin(), plain.end(), e) != plain.end()) continue;
        plain.push_back(e);
        linked.push_back(nullptr);
    }
}

void ReattachSwapMarkPair(CGPPrimitive* plain, CGPPrimitive* linked, CGPCurve* oldOutline, CGPCurve* oldFollower,
                          CGPCurve* outline, CGPCurve* follower, int value) {
    CGPPrimitive* q1 = plain ? CloneSwapMark(plain, true, oldOutline, follower, SameDesignElement) : nullptr;
    CGPPrimitive* q2 = linked ? CloneSwapMark(linked, false, oldFollower, outline, SameDesignElement) : nullptr;
    LinkSwapMarks(q2, q1, value);
}
