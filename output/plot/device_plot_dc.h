// The plot output context: what the model plots goes through here to one
// plotter or cutter driver and into one plot file. It maps plot units to
// corrected device units, divides the drawing into a grid of frames and
// clips every line to the current frame, so that the caller redraws the
// whole drawing once per page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "output/plot/plot_out_file.h"
#include "output/plot/plot_settings.h"
#include "output/plot/plot_stroke_font.h"
#include "output/plot/plotter_driver.h"
#include "platform/plot_dc.h"

// What a plot job asks for, besides plotset.ini.
struct CPlotContextArgs {
    int outlineText = 0;          // nonzero: outline text for the whole plot
    double widthMM = 0;           // drawing length along x
    double heightMM = 0;          // drawing size across
    int toFile = 1;               // 1: name is the drawing's name, the file goes to the plot folder
                                  // (or to the port the folder names)
    std::string name;             // else the full path to write
    double bridgeLengthMM = 0;    // knife cutting
    double cutLengthMM = 0;
    double bridgePatternMM = 0;
    int lineStyleMode = 0;        // 0 driver line types, 1 drawn dashes, 2 drawn octagons
    double dashLengthMM = 0;
    double gapLengthMM = 0;
    std::string outputFolder;     // empty: the settings' folder
    std::string fontFolder;       // empty: the data folder
    int languageCode = 1;         // interface language (2 traditional Chinese)
};

class CDevicePlotDC : public CPlotDC {
public:
    // A context ready for its first page, or null with the reason: an
    // unknown plotter type ("Plot type error!"), no page grid (zero frame
    // length, paper width, correction), nothing to plot, or a plot file that
    // cannot be created.
    static std::unique_ptr<CDevicePlotDC> Create(const CPlotSettings& settings, const CPlotContextArgs& args,
                                                 std::string& error);
    ~CDevicePlotDC() override;

    // ---- Queries ----
    int IsCutter() const override { return driver->IsCutter(); }
    int IsKnifePlotter() const { return driver->IsKnifePlotter(); }
    double GetUnitsPerMM() const { return units; }
    int UsesStrokeFont() const override { return outlineTextIni == 0 && outlineTextArg == 0 ? 1 : 0; }
    std::string GetDriverName() const { return driver->GetName(); }
    int GetExtendedFlag() const { return driver->GetExtendedFlag(); }
    int GetTotalPages() const { return totalPages; }
    void GetPageLayout(int& x, int& y, double& frameLengthMM, double& frameHeightMM) const;
    CSize GetExtentMM() const;
    void GetCorrection(double& along, double& across) const;
    int IsOutlineTextOffInIni() const { return outlineTextIni == 0 ? 1 : 0; }
    void SetLineStyleMode(int mode) { lineStyleMode = mode; }
    int GetLineStyleMode() const { return lineStyleMode; }
    void ReservedHook() { driver->ReservedHook(); }
    const std::string& GetOutputName() const { return outName; }
    // True when the plot made its file (a regular file that did not exist),
    // so that a failed plot may take it away again.
    bool CreatedNewFile() const { return createdNewFile; }
    CPlotterDriver* Driver() const { return driver.get(); }
    CSize PageSize() const { return pageSize; }
    CSize Extent() const { return extent; }
    int PagesX() const { return pagesX; }
    int PagesY() const { return pagesY; }

    // ---- Mapping ----
    CPoint Map(CPoint plot) const;
    CPoint Unmap(CPoint device) const;
    // A plot point as the driver receives it: mapped, frame-relative, y turned.
    CPoint ToDriver(CPoint plot) const;

    // ---- Pages and frames ----
    void NewPage(int pen);
    void BeginPageRect(const CRect& rect, int first, int pen);
    void EndPage();
    void EndPageFeed(int feed, int last);
    void BeginVariableFrame(int width, int height, int advance, int first);
    void EndVariableFrame(int last);
    int TestRectInPage(int left, int top, int right, int bottom, int* offset) const;
    void SetPageRect(const CRect& r) { pageRect = r; }
    void SetPageRange(int first, int last);
    CRect GetPageRect(int index) const;
    CRect GetPageRectWorld(int index) const;
    // The page the last NewPage began, in the coordinates the plot is given.
    CRect GetCurrentPageRectWorld() const { return GetPageRectWorld(pageCounter - 1); }
    // Closes the plot file, reporting a failed flush (CPlotWriteError).
    void Finish() { outFile.Close(); }

