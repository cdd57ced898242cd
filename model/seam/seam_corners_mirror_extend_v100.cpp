// Corner rules of seam version 100 that fold one edge's allowance back
// (types 2 and 3) or extend an edge beyond the corner (types 4 to 9).
#include <cmath>

#include "geometry/lines.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/curves/curve_settings.h"
#include "model/seam/corner_frame.h"

namespace {
CLineCoef MirroredLine(CPoint p1, CPoint p2, const CLineCoef& about) {
    CLineCoef l;
    CGPCurve::MirrorLine(p1, p2, about.a, about.b, about.c, l.a, l.b, l.c);
    return l;
}

// The crossing of a line with the raw polygon nearest to p.
bool LineHit(const CLineCoef& l, const CPointList& raw, CPoint p, CPoint& out) {
    CPointList hits;
    IntersectLinePolyline(l.a, l.b, l.c, raw, hits);
    return NearestOf(hits, p, out);
}

bool RayHit(CPoint a, CPoint b, const CPointList& raw, CPoint p, CPoint& out) {
    CPointList hits;
    IntersectRayPolyline(a, b, raw, hits);
    return NearestOf(hits, p, out);
}

// The fold of the outgoing allowance back along the incoming edge (in) or
// the other way round (out). Returns false when a fallback is due.
bool MirrorCorner(const CCornerArgs& c, const CPointList& raw, bool in, int upm, CPointList& out) {
    const CCornerFrame f(c);
    const CLineCoef& edge = in ? f.E1 : f.E2;
    const CLineCoef& own = in ? f.L1 : f.L2;      // offset line that meets the folded one
    CPoint x;
    if (Meet(in ? f.L2 : f.L1, edge, x) != 1) return false;
    CPoint hit;
    if (in ? RayHit(c.P, c.Q, raw, x, hit) : RayHit(c.R, c.Q, raw, x, hit)) x = hit;
    const CLineCoef folded = in ? MirroredLine(f.B1, f.B2, edge) : MirroredLine(f.A1, f.A2, edge);
    CPoint y;
    if (Meet(own, folded, y) != 1) return false;
    const CPoint y2 = Mirrored(y, edge);
    const CLineCoef ownFolded = in ? MirroredLine(f.A1, f.A2, edge) : MirroredLine(f.B1, f.B2, edge);
    CPoint z;
    const int lim = std::max(std::abs((in ? c.wQ1 : c.wQ2) / 4), upm);
    if (LineHit(ownFolded, raw, y2, z) && Distance(z, x) > 3 && Distance(z, y2) < lim) {
        // A curved seam near the corner is folded over as it is.
        CPointList part;
        if (in ? GetClosedOutlinePartBack(upm, raw, z, x, part) : GetClosedOutlinePartBack(upm, raw, x, z, part)) {
            for (CPoint& p : part) p = Mirrored(p, edge);
            out.insert(out.end(), part.begin(), part.end());
            return true;
        }
    }
    if (in) {
        out.push_back(y);
        out.push_back(x);
    } else {
        out.push_back(x);
        out.push_back(y);
    }
    return true;
}
}  // namespace

void CGPCurve::CornerMirrorInV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out) {
    if (CornerGuardHandled(*this, size, c, raw, out, false)) return;
    if (MirrorCorner(c, raw, true, StyleUnitsPerMM(), out)) return;
    CCornerArgs cut = c;
    cut.e = std::max(std::abs(c.wQ1), std::abs(c.wQ2));
    CornerBisectorCutV100(size, cut, raw, out);
}

void CGPCurve::CornerMirrorOutV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out) {
    if (CornerGuardHandled(*this, size, c, raw, out, false)) return;
    if (MirrorCorner(c, raw, false, StyleUnitsPerMM(), out)) return;
    CCornerArgs cut = c;
    cut.e = std::max(std::abs(c.wQ1), std::abs(c.wQ2));
    CornerBisectorCutV100(size, cut, raw, out);
}

