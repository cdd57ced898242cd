// The plotter settings file plotset.ini, written by the plotter setup and
// read when a plot begins. Fewer than 17 lines, or no file, gives every
// default.
#pragma once

#include <string>

struct CPlotSettings {
    std::string typeName = "HPGL_QM_GL";   // line 2
    int paperWidthMM = 1600;               // line 3, across the roll
    int frameLengthMM = -1;                // line 4, -1: the type's own
    int farMarginMM = 0;                   // line 5
    int nearMarginMM = 0;                  // line 6
    int extraLengthMM = 0;                 // line 7, after the drawing along x
    int joinMarkIntervalMM = 200;          // line 8
    int lengthPerMetreX = 100000;          // line 9, 1/100 mm plotted for a nominal metre
    int lengthPerMetreY = 100000;          // line 10
    int orientation = 1;                   // line 11: 1 along, 0 turned
    std::string outputFolder;              // line 12; empty or "." first: the Plot folder; a port: the plotter's
    int outlineText = 0;                   // line 13
    int option14 = 0;                      // line 14

    // Reads the file; a missing or short file leaves the defaults.
    static CPlotSettings Read(const std::string& path);
    // The lines as the file holds them (17, lines 0, 1, 15 and 16 empty).
    std::string ToText() const;
};

// The file in the program's data folder.
std::string PlotSettingsPath();
// The folder plots are written to: line 12, or the Plot folder of the data
// root when it is empty or begins with ".".
std::string PlotOutputFolder(const CPlotSettings& settings);
