#include "model/mtm_primitive.h"

#include "model/design_element.h"
#include "model/marks/mark_settings.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

CGMTMPrimitive::CGMTMPrimitive(CGPattern* pattern) : m_pattern(pattern) {
    const CGStyle* style = GetStyle();
    m_stale.assign(style ? style->GetSizeCount() : 0, 1);
}

CGStyle* CGMTMPrimitive::GetStyle() const { return m_pattern ? m_pattern->GetStyle() : nullptr; }

void CGMTMPrimitive::SetModified(int size) {
    if (size == -1) m_stale.assign(m_stale.size(), 1);
    else if (size >= 0 && size < GetSizeCount()) m_stale[size] = 1;
}

bool CGMTMPrimitive::IsStale(int size) const { return size >= 0 && size < GetSizeCount() && m_stale[size]; }

void CGMTMPrimitive::ClearStale(int size) {
    if (size >= 0 && size < GetSizeCount()) m_stale[size] = 0;
}

void CGMTMPrimitive::InsertSize(int index) {
    const int at = index < 0 ? 0 : index > GetSizeCount() ? GetSizeCount() : index;
    m_stale.insert(m_stale.begin() + at, 1);
}

void CGMTMPrimitive::RemoveSize(int index) { mtm::RemoveSizeEntry(m_stale, index); }

CGDPoint* CGMTMPrimitive::PointAt(int id) const {
    if (!m_pattern || id < 0) return nullptr;
    CGDPPrimitive* e = m_pattern->GetDesignElementAt(id);
    return e && e->GetType() == kDesignPoint ? static_cast<CGDPoint*>(e) : nullptr;
}

int CGMTMPrimitive::IdOf(const CGDPPrimitive* element) const {
    return element && m_pattern ? m_pattern->GetDesignElementIndex(element) : -1;
}

CGPPrimitive* CGMTMPrimitive::ElementAt(int index) const {
    return m_pattern && index >= 0 ? m_pattern->GetElementAt(index) : nullptr;
}

int CGMTMPrimitive::IndexOf(const CGPPrimitive* element) const {
    return element && m_pattern ? m_pattern->GetElementIndex(element) : -1;
}

namespace {
constexpr COLORREF kMTMAxisColour = 0x0077FF;        // orange
constexpr COLORREF kMTMDimensionColour = 0x777700;   // teal
}  // namespace

void CGMTMPrimitive::DrawDefault(CDrawContext* dc, const CPlacement& place, int size) {
    COLORREF colour = GetKind() == kMTMAxis ? kMTMAxisColour : kMTMDimensionColour;
    if (m_pattern && m_pattern->IsLinkedTwin()) colour = MarkSettings().shadowColour;
    Draw(dc, place, size, colour);
}

void CGMTMPrimitive::PlotDefault(CPlotDC* plot, const CPlacement& place, int size) {
    COLORREF colour = RGB(0, 0, 0);
    const CGStyle* style = GetStyle();
    if (m_pattern && m_pattern->IsLinkedTwin()) colour = MarkSettings().shadowColour;
    else if (const CGSizeItem* item = style ? style->GetSize(size) : nullptr) colour = item->GetColor();
    Plot(plot, place, size, colour);
}
