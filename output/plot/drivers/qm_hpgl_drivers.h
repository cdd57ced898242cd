// HPGL drivers of the maker's own plotters: one joins pen-down moves into
// long instructions while the line turns little, the other lets the plotter
// write labels itself.
#pragma once

#include "output/plot/drivers/hpgl_drivers.h"

// "HPGL_QM", "HPGL_QM1".
class CHPGLQMDriver : public CHpglDriverBase {
public:
    CHPGLQMDriver(CPlotOutFile* out, CDevicePlotDC* context) : CHpglDriverBase(out, context) {}
    int GetExtendedFlag() override { return 1; }
    void SelectPen(int pen, int lineType, double width, double patternLength) override;
    void SetPenColor(int pen, COLORREF colour) override;
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void EndPlotFeed(std::uint32_t value) override;
    void EndPlot() override;
    void FrameAdvanceFeed(int feed) override;
    void FrameAdvance() override;
    void PenUpTo(int x, int y) override;
    void PenDownTo(int x, int y) override;

    // The largest turn at which a point still joins the open instruction.
    double joinAngle = 8 * 3.14159265 / 180;

private:
    void Close();
    int runState = 0;
    CPoint prevPoint, lastPoint;
    int lastY = 0;
};

// "HPGL_QM_MJ".
class CHPGLQMMJDriver : public CHpglDriverBase {
public:
    using CHpglDriverBase::CHpglDriverBase;
    int GetExtendedFlag() override { return 1; }
    void SelectPen(int pen, int lineType, double width, double patternLength) override;
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void EndPlotFeed(std::uint32_t value) override { PutF("PU%d,%d;PG;", static_cast<int>(value), 0); }
    void EndPlot() override { PutF("PU%d,%d;PG;", frameSize.cx, 0); }
    void FrameAdvanceFeed(int feed) override { PutF("PU%d,%d;PG;", feed, 0); }
    void FrameAdvance() override { PutF("PU%d,%d;PG;", frameSize.cx, 0); }
    void PenUpTo(int x, int y) override { PutMove(false, x, y); }
    void PenDownTo(int x, int y) override { PutMove(true, x, y); }
    void TextAt(int x, int y, const std::string& text) override;
};
