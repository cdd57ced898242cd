// Stitch lines of a size: the topstitching that a control point's stitch
// record asks for, as line records parallel to the outline, solid, dashed or
// cut into custom dashes, with an optional decoration curve.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/clipping.h"
#include "geometry/dashing.h"
#include "geometry/locate.h"
#include "geometry/offset.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/decoration_limits.h"

namespace {
// Which lines a line-type code draws and which of them are dashed (1).
struct LineSet {
    int code;
    int count;
    int dashed[3];
};
constexpr LineSet kLineSets[] = {
    {1, 1, {0}},        {2, 1, {1}},        {4, 2, {1, 1}},     {8, 2, {1, 0}},     {16, 2, {0, 1}},
    {32, 2, {0, 0}},    {64, 3, {1, 1, 1}}, {128, 3, {1, 1, 0}}, {256, 3, {1, 0, 1}}, {512, 3, {1, 0, 0}},
    {1024, 3, {0, 1, 1}}, {2048, 3, {0, 1, 0}}, {4096, 3, {0, 0, 1}}, {8192, 3, {0, 0, 0}},
};

const LineSet* FindLineSet(int code) {
    for (const LineSet& s : kLineSets)
        if (s.code == code) return &s;
    return nullptr;
}

bool ValidDecor(int d) { return d == 0 || d == 1 || d == 2 || d == 4 || d == 8; }

CPointList Closed(CPointList list) {
    if (!list.empty() && list.back() != list.front()) list.push_back(list.front());
    return list;
}

CPointList OffsetStitchLine(const CPointList& line, double w0, double w1, bool side) {
    CPointList in = line, out;
    OffsetPolylineVarWidth(in, w0, w1, side, out, 0.0);
    return out;
}

// Pieces of the line inside the outline.
std::vector<CPointList> Clip(int upm, const CPointList& line, const CPointList& outline) {
    CPointList in = line;
    std::vector<CPointList> pieces;
    ClipPolylineToOutline(upm, in, outline, pieces);
    return pieces;
}

// Extends the start (atEnd false) or the end of a line that stops inside the
// outline straight on until it meets the outline.
void ExtendToOutline(int upm, CPointList& line, const CPointList& closedOutline, bool atEnd) {
    if (line.size() < 2) return;
    const CPoint end = atEnd ? line.back() : line.front();
    CPointList head;
    if (GetPolylineHead(upm, closedOutline, end, head)) return;   // already on the outline
    CPoint x;
    PointAtDistanceFromPosExtrapolated(upm, line, atEnd ? static_cast<int>(line.size()) - 1 : 0, atEnd ? upm : -upm, &x);
    CPointList hits;
    if (IntersectRayPolyline(end, x, closedOutline, hits) == 0) return;
    CPoint best = hits[0];
    for (const CPoint& h : hits)
        if (Distance(h, end) < Distance(best, end)) best = h;
    if (best == end) return;
    if (atEnd) line.push_back(best);
    else line.insert(line.begin(), best);
}

void AppendRecord(CCurveLineList& out, int kind, const CPointList& pts, CGPCtrlPoint* from, CGPCtrlPoint* to) {
    if (pts.size() >= 2) out.push_back(CCurveLineRec{kind, pts, from, to});
}

// Replaces the dashed records built since first by pieces of dash and gap,
// after the other records, the last dashed record's pieces first. A line
// that would take more dashes than any line is laid with gets longer ones.
void CutDashes(int upm, const CStitchHalf& h, CCurveLineList& out, size_t first) {
    if (!h.dashOn || !h.dash || !h.gap || first >= out.size()) return;
    CCurveLineList kept(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(first));
    std::vector<const CCurveLineRec*> dashed;
    for (size_t k = first; k < out.size(); ++k) {
        if (out[k].kind == 0) kept.push_back(out[k]);
        else dashed.push_back(&out[k]);
    }
    for (auto it = dashed.rbegin(); it != dashed.rend(); ++it) {
        const CCurveLineRec& rec = **it;
        const double period = std::abs(double(h.dash)) + std::abs(double(h.gap));
        double length = 0;
        PolylineLengthD(rec.points, length);
        const double scale = std::isfinite(length) ? BoundedDecorationPeriod(period, length) / period : 1.0;
        const int dash = RoundToInt(std::min(std::abs(double(h.dash)) * scale, 1e9));
        const int gap = RoundToInt(std::min(std::abs(double(h.gap)) * scale, 1e9));
        std::vector<CPointList> dashes;
        DashPolyline(upm, rec.points, dash, gap, dashes);
        for (const CPointList& d : dashes) AppendRecord(kept, 0, d, rec.from, rec.to);
    }
    out = std::move(kept);
}
}  // namespace

