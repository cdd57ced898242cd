#include "model/marks/hole_layout.h"

#include <algorithm>
#include <cstdint>

#include "geometry/locate.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/marks/hole_text_common.h"
#include "model/mtm_primitive.h"
#include "model/pattern.h"
#include "platform/archive.h"

namespace {

bool IsClosedCurve(const CGDPPrimitive& curve) {
    std::vector<CMTMCtrlPoint> points;
    bool closed = false;
    curve.GetMTMCtrlPoints(points, closed);
    return closed;
}

int SizeValueAt(const std::vector<int>& list, int size) {
    return size >= 0 && size < static_cast<int>(list.size()) ? list[size] : 0;
}

// Appends unless the size is full; false once it is.
bool AddHole(CPointList& out, CPoint p) {
    if (static_cast<int>(out.size()) >= kMaxHolesPerSize) return false;
    out.push_back(p);
    return true;
}

bool CurvePart(int upm, const CPointList& curve, bool closed, CPoint from, CPoint to, CPointList& out) {
    out.clear();
    const bool ok = closed ? GetClosedOutlinePart(upm, curve, from, to, out) : GetPolylinePart(upm, curve, from, to, out);
    return ok && !out.empty();
}

int IdOf(const CGDPPrimitive* e, const CGPattern* pattern) {
    if (!e) return -1;
    return pattern ? pattern->GetDesignElementIndex(e) : e->GetId();
}

void WriteHoleInt(CArchive& ar, int v) { ar << static_cast<std::int32_t>(v); }

int ReadHoleInt(CArchive& ar) {
    std::int32_t v = 0;
    ar >> v;
    return v;
}

std::vector<int> ReadGaps(CArchive& ar) {
    const int count = ar.ReadCount(4);
    std::vector<int> gaps(count);
    for (int& g : gaps) g = ReadHoleInt(ar);
    return gaps;
}

}  // namespace

CHoleLayout::CHoleLayout(int sizeCount) { FitSizes(sizeCount); }

void CHoleLayout::FitSizes(int sizeCount) {
    sizeCount = std::max(sizeCount, 0);
    m_aGroupCount.resize(sizeCount, 0);
    m_aStartOffset.resize(sizeCount, 0);
    m_aEndOffset.resize(sizeCount, 0);
    m_aSpacing.resize(sizeCount, 0);
    m_aGaps.resize(sizeCount);
}

void CHoleLayout::SetSingle(CGDPPrimitive* anchor) {
    const int sizes = static_cast<int>(m_aGroupCount.size());
    SetAll(anchor, 0, std::vector<int>(sizes, 1), nullptr, 1, {}, nullptr, {}, 1, 1, 1, {}, {});
}

void CHoleLayout::SetAll(CGDPPrimitive* anchor, int mode, const std::vector<int>& groupCounts, CGDPoint* startPoint,
                         int forward, const std::vector<int>& startOffsets, CGDPoint* endPoint,
                         const std::vector<int>& endOffsets, int showFirst, int showLast, int perGroup,
                         const std::vector<int>& spacing, const std::vector<std::vector<int>>& gaps) {
    const int sizes = static_cast<int>(m_aGroupCount.size());
    m_pAnchor = anchor;
    m_nPlaceMode = mode;
    m_bForward = forward;
    m_pStartPoint = startPoint;
    m_pEndPoint = endPoint;
    m_bShowFirst = showFirst;
    m_bShowLast = showLast;
    m_nPerGroup = perGroup;
    for (int s = 0; s < sizes; ++s) {
        m_aGroupCount[s] = SizeValueAt(groupCounts, s);
        m_aStartOffset[s] = SizeValueAt(startOffsets, s);
        m_aEndOffset[s] = SizeValueAt(endOffsets, s);
        m_aSpacing[s] = SizeValueAt(spacing, s);
        // Only sizes given a gap list of their own change theirs.
        if (s < static_cast<int>(gaps.size()) && !gaps[s].empty()) m_aGaps[s] = gaps[s];
    }
}

