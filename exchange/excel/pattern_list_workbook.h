// The pattern list as a workbook (.xlsx): one worksheet with three title
// rows, a row of column heads and a row per piece, the columns being items
// of piece information chosen by the user, optionally with a small picture
// of each piece.
#pragma once

#include <string>
#include <vector>

class CGStyle;
class CGPattern;

// The items of piece information, by the string-table id of their caption,
// in the order the dialog offers them.
constexpr int kPatternListItemIds[25] = {20385, 20386, 20387, 20388, 20389, 20390, 20391, 20392, 20393,
                                         20394, 20395, 20396, 20397, 20398, 20399, 20400, 20401, 20402,
                                         20412, 20413, 20403, 20404, 20405, 20406, 20407};
// The picture item: no text, a picture of the piece.
constexpr int kPatternListPictureId = 20407;
// String-table ids of the sheet's fixed texts.
constexpr int kIdsPatternListSheet = 20384;
constexpr int kIdsPatternListSerial = 20408;
// Row heights in points: the title row and a row with a picture.
constexpr double kPatternListTitleHeight = 40;
constexpr double kPatternListPictureHeight = 28;

struct CPatternListRequest {
    std::string sheetName;
    std::vector<int> columns;    // item ids in column order
    int size = 0;                // the size whose values are listed
    bool allPieces = true;       // false: the pieces in the work area
    int displayUnit = 2;         // unit and precision of lengths
    int precision = 10;
    std::string dateText;        // today, "%i-%i-%i"
};

// The cell text of one item for the piece in the size; empty for an id
// outside the list.
std::string PatternListCellText(int id, CGPattern* pattern, int size, int unitsPerMM, int displayUnit, int precision);
// Column letters: 1 "A" .. 26 "Z", 27 "AA", 702 "ZZ".
std::string PatternListColumnName(int n);

// Writes the workbook to path through a temporary file beside it, so that a
// failure keeps the file that was there. False with error set on failure.
bool WritePatternListWorkbook(CGStyle& style, const CPatternListRequest& request, const std::string& path,
                              std::string& error);
