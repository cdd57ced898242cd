// The V-dart half of the dart sub-tool: the dialog's width and depth per
// size move the dart by turning and scaling its leg curve, never bending it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/circles.h"
#include "geometry/point_transforms.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/darts/v_dart.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/adjust/modify_dart.h"
#include "tools/adjust/v_dart_request.h"

namespace {

double VDartSpan(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

CGDPoint* VDartPoint(const CGPDart* dart, int i) {
    CGDPPrimitive* e = dart->GetDesignRef(i);
    return e && e->GetType() == kDesignPoint ? static_cast<CGDPoint*>(e) : nullptr;
}

CGDCurve* VDartLeg(const CGPDart* dart) {
    CGDPPrimitive* e = dart->GetDesignRef(CGPDartGroupV::kLegCurve);
    return e && e->GetType() == kDesignCurve ? static_cast<CGDCurve*>(e) : nullptr;
}

// Every design point the leg's shape rests on, each once: the control
// points' positions and their tangent points.
std::vector<CGDPoint*> VDartLegPoints(const CGDCurve* leg) {
    CtrlPointList cps;
    leg->GetCtrlPoints(cps);
    std::vector<CGDPoint*> out;
    for (const CGDCtrlPoint* cp : cps)
        for (CGDPoint* p : {cp->designPoint, cp->startTangentPoint, cp->endTangentPoint})
            if (p && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    return out;
}

// The leg's first and last control point in the size; false for a leg of
// fewer than two points.
bool VDartLegEnds(const CGDCurve* leg, int size, CPoint& first, CPoint& last) {
    const int n = leg->GetCtrlPointCount();
    if (n < 2) return false;
    const CGDCtrlPoint* a = leg->GetCtrlPointAt(0);
    const CGDCtrlPoint* b = leg->GetCtrlPointAt(n - 1);
    if (!a->designPoint || !b->designPoint) return false;
    first = a->designPoint->GetPosition(size);
    last = b->designPoint->GetPosition(size);
    return true;
}

// The leg's points turned and scaled about o so that a lands on b.
void MapVDartLeg(const std::vector<CGDPoint*>& points, int size, CPoint o, CPoint a, CPoint b) {
    if (a == b) return;
    for (CGDPoint* p : points) {
        CPoint moved;
        ScaleRotatePoint(o, a, b, p->GetPosition(size), moved);
        p->SetPosition(size, moved);
    }
}

// The leg curve runs the other way: its control points in reverse order,
// each with its tangent points swapped. A leg that would then begin with a
// curve point stays as it is (the curve keeps its lists starting at a
// corner); false then.
bool ReverseVDartLeg(CGDCurve* leg) {
    if (leg->GetCtrlPointAt(leg->GetCtrlPointCount() - 1)->kind != 1) return false;
    CtrlPointOwnedList list = leg->ReleaseCtrlPoints();
    std::reverse(list.begin(), list.end());
    for (auto& cp : list) {
        std::swap(cp->startTangentPoint, cp->endTangentPoint);
        if (cp->attachRecord) ReverseAttachRecord(*cp->attachRecord);
    }
    leg->SetCtrlPoints(std::move(list));
    leg->Recalc();
    return true;
}

int VDartValue(const std::vector<int>& values, int size) {
    return size < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(size)] : 0;
}

}  // namespace

void CTModifyDart::ReadVDart(CVDartRequest& r) const {
    CGStyle* style = GetStyle();
    ReadDartSizeRows(style, r);
    const CGDPoint* end1 = VDartPoint(m_pDart, CGPDartGroupV::kLegEnd1);
    const CGDPoint* end2 = VDartPoint(m_pDart, CGPDartGroupV::kLegEnd2);
    const CGDPoint* tip = VDartPoint(m_pDart, CGPDartGroupV::kTip);
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        const CPoint e1 = end1->GetPosition(s), e2 = end2->GetPosition(s);
        CPoint middle;
        MidPoint(e1, e2, middle);
        r.widths.push_back(RoundToInt(VDartSpan(e1, e2)));
        r.depths.push_back(RoundToInt(VDartSpan(middle, tip->GetPosition(s))));
    }
    const auto* edge = static_cast<const CGPEdgeDart*>(m_pDart);
    r.processing = m_pDart->GetProcessingMode();
    r.overlap = edge->GetFoldDirection();
    m_pDart->GetDrillAttributes(r.drillOperation, r.drillRadius);
    if (!m_pDart->GetDrillOffsets().empty()) r.drillTip = m_pDart->GetDrillOffsets()[0];
    edge->GetNotchAttributes(r.notchCommand, r.notchType, r.notchDepth, r.notchWidth);
    // The dart keeps no lift: the choice would change nothing here.
    r.noLift = 1;
}

