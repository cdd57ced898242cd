#include "grading/size_mapping.h"

#include <algorithm>

#include "grading/size_layout.h"
#include "model/pattern.h"
#include "model/style.h"

std::vector<CSizeGroupEntry> BuildGroupListFromStyle(const CGStyle& style) {
    std::vector<CSizeGroupEntry> groups;
    const CGradeSizeLayout layout(&style);
    for (int g = 0; g < layout.GroupCount(); ++g) {
        CSizeGroupEntry group;
        const CGradeSizeGroup& grp = layout.Group(g);
        group.name = style.GetSize(grp.first)->GetGroupName();
        group.baseGroup = g == layout.BaseGroup() ? 1 : 0;
        for (int k = 0; k < grp.count; ++k) {
            const CGSizeItem* item = style.GetSize(grp.first + k);
            CSizeEntry e;
            e.name = item->GetName();
            e.colour = item->GetColor();
            e.sourceIndex = grp.first + k;
            e.groupBase = k == grp.basePos ? 1 : 0;
            e.shown = item->IsShown();
            group.sizes.push_back(e);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

namespace {

// Rule A: fill backwards toward an earlier bound position.
bool SizeMapFillBackwards(std::vector<int>& o) {
    bool changed = false;
    const int M = static_cast<int>(o.size());
    for (int s = 0; s < M; ++s) {
        if (o[s] < 0) continue;
        int p = s - 1;
        while (p >= 0 && o[p] < 0) --p;
        if (p < 0) {
            if (s > 0 && o[s] > 0) {
                o[s - 1] = o[s] - 1;
                changed = true;
            }
        } else if (p < s - 1 && o[p] < o[s] - 1) {
            o[s - 1] = o[s] - 1;
            changed = true;
        }
    }
    return changed;
}

// Rule B: fill forwards toward a later bound position.
bool SizeMapFillForwards(std::vector<int>& o, int K) {
    bool changed = false;
    const int M = static_cast<int>(o.size());
    for (int p = 0; p < M; ++p) {
        if (o[p] < 0) continue;
        int s = p + 1;
        while (s < M && o[s] < 0) ++s;
        if (s >= M) {
            if (p < M - 1 && o[p] < K - 1) {
                o[p + 1] = o[p] + 1;
                changed = true;
            }
        } else if (p < s - 1 && o[p] < o[s] - 1) {
            o[p + 1] = o[p] + 1;
            changed = true;
        }
    }
    return changed;
}

}  // namespace

void NormaliseSizeMapping(std::vector<int>& o, int K) {
    const int M = static_cast<int>(o.size());
    for (int s = 0; s < M; ++s) {
        if (o[s] >= K) o[s] = -1;   // a source the style no longer has
        for (int p = 0; p < s && o[s] >= 0; ++p)
            if (o[p] == o[s]) o[s] = -1;
    }
    std::vector<int> bound;
    for (int v : o)
        if (v >= 0) bound.push_back(v);
    std::sort(bound.begin(), bound.end());
    for (int s = 0, j = 0; s < M; ++s)
        if (o[s] >= 0) o[s] = bound[j++];
    // Each pass changes at least one -1 into an index or shifts the range
    // toward its end; M * (M + 2) passes bound the loop whatever the input.
    for (int pass = 0; pass < (M + 2) * (M + 2); ++pass) {
        if (SizeMapFillBackwards(o)) continue;
        if (SizeMapFillForwards(o, K)) continue;
        if (M > 1 && o[0] == -1 && o[M - 1] >= 0 && o[M - 1] < K - 1) {
            for (int i = 0; i + 1 < M; ++i) o[i] = o[i + 1];
            o[M - 1] = -1;
            continue;
        }
        if (M > 1 && o[M - 1] == -1 && o[0] > 0) {
            for (int i = M - 1; i >= 1; --i) o[i] = o[i - 1];
            o[0] = -1;
            continue;
        }
        break;
    }
}

void ApplySizeMapping(CGStyle& style, const std::vector<CSizeGroupEntry>& groups, const std::vector<int>& o) {
    const int M = static_cast<int>(o.size());
    std::vector<const CSizeEntry*> entries;
    std::vector<const CSizeGroupEntry*> owners;
    for (const auto& g : groups)
        for (const auto& e : g.sizes) {
            entries.push_back(&e);
            owners.push_back(&g);
        }
    std::vector<CGSizeItem*> bound(static_cast<std::size_t>(M), nullptr);
    int f = -1;
    for (int s = 0; s < M; ++s) {
        bound[s] = o[s] >= 0 ? style.GetSize(o[s]) : nullptr;
        if (bound[s] && f < 0) f = s;
    }
    auto indexOf = [&](const CGSizeItem* item) {
        for (int i = 0; i < style.GetSizeCount(); ++i)
            if (style.GetSize(i) == item) return i;
        return -1;
    };
    auto insertAt = [&](int s) {
        int i = 0;
        if (s == 0) {
            i = M > 1 && bound[1] ? indexOf(bound[1]) : 0;
        } else if (s == M - 1) {
            i = bound[s - 1] ? indexOf(bound[s - 1]) + 1 : style.GetSizeCount();
        } else {
            i = bound[s - 1] ? indexOf(bound[s - 1]) + 1 : bound[s + 1] ? indexOf(bound[s + 1]) : 0;
        }
        const CSizeEntry& e = *entries[s];
        // InsertSize keeps the base size on its size.
        style.InsertSize(i, e.name, e.colour, e.shown, "", 0);
        bound[s] = style.GetSize(std::clamp(i, 0, style.GetSizeCount() - 1));
    };
    if (f < 0) {
        for (int s = 0; s < M; ++s) insertAt(s);
    } else {
        for (int s = f - 1; s >= 0; --s)
            if (!bound[s]) insertAt(s);
        for (int s = f + 1; s < M; ++s)
            if (!bound[s]) insertAt(s);
    }
    for (;;) {
        int unbound = -1;
        for (int i = 0; i < style.GetSizeCount() && unbound < 0; ++i)
            if (std::find(bound.begin(), bound.end(), style.GetSize(i)) == bound.end()) unbound = i;
        if (unbound < 0) break;
        // A deleted base size passes the base to the size before it.
        int b = style.GetBaseSize();
        style.DeleteSize(unbound);
        if (b >= unbound) --b;
        style.SetBaseSize(std::clamp(b, 0, std::max(style.GetSizeCount() - 1, 0)));
    }
    if (style.GetSizeCount() != M) return;
    for (int s = 0; s < M; ++s) {
        CGSizeItem* item = bound[s];
        const CSizeEntry& e = *entries[s];
        item->SetName(e.name);
        item->SetColor(e.colour);
        item->SetShown(e.shown);
        item->SetGroupName(owners[s]->name);
        item->SetGroupBase(e.groupBase);
    }
}

void NormaliseGroupBases(CGStyle& style) {
    const int n = style.GetSizeCount();
    if (n == 0) return;
    if (style.GetBaseSize() < 0 || style.GetBaseSize() >= n) style.SetBaseSize(n / 2);
    // SetBaseSize flags the base size and clears the rest of its group.
    style.SetBaseSize(style.GetBaseSize());
    int k = 0;
    while (k < n) {
        const int first = k;
        const std::string name = style.GetSize(k)->GetGroupName();
        while (k < n && style.GetSize(k)->GetGroupName() == name) ++k;
        bool seen = false;
        for (int i = first; i < k; ++i) {
            CGSizeItem* item = style.GetSize(i);
            if (item->IsGroupBase() && !seen) seen = true;
            else item->SetGroupBase(0);
        }
        if (!seen) style.GetSize(first)->SetGroupBase(1);
    }
}

void ApplySizesToStyle(CGStyle* style, std::vector<CSizeGroupEntry>& groups, int baseChosen) {
    if (!style) return;
    std::erase_if(groups, [](const CSizeGroupEntry& g) { return g.sizes.empty(); });
    if (groups.empty()) return;
    bool haveBaseGroup = false;
    for (auto& g : groups) {
        if (g.baseGroup && !haveBaseGroup) haveBaseGroup = true;
        else g.baseGroup = 0;
    }
    if (!haveBaseGroup) groups.front().baseGroup = 1;
    for (auto& g : groups) {
        bool have = false;
        for (auto& e : g.sizes) {
            if (e.groupBase && !have) have = true;
            else e.groupBase = 0;
        }
        if (!have) g.sizes.front().groupBase = 1;
    }
    // The base position: the base size of the base group.
    int basePosition = 0;
    for (const auto& g : groups) {
        if (g.baseGroup) {
            for (int k = static_cast<int>(g.sizes.size()) - 1; k >= 0; --k)
                if (g.sizes[k].groupBase) {
                    basePosition += k;
                    break;
                }
            break;
        }
        basePosition += static_cast<int>(g.sizes.size());
    }
    std::vector<int> sources;
    for (const auto& g : groups)
        for (const auto& e : g.sizes) sources.push_back(e.sourceIndex);
    if (std::none_of(sources.begin(), sources.end(), [](int v) { return v >= 0; }))
        sources[basePosition] = style->GetBaseSize();
    NormaliseSizeMapping(sources, style->GetSizeCount());
    int s = 0;
    for (auto& g : groups)
        for (auto& e : g.sizes) e.sourceIndex = sources[s++];
    ApplySizeMapping(*style, groups, sources);
    if (baseChosen && basePosition >= 0 && basePosition < style->GetSizeCount()) style->SetBaseSize(basePosition);
    NormaliseGroupBases(*style);
    for (int p = 0; p < style->GetPatternCount(); ++p) style->GetPatternAt(p)->SetModified(-1);
}
