#include "model/darts/fish_eye_dart.h"

#include "geometry/lines.h"
#include "geometry/polylines.h"

CGPDart16::CGPDart16(CGPattern* pattern) : CGPInnerDart(pattern, kDartFishEye, kLayout), m_records(GetSizeCount()) {}

void CGPDart16::SetParams(CGDPPrimitive* end1, CGDPPrimitive* end2, CGDPPrimitive* waist, CGDPPrimitive* leg1,
                          CGDPPrimitive* leg2, int endDrillOffset, int waistDrillOffset) {
    int i = 0;
    for (CGDPPrimitive* e : {end1, end2, waist, leg1, leg2}) m_refs.Set(i++, e);
    m_offsets = {endDrillOffset, waistDrillOffset};
    SetModified(-1);
}

CGPDartRecord16 CGPDart16::GetSizeRecord(int size) {
    if (!ValidSize(size)) return {};
    Fresh(size);
    return m_records[size];
}

void CGPDart16::InsertSize(int index) {
    CGPInnerDart::InsertSize(index);
    InsertSizeEntry(m_records, index);
}

void CGPDart16::RemoveSize(int index) {
    CGPInnerDart::RemoveSize(index);
    RemoveSizeEntry(m_records, index);
}

void CGPDart16::Recalc(int size) {
    if (!ValidSize(size)) return;
    CGPDartRecord16 r;
    if (HasAllRefs()) {
        r.end1 = Pos(kEnd1, size);
        r.end2 = Pos(kEnd2, size);
        r.waist = Pos(kWaist, size);
        r.mirrorWaist = MirrorPointAboutLine(r.waist.x, r.waist.y, r.end1, r.end2);
        r.leg1 = LegFrom(m_refs.Polyline(kLeg1Curve, size), r.waist);
        r.leg2 = LegFrom(m_refs.Polyline(kLeg2Curve, size), r.waist);
        MirrorPointListAboutLine(r.leg1, r.end1, r.end2, r.mirrorLeg1);
        MirrorPointListAboutLine(r.leg2, r.end1, r.end2, r.mirrorLeg2);
    }
    m_records[size] = r;
    MarkFresh(size);
}

bool CGPDart16::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!ValidSize(size)) return false;
    Fresh(size);
    const CGPDartRecord16& r = m_records[size];
    return HitTestLegs({&r.leg1, &r.leg2, &r.mirrorLeg1, &r.mirrorLeg2}, p, tolerance, hit, distance);
}

void CGPDart16::GetDrillPoints(int size, CPointList& out) {
    out.clear();
    if (!ValidSize(size)) return;
    Fresh(size);
    const CGPDartRecord16& r = m_records[size];
    AppendMarkPair(r.waist, r.mirrorWaist, m_offsets[1], out);
    AppendMarkPair(r.end1, r.end2, m_offsets[0], out);
}

void CGPDart16::WriteSizeRecord(int size, CArchive& ar, const CMirrorLine& mirror) const {
    m_records[size].Write(ar, mirror);
}

void CGPDart16::DescribeSize(int size, CDartShape& out) {
    const CGPDartRecord16& r = m_records[size];
    const int u = UnitsPerMM();
    out.visible = HasAllRefs() && Distance(r.waist, r.mirrorWaist) > u && Distance(r.end1, r.end2) > u;
    if (!out.visible) return;
    out.drills = {{OffsetToward(r.waist, r.mirrorWaist, m_offsets[1]), r.waist, r.mirrorWaist},
                  {OffsetToward(r.mirrorWaist, r.waist, m_offsets[1]), r.waist, r.mirrorWaist},
                  {OffsetToward(r.end1, r.end2, m_offsets[0]), r.end1, r.end2},
                  {OffsetToward(r.end2, r.end1, m_offsets[0]), r.end1, r.end2}};
    out.legs = {r.leg1, r.leg2, r.mirrorLeg1, r.mirrorLeg2};
}
