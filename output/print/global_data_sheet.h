// The global data sheet: every piece of the style by material and size with
// its count, notches, drill holes, net and gross area and perimeter and a
// small picture, written as an Excel workbook (.xlsx).
#pragma once

#include <string>
#include <vector>

class CGStyle;
class CGPattern;

// The choices of the global data sheet dialog.
struct CGlobalDataSheetChoice {
    std::string formName;   // title and worksheet name
    bool allSizes = true;
    int size = 0;
    bool allMaterials = true;
    std::string material;   // when not all materials
    std::string pathName;   // the document's file
    std::string date;       // "%i-%i-%i"; empty: today
};

// The distinct material names of the pieces that are not linked twins, in
// order of first use, compared exactly.
std::vector<std::string> StyleMaterialList(const CGStyle& style);
// The piece count of the pattern's first material of the name (its first
// per-size count); 0 without such a material.
int PatternMaterialCount(const CGPattern& pattern, const std::string& material);
// Elements of the size whose type code is exactly the code.
int CountSizeElementsOfType(const CGPattern& pattern, int size, int typeCode);

// Writes the workbook; a path ending in ".xls" is written as ".xlsx" (the
// workbook format this program writes). pathOut receives the file written.
// False with the reason; nothing is left behind on failure. The pictures go
// into the workbook from memory: no picture file is written anywhere.
bool ExportGlobalDataSheet(CGStyle& style, const CGlobalDataSheetChoice& choice, const std::string& path,
                           std::string& pathOut, std::string& error);
