// One cell of a grid table: its text, look, four edge lines, the rectangle it
// occupies in the grid window, the edit type the grid gave it, and where the
// row last drew a line's check box and colour swatch inside it.
#pragma once

#include <memory>
#include <string>

#include "controls/grid_model/grid_cell_edge.h"
#include "platform/types.h"

class CGridCellTable;

// Text alignment codes of a cell.
inline constexpr int kGridAlignLeft = 13;
inline constexpr int kGridAlignCentre = 14;

// Face colour of raised header and label cells and the two bevel strips.
inline constexpr COLORREF kGridFaceColor = RGB(236, 233, 216);
inline constexpr COLORREF kGridBevelLight = RGB(255, 255, 255);
inline constexpr COLORREF kGridBevelDark = RGB(172, 168, 153);

// Insets of the label text styles 20 to 25: left and right.
struct CGridTextStyleInsets {
    int align;
    int left;
    int right;
};
// Style 20 centred; 21 left, 30 from the left; 22 centred, 10 from the right;
// 23 left, 18 from the left and 10 from the right; 24 left, 18 from the left;
// 25 left, 45 from the left. Other codes give the cell's own alignment.
CGridTextStyleInsets GridTextStyleInsets(int style, int ownAlign);

class CGridCell {
public:
    CGridCell() = default;
    CGridCell(CGridCellTable* owner, const std::string& text, int align, const LOGFONT* font,
              COLORREF textColor, COLORREF backColor, int edgeWidth, COLORREF edgeColor, const CRect& rect);
    virtual ~CGridCell() = default;

    virtual std::string GetText() const { return m_strText; }
    virtual void SetText(const std::string& text) { m_strText = text; }

    int GetAlignment() const { return m_nAlign; }
    void SetAlignment(int align) { m_nAlign = align; }
    COLORREF GetTextColor() const { return m_crText; }
    void SetTextColor(COLORREF c) { m_crText = c; }
    COLORREF GetBackColor() const { return m_crBack; }
    void SetBackColor(COLORREF c) { m_crBack = c; }
    COLORREF GetInvertedTextColor() const { return m_crText ^ RGB(255, 255, 255); }
    COLORREF GetInvertedBackColor() const { return m_crBack ^ RGB(255, 255, 255); }
    const LOGFONT* GetFont() const { return m_font.get(); }
    void SetFont(const LOGFONT* font) {
        if (font) m_font = std::make_shared<const LOGFONT>(*font);
    }
    // Clones share their source's font record instead of copying it.
    void ShareFont(const CGridCell& other) { m_font = other.m_font; }

    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; UpdateEdges(); }
    int Width() const { return m_rect.Width(); }
    int Height() const { return m_rect.Height(); }
    CPoint GetTopLeft() const { return m_rect.TopLeft(); }
    CPoint GetBottomRight() const { return m_rect.BottomRight(); }
    void SetWidth(int w) { m_rect.right = m_rect.left + w; UpdateEdges(); }
    void SetHeight(int h) { m_rect.bottom = m_rect.top + h; UpdateEdges(); }
    // Hidden cells keep their size by being parked at (-width, -height, 0, 0).
    void Park() {
        if (m_rect.right != 0 || m_rect.bottom != 0 || m_rect.left != -Width()) SetRect({-Width(), -Height(), 0, 0});
    }

    const CRect& GetCheckRect() const { return m_rcCheck; }
    void SetCheckRect(const CRect& r) { m_rcCheck = r; }
    const CRect& GetSwatchRect() const { return m_rcSwatch; }
    void SetSwatchRect(const CRect& r) { m_rcSwatch = r; }
    CGridCellTable* GetOwner() const { return m_pTable; }
    void SetOwner(CGridCellTable* table) { m_pTable = table; }
    int GetEditType() const { return m_nEditType; }
    void SetEditType(int type) { m_nEditType = type; }
    int IsRaised() const { return m_bRaised; }
    void SetRaised(int raised) { m_bRaised = raised; }
    COLORREF GetFaceColor() const { return m_crFace; }

    // Edge lines: 0 left, 1 top, 2 right, 3 bottom.
    CGridCellEdge GetEdge(int index) const;
    void SetEdgeStyle(int index, int width, COLORREF color);
    COLORREF GetEdgeColor(int index) const;
    void SetEdgeColor(int index, COLORREF color);
    int GetEdgeWidth(int index) const;
    void SetEdgeWidth(int index, int width);
    void GetEdges(CGridCellEdgeList& list) const;
    void SetEdgesStyle(COLORREF color, int width);
    void CopyAllEdges(CGridCellEdgeList& list) const { list = m_edges; }
    void ReplaceAllEdges(const CGridCellEdgeList& list) { m_edges = list; }
    void SetAllEdgesColor(COLORREF color);
    void SetAllEdgesWidth(int width);
    void InitEdges(int width, COLORREF color);
    void UpdateEdges() {
        if (m_edges.size() < 4) return;
        const CRect& r = m_rect;
        // Clockwise from the bottom-left corner.
        m_edges[0].SetStart(r.left, r.bottom).SetEnd(r.left, r.top);
        m_edges[1].SetStart(r.left, r.top).SetEnd(r.right, r.top);
        m_edges[2].SetStart(r.right, r.top).SetEnd(r.right, r.bottom);
        m_edges[3].SetStart(r.right, r.bottom).SetEnd(r.left, r.bottom);
    }
    const CGridCellEdgeList& Edges() const { return m_edges; }

    // Copies owner, rectangle, text, alignment, colours, font and edges.
    void Assign(const CGridCell& other);
    bool IsEqual(const CGridCell& other) const;

private:
    std::string m_strText;
    int m_nAlign = kGridAlignCentre;
    COLORREF m_crText = 0;
    COLORREF m_crBack = RGB(255, 255, 255);
    std::shared_ptr<const LOGFONT> m_font;
    CRect m_rect;
    CRect m_rcCheck{-1, -1, -1, -1};
    CRect m_rcSwatch{-1, -1, -1, -1};
    CGridCellEdgeList m_edges;
    CGridCellTable* m_pTable = nullptr;
    COLORREF m_crFace = kGridFaceColor;
    int m_bRaised = 0;
    int m_nEditType = 4;
};
