// Notches of linked darts and pleats: the partner of a dart or pleat on
// another piece is not written as lines of its own; its piece gets notches
// where its legs or lines meet the curve it opens on, and, for a box pleat,
// at its fold points. Angles and offsets are taken in the base size; the
// notches follow their anchor points in every size.
#include <cmath>

#include "exchange/aama_dxf/aama_writer.h"
#include "geometry/circles.h"
#include "geometry/locate.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/darts/tapered_edge_dart.h"
#include "model/darts/v_dart.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/pleats/box_pleat.h"
#include "model/pleats/knife_pleat.h"
#include "model/design_element.h"

namespace {

bool AamaFollowsPairedCurve(const CGPPrimitive* curve) {
    return curve && (curve->GetType() == kOutlineEx || curve->GetType() == kInnerOutlineEx);
}

CPointList AamaBasePolyline(CGPPrimitive* curve, int base) {
    CPointList o;
    if (auto* c = dynamic_cast<CGPCurve*>(curve)) c->GetPoints(base, o);
    return o;
}

constexpr double kAamaLinkedPi = 3.14159265359;

}  // namespace

CPoint CAamaWriter::InwardBisectorPoint(const CPointList& outline, CPoint h, int unitsPerMM) {
    const double u = unitsPerMM;
    CPoint a = h, b = h;
    if (outline.size() < 3 || !VertexAtDistanceOnClosedPolyline(outline, h, -u, &a) ||
        !VertexAtDistanceOnClosedPolyline(outline, h, u, &b))
        return h;
    const double theta = AngleBetweenLines(h, a, h, b);
    double vx = 0, vy = 0;
    RotatePointD(a.x, a.y, h.x, h.y, std::sin(theta / 2), std::cos(theta / 2), vx, vy);
    CPoint v(static_cast<int>(std::lround(vx)), static_cast<int>(std::lround(vy)));
    // The other half of the line through h when this one points outside.
    if (!IsPointInPolygon(v.x, v.y, outline)) v = CPoint(2 * h.x - v.x, 2 * h.y - v.y);
    return v;
}

double CAamaWriter::InwardNotchAngle(const CPointList& outline, CPoint h, CPoint x, int unitsPerMM) {
    const CPoint v = InwardBisectorPoint(outline, h, unitsPerMM);
    if (v == h || x == h) return 0.0;
    return AngleBetweenLines(h, v, h, x) * 180.0 / kAamaLinkedPi;
}

void CAamaWriter::AddLinkedElementNotch(CGPPrimitive* curve, CGDPoint* anchor, int offset, double angle,
                                        const CLinkedNotchShape& shape) {
    CGPattern* piece = curve ? curve->GetPattern() : nullptr;
    if (!piece || !anchor) return;
    std::unique_ptr<CGPNotchBase> made;
    if (shape.linkedClass) {
        auto notch = std::make_unique<CGPLinkedNotch>(piece, curve, anchor, offset, 1, 0);
        notch->SetLinkedElement(nullptr, 1);
        made = std::move(notch);
    } else {
        made = std::make_unique<CGPNotch>(piece, curve, anchor, offset, 1, 0);
    }
    made->SetShapeParams(shape.kind, shape.depth, shape.width, angle, shape.command, 0, 0, 0);
    CGPPrimitive* added = piece->AddElement(std::move(made));
    piece->AddSizeElement(-1, added);
}

void CAamaWriter::AddLinkedDartNotches(CGPPrimitive* element) {
    auto* dart = dynamic_cast<CGPEdgeDart*>(element);
    if (!dart || (dart->GetSubtype() != 1 && dart->GetSubtype() != 4)) return;
    CGPPrimitive* curve = dart->GetCurve();
    CGDPPrimitive* first = nullptr;
    CGDPPrimitive* second = nullptr;
    if (!curve || !dart->GetOpeningEnds(curve, first, second)) return;
    CLinkedNotchShape shape;
    dart->GetNotchAttributes(shape.command, shape.kind, shape.depth, shape.width);
    shape.command = -1;
    shape.linkedClass = AamaFollowsPairedCurve(curve);
    const int base = m_nBaseSize;
    dart->Recalc(base);
    CPointList legs[2];
    if (auto* v = dynamic_cast<CGPDartGroupV*>(dart)) {
        const CGPDartRecordV r = v->GetSizeRecord(base);
        legs[0] = r.leg1;
        legs[1] = r.leg2;
    } else if (auto* t = dynamic_cast<CGPDartGroup4*>(dart)) {
        const CGPDartRecord4 r = t->GetSizeRecord(base);
        legs[0] = r.leg1;
        legs[1] = r.mirrorLeg1;
    }
    if (legs[0].size() < 2 || legs[1].size() < 2) return;
    const CPointList o = AamaBasePolyline(curve, base);
    double angles[2];
    for (int k = 0; k < 2; ++k) {
        const CPoint h = legs[k].front();
        CPoint x = legs[k].back();
        if (legs[0].size() != 2 && !VertexAtDistanceOnPolyline(legs[k], h, m_nUnitsPerMM * 1.0, &x)) x = legs[k].back();
        angles[k] = InwardNotchAngle(o, h, x, m_nUnitsPerMM);
    }
    AddLinkedElementNotch(curve, dynamic_cast<CGDPoint*>(first), 0, angles[0], shape);
    AddLinkedElementNotch(curve, dynamic_cast<CGDPoint*>(second), 0, angles[1], shape);
}

