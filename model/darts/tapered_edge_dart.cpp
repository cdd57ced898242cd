#include "model/darts/tapered_edge_dart.h"

#include "geometry/lines.h"

CGPDartRecord4 TaperedDartRecord(const CDesignRefs& refs, int size) {
    enum { kA, kB, kW, kT, kLeg1, kLeg2 };
    CGPDartRecord4 r;
    r.legEnd1 = refs.Position(kA, size);
    r.legEnd2 = refs.Position(kB, size);
    r.waist = refs.Position(kW, size);
    r.tip = refs.Position(kT, size);
    const CPoint m = MidPointRounded(r.legEnd1, r.legEnd2);
    r.mirrorWaist = MirrorPointAboutLine(r.waist.x, r.waist.y, m, r.tip);
    r.leg1 = LegFrom(refs.Polyline(kLeg1, size), r.legEnd1);
    r.leg2 = refs.Polyline(kLeg2, size);
    MirrorPointListAboutLine(r.leg1, m, r.tip, r.mirrorLeg1);
    MirrorPointListAboutLine(r.leg2, m, r.tip, r.mirrorLeg2);
    return r;
}

CGPDartGroup4::CGPDartGroup4(CGPattern* pattern, int type)
    : CGPEdgeDart(pattern, type, kDartTapered, kLayout),
      m_outlineRecords(GetSizeCount()),
      m_seamRecords(GetSizeCount()) {}

void CGPDartGroup4::SetParams(CGPPrimitive* curve, CGDPPrimitive* legEnd1, CGDPPrimitive* legEnd2,
                              CGDPPrimitive* waist, CGDPPrimitive* tip, CGDPPrimitive* leg1, CGDPPrimitive* leg2,
                              int tipDrillOffset, int waistDrillOffset) {
    m_curve.ptr = curve;
    int i = 0;
    for (CGDPPrimitive* e : {legEnd1, legEnd2, waist, tip, leg1, leg2}) m_refs.Set(i++, e);
    m_offsets = {tipDrillOffset, waistDrillOffset};
    SetModified(-1);
}

CGPDartRecord4 CGPDartGroup4::GetSizeRecord(int size) {
    if (!ValidSize(size)) return {};
    Fresh(size);
    return m_outlineRecords[size];
}

CGPDartRecord4 CGPDartGroup4::GetSeamSizeRecord(int size) {
    if (!ValidSize(size)) return {};
    Fresh(size);
    return m_seamRecords[size];
}

void CGPDartGroup4::InsertSize(int index) {
    CGPEdgeDart::InsertSize(index);
    InsertSizeEntry(m_outlineRecords, index);
    InsertSizeEntry(m_seamRecords, index);
}

void CGPDartGroup4::RemoveSize(int index) {
    CGPEdgeDart::RemoveSize(index);
    RemoveSizeEntry(m_outlineRecords, index);
    RemoveSizeEntry(m_seamRecords, index);
}

CPointList CGPDartGroup4::ExtendSide(const CPointList& seam, const CPointList& first, CPointList& second) const {
    CPointList work = first;
    ExtendLegToSeamLine(seam, work);
    if (work.size() > 1) return work;
    work = second;
    second.clear();
    ExtendLegToSeamLine(seam, work);
    if (work.size() > 1) second = work;
    return work;
}

CGPDartRecord4 CGPDartGroup4::SeamRecord(const CGPDartRecord4& outline, const CPointList& seam) const {
    CGPDartRecord4 r = outline;
    r.leg1.clear();
    r.mirrorLeg1.clear();
    const CPointList side1 = ExtendSide(seam, outline.leg1, r.leg2);
    const CPointList side2 = ExtendSide(seam, outline.mirrorLeg1, r.mirrorLeg2);
    if (side1.size() > 1 && side2.size() > 1) {
        r.legEnd1 = side1.front();
        r.legEnd2 = side2.front();
        r.leg1 = side1;
        r.mirrorLeg1 = side2;
    }
    return r;
}