CPointList CHoleLayout::AnchorPolyline(int size) const {
    CPointList curve;
    if (!m_pAnchor || m_pAnchor->GetType() != kDesignCurve || !m_pAnchor->CalcPoints(size, curve)) return {};
    // A closed curve may repeat its first point; the walks must not see it.
    if (IsClosedCurve(*m_pAnchor))
        while (curve.size() > 1 && curve.back() == curve.front()) curve.pop_back();
    return curve;
}

CPointList CHoleLayout::Positions(int size, int unitsPerMM, Rule rule) const {
    CPointList out;
    if (!m_pAnchor || size < 0 || size >= static_cast<int>(m_aGroupCount.size())) return out;
    if (const auto* point = dynamic_cast<const CGDPoint*>(m_pAnchor)) {
        out.push_back(point->GetPosition(size));
        return out;
    }
    const CPointList curve = AnchorPolyline(size);
    if (curve.size() < 2 || !m_pStartPoint) return out;
    const bool closed = IsClosedCurve(*m_pAnchor);
    if (m_nPlaceMode == 1) FromStart(size, unitsPerMM, curve, closed, out);
    else Between(size, unitsPerMM, rule, curve, closed, out);
    return out;
}

void CHoleLayout::FromStart(int size, int upm, const CPointList& curve, bool closed, CPointList& out) const {
    const int groups = m_aGroupCount[size], perGroup = m_nPerGroup;
    const double spacing = m_aSpacing[size];
    if (groups <= 0 || perGroup <= 0) return;
    const CPoint start = m_pStartPoint->GetPosition(size);
    const double offset = m_bForward ? m_aStartOffset[size] : -static_cast<double>(m_aStartOffset[size]);
    CPoint first;
    const bool found = closed ? PointAtDistanceOnClosedPolyline(curve, start, offset, &first)
                              : PointAtDistanceOnPolyline(upm, curve, start, offset, &first);
    if (!found) return;
    CPointList walk;
    bool ok = false;
    if (closed && m_bForward) ok = GetClosedOutlinePartFwd(upm, curve, first, start, walk);
    else if (closed) ok = GetClosedOutlinePartBack(upm, curve, first, start, walk);
    else if (m_bForward) ok = GetPolylineTail(upm, curve, first, walk);
    else if ((ok = GetPolylineHead(upm, curve, first, walk))) ReversePointList(walk, walk);
    if (!ok || walk.empty()) return;

    const std::vector<int>& gaps = m_aGaps[size];
    std::size_t nextGap = 0;
    double groupStart = 0.0;
    for (int g = 0; g < groups; ++g) {
        double d = groupStart;
        int made = 0;
        for (int k = 0; k < perGroup; ++k, d += spacing) {
            CPoint p;
            if (!PointAtDistanceFromPos(walk, 0, d, &p)) break;
            if (!AddHole(out, p)) return;
            ++made;
        }
        // Without a further gap the next group starts where this one did.
        if (nextGap < gaps.size()) groupStart += (perGroup - 1) * spacing + gaps[nextGap++];
        else if (made == 0) return;   // every later group would find nothing too
    }
}

