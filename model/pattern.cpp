// The pattern object: construction, per-size data, scaling, materials,
// symmetry, shadow pairing and the rectangle caches.
#include "model/pattern.h"

#include <algorithm>
#include <cmath>

#include "geometry/lines.h"
#include "geometry/units.h"
#include "model/owned_lists.h"
#include "model/per_size.h"
#include "model/style.h"

namespace {

// The alignment points start this far apart along +y.
constexpr int kPatternAlignmentSpanMM = 2000;

}  // namespace

CGPattern::CGPattern(CGStyle* style) : m_style(style) {
    m_number = style ? style->NewPatternId() : 0;
    const int n = style ? style->GetSizeCount() : 0;
    m_laserRecords.resize(n);
    CPatternMaterial material;
    material.pieceCounts.assign(n, 1);
    material.secondCounts.assign(n, 0);
    m_materials.push_back(material);
    m_sizeLists.resize(n);
    m_rectStale.assign(n, 1);
    m_rects.assign(n, CRect());
    m_viewRectStale.assign(n, 1);
    m_viewRects.assign(n, CRect());
    if (!style) return;
    const int span = kPatternAlignmentSpanMM * style->GetUnitsPerMM();
    auto p1 = std::make_unique<CGDPoint>(this, 0, 0);
    auto p2 = std::make_unique<CGDPoint>(this, 0, 0);
    p2->SetPosition(-1, 0, span);
    m_alignPoint1 = p1.get();
    m_alignPoint2 = p2.get();
    AddDesignElement(std::move(p1));
    AddDesignElement(std::move(p2));
}

CGPattern::~CGPattern() {
    // Structure elements first: piece elements and records only hold
    // pointers to them and never follow them while being destroyed.
    m_designElements.clear();
    m_elements.clear();
    m_sizeLists.clear();
    m_gradePoints.clear();
    m_lineGrades.clear();
    m_mtm.clear();
    m_mtmRecords.clear();
}

// ---- Materials ----

int CGPattern::GetPieceCount(int size) const {
    int total = 0;
    for (const CPatternMaterial& m : m_materials)
        if (size >= 0 && size < static_cast<int>(m.pieceCounts.size())) total += m.pieceCounts[size];
    return total;
}

int CGPattern::HasUniformPieceCounts() const {
    for (const CPatternMaterial& m : m_materials)
        if (std::adjacent_find(m.pieceCounts.begin(), m.pieceCounts.end(), std::not_equal_to<>()) != m.pieceCounts.end())
            return 0;
    return 1;
}

// ---- Sizes ----

void CGPattern::InsertSize(int i) {
    i = std::clamp(i, 0, GetSizeCount());
    const int b = m_style ? m_style->GetBaseSize() : 0;
    for (CPatternMaterial& m : m_materials) {
        const int n = static_cast<int>(m.pieceCounts.size());
        const int at = std::min(i, n);
        if (n == 0) {
            m.pieceCounts.insert(m.pieceCounts.begin() + at, 1);
            m.secondCounts.insert(m.secondCounts.begin() + std::min<int>(at, m.secondCounts.size()), 0);
            continue;
        }
        const int base = b >= 0 && b < n ? b : 0;
        const int baseSecond = base < static_cast<int>(m.secondCounts.size()) ? m.secondCounts[base] : 0;
        m.pieceCounts.insert(m.pieceCounts.begin() + at, m.pieceCounts[base]);
        m.secondCounts.insert(m.secondCounts.begin() + std::min<int>(at, m.secondCounts.size()),
                              RoundToInt(baseSecond / 2.0));
    }
    for (const auto& e : m_designElements) e->InsertSize(i);
    for (const auto& e : m_elements) e->InsertSize(i);
    m_sizeLists.insert(m_sizeLists.begin() + i, std::vector<CGPPrimitive*>());
    if (m_sizeLists.size() > 1) m_sizeLists[i] = m_sizeLists[i == 0 ? 1 : i - 1];
    for (const auto& g : m_lineGrades) g->InsertSize(i);
    for (const auto& m : m_mtm) m->InsertSize(i);
    InsertSizeEntry(m_rectStale, i);
    InsertSizeEntry(m_rects, i);
    InsertSizeEntry(m_viewRectStale, i);
    InsertSizeEntry(m_viewRects, i);
    InsertSizeEntry(m_laserRecords, i);
    m_rectStale[i] = 1;
    m_viewRectStale[i] = 1;
    // Point records keep per-size factors and vectors; rebuilt, they match the sizes again.
    if (!m_mtmRecords.empty()) RebuildMTMRecords();
}

