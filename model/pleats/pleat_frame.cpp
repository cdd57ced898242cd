#include "model/pleats/pleat_frame.h"

#include <cmath>
#include <memory>

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/darts/outline_edit.h"
#include "model/design_element.h"
#include "model/marks/notch_shape.h"
#include "model/pattern.h"
#include "platform/archive.h"

CGPPleat::CGPPleat(CGPattern* pattern, int type, int subtype, int oneSided, bool hasFoldSide)
    : CGPPrimitive(pattern, type),
      m_subtype(subtype),
      m_oneSided(oneSided),
      m_hasFoldSide(hasFoldSide),
      m_lengths(GetSizeCount(), 0) {}

void CGPPleat::SetOneSided(int oneSided) {
    m_oneSided = oneSided;
    SetModified(-1);
}

void CGPPleat::SetParams4(int command, int kind, int depth, int width) {
    m_notchCommand = command;
    m_notchKind = kind;
    m_notchDepth = depth;
    m_notchWidth = width;
    SetModified(-1);
}

void CGPPleat::GetParams4(int& command, int& kind, int& depth, int& width) const {
    command = m_notchCommand;
    kind = m_notchKind;
    depth = m_notchDepth;
    width = m_notchWidth;
}

void CGPPleat::SetParams3(int interval, int count, int start) {
    m_slantInterval = interval;
    m_slantCount = count;
    m_slantStart = start;
    SetModified(-1);
}

void CGPPleat::GetParams3(int& interval, int& count, int& start) const {
    interval = m_slantInterval;
    count = m_slantCount;
    start = m_slantStart;
}

int CGPPleat::GetSizeLength(int size) const { return ValidSize(size) && size < static_cast<int>(m_lengths.size()) ? m_lengths[size] : 0; }

void CGPPleat::SetHidden(int hidden) {
    m_hidden = hidden;
    SetModified(-1);
}

void CGPPleat::SetPartner(CGPPrimitive* partner) { m_partner.ptr = partner; }

void CGPPleat::SetLinkedElement(CGPPrimitive* partner, int value) {
    m_partner.ptr = partner;
    m_linkValue = value;
    SetModified(-1);
}

void CGPPleat::SetCommon(CGPPrimitive* curve1, CGPPrimitive* curve2, const std::array<CGDPPrimitive*, 5>& refs,
                         const std::vector<int>& lengths, int hidden) {
    m_curve1.ptr = curve1;
    m_curve2.ptr = curve2;
    for (int i = 0; i < 5; ++i) m_refs.Set(i, refs[i]);
    m_lengths.assign(GetSizeCount(), 0);
    for (size_t i = 0; i < m_lengths.size() && i < lengths.size(); ++i) m_lengths[i] = lengths[i];
    m_hidden = hidden;
}

// ---- Geometry helpers ------------------------------------------------------

CGPShapePoints CGPPleat::CalcNotchShape(CPoint s, CPoint e) const {
    CGPShapePoints shape(s, s, s, s, s, s);
    if (s == e || m_notchDepth == 0) return shape;
    CalcNotchShapeToward(s, e, m_notchDepth, m_notchWidth, shape);
    return shape;
}

void CGPPleat::SnapToOutline(const CPointList& polyline, CPoint f, CPoint& p) {
    if (polyline.size() <= 2 || f == p) return;
    const CPointList closed = ClosedCopy(polyline);
    CPointList hits;
    if (IntersectRayPolyline(f, p, closed, hits) == 0 && IntersectLineThroughPolyline(f, p, closed, hits) == 0) return;
    int dist = 0;
    p = NearestListPoint(p, hits, dist);
}

bool CGPPleat::FindSlantStart(const CPointList& l, double d, double degrees, const CPointList& t, CPoint& out) const {
    if (l.size() < 2) return false;
    const int u = UnitsPerMM();
    CPoint q1, q2;
    if (!PointAtDistanceOnPolyline(u, l, l.front(), d - u, &q1) || !PointAtDistanceOnPolyline(u, l, l.front(), d, &q2))
        return false;
    const double rad = degrees * 3.14159265359 / 180.0;
    RotatePoint(q2, q1.x, q1.y, std::sin(rad), std::cos(rad));
    double a = 0, b = 0, c = 0;
    GetLineCoef(q1, q2, a, b, c);
    CPointList hits;
    if ((a == 0 && b == 0) || IntersectLinePolyline(a, b, c, t, hits) == 0) return false;
    out = hits.front();
    return true;
}

CPointList CGPPleat::FitShape(const CPointList& shape, CPoint start, CPoint end) {
    if (shape.size() < 2) return {start, end};
    CPointList moved;
    OffsetPointList(shape, start.x - shape.front().x, start.y - shape.front().y, moved);
    CPointList out;
    StretchRotatePointList(start, moved.back(), end, moved, out);
    return out;
}

CPointList CGPPleat::LineShape(int size, CPoint a, CPoint b) const {
    CPointList s = m_refs.Polyline(kLineShape, size);
    if (!s.empty() && Distance(b, s.front()) < Distance(a, s.front())) ReversePointList(s, s);
    return s;
}

