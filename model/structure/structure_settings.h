// Display and plot values that the structure elements read and that the
// program's settings pages own: the frame copies them here at start-up and
// whenever they change. Sizes on paper are in 1/10000 mm.
#pragma once

#include "platform/types.h"

struct CStructureSettings {
    int pointDotRadius = 2;                  // pixels
    int plotPointRadius = 10000;             // point mark radius on paper
    COLORREF guideLineColour = 0x808080;
    int showStoredPolylines = 1;             // the grey line a curve keeps behind it
    COLORREF storedPolylineColour = 0x808080;
    int gradeArrowLength = 300000;           // grade data label arrows on paper
    int gradeLabelHeight = 30000;            // height of the grade data label texts
};
CStructureSettings& StructureSettings();
