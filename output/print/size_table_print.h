// Printing the style's size table: a header block on the first page, the
// grid of rows by sizes over as many column pages and row bands as needed
// (five sizes a page; few sizes and many rows side by side in blocks), and
// the page count under every page. Drawn in 0.1 mm, y down.
#pragma once

#include <string>

class CGStyle;
class QPagedPaintDevice;
class CDrawContext;

class CPrintSizeTableView {
public:
    // pathName: the document's file, shown in the header.
    CPrintSizeTableView(const CGStyle& style, std::string pathName);

    // Pages across the sizes and down the rows; at least one.
    int ColumnPages() const { return columnPages; }
    int PageCount() const { return pageCount; }
    int Blocks() const { return blocks; }
    // The first size and first row that page p (from 1) shows.
    int FirstSizeOf(int page) const;
    int FirstRowOf(int page) const;
    // The date of the header ("%i-%i-%i"); empty: today.
    void SetDate(const std::string& date) { fixedDate = date; }

    void DrawPage(CDrawContext& dc, int page);

private:
    void DrawHeader(CDrawContext& dc);
    void DrawTable(CDrawContext& dc, int page);
    void DrawFooter(CDrawContext& dc, int page);
    std::string SizeHeader(int size) const;

    const CGStyle& style;
    std::string pathName;
    std::string fixedDate;
    int sizes = 0, rows = 0;
    int blocks = 1;
    int columnPages = 1;
    int pageCount = 1;
    int tableLeft = 280, tableTop = 140;
    int cursorY = 140;
};

// Prints every page onto A4 pages of a PDF file; false with the reason.
// Prints every page of the table on a printer or PDF writer.
bool PrintSizeTableOnDevice(CPrintSizeTableView& view, QPagedPaintDevice& target);
bool PrintSizeTableToPdf(CPrintSizeTableView& view, const std::string& path, std::string& error);