CPointList CGPPleat::CutToLength(const CPointList& line, double length) const {
    const int u = UnitsPerMM();
    CPoint end;
    CPointList head;
    if (line.size() < 2 || !PointAtDistanceOnPolyline(u, line, line.front(), length, &end) ||
        !GetPolylineHead(u, line, end, head))
        return line;
    return head;
}

CPointList CGPPleat::CutAtSegment(const CPointList& line, CPoint p, CPoint q) const {
    CPointList hits, head;
    if (line.size() < 2 || IntersectSegmentPolyline(p, q, line, hits) == 0 ||
        !GetPolylineHead(UnitsPerMM(), line, hits.front(), head))
        return line;
    return head;
}

bool CGPPleat::IsOpen(int size) const {
    const int u = UnitsPerMM();
    return Distance(Pos(kPointA, size), Pos(kPointC, size)) > u || Distance(Pos(kPointB, size), Pos(kPointD, size)) > u;
}

bool CGPPleat::ReachesFarEnd(int size) const { return !m_oneSided && GetSizeLength(size) == 0; }

// ---- Slots -----------------------------------------------------------------

void CGPPleat::InsertSize(int index) {
    CGPPrimitive::InsertSize(index);
    InsertSizeEntry(m_lengths, index);
    InsertRecords(index);
}

void CGPPleat::RemoveSize(int index) {
    CGPPrimitive::RemoveSize(index);
    RemoveSizeEntry(m_lengths, index);
    RemoveRecords(index);
}

void CGPPleat::OnElementChanged(int size, CGPPrimitive* changed) {
    if (!changed || !GetPattern()) return;
    if (changed == m_curve1.ptr || (changed == m_curve2.ptr && m_curve2.ptr != m_curve1.ptr))
        GetPattern()->NotifyElementChangedForSize(size, this, 0);
}

void CGPPleat::GetHostCurves(std::vector<CGPPrimitive*>& out) const {
    out.clear();
    if (m_curve1.ptr) out.push_back(m_curve1.ptr);
    if (m_curve2.ptr && m_curve2.ptr != m_curve1.ptr) out.push_back(m_curve2.ptr);
}

bool CGPPleat::GetOpeningEnds(const CGPPrimitive* curve, CGDPPrimitive*& first, CGDPPrimitive*& second) const {
    if (!curve) return false;
    if (curve == m_curve1.ptr) {
        first = m_refs.Get(kPointA);
        second = m_refs.Get(kPointC);
    } else if (curve == m_curve2.ptr) {
        first = m_refs.Get(kPointD);
        second = m_refs.Get(kPointB);
    } else {
        return false;
    }
    return first && second;
}

void CGPPleat::ReplaceDesignRef(CGDPPrimitive* a, CGDPPrimitive* b) {
    // The line shape is kept: it is the pleat's own curve.
    if (m_refs.Replace(a, b, 4)) SetModified(-1);
}

bool CGPPleat::RefersToDesign(const CGDPPrimitive* element) const { return m_refs.RefersTo(element, 4); }

bool CGPPleat::RefersToPattern(const CGPPrimitive* element) const {
    return element && (element == m_curve1.ptr || element == m_curve2.ptr);
}

void CGPPleat::ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) {
    const bool c1 = m_curve1.Replace(oldElement, newElement);
    const bool c2 = m_curve2.Replace(oldElement, newElement);
    const bool partner = m_partner.Replace(oldElement, newElement);
    if (c1 || c2 || partner) SetModified(-1);
}

void CGPPleat::MarkRefsUsed() { m_refs.MarkUsed(); }
void CGPPleat::RegisterWithRefs() { m_refs.RegisterDependant(this); }

void CGPPleat::ResolveReferences() {
    const CGPattern* p = GetPattern();
    m_curve1.Resolve(p);
    m_curve2.Resolve(p);
    m_refs.Resolve(p);
    m_partner.Resolve(p);
}

void CGPPleat::CopyFrom(const CGPPrimitive& source) {
    const auto* s = dynamic_cast<const CGPPleat*>(&source);
    if (!s || s->m_subtype != m_subtype) return;
    m_oneSided = s->m_oneSided;
    m_notchCommand = s->m_notchCommand;
    m_notchKind = s->m_notchKind;
    m_notchDepth = s->m_notchDepth;
    m_notchWidth = s->m_notchWidth;
    m_slantInterval = s->m_slantInterval;
    m_slantCount = s->m_slantCount;
    m_slantStart = s->m_slantStart;
    m_foldOtherSide = s->m_foldOtherSide;
    m_hidden = s->m_hidden;
    m_lengths.assign(GetSizeCount(), 0);
    for (size_t i = 0; i < m_lengths.size() && i < s->m_lengths.size(); ++i) m_lengths[i] = s->m_lengths[i];
    const CGPattern* from = s->GetPattern();
    m_curve1.StoreFrom(s->m_curve1, from);
    m_curve2.StoreFrom(s->m_curve2, from);
    m_refs.StoreFrom(s->m_refs, from);
    m_partner.StoreFrom(s->m_partner, from);
    m_linkValue = s->m_linkValue;
}

