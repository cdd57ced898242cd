#include "model/pleats/knife_pleat.h"

#include "geometry/point_in_polygon.h"

CGPPleatBase1::CGPPleatBase1(CGPattern* pattern, int type, int oneSided)
    : CGPPleat(pattern, type, kPleatKnife, oneSided, true),
      m_outlineRecords(GetSizeCount()),
      m_seamRecords(GetSizeCount()) {}

void CGPPleatBase1::SetParams(CGPPrimitive* curve1, CGPPrimitive* curve2, CGDPPrimitive* a, CGDPPrimitive* b,
                              CGDPPrimitive* c, CGDPPrimitive* d, CGDPPrimitive* lineShape,
                              const std::vector<int>& lengths, int foldOtherSide, int hidden) {
    SetCommon(curve1, curve2, {a, b, c, d, lineShape}, lengths, hidden);
    m_foldOtherSide = foldOtherSide;
    SetModified(-1);
}

void CGPPleatBase1::SetParamsEx(CGPPrimitive* curve1, CGPPrimitive* curve2, CGDPPrimitive* a, CGDPPrimitive* b,
                                CGDPPrimitive* c, CGDPPrimitive* d, CGDPPrimitive* lineShape, int length,
                                int foldOtherSide, int hidden) {
    SetParams(curve1, curve2, a, b, c, d, lineShape, std::vector<int>(GetSizeCount(), length), foldOtherSide, hidden);
}

void CGPPleatBase1::SetFoldOtherSide(int fold) {
    m_foldOtherSide = fold;
    SetModified(-1);
}

CGPPleatRecord3 CGPPleatBase1::GetSizeRecord(int size) {
    if (!ValidSize(size)) return {};
    Fresh(size);
    return m_outlineRecords[size];
}

CGPPleatRecord3 CGPPleatBase1::GetSeamSizeRecord(int size) {
    if (!ValidSize(size)) return {};
    Fresh(size);
    return m_seamRecords[size];
}

void CGPPleatBase1::InsertRecords(int index) {
    InsertSizeEntry(m_outlineRecords, index);
    InsertSizeEntry(m_seamRecords, index);
}

void CGPPleatBase1::RemoveRecords(int index) {
    RemoveSizeEntry(m_outlineRecords, index);
    RemoveSizeEntry(m_seamRecords, index);
}

void CGPPleatBase1::WriteSizeRecord(int size, bool seam, CArchive& ar, const CMirrorLine& mirror) const {
    (seam ? m_seamRecords : m_outlineRecords)[size].Write(ar, mirror);
}

bool CGPPleatBase1::HitTestPoint(int size, CPoint p, double, CPoint& hit, double& distance) {
    if (!ValidSize(size)) return false;
    const CGPPleatRecord3& r = m_outlineRecords[size];
    const CPointList &line1 = r.m_aLine[0], &line2 = r.m_aLine[1], &middle = r.m_aLine[2];
    CPointList area(line1.rbegin(), line1.rend());
    if (!middle.empty()) area.push_back(middle.front());
    area.insert(area.end(), line2.begin(), line2.end());
    if (!middle.empty()) area.push_back(middle.back());
    if (area.size() < 3 || !PtInPolygonRgn(p.x, p.y, area)) return false;
    hit = p;
    distance = 0.0;
    return true;
}

void CGPPleatBase1::GetNotchShapes(int size, bool seam, std::vector<CGPShapePoints>& out) {
    out.clear();
    if (!ValidSize(size)) return;
    Fresh(size);
    const CGPPleatRecord3& r = seam ? m_seamRecords[size] : m_outlineRecords[size];
    const bool farEnds = ReachesFarEnd(size);
    for (auto [s, e] : {std::pair{kRecA, kRecB}, std::pair{kRecC, kRecD}}) {
        const CPoint start = r.m_aPoint[s], end = r.m_aPoint[e];
        if (start == end) continue;
        out.push_back(CalcNotchShape(start, end));
        if (farEnds) out.push_back(CalcNotchShape(end, start));
    }
}

void CGPPleatBase1::DescribeSize(int size, CPleatShape& out) const {
    const CGPPleatRecord3& r = m_outlineRecords[size];
    const CGPPleatRecord3& s = m_seamRecords[size];
    // The middle line of a hidden pleat ("暗褶") is dashed.
    out.lines = {{r.m_aLine[0], 0}, {r.m_aLine[1], 0}, {r.m_aLine[2], m_hidden ? 1 : 0}};
    out.slants = r.m_lstSlant[0];
    for (auto [a, b] : {std::pair{kRecA, kRecB}, std::pair{kRecC, kRecD}}) {
        out.outlinePairs.push_back({r.m_aPoint[a], r.m_aPoint[b]});
        out.seamPairs.push_back({s.m_aPoint[a], s.m_aPoint[b]});
    }
}
