// The small value types of the grid's cell model: one edge line of a cell
// with its own pen, a (column, line) position inside a cell table, and the
// work lists of both.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

class CArchive;

class CGridCellEdge {
public:
    CGridCellEdge() = default;
    CGridCellEdge(int width, COLORREF color) : m_nWidth(width), m_crColor(color) {}
    CGridCellEdge(int width, COLORREF color, int x1, int y1, int x2, int y2)
        : m_nWidth(width), m_crColor(color), m_ptStart(x1, y1), m_ptEnd(x2, y2) {}

    int GetWidth() const { return m_nWidth; }
    void SetWidth(int width) { m_nWidth = width; }
    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF color) { m_crColor = color; }
    void GetPoints(CPoint* start, CPoint* end) const {
        if (start) *start = m_ptStart;
        if (end) *end = m_ptEnd;
    }
    void SetPoints(CPoint start, CPoint end) { m_ptStart = start; m_ptEnd = end; }
    CGridCellEdge& SetStart(int x, int y) { m_ptStart = {x, y}; return *this; }
    CGridCellEdge& SetEnd(int x, int y) { m_ptEnd = {x, y}; return *this; }
    CPoint GetStart() const { return m_ptStart; }
    CPoint GetEnd() const { return m_ptEnd; }
    // The pen width an edge is drawn with: never thinner than one pixel.
    int GetPenWidth() const { return m_nWidth > 0 ? m_nWidth : 1; }

    // Archive form: colour, width, start x and y, end x and y; 24 bytes.
    int Write(CArchive& ar) const;
    int Read(CArchive& ar);

    friend bool operator==(const CGridCellEdge&, const CGridCellEdge&) = default;

private:
    int m_nWidth = 0;
    COLORREF m_crColor = 0;
    CPoint m_ptStart;
    CPoint m_ptEnd;
};

using CGridCellEdgeList = std::vector<CGridCellEdge>;

// A cell of a cell table, column and line counted from 1; (-1, -1) names none.
struct CGridCellPos {
    int column = -1;
    int line = -1;
    CGridCellPos() = default;
    CGridCellPos(int c, int l) : column(c), line(l) {}
    friend bool operator==(const CGridCellPos&, const CGridCellPos&) = default;
};

using CGridCellPosList = std::vector<CGridCellPos>;

// A cell of a grid window: row, column and line counted from 0; -1 for none.
struct CCellRef {
    int row = -1;
    int column = -1;
    int line = -1;
    CCellRef() = default;
    CCellRef(int r, int c, int l) : row(r), column(c), line(l) {}
    friend bool operator==(const CCellRef&, const CCellRef&) = default;
};
