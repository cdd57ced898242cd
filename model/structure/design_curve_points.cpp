// The polyline of a structure curve for one size, built segment by segment
// from its control points, and the separate pieces of the pen styles that
// draw it as dashes, circles or a repeated motif.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "geometry/arcs.h"
#include "geometry/bounds.h"
#include "geometry/dashing.h"
#include "geometry/locate.h"
#include "geometry/motif_lines.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_arrays.h"
#include "geometry/polylines.h"
#include "geometry/splines.h"
#include "geometry/units.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

bool IsCurveKind(int kind) { return kind == 2 || kind == 4 || kind == 8; }

// Copies placed by spacing are capped so that a tiny spacing on a long
// curve cannot ask for millions of figures.
constexpr std::int64_t kMaxCurveMotifCopies = 100000;

int UnitsPerMM(const CGDPPrimitive& e) {
    const CGStyle* style = e.GetStyle();
    return style ? style->GetUnitsPerMM() : 100;
}

// |v| without overflow, 0 standing for the default.
int PieceValue(int v, int fallback) {
    const std::int64_t a = std::llabs(static_cast<std::int64_t>(v));
    if (a == 0) return fallback;
    return static_cast<int>(std::min<std::int64_t>(a, INT_MAX));
}

void CloseCurveList(CPointList& list) {
    if (!list.empty() && list.back() != list.front()) list.push_back(list.front());
}

}  // namespace

// ---- Segments ----

int CGDCurve::GetSegmentStart(int& start) const {
    const int n = GetCtrlPointCount();
    const int head = n > 0 ? 0 : kNoCtrlPos;
    start = head;
    if (!m_closed) return head;
    bool onlySpline = true, onlyArc = true, onlyStraight = true;
    for (const auto& cp : m_ctrlPoints) {
        if (cp->kind == 1 || cp->kind == 8) onlySpline = false;
        if (cp->kind == 1 || cp->kind == 2 || cp->kind == 4) onlyArc = false;
        if (IsCurveKind(cp->kind)) onlyStraight = false;
    }
    start = kNoCtrlPos;
    if (onlySpline || onlyArc || onlyStraight) return head;   // taken whole
    // Start at a corner where a straight run meets a curved one.
    int prevKind = m_ctrlPoints[n - 1]->kind;
    for (int i = 0; i < n; ++i) {
        const int kind = m_ctrlPoints[i]->kind;
        if (kind != 1 && prevKind == 1) {
            start = (i + n - 1) % n;
            break;
        }
        if (kind == 1 && prevKind != 1) {
            start = i;
            break;
        }
        prevKind = kind;
    }
    return start != kNoCtrlPos ? start : head;
}

int CGDCurve::GetNextSegment(int start, int& pos, CtrlPointList& out) const {
    const int n = GetCtrlPointCount();
    if (pos < 0 || pos >= n) return 0;
    out.clear();
    if (start == kNoCtrlPos) {
        // The closed curve taken whole.
        GetCtrlPoints(out);
        pos = kNoCtrlPos;
        auto all = [&](auto test) { return std::all_of(out.begin(), out.end(), [&](auto* c) { return test(c->kind); }); };
        if (all([](int k) { return k == 2 || k == 4; })) return kSegClosedSpline;
        if (all([](int k) { return k == 8; })) return kSegCircle;
        return kSegClosedStraight;
    }
    int arcCount = 0;
    bool curved = false, hasKind4 = false, done = false;
    auto takeCurved = [&](CGDCtrlPoint* c, int at) {
        out.push_back(c);
        pos = at;
        curved = true;
        if (c->kind == 4) hasKind4 = true;
        if (c->kind == 8) ++arcCount;
    };
    int it = pos;
    out.push_back(m_ctrlPoints[it].get());
    it = (it + 1) % n;
    // Each step looks at one further point: a whole turn ends the segment
    // even when kinds that never close it leave the walk going round.
    for (int steps = 0; !done; ++steps) {
        if (steps > n) {
            pos = kNoCtrlPos;
            break;
        }
        const int prevKind = out.back()->kind;
        CGDCtrlPoint* current = m_ctrlPoints[it].get();
        const int curPos = it;
        it = (it + 1) % n;
        const int curKind = current->kind;
        if (prevKind == 1 && curKind == 1) {
            out.push_back(current);
            pos = curPos;
        } else if (prevKind == 1 && IsCurveKind(curKind)) {
            if (out.size() > 1) done = true;
            else takeCurved(current, curPos);
        } else if (IsCurveKind(prevKind) && curKind == 1) {
            out.push_back(current);
            pos = curPos;
            done = true;
        } else if (IsCurveKind(prevKind) && IsCurveKind(curKind)) {
            takeCurved(current, curPos);
        }
        if (done) {
            if (m_closed ? pos == start : pos == n - 1) pos = kNoCtrlPos;
        } else if (m_closed ? pos == start : it == start) {
            done = true;
            pos = kNoCtrlPos;
        }
    }
    if (out.size() == 2) return kSegStraight;
    if (arcCount == 1) return kSegArc;
    if (curved) return hasKind4 ? kSegSplineB : kSegSpline;
    return kSegStraight;
}

