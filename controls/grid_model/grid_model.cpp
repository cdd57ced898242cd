#include "controls/grid_model/grid_model.h"

#include <algorithm>

CGridModel::CGridModel() {
    m_lfCell.lfHeight = -13;
    m_lfCell.lfFaceName = "MS Sans Serif";
    ResetState();
}

CGridModel::~CGridModel() = default;

void CGridModel::ResetState() {
    m_nFirstCol = 2;
    m_nFirstLine = 1;
    m_nEditRow = m_nEditCol = m_nEditLine = -1;
    m_nCurRow = m_nCurCol = m_nCurLine = -1;
    m_bCopyPaste = m_bFillMarkedRowLine = m_bFillMarkedLines = m_bBlockOneColumn = 0;
    m_bShowDragPath = 1;
    m_listBlock.clear();
    m_bAutoAddAnyColumn = 1;
    m_strTyped.clear();
}

int CGridModel::DeleteAllRows() {
    if (static_cast<int>(m_arrRows.size()) != m_nRowCount) return 0;
    if (m_arrRows.empty()) {
        m_nRowCount = 0;
        return 1;
    }
    while (!m_arrRows.empty()) m_arrRows.pop_back();
    m_nRowCount = 0;
    ResetState();
    return 1;
}

CGridRow* CGridModel::GetRow(int row) const {
    if (static_cast<int>(m_arrRows.size()) != m_nRowCount || row < 0 || row >= m_nRowCount) return nullptr;
    return m_arrRows[row].get();
}

int CGridModel::GetLineCount(int row) const {
    const CGridRow* r = GetRow(row);
    return r ? r->GetLineCount() : -1;
}

int CGridModel::GetColumnCount() const {
    const CGridRow* header = GetRow(0);
    return header ? header->GetColumnCount() : -1;
}

int CGridModel::GetTotalLineCount() const {
    int sum = 0;
    for (int r = 0; r < m_nRowCount; ++r)
        if (const CGridRow* row = GetRow(r)) sum += row->GetLineCount();
    return sum;
}

std::unique_ptr<CGridRow> CGridModel::CreateRow(CPoint origin, int columns, int lines) {
    if (columns <= 0 || lines <= 0) return nullptr;
    auto row = std::make_unique<CGridRow>(this, origin.x, origin.y, columns, lines, m_bTransposed, m_bMultiRow,
                                          m_bOwnFont ? &m_lfCell : nullptr);
    PrepareRow(row.get(), 2, 0xC0C0C0);
    return row;
}

void CGridModel::PrepareRow(CGridRow* row, int frameWidth, COLORREF frameColor) {
    if (!row) return;
    if (m_bExpandRows) row->SetFoldable(1);
    row->SetFrameWidth(frameWidth);
    row->SetFrameColor(frameColor);
}

int CGridModel::InitLineCounts(int lines) {
    if (lines <= 0 || m_nRowCount <= 0) return 0;
    m_arrLineCount.assign(m_nRowCount, lines);
    m_arrLineCount[0] = 1;
    return 1;
}

int CGridModel::SetRowLineCount(int row, int lines) {
    if (row < 1 || row >= m_nRowCount || static_cast<int>(m_arrLineCount.size()) != m_nRowCount) return 0;
    m_arrLineCount[row] = lines;
    return 1;
}

int CGridModel::GetRowLineCount(int row) const {
    if (row < 0 || row >= m_nRowCount || static_cast<int>(m_arrLineCount.size()) != m_nRowCount) return -1;
    return m_arrLineCount[row];
}

static bool GridTypeAllowed(int type) { return type >= 0 && type <= 5 && type != kGridEditRefused; }

int CGridModel::InitColumnTypes(int type) {
    if (!GridTypeAllowed(type)) {
        m_arrColType.assign(m_nColCount, 0);
        return 0;
    }
    m_arrColType.assign(m_nColCount, type);
    return 1;
}

int CGridModel::SetColumnType(int column, int type) {
    if (!GridTypeAllowed(type) || column < 0 || column >= m_nColCount ||
        static_cast<int>(m_arrColType.size()) != m_nColCount)
        return 0;
    m_arrColType[column] = type;
    return 1;
}

int CGridModel::GetColumnType(int column) const {
    if (column < 0 || column >= m_nColCount || static_cast<int>(m_arrColType.size()) != m_nColCount) return -1;
    return m_arrColType[column];
}

int CGridModel::SetColumnEditType(int column, int type) {
    if (!GridTypeAllowed(type) || column < 0 || column >= m_nColCount) return 0;
    for (int r = 1; r < m_nRowCount; ++r) {
        CGridRow* row = GetRow(r);
        if (!row) return 0;
        for (int l = 0; l < row->ColumnLineCount(column); ++l) {
            CGridCell* cell = row->Cell(column, l);
            if (!cell) return 0;
            cell->SetEditType(type);
        }
    }
    return SetColumnType(column, type);
}

int CGridModel::InitHeaderTypes(int type) {
    CGridRow* header = GetRow(0);
    if (!header || header->GetColumnCount() != m_nColCount || !GridTypeAllowed(type)) return 0;
    m_arrHeadType.assign(m_nColCount, type);
    for (int c = 0; c < m_nColCount; ++c)
        if (CGridCell* cell = header->Cell(c, 0)) cell->SetEditType(type);
    return 1;
}

