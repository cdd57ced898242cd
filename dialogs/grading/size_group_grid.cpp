#include "dialogs/grading/size_group_grid.h"

#include "controls/grid/grid_ctrl.h"
#include "controls/grid_model/grid_row.h"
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
        if (SizeLineCount(grid, g + 1) != grp.count || SizeMarkedLine(grid, g + 1) != grp.basePos) return false;
        if (grid.GetCellText(g + 1, 0, 0) != style->GetSize(grp.first)->GetGroupName()) return false;
        for (int k = 0; k < grp.count; ++k) {
            const int i = grp.first + k;
            const std::string shown =
                sizeColumn && i < static_cast<int>(sizeColumn->size()) ? (*sizeColumn)[i] : style->GetSize(i)->GetName();
            if (SizeLineText(grid, g + 1, 1, k) != shown) return false;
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
    const int size = IsSizeRowFolded(grid, row) ? layout.Group(g).GroupBase()
                     : line >= 0 && line < layout.Group(g).count ? layout.Group(g).first + line : -1;
    if (size < 0) return -1;
    if (message == kGridMsgLineColor) {
        style->GetSize(size)->SetColor(static_cast<COLORREF>(lParam));
    } else {
        style->GetSize(size)->SetShown(static_cast<int>(wParam & 0xFFFF));
    }
    return size;
}

bool IsSizeRowFolded(const CGridCtrl& grid, int row) {
    const CGridRow* r = row >= 1 ? grid.GetRow(row) : nullptr;
    return r && r->GetFoldState() == 2;
}

int SizeLineCount(const CGridCtrl& grid, int row) {
    int lines = 0;
    if (IsSizeRowFolded(grid, row) && grid.GetRow(row)->GetFoldedInfo(nullptr, &lines, nullptr)) return lines;
    return grid.GetLineCount(row);
}

int SizeMarkedLine(const CGridCtrl& grid, int row) {
    int marked = 0;
    if (IsSizeRowFolded(grid, row) && grid.GetRow(row)->GetFoldedInfo(nullptr, nullptr, &marked)) return marked;
    return grid.GetMarkedLine(row);
}

int SizeLineOfShownLine(const CGridCtrl& grid, int row, int shownLine) {
    return IsSizeRowFolded(grid, row) ? (shownLine == 0 ? SizeMarkedLine(grid, row) : -1) : shownLine;
}

std::string SizeLineText(const CGridCtrl& grid, int row, int column, int line) {
    if (!IsSizeRowFolded(grid, row) || line == SizeMarkedLine(grid, row))
        return grid.GetCellText(row, column, IsSizeRowFolded(grid, row) ? 0 : line);
    std::string text;
    grid.GetRow(row)->GetFoldedLineData(column, line, &text, nullptr, nullptr);
    return text;
}

void SetSizeLineText(CGridCtrl& grid, int row, int column, int line, const std::string& text) {
    if (!IsSizeRowFolded(grid, row)) {
        grid.SetCellText(row, column, line, text);
    } else if (line == SizeMarkedLine(grid, row)) {
        grid.SetCellText(row, column, 0, text);
    } else {
        grid.GetRow(row)->SetFoldedLineData(column, line, text, -1, -1);
    }
}

namespace {

// Sets a size line's colour or mark (-1 keeps either): on an open row or a
// folded row's shown line in the grid, on a hidden line in the row's store.
void SetSizeLineMarks(CGridCtrl& grid, int row, int line, long long colour, int shown) {
    const bool folded = IsSizeRowFolded(grid, row);
    if (!folded || line == SizeMarkedLine(grid, row)) {
        const int shownLine = folded ? 0 : line;
        if (colour >= 0) grid.SetLineData(row, shownLine, static_cast<COLORREF>(colour));
        if (shown >= 0) grid.SetLineCheckIfEnabled(row, shownLine, shown);
        return;
    }
    std::string text;
    CGridRow* r = grid.GetRow(row);
    if (r->GetFoldedLineData(1, line, &text, nullptr, nullptr)) r->SetFoldedLineData(1, line, text, shown, colour);
}

}  // namespace

void SetSizeLineColour(CGridCtrl& grid, int row, int line, COLORREF colour) {
    SetSizeLineMarks(grid, row, line, static_cast<long long>(colour), -1);
}

void SetSizeLineShown(CGridCtrl& grid, int row, int line, int shown) { SetSizeLineMarks(grid, row, line, -1, shown); }

void RefreshSizeMarks(CGridCtrl& grid, const CGStyle* style) {
    const CGradeSizeLayout layout(style);
    for (int g = 0; g < layout.GroupCount() && g + 1 < grid.GetRowCount(); ++g)
        for (int k = 0; k < layout.Group(g).count && k < SizeLineCount(grid, g + 1); ++k) {
            const CGSizeItem* item = style->GetSize(layout.Group(g).first + k);
            SetSizeLineColour(grid, g + 1, k, item->GetColor());
            SetSizeLineShown(grid, g + 1, k, item->IsShown());
        }
}