void CGDCurve::CalcSegmentPoints(int type, int size, const CtrlPointList& segment, CPointList& out) const {
    out.clear();
    if (segment.empty()) return;
    const double step = UnitsPerMM(*this) * 0.05;
    CPointList list;
    for (const CGDCtrlPoint* cp : segment) list.push_back(PositionOf(cp->designPoint, size));
    switch (type) {
    case kSegSpline:
    case kSegSplineB: {
        const CGDPoint* ts = segment.front()->startTangentPoint;
        const CGDPoint* te = segment.back()->endTangentPoint;
        SplineThroughPoints(list, false, step, out, ts != nullptr, PositionOf(ts, size), te != nullptr,
                            PositionOf(te, size), type == kSegSplineB);
        break;
    }
    case kSegClosedSpline:
        list.push_back(list.front());
        SplinePoints(list, true, step, out, true);
        if (!out.empty()) out.push_back(out.front());
        break;
    case kSegStraight:
        out = list;
        break;
    case kSegClosedStraight:
        list.push_back(list.front());
        out = list;
        break;
    case kSegArc:
        // An arc needs three points; fewer stay a straight run.
        if (list.size() < 3) out = list;
        else ArcThrough3PointsToPolylineEx(list[0], list[1], list[2], out, step);
        break;
    case kSegCircle:
        // A circle through fewer than three points has no shape.
        if (list.size() < 3) break;
        ArcThrough3PointsToPolyline(list[0], list[1], list[2], out, step);
        if (!out.empty()) out.push_back(out.front());
        break;
    default:
        break;
    }
}

bool CGDCurve::IsSingleSegment(int& type) const {
    int start = kNoCtrlPos;
    int pos = GetSegmentStart(start);
    CtrlPointList segment;
    const int first = GetNextSegment(start, pos, segment);
    if (first == 0 || GetNextSegment(start, pos, segment) != 0) return false;
    type = first;
    return true;
}

// ---- The polyline ----

bool CGDCurve::CalcPoints(int size, CPointList& out) {
    out.clear();
    if (size < 0 || size >= GetSizeCount()) return true;
    ResizeCaches();
    if (!IsModified(size)) {
        out = m_points[size];
        return true;
    }
    int start = kNoCtrlPos;
    int pos = GetSegmentStart(start);
    CtrlPointList segment;
    CPointList piece;
    int type = GetNextSegment(start, pos, segment);
    do {
        CalcSegmentPoints(type, size, segment, piece);
        out.insert(out.end(), piece.begin(), piece.end());
        type = GetNextSegment(start, pos, segment);
    } while (type != 0);
    // Neighbouring segments share their boundary point.
    RemoveDuplicatePoints(out);
    m_points[size] = out;
    ClearModified(size);
    const CGStyle* style = GetStyle();
    if (style && size == style->GetBaseSize()) {
        m_baseRect = GetPointListRect(out);
        if (!m_baseRect.IsRectEmpty()) m_baseRect.InflateRect(1, 1);
        m_viewCacheValid = 0;
    }
    if (m_decorKind != kDecorNone) CalcDecoratedPoints(size);
    const int upm = UnitsPerMM(*this);
    m_pieceLength = PieceValue(m_pieceLength, upm * 10);
    m_pieceSpacing = PieceValue(m_pieceSpacing, upm * 10);
    CalcPieces(size, out);
    return true;
}

void CGDCurve::CalcBasePoints() {
    const CGStyle* style = GetStyle();
    if (!style) return;
    SetModified(style->GetBaseSize());
    CPointList scratch;
    CalcPoints(style->GetBaseSize(), scratch);
}

void CGDCurve::CalcPieces(int size, const CPointList& polyline) {
    if (m_penStyle != kPenDashes && m_penStyle != kPenCircles && m_penStyle != kPenMotif) return;
    const int upm = UnitsPerMM(*this);
    std::vector<CPointList> lists;
    std::vector<CPointList>& pieces = m_pieces[size];
    pieces.clear();
    if (m_penStyle == kPenDashes) {
        DashPolyline(upm, polyline, m_pieceLength, m_pieceSpacing, lists);
        for (CPointList& l : lists)
            if (l.size() >= 2) pieces.push_back(std::move(l));
        return;
    }
    if (m_penStyle == kPenCircles) {
        CircleChainAlongPolyline(polyline, m_pieceLength, m_pieceSpacing, upm * 0.05, lists);
        for (CPointList& l : lists) {
            if (l.size() < 3) continue;
            CloseCurveList(l);
            pieces.push_back(std::move(l));
        }
        return;
    }
    if (m_param.placementMode == kMotifContinuous) {
        RepeatMotifAlongPolyline(polyline, m_closed != 0, m_param.motifShapes, m_param.motifAnchor, m_param.refHeight,
                                 m_param.spacing, m_param.fitFlag != 0, lists);
    } else if (m_param.placementMode == kMotifByCount || m_param.placementMode == kMotifBySpacing) {
        std::vector<CGDCurveParam> copies;
        PlaceMotifCopies(polyline, m_closed != 0, copies);
        for (const CGDCurveParam& c : copies) AppendPolylineArray(c.motifShapes, lists);
    }
    if (lists.empty()) {
        // Without a figure the curve still shows as its plain line.
        CPointList whole = polyline;
        if (m_closed && whole.size() >= 3) CloseCurveList(whole);
        pieces.push_back(std::move(whole));
        return;
    }
    for (CPointList& l : lists)
        if (l.size() >= 2) pieces.push_back(std::move(l));
}