bool CTModifyDart::ApplyVDart(const CVDartRequest& r) {
    auto* dart = static_cast<CGPDartGroupV*>(m_pDart);
    CGDPoint* end1 = VDartPoint(dart, CGPDartGroupV::kLegEnd1);
    CGDPoint* end2 = VDartPoint(dart, CGPDartGroupV::kLegEnd2);
    CGDCurve* leg = VDartLeg(dart);
    CGPattern* pattern = dart->GetPattern();
    const int sizes = GetStyle()->GetSizeCount();
    std::vector<int> listed;
    for (int s = 0; s < sizes; ++s)
        if (pattern->IsSizeElement(s, dart)) listed.push_back(s);
    dart->SetDrillOffset(r.drillTip);

    // The leg starts at the first end, as seen in the size it was picked in.
    const int picked = std::clamp(m_pickContext.m_pick.m_nSize, 0, sizes - 1);
    CPoint first, last;
    bool oriented = true;
    if (VDartLegEnds(leg, picked, first, last) &&
        !(VDartSpan(end1->GetPosition(picked), first) < VDartSpan(end1->GetPosition(picked), last)))
        oriented = ReverseVDartLeg(leg);
    const std::vector<CGDPoint*> legPoints = VDartLegPoints(leg);
    // The tip is where the leg ends; a leg left the other way round keeps
    // the dart's own tip.
    CGDPoint* tip = oriented ? leg->GetCtrlPointAt(leg->GetCtrlPointCount() - 1)->designPoint
                             : VDartPoint(dart, CGPDartGroupV::kTip);

    for (int s : listed) {
        const CPoint e1 = end1->GetPosition(s), e2 = end2->GetPosition(s);
        // Isosceles: the tip turned about the first end to equal distances
        // from both ends, the one of two places nearer to where it was.
        if (VDartLegEnds(leg, s, first, last)) {
            const int h = RoundToInt(VDartSpan(first, last));
            CPoint x1, x2;
            const int found = IntersectCircles(e1, h, e2, h, x1, x2);
            if (found > 0) {
                const CPoint x = found == 1 || VDartSpan(x1, last) <= VDartSpan(x2, last) ? x1 : x2;
                double cosA = 1.0, sinA = 0.0;
                if (GetRotationBetween(e1, last, e1, x, cosA, sinA))
                    for (CGDPoint* p : legPoints) {
                        CPoint q = p->GetPosition(s);
                        RotatePoint(q, e1.x, e1.y, sinA, cosA);
                        p->SetPosition(s, q);
                    }
            }
        }
        // Depth: the tip at the depth from the middle of the ends.
        const int depth = VDartValue(r.depths, s);
        if (depth != 0) {
            const double half = VDartSpan(e1, e2) / 2.0;
            const int legLength = RoundToInt(std::sqrt(double(depth) * depth + half * half));
            CPoint x1, x2;
            if (IntersectCircles(e1, legLength, e2, legLength, x1, x2) == 2) {
                const CPoint a = tip->GetPosition(s);
                MapVDartLeg(legPoints, s, e1, a, VDartSpan(x1, a) <= VDartSpan(x2, a) ? x1 : x2);
            }
        }
        // Width: both ends at half the width from their middle, the leg
        // turned and scaled about the tip so that it still starts at end 1.
        const int width = std::abs(VDartValue(r.widths, s));
        if (width != 0 && depth != 0) {
            CPoint middle, e1New, e2New;
            MidPoint(e1, e2, middle);
            PointAtDistanceToward(middle, e1, width / 2.0, e1New);
            PointAtDistanceToward(middle, e2, width / 2.0, e2New);
            MapVDartLeg(legPoints, s, tip->GetPosition(s), end1->GetPosition(s), e1New);
            end1->SetPosition(s, e1New);
            end2->SetPosition(s, e2New);
        }
    }
    // Width and depth 0 close the dart in the size: its ends and tip meet
    // in the middle of the ends.
    int collapsed = 0;
    for (int s = 0; s < sizes; ++s) {
        if (VDartValue(r.widths, s) != 0 || VDartValue(r.depths, s) != 0) continue;
        CPoint middle;
        MidPoint(end1->GetPosition(s), end2->GetPosition(s), middle);
        for (CGDPoint* p : {end1, end2, tip}) p->SetPosition(s, middle);
        dart->SetModified(s);
        ++collapsed;
    }
    if (collapsed == sizes) return true;
    dart->SetParams(dart->GetCurve(), end1, end2, tip, leg, r.drillTip);
    dart->SetFoldDirection(r.overlap);
    dart->SetProcessingMode(r.processing);
    dart->SetDrillAttributes(r.drillOperation, r.drillRadius);
    dart->SetNotchAttributes(r.notchCommand, r.notchType, r.notchDepth, r.notchWidth);
    return false;
}

int CTModifyDart::EditVDart() {
    if (!VDartPoint(m_pDart, CGPDartGroupV::kLegEnd1) || !VDartPoint(m_pDart, CGPDartGroupV::kLegEnd2) ||
        !VDartPoint(m_pDart, CGPDartGroupV::kTip) || !VDartLeg(m_pDart))
        return 0;
    CPoint first, last;
    if (!VDartLegEnds(VDartLeg(m_pDart), 0, first, last)) return 0;
    CVDartRequest request;
    ReadVDart(request);
    if (!m_pHost->RunToolDialog(request)) return 0;
    PushUndo();
    if (ApplyVDart(request)) RemoveDart();
    else MarkDartChanged();
    EndOperation();
    return 1;
}
