#include "app/view_pattern_selection.h"

#include <algorithm>

bool CPatternSelection::Contains(List list, const CGPattern* pattern) const {
    const std::vector<CGPattern*>& l = m_lists[list];
    return std::find(l.begin(), l.end(), pattern) != l.end();
}

bool CPatternSelection::IsInAnyList(const CGPattern* pattern) const {
    return Contains(kSelected, pattern) || Contains(kMark1, pattern) || Contains(kMark2, pattern);
}

void CPatternSelection::Add(List list, CGPattern* pattern) {
    if (!pattern || Contains(list, pattern)) return;
    m_lists[list].push_back(pattern);
    Changed();
}

void CPatternSelection::Remove(CGPattern* pattern) {
    std::vector<CGPattern*>& l = m_lists[kSelected];
    auto it = std::find(l.begin(), l.end(), pattern);
    if (it == l.end()) return;
    l.erase(it);
    Changed();
}

void CPatternSelection::Forget(CGPattern* pattern) {
    bool found = false;
    for (std::vector<CGPattern*>& l : m_lists) {
        auto it = std::find(l.begin(), l.end(), pattern);
        if (it == l.end()) continue;
        l.erase(it);
        found = true;
    }
    if (found) Changed();
}

void CPatternSelection::Clear() {
    for (std::vector<CGPattern*>& l : m_lists) l.clear();
    Changed();
}

void CPatternSelection::Discard() {
    for (std::vector<CGPattern*>& l : m_lists) l.clear();
}

void CPatternSelection::ClearSelected() {
    m_lists[kSelected].clear();
    Changed();
}

void CPatternSelection::ClearSecondList() { ClearList(kMark1); }
void CPatternSelection::ClearThirdList() { ClearList(kMark2); }

void CPatternSelection::ClearList(List list) {
    if (m_lists[list].empty()) return;
    m_lists[list].clear();
    Changed();
}

void CPatternSelection::AddPatterns(const std::vector<CGPattern*>& patterns) {
    bool added = false;
    for (CGPattern* p : patterns) {
        if (!p || Contains(kSelected, p)) continue;
        m_lists[kSelected].push_back(p);
        added = true;
    }
    if (added) Changed();
}

void CPatternSelection::SetPatterns(const std::vector<CGPattern*>& patterns) {
    m_lists[kSelected].clear();
    for (CGPattern* p : patterns) {
        if (p) m_lists[kSelected].push_back(p);
    }
    Changed();
}

void CPatternSelection::SelectOnly(CGPattern* pattern) {
    std::vector<CGPattern*>& l = m_lists[kSelected];
    if (pattern && l.size() == 1 && l.front() == pattern) return;
    l.clear();
    if (pattern) l.push_back(pattern);
    Changed();
}

void CPatternSelection::AddMark(List list, CGPattern* pattern) {
    if (pattern) m_lists[list].push_back(pattern);
}

void CPatternSelection::SetMark(List list, CGPattern* pattern) {
    if (!pattern) return;
    m_lists[list].assign(1, pattern);
}

void CPatternSelection::Changed() {
    if (m_changed) m_changed();
}

CPatternSelection& PatternSelection() {
    static CPatternSelection selection;
    return selection;
}
