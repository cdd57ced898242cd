// Storing a length comparison in its style as a length record. A record's
// items run between two structure points, so every end that is a crossing
// first becomes a point: a control point already lying there (within
// 0.1 mm in the base size) is reused; otherwise a new structure point is
// made at the end, placed in every size where the end lies in that size,
// and inserted as a control point into the measured line and the crossing
// line.
#pragma once

#include <string>
#include <vector>

#include "tools/measure/compare_length_state.h"

class CGLengthRecord;

// The names a new record takes, the first one not yet used by a record of
// the style; none for an interface language without them.
inline const std::vector<std::string>& CompareRecordSymbols() {
    static const std::vector<std::string> symbols = {"★", "☆", "▲", "△", "◆", "◇", "■", "□", "○", "●", "◎"};
    return symbols;
}

// The first free name of the list; empty when every one is taken.
std::string FirstFreeRecordName(const CGStyle& style, const std::vector<std::string>& names);

// Builds the record of the comparison and gives it to the style (the caller
// has opened the undo step). Null, and nothing changed, when the "+" group
// is empty or the comparison was recorded already. singleLine answers
// whether the comparison is a single line.
CGLengthRecord* RecordComparison(CCompareLengthState& state, const std::vector<std::string>& names,
                                 bool& singleLine);
