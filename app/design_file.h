// Writing and checking design document files on disk.
//
// A save never damages the file it replaces: the document is written to a
// temporary file in the target's folder, flushed to the disk, read back to
// check its tag and end marker, and only then renamed over the target. Any
// failure removes the temporary file and leaves the old file as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class CArchive;

struct CDesignSaveResult {
    bool ok = false;
    std::string message;  // for the user when the save failed
};

// Writes `target` through `write`, which throws CArchiveException when the
// device refuses bytes.
CDesignSaveResult SaveDesignFile(const std::filesystem::path& target,
                                 const std::function<void(CArchive&)>& write);

// True when the file begins with an own design tag and ends with the end
// marker: a complete design document.
bool IsCompleteDesignFile(const std::filesystem::path& file);

// The first 32-bit value of a file (its tag); false when it has fewer than
// four bytes or cannot be read.
bool ReadFileTag(const std::filesystem::path& file, std::uint32_t& tag);
