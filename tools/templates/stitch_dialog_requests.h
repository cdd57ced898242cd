// The dialogs the stitch, sewing-order and presser-line tools ask for, as
// plain requests (the window shows them, a test answers them).
#pragma once

#include "tools/base/tool_dialog.h"

inline constexpr int kAutoSortDialog = 1153;   // "自动排列缝制顺序"

// The choices of the sewing-order dialog that last until the program ends:
// scope 0 all sewing lines, 1 only the parallel ones; effect 0 same
// direction, 1 alternating.
struct CAutoSortChoices {
    int scope = 1;
    int effect = 0;
};
CAutoSortChoices& AutoSortChoices();

class CAutoSortRequest : public CToolDialogRequest {
public:
    CAutoSortRequest() : CToolDialogRequest(kAutoSortDialog) {}
    int start = 1;           // first sewing number of the arranged lines
    int parallelCount = 0;   // other lines parallel to the start line
    int allCount = 0;        // other lines
    int scope = 1;
    int effect = 0;
    // The end number the dialog shows for the scope.
    int EndNumber() const { return start + (scope == 0 ? allCount : parallelCount); }
};