int CGridModel::InitMarkedLines(int line) {
    m_arrMarkedLine.assign(m_nRowCount, line);
    if (m_nRowCount > 0) m_arrMarkedLine[0] = -1;
    for (int r = 1; r < m_nRowCount; ++r)
        if (GetRowLineCount(r) <= line) return 0;
    return 1;
}

int CGridModel::GetRowMarkedLine(int row) const {
    if (row < 1 || row >= m_nRowCount || static_cast<int>(m_arrMarkedLine.size()) != m_nRowCount) return -1;
    return m_arrMarkedLine[row];
}

int CGridModel::SetRowMarkedLine(int row, int line) {
    if (row < 1 || row >= m_nRowCount || static_cast<int>(m_arrMarkedLine.size()) != m_nRowCount) return 0;
    if (line < 0 || line >= GetRowLineCount(row)) return 0;
    m_arrMarkedLine[row] = line;
    return 1;
}

int CGridModel::InitMarkedRow(int row) {
    if (row <= 0) return 0;
    m_nMarkedRow = row;
    return 1;
}

int CGridModel::InitLineData(COLORREF value) {
    if (!m_bLineColors || m_nRowCount < 1) return 0;
    m_arrLineData.assign(m_nRowCount, {});
    for (int r = 1; r < m_nRowCount; ++r) {
        const int lines = GetRowLineCount(r);
        if (lines <= 0) return 0;
        m_arrLineData[r].assign(lines, value);
    }
    return 1;
}

int CGridModel::SetLayout(int rows, int columns, int linesPerRow, int columnEditType, int layoutMode, int markMode,
                          int markedRow, int markedLine, COLORREF lineColor, const LOGFONT* font) {
    m_nColCount = columns <= 1 ? 2 : columns;
    if (!InitColumnTypes(columnEditType)) return 0;
    struct LayoutModeRow { int transposed, multiRow, type0, type1; };
    static const LayoutModeRow kModes[8] = {{1, 1, 0, 1}, {1, 1, 5, 5}, {1, 0, -1, 1}, {1, 0, -1, 5},
                                            {0, 1, 0, 1}, {0, 1, 5, 5}, {0, 0, -1, 1}, {0, 0, -1, 5}};
    if (layoutMode < kGridLayoutFirst || layoutMode > kGridLayoutFirst + 7) return 0;
    const LayoutModeRow& mode = kModes[layoutMode - kGridLayoutFirst];
    m_bTransposed = mode.transposed;
    m_bMultiRow = mode.multiRow;
    if (mode.type0 >= 0 && !SetColumnType(0, mode.type0)) return 0;
    if (!SetColumnType(1, mode.type1)) return 0;
    if (markMode < kGridMarkFirst || markMode > kGridMarkFirst + 7) return 0;
    const int bits = markMode - kGridMarkFirst;
    m_bShowHeader = (bits & 4) ? 0 : 1;
    m_bRowMarks = (bits & 2) ? 0 : 1;
    m_bLineColors = (bits & 1) ? 0 : 1;
    if (m_bMultiRow) {
        m_nRowCount = rows <= 0 ? 1 : rows;
    } else {
        m_nRowCount = 2;
        markedRow = 1;
    }
    if (!InitMarkedRow(markedRow)) return 0;
    if (!InitLineCounts(linesPerRow)) return 0;
    if (!InitMarkedLines(markedLine)) return 0;
    if (m_bLineColors) InitLineData(lineColor);
    if (font) {
        m_bOwnFont = 1;
        m_lfCell = *font;
    }
    return 1;
}

int CGridModel::BuildRows() {
    if (m_nRowCount <= 0 || m_nColCount <= 0) return 0;
    if (static_cast<int>(m_arrLineCount.size()) != m_nRowCount) return 0;
    m_arrRows.clear();
    CRect rect = m_bTransposed ? CRect(0, 0, m_nDefColWidth, kGridCellHeight * m_nColCount)
                               : CRect(0, 0, m_nDefColWidth * m_nColCount, kGridCellHeight);
    auto header = CreateRow({0, 0}, m_nColCount, 1);
    if (!header) return 0;
    header->FitToRect(rect);
    m_arrRows.push_back(std::move(header));
    for (int r = 1; r < m_nRowCount; ++r) {
        if (m_bTransposed)
            rect.OffsetRect(rect.Width(), 0);
        else
            rect.OffsetRect(0, rect.Height());
        const int lines = m_arrLineCount[r];
        if (lines < 1) return 0;
        if (m_bTransposed)
            rect.right = rect.left + m_nDefColWidth * lines;
        else
            rect.bottom = rect.top + kGridCellHeight * lines;
        if (rect.IsRectEmpty()) return 0;
        auto row = CreateRow(rect.TopLeft(), m_nColCount, lines);
        if (!row) return 0;
        row->FitToRect(rect);
        if (r < static_cast<int>(m_arrMarkedLine.size())) row->SetMarkedLine(std::max(m_arrMarkedLine[r], 0));
        if (m_bLineColors && r < static_cast<int>(m_arrLineData.size()))
            for (int l = 0; l < static_cast<int>(m_arrLineData[r].size()); ++l)
                row->SetLineColor(l, m_arrLineData[r][l]);
        m_arrRows.push_back(std::move(row));
    }
    m_nRowCount = static_cast<int>(m_arrRows.size());
    m_arrHeadType.assign(m_nColCount, kGridEditListCombo);
    CGridRow* head = GetRow(0);
    for (int c = 0; c < m_nColCount; ++c)
        if (CGridCell* cell = head->Cell(c, 0)) cell->SetEditType(c < 2 ? kGridEditNone : kGridEditListCombo);
    m_arrHeadType[0] = m_arrHeadType[1] = kGridEditNone;
    for (int c = 0; c < m_nColCount; ++c) {
        const int type = GetColumnType(c);
        if (type < 0 || !SetColumnEditType(c, type)) return 0;
    }
    RecalcLayout();
    return 1;
}