void CGPCurve::CalcStitchLines(int size) {
    if (!ValidCacheSize(size)) return;
    CCurveLineList& recs = m_cache[size].lineRecs;
    recs.clear();
    std::vector<CGPCtrlPoint*> points;
    for (auto& p : m_listCtrlPoints) {
        CGPStitchRec* s = p->m_pStitchRec.get();
        if (!s) continue;
        for (int h = 0; h < 2; ++h) {
            CStitchHalf& half = s->Half(h);
            if (half.lineType != 0 && !FindLineSet(half.lineType)) half.lineType = 0;
            if (!ValidDecor(half.decor)) half.decor = 0;
            half.length = std::abs(half.length);
        }
        points.push_back(p.get());
    }
    CCurveLineList built;
    if (points.size() == 1) {
        const CGPStitchRec& s = *points[0]->m_pStitchRec;
        if ((s.m_out.use && s.m_out.length == 0) || (s.m_in.use && s.m_in.length == 0)) {
            BuildClosedStitch(size, points[0], built);
            recs = built;
            return;
        }
    }
    for (size_t i = 0; i < points.size(); ++i) {
        const CGPStitchRec& s = *points[i]->m_pStitchRec;
        if (s.m_in.use && s.m_in.length > 0) {
            BuildStitchHalf(size, points[i], nullptr, 0, built);
            recs.insert(recs.end(), built.begin(), built.end());
        }
        if (s.m_out.use) {
            BuildStitchHalf(size, points[i], s.m_out.length > 0 ? nullptr : points[(i + 1) % points.size()], 1, built);
            recs.insert(recs.end(), built.begin(), built.end());
        }
    }
}

void CGPCurve::BuildStitchHalf(int size, CGPCtrlPoint* p, CGPCtrlPoint* next, int half, CCurveLineList& out) {
    out.clear();
    if (!p || !p->m_pStitchRec || !ValidCacheSize(size)) return;
    const CStitchHalf& h = p->m_pStitchRec->Half(half);
    if ((h.lineType == 0 && h.decor == 0) || !h.use) return;
    int length = half ? h.length : -h.length;
    int a2 = 0, b2 = 0, c2 = 0;
    if (half && length == 0) {
        if (!next || !next->m_pStitchRec || !next->m_pStitchRec->m_in.use) return;
        a2 = next->m_pStitchRec->m_in.offset;
        b2 = next->m_pStitchRec->m_in.spacing1;
        c2 = next->m_pStitchRec->m_in.spacing2;
    } else {
        next = nullptr;
    }
    const int t = h.lineType;
    const int inside = h.offset != 0 ? h.offset >= 0 : (t >= 4 ? h.spacing1 >= 0 : 1);
    const bool side = !inside;
    const int upm = StyleUnitsPerMM();
    const CPointList& outline = m_cache[size].points;
    CPointList line1, line2, line3;
    const bool ok = next ? BuildStitchBetween(outline, p->GetPos(size), next->GetPos(size), h.offset, a2, inside, h.mode, line1)
                         : BuildStitchByLength(size, outline, p, nullptr, h.offset, inside, length, h.mode, line1);
    if (!ok) return;
    auto inner = [&](CPointList line) {
        if (inside && line.size() >= 2) {
            const std::vector<CPointList> pieces = Clip(upm, line, outline);
            if (!pieces.empty()) line = pieces.front();
        }
        return line;
    };
    if (t >= 4) line2 = inner(OffsetStitchLine(line1, std::abs(h.spacing1), std::abs(next ? b2 : h.spacing1), side));
    if (t >= 64) line3 = inner(OffsetStitchLine(line2, std::abs(h.spacing2), std::abs(next ? c2 : h.spacing2), side));
    CPointList decoration;
    if (h.decor != 0) {
        CPointList base = t <= 2 ? line1
                          : t <= 32 ? OffsetStitchLine(line1, std::abs(h.spacing1) / 2, std::abs(next ? b2 : h.spacing1) / 2, side)
                                    : line2;
        int mode = 1;
        if (h.decor == 8) {
            mode = inside ? 4 : 2;
            base = line1;
        }
        BuildDecorationLine(size, h.decor, mode, std::abs(h.decor1), std::abs(h.decor2), base, decoration);
    }
    if (const LineSet* set = FindLineSet(t)) {
        const CPointList* lines[3] = {&line1, &line2, &line3};
        for (int k = 0; k < set->count; ++k) AppendRecord(out, set->dashed[k], *lines[k], p, next);
    }
    if (h.decor != 0 && decoration.size() >= 2) {
        if (inside)
            for (const CPointList& piece : Clip(upm, decoration, outline)) AppendRecord(out, 0, piece, p, next);
        else
            AppendRecord(out, 0, decoration, p, next);
    }
    CutDashes(upm, h, out, 0);
}

