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

    // The selection commands of tools and the frame. Each tells the list box
    // only when the selected list changed, except SetPatterns, SelectOnly
    // with a different piece and ClearSelected, which always do.
    bool IsSelected(const CGPattern* pattern) const { return Contains(kSelected, pattern); }
    // Appends the pieces not yet selected, in order; one change at the end.
    void AddPatterns(const std::vector<CGPattern*>& patterns);
    // The given pieces, in their order, become the selection.
    void SetPatterns(const std::vector<CGPattern*>& patterns);
    // The piece becomes the only selected one; null selects nothing. Nothing
    // happens when it is the only selected piece already.
    void SelectOnly(CGPattern* pattern);
    // The marking lists never reach the list box. Add appends without a
    // duplicate test; Set with null leaves the list as it is.
    void AddMarkA(CGPattern* pattern) { AddMark(kMark1, pattern); }
    void AddMarkB(CGPattern* pattern) { AddMark(kMark2, pattern); }
    void SetMarkA(CGPattern* pattern) { SetMark(kMark1, pattern); }
    void SetMarkB(CGPattern* pattern) { SetMark(kMark2, pattern); }
    void ClearMarkA() { m_lists[kMark1].clear(); }
    void ClearMarkB() { m_lists[kMark2].clear(); }
    // Called after every change, for the pattern list box.
    void SetChangedCallback(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    void AddMark(List list, CGPattern* pattern);
    void SetMark(List list, CGPattern* pattern);
    void ClearList(List list);
    void Changed();

    std::array<std::vector<CGPattern*>, kListCount> m_lists;
    std::function<void()> m_changed;
};

// The program's one selection.
CPatternSelection& PatternSelection();

