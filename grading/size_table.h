// The size specification table as the size editor holds it: measurement
// columns, size groups with their sizes (name, display colour, shown flag,
// one value text per column in the display unit), the base size of each
// group and the base group. Files, workbooks and the style fill it; its
// validation and its application to a style live here too.
#pragma once

#include <string>
#include <vector>

#include "grading/size_mapping.h"
#include "platform/types.h"

class CGStyle;

// Display unit and precision of the value texts.
struct CSizeTextUnit {
    int unit = 3;          // see geometry/units.h
    int precision = 10;
};

struct CSizeTableLine {
    std::string name;
    COLORREF colour = 0;
    int shown = 1;
    std::vector<std::string> values;   // one per column
    int source = -1;   // the style size the line came from; -1 for a new size (not stored in files)
};

struct CSizeTableGroup {
    std::string name;
    int markedLine = 0;   // the group's base size
    std::vector<CSizeTableLine> lines;
};

struct CSizeTable {
    std::vector<std::string> columns;   // measurement names
    int markedRow = 0;                  // the base group
    std::vector<CSizeTableGroup> groups;
    friend bool operator==(const CSizeTable&, const CSizeTable&) = default;
};
bool operator==(const CSizeTableLine& a, const CSizeTableLine& b);
bool operator==(const CSizeTableGroup& a, const CSizeTableGroup& b);

// Colour a new size gets when the size colour list lacks its name.
inline constexpr COLORREF kNewSizeColour = 0x00FF6401;

// The style's sizes and size specification rows as a table.
CSizeTable SizeTableFromStyle(const CGStyle& style, const CSizeTextUnit& unit);

// Result of the validation: an empty message when the table is good, else
// the message and the cell (group, line, column; -1 where none is named;
// group -1 with a column names a header cell).
struct CSizeTableProblem {
    std::string message;
    int group = -1;
    int line = -1;
    int column = -1;
    bool Ok() const { return message.empty(); }
};

// Drops empty groups and empty lines, fills empty values of filled lines
// with "0" and checks names and bases; returns the first problem.
CSizeTableProblem ValidateSizeTable(CSizeTable& table);
// Drops the lines without a size name and values, then the groups left
// without a name and lines; the marked line and row follow.
void DropBlankSizeLines(CSizeTable& table);

// Applies the checked table to the style: its sizes (each line taking over
// the data of its source size where it has one), then the size
// specification rows rebuilt from the columns.
void ApplySizeTableToStyle(CGStyle& style, const CSizeTable& table, int baseChosen, const CSizeTextUnit& unit);

// The step commands of the editor on a column: within the group of the
// base line of group g; between the base sizes of the groups.
void ApplyStepWithinGroup(CSizeTable& table, int group, int column, int step, int unitsPerMM,
                          const CSizeTextUnit& unit);
void ApplyStepBetweenGroups(CSizeTable& table, int column, int step, int unitsPerMM, const CSizeTextUnit& unit);
