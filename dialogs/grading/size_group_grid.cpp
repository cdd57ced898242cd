#include "dialogs/grading/size_group_grid.h"

#include "controls/grid/grid_ctrl.h"
#include "geometry/units.h"
#include "grading/size_layout.h"
#include "model/style.h"
#include "settings/config_values.h"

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

std::string GradeLengthText(int value, int unitsPerMM) {
    const CDisplaySettings& d = Config().Display;
    return CleanZeroText(FormatLength(value, unitsPerMM, d.DisplayUnit, d.DisplayPrecision));
}

int GradeLengthValue(const std::string& text, int unitsPerMM) {
    const CDisplaySettings& d = Config().Display;
    return ParseLength(text, unitsPerMM, d.DisplayUnit, d.PrecisionAsDenominator, d.DisplayPrecision);
}

void BuildGradeValueTable(CGridCtrl& grid, const CGStyle* style) {
    const CGradeSizeLayout layout(style);
    CSizeGridShape shape;
    for (int g = 0; g < layout.GroupCount(); ++g) {
        shape.lines.push_back(layout.Group(g).count);
        shape.markedLines.push_back(layout.Group(g).basePos);
    }
    if (shape.lines.empty()) shape.lines.push_back(1);
    shape.markedGroup = layout.BaseGroup();
    LayOutSizeGroups(grid, shape, layout.GroupCount() <= 1 ? 107 : 105);
    grid.SetCellText(0, 1, 0, "号型");
    grid.SetCellText(0, 2, 0, "dX");
    grid.SetCellText(0, 3, 0, "dY");
    grid.SetHeaderEditType(2, kGridEditNone);
    grid.SetHeaderEditType(3, kGridEditNone);
    for (int g = 0; g < layout.GroupCount(); ++g) {
        const CGradeSizeGroup& grp = layout.Group(g);
        grid.SetCellText(g + 1, 0, 0, style->GetSize(grp.first)->GetGroupName());
        for (int k = 0; k < grp.count; ++k) {
            const CGSizeItem* item = style->GetSize(grp.first + k);
            grid.SetCellText(g + 1, 1, k, item->GetName());
            grid.SetLineData(g + 1, k, item->GetColor());
            grid.SetLineCheck(g + 1, k, item->IsShown());
        }
    }
    const int width = layout.GroupCount() <= 1 ? 68 : 52;
    for (int c = 0; c < 4; ++c) grid.SetColumnWidth(c, width);
}

bool GradeValueTableMatches(const CGridCtrl& grid, const CGStyle* style, const std::vector<std::string>* sizeColumn) {
    const CGradeSizeLayout layout(style);
    if (grid.GetRowCount() != layout.GroupCount() + 1 || grid.GetMarkedRow() != layout.BaseGroup() + 1) return false;
    for (int g = 0; g < layout.GroupCount(); ++g) {
        const CGradeSizeGroup& grp = layout.Group(g);
        if (grid.GetLineCount(g + 1) != grp.count || grid.GetMarkedLine(g + 1) != grp.basePos) return false;
        if (grid.GetCellText(g + 1, 0, 0) != style->GetSize(grp.first)->GetGroupName()) return false;
        for (int k = 0; k < grp.count; ++k) {
            const int i = grp.first + k;
            const std::string shown =
                sizeColumn && i < static_cast<int>(sizeColumn->size()) ? (*sizeColumn)[i] : style->GetSize(i)->GetName();
            if (grid.GetCellText(g + 1, 1, k) != shown) return false;
        }
    }
    return true;
}

int ApplySizeMarkNotify(const CGridCtrl& grid, CGStyle* style, int message, long long wParam, long long lParam,
                        int& row, int& line) {
    if (message == kGridMsgLineColor) {
        row = static_cast<int>(wParam & 0xFFFF);
        line = static_cast<int>((wParam >> 16) & 0xFFFF);
    } else if (message == kGridMsgCheckToggled && lParam != 0) {
        row = static_cast<int>((wParam >> 16) & 0xFFFF);
        line = static_cast<int>((lParam >> 16) & 0xFFFF);
    } else {
        return -1;
    }
    const CGradeSizeLayout layout(style);
    const int g = row - 1;
    if (g < 0 || g >= layout.GroupCount()) return -1;
    int state = 0;
    grid.GetRowState(row, &state);
    const int size = state == 2 ? layout.Group(g).GroupBase()
                     : line >= 0 && line < layout.Group(g).count ? layout.Group(g).first + line : -1;
    if (size < 0) return -1;
    if (message == kGridMsgLineColor) {
        style->GetSize(size)->SetColor(static_cast<COLORREF>(lParam));
    } else {
        style->GetSize(size)->SetShown(static_cast<int>(wParam & 0xFFFF));
    }
    return size;
}