int CGridModel::RecalcLayout() {
    if (m_nRowCount <= 0 || static_cast<int>(m_arrRows.size()) != m_nRowCount || m_nFirstLine <= 0) return 0;
    // The row that holds the first visible line, and how many of its lines are hidden.
    int rest = m_nFirstLine, firstRow = -1;
    for (int r = 0; r < m_nRowCount; ++r) {
        const int lines = m_arrRows[r]->GetLineCount();
        if (lines <= 0) return 0;
        if (rest < lines) { firstRow = r; break; }
        rest -= lines;
    }
    if (firstRow < 0) {
        // Scrolled beyond the end (after deletions): show the last line.
        const int last = std::max(1, GetTotalLineCount() - 1);
        if (m_nFirstLine > last) {
            m_nFirstLine = last;
            return RecalcLayout();
        }
        firstRow = m_nRowCount;  // only the header row is left
        rest = 0;
    }
    int x = 0, y = 0;
    for (int r = 0; r < m_nRowCount; ++r) {
        CGridRow* row = m_arrRows[r].get();
        int hidden = 0;
        if (r > 0) hidden = r < firstRow ? row->GetLineCount() : (r == firstRow ? rest : 0);
        row->SetOrigin({x, y});
        if (m_bTransposed) row->LayoutTransposed(m_nFirstCol, hidden);
        else row->Layout(m_nFirstCol, hidden);
        const CSize ext = row->GetVisibleExtent();
        if (m_bTransposed) x += ext.cx;
        else y += ext.cy;
    }
    if (!m_bShowHeader) {
        // The header lies outside the window; the data starts at the edge.
        CGridRow* header = m_arrRows[0].get();
        const CSize ext = header->GetVisibleExtent();
        for (int r = 0; r < m_nRowCount; ++r) {
            CGridRow* row = m_arrRows[r].get();
            const CPoint o = row->GetOrigin();
            row->MoveTo(m_bTransposed ? o.x - ext.cx : o.x, m_bTransposed ? o.y : o.y - ext.cy);
        }
    }
    for (int c = 0; c < m_nColCount; ++c) {
        if (GetHeaderEditType(c) < 0 || GetColumnType(c) < 0) return 0;
    }
    const int mode = GetDrawMode();
    for (auto& row : m_arrRows) row->UpdateFoldState(), row->UpdateBoxes(row.get() == m_arrRows[0].get() ? 3 : mode);
    UpdateScrollRanges(0, 0);
    Invalidate();
    return 1;
}

int CGridModel::GetDrawMode() const {
    if (m_bLineColors && m_bRowMarks) return 0;
    if (m_bLineColors) return 1;
    if (m_bRowMarks) return 2;
    return 3;
}

int CGridModel::TotalColumnExtent() const {
    const CGridRow* header = GetRow(0);
    if (!header) return 0;
    int sum = 0;
    for (int c = 0; c < header->GetColumnCount(); ++c)
        if (const CGridCell* cell = header->Cell(c, 0)) sum += m_bTransposed ? cell->Height() : cell->Width();
    return sum;
}

int CGridModel::TotalLineExtent() const {
    int sum = 0;
    for (int r = 0; r < m_nRowCount; ++r) {
        const CGridRow* row = GetRow(r);
        if (!row) continue;
        if (m_bTransposed) sum += r == 0 ? row->GetLabelCellRect().Width() : row->GetLabelLinesWidth();
        else sum += r == 0 ? row->GetLabelCellRect().Height() : row->GetLabelLinesHeight();
    }
    return sum;
}

