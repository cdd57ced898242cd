// Notches where attached internal lines end: the exchange format has no
// attached lines, so each attached end becomes a notch on the boundary
// where the line, continued beyond that end, meets it.
#include <cmath>
#include <memory>

#include "exchange/aama_dxf/aama_writer.h"
#include "geometry/circles.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/transforms.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/assistant_line.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

constexpr double kAamaEndNotchPi = 3.14159265359;

// Where the line, continued beyond its first (atStart) or last point, meets
// the closed border: at (the crossing) and toward (a point of the line the
// notch points to). byVertex probes with the line's vertex 1 mm from the end
// instead of the point 1 mm along it.
bool AamaLineEndCrossing(int unitsPerMM, const CPointList& line, const CPointList& border, bool atStart,
                         bool byVertex, CPoint& at, CPoint& toward) {
    if (line.size() < 2 || border.size() < 3) return false;
    const double step = atStart ? unitsPerMM : -unitsPerMM;
    const CPoint end = atStart ? line.front() : line.back();
    CPoint probe;
    const bool probed = byVertex ? VertexAtDistanceOnPolyline(line, end, step, &probe)
                                 : PointAtDistanceOnPolyline(unitsPerMM, line, end, step, &probe);
    if (!probed || probe == end) return false;
    CPointList hits;
    int dist = 0;
    if (IntersectRayPolyline(probe, end, border, hits) > 0) {
        at = NearestListPoint(end, hits, dist);
        if (at != end) {
            toward = end;
            return true;
        }
        return VertexAtDistanceOnPolyline(line, at, step, &toward) || byVertex;
    }
    if (IntersectPolylines(line, border, hits) <= 0) return false;
    at = NearestListPoint(end, hits, dist);
    return VertexAtDistanceOnPolyline(line, at, step, &toward) || byVertex;
}

// The length of the boundary from the point forwards to the crossing
// located on it in the size; false when the crossing is not on it.
bool AamaBoundaryDistance(CGPCurve* boundary, int size, double tolerance, int unitsPerMM, CPoint crossing,
                          const CPointList& border, CGDPoint*& from, int& distance) {
    CPoint located;
    double d = 0;
    CGPCtrlPoint* before = nullptr;
    CGPCtrlPoint* on = nullptr;
    CGPCtrlPoint* after = nullptr;
    if (!boundary->FindPointSpanCtrl(size, tolerance, crossing, located, d, before, on, after)) return false;
    if (on) before = on;
    if (!before || !before->m_pPoint) return false;
    // Later sizes measure from the first size's point.
    if (!from) from = before->m_pPoint;
    const CPoint start = from->GetPosition(size);
    CPointList part;
    if (start == located) part = {start};
    else if (!GetClosedOutlinePartFwd(unitsPerMM, border, start, located, part)) return false;
    double length = 0;
    distance = PolylineLengthD(part, length);
    return true;
}

}  // namespace

double CAamaWriter::AngleToOutlineBisector(const CPointList& outline, CPoint at, CPoint toward) {
    if (outline.size() < 3) return 0.0;
    const CPoint first = outline.front();
    const double tolerance = std::hypot(double(at.x) - first.x, double(at.y) - first.y);
    CPoint q = at;
    double dist = 0;
    int segStart = 0, vertex = 0, segEnd = 0;
    if (!FindPointOnClosedPolyline(outline, tolerance, at, &q, &dist, &segStart, &vertex, &segEnd)) q = at;
    CPoint n = q, m = q;
    VertexAtDistanceOnClosedPolyline(outline, q, 1.0, &n);
    VertexAtDistanceOnClosedPolyline(outline, q, -1.0, &m);
    const double half = AngleBetweenLines(q, n, q, m) / 2;
    double wx = 0, wy = 0;
    RotatePointD(n.x, n.y, q.x, q.y, std::sin(half), std::cos(half), wx, wy);
    const CPoint w(static_cast<int>(std::lround(wx)), static_cast<int>(std::lround(wy)));
    return AngleBetweenLines(q, w, at, toward) * 180.0 / kAamaEndNotchPi;
}

