#include "dialogs/grading/size_group_grid.h"

#include "controls/grid/grid_ctrl.h"

int LayOutSizeGroups(CGridCtrl& grid, const CSizeGridShape& shape, int layoutMode) {
    const int groups = static_cast<int>(shape.lines.size());
    grid.DeleteAllRows();
    if (!grid.SetLayout(groups + 1, shape.columns, 1, kGridEditText, layoutMode, kGridMarkFirst,
                        std::max(shape.markedGroup, 0) + 1, 0, 0x00FF00, nullptr))
        return 0;
    for (int g = 0; g < groups; ++g) grid.SetRowLineCount(g + 1, std::max(shape.lines[g], 1));
    if (!grid.BuildRows()) return 0;
    for (int g = 0; g < groups; ++g)
        if (g < static_cast<int>(shape.markedLines.size())) grid.SetMarkedLine(g + 1, shape.markedLines[g]);
    grid.SetMarkedRow(std::max(shape.markedGroup, 0) + 1);
    grid.RecalcLayout();
    return 1;
}

std::string CleanZeroText(std::string text) {
    if (text == "-0" || text == "-0.0" || text == "-0.00" || text == "-0.000" || text == "-0.0000") return "0";
    return text;
}
