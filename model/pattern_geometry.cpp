// Questions asked of one pattern in one size: picking of control points,
// structure points, elements and crossings; point in piece; area and
// perimeter; and the regeneration of the grain line.
#include <algorithm>
#include <cmath>

#include "geometry/bounds.h"
#include "geometry/angle_constants.h"
#include "geometry/circles.h"
#include "geometry/point_in_polygon.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

constexpr double kNoDistance = 1.7976931348623157e308;

CGPattern::GrainLineMaker g_grainLineMaker = nullptr;

CRect PickSquare(CPoint p, double tolerance) {
    const int r = RoundToInt(tolerance);
    CRect box(p.x - r, p.y - r, p.x + r, p.y + r);
    box.NormalizeRect();
    return box;
}

// The common part of two rectangles; edges that only touch still meet.
bool Meets(CRect a, const CRect& b, CRect& common) {
    a.NormalizeRect();
    if (a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom) return false;
    common.SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom));
    return true;
}

// The nearest distance found, written when it lies within the tolerance.
bool Within(double best, double tolerance, double& distance) {
    if (best > tolerance) return false;
    distance = best;
    return true;
}

// Takes the crossing of a and b nearest to p when it is nearer than best.
bool NearerCrossing(CPoint p, const CPointList& a, const CPointList& b, double& best, CPoint& crossing) {
    CPointList crossings;
    IntersectPolylines(a, b, crossings);
    bool nearer = false;
    for (CPoint c : crossings) {
        double d = 0;
        DistanceD(p, c, d);
        if (d < best) {
            best = d;
            crossing = c;
            nearer = true;
        }
    }
    return nearer;
}

double ClosedLength(const CPointList& list) {
    double length = 0;
    ClosedPolylineLengthD(list, length);
    return length;
}

}  // namespace

void CGPattern::SetGrainLineMaker(GrainLineMaker maker) { g_grainLineMaker = maker; }

bool CGPattern::IsElementVisible(const CGPPrimitive* element) {
    if (element->GetType() != kAssistantLine) return true;
    const CModelSettings& s = ModelSettings();
    return element->IsTemporary() ? s.showTempAssistantLines != 0 : s.showAssistantLines != 0;
}

bool CGPattern::SizePreTest(int size, CPoint p, double tolerance) {
    CRect rect = GetSizeBoundRect(size);
    const int r = RoundToInt(tolerance);
    rect.InflateRect(r, r);
    return rect.PtInRect(p);
}

bool CGPattern::HitTest(int size, int typeMask, CPoint p, double tolerance, int gradePoints, int otherPoints,
                        CGDCtrlPoint*& designCtrl, CGPCtrlPoint*& pieceCtrl, CGPPrimitive*& element, double& distance) {
    if (!SizePreTest(size, p, tolerance)) return false;
    double best = kNoDistance;
    for (CGPPrimitive* e : GetSizeElements(size)) {
        const int type = e->GetType();
        if (!(type & typeMask) || (type != kOutline && type != kInnerOutline && type != kAssistantLine)) continue;
        CGDCtrlPoint* dc = nullptr;
        CGPCtrlPoint* pc = nullptr;
        double d = kNoDistance;
        if (HitTestElement(size, p, e, tolerance, gradePoints, otherPoints, dc, pc, d) && d < best) {
            best = d;
            designCtrl = dc;
            pieceCtrl = pc;
            element = e;
        }
    }
    return Within(best, tolerance, distance);
}

bool CGPattern::HitTestElement(int size, CPoint p, CGPPrimitive* element, double tolerance, int gradePoints,
                               int otherPoints, CGDCtrlPoint*& designCtrl, CGPCtrlPoint*& pieceCtrl, double& distance) {
    if (!element || !SizePreTest(size, p, tolerance)) return false;
    designCtrl = nullptr;
    pieceCtrl = nullptr;
    const int type = element->GetType();
    if (type == kAssistantLine && !IsElementVisible(element)) return false;
    if (type != kOutline && type != kInnerOutline && type != kAssistantLine) return false;
    return element->FindNearestCtrlPointEx(size, p, tolerance, pieceCtrl, designCtrl, distance, gradePoints, otherPoints);
}