void CAamaWriter::AddLinkedFoldNotch(CGPPrimitive* curve, CPoint p, double angle, const CLinkedNotchShape& shape) {
    auto* c = dynamic_cast<CGPCurve*>(curve);
    if (!c) return;
    const int base = m_nBaseSize;
    const CPointList o = AamaBasePolyline(curve, base);
    CPoint foot;
    double distance = 0;
    CGPCtrlPoint* before = nullptr;
    CGPCtrlPoint* on = nullptr;
    CGPCtrlPoint* after = nullptr;
    // A fold point the curve does not pass gets no notch.
    if (o.size() < 2 || !c->FindPointSpanCtrl(base, m_dTolerance, p, foot, distance, before, on, after)) return;
    if (on) {
        AddLinkedElementNotch(curve, on->m_pPoint, 0, angle, shape);
        return;
    }
    if (!before || !before->m_pPoint) return;
    const CPoint from = before->GetPos(base);
    CPointList part;
    const bool closed = o.size() > 2 && o.front() == o.back();
    const bool found = closed ? GetClosedOutlinePartFwd(m_nUnitsPerMM, o, from, foot, part)
                              : GetPolylinePart(m_nUnitsPerMM, o, from, foot, part);
    if (!found) return;
    AddLinkedElementNotch(curve, before->m_pPoint, PolylineLength(part), angle, shape);
}

void CAamaWriter::AddLinkedPleatNotches(CGPPrimitive* element) {
    auto* pleat = dynamic_cast<CGPPleat*>(element);
    if (!pleat || (pleat->GetSubtype() != 1 && pleat->GetSubtype() != 2) || !pleat->HasCompleteRefs()) return;
    CGPPrimitive* curve1 = nullptr;
    CGPPrimitive* curve2 = nullptr;
    pleat->GetCurves(curve1, curve2);
    if (!curve1) return;
    CLinkedNotchShape shape;
    pleat->GetParams4(shape.command, shape.kind, shape.depth, shape.width);
    if (pleat->GetSubtype() == 2) shape.command = -1;
    shape.linkedClass = AamaFollowsPairedCurve(curve1);
    const int base = m_nBaseSize;
    // Without a paired pleat the second curve gets notches too.
    const bool second = curve2 && !pleat->GetPartner();
    CGDPoint* ends[4];
    CPoint at[4];
    for (int i = 0; i < 4; ++i) {
        ends[i] = dynamic_cast<CGDPoint*>(pleat->GetDesignRef(CGPPleat::kPointA + i));
        if (!ends[i]) return;
        at[i] = ends[i]->GetPosition(base);
    }
    const CPointList o1 = AamaBasePolyline(curve1, base);
    const CPointList o2 = second ? AamaBasePolyline(curve2, base) : CPointList();
    // The line ends: A and C on the first curve, B and D on the second.
    auto lineEnds = [&](CGPPrimitive* curve, const CPointList& o, int from, int to) {
        const double a1 = InwardNotchAngle(o, at[from], at[to], m_nUnitsPerMM);
        const double a2 = InwardNotchAngle(o, at[from + 2], at[to + 2], m_nUnitsPerMM);
        AddLinkedElementNotch(curve, ends[from], 0, a1, shape);
        AddLinkedElementNotch(curve, ends[from + 2], 0, a2, shape);
    };
    if (pleat->GetSubtype() == 1) {
        lineEnds(curve1, o1, 0, 1);
        if (second) lineEnds(curve2, o2, 1, 0);
        return;
    }
    auto* box = dynamic_cast<CGPPleatBase2*>(pleat);
    if (!box) return;
    box->Recalc(base);
    const CGPPleatRecord7 record = box->GetSizeRecord(base);
    // Fold points in pairs, the first of each on the first curve.
    std::vector<std::pair<int, int>> pairs;
    if (pleat->IsHidden()) pairs = {{CGPPleatBase2::kRecM1, CGPPleatBase2::kRecM2}};
    else
        pairs = {{CGPPleatBase2::kRecQ1, CGPPleatBase2::kRecQ2},
                 {CGPPleatBase2::kRecQ3, CGPPleatBase2::kRecQ4},
                 {CGPPleatBase2::kRecP1, CGPPleatBase2::kRecP2},
                 {CGPPleatBase2::kRecP3, CGPPleatBase2::kRecP4}};
    std::vector<CPoint> p1, p2;
    for (auto [i, j] : pairs) {
        p1.push_back(record.m_aPoint[i]);
        p2.push_back(record.m_aPoint[j]);
    }
    // The first curve's angles come from the points as recorded; the second
    // curve's from the first curve's points once moved onto it.
    std::vector<double> angles1;
    for (std::size_t k = 0; k < p1.size(); ++k) angles1.push_back(InwardNotchAngle(o1, p1[k], p2[k], m_nUnitsPerMM));
    if (pleat->IsHidden()) lineEnds(curve1, o1, 0, 1);
    for (std::size_t k = 0; k < p1.size(); ++k) {
        p1[k] = ProjectOnPolyline(o1, p1[k]);
        AddLinkedFoldNotch(curve1, p1[k], angles1[k], shape);
    }
    if (!second) return;
    std::vector<double> angles2;
    for (std::size_t k = 0; k < p2.size(); ++k) angles2.push_back(InwardNotchAngle(o2, p2[k], p1[k], m_nUnitsPerMM));
    if (pleat->IsHidden()) lineEnds(curve2, o2, 1, 0);
    for (std::size_t k = 0; k < p2.size(); ++k)
        AddLinkedFoldNotch(curve2, ProjectOnPolyline(o2, p2[k]), angles2[k], shape);
}
