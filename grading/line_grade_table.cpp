#include "grading/line_grade_table.h"

#include "grading/grade_arithmetic.h"

void CLineGradeTable::Clear() {
    for (auto& a : m_values) a.clear();
    for (auto& a : m_steps) a.clear();
}

void CLineGradeTable::Load(const std::vector<CPointKind>& sizeValues, const CGradeSizeLayout& layout) {
    Clear();
    if (!layout.Valid()) return;
    const int n = layout.SizeCount();
    for (auto& a : m_values) a.assign(static_cast<std::size_t>(n), 0);
    if (static_cast<int>(sizeValues.size()) == n) {
        for (int i = 0; i < n; ++i) {
            if (i == layout.BaseSize()) continue;
            m_values[0][i] = sizeValues[i].point.x;
            m_values[1][i] = sizeValues[i].point.y;
            m_values[2][i] = sizeValues[i].flag;
        }
    }
    for (int q = 0; q < 3; ++q) GradeValuesToSteps(m_values[q], m_steps[q], layout);
}

bool CLineGradeTable::EditCell(int q, int group, int line, int amount, int mode, const CLineGradeEditRules& rules,
                               const CGradeSizeLayout& layout) {
    if (IsEmpty() || q < 0 || q > 2 || group < 0 || group >= layout.GroupCount() || line < 0 ||
        line >= layout.Group(group).count || static_cast<int>(m_values[q].size()) != layout.SizeCount())
        return false;
    const int size = layout.Group(group).first + line;
    const int base = layout.BaseSize();
    if (size == base) return false;
    if (mode == kLineGradeSteps) {
        m_steps[q][size] = amount;
        m_steps[q][base] = 0;
        if (rules.evenSteps) GradeMakeEven(m_steps[q], kGradeArraySteps, group, line, rules.allGroups, layout);
        GradeStepsToValues(m_steps[q], m_values[q], layout);
    } else {
        m_values[q][size] = amount;
        m_values[q][base] = 0;
        if (rules.evenSteps) GradeMakeEven(m_values[q], kGradeArrayValues, group, line, rules.allGroups, layout);
        GradeValuesToSteps(m_values[q], m_steps[q], layout);
    }
    if (rules.equalQ)
        for (int other = 0; other < 3; ++other)
            if (other != q) {
                m_values[other] = m_values[q];
                m_steps[other] = m_steps[q];
            }
    return true;
}

bool CLineGradeTable::SetColumns(const std::array<std::vector<int>, 3>& columns, int mode,
                                 const CGradeSizeLayout& layout) {
    if (!layout.Valid()) return false;
    for (const auto& c : columns)
        if (static_cast<int>(c.size()) != layout.SizeCount()) return false;
    for (int q = 0; q < 3; ++q) {
        std::vector<int> column = columns[q];
        column[layout.BaseSize()] = 0;
        if (mode == kLineGradeSteps) {
            m_steps[q] = column;
            GradeStepsToValues(m_steps[q], m_values[q], layout);
        } else {
            m_values[q] = column;
            GradeValuesToSteps(m_values[q], m_steps[q], layout);
        }
    }
    return true;
}

void CLineGradeTable::CopySizeToOtherColumns(int q, int size) {
    if (IsEmpty() || q < 0 || q > 2 || size < 0 || size >= static_cast<int>(m_values[q].size())) return;
    for (int other = 0; other < 3; ++other)
        if (other != q) {
            m_values[other][size] = m_values[q][size];
            m_steps[other][size] = m_steps[q][size];
        }
}

bool CLineGradeTable::SetValues(const std::vector<std::array<int, 3>>& values, const CGradeSizeLayout& layout) {
    if (!layout.Valid() || static_cast<int>(values.size()) != layout.SizeCount()) return false;
    for (int q = 0; q < 3; ++q) {
        m_values[q].assign(values.size(), 0);
        for (std::size_t i = 0; i < values.size(); ++i) m_values[q][i] = values[i][q];
        GradeValuesToSteps(m_values[q], m_steps[q], layout);
    }
    return true;
}

std::vector<CPointKind> CLineGradeTable::SizeValues() const {
    std::vector<CPointKind> out(m_values[0].size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].point = CPoint(m_values[0][i], m_values[1][i]);
        out[i].flag = m_values[2][i];
    }
    return out;
}
