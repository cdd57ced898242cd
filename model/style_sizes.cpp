// The size list, the base size and the size groups (runs of consecutive
// sizes with the same group name).
#include <algorithm>

#include "model/pattern.h"
#include "model/style.h"

CGSizeItem* CGStyle::GetSize(int i) const {
    return i >= 0 && i < GetSizeCount() ? m_sizes[i].get() : nullptr;
}

void CGStyle::SetBaseSize(int i) {
    m_baseSize = i;
    if (i >= 0 && i < GetSizeCount()) {
        const std::string group = m_sizes[i]->GetGroupName();
        for (int k = 0; k < GetSizeCount(); ++k)
            if (k != i && m_sizes[k]->GetGroupName() == group) m_sizes[k]->SetGroupBase(0);
        m_sizes[i]->SetGroupBase(1);
    }
    InvalidateMeasureRecords();
}

void CGStyle::InsertSize(int index, const std::string& name, COLORREF colour, int shown,
                         const std::string& groupName, int groupBase) {
    const int n = GetSizeCount();
    index = std::clamp(index, 0, n);
    m_sizes.insert(m_sizes.begin() + index,
                   std::make_unique<CGSizeItem>(name, colour, shown, groupName, groupBase));
    for (const auto& row : m_sizeTableRows) {
        const int value = n == 0 ? 0 : row->GetValue(index == 0 ? 0 : index - 1);
        row->InsertSize(index, value);
    }
    for (const auto& e : m_designElements) e->InsertSize(index);
    for (const auto& p : m_patterns) p->InsertSize(index);
    if (m_baseSize >= 0 && m_baseSize < n && m_baseSize >= index) SetBaseSize(m_baseSize + 1);
}

void CGStyle::DeleteSize(int i) {
    if (i < 0 || i >= GetSizeCount()) return;
    m_sizes.erase(m_sizes.begin() + i);
    for (const auto& row : m_sizeTableRows) row->RemoveSize(i);
    for (const auto& e : m_designElements) e->RemoveSize(i);
    for (const auto& p : m_patterns) p->RemoveSize(i);
    // Keep the base index on the same size; when the base size itself went,
    // the size that took its place (or the new last one) becomes the base.
    if (i < m_baseSize) {
        --m_baseSize;
    } else if (i == m_baseSize) {
        SetBaseSize(std::min(m_baseSize, std::max(GetSizeCount() - 1, 0)));
    }
}

// Run number of a size: counts the changes of group name up to it.
int CGStyle::SizeGroupOf(int size) const {
    int group = 0;
    for (int k = 1; k <= size && k < GetSizeCount(); ++k)
        if (m_sizes[k]->GetGroupName() != m_sizes[k - 1]->GetGroupName()) ++group;
    return group;
}

int CGStyle::GetSizeGroupCount() const {
    return GetSizeCount() == 0 ? 0 : SizeGroupOf(GetSizeCount() - 1) + 1;
}

int CGStyle::GetGroupSizeCount(int n) const {
    int count = 0;
    for (int k = 0; k < GetSizeCount(); ++k) {
        const int g = SizeGroupOf(k);
        if (g == n) ++count;
        else if (g > n) break;
    }
    return count;
}

int CGStyle::GetGroupFirstSize(int n) const {
    if (GetSizeCount() == 0) return -1;
    for (int k = 0; k < GetSizeCount(); ++k)
        if (SizeGroupOf(k) == n) return k;
    return GetSizeCount() - 1;
}

int CGStyle::GetGroupBaseSize(int n) const {
    const int count = GetGroupSizeCount(n);
    if (count == 0) return -1;
    const int first = GetGroupFirstSize(n);
    for (int k = 0; k < count; ++k)
        if (m_sizes[first + k]->IsGroupBase()) return k;
    return count - 1;
}

int CGStyle::GetBaseSizeGroup() const {
    if (m_baseSize < 0 || GetSizeCount() == 0) return 0;
    return SizeGroupOf(m_baseSize);
}
