// Values an element keeps one per size of its style. Sizes are inserted and
// deleted in the style's size list; every per-size value follows: a new
// size starts as a copy of the size that was at its index (of the last
// size when appended, of the fallback when there was none), or with a value
// the caller gives.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <class T>
void InsertSizeEntry(std::vector<T>& list, int index, const T& fallback = T{}) {
    const int n = static_cast<int>(list.size());
    index = std::clamp(index, 0, n);
    const T copy = n == 0 ? fallback : list[index < n ? index : n - 1];
    list.insert(list.begin() + index, copy);
}

template <class T>
void RemoveSizeEntry(std::vector<T>& list, int index) {
    if (index >= 0 && index < static_cast<int>(list.size())) list.erase(list.begin() + index);
}

// A per-size array that follows size insertion and deletion.
template <class T>
class CPerSize {
public:
    CPerSize() = default;
    explicit CPerSize(int count, const T& value = T{}) : m_values(static_cast<std::size_t>(std::max(count, 0)), value) {}

    int Count() const { return static_cast<int>(m_values.size()); }
    std::size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    bool Valid(int size) const { return size >= 0 && size < Count(); }
    T& operator[](int size) { return m_values[static_cast<std::size_t>(size)]; }
    const T& operator[](int size) const { return m_values[static_cast<std::size_t>(size)]; }
    auto begin() { return m_values.begin(); }
    auto end() { return m_values.end(); }
    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }
    const std::vector<T>& Values() const { return m_values; }
    std::vector<T>& Values() { return m_values; }

    // Every size set to the value.
    void Fill(const T& value) { std::fill(m_values.begin(), m_values.end(), value); }
    void Resize(int count, const T& value = T{}) { m_values.resize(static_cast<std::size_t>(std::max(count, 0)), value); }
    // A new size at the index (clamped to the ends) as a copy of its neighbour.
    void InsertSize(int index, const T& fallback = T{}) { InsertSizeEntry(m_values, index, fallback); }
    // A new size at the index (clamped to the ends) holding the value.
    void InsertSizeValue(int index, const T& value) {
        m_values.insert(m_values.begin() + std::clamp(index, 0, Count()), value);
    }
    // Deletes the size; an index outside the sizes changes nothing.
    void RemoveSize(int index) { RemoveSizeEntry(m_values, index); }

    friend bool operator==(const CPerSize&, const CPerSize&) = default;

private:
    std::vector<T> m_values;
};
