#include "grading/size_layout.h"

#include <algorithm>

#include "model/style.h"

CGradeSizeLayout::CGradeSizeLayout(const CGStyle* style) {
    if (!style || style->GetSizeCount() == 0) return;
    const int n = style->GetSizeCount();
    int k = 0;
    while (k < n) {
        CGradeSizeGroup g;
        g.first = k;
        const std::string name = style->GetSize(k)->GetGroupName();
        while (k < n && style->GetSize(k)->GetGroupName() == name) ++k;
        g.count = k - g.first;
        g.basePos = g.count - 1;
        for (int i = 0; i < g.count; ++i)
            if (style->GetSize(g.first + i)->IsGroupBase()) {
                g.basePos = i;
                break;
            }
        m_groups.push_back(g);
    }
    m_sizeCount = n;
    m_base = std::clamp(style->GetBaseSize(), 0, n - 1);
    Finish();
}

CGradeSizeLayout::CGradeSizeLayout(const std::vector<int>& groupSizes, const std::vector<int>& basePositions,
                                   int baseSize) {
    int first = 0;
    for (std::size_t g = 0; g < groupSizes.size(); ++g) {
        if (groupSizes[g] <= 0) continue;
        CGradeSizeGroup group;
        group.first = first;
        group.count = groupSizes[g];
        const int pos = g < basePositions.size() ? basePositions[g] : -1;
        group.basePos = pos >= 0 && pos < group.count ? pos : group.count - 1;
        first += group.count;
        m_groups.push_back(group);
    }
    m_sizeCount = first;
    m_base = m_sizeCount ? std::clamp(baseSize, 0, m_sizeCount - 1) : 0;
    Finish();
}

// The base size is always the group base of its own group.
void CGradeSizeLayout::Finish() {
    m_baseGroup = GroupOf(m_base);
    if (m_baseGroup >= 0) m_groups[static_cast<std::size_t>(m_baseGroup)].basePos = m_base - Group(m_baseGroup).first;
    else m_baseGroup = 0;
}

int CGradeSizeLayout::GroupOf(int size) const {
    for (int g = 0; g < GroupCount(); ++g)
        if (size >= Group(g).first && size < Group(g).first + Group(g).count) return g;
    return -1;
}

bool CGradeSizeLayout::IsGroupBase(int size) const {
    const int g = GroupOf(size);
    return g >= 0 && Group(g).GroupBase() == size;
}

int CGradeSizeLayout::TowardBase(int size) const {
    const int g = GroupOf(size);
    if (g < 0 || size == m_base) return -1;
    const CGradeSizeGroup& grp = Group(g);
    const int k = size - grp.first;
    if (k == grp.basePos) return g < m_baseGroup ? Group(g + 1).GroupBase() : Group(g - 1).GroupBase();
    return k < grp.basePos ? size + 1 : size - 1;
}
