#include "model/sewing_template/template_path.h"

#include <algorithm>
#include <cmath>

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/sewing_template/design_curve_points.h"

namespace {

// Piece-curve control points that always cut the stitching.
constexpr int kPieceKeyKinds = CPK_CORNER | CPK_SEGMENT_END | CPK_OPENING_START | CPK_OPENING_END;

bool IsSpeedLevel(int speed) { return speed >= 0 && speed <= 3; }

void AddSewingData(CTemplateKeys& out, CPoint p, int speed, const CGCtrlPointRec* record) {
    if (IsSpeedLevel(speed)) {
        out.speeds.emplace_back(p, speed);
        out.Add(p);
    }
    if (record) {
        out.attached.emplace_back(p, record);
        out.Add(p);
    }
}

void CollectPieceCurve(CGPPrimitive* element, int size, bool sewingData, CTemplateKeys& out) {
    auto* curve = dynamic_cast<CGPCurve*>(element);
    if (!curve) return;
    CCtrlPointPtrs points;
    curve->GetCtrlPoints(points);
    for (const CGPCtrlPoint* c : points) {
        if (!c || !c->m_pPoint) continue;
        const CPoint p = c->m_pPoint->GetPosition(size);
        if (c->m_nKind & kPieceKeyKinds) out.Add(p);
        // A piece control point keeps its sewing speed level in its third attribute.
        if (sewingData) AddSewingData(out, p, c->m_nAttr3, c->m_pAttachRec.get());
    }
}

void CollectDesignCurve(CGDPPrimitive* element, int size, bool sewingData, CTemplateKeys& out) {
    std::vector<CDesignCurvePoint> points;
    GetDesignCurvePoints(element, size, points);
    for (const CDesignCurvePoint& c : points) {
        if (c.kind == 1) out.Add(c.pos);
        if (sewingData) AddSewingData(out, c.pos, c.speed, c.record);
    }
}

CPoint RoundedMidPoint(CPoint a, CPoint b) {
    return {RoundToInt((a.x + static_cast<double>(b.x)) / 2.0), RoundToInt((a.y + static_cast<double>(b.y)) / 2.0)};
}

}  // namespace

bool TemplatePointPosition(const CGDPPrimitive* e, int size, CPoint& out) {
    const auto* point = dynamic_cast<const CGDPoint*>(e);
    if (!point) return false;
    out = point->GetPosition(size);
    return true;
}

bool IsNearAxis(CPoint p, CPoint a1, CPoint a2, double tol) {
    CPoint foot;
    ProjectPointOnLine(a1, a2, p, foot);
    double d = 0.0;
    DistanceD(p, foot, d);
    return d < tol;
}

void CTemplateKeys::Add(CPoint p) {
    if (std::find(keys.begin(), keys.end(), p) == keys.end()) keys.push_back(p);
}

void CollectTemplateKeys(const std::vector<const CGQuiltSegment*>& records, int size, bool sewingData,
                         CTemplateKeys& out) {
    for (const CGQuiltSegment* r : records) {
        if (r->m_pCurve) {
            CollectPieceCurve(r->m_pCurve, size, sewingData, out);
        } else if (r->m_pDesignCurve) {
            CollectDesignCurve(r->m_pDesignCurve, size, sewingData, out);
        } else {
            CPoint p;
            if (TemplatePointPosition(r->m_pStart, size, p)) out.Add(p);
            if (TemplatePointPosition(r->m_pEnd, size, p)) out.Add(p);
        }
    }
}

bool UnfoldAcrossAxis(CPointList& path, CPointList& mirror, CPoint a1, CPoint a2, double tol, CPointList& keys) {
    mirror.clear();
    if (path.size() < 2) return false;
    MirrorPointListAboutLine(path, a1, a2, mirror);
    CPointList reversed;
    if (IsNearAxis(path.front(), a1, a2, tol)) {
        const CPoint m = RoundedMidPoint(path.front(), mirror.front());
        keys.push_back(m);
        path.front() = mirror.front() = m;
        ReversePointList(mirror, reversed);
        reversed.insert(reversed.end(), path.begin(), path.end());
        path = std::move(reversed);
    } else if (IsNearAxis(path.back(), a1, a2, tol)) {
        const CPoint m = RoundedMidPoint(path.back(), mirror.back());
        keys.push_back(m);
        path.back() = mirror.back() = m;
        ReversePointList(mirror, reversed);
        path.insert(path.end(), reversed.begin(), reversed.end());
    } else {
        return false;
    }
    mirror.clear();
    return true;
}

void ExtendPathStart(int upm, CPointList& path, int e) {
    if (path.size() < 2 || e == 0) return;
    const CPoint p0 = path[0];
    if (e > 0) {
        const CPoint q = p0 + (p0 - path[1]);
        PointAtDistanceToward(p0, q, e, path[0]);
        return;
    }
    CPoint x;
    if (!PointAtDistanceFromPos(path, 0, std::abs(static_cast<double>(e)), &x) || x == path.back()) return;
    CPointList tail;
    if (GetPolylineTail(upm, path, x, tail) && tail.size() >= 2) path = std::move(tail);
}

void ExtendPathEnd(int upm, CPointList& path, int e) {
    if (path.size() < 2 || e == 0) return;
    const int last = static_cast<int>(path.size()) - 1;
    const CPoint p0 = path[last];
    if (e > 0) {
        const CPoint q = p0 + (p0 - path[last - 1]);
        PointAtDistanceToward(p0, q, e, path[last]);
        return;
    }
    CPoint x;
    if (!PointAtDistanceFromPos(path, last, -std::abs(static_cast<double>(e)), &x) || x == path.front()) return;
    CPointList head;
    if (GetPolylineHead(upm, path, x, head) && head.size() >= 2) path = std::move(head);
}

void RemoveStraightKeys(CPointList& path, const CPointList& keys, const CPointList& exempt) {
    for (CPoint k : keys) {
        if (std::find(exempt.begin(), exempt.end(), k) != exempt.end()) continue;
        const auto it = std::find(path.begin(), path.end(), k);
        if (it == path.end() || it == path.begin() || it + 1 == path.end()) continue;
        if (AreSegmentsParallel(*(it - 1), k, *(it - 1), *(it + 1))) path.erase(it);
    }
}
