// The base of every plotter and cutter driver. The plot context hands it
// frame-relative device coordinates (y already turned) and the driver writes
// the commands of its device family into the plot file at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

class CPlotOutFile;
class CDevicePlotDC;

// A notch a cutter queues until its knife passes: kind and six device points.
struct CPlotNotchRecord {
    int kind = 0;
    CPoint p[6];
};

class CPlotterDriver {
public:
    CPlotterDriver(CPlotOutFile* out, CDevicePlotDC* context) : out(out), context(context) {}
    virtual ~CPlotterDriver() = default;
    CPlotterDriver(const CPlotterDriver&) = delete;
    CPlotterDriver& operator=(const CPlotterDriver&) = delete;

    virtual int IsCutter() { return 0; }
    virtual std::string GetName() { return {}; }
    virtual int GetExtendedFlag() { return 0; }
    virtual int IsKnifePlotter() { return 0; }
    virtual void SelectCutTool(int pen, int lineType, double width, double patternLength);
    virtual void SelectAltTool(int pen, int lineType, double width, double patternLength);
    virtual void SelectPen(int pen, int lineType, double width, double patternLength);
    virtual void SetPenColor(int pen, COLORREF colour);
    virtual void BeginPlot(int frameWidth, int frameHeight, int pen);
    virtual void BeginVariablePlot(int width, int height, int advance);
    virtual void EndPlotFeed(std::uint32_t packedSize);
    virtual void EndPlot() {}
    virtual int BeginFrame(int frameWidth, int frameHeight, int pen);
    virtual void BeginVariableFrame(int width, int height, int advance);
    virtual void FrameAdvanceFeed(int feed) { frameSize.cx = feed; }
    virtual void FrameAdvance() {}
    virtual void ReservedHook() {}
    virtual void PenUpTo(int /*x*/, int /*y*/) {}
    virtual void PenDownTo(int /*x*/, int /*y*/) {}
    virtual void TextAt(int /*x*/, int /*y*/, const std::string& /*text*/) {}
    virtual void PlotImage(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, int /*x3*/, int /*y3*/, int /*x4*/,
                           int /*y4*/, int /*flag*/, int /*colour*/, int /*width*/, int /*height*/, int /*stride*/,
                           int /*pixelFormat*/, const std::uint8_t* /*bits*/) {}
    virtual void DrillAt(int /*x*/, int /*y*/, int /*kind*/, int /*size*/) {}
    virtual void AddNotch(int /*kind*/, const CPoint* /*sixPoints*/) {}
    virtual double GetUnitsPerMM() { return 0.0; }
    virtual void CutterText(int /*x*/, int /*y*/, const std::string& /*text*/) {}
    virtual void PauseAt(int /*x*/, int /*y*/) {}
    virtual void PieceNumber(int /*number*/) {}
    virtual void KnifeUp() {}

    void SetPageRange(int first, int last) {
        firstPage = first;
        lastPage = last;
        pageCounter = first - 1;
    }
    void SetFrameSize(int cx, int cy) { frameSize = CSize(cx, cy); }
    void SetPageGrid(int x, int y) {
        pagesX = x;
        pagesY = y;
    }
    void SetOption14(int value) { option14 = value; }
    int IsCutToolSelected() const { return cutToolSelected; }
    // 1 with the colour last set when pen > 0 and no pen was selected since.
    int GetPenColor(int pen, COLORREF* colourOut) const;
    void TextAtCStr(int x, int y, const char* text) { TextAt(x, y, text ? std::string(text) : std::string()); }
    // Half away from zero, clamped to the int range.
    static int RoundToInt(double v);
    // The point of segment AB nearest P when it lies within the tolerance.
    static int SnapToSegment(CPoint p, double tolerance, CPoint a, CPoint b, CPoint* out);

    // The recorded pen state and frame, readable by the plot context.
    int CurrentPen() const { return pen; }
    int CurrentLineType() const { return lineType; }
    double CurrentWidth() const { return width; }
    double CurrentPatternLength() const { return patternLength; }
    CSize FrameSize() const { return frameSize; }
    int PageCounter() const { return pageCounter; }
    void SetStrokeTextActive(int on) { strokeTextActive = on; }

protected:
    // Writes the text to the plot file as it is.
    void Put(const std::string& text);
    // printf into a text and Put it.
    void PutF(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void RecordPen(int p, int type, double w, double pattern) {
        pen = p;
        lineType = type;
        width = w;
        patternLength = pattern;
        cutToolSelected = 0;
        colourDirty = 1;
    }

    CPlotOutFile* out;
    CDevicePlotDC* context;
    int lineType = -1;
    int pen = 0;
    double width = -1.0;
    double patternLength = 0.0;
    COLORREF colour = 0;
    int colourDirty = 0;
    int strokeTextActive = 0;
    CSize frameSize;
    int pageCounter = -1;
    int pagesX = 0, pagesY = 0;
    int firstPage = 0, lastPage = 0;
    int option14 = 0;
    std::vector<CPlotNotchRecord> notches;
    int cutToolSelected = 0;
    std::string scratch;
};