    // ---- Drawing ----
    void SetPen(int pen, int lineType, double widthMM, double patternLengthMM) override;
    void SetPenClipMode(int pen, int lineType, double widthMM, double patternLengthMM) override;
    void SetPenAltMode(int pen, int lineType, double widthMM, double patternLengthMM);
    int GetCurrentPen() const { return driver->CurrentPen(); }
    void SetPenColor(int pen, COLORREF colour) override { driver->SetPenColor(pen, colour); }
    void MoveTo(int x, int y) { DoMoveTo(x, y); }
    void LineTo(int x, int y) { DoLineTo(x, y); }
    void DoMoveTo(int x, int y) override;
    void DoLineTo(int x, int y) override;
    void Polyline(const CPoint* points, int count) override;
    void PolylineFromList(const CPointList& points);
    // The polyline in a pattern of drawn and skipped phases over a period
    // (mm): kind 1 dashes, 2 dots, 3 dash-dot; a period under 10 plot units
    // or another kind draws it plain.
    void PolylinePatterned(const CPoint* points, int count, int kind, double periodMM);
    void PolygonFromList(const CPointList& points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Circle(int cx, int cy, int radius);
    void Ellipse(int left, int top, int right, int bottom);
    void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    void DrillAt(int x, int y, int kind, int size) override;
    void AddNotch(int kind, const CPoint* sixPoints) override;
    void CutterText(int x, int y, const std::string& text);
    void PauseAt(int x, int y);
    void PieceNumber(int number) { driver->PieceNumber(number); }
    void KnifeUp() { driver->KnifeUp(); }
    void DrawBitmap(const CPoint& c1, const CPoint& c2, const CPoint& c3, const CPoint& c4, bool transparent,
                    COLORREF key, int width, int height, int stride, int pixelFormat,
                    const std::uint8_t* rows) override;

    // ---- Text ----
    void SetFont(const LOGFONT& font) override;
    void TextOut(int x, int y, const std::string& text) override;
    CSize GetTextExtent(const std::string& text, int height, int* lineCount = nullptr) const override;
    int TextHeight() const { return textHeight; }
    const LOGFONT& CurrentFont() const { return logFont; }
    double TextAngle() const { return textAngle; }

private:
    CDevicePlotDC() = default;
    bool Build(const CPlotSettings& settings, const CPlotContextArgs& args, std::string& error);
    bool OpenOutput(const CPlotSettings& settings, const CPlotContextArgs& args, std::string& error);
    CPoint Relative(CPoint plot) const;
    int TurnY(int y) const { return pageSize.cy + nearMargin - y; }
    void HandPenOver();
    void ChangePen(int mode, int p, int type, double w, double pattern);
    void DrawJoinMarks();
    void DrawJoinMark(const CRect& deviceRect);
    // Knife cutting and drawn line types.
    void CutRuns(const CPoint* points, int count);
    void CutRunWithBridges(std::vector<CPoint> run);
    void DrawLineTypes(const CPoint* points, int count);
    void DrawOctagon(CPoint centre, double radius);
    // Stroke text.
    void StrokeText(int x, int y, const std::string& text);
    // Thai text (interface language 4) on the cell U with divisor c.
    void ThaiStrokeText(int x, int y, const std::string& text, double U, double c);
    void InterpretShape(const std::vector<std::uint8_t>& bytes, CPoint origin, int textX, int textY, double scale,
                        double cellHeight, double divisor);

    std::string typeName;
    CSize pageSize, extent;
    int firstPage = 0, lastPage = 0;
    std::unique_ptr<CPlotterDriver> driver;
    int yShift = 0;
    int orientation = 1;
    int farMargin = 0, nearMargin = 0;
    int pagesY = 0;
    int penChanged = 0;
    int pen = 0, lineType = 0;
    double width = 0, patternLength = 0;
    int penMode = 0;
    int totalPages = 0;
    int pageCounter = 0;
    int pagesX = 0;
    int textHeight = 50;
    int toFile = 0;
    double textAngle = 0;
    CPoint penPos;
    CRect pageRect;
    int extraLength = 0;
    int joinMarkInterval = 0;
    CPlotOutFile outFile;
    std::string outName;
    bool createdNewFile = false;
    int outlineTextIni = 0, outlineTextArg = 0;
    CPoint curPos;
    double xCorr = 1, yCorr = 1;
    double bridgeLength = 0, cutLength = 0, bridgePattern = 0;
    int lineStyleMode = 0;
    double dashLength = 0, gapLength = 0;
    LOGFONT logFont;
    int driverText = 0;
    double units = 0;
    CStrokeFontSet fonts;
    int languageCode = 1;
    // The program's UTF-8 text as the stroke fonts and the plot file hold
    // it: Big5 for traditional Chinese (language 2), else GB18030.
    std::string ToFontBytes(const std::string& utf8) const;
};
