#include "tools/notch/notch_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "geometry/polyline_distances.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/base/point_edit_helpers.h"
#include "tools/base/tool_settings.h"

namespace {

constexpr double kCornerNotchMinSine = 0.7071067811865476;   // corners between 45 and 135 degrees

bool IsClosedSpanKind(int kind) { return kind == kSpanClosedSpline || kind == kSpanClosedPolyline || kind == kSpanClosedArc; }

// A notch on a curve that follows another line would break the pairing:
// the curve's dependants go first.
void ClearNotchCurveLink(CGPCurve* curve) {
    if (curve && CPointEditHelper::GetCurveLink(curve)) curve->GetPattern()->RemoveCurveDependents(curve);
}

CGPNotch* AddNotchToPiece(CGPCurve* curve, std::unique_ptr<CGPNotch> notch) {
    CGPattern* pattern = curve->GetPattern();
    auto* raw = static_cast<CGPNotch*>(pattern->AddElement(std::move(notch)));
    const int sizes = pattern->GetStyle() ? pattern->GetStyle()->GetSizeCount() : 0;
    for (int s = 0; s < sizes; ++s)
        if (pattern->IsSizeElement(s, curve)) pattern->AddSizeElement(s, raw);
    raw->SetModified(-1);
    return raw;
}

int NotchStyleUnits(const CGPCurve* curve) {
    const CGStyle* style = curve && curve->GetPattern() ? curve->GetPattern()->GetStyle() : nullptr;
    return style && style->GetUnitsPerMM() > 0 ? style->GetUnitsPerMM() : 10;
}

}  // namespace

bool MeasureNotchSpan(const CGPCurve& curve, const CCtrlPointPtrs& span, int spanKind, int size, CPoint at,
                      CNotchSpanMeasure& out) {
    if (span.size() < 2) return false;
    CPointList line;
    curve.BuildSpanPoints(spanKind, size, span, line);
    if (line.size() < 2) return false;
    CPoint nearest;
    double distance = 0;
    if (!NearestPointOnPolyline(line, at, nearest, distance)) return false;
    CPointList head;
    GetPolylineHead(NotchStyleUnits(&curve), line, nearest, head);
    out.head = 0;
    out.length = 0;
    if (head.size() >= 2) PolylineLengthD(head, out.head);
    PolylineLengthD(line, out.length);
    out.head = std::min(out.head, out.length);
    const bool backwards = out.length - out.head < out.head;
    out.sign = backwards ? -1 : 1;
    out.reference = backwards && !IsClosedSpanKind(spanKind) ? span.back() : span.front();
    return true;
}

void ApplyNotchDefaultShape(CGPNotchBase& notch, const CToolNotchDefaults& d, int upm, bool byDistance) {
    double angle = d.angle;
    if (byDistance && notch.GetCurve() && notch.GetCurve()->GetType() == kInnerOutline) {
        angle += 180;
        while (angle < 0) angle += 360;
        while (angle > 360) angle -= 360;
    }
    notch.SetShapeParams(d.kind, UnitsFromTenThousandths(d.depth, upm), UnitsFromTenThousandths(d.width, upm), angle,
                         d.command, 0, 0, 0);
}

CGPNotch* AddNotchAtSpanPoint(CGPCurve* curve, const CCtrlPointPtrs& span, int spanKind, CPoint at,
                              const int* typed, const CToolNotchDefaults& defaults) {
    CGStyle* style = curve && curve->GetPattern() ? curve->GetPattern()->GetStyle() : nullptr;
    if (!style || span.size() < 2) return nullptr;
    const int base = style->GetBaseSize();
    const int sizes = style->GetSizeCount();
    CNotchSpanMeasure m;
    if (!MeasureNotchSpan(*curve, span, spanKind, base, at, m) || !m.reference) return nullptr;
    std::vector<int> values(static_cast<std::size_t>(sizes), 0);
    if (typed) {
        for (int& v : values) v = m.sign * std::abs(*typed);
    } else {
        // Each size keeps the point's share of its own span.
        const double ratio = m.length > 0 ? m.head / m.length : 0.0;
        for (int s = 0; s < sizes; ++s) {
            CPointList line;
            curve->BuildSpanPoints(spanKind, s, span, line);
            double length = 0;
            if (line.size() >= 2) PolylineLengthD(line, length);
            const double head = ratio * length;
            values[static_cast<std::size_t>(s)] = RoundToInt(m.sign > 0 ? head : -(length - head));
        }
    }
    ClearNotchCurveLink(curve);
    auto notch = std::make_unique<CGPNotch>(curve->GetPattern());
    const int upm = style->GetUnitsPerMM();
    notch->SetPlacement0List(curve, m.reference->m_pPoint, values, std::max(1, defaults.count),
                             UnitsFromTenThousandths(defaults.spacing, upm), defaults.oneWay);
    ApplyNotchDefaultShape(*notch, defaults, upm, true);
    return AddNotchToPiece(curve, std::move(notch));
}

