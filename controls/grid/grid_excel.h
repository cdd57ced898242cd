// Workbook files for the grid: an .xlsx written with libxlsxwriter (into a
// temporary file renamed over the target, so a failed export never removes
// the user's file), and the first worksheet of an .xlsx (libzip and an XML
// reader) or an .xls (libfreexl) read as a table of texts.
#pragma once

#include <string>
#include <vector>

using GridTextTable = std::vector<std::vector<std::string>>;

// The worksheet name of exported tables.
inline constexpr const char* kGridExcelSheetName = "SolvExcel";
// Limits of what an import accepts: cells of the table it builds, and the
// uncompressed size of one part of an .xlsx package.
inline constexpr long long kGridExcelMaxCells = 4'000'000;
inline constexpr long long kGridExcelMaxPartBytes = 256LL * 1024 * 1024;

// Writes the rows into the first worksheet; false with a reason on failure.
bool WriteGridWorkbook(const std::string& path, const GridTextTable& rows, std::string* error);
// Reads the first worksheet, every row from the second one on, each with the
// same number of texts; numbers are formatted by the display precision.
bool ReadGridWorkbook(const std::string& path, int displayPrecision, GridTextTable* rows, std::string* error);
// A worksheet number as the grid shows it: "%.2f" unless the precision is 1,
// 10, 1000 or 10000, then the trailing zeros and point cut.
std::string FormatGridExcelNumber(double value, int displayPrecision);
