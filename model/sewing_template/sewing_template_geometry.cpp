// The template's path: its line records chained into one polyline per
// size, the motif stitches of a sewing line along it, and the guide paths
// resampled at a fixed step.
#include <algorithm>
#include <cmath>

#include "geometry/curve_fitting.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/sewing_template/sewing_template.h"
#include "model/sewing_template/template_path.h"
#include "model/design_element.h"
#include "model/sewing_template/design_curve_points.h"

namespace {

// A damaged path kilometres long, or a huge motif, would otherwise make
// millions of points.
constexpr int kMaxMotifCopies = 100000;
constexpr int kMaxMotifPoints = 2000000;
// No guide path needs finer division than this per segment.
constexpr int kMaxResamplePieces = 100000;

// The part of the record's curve from S to E, or the straight S-E when it
// cannot be cut from the curve.
void RecordPart(const CGQuiltSegment& r, int size, int upm, CPoint s, CPoint e, CPointList& out) {
    CPointList curve, part;
    if (r.m_pCurve) {
        r.m_pCurve->GetPoints(size, curve);
        GetClosedOutlinePart(upm, curve, s, e, part);
    } else {
        r.m_pDesignCurve->CalcPoints(size, curve);
        if (IsClosedDesignCurve(r.m_pDesignCurve)) GetClosedOutlinePart(upm, curve, s, e, part);
        else GetPolylinePart(upm, curve, s, e, part);
    }
    if (part.size() < 2) part = {s, e};
    out.insert(out.end(), part.begin(), part.end());
}

// The whole closed piece curve from its own first point, closed.
void WholeCurve(CGPPrimitive* curve, int size, CPointList& out) {
    CPointList c;
    curve->GetPoints(size, c);
    if (c.size() >= 3 && c.front() != c.back()) c.push_back(c.front());
    out.insert(out.end(), c.begin(), c.end());
}

// One copy of the motif from `from`, turned and scaled so that its last
// point lands on `to`.
void PlaceMotif(const CPointList& motif, CPoint from, CPoint to, CPointList& out) {
    CPointList copy;
    OffsetPointList(motif, from.x - motif.front().x, from.y - motif.front().y, copy);
    ScaleRotatePointList(from, copy.back(), to, copy, copy);
    out.insert(out.end(), copy.begin(), copy.end());
}

// Every step between minStep and maxStep: too short steps are dropped, too
// long ones halved until they fit. Each halving shortens the step, so the
// loop ends for any maxStep of at least one unit.
CPointList SpaceStitches(const CPointList& in, double minStep2, double maxStep2) {
    CPointList out;
    std::vector<CPoint> pending(in.rbegin(), in.rend());
    while (!pending.empty()) {
        const CPoint p = pending.back();
        if (out.empty()) {
            out.push_back(p);
            pending.pop_back();
            continue;
        }
        const CPoint z = out.back();
        const double dx = p.x - static_cast<double>(z.x), dy = p.y - static_cast<double>(z.y);
        const double d2 = dx * dx + dy * dy;
        if (d2 < minStep2) {
            pending.pop_back();
        } else if (d2 > maxStep2) {
            pending.push_back({RoundToInt(z.x + dx / 2.0), RoundToInt(z.y + dy / 2.0)});
        } else {
            out.push_back(p);
            pending.pop_back();
        }
    }
    return out;
}

// Each segment divided into about d / step equal pieces.
void Resample(CPointList& list, int step) {
    if (step < 1) return;
    CPointList out;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        const CPoint a = list[i], b = list[i + 1];
        double d = 0.0;
        DistanceD(a, b, d);
        const int k = std::min(RoundToInt(d / step), kMaxResamplePieces);
        out.push_back(a);
        for (int j = 1; j < k; ++j) {
            CPoint p;
            PointAtDistanceToward(a, b, j * d / k, p);
            out.push_back(p);
        }
        out.push_back(b);
    }
    if (list.size() == 1) out = list;
    RemoveDuplicatePoints(out);
    list = std::move(out);
}

}  // namespace

