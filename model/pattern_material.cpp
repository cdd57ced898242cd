#include "model/pattern_material.h"

#include "geometry/units.h"

CPatternMaterial& CPatternMaterial::operator=(const CPatternMaterial& other) {
    if (this == &other) return *this;
    name = other.name;
    pieceCounts = other.pieceCounts;
    secondCounts = other.secondCounts;
    for (int& c : pieceCounts)
        if (c < 0) c = 0;
    if (secondCounts.size() != pieceCounts.size()) {
        secondCounts.resize(pieceCounts.size());
        for (size_t i = 0; i < pieceCounts.size(); ++i) secondCounts[i] = RoundToInt(pieceCounts[i] / 2.0);
    }
    // A second count above its piece count comes down to half the pieces.
    for (size_t i = 0; i < pieceCounts.size(); ++i)
        if (secondCounts[i] > pieceCounts[i]) secondCounts[i] = RoundToInt(pieceCounts[i] / 2.0);
    return *this;
}
