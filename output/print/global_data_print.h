// The global data sheet on paper: title, date and style block, then a
// section per material and size with a row per piece (picture and values)
// and a totals row, page after page, with the page number and the product
// name at the foot. Drawn in 0.1 mm, y down.
#pragma once

#include <string>
#include <vector>

class CGStyle;
class CGPattern;
class CDrawContext;

class CPrintGlobalDataView {
public:
    CPrintGlobalDataView(CGStyle& style, std::string pathName);

    // Inputs, as the global data sheet dialog chooses them.
    std::string title;
    bool allSizes = true;
    int size = 0;                         // the one size when not all
    std::vector<std::string> materials;
    std::string date;                     // empty: today

    // The printable page (0.1 mm): its size and the printer's offsets.
    void BeginPrinting(int pageWidth, int pageHeight, int offsetX, int offsetY);
    int PageCount() const { return pageCount; }
    // The estimate of the pages the sections take.
    int CountPages() const;
    // Draws page p (from 1); pages are drawn in order, or again.
    void DrawPage(CDrawContext& dc, int page);

private:
    struct WalkState {
        int material = 0, size = 0, piece = 0;
    };
    void DrawStyleHeader(CDrawContext& dc);
    void DrawSectionHeader(CDrawContext& dc);
    void DrawPieceRow(CDrawContext& dc, CGPattern& pattern);
    void DrawTotalsRow(CDrawContext& dc);
    void DrawPiecePicture(CDrawContext& dc, CGPattern& pattern, int left, int top, int right, int bottom);

    CGStyle& style;
    std::string pathName;
    std::vector<CGPattern*> pieces;   // not linked twins, in order
    int left = 280, top = 100, width = 1380, height = 2630, rowHeight = 65;
    int y = 100;
    WalkState walk;
    std::vector<WalkState> pageStarts;
    int drawnPage = 0;   // the last page drawn
    int pageCount = 1;
    double netArea = 0, grossArea = 0;
    long long netLength = 0, grossLength = 0;
};

bool PrintGlobalDataToPdf(CPrintGlobalDataView& view, const std::string& path, std::string& error);
