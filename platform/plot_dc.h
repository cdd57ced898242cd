// The plot and cut output context. The style, its pieces and their elements
// send their geometry here when plotting; each plotter or cutter driver
// implements it for its command language, and the tests record the calls.
// Coordinates are plot units, as ModelToViewXY produces them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

class CPlotDC {
public:
    virtual ~CPlotDC() = default;

    // Makes the point the current position.
    virtual void DoMoveTo(int x, int y) = 0;
    // Draws from the current position to the point, which becomes current.
    virtual void DoLineTo(int x, int y) = 0;
    // The open polyline through the points in array order; the caller keeps
    // the array.
    virtual void Polyline(const CPoint* points, int count) = 0;
    // Line type, width and pattern length (both in mm) of a pen.
    virtual void SetPen(int pen, int lineType, double widthMM, double patternLengthMM) = 0;
    virtual void SetPenColor(int pen, COLORREF colour) = 0;
    // Selects the pen as a knife that cuts along the lines that follow
    // (line type, width and pattern length as SetPen). A device without a
    // knife draws them with the pen instead.
    virtual void SetPenClipMode(int pen, int lineType, double widthMM, double patternLengthMM) {
        SetPen(pen, lineType, widthMM, patternLengthMM);
    }
    // The font of TextOut: height in plot units, the text angle is the
    // escapement in tenths of a degree. A device without text writes none.
    virtual void SetFont(const LOGFONT& /*font*/) {}
    virtual void TextOut(int /*x*/, int /*y*/, const std::string& /*text*/) {}
    // Nonzero when the driver writes texts with the program's stroke fonts
    // (it has no font of its own); callers then fit a text's plotted width
    // to the box they measured on screen.
    virtual int UsesStrokeFont() const { return 0; }
    // Extent of a text in the plot's stroke font at the height (plot units,
    // sign ignored): the widest line and the line count times the height, in
    // the units of the height. lineCount (may be null) receives the number
    // of lines. Without a driver's font metrics a character is taken as half
    // the height wide, a character beyond ASCII as the full height.
    virtual CSize GetTextExtent(const std::string& text, int height, int* lineCount = nullptr) const;

    // A 32-bit ARGB bitmap plotted into the quadrilateral of the four corners
    // (plot units): corner 1 at the image's top left, corner 2 bottom left,
    // corner 3 top right, corner 4 bottom right. With transparent set, pixels
    // of the key colour are left out. Rows run from the top, stride bytes
    // apart, each pixel blue, green, red, alpha; the caller keeps them valid
    // during the call. A driver without raster output plots nothing.
    virtual void DrawBitmap(const CPoint& /*corner1*/, const CPoint& /*corner2*/, const CPoint& /*corner3*/,
                            const CPoint& /*corner4*/, bool /*transparent*/, COLORREF /*keyColour*/,
                            int /*width*/, int /*height*/, int /*stride*/, int /*pixelFormat*/,
                            const std::uint8_t* /*rows*/) {}

    // Nonzero for a cutting table. Its knife cuts every line, and the
    // pieces hand their notches and tool drill holes to it as records
    // (AddNotch, DrillAt) in place of lines.
    virtual int IsCutter() const { return 0; }
    // A hole of the cutter's drill tool kind (2, 3 or 5) at the point; size
    // is its radius in plot units. A device without drill tools makes none.
    virtual void DrillAt(int /*x*/, int /*y*/, int /*kind*/, int /*size*/) {}
    // A notch for the cutter to cut where its knife passes points[0]: [0] the
    // notch's point on the line, [1] its inner end, [2] and [3] the corners
    // of its mouth, [4] the inner corner beside [3], [5] the one beside [2].
    // A device without notch records makes none.
    virtual void AddNotch(int /*kind*/, const CPoint* /*sixPoints*/) {}

    // The closed polyline: Polyline through the points and back to the first.
    // The caller's array is not changed; no points give Polyline with none.
    void Polygon(const CPoint* points, int count);
};