CGPNotch* AddNotchAtCtrlPoint(CGPCtrlPoint* point, const CToolNotchDefaults& defaults) {
    CGPCurve* curve = point ? point->m_pCurve : nullptr;
    CGStyle* style = curve && curve->GetPattern() ? curve->GetPattern()->GetStyle() : nullptr;
    if (!style || !point->m_pPoint) return nullptr;
    CGPattern* pattern = curve->GetPattern();
    const int upm = style->GetUnitsPerMM();
    ClearNotchCurveLink(curve);
    auto notch = std::make_unique<CGPNotch>(pattern);
    notch->SetPlacement0(curve, point->m_pPoint, 0, 1, 0, defaults.oneWay);
    CGDPoint* axis1 = nullptr;
    CGDPoint* axis2 = nullptr;
    pattern->GetSymmetryAxis(axis1, axis2);
    const bool onAxis = axis1 && axis2 && (point->m_pPoint == axis1 || point->m_pPoint == axis2);
    if (defaults.count > 1 && defaults.spacing != 0 && !onAxis)
        notch->SetPlacement0(curve, point->m_pPoint, 0, defaults.count, UnitsFromTenThousandths(defaults.spacing, upm),
                             defaults.oneWay);
    ApplyNotchDefaultShape(*notch, defaults, upm, false);
    return AddNotchToPiece(curve, std::move(notch));
}

bool CanAddCornerNotch(CGPattern* pattern, int size, CGDPoint* point, int side) {
    if (!pattern || !point) return false;
    CGPCurve* outline = nullptr;
    for (CGPPrimitive* e : pattern->GetSizeElements(size))
        if (e && e->GetType() == kOutline) {
            outline = static_cast<CGPCurve*>(e);
            break;
        }
    if (outline) {
        CGPCtrlPoint* cp = outline->FindCtrlPointByPoint(point);
        if (cp && (cp->m_nKind & (CPK_CORNER | CPK_SEGMENT_END))) {
            CGPCurve::SeamValues seam;
            if (outline->GetSeamAtPoint(point, seam) && (side == 1 ? seam.widthIn : seam.widthOut) == 0) return false;
            CCtrlPointPtrs points;
            outline->GetCtrlPoints(points);
            const int n = static_cast<int>(points.size());
            int at = 0;
            while (at < n && points[static_cast<std::size_t>(at)] != cp) ++at;
            if (n >= 3 && at < n) {
                CGPCtrlPoint* prev = points[static_cast<std::size_t>((at + n - 1) % n)];
                CGPCtrlPoint* next = points[static_cast<std::size_t>((at + 1) % n)];
                const int corner = CPK_CORNER | CPK_SEGMENT_END;
                double c = 1, s = 0;
                const CPoint p = cp->GetPos(size);
                if ((prev->m_nKind & corner) && (next->m_nKind & corner) &&
                    GetRotationBetween(p, prev->GetPos(size), p, next->GetPos(size), c, s) &&
                    std::fabs(s) < kCornerNotchMinSine)
                    return false;
            }
        }
    }
    for (CGPPrimitive* e : pattern->GetSizeElements(size)) {
        if (!e || e->GetType() != kNotch) continue;
        const CGPNotchBase::Placement p = static_cast<CGPNotchBase*>(e)->GetPlacement();
        if (p.mode == kNotchAtCorner && p.point1 == point && p.reverse == side) return false;
    }
    return true;
}

CGPNotch* AddCornerNotch(CGPCurve* curve, CGDPoint* point, int side, const CToolNotchDefaults& defaults) {
    if (!curve || !point) return nullptr;
    auto notch = std::make_unique<CGPNotch>(curve->GetPattern(), curve, side, point);
    ApplyNotchDefaultShape(*notch, defaults, NotchStyleUnits(curve), false);
    return AddNotchToPiece(curve, std::move(notch));
}

int AddCornerNotchesAtSpanPoint(CGPCurve* curve, const CCtrlPointPtrs& span, int spanKind, int size, CPoint at,
                                const CToolNotchDefaults& defaults) {
    CNotchSpanMeasure m;
    if (!curve || span.size() < 2 || !MeasureNotchSpan(*curve, span, spanKind, size, at, m)) return 0;
    ClearNotchCurveLink(curve);
    CGPattern* pattern = curve->GetPattern();
    const double third = m.length / 3;
    const bool atStart = m.head <= 2 * third;
    const bool atEnd = m.head >= third;
    int added = 0;
    auto add = [&](CGPCtrlPoint* cp, int side) {
        if (cp->m_pPoint && CanAddCornerNotch(pattern, size, cp->m_pPoint, side) &&
            AddCornerNotch(curve, cp->m_pPoint, side, defaults))
            ++added;
    };
    if (atStart) add(span.front(), 0);
    if (atEnd) add(span.back(), 1);
    return added;
}