bool CGPattern::FindNearestDesignPoint(int size, CPoint p, double tolerance, int typeMask, CGDPPrimitive*& point,
                                       CGPPrimitive*& element, double& distance) {
    if (!SizePreTest(size, p, tolerance)) return false;
    double best = kNoDistance;
    for (CGPPrimitive* e : GetSizeElements(size)) {
        if (!(e->GetType() & typeMask)) continue;
        CGDPPrimitive* q = nullptr;
        double d = kNoDistance;
        if (ElementNearestDesignPoint(size, p, e, tolerance, q, d) && d < best) {
            best = d;
            point = q;
            element = e;
        }
    }
    return Within(best, tolerance, distance);
}

bool CGPattern::ElementNearestDesignPoint(int size, CPoint p, CGPPrimitive* element, double tolerance,
                                          CGDPPrimitive*& point, double& distance) {
    if (!element || !SizePreTest(size, p, tolerance)) return false;
    switch (element->GetType()) {
    case kOutline:
    case kInnerOutline:
        return element->FindNearestCtrlPoint(size, p, tolerance, point, distance);
    case kDart:
    case kPleat: {
        void* detail = nullptr;
        if (!element->HitTestDistance(size, p, tolerance, detail, distance)) return false;
        point = static_cast<CGDPPrimitive*>(detail);
        return true;
    }
    case kPiecePoint: {
        CGDPPrimitive* anchor = element->GetAnchor();
        CPoint hit;
        if (!anchor || !anchor->HitTest(p, tolerance, size, hit, distance)) return false;
        point = anchor;
        return true;
    }
    case kAssistantLine: {
        CGPPrimitive* owner = nullptr;
        return IsElementVisible(element) && element->FindNearestPoint(size, p, tolerance, point, owner, distance);
    }
    default:
        return false;
    }
}

bool CGPattern::FindNearestElementPoint(int size, CPoint p, double tolerance, int typeMask, CGPPrimitive*& element,
                                        CPoint& hit, double& distance) {
    double best = kNoDistance;
    for (CGPPrimitive* e : GetSizeElements(size)) {
        CPoint at;
        double d = kNoDistance;
        // The last of equal distances wins.
        if ((e->GetType() & typeMask) && e->HitTestPoint(size, p, tolerance, at, d) && d <= best) {
            best = d;
            element = e;
            hit = at;
        }
    }
    return Within(best, tolerance, distance);
}

// The line an element contributes to crossings: a curve's polyline in the
// size (closed always, or only when it is a real ring that is still open),
// an assistant line's structure-curve points.
bool CGPattern::CrossingPointList(int size, CGPPrimitive* e, bool closeAlways, CPointList& out) {
    out.clear();
    if (e->GetType() == kAssistantLine) return e->GetDesignPoints(size, out);
    e->GetPoints(size, out);
    if (!out.empty() && (closeAlways || (out.size() > 2 && out.back() != out.front()))) out.push_back(out.front());
    return !out.empty();
}

bool CGPattern::FindNearestIntersection(int size, CPoint p, double tolerance, CPoint& crossing, double& distance,
                                        CGPPrimitive*& e1, CGPPrimitive*& e2) {
    e1 = nullptr;
    e2 = nullptr;
    if (!SizePreTest(size, p, tolerance)) return false;
    const CRect square = PickSquare(p, tolerance);
    const std::vector<CGPPrimitive*> list = GetSizeElements(size);
    double best = kNoDistance;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        CGPPrimitive* a = list[i];
        CRect r1;
        if (!IsElementVisible(a) || !Meets(a->GetBoundRect(size), square, r1)) continue;
        if (!(a->GetType() & kCurveOrAssistant)) continue;
        CPointList aPoints;
        CrossingPointList(size, a, true, aPoints);
        for (size_t j = i + 1; j < list.size(); ++j) {
            CGPPrimitive* b = list[j];
            CRect r2;
            if (!IsElementVisible(b) || !(b->GetType() & kCurveOrAssistant) || !Meets(b->GetBoundRect(size), r1, r2))
                continue;
            CPointList bPoints;
            CrossingPointList(size, b, true, bPoints);
            if (NearerCrossing(p, aPoints, bPoints, best, crossing)) {
                e1 = a;
                e2 = b;
            }
        }
    }
    return Within(best, tolerance, distance);
}

bool CGPattern::FindNearestIntersectionWith(int size, const CPointList& list, CGPPrimitive* element, CPoint p,
                                            double tolerance, CPoint& crossing, double& distance, CGPPrimitive*& other) {
    if (!element || !SizePreTest(size, p, tolerance)) return false;
    CRect r;
    if (!IsElementVisible(element) || !Meets(element->GetBoundRect(size), PickSquare(p, tolerance), r)) return false;
    double best = kNoDistance;
    for (CGPPrimitive* e : GetSizeElements(size)) {
        CRect common;
        if (e == element || !IsElementVisible(e) || !(e->GetType() & kCurveOrAssistant) ||
            !Meets(e->GetBoundRect(size), r, common))
            continue;
        CPointList points;
        CrossingPointList(size, e, false, points);
        if (NearerCrossing(p, list, points, best, crossing)) other = e;
    }
    return Within(best, tolerance, distance);
}