void CGPLaserTemplate::GetLinePoints(int size, CPointList& out) const {
    out.clear();
    const int upm = Upm();
    for (const auto& r : m_segments) {
        CPoint s, e;
        // A record whose points are gone (a damaged file) adds nothing.
        if (!TemplatePointPosition(r->m_pStart, size, s) || !TemplatePointPosition(r->m_pEnd, size, e)) continue;
        if (r->m_pCurve && r->m_pStart == r->m_pEnd) WholeCurve(r->m_pCurve, size, out);
        else if (r->m_pCurve || r->m_pDesignCurve) RecordPart(*r, size, upm, s, e, out);
        else out.insert(out.end(), {s, e});
    }
    RemoveDuplicatePoints(out);
    if (m_p.reversed) std::reverse(out.begin(), out.end());
}

void CGPLaserTemplate::CalcStitchPoints(int size) {
    if (!ValidSize(size) || size >= static_cast<int>(m_cache.size())) return;
    CTemplateSizeCache& c = m_cache[size];
    RemoveDuplicatePoints(m_p.motif);
    c.stitch.clear();
    c.mirrorStitch.clear();
    const CPointList& motif = m_p.motif;
    if (motif.size() < 2) return;

    const int upm = Upm();
    const double tol = upm * 0.05, unit = upm * 1.0;
    CPoint a1, a2;
    const bool axis = SymmetryAxis(size, a1, a2);
    CPointList path, mirror;
    GetLinePoints(size, path);
    CTemplateKeys keys;
    const bool unfolded = axis && UnfoldAcrossAxis(path, mirror, a1, a2, tol, keys.keys);
    RemoveDuplicatePoints(path);
    RemoveDuplicatePoints(mirror);
    if (path.size() < 2) return;
    for (CPointList* list : {&path, &mirror}) {
        ExtendPathStart(upm, *list, GetStartExtend(size));
        ExtendPathEnd(upm, *list, GetEndExtend(size));
    }

    std::vector<const CGQuiltSegment*> records;
    for (const auto& r : m_segments) records.push_back(r.get());
    CollectTemplateKeys(records, size, false, keys);
    if (unfolded) {
        const CPointList own = keys.keys;
        for (auto it = own.rbegin(); it != own.rend(); ++it) keys.keys.push_back(MirrorPointAboutLine(it->x, it->y, a1, a2));
    }
    RemoveStraightKeys(path, keys.keys, {});

    double chord = 0.0;
    DistanceD(motif.front(), motif.back(), chord);
    const bool shortMotif = chord < unit;
    std::vector<CPointList> parts;
    SplitPolylineAtPoints(path, keys.keys, parts);
    for (const CPointList& part : parts) {
        if (part.size() < 2) continue;
        double length = 0.0;
        PolylineLengthD(part, length);
        const int most = std::max(1, std::min(kMaxMotifCopies, kMaxMotifPoints / static_cast<int>(motif.size())));
        const int n = std::min(RoundToInt(length / (shortMotif ? unit : chord)), most);
        if (n <= 1) {
            PlaceMotif(motif, part.front(), part.back(), c.stitch);
            continue;
        }
        const double step = length / n;
        CPoint d = part.front();
        for (int j = 0; j < n; ++j) {
            CPoint next = part.back();
            if (j + 1 < n) PointAtDistanceFromPos(part, 0, (j + 1) * step, &next);
            CPoint target = next;
            if (shortMotif) PointAtDistanceOnPolyline(upm, part, d, chord, &target);
            PlaceMotif(motif, d, target, c.stitch);
            d = next;
        }
    }
    RemoveDuplicatePoints(c.stitch);
    const double minStep = upm * 0.1, maxStep = upm * 12.1;
    c.stitch = SpaceStitches(c.stitch, minStep * minStep, maxStep * maxStep);
    if (axis && mirror.size() >= 2) MirrorPointListAboutLine(c.stitch, a1, a2, c.mirrorStitch);
}

void CGPLaserTemplate::GetResampledGuidePath(int size, CPointList& out) {
    out.clear();
    if (m_p.mode == kTemplateCircleMark || m_p.mode == kTemplateSquareMark || !Fresh(size)) return;
    out = m_cache[size].guide;
    Resample(out, RoundToInt(Upm() * 0.8));
}

void CGPLaserTemplate::GetResampledMirrorGuidePath(int size, CPointList& out) {
    out.clear();
    if (!Fresh(size)) return;
    out = m_cache[size].mirrorGuide;
    if (out.size() < 2) return;
    int step = m_p.stitchLengths.empty() ? 0 : *std::max_element(m_p.stitchLengths.begin(), m_p.stitchLengths.end());
    if (Upm() * 0.1 > step) step = RoundToInt(Upm() * 2.5);
    Resample(out, step);
}
