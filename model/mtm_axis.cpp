#include "model/mtm_axis.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "model/pattern.h"
#include "model/stream_format.h"
#include "platform/archive.h"

namespace {

void ReadIntList(CArchive& ar, std::vector<int>& list) {
    const int n = ar.ReadCount(4);
    list.assign(n, -1);
    for (int& v : list) {
        std::int32_t x = 0;
        ar >> x;
        v = x;
    }
}

void WriteIntList(CArchive& ar, const std::vector<int>& list) {
    ar << kvt::Int(static_cast<int>(list.size()));
    for (int v : list) ar << kvt::Int(v);
}

}  // namespace

CGMTMAxis::CGMTMAxis(int orientation, CGPattern* pattern)
    : CGMTMPrimitive(pattern), m_orientation(orientation), m_lines(GetSizeCount()) {}

void CGMTMAxis::GetExtensions(int& extStart, int& extEnd) const {
    extStart = m_extStart;
    extEnd = m_extEnd;
}

void CGMTMAxis::SetExtensions(int extStart, int extEnd) {
    m_extStart = extStart;
    m_extEnd = extEnd;
    SetModified(-1);
}

void CGMTMAxis::GetLists(std::vector<CGDPoint*>& points, std::vector<CGPPrimitive*>& elements) const {
    points = m_points;
    elements = m_elements;
}

void CGMTMAxis::Set(CGDPoint* origin, int orientation, std::vector<CGDPoint*> points,
                    std::vector<CGPPrimitive*> elements) {
    m_origin = origin;
    m_orientation = orientation;
    m_points = std::move(points);
    m_elements = std::move(elements);
    m_resolved = true;
    if (GetPattern()) GetPattern()->RebuildMTMRecords();
    SetModified(-1);
}

// ---- Geometry ----

void CGMTMAxis::Recalc(int size) {
    if (size < 0 || size >= static_cast<int>(m_lines.size())) return;
    std::vector<CPoint>& line = m_lines[size];
    line.clear();
    CGPattern* pattern = GetPattern();
    const bool vertical = m_orientation == 1;
    if (!pattern || (m_orientation != 1 && m_orientation != 2)) return;
    CPoint start, end;
    std::vector<CPoint> at;
    for (CGDPoint* p : m_points)
        if (p) at.push_back(pattern->PatternToModel(p->GetPosition(size)));
    if (at.empty()) {
        if (!m_origin) return;
        // A lone reference point: the extensions count by their size.
        const CPoint w = pattern->PatternToModel(m_origin->GetPosition(size));
        const int lo = std::abs(m_extStart), hi = std::abs(m_extEnd);
        start = vertical ? CPoint(w.x, w.y - lo) : CPoint(w.x - lo, w.y);
        end = vertical ? CPoint(w.x, w.y + hi) : CPoint(w.x + hi, w.y);
    } else {
        int low = INT_MAX, high = INT_MIN;
        for (const CPoint& w : at) {
            low = std::min(low, vertical ? w.y : w.x);
            high = std::max(high, vertical ? w.y : w.x);
        }
        // A negative extension shortens the axis, but never below zero length.
        if (m_extStart > 0) low -= m_extStart;
        else if (m_extStart < 0 && m_extStart + (high - low) > 0) low -= m_extStart;
        if (m_extEnd > 0) high += m_extEnd;
        else if (m_extEnd < 0 && m_extEnd + (high - low) > 0) high += m_extEnd;
        const int across = vertical ? at.front().x : at.front().y;
        start = vertical ? CPoint(across, low) : CPoint(low, across);
        end = vertical ? CPoint(across, high) : CPoint(high, across);
    }
    line = {pattern->ModelToPattern(start), pattern->ModelToPattern(end)};
}

const std::vector<CPoint>& CGMTMAxis::GetLine(int size) {
    static const std::vector<CPoint> none;
    if (size < 0 || size >= static_cast<int>(m_lines.size())) return none;
    // Moved points do not mark the axis stale, so every read computes the
    // line afresh; it is two points.
    Recalc(size);
    ClearStale(size);
    return m_lines[size];
}

