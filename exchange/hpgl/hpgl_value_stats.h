// The most frequent of a set of values, for finding the common bottom line
// of plotted letters.
#pragma once

#include <vector>

class CValueStats {
public:
    void Add(double v) { values.push_back(v); }
    void RemoveAll() { values.clear(); }
    void SortAscending();
    // Sorts the values and sets the mode to the value of the longest run of
    // equal values (at least two; the smallest on a tie); fewer than four
    // values, or no repeated value, leave the mode as it was.
    void Compute();

    std::vector<double> values;
    double mode = 0.0;
};