void CGPPleat::Scale(double factor) {
    for (int& l : m_lengths) l = RoundToInt(l * factor);
    for (int* v : {&m_notchDepth, &m_notchWidth, &m_slantInterval, &m_slantStart}) *v = RoundToInt(*v * factor);
    SetModified(-1);
}

void CGPPleat::CompleteAfterRead() {
    CGPattern* pattern = GetPattern();
    CGDPPrimitive* a = m_refs.Get(kPointA);
    CGDPPrimitive* b = m_refs.Get(kPointB);
    if (m_refs.Get(kLineShape) || !pattern || !a || !b || a->GetType() != kDesignPoint || b->GetType() != kDesignPoint)
        return;
    m_refs.Set(kLineShape, AddStraightLineShape(pattern, static_cast<CGDPoint*>(a), static_cast<CGDPoint*>(b)));
    SetModified(-1);
}

// ---- Records ---------------------------------------------------------------

int CGPPleat::Write(CArchive& ar) {
    for (int v : {GetType(), m_subtype, m_oneSided, m_notchCommand, m_notchKind, m_notchDepth, m_notchWidth,
                  m_slantInterval, m_slantCount, m_slantStart})
        PutInt(ar, v);
    if (m_hasFoldSide) PutInt(ar, m_foldOtherSide);
    PutInt(ar, m_hidden);
    m_curve1.Write(ar, GetPattern());
    m_curve2.Write(ar, GetPattern());
    m_refs.Write(ar, GetPattern());
    PutInt(ar, static_cast<int>(m_lengths.size()));
    for (int l : m_lengths) PutInt(ar, l);
    if (IsLinkedKind()) PutInt(ar, m_linkValue);
    m_partner.Write(ar, GetPattern());
    return 1;
}

int CGPPleat::Read(CArchive& ar) {
    const int version = StyleVersionOf(GetPattern());
    try {
        for (int* v : {&m_notchCommand, &m_notchKind, &m_notchDepth, &m_notchWidth, &m_slantInterval, &m_slantCount,
                       &m_slantStart})
            *v = GetInt(ar);
        if (m_hasFoldSide) m_foldOtherSide = GetInt(ar);
        m_hidden = GetInt(ar);
        m_curve1.Read(ar);
        m_curve2.Read(ar);
        m_refs.Read(ar, version >= 103 ? 5 : 4);
        // The per-size arrays stay as long as the style's size list
        // whatever count the record gives.
        m_lengths.assign(GetSizeCount(), 0);
        if (version >= 103) {
            const int n = ar.ReadCount(4);
            for (int i = 0; i < n; ++i) {
                const int l = GetInt(ar);
                if (i < static_cast<int>(m_lengths.size())) m_lengths[i] = l;
            }
        }
        m_partner.stored = -1;
        if (IsLinkedKind()) m_linkValue = GetInt(ar);
        if (IsLinkedKind() || version >= 104) m_partner.Read(ar);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPPleat::SkipRead(CArchive& ar) {
    try {
        SkipIntFields(ar, 7);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPPleat::SkipKind(CArchive& ar, int version, bool linked, bool hasFoldSide) {
    if (!SkipRead(ar)) return 0;
    try {
        SkipIntFields(ar, hasFoldSide ? 8 : 7);
        if (version >= 103) {
            SkipIntFields(ar, 1);
            SkipIntFields(ar, ar.ReadCount(4));
        }
        if (linked) SkipIntFields(ar, 2);
        else if (version >= 104) SkipIntFields(ar, 1);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPPleat::WriteRecord(int size, CArchive& ar, int mirrored) {
    if (!ValidSize(size)) return 0;
    Fresh(size);
    const int farEndFlag = GetSizeLength(size) != 0 ? 1 : m_oneSided;
    for (int v : {IsLinkedKind() ? kPleat : GetType(), m_subtype, farEndFlag, m_notchCommand, m_notchKind,
                  m_notchDepth, m_notchWidth, m_slantInterval, m_slantCount, m_slantStart})
        PutInt(ar, v);
    auto number = [&](const CPieceRef& c) {
        return !c.ptr ? -1 : mirrored ? c.ptr->GetMirrorExportNumber() : c.ptr->GetExportNumber();
    };
    PutInt(ar, number(m_curve1));
    if (farEndFlag == 0) PutInt(ar, number(m_curve2));
    if (m_hasFoldSide) PutInt(ar, m_foldOtherSide);
    PutInt(ar, m_hidden);
    const CMirrorLine mirror = mirrored ? SymmetryMirrorLine(GetPattern(), size) : CMirrorLine{};
    const auto [first, second] = ExportRecordPlaces(m_curve1.ptr);
    for (int place : {first, second}) {
        PutInt(ar, place ? 1 : 0);
        if (place) WriteSizeRecord(size, place == 2, ar, mirror);
    }
    return 1;
}
