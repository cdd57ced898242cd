// Lists that own their entries (vectors of unique_ptr): the lookups, walks
// and insertions the style's and the patterns' lists share. Positions of the
// walks are 1-based, 0 for none.
#pragma once

#include <memory>
#include <vector>

template <class T>
using OwnedList = std::vector<std::unique_ptr<T>>;

// Index of the entry, -1 when absent.
template <class T>
int IndexOf(const OwnedList<T>& list, const T* entry) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == entry) return static_cast<int>(i);
    return -1;
}

// The entry at index i, null out of range.
template <class T>
T* At(const OwnedList<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

// Takes the entry at index i out of the list; null out of range.
template <class T>
std::unique_ptr<T> TakeAt(OwnedList<T>& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    std::unique_ptr<T> entry = std::move(list[i]);
    list.erase(list.begin() + i);
    return entry;
}

// Adds the entry at the end (first: at the front); null for no entry.
template <class T, class U>
T* AddOwned(OwnedList<T>& list, std::unique_ptr<U> entry, bool first = false) {
    if (!entry) return nullptr;
    T* added = entry.get();
    list.insert(first ? list.begin() : list.end(), std::move(entry));
    return added;
}

// The entry at position, moving position on to the next entry (0 after the last).
template <class T>
T* Next(const OwnedList<T>& list, int& position) {
    if (position <= 0 || position > static_cast<int>(list.size())) {
        position = 0;
        return nullptr;
    }
    T* entry = list[position - 1].get();
    position = position < static_cast<int>(list.size()) ? position + 1 : 0;
    return entry;
}

// The entry at position, moving position back to the previous entry.
template <class T>
T* Prev(const OwnedList<T>& list, int& position) {
    if (position <= 0 || position > static_cast<int>(list.size())) {
        position = 0;
        return nullptr;
    }
    T* entry = list[position - 1].get();
    --position;
    return entry;
}

// The position of index, 0 out of range.
template <class T>
int PositionOf(const OwnedList<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? index + 1 : 0;
}
