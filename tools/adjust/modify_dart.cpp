#include "tools/adjust/modify_dart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "geometry/point_transforms.h"
#include "model/darts/dart_frame.h"
#include "model/darts/fish_eye_dart.h"
#include "model/darts/inner_tapered_dart.h"
#include "model/pattern.h"
#include "model/style.h"
#include "model/style_records.h"
#include "tools/adjust/dart_size_rows.h"
#include "tools/adjust/taper_dart_request.h"
#include "tools/base/point_edit_helpers.h"
#include "tools/base/tool_settings.h"

namespace {

// Reference indices shared by the darts with two mouth ends (on an outline
// and inside): the ends, the waist, the tip, then the two leg lines.
enum : int { kTwoEndedEnd1, kTwoEndedEnd2, kTwoEndedWaist, kTwoEndedTip };
// Of the fish-eye dart: its mouth point, its far end (the tip), the waist.
enum : int { kFishMouth, kFishTip, kFishWaist };

double DartMeasureSpan(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

CGDPoint* DartPointAt(const CGPDart* dart, int i) {
    CGDPPrimitive* e = dart->GetDesignRef(i);
    return e && e->GetType() == kDesignPoint ? static_cast<CGDPoint*>(e) : nullptr;
}

int DartValueOfSize(const std::vector<int>& values, int size) {
    return size < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(size)] : 0;
}

// W2, D1 and D2 of one size: the waist's foot F on the axis from the mouth
// (its middle, or the mouth point) to the tip.
void MeasureDartAxis(CPoint mouth, CPoint waist, CPoint tip, int& w2, int& d1, int& d2) {
    CPoint foot;
    ProjectPointOnLine(mouth, tip, waist, foot);
    w2 = RoundToInt(2.0 * DartMeasureSpan(waist, foot));
    d1 = RoundToInt(DartMeasureSpan(mouth, foot));
    d2 = RoundToInt(DartMeasureSpan(mouth, tip));
}

bool AllDartMeasuresZero(const CTaperDartRequest& r, int size) {
    return DartValueOfSize(r.w1, size) == 0 && DartValueOfSize(r.w2, size) == 0 && DartValueOfSize(r.d1, size) == 0 &&
           DartValueOfSize(r.d2, size) == 0;
}

}  // namespace

CTModifyDart::CTModifyDart(IToolHost* host) : CKRVTool(host) {}

void CTModifyDart::Reset() {
    CKRVTool::Reset();
    m_pDart = nullptr;
}

bool CTModifyDart::ReadDart(CTaperDartRequest& r) const {
    CGStyle* style = GetStyle();
    const int subtype = m_pDart->GetSubtype();
    if (subtype != kDartTapered && subtype != kDartInnerTapered && subtype != kDartFishEye) return false;
    const bool fishEye = subtype == kDartFishEye;
    for (int i = 0; i < (fishEye ? 3 : 4); ++i)
        if (!DartPointAt(m_pDart, i)) return false;
    ReadDartSizeRows(style, r);
    const int sizes = style->GetSizeCount();
    for (int s = 0; s < sizes; ++s) {
        int w1 = 0, w2 = 0, d1 = 0, d2 = 0;
        if (fishEye) {
            MeasureDartAxis(DartPointAt(m_pDart, kFishMouth)->GetPosition(s),
                            DartPointAt(m_pDart, kFishWaist)->GetPosition(s),
                            DartPointAt(m_pDart, kFishTip)->GetPosition(s), w2, d1, d2);
        } else {
            const CPoint e1 = DartPointAt(m_pDart, kTwoEndedEnd1)->GetPosition(s);
            const CPoint e2 = DartPointAt(m_pDart, kTwoEndedEnd2)->GetPosition(s);
            CPoint middle;
            MidPoint(e1, e2, middle);
            w1 = RoundToInt(DartMeasureSpan(e1, e2));
            MeasureDartAxis(middle, DartPointAt(m_pDart, kTwoEndedWaist)->GetPosition(s),
                            DartPointAt(m_pDart, kTwoEndedTip)->GetPosition(s), w2, d1, d2);
        }
        r.w1.push_back(w1);
        r.w2.push_back(w2);
        r.d1.push_back(d1);
        r.d2.push_back(d2);
    }
    r.processMode = m_pDart->GetProcessingMode();
    m_pDart->GetDrillAttributes(r.drillOperation, r.drillRadius);
    const std::vector<int>& offsets = m_pDart->GetDrillOffsets();
    if (offsets.size() > 0) r.drillTip = offsets[0];
    if (offsets.size() > 1) r.drillWaist = offsets[1];
    if (offsets.size() > 2) r.drillBase = offsets[2];
    if (const auto* edge = dynamic_cast<const CGPEdgeDart*>(m_pDart)) {
        r.overlapMode = edge->GetFoldDirection();
        edge->GetNotchAttributes(r.notchCommand, r.notchType, r.notchDepth, r.notchWidth);
    } else {
        r.overlapEnabled = 0;
    }
    return true;
}

