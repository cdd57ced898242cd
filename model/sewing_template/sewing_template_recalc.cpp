// Rebuilding one size of a sewing template: the path is extended or cut at
// its ends (up to the seam-allowance line or by a given length), joined with
// its mirror image when it meets the symmetry axis, run on by the blanks for
// the slot, and turned into the slot outline, the guide line, the presser
// line and the label box.
#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/arcs.h"
#include "geometry/bounds.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/offset.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/text_extents.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/sewing_template/template_path.h"
#include "model/sewing_template/template_settings.h"

namespace {

constexpr double kExactHalfPi = 1.5707963267948966;

// p moved by length along (p - q); p itself when q == p.
CPoint Beyond(CPoint p, CPoint q, double length) {
    const double dx = p.x - static_cast<double>(q.x), dy = p.y - static_cast<double>(q.y);
    const double l = std::hypot(dx, dy);
    if (l <= 0.0) return p;
    return p + CPoint(RoundToInt(length * dx / l), RoundToInt(length * dy / l));
}

CPointList Reversed(const CPointList& list) { return CPointList(list.rbegin(), list.rend()); }

// Whether the curve carries a seam allowance: the flag that documents store,
// or seam records that the seam tools gave its control points since.
bool CarriesSeam(const CGPCurve& curve) {
    if (curve.GetSeamInfo()) return true;
    CCtrlPointPtrs points;
    curve.GetCtrlPoints(points);
    for (const CGPCtrlPoint* c : points)
        if (c && c->m_pSeamRec && (c->m_pSeamRec->m_nWidthIn || c->m_pSeamRec->m_nWidthOut)) return true;
    return false;
}

// The closed seam-allowance line of the piece's outline in the size, or
// empty without an outline that carries one.
CPointList SeamLine(CGPattern* pattern, int size, bool axis) {
    CGPPrimitive* e = nullptr;
    CPointList c;
    if (!pattern || !pattern->FindSizeElementByType(size, kOutline, e)) return c;
    auto* outline = dynamic_cast<CGPCurve*>(e);
    if (!outline || !CarriesSeam(*outline)) return c;
    if (axis) outline->GetUnfoldedSeamLinePoints(size, c);
    else outline->GetSeamLinePoints(size, c);
    if (c.size() >= 3 && c.front() != c.back()) c.push_back(c.front());
    if (c.size() < 3) c.clear();
    return c;
}

// The crossing in points nearest to p.
CPoint Nearest(CPoint p, const CPointList& points) {
    int d = 0;
    return NearestListPoint(p, points, d);
}

// Extends the start of a up to the seam line c, or cuts it there; the
// length added (positive) or cut (negative).
int ExtendStartToSeam(int upm, CPointList& a, const CPointList& c) {
    if (c.size() < 4 || a.size() < 2) return 0;
    const CPoint p0 = a[0];
    const CPoint r = p0 + p0 - a[1];
    CPointList hits;
    if (IntersectRayPolyline(p0, r, c, hits) > 0) {
        const CPoint x = Nearest(p0, hits);
        if (x == p0) return 0;
        a.insert(a.begin(), x);
        return Distance(x, p0);
    }
    hits.clear();
    if (IntersectPolylines(a, c, hits) <= 0) return 0;
    const CPoint x = Nearest(p0, hits);
    CPointList head, tail;
    GetPolylineHead(upm, a, x, head);
    GetPolylineTail(upm, a, x, tail);
    if (tail.size() < 2) return 0;
    a = std::move(tail);
    return -PolylineLength(head);
}

// The same at the end of a, by working on the reversed path.
int ExtendEndToSeam(int upm, CPointList& a, const CPointList& c) {
    CPointList r = Reversed(a);
    const int ext = ExtendStartToSeam(upm, r, c);
    a = Reversed(r);
    return ext;
}

void ExtendStartByLength(int upm, CPointList& a, int e) {
    if (a.size() < 2 || e == 0) return;
    if (e >= 1) {
        const CPoint x = Beyond(a[0], a[1], e);
        if (x != a[0]) a.insert(a.begin(), x);
        return;
    }
    CPoint x;
    if (!PointAtDistanceFromPos(a, 0, -static_cast<double>(e), &x)) return;
    CPointList tail;
    if (GetPolylineTail(upm, a, x, tail) && tail.size() >= 2) a = std::move(tail);
}

void ExtendEndByLength(int upm, CPointList& a, int e) {
    CPointList r = Reversed(a);
    ExtendStartByLength(upm, r, e);
    a = Reversed(r);
}

// The blank run-on: the point b before the head on the extension of the
// first segment, put in front of the list.
void AddStartBlank(int upm, CPointList& list, int blank) {
    if (blank == 0 || list.size() < 2) return;
    CPoint x;
    PointAtDistanceFromPosExtrapolated(upm, list, 0, -std::abs(static_cast<double>(blank)), &x);
    if (x != list.front()) list.insert(list.begin(), x);
}

void AddEndBlank(int upm, CPointList& list, int blank) {
    if (blank == 0 || list.size() < 2) return;
    CPoint x;
    PointAtDistanceFromPosExtrapolated(upm, list, static_cast<int>(list.size()) - 1,
                                       std::abs(static_cast<double>(blank)), &x);
    if (x != list.back()) list.push_back(x);
}

CPointList Offset(const CPointList& line, double width, bool side1) {
    CPointList in = line, out;
    OffsetPolylineVarWidth(in, width, width, side1, out, 0.0);
    return out;
}

// Both ends of an open slot rounded: each pair of edge ends is cut back by
// r and joined by an arc through the midpoint of the two ends.
CPointList RoundedSlot(CPointList e1, CPointList e2, int w, double tol, int upm) {
    const int r = RoundToInt(w / 2.0);
    CPointList cap1, cap2;
    CPoint x1, x2, m;
    if (e1.size() >= 2 && PointAtDistanceFromPos(e1, static_cast<int>(e1.size()) - 1, -r, &x1) && e2.size() >= 2 &&
        PointAtDistanceFromPos(e2, 0, r, &x2)) {
        MidPoint(e1.back(), e2.front(), m);
        ArcThrough3PointsToPolylineEx(x1, m, x2, cap1, tol);
        CPointList head, tail;
        GetPolylineHead(upm, e1, x1, head);
        GetPolylineTail(upm, e2, x2, tail);
        e1 = head;
        e2 = tail;
    }
    if (e2.size() >= 2 && PointAtDistanceFromPos(e2, static_cast<int>(e2.size()) - 1, -r, &x1) && e1.size() >= 2 &&
        PointAtDistanceFromPos(e1, 0, r, &x2)) {
        MidPoint(e2.back(), e1.front(), m);
        ArcThrough3PointsToPolylineEx(x1, m, x2, cap2, tol);
        CPointList head, tail;
        GetPolylineHead(upm, e2, x1, head);
        GetPolylineTail(upm, e1, x2, tail);
        e2 = head;
        e1 = tail;
    }
    CPointList out = e1;
    for (const CPointList* part : {&cap1, &e2, &cap2}) out.insert(out.end(), part->begin(), part->end());
    return out;
}

struct SlotResult {
    CPointList outline;
    CPointList guide;
};

// The slot outline of the centre line a (with blanks) and the guide line of
// the stitch path s.
SlotResult BuildSlot(const CTemplateParams& p, const CPointList& a, const CPointList& s, bool closed, double tol,
                     int upm) {
    SlotResult r;
    if (a.size() < 2) return r;
    const int o = p.slotOffset;
    const double h = p.slotWidth * 0.5;
    CPointList e1, e2;
    if (o >= 1) {
        r.guide = Offset(s, o, true);
        e1 = Offset(a, o + h, true);
        e2 = Offset(a, h, false);
    } else if (o == 0) {
        e1 = Offset(a, h, true);
        e2 = Offset(a, h, false);
    } else {
        r.guide = Offset(s, -o, false);
        e1 = Offset(a, h, true);
        e2 = Offset(a, h - o, false);
    }
    e2 = Reversed(e2);
    if (closed) {
        r.outline = std::fabs(SignedArea(e2)) >= std::fabs(SignedArea(e1)) ? e2 : e1;
    } else if (p.roundEnds) {
        r.outline = RoundedSlot(e1, e2, p.slotWidth, tol, upm);
    } else {
        r.outline = e1;
        r.outline.insert(r.outline.end(), e2.begin(), e2.end());
    }
    RemoveDuplicatePointsClosed(r.outline);
    return r;
}

// Both ends of the guide line lengthened by 0.1 mm.
void LengthenGuide(CPointList& g, int upm) {
    if (g.size() < 2) return;
    const double d = 0.1 * upm;
    g.front() = Beyond(g.front(), g[1], d);
    g.back() = Beyond(g.back(), g[g.size() - 2], d);
}

}  // namespace