bool CGPCurve::BuildStitchBetween(const CPointList& o, CPoint p0, CPoint p1, int d0, int d1, int inside, int mode,
                                  CPointList& out) const {
    out.clear();
    d0 = std::abs(d0);
    d1 = std::abs(d1);
    if (o.size() < 3 || p0 == p1) return false;
    const int i0 = FindVertex(o, p0), i1 = FindVertex(o, p1);
    if (i0 < 0 || i1 < 0) return false;   // both ends must be outline vertices
    CPointList part;
    for (int k = i0; k != i1; k = (k + 1) % static_cast<int>(o.size())) part.push_back(o[k]);
    if (part.empty() || part.back() != p1) part.push_back(p1);
    if (d0 == 0 && d1 == 0) {
        out = part;
        return true;
    }
    out = OffsetStitchLine(part, d0, d1, !inside);
    if (out.size() < 2) return false;
    const int upm = StyleUnitsPerMM();
    const CPointList oc = Closed(o);
    if (inside && mode == 0) {
        ExtendToOutline(upm, out, oc, false);
        ExtendToOutline(upm, out, oc, true);
    }
    if (inside) {
        const std::vector<CPointList> pieces = Clip(upm, out, oc);
        if (pieces.empty()) {
            out.clear();
            return false;
        }
        out = pieces.front();
    }
    return true;
}

