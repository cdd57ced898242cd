// The plotter settings file plotset.ini, written by the plotter setup and
// read when a plot begins. Fewer than 17 lines, or no file, gives every
// default.
#pragma once

#include <string>

struct CPlotSettings {
    std::string plotterName;               // line 0, the plotter set-up's model (the plot reads none of 0, 1, 15, 16)
    std::string paperName;                 // line 1, its paper or custom paper text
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
    int optimiseOrder = 0;                 // line 15
    int quality = 4;                       // line 16, 0-4


    // Reads the file; a missing or short file leaves the defaults.
    static CPlotSettings Read(const std::string& path);
    // Every line as the file holds it, in the local code page with CR LF.
    std::string ToText() const;
    // The set-up dialog's reading: each line that is there, the dialog's own
    // default for each that is not (spacing 300, quality 4, the Plot folder);
    // a quality outside 0-4 reads as 4. False when there is no file.
    static bool ReadForSetup(const std::string& path, CPlotSettings& out);
};

// The file in the program's data folder.
std::string PlotSettingsPath();
// Writes a settings text whole through a temporary file renamed into place,
// so that a failed write leaves the old file as it was. False with the
// reason when it cannot.
bool WritePlotTextFile(const std::string& path, const std::string& text, std::string& error);

// The folder plots are written to: line 12, or the Plot folder of the data
// root when it is empty or begins with ".".
std::string PlotOutputFolder(const CPlotSettings& settings);
