#include "tools/seam/swap_darts_pleats.h"

#include <algorithm>

#include "model/curves/pattern_curve.h"
#include "model/darts/tapered_edge_dart.h"
#include "model/darts/v_dart.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/pleats/pleat_frame.h"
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
    if (auto* d = dynamic_cast<CGPDart*>(plain)) {
        auto* e1 = dynamic_cast<CGDPoint*>(d->GetDesignRef(0));
        auto* e2 = dynamic_cast<CGDPoint*>(d->GetDesignRef(1));
        for (std::size_t s = 0; s < mark.legEnds.size(); ++s) {
            if (!mark.legEnds[s]) continue;
            if (e1) e1->SetPosition(static_cast<int>(s), mark.legEnds[s]->first);
            if (e2) e2->SetPosition(static_cast<int>(s), mark.legEnds[s]->second);
        }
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
        for (int s = 0; s < sizes && a && b && c && d; ++s) {
            CPointList line;
            outline->BuildSpanOutline(s, line);
            const CPoint pa = a->GetPosition(s), pb = b->GetPosition(s), pc = c->GetPosition(s),
                         pd = d->GetPosition(s);
            auto snap = [&](CGDPoint* point, CPoint at, CPoint from) {
                CGPPleat::SnapToOutline(line, from, at);
                point->SetPosition(s, at);
            };
            if (c1 == outline) {
                snap(a, pa, pb);
                snap(c, pc, pd);
            }
            if (c2 == outline) {
                snap(b, pb, pa);
                snap(d, pd, pc);
            }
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