void CGridModel::UpdateScrollRanges(int, int) {
    const CRect draw = GetDrawRect();
    const int usableAcross = m_bTransposed ? m_sizeClient.cy : m_sizeClient.cx;
    const int usableAlong = m_bTransposed ? m_sizeClient.cx : m_sizeClient.cy;
    (void)draw;
    // Column bar: how many data columns have to scroll away before the rest fits.
    m_nColBarMax = 0;
    const int totalAcross = TotalColumnExtent();
    if (totalAcross > usableAcross || m_nFirstCol > 2) {
        int excess = totalAcross - usableAcross;
        const CGridRow* header = GetRow(0);
        for (int c = 2; header && c < header->GetColumnCount() && excess > 0; ++c) {
            const CGridCell* cell = header->Cell(c, 0);
            excess -= cell ? (m_bTransposed ? cell->Height() : cell->Width()) : 0;
            m_nColBarMax = c - 1;
        }
        m_nColBarMax = std::max(m_nColBarMax, m_nFirstCol - 2);
    }
    // Line bar: how many lines have to scroll away before the rest fits.
    m_nLineBarMax = 0;
    const int totalAlong = TotalLineExtent();
    if (totalAlong > usableAlong || m_nFirstLine > 1) {
        int excess = totalAlong - usableAlong;
        int count = 0;
        for (int r = 1; r < m_nRowCount && excess > 0; ++r) {
            const CGridRow* row = GetRow(r);
            for (int l = 0; row && l < row->ColumnLineCount(1) && excess > 0; ++l) {
                const CGridCell* cell = row->Cell(1, l);
                excess -= cell ? (m_bTransposed ? cell->Width() : cell->Height()) : 0;
                ++count;
            }
        }
        m_nLineBarMax = std::max(count, m_nFirstLine - 1);
    }
    ScrollBarsChanged();
}

void CGridModel::ScrollColumns(ScrollCode code, int pos) {
    int p = m_nFirstCol - 2;
    switch (code) {
    case LineBack: case PageBack: --p; break;
    case LineForward: case PageForward: ++p; break;
    case ThumbTrack: p = pos; break;
    case ToStart: p = 0; break;
    case ToEnd: p = m_nColBarMax; break;
    case EndScroll: break;
    }
    p = std::clamp(p, 0, std::max(m_nColBarMax, 0));
    if (GetColumnCount() <= 0 || p + 2 == m_nFirstCol) return;
    m_nFirstCol = p + 2;
    RecalcLayout();
}

void CGridModel::ScrollLines(ScrollCode code, int pos) {
    int p = m_nFirstLine - 1;
    switch (code) {
    case LineBack: case PageBack: --p; break;
    case LineForward: case PageForward: ++p; break;
    case ThumbTrack: p = pos; break;
    case ToStart: p = 0; break;
    case ToEnd: p = m_nLineBarMax; break;
    case EndScroll: break;
    }
    p = std::clamp(p, 0, std::max(m_nLineBarMax, 0));
    if (GetTotalLineCount() <= 1 || p + 1 == m_nFirstLine) return;
    m_nFirstLine = p + 1;
    RecalcLayout();
}

// --- Cells -----------------------------------------------------------------

int CGridModel::GetCurrentCell(int* row, int* column, int* line) const {
    const CGridRow* r = GetRow(m_nCurRow);
    const bool ok = r && m_nCurCol >= 0 && m_nCurCol < r->GetColumnCount() && m_nCurLine >= 0 &&
                    m_nCurLine < r->ColumnLineCount(m_nCurCol);
    if (row) *row = ok ? m_nCurRow : -1;
    if (column) *column = ok ? m_nCurCol : -1;
    if (line) *line = ok ? m_nCurLine : -1;
    return ok ? 1 : 0;
}

int CGridModel::IsValidCell(int row, int column, int line) const {
    if (row < 0 || column < 0 || line < 0 || row >= m_nRowCount || column >= GetColumnCount()) return 0;
    const CGridRow* r = GetRow(row);
    if (!r || line >= r->GetLineCount()) return 0;
    return 1;
}

std::string CGridModel::GetCellText(int row, int column, int line) const {
    const CGridRow* r = GetRow(row);
    if (!r || column < 0 || line < 0) return kGridErrorText;
    const CGridCell* cell = r->Cell(column, line);
    return cell ? cell->GetText() : std::string(kGridErrorText);
}

int CGridModel::SetCellText(int row, int column, int line, const std::string& text) {
    CGridRow* r = GetRow(row);
    if (!r || column < 0 || line < 0) return 0;
    CGridCell* cell = r->Cell(column, line);
    if (!cell) return 0;
    cell->SetText(text);
    Invalidate();
    return 1;
}

int CGridModel::SetCellColors(int row, int column, int line, COLORREF textColor, COLORREF backColor) {
    CGridRow* r = GetRow(row);
    if (!r || column < 0 || line < 0) return 0;
    CGridCell* cell = r->Cell(column, line);
    if (!cell) return 0;
    cell->SetTextColor(textColor);
    cell->SetBackColor(backColor);
    Invalidate();
    return 1;
}

int CGridModel::SetLineColors(int row, int line, COLORREF textColor, COLORREF backColor) {
    CGridRow* r = GetRow(row);
    if (!r || line < 0 || line >= r->GetLineCount()) return 0;
    for (int c = 2; c < r->GetColumnCount(); ++c)
        if (!SetCellColors(row, c, line, textColor, backColor)) return 0;
    return 1;
}

int CGridModel::SetColumnColors(int row, int column, COLORREF textColor, COLORREF backColor) {
    CGridRow* r = GetRow(row);
    if (!r || column < 2 || column >= GetColumnCount()) return 0;
    for (int l = 0; l < r->ColumnLineCount(column); ++l)
        if (!SetCellColors(row, column, l, textColor, backColor)) return 0;
    return 1;
}

