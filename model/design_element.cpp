#include "model/design_element.h"

#include <algorithm>
#include <cmath>

#include "geometry/mark_primitives.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/curves/curve_settings.h"
#include "model/length_record.h"
#include "model/model_state.h"
#include "model/structure/structure_settings.h"
#include "model/plot_helpers.h"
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

void CGDPPrimitive::Recalc() {}
int CGDPPrimitive::HitTest(CPoint, double, int, CPoint&, double&) { return 0; }
int CGDPPrimitive::FindNearestPoint(CPoint, double, int, int&, double&) { return 0; }
void CGDPPrimitive::DrawAt(int, CDrawContext*, double, CPoint) {}
void CGDPPrimitive::PlotAt(int, CPlotDC*, double, CPoint) {}
void CGDPPrimitive::DrawPlaced(int, CDrawContext*, const CPlacement&, COLORREF) {}

void CGDPPrimitive::DrawPlacedFull(int size, CDrawContext* dc, const CPlacement& place, COLORREF colour) {
    DrawPlaced(size, dc, place, colour);
}

CGDPPrimitive* CGDPPrimitive::GetCopy(std::vector<CGDPPrimitive*>&, std::vector<CGDPPrimitive*>&, bool) {
    return nullptr;
}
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
    if (size == -1) return std::find(m_modified.begin(), m_modified.end(), 1) != m_modified.end();
    return size >= 0 && size < GetSizeCount() && m_modified[size] != 0;
}

bool CGDPPrimitive::IsAllModified() const {
    return std::all_of(m_modified.begin(), m_modified.end(), [](int f) { return f != 0; });
}

void CGDPPrimitive::AddUser(CGDPPrimitive* user) {
    if (user && std::find(m_users.begin(), m_users.end(), user) == m_users.end()) m_users.push_back(user);
}

int CGDPPrimitive::GetOwnerIndexOf(const CGDPPrimitive* element) const {
    if (!element) return -1;
    if (m_ownerPattern) return m_ownerPattern->GetDesignElementIndex(element);
    return m_ownerStyle ? m_ownerStyle->GetDesignElementIndex(element) : -1;
}

CGDPPrimitive* CGDPPrimitive::GetOwnerElementAt(int index) const {
    if (index < 0) return nullptr;
    if (m_ownerPattern) return m_ownerPattern->GetDesignElementAt(index);
    return m_ownerStyle ? m_ownerStyle->GetDesignElementAt(index) : nullptr;
}

CGDPPrimitive* CGDPPrimitive::AddToOwner(std::unique_ptr<CGDPPrimitive> element) const {
    CGDPPrimitive* raw = element.get();
    if (m_ownerPattern) m_ownerPattern->AddDesignElement(std::move(element));
    else if (m_ownerStyle) m_ownerStyle->AddDesignElement(std::move(element));
    else return nullptr;
    return raw;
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
    if (!IsVisible()) return {};
    const CPoint p = GetPosition(size);
    return {p.x, p.y, p.x + 1, p.y + 1};
}

void CGDPoint::InsertSize(int index) {
    const int n = static_cast<int>(m_positions.size());
    index = std::clamp(index, 0, n);
    // A new size continues the grading of its neighbours: the mean of the two
    // sizes it falls between, or the step of the last two carried on.
    auto mid = [](CPoint a, CPoint b) { return CPoint(RoundToInt((a.x + b.x) / 2.0), RoundToInt((a.y + b.y) / 2.0)); };
    auto beyond = [](CPoint a, CPoint b) { return CPoint(2 * a.x - b.x, 2 * a.y - b.y); };
    CPoint start;
    if (n == 1) start = m_positions[0];
    else if (n >= 2 && index == 0) start = beyond(m_positions[0], m_positions[1]);
    else if (n >= 2 && index == n) start = beyond(m_positions[n - 1], m_positions[n - 2]);
    else if (n >= 2) start = mid(m_positions[index - 1], m_positions[index]);
    m_positions.insert(m_positions.begin() + index, start);
    CGDPPrimitive::InsertSize(index);
}

void CGDPoint::RemoveSize(int index) {
    if (index >= 0 && index < static_cast<int>(m_positions.size())) m_positions.erase(m_positions.begin() + index);
    CGDPPrimitive::RemoveSize(index);
}

int CGDPoint::HitTest(CPoint p, double tolerance, int size, CPoint& hit, double& distance) {
    const CPoint q = GetPosition(size);
    const double dx = double(q.x) - p.x, dy = double(q.y) - p.y;
    const double d2 = dx * dx + dy * dy;
    // A point exactly at the tolerance is a miss.
    if (!(tolerance * tolerance > d2)) return 0;
    hit = q;
    distance = std::sqrt(d2);
    return 1;
}

int CGDPoint::FindNearestPoint(CPoint p, double tolerance, int size, int& part, double& distance) {
    CPoint hit;
    if (!IsVisible() || !HitTest(p, tolerance, size, hit, distance)) return 0;
    part = 0;
    return 1;
}

void CGDPoint::DrawAt(int size, CDrawContext* dc, double scale, CPoint origin) {
    if (!IsVisible()) return;
    const CPoint q = GetPosition(size);
    DrawRoundDot(dc, q.x, q.y, GetColor(), scale, origin.x, origin.y, StructureSettings().pointDotRadius);
}

void CGDPoint::DrawPlaced(int size, CDrawContext* dc, const CPlacement& place, COLORREF colour) {
    const CPoint q = GetPosition(size);
    DrawRoundDotRotated(dc, q.x, q.y, colour, place.turn, place.scale, place.origin.x, place.origin.y,
                        StructureSettings().pointDotRadius);
}

void CGDPoint::PlotAt(int size, CPlotDC* plot, double scale, CPoint origin) {
    if (!IsVisible() || !plot) return;
    plot->SetPen(1, 0, ModelSettings().plotLineWidth / 10000.0, 3.0);
    plot->SetPenColor(1, GetColor());
    const CGStyle* style = GetStyle();
    const double upm = style ? style->GetUnitsPerMM() : 100;
    PlotPointMark(plot, GetPosition(size), StructureSettings().plotPointRadius / 10000.0 * upm, scale, origin.x,
                  origin.y);
}

CGDPPrimitive* CGDPoint::GetCopy(std::vector<CGDPPrimitive*>& originals, std::vector<CGDPPrimitive*>& copies,
                                 bool copy) {
    if (!copy) return this;
    for (size_t i = 0; i < originals.size() && i < copies.size(); ++i)
        if (originals[i] == this) return copies[i];
    std::unique_ptr<CGDPoint> point = GetOwnerPattern() ? std::make_unique<CGDPoint>(GetOwnerPattern(), 0xFFFFFF, 1)
                                                        : std::make_unique<CGDPoint>(GetOwnerStyle(), 0xFFFFFF, 1);
    point->CopyFrom(*this);
    CGDPPrimitive* raw = AddToOwner(std::move(point));
    if (!raw) return nullptr;
    originals.push_back(this);
    copies.push_back(raw);
    return raw;
}

void CGDPoint::Scale(double factor) {
    for (CPoint& p : m_positions) p = CPoint(RoundToInt(p.x * factor), RoundToInt(p.y * factor));
}
