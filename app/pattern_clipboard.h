// The pattern clipboard: copied patterns travel in a file, Clipboard.dat in
// the data folder, as one design stream of a style holding only them; the
// system clipboard carries the file's path in a block of fixed size under
// a format of its own, so that a second running instance can paste them.
//
// The path on the clipboard comes from outside (any program can put one
// there): it is used only when it fits the block with its end byte and
// names a regular file that is a complete design document of ours of a
// bounded size.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class CGStyle;
class QMimeData;

inline constexpr char kPatternClipboardFormat[] = "application/x-qmcad-v80-ptn";
inline constexpr int kClipboardPathBlock = 261;   // bytes, the path's end byte included
inline constexpr char kClipboardFileName[] = "Clipboard.dat";
// Larger files are not read: no design document of ours comes near it.
inline constexpr std::uintmax_t kMaxClipboardFileBytes = std::uintmax_t(256) << 20;

// The clipboard file of this user.
std::filesystem::path ClipboardFilePath();
// The block for a path: the path's bytes, then zeros; empty when the path
// and its end byte do not fit.
QByteArray EncodeClipboardPath(const std::string& path);
// The path in a block: the bytes before the first zero, when the block is
// of the right size and has one; none otherwise.
std::optional<std::string> DecodeClipboardPath(const QByteArray& block);
// The style in a design file that passes the checks above; null when it
// does not, or when its stream does not read.
std::unique_ptr<CGStyle> ReadCheckedDesignFile(const std::filesystem::path& file);
// The clipboard's path, when it offers the format.
std::optional<std::string> ClipboardPatternPath(const QMimeData* data);
