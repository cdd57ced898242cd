#include "controls/grid_model/grid_row.h"

#include <algorithm>

#include "controls/grid_model/grid_model.h"

CGridRow::CGridRow(CGridModel* grid, int x, int y, int columns, int lines, int transposed, int showRowLabel,
                   const LOGFONT* font)
    : m_bTransposed(transposed), m_bShowRowLabel(showRowLabel), m_nLineCount(lines), m_pGrid(grid) {
    m_ptOrigin = {x, y};
    m_rcMargins = {1, 1, 1, 1};
    BuildCells(columns, font);
    m_arrLineCheck.assign(std::max(lines, 0), 1);
    m_arrLineTouched.assign(std::max(lines, 0), 0);
    m_arrLineColor.assign(std::max(lines, 0), kGridFirstLineColor);
    m_arrLineExtent.assign(std::max(lines, 0), transposed ? kGridCellWidth : kGridCellHeight);
}

int CGridRow::BuildCells(int columns, const LOGFONT* font) {
    LOGFONT lf;
    lf.lfHeight = -15;
    lf.lfFaceName = "MS Sans Serif";
    if (font) lf = *font;
    CGridCell templateCell(this, "", kGridAlignCentre, &lf, 0, RGB(255, 255, 255), 1, 0,
                           {0, 0, kGridCellWidth, kGridCellHeight});
    if (m_nLineCount < 0 || columns < 2) return 0;
    const int w = templateCell.Width(), h = templateCell.Height();
    const int x = m_ptOrigin.x, y = m_ptOrigin.y;
    RemoveAll();
    m_columns.resize(columns);
    m_extents.assign(columns, m_bTransposed ? h : w);
    auto label = CloneCellFormat(&templateCell);
    label->SetRect(m_bTransposed ? CRect(x, y, x + w * m_nLineCount, y + h) : CRect(x, y, x + w, y + h * m_nLineCount));
    m_columns[0].push_back(std::move(label));
    for (int i = 1; i < columns; ++i) {
        const int cx = m_bTransposed ? x : x + w * i;
        const int cy = m_bTransposed ? y + h * i : y;
        for (int j = 0; j < m_nLineCount; ++j) {
            auto cell = CloneCellFormat(&templateCell);
            const int lx = m_bTransposed ? cx + w * j : cx;
            const int ly = m_bTransposed ? cy : cy + h * j;
            cell->SetRect({lx, ly, lx + w, ly + h});
            m_columns[i].push_back(std::move(cell));
        }
    }
    return 1;
}

int CGridRow::GetHeightForLines(int lineExtent) const {
    return lineExtent > 0 && m_nLineCount > 0 ? lineExtent * m_nLineCount : 0;
}

CRect CGridRow::GetLabelCellRect() const {
    const CGridCell* cell = Cell(0, 0);
    return cell ? cell->GetRect() : CRect();
}

int CGridRow::InitLineChecks(int value) {
    m_arrLineCheck.assign(m_nLineCount, value);
    return 1;
}

int CGridRow::GetLineCheck(int line) const {
    if (line < 0 || line >= m_nLineCount || line >= static_cast<int>(m_arrLineCheck.size())) return -1;
    return m_arrLineCheck[line];
}

int CGridRow::SetLineCheck(int line, int value) {
    if (line < 0 || line >= m_nLineCount || line >= static_cast<int>(m_arrLineCheck.size())) return 0;
    if (m_arrLineCheck[line] == value) return 1;
    m_arrLineCheck[line] = value;
    for (int i = 0; i < m_nLineCount; ++i) {
        if (i == line) continue;
        if ((value != 0) != (m_arrLineCheck[i] != 0)) return 1;
    }
    if (value != m_nRowCheck) {
        m_nRowCheck = value;
        m_bRowCheckChanged = 1;
    }
    return 1;
}

int CGridRow::SetRowCheck(int value) {
    m_nRowCheck = value;
    ApplyRowCheck(value);
    return 1;
}

void CGridRow::ApplyRowCheck(int value) {
    for (int i = 0; i < static_cast<int>(m_arrLineCheck.size()); ++i) {
        if ((m_arrLineCheck[i] == 0) != (value == 0)) {
            m_arrLineCheck[i] = value;
            m_arrLineTouched[i] = 1;
        }
    }
}

