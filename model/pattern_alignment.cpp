// Size alignment: every size but the base size is moved rigidly so that the
// sizes meet at a point or along a line. The two hidden alignment points move
// with each size, so their per-size positions remember the displacement that
// UpdateSizeAlignment takes back.
#include <algorithm>

#include "geometry/polylines.h"
#include "geometry/point_transforms.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// The alignment points start this far apart along +y.
constexpr int kAlignmentSpanMM = 2000;

CGDPoint* AsPoint(CGDPPrimitive* e) {
    return e && e->GetType() == kDesignPoint ? static_cast<CGDPoint*>(e) : nullptr;
}

// Translation by d, then a turn about the centre: the rigid motion of one size.
struct SizeMotion {
    CPoint d;
    CPoint centre;
    double sinA = 0.0;
    double cosA = 1.0;

    void Apply(CGDPoint* p, int size) const {
        CPoint q = p->GetPosition(size) + d;
        RotatePoint(q, centre.x, centre.y, sinA, cosA);
        p->SetPosition(size, q);
    }

    // Moves every point of the list but the ends, and the ends as well when
    // they are graded (endsMove, judged before anything moved).
    template <typename List>
    void ApplyToPoints(const List& elements, CGDPoint* e1, CGDPoint* e2, bool endsMove, int size) const {
        for (const auto& e : elements) {
            CGDPoint* p = AsPoint(e.get());
            if (p && p != e1 && p != e2) Apply(p, size);
        }
        if (endsMove) {
            Apply(e1, size);
            Apply(e2, size);
        }
    }
};

}  // namespace

void CGPattern::GetSizeAlignment(int& mode, CGDPPrimitive*& r1, CGDPPrimitive*& r2) const {
    mode = m_alignMode;
    r1 = m_alignRef1;
    r2 = m_alignRef2;
}

CGDPoint* CGPattern::NewAlignmentPoint() {
    auto point = std::make_unique<CGDPoint>(this, 0, 0);
    CGDPoint* raw = point.get();
    AddDesignElementFirst(std::move(point));
    return raw;
}

void CGPattern::EnsureAlignmentPoints() {
    const bool have1 = m_alignPoint1 != nullptr;
    const bool have2 = m_alignPoint2 != nullptr && m_alignPoint2 != m_alignPoint1;
    if (have1 && have2) return;
    if (!have1 && !have2) {
        m_alignPoint1 = NewAlignmentPoint();
        m_alignPoint2 = NewAlignmentPoint();
        const int span = kAlignmentSpanMM * (m_style ? m_style->GetUnitsPerMM() : kDefaultUnitsPerMM);
        m_alignPoint2->SetPosition(-1, 0, span);
        return;
    }
    ResetAlignmentPoints(!have1, !have2);
}

void CGPattern::ResetAlignmentPoints(int reset1, int reset2) {
    if (!reset1 && !reset2) return;
    const CPoint span(0, kAlignmentSpanMM * (m_style ? m_style->GetUnitsPerMM() : kDefaultUnitsPerMM));
    if (reset1) {
        CGDPoint* old2 = m_alignPoint2;
        m_alignPoint1 = NewAlignmentPoint();
        if (!reset2 && old2)
            for (int s = 0; s < GetSizeCount(); ++s) m_alignPoint1->SetPosition(s, old2->GetPosition(s) - span);
    }
    if (reset2) {
        m_alignPoint2 = NewAlignmentPoint();
        for (int s = 0; s < GetSizeCount(); ++s) m_alignPoint2->SetPosition(s, m_alignPoint1->GetPosition(s) + span);
    }
}

// The base size's grain-line ends, which move with a size only where they
// are graded.
bool CGPattern::GrainLineEnds(CGDPPrimitive*& e1, CGDPPrimitive*& e2) const {
    e1 = e2 = nullptr;
    CGPPrimitive* grain = nullptr;
    const int base = m_style ? m_style->GetBaseSize() : 0;
    if (!FindSizeElementByType(base, kGrainLine, grain)) return false;
    return grain->GetEndElements(e1, e2);
}

// Ends that differ from the base size by more than 1 mm are graded.
bool CGPattern::AreEndsGraded(CGDPoint* e1, CGDPoint* e2, int size) const {
    if (!e1 || !e2 || !m_style) return false;
    const int b = m_style->GetBaseSize();
    const int mm = m_style->GetUnitsPerMM();
    return Distance(e1->GetPosition(b), e1->GetPosition(size)) > mm ||
           Distance(e2->GetPosition(b), e2->GetPosition(size)) > mm;
}

