// The pleat dialog's request of the dialog tests: two sizes, widths and
// lengths in model units at 10 units per mm.
#pragma once

#include "tools/adjust/modify_pleat.h"

inline CPleatRequest MakePleatDialogRequest(int lengthsEditable) {
    CPleatRequest request;
    request.unitsPerMM = 10;
    request.sizeNames = {"M", "L"};
    request.widthsA = {400, 400};
    request.widthsB = {400, 500};
    request.lengths = {2000, 2100};
    request.lengthsEditable = lengthsEditable;
    return request;
}