void CAamaWriter::AddInternalLineEndNotches(CGPAssistantLine* line) {
    CGPattern* piece = line ? line->GetPattern() : nullptr;
    auto* curve = line ? dynamic_cast<CGDCurve*>(line->GetDesignCurve()) : nullptr;
    if (!piece || !curve) return;
    CLineEnd ends[2];
    line->GetGradeAttachment(ends[0], ends[1]);
    if (!ends[0].element && !ends[1].element) return;
    std::vector<int> sizes;
    for (int s = 0; s < piece->GetSizeCount(); ++s)
        if (piece->IsSizeElement(s, line)) sizes.push_back(s);
    if (sizes.empty()) return;
    const int first = piece->IsSizeElement(m_nBaseSize, line) ? m_nBaseSize : sizes.front();
    CGPPrimitive* found = nullptr;
    auto* outline =
        piece->FindSizeElementByType(first, kOutline, found) ? dynamic_cast<CGPCurve*>(found) : nullptr;
    if (!outline) return;
    // The notches go on the line the knife follows.
    CGPCurve* boundary = outline;
    if (auto* partner = dynamic_cast<CGPCurve*>(outline->GetPartner())) {
        CPointList own, partnerSeam;
        outline->GetPoints(first, own);
        partner->GetSeamLinePoints(first, partnerSeam);
        if (std::fabs(SignedArea(own)) < std::fabs(SignedArea(partnerSeam))) boundary = partner;
    }
    const bool linked = boundary != outline;
    auto polylines = [&](int size, CPointList& l, CPointList& o) {
        l.clear();
        o.clear();
        curve->CalcPoints(size, l);
        boundary->GetPoints(size, o);
        if (o.size() > 1 && o.front() != o.back()) o.push_back(o.front());
    };
    int atStart = 0, atEnd = 0, command = 0, kind = 0, depth = 0, width = 0;
    line->GetEndNotches(atStart, atEnd, command, kind, depth, width);
    const int sizeCount = piece->GetSizeCount();
    CGPNotchBase* notches[2] = {nullptr, nullptr};
    CGDPoint* from[2] = {nullptr, nullptr};
    std::vector<int> distances[2];
    CPointList l, o;
    polylines(first, l, o);
    for (int end = 0; end < 2; ++end) {
        if (!ends[end].element) continue;
        CPoint at, toward;
        if (!AamaLineEndCrossing(m_nUnitsPerMM, l, o, end == 0, false, at, toward)) continue;
        int distance = 0;
        if (!AamaBoundaryDistance(boundary, first, m_dTolerance, m_nUnitsPerMM, at, o, from[end], distance)) continue;
        const double angle = AngleToOutlineBisector(o, at, toward);
        std::unique_ptr<CGPNotchBase> made;
        if (linked) {
            auto notch = std::make_unique<CGPLinkedNotch>(piece, boundary, from[end], distance, 1, 0);
            notch->SetLinkedElement(nullptr, 1);
            made = std::move(notch);
        } else {
            auto notch = std::make_unique<CGPNotch>(piece, boundary, from[end], distance, 1, 0);
            notch->SetLinkedElement(nullptr);
            made = std::move(notch);
        }
        made->SetShapeParams(kind, depth, width, angle, command, 0, 0, 0);
        notches[end] = made.get();
        piece->AddElement(std::move(made));
        piece->AddSizeElement(first, notches[end]);
        distances[end].assign(sizeCount, distance);
    }
    if (!notches[0] && !notches[1]) return;
    for (int size : sizes) {
        if (size == first) continue;
        polylines(size, l, o);
        for (int end = 0; end < 2; ++end) {
            if (!notches[end]) continue;
            CPoint at, toward;
            int distance = 0;
            if (AamaLineEndCrossing(m_nUnitsPerMM, l, o, end == 0, true, at, toward) &&
                AamaBoundaryDistance(boundary, size, m_dTolerance, m_nUnitsPerMM, at, o, from[end], distance))
                distances[end][size] = distance;
            piece->AddSizeElement(size, notches[end]);
        }
    }
    for (int end = 0; end < 2; ++end)
        if (notches[end]) notches[end]->SetPlacement0List(boundary, from[end], distances[end], 1, 0, 0);
}