bool CTModifyDart::ApplyTwoEnded(const CTaperDartRequest& r, int& collapsed) {
    const bool inner = m_pDart->GetSubtype() == kDartInnerTapered;
    CGDPoint* end1 = DartPointAt(m_pDart, kTwoEndedEnd1);
    CGDPoint* end2 = DartPointAt(m_pDart, kTwoEndedEnd2);
    CGDPoint* waist = DartPointAt(m_pDart, kTwoEndedWaist);
    CGDPoint* tip = DartPointAt(m_pDart, kTwoEndedTip);
    const int sizes = GetStyle()->GetSizeCount();
    collapsed = 0;
    for (int s = 0; s < sizes; ++s) {
        CPoint e1 = end1->GetPosition(s), e2 = end2->GetPosition(s), w = waist->GetPosition(s),
               a = tip->GetPosition(s), m;
        MidPoint(e1, e2, m);
        if (AllDartMeasuresZero(r, s)) {
            // Closed in this size: every point onto the mouth's middle (a
            // dart inside the piece: onto the waist's foot on the axis).
            CPoint at = m;
            if (inner) ProjectPointOnLine(m, a, w, at);
            for (CGDPoint* p : {end1, end2, waist, tip}) p->SetPosition(s, at);
            ++collapsed;
            continue;
        }
        const int w1 = DartValueOfSize(r.w1, s);
        const int w2 = std::abs(DartValueOfSize(r.w2, s));
        const int d1 = std::abs(DartValueOfSize(r.d1, s));
        const int d2 = std::abs(DartValueOfSize(r.d2, s));
        if (d2 != 0) PointAtDistanceToward(m, a, d2, a);
        // H: the waist's place on the axis; half the length without a D1.
        CPoint h;
        PointAtDistanceToward(m, a, d1 != 0 ? d1 : RoundToInt(DartMeasureSpan(m, a) / 2.0), h);
        // A negative mouth width puts each end on the other side of the middle.
        if (w1 != 0) {
            PointAtDistanceToward(m, e1, w1 / 2.0, e1);
            PointAtDistanceToward(m, e2, w1 / 2.0, e2);
        }
        if (w2 != 0) {
            const CPoint axis = a - m;
            CPoint left = m + CPoint(-axis.y, axis.x), right = m + CPoint(axis.y, -axis.x);
            PointAtDistanceToward(m, left, w2 / 2.0, left);
            PointAtDistanceToward(m, right, w2 / 2.0, right);
            left = left + (h - m);
            right = right + (h - m);
            w = DartMeasureSpan(left, w) <= DartMeasureSpan(right, w) ? left : right;
        }
        end1->SetPosition(s, e1);
        end2->SetPosition(s, e2);
        waist->SetPosition(s, w);
        tip->SetPosition(s, a);
    }
    return collapsed == sizes;
}

bool CTModifyDart::ApplyFishEye(const CTaperDartRequest& r, int& collapsed) {
    CGDPoint* mouth = DartPointAt(m_pDart, kFishMouth);
    CGDPoint* tip = DartPointAt(m_pDart, kFishTip);
    CGDPoint* waist = DartPointAt(m_pDart, kFishWaist);
    CGStyle* style = GetStyle();
    const int base = style->GetBaseSize(), sizes = style->GetSizeCount();
    collapsed = 0;
    // The waist's foot on the axis, taken in the base size for every size.
    const CPoint baseMouth = mouth->GetPosition(base);
    if (baseMouth == waist->GetPosition(base)) return false;
    CPoint foot;
    ProjectPointOnLine(baseMouth, tip->GetPosition(base), waist->GetPosition(base), foot);
    for (int s = 0; s < sizes; ++s) {
        CPoint p = mouth->GetPosition(s), a = tip->GetPosition(s), w = waist->GetPosition(s);
        const int w2 = std::abs(DartValueOfSize(r.w2, s));
        const int d1 = std::abs(DartValueOfSize(r.d1, s));
        const int d2 = std::abs(DartValueOfSize(r.d2, s));
        if (p != foot) {
            PointAtDistanceToward(foot, p, d1, p);
            if (d2 != 0) PointAtDistanceToward(p, foot, d2, a);
        }
        if (w2 != 0 && p != a) {
            CPoint sizeFoot;
            ProjectPointOnLine(p, a, w, sizeFoot);
            if (w != sizeFoot) {
                w = w + (foot - sizeFoot);
                PointAtDistanceToward(foot, w, w2 / 2.0, w);
            }
        }
        if (AllDartMeasuresZero(r, s)) {
            CPoint middle;
            MidPoint(p, a, middle);
            p = a = w = middle;
            ++collapsed;
        }
        mouth->SetPosition(s, p);
        tip->SetPosition(s, a);
        waist->SetPosition(s, w);
    }
    return collapsed == sizes;
}

