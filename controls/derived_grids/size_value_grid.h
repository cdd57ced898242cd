// The grid of the per-size value dialogs: one or more values per size, the
// base size's cell (the marked line of the marked row) read-only while the
// dialog shows relative steps. Clicks, keyboard moves and pasting then step
// over the base line. Down at the table's end acts as Up and Right in the
// last column as Left, so moves never wrap round the table's end.
#pragma once

#include "controls/grid/grid_ctrl.h"

class CSizeValueGrid : public CGridCtrl {
    Q_OBJECT
public:
    using CGridCtrl::CGridCtrl;

    void SetBaseCellEditable(int editable) { m_bBaseCellEditable = editable; }
    int IsBaseCellEditable() const { return m_bBaseCellEditable; }

    int MoveDown() override;
    int MoveUp() override;
    int MoveRight() override;
    int MoveLeft() override;
    int OnTabKey() override;
    int PasteCells() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The line of the base size while its cell is read-only.
    bool IsLockedBaseLine(int row, int line) const;
    bool IsCurrentValid() const;

    int m_bBaseCellEditable = 1;
};
