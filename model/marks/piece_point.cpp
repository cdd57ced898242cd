#include "model/marks/piece_point.h"

#include "geometry/mark_primitives.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "model/design_element.h"
#include "model/marks/mark_settings.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/style.h"
#include "platform/plot_dc.h"
#include "model/plot_helpers.h"
#include "platform/archive.h"

using kvt::Int;

CGPPoint::CGPPoint(CGPattern* pattern, CGDPoint* anchor) : CGPPrimitive(pattern, kPiecePoint), m_pAnchor(anchor) {}

void CGPPoint::SetAnchor(CGDPoint* anchor) {
    m_pAnchor = anchor;
    SetModified(-1);
}

CGDPPrimitive* CGPPoint::GetAnchor() const { return m_pAnchor; }

CPoint CGPPoint::GetPosition(int size) const { return m_pAnchor ? m_pAnchor->GetPosition(size) : CPoint(); }

void CGPPoint::Recalc(int size) {
    if (!ValidSize(size)) return;
    const CPoint p = GetPosition(size);
    m_rects[size] = RectFrom2Points(p, p + CPoint(1, 0));
    m_modified[size] = 0;
}

bool CGPPoint::HitTest(int size, CPoint p, double tolerance, int&, int&, CPoint& hit, double& distance) {
    CPoint at;
    double d = 0;
    if (!HitTestPoint(size, p, tolerance, at, d)) return false;
    hit = at;
    distance = d;
    return true;
}

bool CGPPoint::HitTestDistance(int size, CPoint p, double tolerance, void*& detail, double& distance) {
    CPoint at;
    double d = 0;
    if (!HitTestPoint(size, p, tolerance, at, d)) return false;
    detail = static_cast<CGDPPrimitive*>(m_pAnchor);
    distance = d;
    return true;
}

bool CGPPoint::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!m_pAnchor) return false;
    const CPoint at = GetPosition(size);
    double d = 0;
    DistanceD(at, p, d);
    if (!(d < tolerance)) return false;
    hit = at;
    distance = d;
    return true;
}

bool CGPPoint::FindNearestPoint(int size, CPoint p, double tolerance, CGDPPrimitive*& point, CGPPrimitive*& element,
                                double& distance) {
    if (!m_pAnchor) return false;
    CPoint hit;
    double d = 0;
    if (!m_pAnchor->HitTest(p, tolerance, size, hit, d)) return false;
    point = m_pAnchor;
    element = this;
    distance = d;
    return true;
}

int CGPPoint::PlacedPositions(int size, int cx, int cy, double sinA, double cosA, CPoint out[2]) const {
    const CGPattern* pattern = GetPattern();
    const CPoint p = GetPosition(size);
    out[0] = p;
    RotatePoint(out[0], cx, cy, sinA, cosA);
    if (!pattern || !pattern->IsSymmetric() || pattern->IsUnfolded()) return 1;
    out[1] = pattern->MirrorAboutSymmetryAxis(size, p);
    RotatePoint(out[1], cx, cy, sinA, cosA);
    return 2;
}

void CGPPoint::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!m_pAnchor || !ValidSize(size)) return;
    CPoint at[2];
    const int n = PlacedPositions(size, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA, at);
    for (int i = 0; i < n; ++i)
        DrawRoundDot(dc, at[i].x, at[i].y, colour, place.scale, place.origin.x, place.origin.y,
                     MarkSettings().pointDotRadius);
}

void CGPPoint::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || !m_pAnchor || !ValidSize(size)) return;
    plot->SetPen(1, 0, ModelSettings().plotLineWidth / 10000.0, 3.0);
    plot->SetPenColor(1, colour);
    const CGStyle* style = GetStyle();
    const double markSize = (style ? style->GetUnitsPerMM() : 1) * MarkSettings().plotPointSize / 10000.0;
    CPoint at[2];
    const int n = PlacedPositions(size, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA, at);
    for (int i = 0; i < n; ++i) PlotPointMark(plot, at[i], markSize, place.scale, place.origin.x, place.origin.y);
}

int CGPPoint::Read(CArchive& ar) {
    if (!CGPPrimitive::Read(ar)) return 0;
    try {
        ar >> m_nAnchorId;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPPoint::SkipRead(CArchive& ar) {
    if (!CGPPrimitive::SkipRead(ar)) return 0;
    try {
        std::int32_t v = 0;
        ar >> v;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPPoint::Write(CArchive& ar) {
    CGPPrimitive::Write(ar);
    const CGPattern* pattern = GetPattern();
    ar << Int(m_pAnchor && pattern ? pattern->GetDesignElementIndex(m_pAnchor) : -1);
    return 1;
}

int CGPPoint::WriteRecord(int size, CArchive& ar, int mirrored) {
    WriteRecordTypeCode(ar);
    CPoint p = GetPosition(size);
    if (mirrored && GetPattern()) p = GetPattern()->MirrorAboutSymmetryAxis(size, p);
    ar << p << Int(0);
    return 1;
}

void CGPPoint::CopyFrom(const CGPPrimitive& source) {
    const auto* s = dynamic_cast<const CGPPoint*>(&source);
    if (!s) return;
    m_nAnchorId = s->m_pAnchor && s->GetPattern() ? s->GetPattern()->GetDesignElementIndex(s->m_pAnchor) : -1;
    m_pAnchor = nullptr;
}

CGPPrimitive* CGPPoint::Clone(const CDesignMap& mapDesign) {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    CGDPoint* anchor = m_pAnchor && mapDesign ? dynamic_cast<CGDPoint*>(mapDesign(m_pAnchor)) : m_pAnchor;
    return pattern->AddElement(std::make_unique<CGPPoint>(pattern, anchor));
}

// The mark has a fixed screen and plot size: nothing of it scales.
void CGPPoint::Scale(double) {}

void CGPPoint::ListDesignRefs(CDesignRefSlots& slots) {
    slots.Add(m_pAnchor, m_nAnchorId);
}
