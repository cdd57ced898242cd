#include "controls/grid_model/grid_cell.h"

CGridTextStyleInsets GridTextStyleInsets(int style, int ownAlign) {
    switch (style) {
    case 20: return {kGridAlignCentre, 0, 0};
    case 21: return {kGridAlignLeft, 30, 0};
    case 22: return {kGridAlignCentre, 0, 10};
    case 23: return {kGridAlignLeft, 18, 10};
    case 24: return {kGridAlignLeft, 18, 0};
    case 25: return {kGridAlignLeft, 45, 0};
    default: return {ownAlign, 0, 0};
    }
}

CGridCell::CGridCell(CGridCellTable* owner, const std::string& text, int align, const LOGFONT* font,
                     COLORREF textColor, COLORREF backColor, int edgeWidth, COLORREF edgeColor,
                     const CRect& rect)
    : m_strText(text), m_nAlign(align), m_crText(textColor), m_crBack(backColor), m_rect(rect),
      m_pTable(owner) {
    SetFont(font);
    InitEdges(edgeWidth, edgeColor);
}

CGridCellEdge CGridCell::GetEdge(int index) const {
    if (index < 0 || index >= static_cast<int>(m_edges.size())) return {};
    return m_edges[index];
}

void CGridCell::SetEdgeStyle(int index, int width, COLORREF color) {
    if (index < 0 || index >= static_cast<int>(m_edges.size())) return;
    m_edges[index].SetWidth(width);
    m_edges[index].SetColor(color);
}

COLORREF CGridCell::GetEdgeColor(int index) const { return GetEdge(index).GetColor(); }

void CGridCell::SetEdgeColor(int index, COLORREF color) {
    if (index >= 0 && index < static_cast<int>(m_edges.size())) m_edges[index].SetColor(color);
}

int CGridCell::GetEdgeWidth(int index) const { return GetEdge(index).GetWidth(); }

void CGridCell::SetEdgeWidth(int index, int width) {
    if (index >= 0 && index < static_cast<int>(m_edges.size())) m_edges[index].SetWidth(width);
}

void CGridCell::GetEdges(CGridCellEdgeList& list) const {
    if (m_edges.size() < 4) return;
    list.assign(m_edges.begin(), m_edges.begin() + 4);
}

void CGridCell::SetEdgesStyle(COLORREF color, int width) {
    if (m_edges.size() < 4) return;
    for (int i = 0; i < 4; ++i) SetEdgeStyle(i, width, color);
}

void CGridCell::SetAllEdgesColor(COLORREF color) {
    for (auto& e : m_edges) e.SetColor(color);
}

void CGridCell::SetAllEdgesWidth(int width) {
    for (auto& e : m_edges) e.SetWidth(width);
}

void CGridCell::InitEdges(int width, COLORREF color) {
    if (m_edges.size() >= 2) return;
    for (int i = 0; i < 4; ++i) m_edges.emplace_back(width, color);
    UpdateEdges();
}

void CGridCell::Assign(const CGridCell& other) {
    if (&other == this) return;
    m_pTable = other.m_pTable;
    m_rect = other.m_rect;
    m_strText = other.m_strText;
    m_nAlign = other.m_nAlign;
    m_crText = other.m_crText;
    m_crBack = other.m_crBack;
    m_font = other.m_font;
    m_edges = other.m_edges;
}

bool CGridCell::IsEqual(const CGridCell& o) const {
    const bool sameFont = (!m_font && !o.m_font) ||
                          (m_font && o.m_font && m_font->lfHeight == o.m_font->lfHeight &&
                           m_font->lfWeight == o.m_font->lfWeight);
    return m_strText == o.m_strText && m_crBack == o.m_crBack && m_crText == o.m_crText &&
           m_nAlign == o.m_nAlign && sameFont && m_rect == o.m_rect && m_pTable == o.m_pTable &&
           m_edges == o.m_edges;
}