bool CGPattern::FindNearestElement(int size, CPoint p, double tolerance, int typeMask, CGPPrimitive*& element,
                                   void*& detail, double& distance) {
    if (!SizePreTest(size, p, tolerance)) return false;
    double best = kNoDistance;
    for (CGPPrimitive* e : GetSizeElements(size)) {
        void* what = nullptr;
        double d = kNoDistance;
        if ((e->GetType() & typeMask) && e->HitTestDistance(size, p, tolerance, what, d) && d < best) {
            best = d;
            detail = what;
            element = e;
        }
    }
    return Within(best, tolerance, distance);
}

bool CGPattern::FindNearestElementHit(int size, CPoint p, double tolerance, int typeMask, CGPPrimitive*& element,
                                      int& detail1, int& detail2, CPoint& hit, double& distance) {
    element = nullptr;
    if (!SizePreTest(size, p, tolerance)) return false;
    double best = kNoDistance;
    for (CGPPrimitive* e : GetSizeElements(size)) {
        int d1 = 0, d2 = 0;
        CPoint at;
        double d = kNoDistance;
        if ((e->GetType() & typeMask) && e->HitTest(size, p, tolerance, d1, d2, at, d) && d < best) {
            best = d;
            element = e;
            detail1 = d1;
            detail2 = d2;
            hit = at;
        }
    }
    return Within(best, tolerance, distance);
}

bool CGPattern::FindGradeLabelAt(CPoint p, double tolerance, CGradeLabel*& label, CGPPrimitive*& element,
                                 double& distance) {
    const int base = m_style ? m_style->GetBaseSize() : 0;
    double best = kNoDistance;
    for (CGPPrimitive* e : GetSizeElements(base)) {
        if (!(e->GetType() & kCurveOrAssistant)) continue;
        CGradeLabel* found = nullptr;
        double d = kNoDistance;
        if (e->FindNearestGradeLabel(p, tolerance, found, d) && d <= best) {
            best = d;
            label = found;
            element = e;
        }
    }
    return Within(best, tolerance, distance);
}

bool CGPattern::IsPointInPiece(int size, CPoint p) {
    CGPPrimitive* outline = nullptr;
    if (!FindSizeElementByType(size, kOutline, outline)) return false;
    CPointList ring;
    outline->GetPoints(size, ring);
    if (ring.size() > 2 && PtInPolygonRgn(p.x, p.y, ring)) return true;
    ring.clear();
    if (CGPPrimitive* partner = outline->GetPartner()) partner->GetPoints(size, ring);
    else if (outline->HasSeamAllowance() && !outline->HasOnlyNegativeSeam()) outline->GetSeamLinePoints(size, ring);
    return ring.size() > 2 && PtInPolygonRgn(p.x, p.y, ring);
}

double CGPattern::GetArea(int size, int cut) {
    double area = 0;
    CGPPrimitive* outline = nullptr;
    if (FindSizeElementByType(size, kOutline, outline)) {
        CPointList net, cutLine;
        outline->GetBoundaryLines(size, net, cutLine);
        const double a = PolygonArea(net), b = PolygonArea(cutLine);
        area = cut ? std::max(a, b) : std::min(a, b);
    }
    const double factor = IsSymmetric() ? 2.0 : 1.0;
    CGPPrimitive* inner = nullptr;
    while (FindNextSizeElementByType(size, kInnerOutline, inner)) {
        CPointList net, cutLine;
        inner->GetBoundaryLines(size, net, cutLine);
        const double a = PolygonArea(net) * factor, b = PolygonArea(cutLine) * factor;
        area -= cut ? std::min(a, b) : std::max(a, b);
    }
    return area;
}