void CGridRow::ClearLineTouched() { std::fill(m_arrLineTouched.begin(), m_arrLineTouched.end(), 0); }

int CGridRow::GetLineTouched(int line) const {
    if (line < 0 || line >= static_cast<int>(m_arrLineTouched.size())) return -1;
    return m_arrLineTouched[line];
}

int CGridRow::SetLineTouched(int line) {
    if (line < 0 || line >= static_cast<int>(m_arrLineTouched.size())) return 0;
    m_arrLineTouched[line] = 1;
    return 1;
}

int CGridRow::InitLineColors(COLORREF color) {
    m_arrLineColor.assign(m_nLineCount, color);
    return 1;
}

long long CGridRow::GetLineColor(int line) const {
    if (line < 0 || line >= static_cast<int>(m_arrLineColor.size())) return -1;
    return m_arrLineColor[line];
}

int CGridRow::SetLineColor(int line, COLORREF color) {
    if (line < 0 || line >= static_cast<int>(m_arrLineColor.size())) return 0;
    m_arrLineColor[line] = color;
    return 1;
}

int CGridRow::InitLineExtents(int value) {
    m_arrLineExtent.assign(m_nLineCount, value);
    return 1;
}

int CGridRow::GetLineExtent(int line) const {
    if (line < 0 || line >= static_cast<int>(m_arrLineExtent.size())) return -1;
    return m_arrLineExtent[line];
}

int CGridRow::SetLineExtent(int line, int value) {
    if (line < 0 || line >= static_cast<int>(m_arrLineExtent.size())) return 0;
    m_arrLineExtent[line] = value;
    return 1;
}

int CGridRow::GetLabelLinesWidth() const {
    int sum = 0;
    for (int l = 0; l < ColumnLineCount(1); ++l)
        if (const CGridCell* c = Cell(1, l)) sum += c->Width();
    return sum;
}

int CGridRow::GetLabelLinesHeight() const {
    int sum = 0;
    for (int l = 0; l < ColumnLineCount(1); ++l)
        if (const CGridCell* c = Cell(1, l)) sum += c->Height();
    return sum;
}

CRect CGridRow::GetLineLabelRect(int line) const {
    const CGridCell* c = Cell(1, line);
    return c ? c->GetRect() : CRect();
}

void CGridRow::Layout(int firstColumn, int hiddenLines) { LayoutOriented(false, firstColumn, hiddenLines); }

void CGridRow::LayoutTransposed(int firstColumn, int hiddenLines) { LayoutOriented(true, firstColumn, hiddenLines); }

