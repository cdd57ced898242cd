#include "model/size_table_row.h"

#include <algorithm>

#include "geometry/units.h"
#include "model/style.h"

CGSizeTableRow::CGSizeTableRow(const CGStyle* style, std::string name)
    : m_name(std::move(name)), m_values(style ? style->GetSizeCount() : 0, 0) {}

int CGSizeTableRow::GetValue(int size) const {
    return size >= 0 && size < GetSizeCount() ? m_values[size] : 0;
}

void CGSizeTableRow::SetValue(int size, int value) {
    if (size >= 0 && size < GetSizeCount()) m_values[size] = value;
}

void CGSizeTableRow::InsertSize(int index, int value) {
    if (index < 0) index = 0;
    if (index > GetSizeCount()) index = GetSizeCount();
    m_values.insert(m_values.begin() + index, value);
}

void CGSizeTableRow::RemoveSize(int index) {
    if (index >= 0 && index < GetSizeCount()) m_values.erase(m_values.begin() + index);
}

void CGSizeTableRow::Scale(double factor) {
    for (int& v : m_values) v = RoundToInt(v * factor);
}

void CGSizeTableRow::CopyFrom(const CGSizeTableRow& row) {
    m_name = row.m_name;
    const size_t n = std::min(m_values.size(), row.m_values.size());
    std::copy_n(row.m_values.begin(), n, m_values.begin());
}