void CGPLaserTemplate::Recalc(int size) {
    if (!ValidSize(size) || size >= static_cast<int>(m_cache.size())) return;
    CTemplateSizeCache& c = m_cache[size];
    c = CTemplateSizeCache();
    m_rects[size] = CRect();
    if (m_p.mode == kTemplateCircleMark || m_p.mode == kTemplateSquareMark) RecalcMark(size, c);
    else RecalcLine(size, c);
    m_modified[size] = 0;
    c.viewValid = 0;
}

void CGPLaserTemplate::RecalcMark(int size, CTemplateSizeCache& c) {
    const int upm = Upm();
    GetLinePoints(size, c.centre);
    // A mark whose record lost its points has nothing to show.
    if (c.centre.empty()) return;
    const CPoint p = c.centre.front();
    if (m_p.mode == kTemplateCircleMark) {
        const int r = upm * 10;
        CircleToPolyline(p, p + CPoint(r, 0), c.slot, upm * 0.05);
        const double d = r / std::sqrt(2.0);
        c.stitch = {p + CPoint(RoundToInt(d), RoundToInt(-d)), p + CPoint(RoundToInt(-d), RoundToInt(d))};
    } else {
        const int h = RoundToInt(upm * 2.5);
        c.slot = {p + CPoint(-h, -h), p + CPoint(h, -h), p + CPoint(h, h), p + CPoint(-h, h)};
        const int k = upm * 5;
        c.stitch = {p + CPoint(-k, 0), p + CPoint(k, 0), p + CPoint(0, -k), p + CPoint(0, k)};
    }
    CPoint a1, a2;
    if (SymmetryAxis(size, a1, a2)) {
        MirrorPointListAboutLine(c.slot, a1, a2, c.mirrorSlot);
        MirrorPointListAboutLine(c.stitch, a1, a2, c.mirrorStitch);
    }
    PlaceLabel(size, c.centre, std::to_string(m_p.linkIndex), 0);
    m_rects[size] = LabelledBounds(size);
}