int CGridModel::SetAllTextColors(COLORREF color) {
    for (int r = 0; r < m_nRowCount; ++r) {
        CGridRow* row = GetRow(r);
        if (!row) return 0;
        for (int c = r == 0 ? 1 : 0; c < row->GetColumnCount(); ++c)
            for (int l = 0; l < row->ColumnLineCount(c); ++l) {
                CGridCell* cell = row->Cell(c, l);
                if (!cell) return 0;
                cell->SetTextColor(color);
            }
    }
    Invalidate();
    return 1;
}

int CGridModel::IsLineEmpty(int row, int line) const {
    const CGridRow* r = GetRow(row);
    if (!r || line < 0 || line >= r->GetLineCount()) return 0;
    for (int c = 1; c < r->GetColumnCount(); ++c) {
        const CGridCell* cell = r->Cell(c, line);
        if (!cell || !cell->GetText().empty()) return 0;
    }
    return 1;
}

int CGridModel::IsColumnEmpty(int row, int column) const {
    const CGridRow* r = GetRow(row);
    if (!r || column < 0 || column >= r->GetColumnCount()) return 0;
    const int lines = column == 0 ? 1 : r->ColumnLineCount(column);
    for (int l = 0; l < lines; ++l) {
        const CGridCell* cell = r->Cell(column, l);
        if (!cell || !cell->GetText().empty()) return 0;
    }
    return 1;
}

int CGridModel::IsRowEmpty(int row) const {
    const CGridRow* r = GetRow(row);
    if (!r) return 0;
    const CGridCell* label = r->Cell(0, 0);
    if (!label || !label->GetText().empty()) return 0;
    for (int l = 0; l < r->GetLineCount(); ++l)
        if (!IsLineEmpty(row, l)) return 0;
    return 1;
}

int CGridModel::SetLabelCellsRaised() {
    CGridRow* header = GetRow(0);
    if (!header) return 0;
    for (int c = 0; c < header->GetColumnCount(); ++c) {
        CGridCell* cell = header->Cell(c, 0);
        if (!cell) return 0;
        cell->SetRaised(1);
    }
    for (int r = 1; r < m_nRowCount; ++r) {
        CGridRow* row = GetRow(r);
        if (!row || !row->Cell(0, 0)) return 0;
        row->Cell(0, 0)->SetRaised(1);
        for (int l = 0; l < row->ColumnLineCount(1); ++l) {
            CGridCell* cell = row->Cell(1, l);
            if (!cell) return 0;
            cell->SetRaised(1);
        }
    }
    return 1;
}

// --- Lines, checks, marks and colours ------------------------------------------

int CGridModel::SetMarkedLine(int row, int line) {
    CGridRow* r = GetRow(row);
    if (!r || line < 0 || line >= r->GetLineCount()) return 0;
    r->SetMarkedLine(line);
    Invalidate();
    return 1;
}

int CGridModel::GetMarkedLine(int row) const {
    const CGridRow* r = GetRow(row);
    return r ? r->GetMarkedLine() : -1;
}

long long CGridModel::GetLineData(int row, int line) const {
    if (!m_bLineColors || row < 1 || row >= m_nRowCount) return -1;
    const CGridRow* r = GetRow(row);
    if (!r || line < 0 || line >= r->GetLineCount()) return -1;
    return r->GetLineColor(line);
}

int CGridModel::SetLineData(int row, int line, COLORREF color) {
    if (!m_bLineColors || row < 1 || row >= m_nRowCount) return 0;
    CGridRow* r = GetRow(row);
    if (!r || line < 0 || line >= r->GetLineCount()) return 0;
    return r->SetLineColor(line, color);
}

int CGridModel::SetLineCheck(int row, int line, int value) {
    if (row < 1 || row >= m_nRowCount) return 0;
    CGridRow* r = GetRow(row);
    if (!r || line < -1 || line >= r->ColumnLineCount(1)) return 0;
    if (line == -1) r->SetRowCheck(value);
    else r->SetLineCheck(line, value);
    Invalidate();
    return 1;
}

int CGridModel::GetCheckValue(int row, int line) const {
    const CGridRow* r = GetRow(row);
    if (!r) return -1;
    return line == -1 ? r->GetRowCheck() : r->GetLineCheck(line);
}

int CGridModel::ToggleLineCheck(int row, int line) { return SetLineCheck(row, line, !GetCheckValue(row, line)); }

int CGridModel::SetLineCheckIfEnabled(int row, int line, int value) {
    CGridRow* r = GetRow(row);
    if (!m_bLineCheck || !r) return 0;
    return r->SetLineCheck(line, value);
}

int CGridModel::GetLineCheck(int row, int line, int* value) const {
    const CGridRow* r = GetRow(row);
    if (!r || !m_bLineCheck) return 0;
    if (value) *value = r->GetLineCheck(line) != 0 ? 1 : 0;
    return 1;
}

int CGridModel::SetLineEditType(int row, int line, int type) {
    if (row < 1 || row >= m_nRowCount || !GridTypeAllowed(type)) return 0;
    CGridRow* r = GetRow(row);
    if (!r || line < 0 || line >= r->GetLineCount()) return 0;
    for (int c = 1; c < r->GetColumnCount(); ++c)
        if (CGridCell* cell = r->Cell(c, line)) cell->SetEditType(type);
    return 1;
}