// Fresh alignment points are moved to lie about the middle of the base outline.
void CGPattern::CentreAlignmentPoints() {
    const int b = m_style->GetBaseSize();
    for (int s = 0; s < GetSizeCount(); ++s)
        if (m_alignPoint1->GetPosition(s) != m_alignPoint1->GetPosition(b) ||
            m_alignPoint2->GetPosition(s) != m_alignPoint2->GetPosition(b))
            return;
    CGPPrimitive* outline = nullptr;
    CPointList points;
    if (!FindSizeElementByType(b, kOutline, outline) || !outline->GetPoints(b, points) || points.empty()) return;
    CPoint lo = points.front(), hi = points.front();
    for (CPoint p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const CPoint centre(RoundToInt((lo.x + hi.x) / 2.0), RoundToInt((lo.y + hi.y) / 2.0));
    CPoint middle;
    MidPoint(m_alignPoint1->GetPosition(b), m_alignPoint2->GetPosition(b), middle);
    const CPoint d = centre - middle;
    const CPoint a1 = m_alignPoint1->GetPosition(b) + d, a2 = m_alignPoint2->GetPosition(b) + d;
    m_alignPoint1->SetPosition(-1, a1);
    m_alignPoint2->SetPosition(-1, a2);
}

void CGPattern::AlignAtPoint(CGDPPrimitive* r1, CGDPPrimitive* r2, CGDPoint* e1, CGDPoint* e2) {
    CGDPoint* ref = AsPoint(r1 ? r1 : r2);
    if (!ref) return;
    const int b = m_style->GetBaseSize();
    for (int s = 0; s < GetSizeCount(); ++s) {
        if (s == b) continue;
        const CPoint d = ref->GetPosition(s) - ref->GetPosition(b);
        // The directions are the placed piece's on screen, not the pattern's axes.
        int vx = 0, vy = 0;
        PatternVectorToView(d.x, d.y, vx, vy);
        SizeMotion motion;
        motion.d = ViewVectorToPatternPt(r1 ? -vx : 0, r2 ? -vy : 0);
        motion.ApplyToPoints(m_designElements, e1, e2, AreEndsGraded(e1, e2, s), s);
    }
}

void CGPattern::AlignAlongLine(CGDPPrimitive* r1, CGDPPrimitive* r2, CGDPoint* e1, CGDPoint* e2) {
    CGDPoint* p1 = AsPoint(r1);
    CGDPoint* p2 = AsPoint(r2);
    if (!p1 || !p2) return;
    const int b = m_style->GetBaseSize();
    for (int s = 0; s < GetSizeCount(); ++s) {
        if (s == b || p1->GetPosition(s) == p2->GetPosition(s)) continue;
        SizeMotion motion;
        ProjectPointOnLine(p1->GetPosition(b), p2->GetPosition(b), p1->GetPosition(s), motion.centre);
        motion.d = motion.centre - p1->GetPosition(s);
        GetRotationBetween(p1->GetPosition(s), p2->GetPosition(s), p1->GetPosition(b), p2->GetPosition(b),
                           motion.cosA, motion.sinA);
        motion.ApplyToPoints(m_designElements, e1, e2, AreEndsGraded(e1, e2, s), s);
    }
}

void CGPattern::SetSizeAlignment(int mode, CGDPPrimitive* r1, CGDPPrimitive* r2) {
    if (!r1 && !r2) return;
    if (!m_style) return;
    if (!m_alignPoint1 || !m_alignPoint2 || m_alignPoint1 == m_alignPoint2) EnsureAlignmentPoints();
    m_alignMode = mode;
    m_alignRef1 = r1;
    m_alignRef2 = r2;
    CentreAlignmentPoints();
    CGDPPrimitive* e1 = nullptr;
    CGDPPrimitive* e2 = nullptr;
    GrainLineEnds(e1, e2);
    const int b = m_style->GetBaseSize();
    if (mode == 1) {
        AlignAtPoint(r1, r2, AsPoint(e1), AsPoint(e2));
    } else if (mode == 2) {
        CGDPoint* p1 = AsPoint(r1);
        CGDPoint* p2 = AsPoint(r2);
        // A line through one point is no line: align at that point instead.
        if (p1 && p2 && p1->GetPosition(b) == p2->GetPosition(b)) {
            SetSizeAlignment(1, r1, r2);
            return;
        }
        AlignAlongLine(r1, r2, AsPoint(e1), AsPoint(e2));
    }
    SetModified(-1);
}

void CGPattern::UpdateSizeAlignment() {
    if (!m_alignPoint1 || !m_alignPoint2 || m_alignPoint1 == m_alignPoint2) {
        EnsureAlignmentPoints();
        return;
    }
    if (!m_style) return;
    CGDPPrimitive* g1 = nullptr;
    CGDPPrimitive* g2 = nullptr;
    GrainLineEnds(g1, g2);
    CGDPoint* e1 = AsPoint(g1);
    CGDPoint* e2 = AsPoint(g2);
    const int b = m_style->GetBaseSize();
    const CPoint a1b = m_alignPoint1->GetPosition(b), a2b = m_alignPoint2->GetPosition(b);
    for (int s = 0; s < GetSizeCount(); ++s) {
        if (s == b) continue;
        SizeMotion motion;
        motion.d = a1b - m_alignPoint1->GetPosition(s);
        motion.centre = a1b;
        GetRotationBetween(m_alignPoint1->GetPosition(s), m_alignPoint2->GetPosition(s), a1b, a2b, motion.cosA,
                           motion.sinA);
        const bool endsGraded = AreEndsGraded(e1, e2, s);
        bool endsMoved = false;
        for (const auto& e : m_designElements) {
            CGDPoint* p = AsPoint(e.get());
            if (!p || p == e1 || p == e2 || p == m_alignPoint1 || p == m_alignPoint2) continue;
            motion.Apply(p, s);
            if (!endsMoved && endsGraded) {
                motion.Apply(e1, s);
                motion.Apply(e2, s);
                endsMoved = true;
            }
        }
    }
    m_alignPoint1->SetPosition(-1, a1b);
    m_alignPoint2->SetPosition(-1, a2b);
    SetModified(-1);
    m_alignRef1 = nullptr;
    m_alignRef2 = nullptr;
}
