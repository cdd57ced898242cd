// The stitch-file object: an origin and a stitch list, written to or read
// from one of the five machine formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "templates/stitch/stitch_format.h"
#include "templates/stitch/stitch_record.h"

enum class StitchWriteResult {
    kWritten,
    kUnknownFormat,   // the extension is none of the five
    kEmpty,           // no record to write
    kCannotCreate,    // the file could not be opened for writing
    kWriteFailed,     // writing or closing failed; the partial file is removed
};

// The message of a failed write, for the user.
std::string StitchWriteMessage(StitchWriteResult result, const std::string& path);

// Whole 0.1 mm units: floor(v + 0.5), ties upward, held to the int range.
int RoundToUnit(double v);

// The header summary, machine orientation (X = x, Y = -y), rounded.
struct CStitchExtents {
    int colourChanges = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    int firstX = 0, firstY = 0, lastX = 0, lastY = 0;
    int recordCount = 0;
    std::string label;   // the file title: the path without folder and extension
};

class CStitchFile {
public:
    // The design origin in 0.1 mm, model orientation (x and y only).
    CStitchRecord origin;
    CStitchList list;
    // The ".dsr" design stamp; StampNow() unless a caller fixed it.
    bool stampFixed = false;
    std::uint32_t stamp = 0;

    // Writes the list to path in the format of its extension.
    StitchWriteResult Write(const std::string& path);
    // The bytes Write would put in a file titled label; empty for an
    // unknown format or an empty list.
    std::vector<std::uint8_t> Encode(StitchFormat format, const std::string& label);

    // Reads path into the list (appended). False, with the list unchanged
    // and a reason in error, when the file cannot be read, is too short,
    // too large or damaged.
    bool Read(const std::string& path, std::string* error = nullptr);
    // The same from bytes already in memory.
    bool Decode(StitchFormat format, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

    // The ".dsr" stamp of the current UTC date and time.
    static std::uint32_t StampNow();
};

// Steps of Write before the encoders, exposed for tests.
void NormalizeModeBrackets(CStitchList& list);
CStitchExtents ComputeStitchExtents(const CStitchList& list);
