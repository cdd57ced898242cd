// The program settings that the style records read while they draw and
// plot: the quilting display switch and the colour of recorded lengths. The
// view's menu commands and the colour page write them; the records only read
// them. Pen widths come from CurveSettings and ModelSettings, marker sizes
// from MarkSettings, as for every piece element.
#pragma once

#include "platform/types.h"

struct CRecordSettings {
    int showQuiltLines = 1;                     // "显示绗缝线"
    COLORREF measureColour = RGB(0, 128, 0);    // recorded lengths
};

CRecordSettings& RecordSettings();
