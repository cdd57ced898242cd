// The plotter types by name: which driver plots each, and how the plot
// context sizes its frames for it.
#pragma once

#include <memory>
#include <string>

class CPlotterDriver;
class CPlotOutFile;
class CDevicePlotDC;

// The driver for the type name (compared exactly), or null for a name no
// driver serves.
std::unique_ptr<CPlotterDriver> CreatePlotterDriver(const std::string& typeName, CPlotOutFile* out,
                                                    CDevicePlotDC* context);
// 1 for the cutting-table types whose files end in ".cut".
int PlotTypeWritesCutFile(const std::string& typeName);
// 1 when the type's driver is a cutting table (its plot is the cutting pass).
int PlotTypeIsCutter(const std::string& typeName);
// 1 when the type's driver is a knife plotter.
int PlotTypeIsKnifePlotter(const std::string& typeName);