void CGMTMAxis::GetEnds(int size, CPoint& start, CPoint& end) {
    start = end = CPoint(0x7FFFFFFF, 0x7FFFFFFF);
    const std::vector<CPoint>& line = GetLine(size);
    if (line.size() != 2) return;
    start = line.front();
    end = line.back();
}

void CGMTMAxis::InsertSize(int index) {
    CGMTMPrimitive::InsertSize(index);
    mtm::InsertSizeEntry(m_lines, index);
}

void CGMTMAxis::RemoveSize(int index) {
    CGMTMPrimitive::RemoveSize(index);
    mtm::RemoveSizeEntry(m_lines, index);
}

// ---- References ----

int CGMTMAxis::RefersTo(const CGDPPrimitive* element) const {
    return element && (element == m_origin || std::find(m_points.begin(), m_points.end(), element) != m_points.end());
}

int CGMTMAxis::RefersToElement(const CGPPrimitive* element) const {
    return element && std::find(m_elements.begin(), m_elements.end(), element) != m_elements.end();
}

void CGMTMAxis::MarkRefsUsed() {
    if (m_origin) m_origin->SetUsed(1);
    for (CGDPoint* p : m_points)
        if (p) p->SetUsed(1);
}

void CGMTMAxis::LinkRefs() {
    if (m_origin) m_origin->AddDesignDependant(this);
    for (CGDPoint* p : m_points)
        if (p) p->AddDesignDependant(this);
}

// ---- Record ----

CGMTMAxis::Stored CGMTMAxis::GetStored() const {
    if (!m_resolved) return {m_storedOrigin, m_storedPoints, m_storedElements};
    Stored s{IdOf(m_origin), {}, {}};
    for (CGDPoint* p : m_points) s.points.push_back(IdOf(p));
    for (CGPPrimitive* e : m_elements) s.elements.push_back(IndexOf(e));
    return s;
}

int CGMTMAxis::Read(CArchive& ar) {
    try {
        std::int32_t ref = -1, orientation = 0, extStart = 0, extEnd = 0;
        ar >> ref >> orientation >> extStart >> extEnd;
        m_storedOrigin = ref;
        m_orientation = orientation;
        m_extStart = extStart;
        m_extEnd = extEnd;
        ReadIntList(ar, m_storedPoints);
        ReadIntList(ar, m_storedElements);
    } catch (const CArchiveException&) {
        return 0;
    }
    m_origin = nullptr;
    m_points.clear();
    m_elements.clear();
    m_resolved = false;
    SetModified(-1);
    return 1;
}

int CGMTMAxis::Write(CArchive& ar) {
    const Stored stored = GetStored();
    m_storedOrigin = stored.origin;
    m_storedPoints = stored.points;
    m_storedElements = stored.elements;
    ar << kvt::Int(kMTMAxis) << kvt::Int(m_storedOrigin) << kvt::Int(m_orientation) << kvt::Int(m_extStart)
       << kvt::Int(m_extEnd);
    WriteIntList(ar, m_storedPoints);
    WriteIntList(ar, m_storedElements);
    return 1;
}

int CGMTMAxis::SkipRead(CArchive& ar) {
    CGMTMAxis axis(1, nullptr);
    return axis.Read(ar);
}

void CGMTMAxis::CopyFrom(const CGMTMPrimitive& source) {
    const auto* from = dynamic_cast<const CGMTMAxis*>(&source);
    if (!from) return;
    const CGMTMAxis& other = *from;
    // The copy holds the source's numbers; its own pattern turns them into
    // pointers to the copied elements at the same positions.
    const Stored stored = other.GetStored();
    m_orientation = other.m_orientation;
    m_extStart = other.m_extStart;
    m_extEnd = other.m_extEnd;
    m_storedOrigin = stored.origin;
    m_storedPoints = stored.points;
    m_storedElements = stored.elements;
    m_origin = nullptr;
    m_points.clear();
    m_elements.clear();
    m_resolved = false;
    SetModified(-1);
}

void CGMTMAxis::ResolveReferences() {
    m_origin = PointAt(m_storedOrigin);
    m_points.clear();
    for (int id : m_storedPoints) m_points.push_back(PointAt(id));
    m_elements.clear();
    for (int index : m_storedElements) m_elements.push_back(ElementAt(index));
    m_resolved = true;
    SetModified(-1);
}
