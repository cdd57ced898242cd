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

// The tools' modeless panels: a request with show set asks the window to
// show the panel bound to the tool's panel values (creating it the first
// time), one with show cleared to hide it. The panel calls the values'
// handlers; the tool repaints through its host.
inline constexpr int kPresserLinePanel = 1161;   // "压线属性"
inline constexpr int kStitchAttrPanel = 1167;    // "针步属性"

class CToolPanelRequest : public CToolDialogRequest {
public:
    CToolPanelRequest(int dialogId, void* values, bool show)
        : CToolDialogRequest(dialogId), values(values), show(show) {}
    void* values;   // CPresserLinePanel or CStitchAttrPanel
    bool show;
};

// Values remembered between runs (the window keeps them in its settings):
// lengths in 1/10000 mm.
struct CStitchToolMemory {
    int presserGlobalMode = 0;
    int presserGlobalLength = 500000;   // 50 mm
    int pitchSide1On = 1, pitchSide1Increment = 0, pitchSide1Stitches = 1;
    int pitchSide2On = 0, pitchSide2Increment = 0, pitchSide2Stitches = 1;
    int compensationSide = 0, compensationLength = 0;
    int angleForm = 0;
    double angle = 0.0;   // radians
    int offsetX = 0, offsetY = 0;
};
CStitchToolMemory& StitchToolMemory();