int CGridModel::SetRowState(int row, int value) {
    CGridRow* r = GetRow(row);
    if (!r) return 0;
    r->SetShowCheckBoxes(value);
    return 1;
}

int CGridModel::SetRowRadioBoxes(int row, int value) {
    CGridRow* r = GetRow(row);
    if (!r) return 0;
    r->SetShowRadioBoxes(value);
    return 1;
}

int CGridModel::GetRowState(int row, int* out) const {
    const CGridRow* r = GetRow(row);
    if (!r) return 0;
    if (out) *out = r->GetShowCheckBoxes();
    return 1;
}

int CGridModel::GetRowRadioBoxes(int row, int* out) const {
    const CGridRow* r = GetRow(row);
    if (!r) return 0;
    if (out) *out = r->GetShowRadioBoxes();
    return 1;
}

// --- Columns, widths and edit types ----------------------------------------------

int CGridModel::SetColumnWidth(int column, int width) {
    m_nDefColWidth = width;
    if (m_bTransposed || column < 0 || column >= GetColumnCount() || width <= 34) return 0;
    for (int r = 0; r < m_nRowCount; ++r) {
        CGridRow* row = GetRow(r);
        if (!row) continue;
        for (int l = 0; l < row->ColumnLineCount(column); ++l)
            if (CGridCell* cell = row->Cell(column, l)) cell->SetWidth(width);
    }
    RecalcLayout();
    return 1;
}

int CGridModel::SetRowWidth(int row, int width) {
    m_nDefColWidth = width;
    if (!m_bTransposed || row < 0 || row >= m_nRowCount || width <= 34) return 0;
    CGridRow* r = GetRow(row);
    if (!r) return 0;
    for (int c = 0; c < r->GetColumnCount(); ++c)
        for (int l = 0; l < r->ColumnLineCount(c); ++l)
            if (CGridCell* cell = r->Cell(c, l)) cell->SetWidth(c == 0 ? width * r->GetLineCount() : width);
    RecalcLayout();
    return 1;
}

int CGridModel::GetColumnWidth(int column, int* width) const {
    if (m_bTransposed) {
        if (width) *width = m_nDefColWidth;
        return 0;
    }
    if (column < 0 || column >= GetColumnCount()) {
        if (width) *width = 0;
        return 0;
    }
    const CGridCell* cell = GetRow(0) ? GetRow(0)->Cell(column, 0) : nullptr;
    if (width) *width = cell ? cell->Width() : m_nDefColWidth;
    return 1;
}

int CGridModel::GetRowWidth(int row, int* width) const {
    if (!m_bTransposed) {
        if (width) *width = m_nDefColWidth;
        return 0;
    }
    const CGridRow* r = GetRow(row);
    if (!r || !r->Cell(0, 0)) {
        if (width) *width = 0;
        return 0;
    }
    if (width) *width = r->Cell(0, 0)->Width();
    return 1;
}

int CGridModel::GetLineWidth(int row, int line) const {
    const CGridRow* r = GetRow(row);
    if (!r || r->GetColumnCount() < 2 || line <= 0 || line >= r->GetLineCount()) return m_nDefColWidth;
    const CGridCell* cell = r->Cell(2, line);
    return cell ? cell->Width() : m_nDefColWidth;
}

int CGridModel::GetColumnEditType(int column) const { return GetColumnType(column); }

int CGridModel::SetColumnEditTypeEx(int column, int type) {
    if (column < 0 || column > m_nColCount || !SetColumnEditType(column, type)) return 0;
    RecalcLayout();
    return 1;
}

int CGridModel::SetHeaderEditType(int column, int type) {
    if (!GridTypeAllowed(type) || static_cast<int>(m_arrHeadType.size()) != m_nColCount || column < 0 ||
        column >= m_nColCount)
        return 0;
    CGridRow* header = GetRow(0);
    CGridCell* cell = header ? header->Cell(column, 0) : nullptr;
    if (!cell) return 0;
    cell->SetEditType(type);
    m_arrHeadType[column] = type;
    return 1;
}

int CGridModel::SetHeaderEditTypeEx(int column, int type) {
    if (!SetHeaderEditType(column, type)) return 0;
    RecalcLayout();
    return 1;
}

int CGridModel::GetHeaderEditType(int column) const {
    if (column < 0 || column >= m_nColCount || static_cast<int>(m_arrHeadType.size()) != m_nColCount) return -1;
    return m_arrHeadType[column];
}

int CGridModel::AppendColumn() { return InsertColumnAfter(m_nColCount - 1); }

// --- Geometry and hit tests ----------------------------------------------------------

int CGridModel::GetGlobalLine(int row, int line) const {
    if (row < 0 || row >= m_nRowCount) return -1;
    const CGridRow* r = GetRow(row);
    if (!r || line < 0 || line >= r->GetLineCount()) return -1;
    int global = line;
    for (int i = 0; i < row; ++i) {
        const int lines = GetLineCount(i);
        if (lines <= 0) return -1;
        global += lines;
    }
    return global;
}

