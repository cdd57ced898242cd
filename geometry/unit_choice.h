// The choices of the unit settings ("设置单位"): four unit radios, the inch
// fraction box and a precision list that depends on them, mapped to and
// from the display unit code and precision (see units.h).
#pragma once

#include <string>
#include <vector>

// Radio positions.
enum : int { kUnitChoiceCm = 0, kUnitChoiceMm = 1, kUnitChoiceInch = 2, kUnitChoiceCun = 3 };

struct CUnitChoice {
    int choice = -1;             // radio; -1 when the unit code was none of them
    int fraction = 0;            // inch fraction format
    int workingPrecision = 100;  // picks the list entry when the list is filled
};

// The choices for a display unit code and precision as they are in force.
CUnitChoice UnitChoiceOf(int unit, int precision);
// A radio clicked: the precision it preselects.
void ChooseUnitRadio(CUnitChoice& c, int choice);
// The precision list of the current state, and the entry the working
// precision selects in it.
std::vector<std::string> UnitPrecisionEntries(const CUnitChoice& c);
int UnitPrecisionSelection(const CUnitChoice& c);
// What OK writes for the entry selected in the list.
int UnitCodeOf(const CUnitChoice& c);
int UnitPrecisionOf(const CUnitChoice& c, int selectedEntry);
