#include "model/pleats/box_pleat.h"

#include "geometry/point_in_polygon.h"
#include "model/model_state.h"

CGPPleatBase2::CGPPleatBase2(CGPattern* pattern, int type, int oneSided)
    : CGPPleat(pattern, type, kPleatBox, oneSided, false),
      m_outlineRecords(GetSizeCount()),
      m_seamRecords(GetSizeCount()) {}

void CGPPleatBase2::SetParams(CGPPrimitive* curve1, CGPPrimitive* curve2, CGDPPrimitive* a, CGDPPrimitive* b,
                              CGDPPrimitive* c, CGDPPrimitive* d, CGDPPrimitive* lineShape,
                              const std::vector<int>& lengths, int hidden) {
    SetCommon(curve1, curve2, {a, b, c, d, lineShape}, lengths, hidden);
    SetModified(-1);
}

void CGPPleatBase2::SetParamsEx(CGPPrimitive* curve1, CGPPrimitive* curve2, CGDPPrimitive* a, CGDPPrimitive* b,
                                CGDPPrimitive* c, CGDPPrimitive* d, CGDPPrimitive* lineShape, int length,
                                int hidden) {
    SetParams(curve1, curve2, a, b, c, d, lineShape, std::vector<int>(GetSizeCount(), length), hidden);
}

CGPPleatRecord7 CGPPleatBase2::GetSizeRecord(int size) {
    if (!ValidSize(size)) return {};
    Fresh(size);
    return m_outlineRecords[size];
}

CGPPleatRecord7 CGPPleatBase2::GetSeamSizeRecord(int size) {
    if (!ValidSize(size)) return {};
    Fresh(size);
    return m_seamRecords[size];
}

void CGPPleatBase2::InsertRecords(int index) {
    InsertSizeEntry(m_outlineRecords, index);
    InsertSizeEntry(m_seamRecords, index);
}

void CGPPleatBase2::RemoveRecords(int index) {
    RemoveSizeEntry(m_outlineRecords, index);
    RemoveSizeEntry(m_seamRecords, index);
}

void CGPPleatBase2::WriteSizeRecord(int size, bool seam, CArchive& ar, const CMirrorLine& mirror) const {
    (seam ? m_seamRecords : m_outlineRecords)[size].Write(ar, mirror);
}

std::vector<std::pair<int, int>> CGPPleatBase2::NotchPairs() const {
    if (m_hidden) return {{kRecA, kRecB}, {kRecM1, kRecM2}, {kRecC, kRecD}};
    return {{kRecP1, kRecP2}, {kRecQ1, kRecQ2}, {kRecQ3, kRecQ4}, {kRecP3, kRecP4}};
}

void CGPPleatBase2::GetNotchShapes(int size, bool seam, std::vector<CGPShapePoints>& out) {
    out.clear();
    if (!ValidSize(size)) return;
    Fresh(size);
    const CGPPleatRecord7& r = seam ? m_seamRecords[size] : m_outlineRecords[size];
    const bool farEnds = ReachesFarEnd(size);
    for (auto [s, e] : NotchPairs()) {
        const CPoint start = r.m_aPoint[s], end = r.m_aPoint[e];
        if (start == end) continue;
        out.push_back(CalcNotchShape(start, end));
        if (farEnds) out.push_back(CalcNotchShape(end, start));
    }
}

bool CGPPleatBase2::HitTestPoint(int size, CPoint p, double, CPoint& hit, double& distance) {
    if (!ValidSize(size)) return false;
    const auto& lines = m_outlineRecords[size].m_aLine;
    // The area runs back along the first outer line (or edge), across the
    // heads of the lines in between, out along the last, and back across
    // their tails.
    const int first = m_hidden ? kLineAB : kLineP1;
    const int last = m_hidden ? kLineCD : kLineP3;
    const std::vector<int> between = m_hidden ? std::vector<int>{kLineQ1, kLineCentre, kLineQ3}
                                              : std::vector<int>{kLineAB, kLineQ1, kLineCentre, kLineQ3, kLineCD};
    CPointList area(lines[first].rbegin(), lines[first].rend());
    for (int i : between)
        if (!lines[i].empty()) area.push_back(lines[i].front());
    area.insert(area.end(), lines[last].begin(), lines[last].end());
    for (auto it = between.rbegin(); it != between.rend(); ++it)
        if (!lines[*it].empty()) area.push_back(lines[*it].back());
    if (area.size() < 3 || !PtInPolygonRgn(p.x, p.y, area)) return false;
    hit = p;
    distance = 0.0;
    return true;
}

void CGPPleatBase2::DescribeSize(int size, CPleatShape& out) const {
    const CGPPleatRecord7& r = m_outlineRecords[size];
    const CGPPleatRecord7& s = m_seamRecords[size];
    // A hidden pleat shows its edges and centre solid and its folds dashed;
    // an open one its folds and outer lines solid, the rest dashed.
    const std::vector<int> solid = m_hidden ? std::vector<int>{kLineAB, kLineCentre, kLineCD}
                                            : std::vector<int>{kLineP1, kLineQ1, kLineQ3, kLineP3};
    const std::vector<int> dashed = m_hidden ? std::vector<int>{kLineQ1, kLineQ3}
                                             : std::vector<int>{kLineAB, kLineCentre, kLineCD};
    for (int i : solid) out.lines.push_back({r.m_aLine[i], 0});
    for (int i : dashed) out.lines.push_back({r.m_aLine[i], 1});
    for (const auto& set : r.m_lstSlant) out.slants.insert(out.slants.end(), set.begin(), set.end());
    for (auto [a, b] : NotchPairs()) {
        out.outlinePairs.push_back({r.m_aPoint[a], r.m_aPoint[b]});
        out.seamPairs.push_back({s.m_aPoint[a], s.m_aPoint[b]});
    }
    out.seamNotchLineType = ModelSettings().plotOuterLineType;
}
