#include "model/darts/inner_tapered_dart.h"

#include "geometry/polylines.h"
#include "model/darts/tapered_edge_dart.h"

CGPDart8::CGPDart8(CGPattern* pattern) : CGPInnerDart(pattern, kDartInnerTapered, kLayout), m_records(GetSizeCount()) {}

void CGPDart8::SetParams(CGDPPrimitive* legEnd1, CGDPPrimitive* legEnd2, CGDPPrimitive* waist, CGDPPrimitive* tip,
                         CGDPPrimitive* leg1, CGDPPrimitive* leg2, int tipOffset, int waistOffset, int baseOffset) {
    int i = 0;
    for (CGDPPrimitive* e : {legEnd1, legEnd2, waist, tip, leg1, leg2}) m_refs.Set(i++, e);
    m_offsets = {tipOffset, waistOffset, baseOffset};
    SetModified(-1);
}

CGPDartRecord4 CGPDart8::GetSizeRecord(int size) {
    if (!ValidSize(size)) return {};
    Fresh(size);
    return m_records[size];
}

void CGPDart8::InsertSize(int index) {
    CGPInnerDart::InsertSize(index);
    InsertSizeEntry(m_records, index);
}

void CGPDart8::RemoveSize(int index) {
    CGPInnerDart::RemoveSize(index);
    RemoveSizeEntry(m_records, index);
}

void CGPDart8::Recalc(int size) {
    if (!ValidSize(size)) return;
    m_records[size] = HasAllRefs() ? TaperedDartRecord(m_refs, size) : CGPDartRecord4{};
    MarkFresh(size);
}

bool CGPDart8::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!ValidSize(size)) return false;
    Fresh(size);
    const CGPDartRecord4& r = m_records[size];
    return HitTestLegs({&r.leg1, &r.leg2, &r.mirrorLeg1, &r.mirrorLeg2}, p, tolerance, hit, distance);
}

bool CGPDart8::IsPresentInSize(int size) {
    if (!ValidSize(size)) return false;
    Fresh(size);
    const CGPDartRecord4& r = m_records[size];
    return HasAllRefs() && IsDartOpen(UnitsPerMM(), r.legEnd1, r.legEnd2, r.tip);
}

void CGPDart8::GetDrillPoints(int size, CPointList& out) {
    out.clear();
    if (!ValidSize(size)) return;
    Fresh(size);
    const CGPDartRecord4& r = m_records[size];
    out.push_back(OffsetToward(r.tip, MidPointRounded(r.legEnd1, r.legEnd2), m_offsets[0]));
    AppendMarkPair(r.waist, r.mirrorWaist, m_offsets[1], out);
    AppendMarkPair(r.legEnd1, r.legEnd2, m_offsets[2], out);
}

void CGPDart8::WriteSizeRecord(int size, CArchive& ar, const CMirrorLine& mirror) const {
    m_records[size].Write(ar, mirror);
}

void CGPDart8::DescribeSize(int size, CDartShape& out) {
    const CGPDartRecord4& r = m_records[size];
    const CPoint m = MidPointRounded(r.legEnd1, r.legEnd2);
    // This dart shows down to two units from its base middle.
    out.visible = HasAllRefs() && Distance(m, r.tip) > 2;
    if (!out.visible) return;
    const CPoint w1 = OffsetToward(r.waist, r.mirrorWaist, m_offsets[1]);
    const CPoint w2 = OffsetToward(r.mirrorWaist, r.waist, m_offsets[1]);
    const CPoint b1 = OffsetToward(r.legEnd1, r.legEnd2, m_offsets[2]);
    const CPoint b2 = OffsetToward(r.legEnd2, r.legEnd1, m_offsets[2]);
    out.drills = {{OffsetToward(r.tip, m, m_offsets[0]), m, r.tip}, {w1, r.waist, r.mirrorWaist},
                  {w2, r.mirrorWaist, r.waist}, {b1, r.legEnd1, r.legEnd2}, {b2, r.legEnd2, r.legEnd1}};
    out.legs = {r.leg1, r.leg2, r.mirrorLeg1, r.mirrorLeg2};
}
