// The driver of the maker's plotter that reads a binary plot file: byte-coded
// records (moves, lines, pens, text with its font, raster images) packed into
// scrambled 256-byte blocks behind a short header. The plot context gives it
// one frame for the whole plot.
#pragma once

#include <cstdint>
#include <vector>

#include "output/plot/plotter_driver.h"

class CQMPlotFileDriver : public CPlotterDriver {
public:
    CQMPlotFileDriver(CPlotOutFile* out, CDevicePlotDC* context) : CPlotterDriver(out, context) {
        pen = -1;
        lineType = -1;
        width = -1.0;
    }
    double GetUnitsPerMM() override { return 40.0; }
    int GetExtendedFlag() override { return 1; }
    void SelectPen(int pen, int lineType, double width, double patternLength) override;
    void SetPenColor(int, COLORREF) override {}
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void EndPlot() override;
    void EndPlotFeed(std::uint32_t value) override;
    void FrameAdvance() override;
    void FrameAdvanceFeed(int feed) override;
    void PenUpTo(int x, int y) override { PointRecord(0xB5, x, y); }
    void PenDownTo(int x, int y) override { PointRecord(0x3D, x, y); }
    void TextAt(int x, int y, const std::string& text) override;
    void PlotImage(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int flag, int colour, int width,
                   int height, int stride, int pixelFormat, const std::uint8_t* bits) override;

private:
    void Byte(std::uint8_t b) { pending.push_back(b); }
    void Int(std::int32_t v);
    void Real(double v);
    void PointRecord(std::uint8_t code, int x, int y);
    // Packs whole blocks of pending bytes into the file; after EndPlot the
    // rest is padded to a block.
    void Flush();

    std::vector<std::uint8_t> pending;
    bool firstBlock = true;
    bool padToBlock = false;
};
