// The three per-size amounts q1, q2, q3 of a grading line as the line
// grading table edits them. Each amount is kept twice: as values (each size
// counted from the base size) and as relative steps (each size from its
// neighbour toward the base size, by the size-group rules of the grade
// arithmetic). Either all six arrays are empty or all hold one entry per
// size, each steps array the steps of its values array, the base size 0.
#pragma once

#include <array>
#include <vector>

#include "grading/size_layout.h"
#include "model/grade_records.h"

// Table modes: the cells show steps or values.
enum : int { kLineGradeSteps = 0, kLineGradeValues = 1 };

// Switches an edit follows.
struct CLineGradeEditRules {
    int equalQ = 1;      // an edit in one column is copied into the other two
    int evenSteps = 1;   // an edit evens the steps of the size group
    int allGroups = 0;   // evening acts on every size group
};

class CLineGradeTable {
public:
    bool IsEmpty() const { return m_values[0].empty(); }
    void Clear();
    // From a line's per-size values (q1 = x, q2 = y, q3 = flag); the base
    // size's amounts are taken as 0. An array of another length than the
    // size count gives zeros.
    void Load(const std::vector<CPointKind>& sizeValues, const CGradeSizeLayout& layout);
    // The amounts of one table column (0 q1, 1 q2, 2 q3) in the mode.
    const std::vector<int>& Column(int q, int mode) const { return mode == kLineGradeSteps ? m_steps[q] : m_values[q]; }
    const std::vector<int>& Values(int q) const { return m_values[q]; }

    // A typed amount for one size (group, line) in column q; false when
    // the table is empty or the cell does not exist. The base size takes
    // no amount.
    bool EditCell(int q, int group, int line, int amount, int mode, const CLineGradeEditRules& rules,
                  const CGradeSizeLayout& layout);
    // The whole table read back: three columns of one entry per size in the
    // mode; false (nothing changed) when a column does not fit.
    bool SetColumns(const std::array<std::vector<int>, 3>& columns, int mode, const CGradeSizeLayout& layout);
    // One size's amount of column q copied into the other two columns.
    void CopySizeToOtherColumns(int q, int size);
    // Values from another source (a paste): q1, q2, q3 per size.
    bool SetValues(const std::vector<std::array<int, 3>>& values, const CGradeSizeLayout& layout);

    // The amounts as a line keeps them, the base size 0.
    std::vector<CPointKind> SizeValues() const;

private:
    std::array<std::vector<int>, 3> m_values;
    std::array<std::vector<int>, 3> m_steps;
};
