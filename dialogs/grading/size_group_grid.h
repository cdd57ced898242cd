// Laying out a grid as the size tables show sizes: row 0 the header, one
// row per size group with one line per size, the group name in column 0
// (line 0), the size name in column 1, data from column 2; each row's
// marked line its group's base size, the marked row the base group.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class CGridCtrl;
class CGStyle;

struct CSizeGridShape {
    std::vector<int> lines;          // lines of each group row
    std::vector<int> markedLines;    // base line of each group row
    int markedGroup = 0;             // base group
    int columns = 4;
};

// 1 when the grid took the shape.
int LayOutSizeGroups(CGridCtrl& grid, const CSizeGridShape& shape, int layoutMode);
// Display text of a length: "-0" and its decimal forms become "0".
std::string CleanZeroText(std::string text);

// A length as the grading tables show it, in the display unit of the
// settings, and back.
std::string GradeLengthText(int value, int unitsPerMM);
int GradeLengthValue(const std::string& text, int unitsPerMM);
// The value table of the grading bars for the style: header "号型", "dX",
// "dY" (not editable), group and size names, size colours and shown marks.
void BuildGradeValueTable(CGridCtrl& grid, const CGStyle* style);
// Whether the table still shows the style's groups, sizes and base sizes;
// sizeColumn, when given, holds what the size column shows instead of the
// size names (one text per size).
bool GradeValueTableMatches(const CGridCtrl& grid, const CGStyle* style,
                            const std::vector<std::string>* sizeColumn = nullptr);

// A grading bar's grid reports a size's new colour (kGridMsgLineColor) or
// shown mark (kGridMsgCheckToggled) on one of its lines: the size it stands
// for (the group base on a folded row) takes it. Returns that size's index
// with the row and line, or -1 for any other message or a line that is not
// a size of the style.
int ApplySizeMarkNotify(const CGridCtrl& grid, CGStyle* style, int message, long long wParam, long long lParam,
                        int& row, int& line);

// Size lines of a group row whether the row is open or folded to its group
// base (a folded row shows one line and keeps the others stored): the
// row's size count, its group-base line, and the text, colour and shown
// mark of a size line by its place in the group.
int SizeLineCount(const CGridCtrl& grid, int row);
int SizeMarkedLine(const CGridCtrl& grid, int row);
bool IsSizeRowFolded(const CGridCtrl& grid, int row);
std::string SizeLineText(const CGridCtrl& grid, int row, int column, int line);
void SetSizeLineText(CGridCtrl& grid, int row, int column, int line, const std::string& text);
void SetSizeLineColour(CGridCtrl& grid, int row, int line, COLORREF colour);
void SetSizeLineShown(CGridCtrl& grid, int row, int line, int shown);
// The place in its group of a line the grid shows (a folded row's one
// line is its group base).
int SizeLineOfShownLine(const CGridCtrl& grid, int row, int shownLine);
// Every size line's colour and shown mark as the style has them.
void RefreshSizeMarks(CGridCtrl& grid, const CGStyle* style);
