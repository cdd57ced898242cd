// Small helpers that the hole, text, picture and assistant-line elements
// share: keeping per-size arrays in step with the sizes, and the symmetry
// axis of a symmetric piece as a line.
#pragma once

#include <vector>

class CGPattern;

// Inserts a copy of the entry at index (of the last entry when appending)
// so that a new size starts with the values of its neighbour.
template <class T>
void InsertSizeCopy(std::vector<T>& list, int index, const T& fallback) {
    const int n = static_cast<int>(list.size());
    index = index < 0 ? 0 : (index > n ? n : index);
    const T value = n == 0 ? fallback : list[index < n ? index : n - 1];
    list.insert(list.begin() + index, value);
}

template <class T>
void EraseSizeEntry(std::vector<T>& list, int index) {
    if (index >= 0 && index < static_cast<int>(list.size())) list.erase(list.begin() + index);
}

// The pattern's symmetry axis in the size as a x + b y + c = 0; false
// without an axis.
bool SymmetryAxisCoef(const CGPattern* pattern, int size, double& a, double& b, double& c);
// The same for drawing: only a symmetric piece shown folded is mirrored,
// and the axis is turned with the piece's placement first.
bool FoldedAxisCoef(const CGPattern* pattern, int size, int cx, int cy, double sinA, double cosA, double& a,
                    double& b, double& c);