void CGPattern::RemoveSize(int i) {
    if (!ValidSize(i)) return;
    for (CPatternMaterial& m : m_materials) {
        RemoveSizeEntry(m.pieceCounts, i);
        RemoveSizeEntry(m.secondCounts, i);
    }
    for (const auto& e : m_designElements) e->RemoveSize(i);
    for (const auto& e : m_elements) e->RemoveSize(i);
    while (!m_sizeLists[i].empty()) {
        CGPPrimitive* first = m_sizeLists[i].front();
        DeleteElement(i, first);
        // An entry that is not in the element list cannot be deleted; drop it
        // so that the loop ends.
        if (!m_sizeLists[i].empty() && m_sizeLists[i].front() == first) m_sizeLists[i].erase(m_sizeLists[i].begin());
    }
    m_sizeLists.erase(m_sizeLists.begin() + i);
    for (const auto& g : m_lineGrades) g->RemoveSize(i);
    for (const auto& m : m_mtm) m->RemoveSize(i);
    RemoveSizeEntry(m_rectStale, i);
    RemoveSizeEntry(m_rects, i);
    RemoveSizeEntry(m_viewRectStale, i);
    RemoveSizeEntry(m_viewRects, i);
    RemoveSizeEntry(m_laserRecords, i);
    if (!m_mtmRecords.empty()) RebuildMTMRecords();
}

void CGPattern::Scale(double factor) {
    for (const auto& e : m_designElements) e->Scale(factor);
    for (const auto& e : m_elements) e->Scale(factor);
    auto scaled = [factor](CPoint p) { return CPoint(RoundToInt(p.x * factor), RoundToInt(p.y * factor)); };
    m_offset = scaled(m_offset);
    m_centre = scaled(m_centre);
    for (PlacementMemory& m : m_memory) {
        m.offset = scaled(m.offset);
        m.centre = scaled(m.centre);
    }
}

// ---- Symmetry ----

void CGPattern::SetSymmetryDisplay(int unfolded, int markShown, int markSize) {
    if (unfolded == m_unfolded && markShown == m_markShown && markSize == m_markSize) return;
    m_unfolded = unfolded;
    m_markShown = markShown;
    m_markSize = markSize;
    for (int s = 0; s < GetSizeCount(); ++s) {
        CGPPrimitive* outline = nullptr;
        if (FindSizeElementByType(s, kOutline, outline)) outline->SetModified(-1);
    }
}

void CGPattern::GetSymmetryDisplay(int& unfolded, int& markShown, int& markSize) const {
    unfolded = m_unfolded;
    markShown = m_markShown;
    markSize = m_markSize;
}

void CGPattern::SetSymmetryMark(int markShown, int markSize) {
    m_markShown = markShown;
    m_markSize = markSize;
    for (int s = 0; s < GetSizeCount(); ++s) {
        CGPPrimitive* outline = nullptr;
        if (FindSizeElementByType(s, kOutline, outline)) outline->CalcUnfolded(s);
    }
}

CPoint CGPattern::MirrorAboutSymmetryAxis(int size, CPoint p) const {
    if (!IsSymmetric()) return p;
    return MirrorPointAboutLine(p.x, p.y, m_axis1->GetPosition(size), m_axis2->GetPosition(size));
}

void CGPattern::ResolveLinkedTwin() {
    m_partner = m_twinIndex >= 0 && m_style ? m_style->GetPatternAt(m_twinIndex) : nullptr;
}

// ---- Rectangle caches ----

