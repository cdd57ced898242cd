// The automatic-sewing output of chosen pieces and sizes: one file per piece
// and size that holds a sewing template, named from the piece and the size,
// written into one folder. The output dialog lists and renames the entries;
// this is what it lists and what its OK does.
#pragma once

#include <string>
#include <vector>

#include "templates/stitch/stitch_run_assembly.h"

class CGPattern;

struct CStitchOutputEntry {
    std::string name;             // the file title the user may edit
    CGPattern* piece = nullptr;
    int size = 0;
};

// Whether the piece's element list of that size holds a sewing template
// (size -1: any size).
bool PieceHasSewingTemplate(const CGPattern* piece, int size = -1);

// Entries for the pieces (in order) that hold a template, times the chosen
// sizes (sizeChosen: one flag per size): piece name or "P<number>", "_",
// size name or "M<index + 1>", made unique against the list.
std::vector<CStitchOutputEntry> ListStitchOutputs(const std::vector<CGPattern*>& pieces,
                                                  const std::vector<int>& sizeChosen);

// The name itself when no taken name equals it; else the first of
// name(1), name(2), ... that none equals.
std::string MakeUniqueStitchName(const std::string& name, const std::vector<std::string>& taken);

// A file title that stays inside the output folder: path separators,
// drive colons, control characters and every ".." become "_", leading dots
// are dropped, and an empty name becomes "_".
std::string CleanStitchFileName(const std::string& name);

// folder + "/" (when it does not end with a separator) + cleaned name + ext.
std::string StitchOutputPath(const std::string& folder, const std::string& name, const std::string& ext);

// What an OK did.
struct CStitchOutputReport {
    std::vector<std::string> existing;   // paths that exist already: nothing was written
    std::vector<std::string> failed;     // messages of files that could not be written
    int written = 0;
    bool Succeeded() const { return existing.empty() && failed.empty(); }
};

// Makes the names unique in list order (they are written back), refuses
// when any path exists, else writes every entry.
CStitchOutputReport WriteStitchOutputs(std::vector<CStitchOutputEntry>& entries, const std::string& folder,
                                       const std::string& ext, const CStitchRunOptions& options);

// The message an OK shows for its report (empty on success): the existing
// paths with "文件已存在!", or the files that failed.
std::string StitchOutputMessage(const CStitchOutputReport& report);
