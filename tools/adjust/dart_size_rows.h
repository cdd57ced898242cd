// The sizes a per-size dart dialog shows, one row each: their names, the
// style's base size, and the size groups in size order (their size counts
// and the position of each group's base size within it).
#pragma once

#include <string>
#include <vector>

class CGStyle;

struct CDartSizeRows {
    int unitsPerMM = 10;
    int baseSize = 0;
    std::vector<std::string> sizeNames;
    std::vector<int> groupSizes, groupBases;
};

// The rows of the style's sizes; a group follows its predecessor when the
// group name changes.
void ReadDartSizeRows(CGStyle* style, CDartSizeRows& out);
