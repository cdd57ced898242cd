// Printing the work area: the pieces in the chosen sizes (overlapped or side
// by side) and the style's structure lines, fitted onto one page inside its
// margins, drawn in tenths of a millimetre with y running down.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class CGPattern;
class CGStyle;
class QPagedPaintDevice;
class CDrawContext;

// The choices of the pattern print dialog, kept for the program's run.
struct PrintPatternSettings {
    double marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;   // mm
    int printBorder = 1;
    int sizeMode = 1;          // 0 actual size, 1 fit on a page, 2 print scale
    double printScale = 1.0;
    int overlapSizes = 1;      // 1 sizes on top of each other, 0 side by side
    int selectedOnly = 0;
    int outputBitmap = 0;
};

// The main window's display switches the print follows.
struct PrintDisplaySwitches {
    bool showPieces = true;
    bool showStructureLines = true;
    bool showVariableNotes = true;
};

// The printer page: resolution and the drawable size in device pixels.
struct PrintPageDevice {
    double dpiX = 300, dpiY = 300;
    int width = 0, height = 0;   // HORZRES, VERTRES
};

class CPrintPatternView {
public:
    CPrintPatternView(CGStyle& style, const PrintPatternSettings& settings, std::vector<int> sizeFlags,
                      PrintDisplaySwitches display = {});

    // Something to print: shown pieces in the work area with a chosen size,
    // or visible structure lines.
    bool HasContent() const;
    // Lays the content out on the page (scale and origin).
    void BeginPrinting(const PrintPageDevice& device);
    // Lays the content out on a picture at `scale` (paper length per model
    // length) and `dpi`: the content's extent and 3 mm about it. Gives the
    // picture's size in pixels; false when there is nothing to draw.
    bool BeginPicture(double scale, int dpi, int& widthPx, int& heightPx);
    // Only these pieces (the selected ones), instead of every work-area piece.
    void SetPieces(std::vector<const CGPattern*> pieces) { onlyPieces = std::move(pieces); usePieces = true; }
    // Draws the page on a context whose units are 0.1 mm from the printable
    // area's corner, y down.
    void DrawPage(CDrawContext& dc);

    double DrawScale() const { return drawScale; }
    CPoint PageOrigin() const { return CPoint(pageOriginX, pageOriginY); }
    CRect PieceExtent() const { return pieceExtent; }
    // The border rectangle (0.1 mm) of the area inside the margins.
    CRect BorderRect() const;

private:
    bool Flagged(int size) const { return size >= 0 && size < static_cast<int>(sizeFlags.size()) && sizeFlags[size]; }
    bool HasVisibleStructure() const;
    bool Chosen(const CGPattern* p) const;
    // The extent of the content (structure lines and chosen sizes of the
    // chosen pieces) and its width and height with the sizes side by side.
    CRect MeasureContent(long long& w, long long& h);
    int SharedGrainLineSize(const CGPattern& pattern) const;

    CGStyle& style;
    PrintPatternSettings settings;
    std::vector<int> sizeFlags;
    PrintDisplaySwitches display;
    PrintPageDevice device;
    int pageOriginX = 0, pageOriginY = 0;
    CRect structureExtent, pieceExtent;
    int printableWidth = 0, printableHeight = 0;
    double drawScale = 1.0;
    double paperUnitsPerMM = 10.0;
    std::vector<const CGPattern*> onlyPieces;
    bool usePieces = false;
};

// Prints the view onto one A4 page of a PDF file; false with the reason.
// Prints the view's page on a printer or PDF writer; false when the device
// cannot be painted on.
bool PrintPatternsOnDevice(CPrintPatternView& view, QPagedPaintDevice& target);
bool PrintPatternsToPdf(CPrintPatternView& view, const std::string& path, std::string& error);
// Writes the content as a bitmap file at `scale` and `dpi` (replacing the
// file only once the picture is complete); false with the reason.
bool WritePatternBitmap(CPrintPatternView& view, double scale, int dpi, const std::string& path, std::string& error);