double CGPattern::GetPerimeter(int size, int cut) {
    double perimeter = 0;
    // The boundary line with the larger area is the cut line.
    auto pick = [](const CPointList& net, const CPointList& cutLine, bool larger) {
        const bool cutIsLarger = PolygonArea(cutLine) > PolygonArea(net);
        return ClosedLength(larger == cutIsLarger ? cutLine : net);
    };
    CGPPrimitive* outline = nullptr;
    if (FindSizeElementByType(size, kOutline, outline)) {
        CPointList net, cutLine;
        outline->GetBoundaryLines(size, net, cutLine);
        perimeter = pick(net, cutLine, cut != 0);
    }
    const double factor = IsSymmetric() ? 2.0 : 1.0;
    CGPPrimitive* inner = nullptr;
    while (FindNextSizeElementByType(size, kInnerOutline, inner)) {
        CPointList net, cutLine;
        inner->GetBoundaryLines(size, net, cutLine);
        perimeter += pick(net, cutLine, cut == 0) * factor;
    }
    return perimeter;
}

void CGPattern::ResetGrainLineAlong(CPoint p1, CPoint p2, double fraction) {
    ResetGrainLine(GetAngle(p1, p2), fraction);
}

void CGPattern::ResetGrainLine(double angle, double fraction) {
    if (!m_style || fraction <= 0) return;
    const int units = m_style->GetUnitsPerMM();
    const double d = units * 100.0;
    CGPPrimitive* chosen = nullptr;
    for (int s = 0; s < GetSizeCount(); ++s) {
        CGPPrimitive* outline = nullptr;
        if (!FindSizeElementByType(s, kOutline, outline)) continue;
        CPointList points;
        outline->GetPoints(s, points);
        if (points.empty()) continue;
        if (points.back() != points.front()) points.push_back(points.front());
        const CRect box = GetPolylineRect(points);
        const CPoint m(RoundToInt((box.left + box.right) / 2.0), RoundToInt((box.top + box.bottom) / 2.0));
        const CPoint q1 = m + CPoint(RoundToInt(std::cos(angle) * d), RoundToInt(std::sin(angle) * d));
        const CPoint q2 = m + CPoint(RoundToInt(std::cos(angle + kPi) * d), RoundToInt(std::sin(angle + kPi) * d));
        CPointList crossings;
        IntersectLineThroughPolyline(q2, q1, points, crossings);
        // A size whose outline the line misses keeps its grain line where it was.
        if (crossings.empty()) continue;
        CPoint first = crossings.front(), last = crossings.front();
        for (CPoint c : crossings) {
            const bool vertical = q1.x == q2.x;
            if (vertical ? c.y < first.y : c.x < first.x) first = c;
            if (vertical ? c.y > last.y : c.x > last.x) last = c;
        }
        double length = 0;
        DistanceD(first, last, length);
        length = std::max(length, units * 10.0 / fraction);
        const CPoint centre(RoundToInt((first.x + last.x) / 2.0), RoundToInt((first.y + last.y) / 2.0));
        const CPoint dir = q1 - q2;
        const double k = std::hypot(dir.x, dir.y);
        const CPoint half(RoundToInt(fraction * length / 2 / k * dir.x), RoundToInt(fraction * length / 2 / k * dir.y));
        PlaceGrainLine(s, centre - half, centre + half, chosen);
    }
    if (chosen) chosen->SetModified(-1);
}

void CGPattern::PlaceGrainLine(int size, CPoint s, CPoint e, CGPPrimitive*& chosen) {
    auto setEnds = [&](CGPPrimitive* line) {
        CGDPPrimitive *e1 = nullptr, *e2 = nullptr;
        line->GetEndElements(e1, e2);
        if (auto* p = dynamic_cast<CGDPoint*>(e1)) p->SetPosition(size, s);
        if (auto* p = dynamic_cast<CGDPoint*>(e2)) p->SetPosition(size, e);
    };
    CGPPrimitive* current = nullptr;
    FindSizeElementByType(size, kGrainLine, current);
    if (chosen) {
        setEnds(chosen);
        if (current && current != chosen) {
            DeleteElement(size, current);
            AddSizeElement(size, chosen);
        } else if (!current) {
            AddSizeElement(size, chosen);
        }
    } else if (current) {
        chosen = current;
        setEnds(chosen);
    } else if (g_grainLineMaker) {
        auto p1 = std::make_unique<CGDPoint>(this, 0xFFFFFF, 0);
        auto p2 = std::make_unique<CGDPoint>(this, 0xFFFFFF, 0);
        p1->SetPosition(size, s);
        p2->SetPosition(size, e);
        CGDPoint* e1 = p1.get();
        CGDPoint* e2 = p2.get();
        AddDesignElement(std::move(p1));
        AddDesignElement(std::move(p2));
        chosen = AddElement(g_grainLineMaker(this, e1, e2));
        AddSizeElement(size, chosen);
    }
}
