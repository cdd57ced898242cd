// The size groups of a style as the grading arithmetic walks them: for each
// group its first size, its size count and the position of its group base
// inside it, plus the base size and the group that holds it. Read once from
// the style so that a table of many values does not ask the style per entry.
#pragma once

#include <vector>

class CGStyle;

struct CGradeSizeGroup {
    int first = 0;    // size index of the group's first size
    int count = 0;    // number of sizes in the group
    int basePos = 0;  // position of the group base inside the group
    int GroupBase() const { return first + basePos; }
};

class CGradeSizeLayout {
public:
    CGradeSizeLayout() = default;
    // The style's groups; an empty layout for a null style or one without sizes.
    explicit CGradeSizeLayout(const CGStyle* style);
    // A layout given directly: group sizes, group-base positions, base size.
    // Positions outside their group fall back to the group's last size.
    CGradeSizeLayout(const std::vector<int>& groupSizes, const std::vector<int>& basePositions, int baseSize);

    int SizeCount() const { return m_sizeCount; }
    int GroupCount() const { return static_cast<int>(m_groups.size()); }
    const CGradeSizeGroup& Group(int g) const { return m_groups[static_cast<std::size_t>(g)]; }
    int BaseSize() const { return m_base; }
    int BaseGroup() const { return m_baseGroup; }
    // Group of a size index; -1 outside the sizes.
    int GroupOf(int size) const;
    bool IsGroupBase(int size) const;
    // The size one step nearer the base size (see the arithmetic); -1 for
    // the base size itself.
    int TowardBase(int size) const;
    bool Valid() const { return m_sizeCount > 0 && m_base >= 0 && m_base < m_sizeCount; }

private:
    void Finish();

    std::vector<CGradeSizeGroup> m_groups;
    int m_sizeCount = 0;
    int m_base = 0;
    int m_baseGroup = 0;
};
