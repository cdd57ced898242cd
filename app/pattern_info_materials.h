// The material count table of the piece information window: a piece's
// materials side by side, each with its pieces per size, in one of four
// layouts chosen by two boxes: one count or one per size, and one count or
// left and right counts. Built from a working copy of the piece's
// materials, read back when the layout changes and, with checks, on Apply.
#pragma once

#include <string>
#include <vector>

#include "model/pattern_material.h"

class CGridCtrl;
class CGStyle;
class CGPattern;

struct CMaterialTableLayout {
    bool perSize = false;     // "各号型份数不相同": one count per size
    bool leftRight = false;   // "左右片份数不同": left and right counts
};

// Errors of reading the table for Apply.
enum : int {
    kMaterialTableOk = 0,
    kMaterialNameTwice = 1,       // a material name occurs twice
    kMaterialUnnamedTwice = 2,    // a second column without a name holds counts
    kMaterialOddForPair = 3,      // a left/right piece with equal halves has an odd count
};

// Whether some material's counts (or left counts) differ between sizes;
// `odd` tells whether some count is odd, `leftRightDiffer` whether some
// left count differs from its right count.
bool CheckMaterialCounts(const std::vector<CPatternMaterial>& list, bool* odd, bool* leftRightDiffer);

// Builds the table in `layout` from `materials`; left counts are shown as
// they are when `leftCountsValid`, else both halves are half the count.
void BuildMaterialTable(CGridCtrl& grid, const CGStyle& style, const std::vector<CPatternMaterial>& materials,
                        CMaterialTableLayout layout, bool leftCountsValid);

// Reads the table built in `layout` before a layout change: the columns
// with a name or a count.
std::vector<CPatternMaterial> ReadMaterialTable(CGridCtrl& grid, const CGStyle& style, CMaterialTableLayout layout);

// Reads the table for Apply into `out`; the last error met (0 for none).
int ReadMaterialTableForApply(CGridCtrl& grid, const CGStyle& style, CMaterialTableLayout layout,
                              std::vector<CPatternMaterial>& out);

// Writes the materials into the piece, new names into the material
// dictionary and the style's colour list (coloured as the colour file has
// them, else white), then merges the style's colours into the colour file.
void WriteMaterialsToPattern(CGPattern& pattern, CGStyle& style, const std::vector<CPatternMaterial>& materials);

// The names the table's name editor offers: the style's materials, then
// the material dictionary's words, each once.
std::vector<std::string> MaterialNameChoices(const CGStyle& style);