void CGPDartGroup4::Recalc(int size) {
    if (!ValidSize(size)) return;
    if (!HasAllRefs()) {
        m_outlineRecords[size] = {};
        m_seamRecords[size] = {};
        MarkFresh(size);
        return;
    }
    m_outlineRecords[size] = TaperedDartRecord(m_refs, size);
    CPointList seam;
    if (CurveSeamLine(size, seam)) m_seamRecords[size] = SeamRecord(m_outlineRecords[size], seam);
    MarkFresh(size);
}

bool CGPDartGroup4::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!ValidSize(size)) return false;
    Fresh(size);
    const CGPDartRecord4& r = m_outlineRecords[size];
    return HitTestLegs({&r.leg1, &r.leg2, &r.mirrorLeg1, &r.mirrorLeg2}, p, tolerance, hit, distance);
}

void CGPDartGroup4::ApplyToOutline(int size, CPointList& outline) {
    if (!ValidSize(size) || !HasAllRefs()) return;
    ApplyDartCap(UnitsPerMM(), Pos(kLegEnd1, size), Pos(kLegEnd2, size), Pos(kTip, size),
                 m_refs.Polyline(kLeg1Curve, size), m_foldDirection, outline);
}

bool CGPDartGroup4::IsPresentInSize(int size) {
    if (!ValidSize(size)) return false;
    Fresh(size);
    const CGPDartRecord4& r = m_outlineRecords[size];
    return HasAllRefs() && IsDartOpen(UnitsPerMM(), r.legEnd1, r.legEnd2, r.tip);
}

void CGPDartGroup4::GetNotchShapes(int size, bool seam, std::vector<CGPShapePoints>& out) {
    out.clear();
    if (!ValidSize(size)) return;
    Fresh(size);
    const CGPDartRecord4& r = seam ? m_seamRecords[size] : m_outlineRecords[size];
    CGPShapePoints shape;
    if (LegNotchShape(r.legEnd1, r.leg1, shape)) out.push_back(shape);
    if (LegNotchShape(r.legEnd2, r.mirrorLeg1, shape)) out.push_back(shape);
}

void CGPDartGroup4::GetDrillPoints(int size, CPointList& out) {
    out.clear();
    if (!ValidSize(size)) return;
    Fresh(size);
    const CGPDartRecord4& r = m_outlineRecords[size];
    out.push_back(OffsetToward(r.tip, MidPointRounded(r.legEnd1, r.legEnd2), m_offsets[0]));
    AppendMarkPair(r.waist, r.mirrorWaist, m_offsets[1], out);
}

void CGPDartGroup4::WriteSizeRecord(int size, bool seam, CArchive& ar, const CMirrorLine& mirror) const {
    (seam ? m_seamRecords : m_outlineRecords)[size].Write(ar, mirror);
}

void CGPDartGroup4::DescribeSize(int size, CDartShape& out) {
    const CGPDartRecord4& r = m_outlineRecords[size];
    out.visible = HasAllRefs() && IsDartOpen(UnitsPerMM(), r.legEnd1, r.legEnd2, r.tip);
    if (!out.visible) return;
    const CPoint m = MidPointRounded(r.legEnd1, r.legEnd2);
    out.drills = {{OffsetToward(r.tip, m, m_offsets[0]), m, r.tip},
                  {OffsetToward(r.waist, r.mirrorWaist, m_offsets[1]), r.waist, r.mirrorWaist},
                  {OffsetToward(r.mirrorWaist, r.waist, m_offsets[1]), r.mirrorWaist, r.waist}};
    out.legs = {r.leg1, r.leg2, r.mirrorLeg1, r.mirrorLeg2};
    out.outlineNotches = {{r.legEnd1, r.leg1}, {r.legEnd2, r.mirrorLeg1}};
    const CGPDartRecord4& s = m_seamRecords[size];
    if (s.leg1.size() > 1) out.seamNotches = {{s.legEnd1, s.leg1}, {s.legEnd2, s.mirrorLeg1}};
}
