#include "model/darts/inner_v_dart.h"

#include "geometry/lines.h"

CGPDart2::CGPDart2(CGPattern* pattern) : CGPInnerDart(pattern, kDartInnerV, kLayout), m_records(GetSizeCount()) {}

void CGPDart2::SetParams(CGDPPrimitive* legEnd1, CGDPPrimitive* legEnd2, CGDPPrimitive* tip, CGDPPrimitive* legCurve,
                         int tipDrillOffset, int baseDrillOffset) {
    int i = 0;
    for (CGDPPrimitive* e : {legEnd1, legEnd2, tip, legCurve}) m_refs.Set(i++, e);
    m_offsets = {tipDrillOffset, baseDrillOffset};
    SetModified(-1);
}

CGPDartRecordV CGPDart2::GetSizeRecord(int size) {
    if (!ValidSize(size)) return {};
    Fresh(size);
    return m_records[size];
}

void CGPDart2::InsertSize(int index) {
    CGPInnerDart::InsertSize(index);
    InsertSizeEntry(m_records, index);
}

void CGPDart2::RemoveSize(int index) {
    CGPInnerDart::RemoveSize(index);
    RemoveSizeEntry(m_records, index);
}

void CGPDart2::Recalc(int size) {
    if (!ValidSize(size)) return;
    CGPDartRecordV r;
    if (HasAllRefs()) {
        r.legEnd1 = Pos(kLegEnd1, size);
        r.legEnd2 = Pos(kLegEnd2, size);
        r.tip = Pos(kTip, size);
        r.leg1 = LegFrom(m_refs.Polyline(kLegCurve, size), r.legEnd1);
        MirrorPointListAboutLine(r.leg1, MidPointRounded(r.legEnd1, r.legEnd2), r.tip, r.leg2);
    }
    m_records[size] = r;
    MarkFresh(size);
}

bool CGPDart2::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!ValidSize(size)) return false;
    Fresh(size);
    const CGPDartRecordV& r = m_records[size];
    return HitTestLegs({&r.leg1, &r.leg2}, p, tolerance, hit, distance);
}

bool CGPDart2::IsPresentInSize(int size) {
    if (!ValidSize(size)) return false;
    Fresh(size);
    const CGPDartRecordV& r = m_records[size];
    return HasAllRefs() && IsDartOpen(UnitsPerMM(), r.legEnd1, r.legEnd2, r.tip);
}

void CGPDart2::GetDrillPoints(int size, CPointList& out) {
    out.clear();
    if (!ValidSize(size)) return;
    Fresh(size);
    const CGPDartRecordV& r = m_records[size];
    out.push_back(OffsetToward(r.tip, MidPointRounded(r.legEnd1, r.legEnd2), m_offsets[0]));
    AppendMarkPair(r.legEnd1, r.legEnd2, m_offsets[1], out);
}

void CGPDart2::WriteSizeRecord(int size, CArchive& ar, const CMirrorLine& mirror) const {
    m_records[size].Write(ar, mirror);
}

void CGPDart2::DescribeSize(int size, CDartShape& out) {
    const CGPDartRecordV& r = m_records[size];
    out.visible = HasAllRefs() && IsDartOpen(UnitsPerMM(), r.legEnd1, r.legEnd2, r.tip);
    if (!out.visible) return;
    const CPoint m = MidPointRounded(r.legEnd1, r.legEnd2);
    out.drills = {{OffsetToward(r.tip, m, m_offsets[0]), m, r.tip},
                  {OffsetToward(r.legEnd1, r.legEnd2, m_offsets[1]), r.legEnd1, r.legEnd2},
                  {OffsetToward(r.legEnd2, r.legEnd1, m_offsets[1]), r.legEnd1, r.legEnd2}};
    out.legs = {r.leg1, r.leg2};
}