void CGPLaserTemplate::RecalcLine(int size, CTemplateSizeCache& c) {
    const int upm = Upm();
    const double tol = upm * 0.05;
    const bool slotOn = m_p.slot && m_p.slotWidth != 0;
    CPoint a1, a2;
    const bool axis = SymmetryAxis(size, a1, a2);

    CPointList a, b;
    GetLinePoints(size, a);
    if (axis && a.size() >= 2) {
        MirrorPointListAboutLine(a, a1, a2, b);
        if (IsNearAxis(a.front(), a1, a2, tol)) {
            CPointList joined = Reversed(b);
            joined.insert(joined.end(), a.begin(), a.end());
            a = std::move(joined);
            b.clear();
        } else if (IsNearAxis(a.back(), a1, a2, tol)) {
            const CPointList rb = Reversed(b);
            a.insert(a.end(), rb.begin(), rb.end());
            b.clear();
        }
    }
    RemoveDuplicatePoints(a);
    RemoveDuplicatePoints(b);
    if (a.size() < 2) return;

    CPointList seam;
    if (m_p.startExtendMode == kExtendToSeam || m_p.endExtendMode == kExtendToSeam)
        seam = SeamLine(GetPattern(), size, axis);
    auto store = [&](std::vector<int>& list, int value) {
        if (size < static_cast<int>(list.size())) list[size] = value;
    };
    switch (m_p.startExtendMode) {
    case kExtendNone: store(m_p.startExtend, 0); break;
    case kExtendToSeam: store(m_p.startExtend, ExtendStartToSeam(upm, a, seam)); break;
    case kExtendByLength: ExtendStartByLength(upm, a, GetStartExtend(size)); break;
    default: break;
    }
    switch (m_p.endExtendMode) {
    case kExtendNone: store(m_p.endExtend, 0); break;
    case kExtendToSeam: store(m_p.endExtend, ExtendEndToSeam(upm, a, seam)); break;
    case kExtendByLength: ExtendEndByLength(upm, a, GetEndExtend(size)); break;
    default: break;
    }

    const CPointList s = a, sb = b;
    const bool closed = a.size() >= 2 && a.front() == a.back();
    if (!closed) {
        for (CPointList* list : {&a, &b}) {
            AddStartBlank(upm, *list, m_p.startBlank);
            AddEndBlank(upm, *list, m_p.endBlank);
        }
    }
    c.centre = a;
    SlotResult own = BuildSlot(m_p, a, s, closed, tol, upm);
    c.slot = slotOn ? own.outline : CPointList();
    c.guide = own.guide;
    SlotResult mirror = BuildSlot(m_p, b, sb, closed, tol, upm);
    c.mirrorSlot = slotOn ? mirror.outline : CPointList();
    c.mirrorGuide = mirror.guide;
    LengthenGuide(c.guide, upm);
    LengthenGuide(c.mirrorGuide, upm);
    if (m_p.mode != kTemplateSewing) {
        c.guide.clear();
        c.mirrorGuide.clear();
    }

    if (PresserEnd(size, s, c.presserEnd)) {
        c.presserStart = s[0];
        if (axis && sb.size() >= 2) {
            c.mirrorPresserEnd = MirrorPointAboutLine(c.presserEnd.x, c.presserEnd.y, a1, a2);
            c.mirrorPresserStart = MirrorPointAboutLine(s[0].x, s[0].y, a1, a2);
        }
    }
    PlaceLabel(size, a, std::to_string(m_p.linkIndex), 0);
    // Cleared before the stitches, whose accessors must not start this again.
    m_modified[size] = 0;
    if (m_p.mode == kTemplateSewing && m_p.motif.size() >= 2) {
        CalcStitchPoints(size);
    } else {
        c.stitch = s;
        c.mirrorStitch = sb;
    }
    m_rects[size] = LabelledBounds(size);
}

