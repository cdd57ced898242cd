// The plot and cut output context. The style, its pieces and their elements
// send their geometry here when plotting; each plotter or cutter driver
// implements it for its command language, and the tests record the calls.
// Coordinates are plot units, as ModelToViewXY produces them.
#pragma once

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

    // The closed polyline: Polyline through the points and back to the first.
    // The caller's array is not changed; no points give Polyline with none.
    void Polygon(const CPoint* points, int count);
};