void CHoleLayout::Between(int size, int upm, Rule rule, const CPointList& curve, bool closed, CPointList& out) const {
    if (!m_pEndPoint) return;
    const int groups = m_aGroupCount[size], perGroup = m_nPerGroup;
    const double startOffset = m_aStartOffset[size], endOffset = m_aEndOffset[size], spacing = m_aSpacing[size];
    const CPoint start = m_pStartPoint->GetPosition(size), end = m_pEndPoint->GetPosition(size);
    CPointList part;
    if (!CurvePart(upm, curve, closed, start, end, part)) return;
    double length = 0.0;
    PolylineLengthD(part, length);
    double needed = startOffset + endOffset;
    if (rule == kDrillRule) needed += spacing * (perGroup - 1) * groups;
    if (RoundToInt(length) < needed) return;

    CPoint p;
    if (groups == 1) {
        if (PointAtDistanceOnPolyline(upm, part, start, startOffset, &p)) AddHole(out, p);
        return;
    }
    if (groups < 2 || perGroup <= 0) return;
    CPoint first, last;
    if (!PointAtDistanceOnPolyline(upm, part, start, startOffset, &first) ||
        !PointAtDistanceOnPolyline(upm, part, end, -endOffset, &last))
        return;
    CPointList inner;
    if (!CurvePart(upm, curve, closed, first, last, inner)) return;
    double innerLength = 0.0;
    PolylineLengthD(inner, innerLength);
    const double groupLength = (perGroup - 1) * spacing;
    const double step = (innerLength - groupLength * groups) / (groups - 1);
    for (int g = 0; g < groups; ++g) {
        if ((g == 0 && !m_bShowFirst) || (g == groups - 1 && !m_bShowLast)) continue;
        double d = (groupLength + step) * g;
        for (int k = 0; k < perGroup; ++k, d += spacing) {
            PointAtDistanceFromPosExtrapolated(upm, inner, 0, d, &p);
            if (!AddHole(out, p)) return;
        }
    }
}

void CHoleLayout::InsertSize(int index) {
    InsertSizeEntry(m_aGroupCount, index, 0);
    InsertSizeEntry(m_aStartOffset, index, 0);
    InsertSizeEntry(m_aEndOffset, index, 0);
    InsertSizeEntry(m_aSpacing, index, 0);
    InsertSizeEntry(m_aGaps, index, std::vector<int>());
}

void CHoleLayout::RemoveSize(int index) {
    RemoveSizeEntry(m_aGroupCount, index);
    RemoveSizeEntry(m_aStartOffset, index);
    RemoveSizeEntry(m_aEndOffset, index);
    RemoveSizeEntry(m_aSpacing, index);
    RemoveSizeEntry(m_aGaps, index);
}

void CHoleLayout::Scale(double factor) {
    auto scale = [factor](int& v) { v = RoundToInt(factor * v); };
    std::for_each(m_aStartOffset.begin(), m_aStartOffset.end(), scale);
    std::for_each(m_aEndOffset.begin(), m_aEndOffset.end(), scale);
    std::for_each(m_aSpacing.begin(), m_aSpacing.end(), scale);
    for (std::vector<int>& gaps : m_aGaps) std::for_each(gaps.begin(), gaps.end(), scale);
}

bool CHoleLayout::ReplaceRef(CGDPPrimitive* oldRef, CGDPPrimitive* newRef) {
    if (!oldRef) return false;
    bool changed = false;
    if (m_pAnchor == oldRef) {
        m_pAnchor = newRef;
        changed = true;
    }
    for (CGDPoint** point : {&m_pStartPoint, &m_pEndPoint}) {
        if (*point != oldRef) continue;
        *point = dynamic_cast<CGDPoint*>(newRef);
        changed = true;
    }
    return changed;
}

void CHoleLayout::GetRefs(std::vector<CGDPPrimitive*>& out) const {
    out.clear();
    for (CGDPPrimitive* e : {m_pAnchor, static_cast<CGDPPrimitive*>(m_pStartPoint), static_cast<CGDPPrimitive*>(m_pEndPoint)})
        if (e) out.push_back(e);
}

bool CHoleLayout::RefersTo(const CGDPPrimitive* e) const {
    return e && (e == m_pAnchor || e == m_pStartPoint || e == m_pEndPoint);
}

void CHoleLayout::MarkRefsUsed() const {
    std::vector<CGDPPrimitive*> refs;
    GetRefs(refs);
    for (CGDPPrimitive* e : refs) e->SetUsed(1);
}

void CHoleLayout::RegisterWith(CGPPrimitive* element) const {
    std::vector<CGDPPrimitive*> refs;
    GetRefs(refs);
    for (CGDPPrimitive* e : refs) e->AddPatternDependant(element);
}

void CHoleLayout::ResolveRefs(const CGPattern* pattern) {
    if (!pattern) return;
    m_pAnchor = pattern->GetDesignElementAt(m_nAnchorId);
    m_pStartPoint = dynamic_cast<CGDPoint*>(pattern->GetDesignElementAt(m_nStartId));
    m_pEndPoint = dynamic_cast<CGDPoint*>(pattern->GetDesignElementAt(m_nEndId));
}