bool CGPCurve::BuildStitchByLength(int size, const CPointList& o, CGPCtrlPoint* p, CGPCtrlPoint* e, int d, int inside,
                                   int length, int mode, CPointList& out) const {
    out.clear();
    if (o.size() <= 2 || !p || p == e || length == 0) return false;
    const bool forward = length >= 0;
    const int upm = StyleUnitsPerMM();
    const double len = std::abs(double(length));
    const CPoint pp = p->GetPos(size);
    if (d == 0) {
        const int at = FindVertex(o, pp);
        if (at < 0) return false;
        CPointList ring(o.begin() + at, o.end());
        ring.insert(ring.end(), o.begin(), o.begin() + at);
        ring.push_back(ring.front());
        if (!forward) std::reverse(ring.begin(), ring.end());
        CPoint cut;
        if (PointAtDistanceFromPos(ring, 0, len, &cut) && GetPolylineHead(upm, ring, cut, out)) return true;
        out = ring;
        return true;
    }
    const CGPCtrlPoint* from = e ? e : p;
    const int n = GetCtrlPointCount(), at = GetCtrlPointIndex(from);
    if (at < 0) return false;
    CGPCtrlPoint* f = m_listCtrlPoints[((at + (length > 0 ? 1 : -1)) % n + n) % n].get();
    if (f == p) return false;
    CPointList part;
    if (!(forward ? GetClosedOutlinePart(upm, o, pp, f->GetPos(size), part)
                  : GetClosedOutlinePart(upm, o, f->GetPos(size), pp, part)))
        return false;
    const bool side = d < 0;
    CPointList line = OffsetStitchLine(part, std::abs(d), std::abs(d), side);
    if (!forward) std::reverse(line.begin(), line.end());
    const CPointList oc = Closed(o);
    if (inside && mode == 0) ExtendToOutline(upm, line, oc, false);
    CPointList head;
    if (inside && line.size() >= 2 && !GetPolylineHead(upm, oc, line.front(), head)) {
        CPointList hits;
        if (IntersectPolylines(oc, line, hits) > 0) {
            CPoint best = hits[0];
            for (const CPoint& h : hits)
                if (Distance(h, line.front()) < Distance(best, line.front())) best = h;
            CPointList tail;
            if (GetPolylineTail(upm, line, best, tail)) line = tail;
        }
    }
    if (std::abs(PolylineLength(line) - len) >= upm) {
        CPoint cut;
        if (PointAtDistanceFromPos(line, 0, len, &cut)) {
            CPointList cutLine;
            GetPolylineHead(upm, line, cut, cutLine);
            line = cutLine;
            if (!forward) std::reverse(line.begin(), line.end());
            out = line;
            return true;
        }
        return BuildStitchByLength(size, o, p, f, d, inside, length, mode, out);   // reach one point farther
    }
    if (!forward) std::reverse(line.begin(), line.end());
    out = line;
    return true;
}

void CGPCurve::BuildClosedStitch(int size, CGPCtrlPoint* p, CCurveLineList& out) {
    out.clear();
    if (!p || !p->m_pStitchRec || !ValidCacheSize(size)) return;
    const CGPStitchRec& s = *p->m_pStitchRec;
    const CStitchHalf& h = (s.m_out.use && s.m_out.length == 0) ? s.m_out : s.m_in;
    int inside = 1;
    for (int v : {h.offset, h.spacing1, h.spacing2})
        if (v != 0) {
            inside = v >= 0;
            break;
        }
    const CPointList& outline = m_cache[size].points;
    auto ring = [&](int width) {
        CSeamVertexList v = MakeSeamVertices(outline);
        for (CSeamVertex& x : v) {
            x.m_nType = 1;
            x.m_nWidthIn = x.m_nWidthOut = inside ? -width : width;
        }
        CPointList line;
        BuildSeamLineV100(size, v, line);
        if (line.size() >= 3 && line.back() != line.front()) line.push_back(line.front());
        return line;
    };
    const int a = std::abs(h.offset), b = std::abs(h.spacing1), c = std::abs(h.spacing2);
    const int t = h.lineType;
    const CPointList line1 = ring(a);
    const CPointList line2 = t > 3 ? ring(a + b) : CPointList();
    const CPointList line3 = t > 63 ? ring(a + b + c) : CPointList();
    if (const LineSet* set = FindLineSet(t)) {
        const CPointList* lines[3] = {&line1, &line2, &line3};
        for (int k = 0; k < set->count; ++k) AppendRecord(out, set->dashed[k], *lines[k], p, nullptr);
    }
    if (h.decor != 0) {
        CPointList base = (t >= 4 && t <= 32) ? ring(a + RoundToInt(h.spacing1 / 2.0)) : (t >= 64 && t <= 8192) ? line2 : line1;
        int mode = 1;
        if (h.decor == 8) {
            mode = inside ? 4 : 2;
            base = line1;
        }
        CPointList decoration;
        BuildDecorationLine(size, h.decor, mode, std::abs(h.decor1), std::abs(h.decor2), base, decoration);
        AppendRecord(out, 0, decoration, p, nullptr);
    }
    CutDashes(StyleUnitsPerMM(), h, out, 0);
}