void CTModifyDart::StoreOptions(const CTaperDartRequest& r) {
    m_pDart->SetProcessingMode(r.processMode);
    m_pDart->SetDrillAttributes(r.drillOperation, r.drillRadius);
    std::vector<int> offsets{r.drillTip, r.drillWaist};
    if (m_pDart->GetSubtype() == kDartInnerTapered) offsets.push_back(r.drillBase);
    m_pDart->SetDrillOffsets(offsets);
    if (auto* edge = dynamic_cast<CGPEdgeDart*>(m_pDart)) {
        edge->SetFoldDirection(r.overlapMode);
        edge->SetNotchAttributes(r.notchCommand, r.notchType, r.notchDepth, r.notchWidth);
    }
}

void CTModifyDart::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!m_pDart || !style) return;
    const int size = std::clamp(m_pickContext.m_pick.m_nSize, 0, std::max(style->GetSizeCount() - 1, 0));
    m_pDart->Draw(dc, m_pDart->GetPattern()->PlacementAt(style->GetViewScale(), style->GetViewOrigin()), size,
                  ToolSettings().operationMarkColor1);
}

void CTModifyDart::ReplaceDart(CGPDart* replacement) {
    CGPattern* pattern = m_pDart->GetPattern();
    for (int s = 0; s < GetStyle()->GetSizeCount(); ++s)
        if (pattern->IsSizeElement(s, m_pDart)) pattern->AddSizeElement(s, replacement);
    pattern->DeleteElement(-1, m_pDart);
    m_pDart = replacement;
}

void CTModifyDart::MarkDartChanged() {
    std::vector<CGDPPrimitive*> refs;
    m_pDart->GetDesignRefs(refs);
    for (CGDPPrimitive* ref : refs)
        if (ref && ref->GetType() == kDesignCurve) ref->Recalc();
    m_pDart->SetModified(-1);
    if (auto* edge = dynamic_cast<CGPEdgeDart*>(m_pDart))
        if (CGPPrimitive* curve = edge->GetCurve()) curve->SetModified(-1);
    m_pDart->GetPattern()->SetModified(-1);
}

void CTModifyDart::ConvertToFishEye(const CTaperDartRequest& r) {
    CGPattern* pattern = m_pDart->GetPattern();
    CGDPoint* end1 = DartPointAt(m_pDart, kTwoEndedEnd1);
    CGDPoint* end2 = DartPointAt(m_pDart, kTwoEndedEnd2);
    // Both mouth ends meet in their middle, which becomes the mouth point.
    for (int s = 0; s < GetStyle()->GetSizeCount(); ++s) {
        CPoint middle;
        MidPoint(end1->GetPosition(s), end2->GetPosition(s), middle);
        end1->SetPosition(s, middle);
        end2->SetPosition(s, middle);
    }
    auto* fishEye = static_cast<CGPDart16*>(pattern->AddElement(std::make_unique<CGPDart16>(pattern)));
    fishEye->SetParams(end1, DartPointAt(m_pDart, kTwoEndedTip), DartPointAt(m_pDart, kTwoEndedWaist),
                       m_pDart->GetDesignRef(CGPDart8::kLeg1Curve), m_pDart->GetDesignRef(CGPDart8::kLeg2Curve),
                       r.drillTip, r.drillWaist);
    ReplaceDart(fishEye);
    int collapsed = 0;
    ApplyFishEye(r, collapsed);
    StoreOptions(r);
}

