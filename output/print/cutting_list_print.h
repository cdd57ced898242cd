// Printing the cutting list: one page per piece with its data, a picture of
// its base size, fill-in lines for the sewing room and the customer's logo.
// Drawn in 0.1 mm, y down.
#pragma once

#include <string>
#include <vector>

class CGStyle;
class CGPattern;
class CDrawContext;

class CPrintPatternInfoView {
public:
    // allPatterns: every piece that is not a linked twin, else the
    // work-area pieces (also when the style has no such piece).
    // logoPath: the customer logo picture; empty or unreadable: none.
    CPrintPatternInfoView(CGStyle& style, bool allPatterns, std::string pathName, std::string logoPath = {});

    int PageCount() const { return static_cast<int>(pieces.size()); }
    CGPattern* PatternOfPage(int page) const;
    void SetDate(const std::string& date) { fixedDate = date; }
    void DrawPage(CDrawContext& dc, int page);

private:
    void DrawPicture(CDrawContext& dc, CGPattern& piece);

    CGStyle& style;
    std::vector<CGPattern*> pieces;
    std::string pathName;
    std::string fixedDate;
    int logoWidth = 0, logoHeight = 0;
    std::vector<unsigned char> logoPixels;   // 32-bit, rows from the top
    int formLeft = 280, formTop = 140;
};

// The logo beside the program ("DudaraziRU.bmp" in its folder).
std::string CuttingListLogoPath();
// Every page onto A4 pages of a PDF file; false with the reason (also for a
// list without pieces).
bool PrintCuttingListToPdf(CPrintPatternInfoView& view, const std::string& path, std::string& error);
