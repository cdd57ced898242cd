// The plotter paper of the design view: its width and margins make the work
// area, a horizontal band of the drawing as wide as the usable paper, whose
// lines the view draws and whose outside pieces it marks.
#pragma once

#include <string>

struct CPlotPaper {
    int width = 890;     // mm
    int length = -1;     // mm; -1 for a roll
    int margin1 = 0;     // mm, the two margins across the width
    int margin2 = 0;
    friend bool operator==(const CPlotPaper&, const CPlotPaper&) = default;
};

// Lines 4 to 7 of the plot settings file give width, length and the two
// margins. A missing or short file, a width below 100 mm or margins that
// leave less than 100 mm give the defaults.
CPlotPaper ReadPlotPaper(const std::string& path);
