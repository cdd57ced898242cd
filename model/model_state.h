// Program-wide switches and settings that drawing, picking and label texts
// read directly. The main window's menu commands and the settings pages
// write them; the model only reads them.
#pragma once

#include <string>

#include "platform/types.h"

struct CModelSettings {
    // View menu display switches (0 or 1).
    int showAssistantLines = 1;       // "显示辅助线"
    int showTempAssistantLines = 1;   // "显示临时辅助线"
    int showGradePoints = 1;          // "显示/隐藏放码点"
    int showNonGradePoints = 1;       // "显示/隐藏非放码点"
    int showSeamLines = 1;            // "显示/隐藏缝份线"

    // "在布纹线上同时显示多个号型名": the size-name code lists every shown size.
    int showSeveralSizeNames = 0;
    // The two grain-line label templates (above and below the line).
    std::string grainLineTextAbove;
    std::string grainLineTextBelow;

    // Display unit and precision of length texts (see geometry/units.h).
    int displayUnit = 3;
    int displayPrecision = 10;

    // Set while a design document is read: the view neither draws nor
    // handles input then.
    int loading = 0;

    // Plot and export settings that pattern plotting and the export block read.
    int plotPass = 0;                 // 1 cutting pass, 2 drawing pass before it
    int plotLineWidth = 3500;         // 1/10000 mm
    int plotDashLength = 30000;       // 1/10000 mm, pattern length of plotter line type 1
    int plotDashLength2 = 20000;      // line type 2
    int plotDashLength3 = 80000;      // line type 3 (the fold line)
    int plotCutOutline = 1;           // "切割轮廓线": the knife cuts the cut line in a cutting pass
    int plotHoldLength = 30000;       // "固定段长度": the uncut bridge between knife cuts, 1/10000 mm
    int plotCutLength = 80000;        // "切割段长度": the longest knife cut between bridges
    int plotNetOutline = 1;           // "绘制净样轮廓线": the net line of a piece with seam is plotted
    int plotOuterLineType = 1;        // cut lines: 0 solid, 1 dashed
    int plotInnerLineType = 0;        // net lines: 0 solid, 1 dashed
    int dashLength1 = 30000;          // dashed-line lengths, 1/10000 mm
    int dashLength2 = 10000;
    COLORREF twinPlotColour = 0x808080;
    int exportShadowLines = 0;        // "将影子纸样保存至排料数据"
    COLORREF lineGradeColour1 = 0xFF0000;
    COLORREF lineGradeColour2 = 0x004080;
    COLORREF lineGradeColourOther = 0xFF00FF;
    COLORREF markerFillColour = 0xFFFF00;

    // Seam-allowance text font; lfHeight and lfWidth in 1/10000 mm.
    LOGFONT seamTextFont = DefaultSeamTextFont();

    static LOGFONT DefaultSeamTextFont() {
        LOGFONT f;
        f.lfHeight = 35000;   // 3.5 mm
        f.lfWidth = 0;
        f.lfCharSet = DEFAULT_CHARSET;
        f.lfFaceName = "Sans";
        return f;
    }
};

// The one settings object of the program.
CModelSettings& ModelSettings();