int CGridModel::GetRowLineOfGlobal(int globalLine, int* row, int* line) const {
    if (row) *row = -1;
    if (line) *line = -1;
    if (globalLine < 0) return -1;
    int rest = globalLine;
    for (int r = 0; r < m_nRowCount; ++r) {
        const int lines = GetLineCount(r);
        if (rest < lines) {
            if (row) *row = r;
            if (line) *line = rest;
            return 1;
        }
        rest -= std::max(lines, 0);
    }
    return -1;
}

CRect CGridModel::GetDrawRect() const {
    const CGridRow* header = GetRow(0);
    int contentW = 0, contentH = 0;
    if (header) {
        if (m_bTransposed) {
            contentH = header->GetVisibleExtent().cy;
            contentW = m_bShowHeader ? header->GetVisibleExtent().cx : 0;
            for (int r = 1; r < m_nRowCount; ++r) contentW += GetRow(r)->GetVisibleExtent().cx;
        } else {
            contentW = header->GetVisibleExtent().cx;
            contentH = m_bShowHeader ? header->GetVisibleExtent().cy : 0;
            for (int r = 1; r < m_nRowCount; ++r) contentH += GetRow(r)->GetVisibleExtent().cy;
        }
    }
    return {0, 0, std::min(m_sizeClient.cx, contentW), std::min(m_sizeClient.cy, contentH)};
}

CRect CGridModel::GetDataRect() const {
    CRect r = GetDrawRect();
    const CGridRow* header = GetRow(0);
    const CGridCell* cell = header ? header->Cell(1, 0) : nullptr;
    if (cell) {
        if (m_bTransposed) {
            r.top = std::max(0, cell->GetRect().bottom);
            r.left = m_bShowHeader ? std::max(0, cell->GetRect().right) : 0;
        } else {
            r.left = std::max(0, cell->GetRect().right);
            r.top = m_bShowHeader ? std::max(0, cell->GetRect().bottom) : 0;
        }
    }
    return r;
}

int CGridModel::GetTotalHeight() const {
    if (m_bTransposed) return TotalColumnExtent();
    const CGridRow* last = GetRow(m_nRowCount - 1);
    return last ? last->GetOrigin().y + last->GetVisibleExtent().cy : 0;
}

int CGridModel::GetTotalWidth() const {
    if (!m_bTransposed) return TotalColumnExtent();
    int sum = 0;
    for (int r = 0; r < m_nRowCount; ++r) sum += GetRow(r)->GetVisibleExtent().cx;
    return sum;
}

int CGridModel::FindRowAt(int x, int y) const {
    for (int r = 0; r < m_nRowCount; ++r) {
        const CGridRow* row = GetRow(r);
        const CRect rect(row->GetOrigin(), row->GetVisibleExtent());
        if (rect.PtInRect({x, y})) return r;
    }
    return -1;
}

int CGridModel::HitTest(int, int x, int y, int* row, int* column, int* line) const {
    if (row) *row = m_nEditRow;
    if (column) *column = m_nEditCol;
    if (line) *line = m_nEditLine;
    const CRect draw = GetDrawRect();
    if (x < 0 || x > draw.right || y < 0 || y > draw.bottom) return 0;
    const int r = FindRowAt(x, y);
    if (r < 0) return 0;
    if (row) *row = r;
    CGridCellPos pos;
    if (!GetRow(r)->HitTest({x, y}, &pos)) return 0;
    if (column) *column = pos.column - 1;
    if (line) *line = pos.line - 1;
    return 1;
}

int CGridModel::HitTestCell(int x, int y, int* row, int* column, int* line) const {
    int r = -1, c = -1, l = -1;
    if (row) *row = -1;
    if (column) *column = -1;
    if (line) *line = -1;
    if (m_nRowCount <= 0) return 0;
    const CRect draw = GetDrawRect();
    if (x < 0 || x > draw.right || y < 0 || y > draw.bottom) return 0;
    r = FindRowAt(x, y);
    if (r < 0) return 0;
    CGridCellPos pos;
    if (!GetRow(r)->HitTest({x, y}, &pos)) return 0;
    c = pos.column - 1;
    l = pos.line - 1;
    const CRect cell = GetRow(r)->Cell(c, l)->GetRect();
    if ((x < -2 || x > 2) && IsNearVerticalEdge(x, y, cell.left, cell.top, cell.right, cell.bottom, 2)) {
        r = c = l = -1;
    }
    if (row) *row = r;
    if (column) *column = c;
    if (line) *line = l;
    return 1;
}

int CGridModel::IsNearVerticalEdge(int x, int y, int left, int top, int right, int bottom, int tolerance) {
    if (!(top < y && y < bottom)) return 0;
    return (x >= left - tolerance && x <= left + tolerance) || (x >= right - tolerance && x <= right + tolerance);
}

int CGridModel::HitRowCheckBox(int x, int y) const {
    int r, c, l;
    if (!HitTestCell(x, y, &r, &c, &l) || r < 1) return 0;
    const CGridRow* row = GetRow(r);
    if (c == 0) return row->GetRowCheckRect().PtInRect({x, y}) ? 1 : 0;
    if (c == 1) return row->Cell(1, l)->GetCheckRect().PtInRect({x, y}) ? 1 : 0;
    return 0;
}

