// The colours chosen once for size names and material names, remembered
// across styles in SizeColor.dat and MaterialColor.dat: a record count, then
// per record the name as an archive string and the colour as a uint32.
#pragma once

#include <filesystem>
#include <string>

#include "settings/named_color.h"
#include "settings/settings_file.h"

class CArchive;

std::filesystem::path SizeColorFilePath();      // data/SizeColor.dat
std::filesystem::path MaterialColorFilePath();  // data/MaterialColor.dat

// Reads a whole table; on failure `table` is unchanged. A missing file reads
// as an empty table. An empty file is removed and reads as an empty table.
CFileStatus ReadNamedColorFile(const std::filesystem::path& path, CNamedColorList& table);
CFileStatus WriteNamedColorFile(const std::filesystem::path& path, const CNamedColorList& table);
CFileStatus ReadNamedColorArchive(CArchive& ar, CNamedColorList& table);
void WriteNamedColorArchive(CArchive& ar, const CNamedColorList& table);

// The colour of the first record whose name equals `name` (case matters),
// else white (0xFFFFFF) and false.
bool FindNamedColor(const CNamedColorList& table, const std::string& name, int& color);

// The colour stored for a size name, compared without regard to letter
// case; 0 when the file has none (or cannot be read).
int GetSizeColor(const std::string& sizeName, const std::filesystem::path& path = SizeColorFilePath());

// The material table from its file; empty when the file is missing or
// damaged (the status says which).
CFileStatus LoadMaterialColors(CNamedColorList& table,
                               const std::filesystem::path& path = MaterialColorFilePath());

// Puts the style's material colours at the head of `table` (in reverse
// order, each replacing every older record of exactly its name) and writes
// the whole table.
CFileStatus SaveMaterialColors(CNamedColorList& table, const CNamedColorList& styleColors,
                               const std::filesystem::path& path = MaterialColorFilePath());

// Gives every material of `list` whose name the material file knows the
// colour stored there; names and order stay. An empty list is left alone
// without reading the file.
CFileStatus ApplyMaterialColors(CNamedColorList& list,
                                const std::filesystem::path& path = MaterialColorFilePath());