void CTModifyDart::ConvertToTwoEnded(const CTaperDartRequest& r) {
    CGPattern* pattern = m_pDart->GetPattern();
    CGDPoint* mouth = DartPointAt(m_pDart, kFishMouth);
    CGDPoint* tip = DartPointAt(m_pDart, kFishTip);
    auto owned = std::make_unique<CGDPoint>(pattern, ToolSettings().currentLineColor, 0);
    CGDPoint* end2 = owned.get();
    pattern->AddDesignElement(std::move(owned));
    // The mouth opens across the axis, about the former mouth point.
    const int defaultWidth = 10 * GetStyle()->GetUnitsPerMM();
    for (int s = 0; s < GetStyle()->GetSizeCount(); ++s) {
        const CPoint p = mouth->GetPosition(s);
        CPoint across = tip->GetPosition(s);
        RotatePoint(across, p.x, p.y, 1.0, 0.0);
        const int width = DartValueOfSize(r.w1, s) != 0 ? DartValueOfSize(r.w1, s) : defaultWidth;
        CPoint e1;
        PointAtDistanceToward(p, across, width / 2.0, e1);
        mouth->SetPosition(s, e1);
        end2->SetPosition(s, CPoint(2 * p.x - e1.x, 2 * p.y - e1.y));
    }
    auto* twoEnded = static_cast<CGPDart8*>(pattern->AddElement(std::make_unique<CGPDart8>(pattern)));
    twoEnded->SetParams(mouth, end2, DartPointAt(m_pDart, kFishWaist), tip,
                        m_pDart->GetDesignRef(CGPDart16::kLeg1Curve), m_pDart->GetDesignRef(CGPDart16::kLeg2Curve),
                        r.drillTip, r.drillWaist, r.drillBase);
    ReplaceDart(twoEnded);
    StoreOptions(r);
}

void CTModifyDart::RemoveDart() {
    CGPattern* pattern = m_pDart->GetPattern();
    if (auto* edge = dynamic_cast<CGPEdgeDart*>(m_pDart)) {
        // The outline runs through the closed mouth: both ends become span
        // ends and the second leaves the outline.
        CPointEditHelper::MarkDartPleatEnds(m_pDart);
        auto* curve = dynamic_cast<CGPCurve*>(edge->GetCurve());
        CGDPPrimitive* end2 = m_pDart->GetDesignRef(kTwoEndedEnd2);
        if (curve && end2)
            if (CGPCtrlPoint* cp = curve->FindCtrlPointByPoint(end2)) curve->RemoveCtrlPoint(cp);
        if (curve) curve->SetModified(-1);
    }
    pattern->DeleteElement(-1, m_pDart);
    m_pDart = nullptr;
    pattern->SetModified(-1);
}

int CTModifyDart::OnRButtonDown(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    CGPPrimitive* e = m_pickContext.m_pick.m_pPieceElement;
    CTaperDartRequest request;
    if (!GetStyle() || !m_pHost || !e || e->GetType() != kDart) {
        Reset();
        return 0;
    }
    m_pDart = static_cast<CGPDart*>(e);
    if (m_pDart->GetSubtype() == kDartV) {
        const int accepted = EditVDart();
        Reset();
        m_pHost->InvalidateView();
        return accepted;
    }
    if (!ReadDart(request)) {
        Reset();
        return 0;
    }
    if (!m_pHost->RunToolDialog(request)) {
        Reset();
        m_pHost->InvalidateView();
        return 0;
    }
    PushUndo();
    const int subtype = m_pDart->GetSubtype();
    int collapsed = 0;
    const bool closedEverywhere =
        subtype == kDartFishEye ? ApplyFishEye(request, collapsed) : ApplyTwoEnded(request, collapsed);
    const int baseWidth = DartValueOfSize(request.w1, GetStyle()->GetBaseSize());
    if (closedEverywhere) {
        RemoveDart();
    } else if (collapsed == 0 && subtype == kDartInnerTapered && baseWidth == 0) {
        ConvertToFishEye(request);
    } else if (collapsed == 0 && subtype == kDartFishEye && baseWidth != 0) {
        ConvertToTwoEnded(request);
    } else {
        // A dart closed in some sizes only keeps its options; a dart on an
        // outline always takes them.
        if (collapsed == 0 || subtype == kDartTapered) StoreOptions(request);
    }
    if (m_pDart) MarkDartChanged();
    EndOperation();
    Reset();
    m_pHost->InvalidateView();
    return 1;
}
