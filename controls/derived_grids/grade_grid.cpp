#include "controls/derived_grids/grade_grid.h"

#include <QMouseEvent>

#include "controls/grid_model/grid_row.h"

CGradeGrid::CGradeGrid(QWidget* parent, IGradeGridOwner* owner, int id) : CGridCtrl(parent, id), m_pOwner(owner) {}

bool CGradeGrid::IsEditableValueCell(int row, int column, int line) const {
    return m_pOwner && m_pOwner->IsGradeGridActive() && row >= 1 && (column == 2 || column == 3) &&
           m_pOwner->CanEditCell(row, column, line, m_pOwner->GradeGridStepMode()) != 0;
}

std::vector<CGradeCellInfo> CGradeGrid::BuildLineList() const {
    std::vector<CGradeCellInfo> list;
    if (!m_pOwner) return list;
    const int mode = m_pOwner->GradeGridStepMode();
    for (int r = 1; r < GetRowCount(); ++r) {
        const CGridRow* row = GetRow(r);
        const int lines = row && row->GetFoldState() == 2 ? 1 : GetLineCount(r);
        for (int l = 0; l < lines; ++l)
            list.push_back({r, 2, l, m_pOwner->CanEditCell(r, 2, l, mode) ? 1 : 0});
    }
    return list;
}

bool CGradeGrid::CurrentListPlace(const std::vector<CGradeCellInfo>& list, int& column, int& index) const {
    int r = -1, c = -1, l = -1;
    if (!GetCurrentCell(&r, &c, &l) || r <= 0 || (c != 2 && c != 3) || l < 0) return false;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].row == r && list[i].line == l) {
            column = c;
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

int CGradeGrid::MoveDown() { return IsTransposed() || !m_pOwner ? CGridCtrl::MoveDown() : MoveAlongLines(true); }

int CGradeGrid::MoveUp() { return IsTransposed() || !m_pOwner ? CGridCtrl::MoveUp() : MoveAlongLines(false); }

int CGradeGrid::MoveAlongLines(bool down) {
    const std::vector<CGradeCellInfo> list = BuildLineList();
    int column = 0, at = 0;
    if (!CurrentListPlace(list, column, at)) return 0;
    // The next editable line that way, else the nearest one the other way.
    const int n = static_cast<int>(list.size());
    for (int pass = 0; pass < 2; ++pass) {
        const int step = (pass == 0) == down ? 1 : -1;
        for (int i = at + step; i >= 0 && i < n; i += step)
            if (list[i].editable) return EditCell(list[i].row, column, list[i].line), 1;
    }
    return 1;
}

int CGradeGrid::MoveRight() {
    if (IsTransposed() || !m_pOwner) return CGridCtrl::MoveRight();
    const std::vector<CGradeCellInfo> list = BuildLineList();
    int column = 0, at = 0;
    if (!CurrentListPlace(list, column, at)) return 0;
    if (column == 2) return EditCell(list[at].row, 3, list[at].line), 1;
    for (int i = at + 1; i < static_cast<int>(list.size()); ++i)
        if (list[i].editable) return EditCell(list[i].row, 2, list[i].line), 1;
    return 0;
}

int CGradeGrid::MoveLeft() {
    if (IsTransposed() || !m_pOwner) return CGridCtrl::MoveLeft();
    const std::vector<CGradeCellInfo> list = BuildLineList();
    int column = 0, at = 0;
    if (!CurrentListPlace(list, column, at)) return 0;
    if (column == 3) return EditCell(list[at].row, 2, list[at].line), 1;
    for (int i = at - 1; i >= 0; --i)
        if (list[i].editable) return EditCell(list[i].row, 3, list[i].line), 1;
    return 0;
}

void CGradeGrid::ApplyGradeColours() {
    if (!m_pOwner) return;
    int sameX = 1, sameY = 1;
    bool grey = !m_pOwner->IsGradeGridActive() || m_pOwner->GradeGridSelectionCount() == 0;
    if (!grey && m_pOwner->GradeGridSelectionCount() >= 2 && !m_pOwner->AreSelectedValuesEqual(sameX, sameY))
        grey = true;
    const int columns = GetColumnCount();
    const bool allGrey = grey && ((!sameX && !sameY) || !m_pOwner->IsGradeGridActive() ||
                                  m_pOwner->GradeGridSelectionCount() == 0);
    const int mode = m_pOwner->GradeGridStepMode();
    const int baseRow = GetMarkedRow();
    for (int r = 1; r < GetRowCount(); ++r) {
        const CGridRow* row = GetRow(r);
        const bool folded = row && row->GetFoldState() == 2;
        const int lines = folded ? 1 : GetLineCount(r);
        const int marked = folded ? 0 : GetMarkedLine(r);
        for (int l = 0; l < lines; ++l) {
            // The role of the size the line stands for (a folded row: its group base).
            COLORREF back = kGradeCellPlain;
            if (mode == 2) {
                if (!folded && l == lines - 1) back = kGradeCellGrey;
            } else if (l == marked) {
                back = r == baseRow ? kGradeCellGrey : kGradeCellGroupBase;
            }
            for (int c = 2; c < columns; ++c) {
                COLORREF cell = back;
                if (allGrey || (grey && ((c == 2 && !sameX) || (c == 3 && !sameY)))) cell = kGradeCellGrey;
                SetCellColors(r, c, l, 0, cell);
            }
        }
    }
}

void CGradeGrid::paintEvent(QPaintEvent* event) {
    ApplyGradeColours();
    CGridCtrl::paintEvent(event);
}

void CGradeGrid::mousePressEvent(QMouseEvent* event) {
    if (!m_pOwner || event->button() != Qt::LeftButton) return CGridCtrl::mousePressEvent(event);
    const QPoint pt = event->position().toPoint();
    int r = -1, c = -1, l = -1;
    if (!HitTestCell(pt.x(), pt.y(), &r, &c, &l) || r < 0) return CGridCtrl::mousePressEvent(event);
    // A click on a value cell that takes no value puts the current cell in
    // the corner, so that nothing can be typed there; the group names are
    // not edited from here.
    if (r >= 1 && c == 0) return;
    if (r >= 1 && c >= 2 && !IsEditableValueCell(r, c, l)) {
        HideEditors();
        EditCell(0, 0, 0);
        viewport()->update();
        return;
    }
    CGridCtrl::mousePressEvent(event);
}

void CGradeGrid::ShowContextMenu(int x, int y) {
    int r = -1, c = -1, l = -1;
    if (m_pOwner && HitTestCell(x, y, &r, &c, &l) && r >= 1 && c >= 2 && !IsEditableValueCell(r, c, l)) {
        HideEditors();
        EditCell(0, 0, 0);
        return;
    }
    CGridCtrl::ShowContextMenu(x, y);
}

std::vector<std::pair<int, QString>> CGradeGrid::OwnContextCommands() const {
    return m_pOwner && m_pOwner->IsGradeGridActive() ? m_pOwner->GradeGridCommands()
                                                     : std::vector<std::pair<int, QString>>();
}

bool CGradeGrid::RunOwnContextCommand(int command) {
    for (const auto& [id, text] : OwnContextCommands())
        if (id == command) {
            m_pOwner->RunGradeGridCommand(command);
            return true;
        }
    return false;
}
