// The design document stream as the document uses it: reading and writing a
// whole style through one archive, and the deep copy that undo steps keep.
// Own files are told by their tag (kvt::IsOwnDesignTag in stream_format.h).
#pragma once

#include <memory>

#include "model/stream_format.h"

class CArchive;
class CGStyle;

// Reads a style from the archive's position into a style made for it (see
// CGStyle::ReadNew: the caller throws it away on failure). Returns 1, or the
// reader's error: kvt::kErrorUnknownFile for a foreign or newer file,
// kvt::kErrorDamaged for a damaged one (also when the archive ends early).
int ReadStyleStream(CGStyle& style, CArchive& ar);

// Writes the whole style, end marker included. `primary` is false for the
// safety backup. Archive errors are passed on as CArchiveException.
void WriteStyleStream(CGStyle& style, CArchive& ar, bool primary);

// A deep copy of the style, for undo steps.
std::unique_ptr<CGStyle> CopyStyle(const CGStyle& style);
