// The grid of the size specification table editor: its context menus (the
// step menu on measurement cells, insert, delete and base on the label
// cells and the measurement headers) pass their commands on to the editor,
// and the base sizes are coloured: the style's base size 0xD8E9EC, the base
// sizes of the other groups 0xFFF0F0.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/grid/grid_ctrl.h"

// Commands of the editor's menus.
inline constexpr int kSizeTableInsert = 24010;
inline constexpr int kSizeTableDelete = 24012;
inline constexpr int kSizeTableBase = 24557;
inline constexpr int kSizeTableFirstStep = 24045;   // 24045 .. 24054: the ten step texts
inline constexpr int kSizeTableCompute = 24055;

class CSizeTableGrid : public CGridCtrl {
    Q_OBJECT
public:
    using CGridCtrl::CGridCtrl;

    // The ten texts of the step menu.
    std::function<std::vector<std::string>()> stepTexts;

    // The menu of the current cell (null where none opens); the caller owns it.
    QMenu* CreateCellMenu(QWidget* parent);
    void ShowContextMenu(int x, int y) override;

signals:
    void menuCommand(int command);

protected:
    void paintEvent(QPaintEvent* event) override;
};
