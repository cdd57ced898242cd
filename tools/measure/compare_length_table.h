// The contents of the length comparison table, computed without a window:
// one row per size group, one line per size in its row, and the columns
// group name, size name, difference, its two grading steps, the "+" and "-"
// sums and the value of every picked line ("+" lines first). The window
// copies the texts into its grid; the printout and the workbook read them.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"
#include "tools/measure/compare_length_state.h"

// Fixed columns; the picked lines follow from kCompareFirstLineColumn on.
enum : int {
    kCompareGroupColumn = 0,
    kCompareSizeColumn = 1,
    kCompareDiffColumn = 2,
    kCompareStepColumn = 3,
    kCompareNeighbourColumn = 4,
    kComparePlusColumn = 5,
    kCompareMinusColumn = 6,
    kCompareFirstLineColumn = 7,
};

// Background colours of the difference and step columns; white elsewhere.
inline constexpr COLORREF kCompareDiffColour = RGB(253, 193, 181);
inline constexpr COLORREF kCompareStepColour = RGB(202, 251, 200);
inline constexpr COLORREF kCompareNeighbourColour = RGB(249, 244, 185);

// How numbers are shown: the display unit and precision, and whether an
// inch-fraction value is followed by its exact decimal value.
struct CCompareTextFormat {
    int unitsPerMM = 10;
    int unit = 3;
    int precision = 10;
    int exactInch = 0;
};

struct CCompareTableLine {
    int size = 0;
    std::string sizeName;
    COLORREF colour = 0;
    // The texts of columns 2 and up; empty before a fill.
    std::vector<std::string> cells;
};

struct CCompareTableRow {
    std::string groupName;
    int markedLine = 0;   // the group's base size
    std::vector<CCompareTableLine> lines;
};

struct CCompareTable {
    std::vector<std::string> headers;   // column 0 and up
    std::vector<CCompareTableRow> rows;
    int markedRow = 1;                  // grid row (from 1) of the base size's group
    // Per group, the difference of each size in internal units.
    std::vector<std::vector<double>> groupDiffs;
    int ColumnCount() const { return static_cast<int>(headers.size()); }
};

// The three mode headers of columns 2 to 4.
void CompareModeHeaders(int mode, std::string out[3]);
// A value as the table shows it (rounded, with the exact inch suffix).
std::string CompareNumberText(double value, const CCompareTextFormat& format);
// The empty table of a style in a mode: headers of columns 0 to 6, the
// groups and their sizes.
CCompareTable BuildCompareLayout(const CGStyle& style, int mode);
// Measures every size and writes the value columns (nothing while both
// groups are empty). The difference is taken from the shown, rounded sums.
void FillCompareTable(CCompareLengthState& state, const CCompareTextFormat& format, CCompareTable& table);
// Columns 3 and 4 from the group differences.
void FillCompareGradeColumns(const CCompareTextFormat& format, CCompareTable& table);
// The table as rows of texts, header first, a line per size (the group name
// on its first line only): what the workbook holds.
std::vector<std::vector<std::string>> CompareTableTexts(const CCompareTable& table);