void CHoleLayout::CopyNumbered(const CHoleLayout& source, const CGPattern* sourcePattern) {
    const int sizes = static_cast<int>(m_aGroupCount.size());
    *this = source;
    FitSizes(sizes);
    m_nAnchorId = IdOf(source.m_pAnchor, sourcePattern);
    m_nStartId = IdOf(source.m_pStartPoint, sourcePattern);
    m_nEndId = IdOf(source.m_pEndPoint, sourcePattern);
    m_pAnchor = nullptr;
    m_pStartPoint = m_pEndPoint = nullptr;
}

void CHoleLayout::WriteHead(CArchive& ar, const CGPattern* pattern) const {
    for (const CGDPPrimitive* e : {m_pAnchor, static_cast<CGDPPrimitive*>(m_pStartPoint), static_cast<CGDPPrimitive*>(m_pEndPoint)})
        WriteHoleInt(ar, IdOf(e, pattern));
    for (int v : {m_nPlaceMode, m_bForward, m_bShowFirst, m_bShowLast, m_nPerGroup}) WriteHoleInt(ar, v);
}

void CHoleLayout::ReadIds(CArchive& ar) {
    m_nAnchorId = ReadHoleInt(ar);
    m_nStartId = ReadHoleInt(ar);
    m_nEndId = ReadHoleInt(ar);
}

void CHoleLayout::ReadHeadRest(CArchive& ar) {
    for (int* v : {&m_nPlaceMode, &m_bForward, &m_bShowFirst, &m_bShowLast, &m_nPerGroup}) *v = ReadHoleInt(ar);
}

void CHoleLayout::WriteSizes(CArchive& ar) const {
    for (std::size_t s = 0; s < m_aGroupCount.size(); ++s) {
        for (int v : {m_aGroupCount[s], m_aStartOffset[s], m_aEndOffset[s], m_aSpacing[s]}) WriteHoleInt(ar, v);
        WriteHoleInt(ar, static_cast<int>(m_aGaps[s].size()));
        for (int g : m_aGaps[s]) WriteHoleInt(ar, g);
    }
}

void CHoleLayout::ReadSizes(CArchive& ar, int sizeCount) {
    FitSizes(sizeCount);
    for (int s = 0; s < sizeCount; ++s) {
        for (int* v : {&m_aGroupCount[s], &m_aStartOffset[s], &m_aEndOffset[s], &m_aSpacing[s]}) *v = ReadHoleInt(ar);
        m_aGaps[s] = ReadGaps(ar);
    }
}

void CHoleLayout::SkipSizes(CArchive& ar, int sizeCount) {
    for (int s = 0; s < sizeCount; ++s) {
        for (int i = 0; i < 4; ++i) ReadHoleInt(ar);
        ReadGaps(ar);
    }
}

bool CHoleLayout::HoldsRecords(const CArchive& ar, int count, int recordBytes) {
    return count >= 0 && static_cast<std::uint64_t>(count) * recordBytes <= ar.BytesLeft();
}

int CHoleLayout::ReadOldValues(CArchive& ar, int sizeCount) {
    const int groups = ReadHoleInt(ar), startOffset = ReadHoleInt(ar), endOffset = ReadHoleInt(ar);
    FitSizes(sizeCount);
    std::fill(m_aGroupCount.begin(), m_aGroupCount.end(), groups);
    std::fill(m_aStartOffset.begin(), m_aStartOffset.end(), startOffset);
    std::fill(m_aEndOffset.begin(), m_aEndOffset.end(), endOffset);
    std::fill(m_aSpacing.begin(), m_aSpacing.end(), 0);
    for (std::vector<int>& gaps : m_aGaps) gaps.clear();
    m_nPlaceMode = 0;
    m_bForward = 1;
    m_bShowFirst = m_bShowLast = 1;
    m_nPerGroup = 1;
    return groups;
}
