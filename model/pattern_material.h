// A piece's material: its name, the number of pieces cut per size and a
// second per-size count (the pieces cut as the left of a left/right pair).
#pragma once

#include <string>
#include <vector>

class CPatternMaterial {
public:
    CPatternMaterial() = default;
    CPatternMaterial(const CPatternMaterial& other) = default;
    // Copies with the counts made consistent: negative piece counts become 0;
    // second counts missing or above their piece count become half of it.
    CPatternMaterial& operator=(const CPatternMaterial& other);

    std::string name;
    std::vector<int> pieceCounts;    // per size
    std::vector<int> secondCounts;   // per size
};