// Both orientations in one walk: "across" is the direction the columns follow
// each other (x in the normal layout), "along" the direction of the lines.
void CGridRow::LayoutOriented(bool transposed, int firstColumn, int hiddenLines) {
    std::fill(m_extents.begin(), m_extents.end(), 0);
    std::fill(m_arrLineExtent.begin(), m_arrLineExtent.end(), 0);
    const int n = m_nLineCount;
    const int columns = GetColumnCount();
    auto across = [transposed](const CGridCell& c) { return transposed ? c.Height() : c.Width(); };
    auto along = [transposed](const CGridCell& c) { return transposed ? c.Width() : c.Height(); };
    auto place = [transposed](CGridCell& c, int acrossPos, int alongPos, int acrossExt, int alongExt) {
        if (transposed) c.SetRect({alongPos, acrossPos, alongPos + alongExt, acrossPos + acrossExt});
        else c.SetRect({acrossPos, alongPos, acrossPos + acrossExt, alongPos + alongExt});
    };
    const int acrossOrigin = transposed ? m_ptOrigin.y : m_ptOrigin.x;
    const int alongOrigin = transposed ? m_ptOrigin.x : m_ptOrigin.y;
    m_sizeVisible = {0, 0};
    if (columns < 2) return;
    if (hiddenLines >= n) {
        for (int c = 0; c < columns; ++c)
            for (int l = 0; l < ColumnLineCount(c); ++l)
                if (CGridCell* cell = Cell(c, l)) {
                    cell->Park();
                    m_extents[c] = transposed ? cell->Height() : cell->Width();
                }
        return;
    }
    CGridCell* label = Cell(0, 0);
    const int labelAcross = m_bShowRowLabel && label ? across(*label) : 0;
    int alongTotal = 0;
    for (int l = hiddenLines; l < n; ++l)
        if (const CGridCell* c = Cell(1, l)) alongTotal += along(*c);
    if (label) place(*label, acrossOrigin, alongOrigin, labelAcross, alongTotal);
    m_extents[0] = labelAcross;
    int acrossPos = acrossOrigin + labelAcross;
    for (int c = 1; c < columns; ++c) {
        const bool scrolledAway = c >= 2 && c < firstColumn;
        int alongPos = alongOrigin, extent = 0;
        const auto& cells = m_columns[c];
        for (int l = 0; l < static_cast<int>(cells.size()); ++l) {
            CGridCell* cell = cells[l].get();
            if (!cell) continue;
            if (scrolledAway || l < hiddenLines) {
                cell->Park();
                continue;
            }
            const int a = across(*cell), b = along(*cell);
            place(*cell, acrossPos, alongPos, a, b);
            if (c == 1 && l < static_cast<int>(m_arrLineExtent.size())) m_arrLineExtent[l] = b;
            alongPos += b;
            extent = a;
        }
        m_extents[c] = extent;
        if (!scrolledAway) acrossPos += extent;
    }
    const int acrossTotal = acrossPos - acrossOrigin;
    m_sizeVisible = transposed ? CSize(alongTotal, acrossTotal) : CSize(acrossTotal, alongTotal);
}

int CGridRow::CellStyle(int column, int mode) {
    // Table columns 1, 2 and on are grid columns 0, 1 and on.
    static const int kStyles[5][2] = {{21, 23}, {20, 22}, {21, 24}, {20, 20}, {25, 24}};
    if (column >= 2) return 20;
    if (mode > 7) return -1;
    return kStyles[std::min(mode, 4)][column];
}

int CGridRow::LabelCellStyle(int column, int mode) const {
    const bool fold = GetFoldState() != 0;
    if (column == 1) {
        static const int kLine[4] = {23, 22, 24, 20};
        return kLine[std::clamp(mode, 0, 3)];
    }
    if (mode == 0 || mode == 2) return fold ? 25 : 21;
    return 20;
}

void CGridRow::UpdateBoxes(int mode) {
    const bool boxes = mode == 0 || mode == 2;
    const bool swatches = mode == 0 || mode == 1;
    const bool fold = GetFoldState() != 0;
    m_rcFoldBox = m_rcRowCheck = m_rcBoxArea = CRect();
    const CGridCell* label = Cell(0, 0);
    if (label && !label->GetRect().IsRectEmpty() && (boxes || fold)) {
        const CRect& l = label->GetRect();
        const int top = (l.top + l.bottom) / 2 - 7;
        const int width = boxes && fold ? 26 : 13;
        m_rcBoxArea = {l.left + 7, top, l.left + 7 + width, top + 13};
        if (boxes && fold) {
            m_rcFoldBox = {m_rcBoxArea.left, top, m_rcBoxArea.left + 13, top + 13};
            m_rcRowCheck = {m_rcBoxArea.left + 18, top, m_rcBoxArea.left + 31, top + 13};
        } else if (boxes) {
            m_rcRowCheck = m_rcBoxArea;
        } else {
            m_rcFoldBox = m_rcBoxArea;
        }
    }
    for (int l = 0; l < ColumnLineCount(1); ++l) {
        CGridCell* c = Cell(1, l);
        if (!c) continue;
        const CRect& r = c->GetRect();
        const int top = (r.top + r.bottom) / 2 - 7;
        c->SetCheckRect(boxes ? CRect(r.left + 3, top, r.left + 16, top + 13) : CRect(-1, -1, -1, -1));
        c->SetSwatchRect(swatches ? CRect(r.right - 9, r.top, r.right, r.bottom) : CRect(-1, -1, -1, -1));
    }
}