int CGridModel::HitLineColorBox(int x, int y) const {
    int r, c, l;
    if (!HitTestCell(x, y, &r, &c, &l) || r < 1 || c != 1 || l < 0) return 0;
    return GetRow(r)->Cell(1, l)->GetSwatchRect().PtInRect({x, y}) ? 1 : 0;
}

int CGridModel::HitFoldBox(int x, int y) const {
    if (!m_bMultiRow || !m_bExpandRows || m_nRowCount < 2) return 0;
    for (int r = 1; r < m_nRowCount; ++r) {
        const CGridRow* row = GetRow(r);
        const CRect box = row->GetFoldBoxRect();
        if (box.IsRectEmpty()) continue;
        const CRect label = row->GetLabelCellRect();
        const int mid = (box.left + box.right) / 2;
        CRect zone = m_bTransposed ? CRect(mid, box.top - 5, box.right, box.bottom + 5)
                                   : CRect(mid - 5, label.top + 5, box.right + 5, label.bottom - 5);
        if (zone.PtInRect({x, y})) return 1;
    }
    return 0;
}

// --- Folding ----------------------------------------------------------------------

int CGridModel::FoldRow(int row) {
    if (!m_bExpandRows || row < 1 || row >= m_nRowCount) return 0;
    CGridRow* r = GetRow(row);
    if (!r || r->GetFoldState() != 1 || r->ColumnLineCount(1) < 2) return 0;
    if (row == 1 && m_nFirstLine > 1) {
        m_nFirstLine = 1;
        UpdateLayout();
    }
    OnRowFolding(row, 1, r->ColumnLineCount(1), r->GetMarkedLine());
    const int result = r->ToggleFold();
    OnRowFolded(row, r->GetFoldState(), r->ColumnLineCount(1), r->GetMarkedLine());
    RecalcLayout();
    return result;
}

int CGridModel::UnfoldRow(int row) {
    if (!m_bExpandRows || row < 1 || row >= m_nRowCount) return 0;
    CGridRow* r = GetRow(row);
    if (!r) return 0;
    if (r->GetFoldState() != 2) return 1;
    const bool onLineZero = m_nCurRow == row && m_nCurCol > 1 && m_nCurLine == 0;
    OnRowFolding(row, 2, r->ColumnLineCount(1), r->GetMarkedLine());
    const int result = r->ToggleFold();
    OnRowFolded(row, r->GetFoldState(), r->ColumnLineCount(1), r->GetMarkedLine());
    RecalcLayout();
    if (onLineZero) EditCell(m_nCurRow, m_nCurCol, r->GetMarkedLine());
    return result;
}

int CGridModel::OnFoldBoxClick(const CRect& foldBox, int row, int lineCount, int x, int y) {
    CGridRow* r = GetRow(row);
    if (!r) return 0;
    CRect box = foldBox;
    if (!m_bTransposed) {
        const CRect label = r->GetLabelCellRect();
        box = {box.left - 5, label.top + 5, box.right + 5, label.bottom - 5};
    }
    if (!box.PtInRect({x, y})) return 0;
    if (!m_bExpandRows) return 1;
    const int state = r->GetFoldState();
    Notify(kGridMsgRowFolding, (static_cast<long long>(row) << 16) | state,
           (static_cast<long long>(r->GetMarkedLine()) << 16) | lineCount);
    OnRowFolding(row, state, lineCount, r->GetMarkedLine());
    r->ToggleFold();
    RecalcLayout();
    Notify(kGridMsgRowFolded, (static_cast<long long>(row) << 16) | r->GetFoldState(),
           (static_cast<long long>(r->GetMarkedLine()) << 16) | lineCount);
    OnRowFolded(row, r->GetFoldState(), lineCount, r->GetMarkedLine());
    UpdateLayout();
    return 1;
}

int CGridModel::OnRowFolding(int row, int foldState, int, int) {
    if (foldState == 1) {
        const int first = GetGlobalLine(row, 0);
        const int last = GetGlobalLine(row, GetLineCount(row) - 1);
        if (m_nFirstLine > first && m_nFirstLine < last) m_nFirstLine = first;
        m_nCurRow = m_nCurCol = m_nCurLine = -1;
        m_nEditRow = m_nEditCol = m_nEditLine = -1;
        HideEditors();
        RecalcLayout();
    }
    if (!m_listBlock.empty()) {
        m_listBlock.clear();
        m_strTyped.clear();
    }
    return 1;
}

int CGridModel::OnRowFolded(int, int, int, int) { return 1; }

// --- Editors ------------------------------------------------------------------------

void CGridModel::ShowEditor(GridEditor editor, const CRect& rect, const std::string& text) {
    m_openEditor = editor;
    m_rcEditor = rect;
    m_strEditor = text;
}

void CGridModel::HideEditors() { m_openEditor = GridEditor::None; }

int CGridModel::IsCurrentLabelCell() const {
    const CGridRow* r = GetRow(m_nCurRow);
    return m_nCurRow > 0 && r && (m_nCurCol == 0 || m_nCurCol == 1) && m_nCurLine >= 0 &&
           m_nCurLine < r->ColumnLineCount(1);
}
