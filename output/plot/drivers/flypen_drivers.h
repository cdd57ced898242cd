// FlyPen plotters: a binary stream of a header with the frame size, one-byte
// pen and line-type codes and point records with 24-bit coordinates, in
// 0.1 mm.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "output/plot/plotter_driver.h"

class CFlyPenDriver : public CPlotterDriver {
public:
    CFlyPenDriver(CPlotOutFile* out, CDevicePlotDC* context) : CPlotterDriver(out, context) {
        pen = -1;
        lineType = -1;
        width = -1.0;
    }
    double GetUnitsPerMM() override { return 10.0; }
    void SelectPen(int pen, int lineType, double width, double patternLength) override;
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void FrameAdvance() override;
    void EndPlot() override;
    void PenUpTo(int x, int y) override;
    void PenDownTo(int x, int y) override;

protected:
    // The header's closing bytes, and whether the stream restarts its header
    // after a few drawn points.
    virtual void PutHeaderTail();
    virtual bool Restarts() const { return true; }
    void Bytes(std::initializer_list<std::uint8_t> bytes);
    void PutHeaderStart(int w, int h);
    void PutPoint(int x, int y);

    int penDown = 0;
    int sentLineType = -1;
    int drawCount = 0;
};

class CTraceFlyPenDriver : public CFlyPenDriver {
public:
    using CFlyPenDriver::CFlyPenDriver;

protected:
    void PutHeaderTail() override;
    bool Restarts() const override { return false; }
};

// ACCUPLOT: HPGL text in check-summed packets of 99 bytes.
class CAccuPlotDriver : public CPlotterDriver {
public:
    CAccuPlotDriver(CPlotOutFile* out, CDevicePlotDC* context) : CPlotterDriver(out, context) {
        pen = -1;
        lineType = -1;
        width = -1.0;
    }
    double GetUnitsPerMM() override { return 1000.0 / 25.4; }
    void SelectPen(int pen, int lineType, double width, double patternLength) override;
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void FrameAdvance() override;
    void EndPlot() override;
    void PenUpTo(int x, int y) override;
    void PenDownTo(int x, int y) override;

    // Appends to the packet text and writes every full packet.
    void Queue(const std::string& text);
    // Queue, then writes what is left as one short packet.
    void Send(const std::string& text);

private:
    void PutPacket(const std::string& text);
    std::string packetText;
};