CRect CGPattern::GetSizeBoundRect(int size) {
    if (!ValidSize(size)) return {};
    if (m_rectStale[size]) {
        CRect rect;
        for (CGPPrimitive* e : m_sizeLists[size]) rect.UnionRect(rect, e->GetBoundRect(size));
        m_rects[size] = rect;
        m_rectStale[size] = 0;
    }
    return m_rects[size];
}

CRect CGPattern::GetSizeViewRect(int size) {
    if (!ValidSize(size)) return {};
    if (m_viewRectStale[size]) {
        const bool shownShadow = m_linkedTwin && m_partner && m_partner->GetShadow();
        CPoint shift;
        if (m_inWorkArea || shownShadow) shift = m_offset - (m_style ? m_style->GetViewOrigin() : CPoint());
        const double s = std::sin(m_angle), c = std::cos(m_angle);
        CRect rect;
        for (CGPPrimitive* e : m_sizeLists[size])
            rect.UnionRect(rect, e->CalcPlacedRect(size, m_centre.x, m_centre.y, s, c, shift.x, shift.y));
        m_viewRects[size] = rect;
        m_viewRectStale[size] = 0;
    }
    return m_viewRects[size];
}

void CGPattern::InvalidateSizeRect(int size) {
    if (size == -1) std::fill(m_rectStale.begin(), m_rectStale.end(), 1);
    else if (ValidSize(size)) m_rectStale[size] = 1;
}

void CGPattern::InvalidateSizeViewRect(int size) {
    if (size == -1) std::fill(m_viewRectStale.begin(), m_viewRectStale.end(), 1);
    else if (ValidSize(size)) m_viewRectStale[size] = 1;
}

void CGPattern::RefreshSize(int size) {
    for (const auto& e : m_elements) e->SetPlacedModified(size);
    InvalidateSizeViewRect(size);
}

// ---- Grade records and made-to-measure objects ----

CGGradePoint* CGPattern::AddGradePoint(std::unique_ptr<CGGradePoint> record) {
    return AddOwned(m_gradePoints, std::move(record));
}

CGGradePoint* CGPattern::FindGradePoint(const CGDPPrimitive* point) const {
    if (!point) return nullptr;
    for (const auto& g : m_gradePoints)
        if (g->GetPoint() == point) return g.get();
    return nullptr;
}

void CGPattern::DeleteGradePoint(CGGradePoint* record) {
    std::erase_if(m_gradePoints, [&](const auto& g) { return g.get() == record; });
}

CGLineGrade* CGPattern::AddLineGrade(std::unique_ptr<CGLineGrade> record) {
    return AddOwned(m_lineGrades, std::move(record));
}

CGMTMPrimitive* CGPattern::AddMTM(std::unique_ptr<CGMTMPrimitive> primitive) {
    return AddOwned(m_mtm, std::move(primitive));
}

CGMTMPrimitive* CGPattern::GetMTMAt(int i) const {
    return i >= 0 && i < GetMTMCount() ? m_mtm[i].get() : nullptr;
}

CGMTMPointRecord* CGPattern::AddMTMPointRecord() {
    m_mtmRecords.push_back(std::make_unique<CGMTMPointRecord>());
    return m_mtmRecords.back().get();
}

void CGPattern::ClearMTMPointRecords() {
    for (const auto& r : m_mtmRecords)
        if (r->point) r->point->SetMTMRecord(nullptr);
    m_mtmRecords.clear();
}

void CGPattern::DeleteMTMPointRecord(CGMTMPointRecord* record) {
    std::erase_if(m_mtmRecords, [&](const auto& r) {
        if (r.get() != record) return false;
        if (r->point) r->point->SetMTMRecord(nullptr);
        return true;
    });
}

// ---- Laser-template cut records ----

std::vector<CGLaserPathRec>& CGPattern::GetLaserRecords(int size) {
    static std::vector<CGLaserPathRec> none;
    if (!ValidSize(size)) {
        none.clear();
        return none;
    }
    return m_laserRecords[size];
}
