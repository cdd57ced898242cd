// The selection of pieces: the selected pieces and two marking lists. The
// view fills the pieces of each list in its own colour; the pattern list
// and the piece commands change the lists and re-sync the list box through
// the change callback.
#pragma once

#include <array>
#include <functional>
#include <vector>

class CGPattern;

class CPatternSelection {
public:
    enum List { kSelected, kMark1, kMark2, kListCount };

    const std::vector<CGPattern*>& GetList(List list) const { return m_lists[list]; }
    bool Contains(List list, const CGPattern* pattern) const;
    bool IsInAnyList(const CGPattern* pattern) const;
    // Appends the piece unless the list holds it already.
    void Add(List list, CGPattern* pattern);
    // Takes the piece out of the selected list.
    void Remove(CGPattern* pattern);
    // Takes the piece out of every list (it is leaving the style).
    void Forget(CGPattern* pattern);
    void Clear();
    // Empties every list without telling the list box, which may be gone
    // already when the view closes.
    void Discard();
    void ClearSelected();
    void ClearSecondList();
    void ClearThirdList();
    // Called after every change, for the pattern list box.
    void SetChangedCallback(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    void ClearList(List list);
    void Changed();

    std::array<std::vector<CGPattern*>, kListCount> m_lists;
    std::function<void()> m_changed;
};

// The program's one selection.
CPatternSelection& PatternSelection();
