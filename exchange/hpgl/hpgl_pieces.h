// Plot files read as pieces of a style: every piece group becomes a piece
// with its outline, cut-outs, inner lines, notches from the marks found,
// drill holes from the cutter's point marks, and texts.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/hpgl/hpgl_import.h"

class CGStyle;
class CGPattern;

struct HpglImportOptions {
    double unit = 0.025;      // millimetres per plotter unit: 0.025, 0.1 or 0.0254
    double spacingMM = 0.0;   // least gap between sizes plotted side by side
    int branch = kHpglPlotFile;
};

// True for the first bytes of an HPGL plot: an escape sequence or one of the
// commands a plot starts with.
bool ProbeHpglFile(const std::uint8_t* bytes, std::size_t size);
// Reads the plot and appends one piece per piece group to out. False with a
// reason when the file cannot be opened, is no plot, or holds no piece.
bool ReadHpglPlot(const std::string& path, const HpglImportOptions& options, CGStyle& out, std::string& error);

// The pieces of an import's result, placed so that the plot's top left
// corner lies at the origin; y is turned over so that the pieces look as
// they were plotted. Groups with points beyond the drawing range are left
// out; returns the number of pieces built.
int BuildHpglPieces(const CHpglImport& import, double unit, CGStyle& style);
CGPattern* BuildHpglPattern(const CHpglResultGroup& group, double scale, CPoint origin, CGStyle& style);
