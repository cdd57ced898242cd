// The folds of darts and pleats as control points of the curve they open
// on. The file gives an outline by its control points only, so the cap a
// dart or pleat folds into its opening would be lost between the opening's
// two ends: the part of the curve between them is rebuilt from sections
// that end at the fold points (the dart's centre line, the pleat's fold
// lines), each fitted with curve points. Every new point is placed in every
// size on that size's folded curve, and carries a rule of its own.
#include <algorithm>
#include <cmath>

#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/dxf_common/piece_builder.h"
#include "geometry/curve_fitting.h"
#include "geometry/locate.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/darts/tapered_edge_dart.h"
#include "model/darts/v_dart.h"
#include "model/pattern.h"
#include "model/pleats/box_pleat.h"
#include "model/pleats/knife_pleat.h"
#include "model/style.h"

namespace {

// One opening of a dart or pleat on the curve: its two ends and, per size,
// either the dart's tip (the fold lies where the centre line from the tip
// meets the opening) or the fold points of the pleat's record.
struct AamaFoldSpan {
    CGDPoint* first = nullptr;
    CGDPoint* second = nullptr;
    bool dart = false;
    std::vector<CPoint> tips;
    std::vector<CPointList> folds;
};

CGDPoint* AamaRefPoint(CGDPPrimitive* ref) { return dynamic_cast<CGDPoint*>(ref); }

void AamaDartSpan(CGPPrimitive* e, const CGPCurve* curve, int sizes, std::vector<AamaFoldSpan>& out) {
    auto* dart = dynamic_cast<CGPEdgeDart*>(e);
    if (!dart || dart->GetCurve() != curve) return;
    AamaFoldSpan span;
    span.dart = true;
    if (auto* v = dynamic_cast<CGPDartGroupV*>(dart)) {
        span.first = AamaRefPoint(v->GetDesignRef(CGPDartGroupV::kLegEnd1));
        span.second = AamaRefPoint(v->GetDesignRef(CGPDartGroupV::kLegEnd2));
        CGDPoint* tip = AamaRefPoint(v->GetDesignRef(CGPDartGroupV::kTip));
        for (int s = 0; s < sizes && tip; ++s) span.tips.push_back(tip->GetPosition(s));
    } else if (auto* t = dynamic_cast<CGPDartGroup4*>(dart)) {
        span.first = AamaRefPoint(t->GetDesignRef(CGPDartGroup4::kLegEnd1));
        span.second = AamaRefPoint(t->GetDesignRef(CGPDartGroup4::kLegEnd2));
        CGDPoint* tip = AamaRefPoint(t->GetDesignRef(CGPDartGroup4::kTip));
        for (int s = 0; s < sizes && tip; ++s) span.tips.push_back(tip->GetPosition(s));
    }
    // The tip is a structure point: reading it does not recompute the dart.
    if (span.first && span.second && static_cast<int>(span.tips.size()) == sizes) out.push_back(std::move(span));
}

// The pleat's openings on the curve: from A to C on its first curve, from D
// to B on its second unless its lines end inside the piece; both when the
// two curves are one.
void AamaPleatSpans(CGPPrimitive* e, const CGPCurve* curve, int sizes, std::vector<AamaFoldSpan>& out) {
    auto* pleat = dynamic_cast<CGPPleat*>(e);
    if (!pleat || !pleat->HasCompleteRefs()) return;
    CGPPrimitive* c1 = nullptr;
    CGPPrimitive* c2 = nullptr;
    pleat->GetCurves(c1, c2);
    auto* knife = dynamic_cast<CGPPleatBase1*>(pleat);
    auto* box = dynamic_cast<CGPPleatBase2*>(pleat);
    if (!knife && !box) return;
    // Record points of the folds, in order from the opening's first end.
    using K = CGPPleatBase1;
    using B = CGPPleatBase2;
    const std::vector<int> firstFolds = knife ? std::vector<int>{K::kRecM1} : std::vector<int>{B::kRecQ1, B::kRecM1, B::kRecQ3};
    const std::vector<int> secondFolds = knife ? std::vector<int>{K::kRecM2} : std::vector<int>{B::kRecQ4, B::kRecM2, B::kRecQ2};
    auto add = [&](int from, int to, const std::vector<int>& folds) {
        AamaFoldSpan span;
        span.first = AamaRefPoint(pleat->GetDesignRef(from));
        span.second = AamaRefPoint(pleat->GetDesignRef(to));
        for (int s = 0; s < sizes; ++s) {
            CPointList points;
            if (knife) {
                const CGPPleatRecord3 r = knife->GetSizeRecord(s);
                for (int i : folds) points.push_back(r.m_aPoint[i]);
            } else {
                const CGPPleatRecord7 r = box->GetSizeRecord(s);
                for (int i : folds) points.push_back(r.m_aPoint[i]);
            }
            span.folds.push_back(std::move(points));
        }
        if (span.first && span.second) out.push_back(std::move(span));
    };
    if (c1 == curve) add(CGPPleat::kPointA, CGPPleat::kPointC, firstFolds);
    if (c2 == curve && !pleat->IsOneSided()) add(CGPPleat::kPointD, CGPPleat::kPointB, secondFolds);
}

double AamaFoldLength(const CPointList& part) {
    double length = 0;
    if (part.size() >= 2) PolylineLengthD(part, length);
    return length;
}

double AamaFoldGap(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// The opening's part of the size's folded curve, from its first end forward
// to its second; empty when the ends do not lie on it.
CPointList AamaOpeningPart(int upm, const CPointList& folded, CPoint from, CPoint to) {
    CPointList part;
    if (from == to || !GetClosedOutlinePartFwd(upm, folded, from, to, part) || part.size() < 2) part.clear();
    return part;
}

// The point of the part nearest to p; a vertex of the part within the
// limit wins, so that the fold stands where the folded curve turns.
CPoint AamaOnFoldPart(const CPointList& part, CPoint p, double limit) {
    const CPoint on = CAamaWriter::ProjectOnPolyline(part, p);
    CPoint best = on;
    double nearest = limit;
    for (CPoint v : part)
        if (const double d = AamaFoldGap(v, on); d <= nearest) {
            nearest = d;
            best = v;
        }
    return best;
}

// The fold points of the span in the size, on its opening part, in the
// order the span gives them (one per fold; the opening's first end where
// one cannot be found).
CPointList AamaSizeFolds(const AamaFoldSpan& span, int s, const CPointList& part, double limit) {
    CPointList folds;
    if (span.dart) {
        const CPoint from = span.first->GetPosition(s), to = span.second->GetPosition(s);
        const CPoint mid = MidPointRounded(from, to);
        CPointList hits;
        CPoint fold = from;
        if (span.tips[s] != mid && IntersectRayPolyline(span.tips[s], mid, part, hits) > 0) {
            fold = hits.front();
            for (CPoint h : hits)
                if (AamaFoldGap(h, mid) < AamaFoldGap(fold, mid)) fold = h;
        }
        folds.push_back(AamaOnFoldPart(part, fold, limit));
    } else {
        for (CPoint p : span.folds[s]) folds.push_back(AamaOnFoldPart(part, p, limit));
    }
    return folds;
}

// The curve's control point on the opening's end: the one on its point, or
// one at its place; else a new one on its point, inserted where it lies on
// the base size's curve. Null when the end is not on the curve.
CGPCtrlPoint* AamaSeatOpeningEnd(CGPCurve* curve, CGDPoint* point, int base, double tolerance) {
    if (CGPCtrlPoint* c = curve->FindCtrlPointByPoint(point)) return c;
    CPoint foot;
    double distance = 0;
    CGPCtrlPoint* before = nullptr;
    CGPCtrlPoint* on = nullptr;
    CGPCtrlPoint* after = nullptr;
    if (!curve->FindPointSpanCtrl(base, tolerance, point->GetPosition(base), foot, distance, before, on, after))
        return nullptr;
    if (on || !before) return on;
    auto made = std::make_unique<CGPCtrlPoint>(curve);
    // Within a curved span the new point keeps the span a curve.
    const bool curved = (before->m_nKind & kCurveLikeKinds) || (after && (after->m_nKind & kCurveLikeKinds));
    made->m_nKind = curved ? CPK_CURVE : CPK_CORNER;
    made->m_bGraded = 1;
    made->m_pPoint = point;
    CGPCtrlPoint* raw = made.get();
    curve->InsertCtrlPointAfter(curve->GetCtrlPointIndex(before), std::move(made), false);
    return raw;
}

}  // namespace

void CAamaWriter::AddFoldCtrlPoints(CGPattern* piece, CGPCurve* curve) {
    if (!piece || !curve) return;
    const int sizes = m_pStyle->GetSizeCount();
    const int base = m_nBaseSize;
    std::vector<AamaFoldSpan> spans;
    const std::vector<CGPPrimitive*> elements = piece->GetSizeElements(base);
    for (CGPPrimitive* e : elements) {
        const int type = e->GetType();
        if (type == kDart || type == kLinkedDart) AamaDartSpan(e, curve, sizes, spans);
        else if (type == kPleat || type == kLinkedPleat) AamaPleatSpans(e, curve, sizes, spans);
    }
    if (spans.empty()) return;
    // Every size's folded curve, closed, before any opening is rebuilt.
    std::vector<CPointList> folded(sizes);
    for (int s = 0; s < sizes; ++s) {
        curve->GetPoints(s, folded[s]);
        if (folded[s].size() >= 2 && folded[s].back() != folded[s].front()) folded[s].push_back(folded[s].front());
    }
    if (folded[base].size() < 4) return;
    bool changed = false;
    for (const AamaFoldSpan& span : spans) {
        std::vector<CPointList> parts(sizes), keys(sizes);
        for (int s = 0; s < sizes; ++s) {
            const CPoint from = span.first->GetPosition(s), to = span.second->GetPosition(s);
            parts[s] = AamaOpeningPart(m_nUnitsPerMM, folded[s], from, to);
            if (parts[s].empty()) continue;
            keys[s] = AamaSizeFolds(span, s, parts[s], m_dTolerance);
        }
        if (parts[base].empty()) continue;
        // The folds in their order along the base size's opening; one that
        // stands on an end or on the fold before it adds nothing.
        const double limit = m_nUnitsPerMM * 0.1;
        std::vector<std::pair<double, int>> order;
        for (std::size_t i = 0; i < keys[base].size(); ++i) {
            CPointList head;
            if (!GetPolylineHead(m_nUnitsPerMM, parts[base], keys[base][i], head)) continue;
            order.emplace_back(AamaFoldLength(head), static_cast<int>(i));
        }
        std::sort(order.begin(), order.end());
        const double whole = AamaFoldLength(parts[base]);
        std::vector<int> kept;
        double last = 0;
        for (auto [at, i] : order) {
            if (at - last < limit || whole - at < limit) continue;
            kept.push_back(i);
            last = at;
        }
        if (kept.empty()) continue;
        for (int s = 0; s < sizes; ++s) {
            CPointList ordered{span.first->GetPosition(s)};
            if (!keys[s].empty())
                for (int i : kept) ordered.push_back(keys[s][i]);
            ordered.push_back(span.second->GetPosition(s));
            keys[s] = ordered.size() == kept.size() + 2 ? ordered : CPointList();
        }
        CGPCtrlPoint* from = AamaSeatOpeningEnd(curve, span.first, base, m_dTolerance);
        CGPCtrlPoint* to = AamaSeatOpeningEnd(curve, span.second, base, m_dTolerance);
        if (from && to && from != to) {
            RebuildFoldSpan(piece, curve, from, to, parts, keys);
            changed = true;
        }
    }
    if (changed) curve->SetModified(-1);
}

void CAamaWriter::RebuildFoldSpan(CGPattern* piece, CGPCurve* curve, CGPCtrlPoint* from, CGPCtrlPoint* to,
                                  const std::vector<CPointList>& parts, const std::vector<CPointList>& keys) {
    const int base = m_nBaseSize;
    const int sizes = static_cast<int>(keys.size());
    const CPointList& baseKeys = keys[base];
    // Each section from a key to the next, fitted: its inner points are
    // curve points, the keys between the ends are the folds.
    struct NewPoint {
        int kind;
        std::size_t section;
        double share;   // of the section's length, from its start
        CPoint at;
    };
    std::vector<NewPoint> made;
    for (std::size_t j = 0; j + 1 < baseKeys.size(); ++j) {
        CPointList section;
        if (GetPolylinePart(m_nUnitsPerMM, parts[base], baseKeys[j], baseKeys[j + 1], section) && section.size() >= 2) {
            ThinPointList(section);
            CPointList fit{section.front(), section.back()};
            CPointList dense = section;
            if (!FitCurveToPoints(m_nUnitsPerMM, dense, fit, m_dFineTolerance, m_dTolerance, false, CPoint(), false,
                                  CPoint(), false, true))
                fit = section;
            const double length = AamaFoldLength(section);
            for (std::size_t k = 1; k + 1 < fit.size(); ++k) {
                CPointList head;
                double share = 0;
                if (length > 0 && GetPolylineHead(m_nUnitsPerMM, section, fit[k], head))
                    share = AamaFoldLength(head) / length;
                made.push_back({CPK_CURVE, j, share, fit[k]});
            }
        }
        if (j + 2 < baseKeys.size()) made.push_back({CPK_CORNER, j + 1, 0.0, baseKeys[j + 1]});
    }
    // The positions in the other sizes: the folds where the size has them,
    // the curve points at the same share of their section there.
    const CPoint baseStart = keys[base].front();
    std::vector<CGDPoint*> points;
    for (const NewPoint& n : made) {
        CGDPoint* point = AddPiecePoint(piece, n.at);
        for (int s = 0; s < sizes; ++s) {
            if (s == base) continue;
            CPoint at = n.at + (from->GetPos(s) - baseStart);
            if (!keys[s].empty() && n.kind == CPK_CORNER) {
                at = keys[s][n.section];
            } else if (!keys[s].empty()) {
                CPointList section;
                CPoint on;
                if (GetPolylinePart(m_nUnitsPerMM, parts[s], keys[s][n.section], keys[s][n.section + 1], section) &&
                    section.size() >= 2 &&
                    PointAtDistanceOnPolyline(m_nUnitsPerMM, section, section.front(),
                                              AamaFoldLength(section) * n.share, &on))
                    at = on;
            }
            point->SetPosition(s, at);
        }
        points.push_back(point);
    }
    // The control points between the opening's ends give way to the new ones.
    CCtrlPointPtrs ctrl;
    curve->GetCtrlPoints(ctrl);
    const int count = static_cast<int>(ctrl.size());
    std::vector<CGPCtrlPoint*> gone;
    for (int i = (curve->GetCtrlPointIndex(from) + 1) % count; ctrl[i] != to && ctrl[i] != from; i = (i + 1) % count)
        gone.push_back(ctrl[i]);
    for (CGPCtrlPoint* c : gone) curve->RemoveCtrlPoint(c);
    int after = curve->GetCtrlPointIndex(from);
    for (std::size_t i = 0; i < made.size(); ++i) {
        auto c = std::make_unique<CGPCtrlPoint>(curve);
        c->m_nKind = made[i].kind;
        // Placed in every size on that size's folded curve: a rule of its
        // own keeps it there.
        c->m_bGraded = 1;
        c->m_pPoint = points[i];
        after = curve->InsertCtrlPointAfter(after, std::move(c), false);
    }
}