// ---- Motif copies ----

namespace {

void MoveShapes(std::vector<CPointList>& shapes, int dx, int dy) {
    for (CPointList& l : shapes)
        for (CPoint& p : l) p = CPoint(p.x + dx, p.y + dy);
}

double Finite(double v) { return std::isfinite(v) ? v : 1.0; }

}  // namespace

void CGDCurve::PlaceMotifCopies(const CPointList& polyline, bool closed, std::vector<CGDCurveParam>& copies) const {
    copies.clear();
    if (polyline.size() < 2) return;
    CPointList work = polyline;
    if (closed) CloseCurveList(work);
    double length = 0;
    PolylineLengthD(work, length);
    const CGDCurveParam& r = m_param;
    // Distances of the copies along the line; -1 and -2 stand for its ends.
    std::vector<double> at;
    if (r.placementMode == kMotifByCount) {
        const std::int64_t n = std::clamp<std::int64_t>(std::llabs(static_cast<std::int64_t>(r.copyCount)), 2,
                                                        kMaxCurveMotifCopies);
        const double h = closed ? length / n : length / (n - 1);
        for (std::int64_t i = 0; i < n; ++i) at.push_back(!closed && i == 0 ? -1 : !closed && i == n - 1 ? -2 : i * h);
    } else if (r.placementMode == kMotifBySpacing) {
        if (r.spacing == 0) {
            at.push_back(-1);
        } else {
            const double h = static_cast<double>(std::llabs(static_cast<std::int64_t>(r.spacing)));
            const std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(length / h) + 1, kMaxCurveMotifCopies);
            for (std::int64_t i = 0; i < n; ++i) at.push_back(i * h);
        }
    } else {
        return;
    }
    // Extent of the figure.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const CPointList& l : r.motifShapes)
        for (const CPoint& p : l) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    const double w0 = minX <= maxX ? std::abs(double(maxX) - minX) : 0.0;
    const double h0 = minY <= maxY ? std::abs(double(maxY) - minY) : 0.0;
    const int n = static_cast<int>(at.size());
    const double sx0 = Finite(r.startScaleX), sy0 = Finite(r.startScaleY);
    const double dx = n > 1 ? (Finite(r.endScaleX) - sx0) / (n - 1) : 0.0;
    const double dy = n > 1 ? (Finite(r.endScaleY) - sy0) / (n - 1) : 0.0;
    const int upm = UnitsPerMM(*this);
    double sx = sx0, sy = sy0;
    copies.reserve(at.size());
    for (int i = 0; i < n; ++i) {
        CGDCurveParam c = r;
        CPoint place;
        if (at[i] == -1) place = work.front();
        else if (at[i] == -2) place = work.back();
        else PointAtDistanceFromPos(work, 0, at[i], &place);
        c.motifAnchor = place;
        if (place != r.motifAnchor) MoveShapes(c.motifShapes, place.x - r.motifAnchor.x, place.y - r.motifAnchor.y);
        if (i == 0) {
            sx = sx0;
            sy = sy0;
        } else if (i == n - 1) {
            sx = Finite(r.endScaleX);
            sy = Finite(r.endScaleY);
        } else {
            sx += dx;
            sy += dy;
        }
        c.startScaleX = sx;
        c.startScaleY = sy;
        // A figure without height (or width) keeps that extent: it cannot be
        // stretched to a target size across it.
        double baseW = w0, baseH = h0;
        if (r.refHeight != 0) {
            baseH = std::abs(double(r.refHeight));
            baseW = h0 > 0 ? RoundToInt(baseH * w0 / h0) : w0;
        }
        const int targetW = RoundToInt(baseW * sx), targetH = RoundToInt(baseH * sy);
        const bool scaleX = w0 > 0 && std::abs(w0 - targetW) > upm;
        const bool scaleY = h0 > 0 && std::abs(h0 - targetH) > upm;
        if (scaleX || scaleY) {
            const CPoint before = c.motifAnchor;
            auto scaled = [&](CPoint p) {
                return CPoint(scaleX ? RoundToInt(p.x * targetW / w0) : p.x, scaleY ? RoundToInt(p.y * targetH / h0) : p.y);
            };
            for (CPointList& l : c.motifShapes)
                for (CPoint& p : l) p = scaled(p);
            const CPoint after = scaled(before);
            // Scaled about the placement point.
            if (after != before) MoveShapes(c.motifShapes, before.x - after.x, before.y - after.y);
        }
        copies.push_back(std::move(c));
    }
}
