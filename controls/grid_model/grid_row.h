// One row of a grid window: a cell table whose column 0 is the row label
// (one cell over all lines), column 1 the line labels and columns 2 and up
// the data, one cell per line. The row adds the line-level state (checks,
// marked line, colours, extents), its own layout in either orientation, line
// and column edits, and folding of its lines into one.
//
// Columns and lines are counted from 0 in this class's interface, as the grid
// counts them; the cell table underneath counts from 1.
#pragma once

#include <string>
#include <vector>

#include "controls/grid_model/grid_cell_table.h"

class CGridModel;

// Colour of the lines a row is made with, and of lines inserted later.
inline constexpr COLORREF kGridFirstLineColor = RGB(255, 0, 0);
inline constexpr COLORREF kGridNewLineColor = RGB(1, 100, 255);
// Size of a new cell.
inline constexpr int kGridCellWidth = 80;
inline constexpr int kGridCellHeight = 22;

class CGridRow : public CGridCellTable {
public:
    CGridRow() = default;
    CGridRow(CGridModel* grid, int x, int y, int columns, int lines, int transposed, int showRowLabel,
             const LOGFONT* font);

    int BuildCells(int columns, const LOGFONT* font);
    int GetLineCount() const { return m_nLineCount; }
    int GetHeightForLines(int lineExtent) const;
    CRect GetLabelCellRect() const;

    // Cell access in grid numbering (column and line from 0).
    CGridCell* Cell(int column, int line) const { return GetCell(column + 1, line + 1); }
    int ColumnLineCount(int column) const { return GetCellCount(column + 1); }

    // Line state: getters -1 and setters 0 for a bad line.
    int InitLineChecks(int value);
    int GetLineCheck(int line) const;
    int SetLineCheck(int line, int value);
    int GetRowCheck() const { return m_nRowCheck; }
    int SetRowCheck(int value);
    void ApplyRowCheck(int value);
    void ClearLineTouched();
    int GetLineTouched(int line) const;
    int SetLineTouched(int line);
    int IsRowCheckChanged() const { return m_bRowCheckChanged; }
    void ClearRowCheckChanged() { m_bRowCheckChanged = 0; }
    int InitLineColors(COLORREF color);
    long long GetLineColor(int line) const;
    int SetLineColor(int line, COLORREF color);
    int InitLineExtents(int value);
    int GetLineExtent(int line) const;
    int SetLineExtent(int line, int value);
    int GetMarkedLine() const { return m_nMarkedLine; }
    void SetMarkedLine(int line) { m_nMarkedLine = line; }
    int GetLabelLinesWidth() const;
    int GetLabelLinesHeight() const;
    CRect GetLineLabelRect(int line) const;

    void SetShowCheckBoxes(int v) { m_bCheckBoxes = v; }
    int GetShowCheckBoxes() const { return m_bCheckBoxes; }
    void SetShowRadioBoxes(int v) { m_bRadioBoxes = v; }
    int GetShowRadioBoxes() const { return m_bRadioBoxes; }
    void SetTransposed(int v) { m_bTransposed = v; }
    int IsTransposed() const { return m_bTransposed; }
    void SetShowRowLabel(int v) { m_bShowRowLabel = v; }
    int GetShowRowLabel() const { return m_bShowRowLabel; }
    void SetFoldable(int v) { m_bFoldable = v; }
    int IsFoldable() const { return m_bFoldable; }

    CRect GetFoldBoxRect() const { return m_rcFoldBox; }
    CRect GetRowCheckRect() const { return m_bRadioBoxes ? m_rcRowCheck : CRect(-1, -1, -1, -1); }

    // Layout from the first visible data column with the first hiddenLines
    // lines scrolled away; the visible extent is kept for the grid.
    void Layout(int firstColumn, int hiddenLines);
    void LayoutTransposed(int firstColumn, int hiddenLines);
    CSize GetVisibleExtent() const { return m_sizeVisible; }

    // Mark boxes, fold box and swatches for a drawing mode (0 boxes and
    // swatches, 1 swatches, 2 boxes, 3 neither): stored in the cells for the
    // hit tests and the painter.
    void UpdateBoxes(int mode);
    // Label text style 20 to 25 of a label cell for a drawing mode.
    int LabelCellStyle(int column, int mode) const;
    // Text style of a cell of the given column for the row's drawing mode.
    static int CellStyle(int column, int mode);

    int InsertColumnAfter(int column);
    int InsertColumnBefore(int column);
    int DeleteColumn(int column);
    int InsertLineAfter(int line);
    int InsertLineBefore(int line);
    int DeleteLine(int line);

    // Folding: 0 no box, 1 unfolded (minus box), 2 folded (plus box).
    int GetFoldState() const { return m_bFolded ? 2 : (m_bUnfolded ? 1 : 0); }
    void SetFoldState(int state);
    void UpdateFoldState();
    int ToggleFold();
    int Fold();
    int Unfold();
    int GetFoldedInfo(int* columns, int* lines, int* markedLine) const;
    int GetFoldedLineData(int column, int line, std::string* text, int* check, COLORREF* color) const;
    int SetFoldedLineData(int column, int line, const std::string& text, int check, long long color);

private:
    int InsertLineAt(int line, int index);
    void LayoutOriented(bool transposed, int firstColumn, int hiddenLines);
    void RelayoutAfterEdit();

    int m_nFoldMarkedLine = 0;
    int m_nFoldLineCount = 0;
    int m_nFoldColumnCount = 0;
    CRect m_rcFoldBox;
    CRect m_rcRowCheck;
    std::vector<std::vector<std::string>> m_arrFoldTexts;
    std::vector<int> m_arrFoldChecks;
    std::vector<COLORREF> m_arrFoldColors;
    int m_bCheckBoxes = 1;
    int m_bRadioBoxes = 1;
    int m_bFolded = 0;
    int m_bUnfolded = 0;
    int m_bFoldable = 0;
    int m_bTransposed = 0;
    int m_bShowRowLabel = 1;
    int m_nLineCount = 0;
    CGridModel* m_pGrid = nullptr;
    CRect m_rcBoxArea;
    int m_nMarkedLine = 0;
    int m_nRowCheck = 1;
    std::vector<int> m_arrLineCheck;
    int m_bRowCheckChanged = 0;
    std::vector<int> m_arrLineTouched;
    std::vector<COLORREF> m_arrLineColor;
    std::vector<int> m_arrLineExtent;
    CSize m_sizeVisible;
};