bool CGPLaserTemplate::PresserEnd(int size, const CPointList& s, CPoint& end) {
    if (s.size() < 2 || m_p.presserLength == 0) return false;
    PointAtDistanceToward(s[0], s[1], std::abs(static_cast<double>(m_p.presserLength)), end);
    if (m_p.presserMode == kPresserGiven) {
        RotatePoint(end, s[0].x, s[0].y, std::sin(m_p.presserAngle), std::cos(m_p.presserAngle));
        return true;
    }
    if (m_p.presserMode != kPresserAuto) return false;
    CPointList q;
    if (CGPLaserTemplate* prev = PreviousTemplate()) prev->GetLinePoints(size, q);
    RemoveDuplicatePoints(q);
    if (q.size() == 1) return false;
    CPoint left = end, right = end;
    RotatePoint(left, s[0].x, s[0].y, 1.0, 0.0);
    RotatePoint(right, s[0].x, s[0].y, -1.0, 0.0);
    const bool toRight = q.size() >= 2 && Distance(q.back(), right) < Distance(q.back(), left);
    m_p.presserAngle = toRight ? -kExactHalfPi : kExactHalfPi;
    end = toRight ? right : left;
    return true;
}

void CGPLaserTemplate::PlaceLabel(int size, const CPointList& path, const std::string& text, int minHeight) {
    CTemplateSizeCache& c = m_cache[size];
    if (path.empty()) return;
    const int upm = Upm();
    const LOGFONT font = TemplateLabelFont(upm, minHeight);
    CPoint k1, k2, k3, k4;
    GetRotatedTextBox(font, text, k1, k2, k3, k4, upm / 10.0);
    double d = 0.0;
    DistanceD(k1, k2, d);
    // A mark on a single point has no direction: its label starts at the point.
    const CPoint p0 = path[0];
    const CPoint r = p0 + p0 - path[path.size() > 1 ? 1 : 0];
    CPoint t;
    PointAtDistanceToward(p0, r, d, t);
    const CPoint shift = t - k1;
    c.label[0] = k1 + shift;
    c.label[1] = k2 + shift;
    c.label[2] = k3 + shift;
    c.label[3] = k4 + shift;
}

CRect CGPLaserTemplate::LabelledBounds(int size) const {
    const CTemplateSizeCache& c = m_cache[size];
    CPointList points = c.slot;
    points.insert(points.end(), std::begin(c.label), std::end(c.label));
    CRect rect = GetPolylineRect(points);
    CPoint a1, a2;
    if (SymmetryAxis(size, a1, a2)) {
        CPointList mirrored;
        MirrorPointListAboutLine(points, a1, a2, mirrored);
        rect.UnionRect(rect, GetPolylineRect(mirrored));
    }
    return rect;
}
