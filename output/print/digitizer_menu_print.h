// Printing the digitizer board's menu card: a grid of labelled cells
// (digitizing commands, digits, letters, symbols and keys, and the free
// texts of the digitizer settings) on one page.
#pragma once

#include <string>
#include <vector>

class CDrawContext;

class CPrintMenuView {
public:
    int menuRows = 1, menuColumns = 1;
    int menuWidth = 0, menuHeight = 0;   // 0.01 mm
    std::vector<std::string> freeTexts;  // the 56 texts of the free area
    int languageIndex = 0;               // 0 simplified, 1 traditional Chinese, other

    // The text of cell c (0 to 151).
    std::string CellText(int cell) const;
    // Draws on a context in 0.01 mm, y down from the page corner; nothing
    // without a grid size.
    void DrawPage(CDrawContext& dc) const;
};

// The card on one A4 page of a PDF file; false with the reason.
bool PrintDigitizerMenuToPdf(const CPrintMenuView& view, const std::string& path, std::string& error);
