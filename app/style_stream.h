// The design document stream as the document uses it: reading and writing a
// whole style through one archive, telling own files by their tag, and the
// deep copy that undo steps keep.
#pragma once

#include <cstdint>
#include <memory>

#include "model/stream_format.h"

class CArchive;
class CGStyle;

// Own design files begin with "QMGT" or "QMGE" (stored least significant
// byte first) and end with the end marker.
inline constexpr std::uint32_t kDesignTagT = static_cast<std::uint32_t>(kvt::kMagic);
inline constexpr std::uint32_t kDesignTagE = 0x514D4745;

bool IsOwnDesignTag(std::uint32_t tag);

// Reads a style from the archive's position. Returns 1, or the reader's
// error: kvt::kErrorUnknownFile for a foreign or newer file, kvt::kErrorDamaged
// for a damaged one (also when the archive ends early).
int ReadStyleStream(CGStyle& style, CArchive& ar);

// Writes the whole style, end marker included. `primary` is false for the
// safety backup. Archive errors are passed on as CArchiveException.
void WriteStyleStream(CGStyle& style, CArchive& ar, bool primary);

// A deep copy of the style, for undo steps.
std::unique_ptr<CGStyle> CopyStyle(const CGStyle& style);
