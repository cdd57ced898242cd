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

// The choices of one plot, as the plot options dialog gives them.
struct CPlotJobOptions {
    double scale = 1.0;              // 1: actual size
    int overlapped = 1;              // 1 the sizes on top of each other, 0 side by side
    int structureLines = 0;          // the structure drawing too
    int patterns = 1;                // the work-area pieces
    std::vector<int> sizeSelected;   // a flag per size; empty: the shown sizes
};

// The knife's bridges and cut lengths of the plot arguments from the
// program's plot settings: the holding length ("固定段长度", none below
// 0.025 mm) between cuts of the cut length ("切割段长度", at least 0.1 mm),
// the bridges dashed at the pattern length of line type 2.
void SetKnifeCutArgs(CPlotContextArgs& args);

// The passes a plot of the type runs, in order (the model's plot pass): a
// cutting table cuts, 1 only (its knife would cut every drawn line too); a
// knife plotter that cuts the outlines ("切割轮廓线") draws, 2, then cuts, 1;
// any other plotter draws in one pass, 0.
std::vector<int> PlotPassesOf(const std::string& typeName);

// Plots the work-area pieces (and, when chosen, the structure drawing) with
// the settings and the plot's options; args give the name and the knife and
// line-type values (their size fields are filled here). Sizes side by side
// follow each other along the plot, each the width of the pieces further on.
// A plot that fails leaves no file behind.
CPlotJobResult PlotStyleWorkArea(CGStyle& style, const CPlotSettings& settings, CPlotContextArgs args,
                                 const CPlotJobOptions& options = {});
