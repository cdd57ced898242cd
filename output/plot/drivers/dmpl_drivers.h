// DMPL plotters: pen-up moves "U", pen-down moves "D", line types "L". Roll
// dialects lay every frame along one roll; sheet dialects start each row of
// frames afresh. Each dialect is a profile of strings.
#pragma once

#include "output/plot/plotter_driver.h"

struct CDmplProfile {
    double unitsPerMM;
    bool roll;
    // SelectPen: 0 always writes the line type, 1 only when it changed,
    // 2 always "L1,\r\n", 3 writes nothing.
    int penRule;
    bool cutToolWritesType;   // SelectCutTool writes "L2,"/"L0," and records nothing
    const char* lineTypes[4];
    const char* header;
    const char* end;          // roll: "%i" x (and x again); sheet: after the advance record
    const char* advance;      // sheet: the frame-advance record ("%i": frame width)
    const char* up;
    const char* down;
};

class CDmplDriver : public CPlotterDriver {
public:
    CDmplDriver(CPlotOutFile* out, CDevicePlotDC* context, const CDmplProfile& profile)
        : CPlotterDriver(out, context), profile(profile) {
        pen = -1;
        lineType = -1;
        width = -1.0;
    }
    double GetUnitsPerMM() override { return profile.unitsPerMM; }
    void SelectCutTool(int pen, int lineType, double width, double patternLength) override;
    void SelectPen(int pen, int lineType, double width, double patternLength) override;
    void SetPenColor(int pen, COLORREF colour) override {
        if (pen >= 0) CPlotterDriver::SetPenColor(pen, colour);
    }
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void FrameAdvance() override;
    void EndPlot() override;
    void PenUpTo(int x, int y) override { PutF(profile.up, x + frameOffsetX, y); }
    void PenDownTo(int x, int y) override { PutF(profile.down, x + frameOffsetX, y); }

private:
    const CDmplProfile& profile;
    int frameOffsetX = 0;
    int rollLength = 0;
};

const CDmplProfile* DmplProfileOf(const std::string& typeName);