namespace {
// Types 4 and 5: the edge continued to where it meets the seam.
enum class ExtendResult { Built, Intersect, TooLong };

ExtendResult ExtendToSeam(const CCornerArgs& c, const CPointList& raw, bool in, CPointList& out) {
    if (!CornerSideHolds(c)) return ExtendResult::Intersect;
    CPointList hits;
    if (IntersectRayPolyline(in ? c.P : c.R, c.Q, raw, hits) == 0) return ExtendResult::Intersect;
    while (hits.size() >= 2) {
        auto it = std::find(hits.begin(), hits.end(), c.Q);
        if (it == hits.end()) break;
        hits.erase(it);
    }
    CPoint hit;
    NearestOf(hits, c.Q, hit);
    if (Distance(hit, c.Q) > 4 * (std::abs(c.wQ1) + std::abs(c.wQ2))) return ExtendResult::TooLong;
    const CCornerFrame f(c);
    if (in) {
        out.push_back(Foot(hit, f.L1));
        out.push_back(hit);
    } else {
        out.push_back(hit);
        out.push_back(Foot(hit, f.L2));
    }
    return ExtendResult::Built;
}
}  // namespace

void CGPCurve::CornerExtendInV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out) {
    if (CornerGuardHandled(*this, size, c, raw, out, false)) return;
    const ExtendResult r = ExtendToSeam(c, raw, true, out);
    if (r != ExtendResult::Built) CornerIntersectV100(size, c, raw, out);
    const bool recorded = r == ExtendResult::TooLong && IsErrorCheckOn(GetType());
    if (recorded) AddPatternError(GetPattern(), size, kErrExtensionTooLong);
    else if (CurveSettings().checkPatternErrors) RemovePatternError(GetPattern(), size, kErrExtensionTooLong);
}

void CGPCurve::CornerExtendOutV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out) {
    if (CornerGuardHandled(*this, size, c, raw, out, false)) return;
    const ExtendResult r = ExtendToSeam(c, raw, false, out);
    if (r != ExtendResult::Built) CornerIntersectV100(size, c, raw, out);
    const bool recorded = r == ExtendResult::TooLong && IsErrorCheckOn(GetType());
    if (recorded) AddPatternError(GetPattern(), size, kErrExtensionTooLong);
    else if (CurveSettings().checkPatternErrors) RemovePatternError(GetPattern(), size, kErrExtensionTooLong);
}

void CGPCurve::CornerExtendInByV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out) {
    if (CornerGuardHandled(*this, size, c, raw, out, true)) return;
    const CCornerFrame f(c);
    const CPoint e = StepFrom(c.Q, c.P, c.Q, c.e);
    const CPoint foot = Foot(e, f.L1);
    out.push_back(foot);
    out.push_back(e);
    CPointList hits;
    CPoint hit;
    if (IntersectSegmentPolyline(foot, e, raw, hits) > 0 && NearestOf(hits, e, hit)) {
        out.back() = hit;
        return;
    }
    if (RayHit(c.P, c.Q, raw, c.Q, hit)) {
        out.push_back(hit);
        return;
    }
    CPoint x;
    out.push_back(Meet(f.E1, f.L2, x) == 1 ? x : StepFrom(c.Q, c.P, c.Q, c.wQ2));
}

void CGPCurve::CornerExtendOutByV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out) {
    if (CornerGuardHandled(*this, size, c, raw, out, true)) return;
    const CCornerFrame f(c);
    CPoint e = StepFrom(c.Q, c.R, c.Q, c.e);
    const CPoint foot = Foot(e, f.L2);
    CPointList hits;
    CPoint hit;
    if (IntersectSegmentPolyline(e, foot, raw, hits) > 0 && NearestOf(hits, e, hit)) {
        e = hit;
    } else if (RayHit(c.R, c.Q, raw, c.Q, hit)) {
        out.push_back(hit);
    } else {
        CPoint x;
        out.push_back(Meet(f.E2, f.L1, x) == 1 ? x : StepFrom(c.Q, c.R, c.Q, c.wQ1));
    }
    out.push_back(e);
    out.push_back(foot);
}

void CGPCurve::CornerExtendInBluntV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out) {
    if (CornerGuardHandled(*this, size, c, raw, out, true)) return;
    const CCornerFrame f(c);
    const CPoint e = StepFrom(c.Q, c.P, c.Q, c.e);
    out.push_back(Foot(e, f.L1));
    out.push_back(e);
    out.push_back(Foot(c.Q, f.L2));
}

void CGPCurve::CornerExtendOutBluntV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out) {
    if (CornerGuardHandled(*this, size, c, raw, out, true)) return;
    const CCornerFrame f(c);
    const CPoint e = StepFrom(c.Q, c.R, c.Q, c.e);
    out.push_back(Foot(c.Q, f.L1));
    out.push_back(e);
    out.push_back(Foot(e, f.L2));
}