int CGridRow::InsertColumnAfter(int column) {
    if (column < 1 || column >= GetColumnCount()) return 0;
    if (ColumnLineCount(column) < 1) return 0;
    if (!InsertColumnCells(column + 2, column + 1)) return 0;
    RelayoutAfterEdit();
    return 1;
}

int CGridRow::InsertColumnBefore(int column) {
    if (column < 2 || column >= GetColumnCount()) return 0;
    if (ColumnLineCount(column) < 1) return 0;
    if (!InsertColumnCells(column + 1, column + 1)) return 0;
    RelayoutAfterEdit();
    return 1;
}

int CGridRow::DeleteColumn(int column) {
    if (column < 2 || column >= GetColumnCount()) return 0;
    return RemoveColumnCells(column + 1);
}

int CGridRow::InsertLineAt(int line, int index) {
    if (line < 0 || line >= ColumnLineCount(1)) return 0;
    const CGridCell* reference = Cell(1, line);
    if (!reference) return 0;
    const int extent = m_bTransposed ? reference->Width() : reference->Height();
    for (int c = 1; c < GetColumnCount(); ++c) {
        const CGridCell* source = Cell(c, line);
        if (!source || !InsertLineCell(c + 1, index + 1, source)) return 0;
    }
    ++m_nLineCount;
    if (index > line ? m_nMarkedLine > line : m_nMarkedLine >= line) ++m_nMarkedLine;
    m_arrLineCheck.insert(m_arrLineCheck.begin() + index, 1);
    m_arrLineTouched.insert(m_arrLineTouched.begin() + index, 0);
    m_arrLineColor.insert(m_arrLineColor.begin() + index, kGridNewLineColor);
    m_arrLineExtent.insert(m_arrLineExtent.begin() + index, extent);
    RelayoutAfterEdit();
    return 1;
}

int CGridRow::InsertLineAfter(int line) { return InsertLineAt(line, line + 1); }
int CGridRow::InsertLineBefore(int line) { return InsertLineAt(line, line); }

int CGridRow::DeleteLine(int line) {
    if (line < 0 || line >= ColumnLineCount(1)) return 0;
    for (int c = 1; c < GetColumnCount(); ++c) RemoveLineCell(c + 1, line + 1);
    --m_nLineCount;
    if (m_nMarkedLine >= line && m_nMarkedLine > 0) --m_nMarkedLine;
    auto drop = [line](auto& v) {
        if (line < static_cast<int>(v.size())) v.erase(v.begin() + line);
    };
    drop(m_arrLineCheck);
    drop(m_arrLineTouched);
    drop(m_arrLineColor);
    drop(m_arrLineExtent);
    return 1;
}

void CGridRow::RelayoutAfterEdit() {
    if (m_bTransposed)
        LayoutTransposed(2, 0);
    else
        Layout(2, 0);
}

void CGridRow::SetFoldState(int state) {
    if (state == 0) m_bFolded = m_bUnfolded = 0;
    else if (state == 1) { m_bUnfolded = 1; m_bFolded = 0; }
    else if (state == 2) { m_bFolded = 1; m_bUnfolded = 0; }
}

void CGridRow::UpdateFoldState() {
    if (!m_bFoldable) { SetFoldState(0); return; }
    if (m_nLineCount > 1) SetFoldState(1);
    else if (m_nLineCount == 1 && m_arrFoldTexts.empty() && !m_bFolded) SetFoldState(0);
}

int CGridRow::ToggleFold() {
    switch (GetFoldState()) {
    case 1: SetFoldState(2); return Fold();
    case 2: SetFoldState(1); return Unfold();
    default: return 0;
    }
}

