// Plotting a style: the pieces in the work area, every shown size, through
// the plot context page by page into one plot file.
#pragma once

#include <string>
#include <vector>

#include "output/plot/device_plot_dc.h"

class CGStyle;

struct CPlotJobResult {
    bool ok = false;
    std::string fileName;   // the plot file written
    std::string error;      // why nothing was written
    int pages = 0;
};

// The passes a plot of the type runs, in order (the model's plot pass): a
// cutting table cuts, 1 only (its knife would cut every drawn line too); a
// knife plotter that cuts the outlines ("切割轮廓线") draws, 2, then cuts, 1;
// any other plotter draws in one pass, 0.
std::vector<int> PlotPassesOf(const std::string& typeName);

// Plots the work-area pieces with the settings; args give the name and the
// knife and line-type values (their size fields are filled here). A plot
// that fails leaves no file behind.
CPlotJobResult PlotStyleWorkArea(CGStyle& style, const CPlotSettings& settings, CPlotContextArgs args);
