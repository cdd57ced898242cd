// The cell store of one grid row: columns of line cells with an origin,
// per-column extents, a frame, and the geometry questions the grid window
// asks (which cell is where, which lies under a point, which right edge is
// near a point). Columns and lines count from 1 here; the grid window passes
// column + 1 and line + 1.
//
// The table's own geometry, used by the extents, spans and column edits:
// columns are horizontal strips stacked downwards from the origin, each as
// high as its extent; the lines of a column are cells side by side. A cell
// may reach down over several columns and then belongs to the first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/grid_model/grid_cell.h"

class CGridCellTable {
public:
    CGridCellTable() = default;
    virtual ~CGridCellTable() = default;
    CGridCellTable(const CGridCellTable&) = delete;
    CGridCellTable& operator=(const CGridCellTable&) = delete;

    // Builds columns x lines clones of the template; 0 on bad arguments.
    int Build(int columns, int lines, const CGridCell* templateCell);
    int RemoveAll();

    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    int GetCellCount(int column) const;
    int GetMaxCellCount() const;
    int IsValidPos(int column, int line) const;
    int IsValidPos(const CGridCellPos& p) const { return IsValidPos(p.column, p.line); }
    CGridCell* GetCell(int column, int line) const;
    CGridCell* GetCell(const CGridCellPos& p) const { return GetCell(p.column, p.line); }
    int ReplaceCell(int column, int line, std::unique_ptr<CGridCell> cell);
    void DeleteCell(int column, int line);
    std::unique_ptr<CGridCell> CreateCell();
    // A new cell owned by this table with the source's rectangle, alignment,
    // colours, font and edges and an empty text; null for a null source.
    std::unique_ptr<CGridCell> CloneCellFormat(const CGridCell* source);

    int GetCellRect(int column, int line, CRect* rect) const;
    int GetCellWidth(const CGridCellPos& p) const;
    int GetColumnExtent(int column) const;
    int SetColumnExtent(int column, int extent);
    int SetAllColumnExtents(int extent);

    CPoint GetOrigin() const { return m_ptOrigin; }
    void MoveTo(int x, int y);
    // Sets the origin without moving the cells (for a layout that places them all).
    void SetOrigin(const CPoint& origin) { m_ptOrigin = origin; }
    void FitToRect(const CRect& rect);
    int GetTotalWidth() const;
    int GetTotalHeight() const;
    CRect GetBoundingRect() const;
    CRect GetDrawRect() const;

    COLORREF GetFrameColor() const { return m_crFrame; }
    void SetFrameColor(COLORREF color);
    int GetFrameWidth() const { return m_nFrameWidth; }
    void SetFrameWidth(int width) { m_nFrameWidth = width; }
    int GetLineWidth() const { return m_nLineWidth; }
    void SetLineWidth(int width);
    CRect GetMargins() const { return m_rcMargins; }
    void SetMargins(const CRect& margins) { m_rcMargins = margins; }

    // Per-cell forwarding: setters 0 and getters "" / 0 for a bad position.
    int SetCellText(int column, int line, const std::string& text);
    std::string GetCellText(int column, int line) const;
    int SetCellTextColor(int column, int line, COLORREF color);
    COLORREF GetCellTextColor(int column, int line) const;
    int SetCellBackColor(int column, int line, COLORREF color);
    COLORREF GetCellBackColor(int column, int line) const;
    int GetCellEdgeWidth(const CGridCellPos& p, int edge) const;

    // The cell whose rectangle holds the point (right and bottom edges
    // belong to the neighbour); 1 and its position, or 0.
    int HitTest(const CPoint& pt, CGridCellPos* pos) const;
    // The first cell whose right edge lies within the tolerance of the point
    // and strictly between its top and bottom.
    int FindRightEdgeNear(const CPoint& pt, int tolerance, CGridCellPos* pos) const;

    // Structure in the table's own geometry.
    int GetSpan(const CGridCellPos& p) const;
    int InsertColumn(int column, int before);
    int DeleteColumn(int column);
    int ResizeColumn(int column, int extent);
    int AddLineAfter(const CGridCellPos& p);
    int AddLineBefore(const CGridCellPos& p);
    int RemoveLine(const CGridCellPos& p);

protected:
    // Plain column and line edits for rows that lay their cells out again.
    int InsertColumnCells(int index, int referenceColumn);
    int RemoveColumnCells(int column);
    int InsertLineCell(int column, int index, const CGridCell* reference);
    int RemoveLineCell(int column, int line);
    std::vector<std::unique_ptr<CGridCell>>& ColumnCells(int column) { return m_columns[column - 1]; }
    int ColumnBottom(int column) const;

    CPoint m_ptOrigin;
    COLORREF m_crFrame = 0xC0C0C0;
    int m_nFrameWidth = 2;
    int m_nLineWidth = 1;
    CRect m_rcMargins{10, 0, 10, 0};
    std::vector<std::vector<std::unique_ptr<CGridCell>>> m_columns;
    std::vector<int> m_extents;
};
