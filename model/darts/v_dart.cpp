#include "model/darts/v_dart.h"

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/polylines.h"
#include "model/pattern.h"

CGPDartGroupV::CGPDartGroupV(CGPattern* pattern, int type)
    : CGPEdgeDart(pattern, type, kDartV, kLayout),
      m_outlineRecords(GetSizeCount()),
      m_seamRecords(GetSizeCount()) {}

void CGPDartGroupV::SetParams(CGPPrimitive* curve, CGDPPrimitive* legEnd1, CGDPPrimitive* legEnd2,
                              CGDPPrimitive* tip, CGDPPrimitive* legCurve, int drillOffset) {
    m_curve.ptr = curve;
    m_refs.Set(kLegEnd1, legEnd1);
    m_refs.Set(kLegEnd2, legEnd2);
    m_refs.Set(kTip, tip);
    m_refs.Set(kLegCurve, legCurve);
    m_offsets[0] = drillOffset;
    SetModified(-1);
}

CGPDartRecordV CGPDartGroupV::GetSizeRecord(int size) {
    if (!ValidSize(size)) return {};
    Fresh(size);
    return m_outlineRecords[size];
}

CGPDartRecordV CGPDartGroupV::GetSeamSizeRecord(int size) {
    if (!ValidSize(size)) return {};
    Fresh(size);
    return m_seamRecords[size];
}

void CGPDartGroupV::InsertSize(int index) {
    CGPEdgeDart::InsertSize(index);
    InsertSizeEntry(m_outlineRecords, index);
    InsertSizeEntry(m_seamRecords, index);
}

void CGPDartGroupV::RemoveSize(int index) {
    CGPEdgeDart::RemoveSize(index);
    RemoveSizeEntry(m_outlineRecords, index);
    RemoveSizeEntry(m_seamRecords, index);
}

void CGPDartGroupV::Recalc(int size) {
    if (!ValidSize(size)) return;
    if (!HasAllRefs()) {
        // A damaged document left a reference unresolved: nothing to show.
        m_outlineRecords[size] = {};
        m_seamRecords[size] = {};
        MarkFresh(size);
        return;
    }
    const CPoint p1 = Pos(kLegEnd1, size), p2 = Pos(kLegEnd2, size), t = Pos(kTip, size);
    const CPoint m = MidPointRounded(p1, p2);
    const CPointList leg1 = LegFrom(m_refs.Polyline(kLegCurve, size), p1);
    CPointList leg2;
    MirrorPointListAboutLine(leg1, m, t, leg2);
    m_outlineRecords[size] = {p1, p2, t, leg1, leg2};

    CPointList seam;
    if (CurveSeamLine(size, seam)) {
        CPointList ext1 = leg1, ext2 = leg2;
        ExtendLegToSeamLine(seam, ext1);
        ExtendLegToSeamLine(seam, ext2);
        if (ext1.size() > 1 && ext2.size() > 1) m_seamRecords[size] = {ext1.front(), ext2.front(), t, ext1, ext2};
        else m_seamRecords[size] = {p1, p2, t, {}, {}};
    }
    MarkFresh(size);
}

bool CGPDartGroupV::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!ValidSize(size)) return false;
    Fresh(size);
    const CGPDartRecordV& r = m_outlineRecords[size];
    return HitTestLegs({&r.leg1, &r.leg2}, p, tolerance, hit, distance);
}

void CGPDartGroupV::ApplyToOutline(int size, CPointList& outline) {
    if (!ValidSize(size) || !HasAllRefs()) return;
    ApplyDartCap(UnitsPerMM(), Pos(kLegEnd1, size), Pos(kLegEnd2, size), Pos(kTip, size),
                 m_refs.Polyline(kLegCurve, size), m_foldDirection, outline);
}

bool CGPDartGroupV::IsPresentInSize(int size) {
    if (!ValidSize(size)) return false;
    Fresh(size);
    const CGPDartRecordV& r = m_outlineRecords[size];
    return HasAllRefs() && IsDartOpen(UnitsPerMM(), r.legEnd1, r.legEnd2, r.tip);
}

void CGPDartGroupV::GetNotchShapes(int size, bool seam, std::vector<CGPShapePoints>& out) {
    out.clear();
    if (!ValidSize(size)) return;
    Fresh(size);
    const CGPDartRecordV& r = seam ? m_seamRecords[size] : m_outlineRecords[size];
    CGPShapePoints shape;
    if (LegNotchShape(r.legEnd1, r.leg1, shape)) out.push_back(shape);
    if (LegNotchShape(r.legEnd2, r.leg2, shape)) out.push_back(shape);
}

CPoint CGPDartGroupV::GetDrillPoint(int size) {
    if (!ValidSize(size)) return {};
    Fresh(size);
    const CGPDartRecordV& r = m_outlineRecords[size];
    return OffsetToward(r.tip, MidPointRounded(r.legEnd1, r.legEnd2), GetDrillOffset());
}

void CGPDartGroupV::WriteSizeRecord(int size, bool seam, CArchive& ar, const CMirrorLine& mirror) const {
    (seam ? m_seamRecords : m_outlineRecords)[size].Write(ar, mirror);
}

void CGPDartGroupV::DescribeSize(int size, CDartShape& out) {
    const CGPDartRecordV& r = m_outlineRecords[size];
    out.visible = HasAllRefs() && IsDartOpen(UnitsPerMM(), r.legEnd1, r.legEnd2, r.tip);
    if (!out.visible) return;
    const CPoint m = MidPointRounded(r.legEnd1, r.legEnd2);
    out.drills.push_back({OffsetToward(r.tip, m, GetDrillOffset()), m, r.tip});
    out.legs = {r.leg1, r.leg2};
    out.outlineNotches = {{r.legEnd1, r.leg1}, {r.legEnd2, r.leg2}};
    const CGPDartRecordV& s = m_seamRecords[size];
    if (s.leg1.size() > 1) out.seamNotches = {{s.legEnd1, s.leg1}, {s.legEnd2, s.leg2}};
}
