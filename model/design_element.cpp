#include "model/design_element.h"

#include <algorithm>

#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/length_record.h"
#include "model/mtm_primitive.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

int SizeCountOf(const CGStyle* style) { return style ? style->GetSizeCount() : 0; }

}  // namespace

CGDPPrimitive::CGDPPrimitive(CGStyle* owner, int type, COLORREF colour, int shown)
    : m_modified(SizeCountOf(owner), 1), m_ownerStyle(owner), m_type(type), m_colour(colour), m_shown(shown) {}

CGDPPrimitive::CGDPPrimitive(CGPattern* owner, int type, COLORREF colour, int shown)
    : m_modified(SizeCountOf(owner ? owner->GetStyle() : nullptr), 1), m_ownerPattern(owner), m_type(type),
      m_colour(colour), m_shown(shown) {}

CGStyle* CGDPPrimitive::GetStyle() const {
    if (m_ownerStyle) return m_ownerStyle;
    return m_ownerPattern ? m_ownerPattern->GetStyle() : nullptr;
}

int CGDPPrimitive::RefersTo(const CGDPPrimitive*) const { return 0; }
void CGDPPrimitive::GetRefs(std::vector<CGDPPrimitive*>&) const {}
void CGDPPrimitive::ReplaceRef(CGDPPrimitive*, CGDPPrimitive*) {}
void CGDPPrimitive::MarkRefsUsed() {}
void CGDPPrimitive::LinkUsers() {}
CRect CGDPPrimitive::GetBoundRect(int) { return {}; }

void CGDPPrimitive::InsertSize(int index) {
    index = std::clamp(index, 0, GetSizeCount());
    m_modified.insert(m_modified.begin() + index, 1);
}

void CGDPPrimitive::RemoveSize(int index) {
    if (index >= 0 && index < GetSizeCount()) m_modified.erase(m_modified.begin() + index);
}

int CGDPPrimitive::HitTest(CPoint, double, int, CPoint&, double&) { return 0; }
int CGDPPrimitive::FindNearestPoint(CPoint, double, int, int&, double&) { return 0; }
void CGDPPrimitive::DrawAt(int, CDrawContext*, double, CPoint) {}
void CGDPPrimitive::PlotAt(int, CPlotDC*, double, CPoint) {}
// Read and Write: design_element_stream.cpp.

void CGDPPrimitive::CopyFrom(const CGDPPrimitive& source) {
    m_colour = source.m_colour;
    m_shown = source.m_shown;
    m_id = source.m_id;
}

void CGDPPrimitive::ResolveNumbers() {}
void CGDPPrimitive::OnViewChanged() {}
void CGDPPrimitive::Scale(double) {}

void CGDPPrimitive::AddPatternDependant(CGPPrimitive* element) {
    if (std::find(m_patternDependants.begin(), m_patternDependants.end(), element) == m_patternDependants.end())
        m_patternDependants.push_back(element);
}

void CGDPPrimitive::AddDesignDependant(CGMTMPrimitive* object) {
    if (object && std::find(m_mtmDependants.begin(), m_mtmDependants.end(), object) == m_mtmDependants.end())
        m_mtmDependants.push_back(object);
}

void CGDPPrimitive::CompleteAfterRead() {}
bool CGDPPrimitive::CalcPoints(int, CPointList& out) { out.clear(); return false; }
bool CGDPPrimitive::ContainsPoint(int, int) { return false; }

void CGDPPrimitive::SetModified(int size) {
    if (size == -1) std::fill(m_modified.begin(), m_modified.end(), 1);
    else if (size >= 0 && size < GetSizeCount()) m_modified[size] = 1;
}

bool CGDPPrimitive::IsModified(int size) const {
    return size >= 0 && size < GetSizeCount() && m_modified[size] != 0;
}

void CGDPPrimitive::ClearModified(int size) {
    if (size >= 0 && size < GetSizeCount()) m_modified[size] = 0;
}

void CGDPPrimitive::AddMeasuringRecord(CGLengthRecord* record) {
    if (std::find(m_measuringRecords.begin(), m_measuringRecords.end(), record) == m_measuringRecords.end())
        m_measuringRecords.push_back(record);
}

void CGDPPrimitive::ClearLinks() {
    m_users.clear();
    m_measuringRecords.clear();
    m_patternDependants.clear();
    m_mtmDependants.clear();
}

// ---- CGDPoint ----

CGDPoint::CGDPoint(CGStyle* owner, COLORREF colour, int shown)
    : CGDPPrimitive(owner, kDesignPoint, colour, shown), m_positions(GetSizeCount()) {}

CGDPoint::CGDPoint(CGPattern* owner, COLORREF colour, int shown)
    : CGDPPrimitive(owner, kDesignPoint, colour, shown), m_positions(GetSizeCount()) {}

void CGDPoint::SetPosition(int size, int x, int y) {
    if (size == -1) {
        std::fill(m_positions.begin(), m_positions.end(), CPoint(x, y));
    } else if (size >= 0 && size < static_cast<int>(m_positions.size())) {
        m_positions[size] = CPoint(x, y);
    }
    SetModified(size);
}

CPoint CGDPoint::GetPosition(int size) const {
    return size >= 0 && size < static_cast<int>(m_positions.size()) ? m_positions[size] : CPoint();
}

bool CGDPoint::DependsOn(const CGDPoint* point) const {
    if (!point || point == this) return false;
    // Walk the references of the made-to-measure records; the visited list
    // keeps a cycle of records from looping.
    std::vector<const CGDPoint*> visited{this};
    for (size_t i = 0; i < visited.size(); ++i) {
        const CGMTMPointRecord* record = visited[i]->GetMTMRecord();
        if (!record) continue;
        for (const CGMTMComponent* c : {&record->a, &record->b, &record->c, &record->d}) {
            if (!c->reference) continue;
            if (c->reference == point) return true;
            if (std::find(visited.begin(), visited.end(), c->reference) == visited.end())
                visited.push_back(c->reference);
        }
    }
    return false;
}

CRect CGDPoint::GetBoundRect(int size) {
    const CPoint p = GetPosition(size);
    return {p.x, p.y, p.x + 1, p.y + 1};
}

void CGDPoint::InsertSize(int index) {
    const int n = static_cast<int>(m_positions.size());
    index = std::clamp(index, 0, n);
    // A new size starts where its neighbour is.
    const CPoint start = n == 0 ? CPoint() : m_positions[index < n ? index : n - 1];
    m_positions.insert(m_positions.begin() + index, start);
    CGDPPrimitive::InsertSize(index);
}

void CGDPoint::RemoveSize(int index) {
    if (index >= 0 && index < static_cast<int>(m_positions.size())) m_positions.erase(m_positions.begin() + index);
    CGDPPrimitive::RemoveSize(index);
}

int CGDPoint::HitTest(CPoint p, double tolerance, int size, CPoint& hit, double& distance) {
    double d = 0;
    DistanceD(p, GetPosition(size), d);
    if (d > tolerance) return 0;
    hit = GetPosition(size);
    distance = d;
    return 1;
}

void CGDPoint::Scale(double factor) {
    for (CPoint& p : m_positions) p = CPoint(RoundToInt(p.x * factor), RoundToInt(p.y * factor));
}
