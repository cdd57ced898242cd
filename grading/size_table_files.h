// Files of the size editor: size grading files (".SML", read), size table
// files (".siz", read and written), a workbook's cells turned into a table,
// the step value file and the size colour file.
//
// ".siz" values are written as millimetres (the format records no unit),
// so a file reads the same whatever unit is displayed; files written with
// display-unit texts by older programs read as millimetres.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "grading/size_table.h"
#include "model/style_records.h"

inline constexpr std::int32_t kSizeTableFileMagic = -2008;
inline constexpr std::int32_t kSizeTableFileVersion = 200;
// Bounds on what a size file may declare.
inline constexpr int kSizeFileMaxSizes = 1000;
inline constexpr int kSizeFileMaxColumns = 1000;
inline constexpr int kSizeFileMaxGroups = 1000;
inline constexpr int kSizeColourListMax = 100;

// 1 with the table replaced; 0 with the table unchanged.
int ReadSizeGradingFile(const std::filesystem::path& path, int unitsPerMM, const CSizeTextUnit& unit,
                        CSizeTable& table);
int ReadSizeGradingBytes(const std::vector<std::uint8_t>& bytes, int unitsPerMM, const CSizeTextUnit& unit,
                         CSizeTable& table);
// Writes through a temporary file; 0 when it could not be written (the old
// file stays). Blank lines and groups without lines are left out.
int WriteSizeTableFile(const std::filesystem::path& path, const CSizeTable& table, int unitsPerMM,
                       const CSizeTextUnit& unit);
int ReadSizeTableFile(const std::filesystem::path& path, int unitsPerMM, const CSizeTextUnit& unit,
                      CSizeTable& table);

// Rows of a workbook's first sheet after its first row: group names, size
// names, then one row per measurement (cell 0 its name). Sizes go to the
// group named in their own column. 0 when there is no usable row.
int BuildSizeTableFromSheet(const std::vector<std::vector<std::string>>& rows, const CNamedColorList& colours,
                            CSizeTable& table);
// The table as rows for a workbook, the layout the sheet reader takes.
std::vector<std::vector<std::string>> SizeTableToSheet(const CSizeTable& table);

// Ten step texts from "SDValue.d00" (lines 2, 4, ... in 1/100 mm); defaults
// 5 mm, 10 mm, ... 50 mm.
std::vector<std::string> LoadStepTexts(const std::filesystem::path& stepFile, const CSizeTextUnit& unit);
void LoadSizeColors(const std::filesystem::path& file, CNamedColorList& list);
// Merges the list into the file (new names first, at most 100 entries).
int SaveSizeColors(const std::filesystem::path& file, CNamedColorList list);
COLORREF FindSizeColor(const CNamedColorList& list, const std::string& name);