int CGridRow::Fold() {
    m_nFoldMarkedLine = m_nMarkedLine;
    m_nFoldLineCount = m_nLineCount;
    m_nFoldColumnCount = GetColumnCount();
    if (m_nLineCount < 2) return 0;
    m_arrFoldTexts.assign(m_nLineCount, {});
    m_arrFoldChecks.assign(m_nLineCount, 0);
    m_arrFoldColors.assign(m_nLineCount, 0);
    for (int l = 0; l < m_nLineCount; ++l) {
        m_arrFoldChecks[l] = GetLineCheck(l) != 0 ? 1 : 0;
        m_arrFoldColors[l] = static_cast<COLORREF>(GetLineColor(l));
        for (int c = 1; c < GetColumnCount(); ++c) {
            const CGridCell* cell = Cell(c, l);
            m_arrFoldTexts[l].push_back(cell ? cell->GetText() : std::string());
        }
    }
    const int keep = m_nMarkedLine;
    for (int l = m_nLineCount - 1; l >= 0; --l)
        if (l != keep) DeleteLine(l);
    m_nMarkedLine = 0;
    return 1;
}

int CGridRow::Unfold() {
    const int stored = static_cast<int>(m_arrFoldTexts.size());
    if (stored < 2) return 0;
    const int check0 = GetLineCheck(0);
    const long long color0 = GetLineColor(0);
    const int rowCheck = m_nRowCheck;
    for (int i = 1; i < stored; ++i) InsertLineAfter(0);
    m_nMarkedLine = std::clamp(m_nFoldMarkedLine, 0, stored - 1);
    for (int l = 0; l < stored && l < m_nLineCount; ++l) {
        m_arrLineCheck[l] = m_arrFoldChecks[l];
        m_arrLineColor[l] = m_arrFoldColors[l];
    }
    if (color0 >= 0) m_arrLineColor[m_nMarkedLine] = static_cast<COLORREF>(color0);
    if (check0 == 0 || check0 == 1) m_arrLineCheck[m_nMarkedLine] = check0;
    m_nRowCheck = rowCheck;
    // Whatever the user edited while folded belongs to the marked line.
    std::vector<std::string> edited;
    for (int c = 1; c < GetColumnCount(); ++c) {
        const CGridCell* cell = Cell(c, 0);
        edited.push_back(cell ? cell->GetText() : std::string());
    }
    if (GetColumnCount() < m_nFoldColumnCount && m_pGrid) {
        while (m_pGrid->GetColumnCount() < m_nFoldColumnCount)
            if (!m_pGrid->AppendColumn()) break;
    }
    for (int l = 0; l < stored; ++l)
        for (int c = 1; c < GetColumnCount() && c - 1 < static_cast<int>(m_arrFoldTexts[l].size()); ++c)
            if (CGridCell* cell = Cell(c, l)) cell->SetText(m_arrFoldTexts[l][c - 1]);
    for (int c = 1; c < GetColumnCount() && c - 1 < static_cast<int>(edited.size()); ++c)
        if (CGridCell* cell = Cell(c, m_nMarkedLine)) cell->SetText(edited[c - 1]);
    m_arrFoldTexts.clear();
    return 1;
}

int CGridRow::GetFoldedInfo(int* columns, int* lines, int* markedLine) const {
    if (!m_bFolded) return 0;
    if (columns) *columns = m_nFoldColumnCount;
    if (lines) *lines = m_nFoldLineCount;
    if (markedLine) *markedLine = m_nFoldMarkedLine;
    return 1;
}

int CGridRow::GetFoldedLineData(int column, int line, std::string* text, int* check, COLORREF* color) const {
    if (!m_bFolded || column < 1 || column >= m_nFoldColumnCount || line < 0 ||
        line >= static_cast<int>(m_arrFoldTexts.size()) || column - 1 >= static_cast<int>(m_arrFoldTexts[line].size()))
        return 0;
    if (text) *text = m_arrFoldTexts[line][column - 1];
    if (check) *check = m_arrFoldChecks[line];
    if (color) *color = m_arrFoldColors[line];
    return 1;
}

int CGridRow::SetFoldedLineData(int column, int line, const std::string& text, int check, long long color) {
    if (!m_bFolded || column < 1 || column >= m_nFoldColumnCount || line < 0 ||
        line >= static_cast<int>(m_arrFoldTexts.size()) || column - 1 >= static_cast<int>(m_arrFoldTexts[line].size()))
        return 0;
    m_arrFoldTexts[line][column - 1] = text;
    if (check == 0 || check == 1) m_arrFoldChecks[line] = check;
    if (color != -1) m_arrFoldColors[line] = static_cast<COLORREF>(color);
    return 1;
}
