// The registry of foreign design formats. Each format registers one
// CFileFormat: how files of it are recognised (a leading tag, file name
// extensions, a probe of the first bytes) and how a style is read from and
// written to it. The design document's open command and the import commands
// ask the registry which format a file has and let it read the file.
//
// The built-in formats are registered in one place, builtin_formats.cpp: a
// format folder (exchange/<format>/) offers one Register...Format(registry)
// function and adds its call there. (Registration through static objects is
// not used: the linker drops unreferenced objects of a static library.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CArchive;
class CGStyle;

namespace exchange {

// How many bytes of a file's start a probe sees at most.
inline constexpr std::size_t kProbeBytes = 64 * 1024;

// String table id of the message for a format whose reader or writer is not
// built yet ("This kind of design file is not supported yet:").
inline constexpr int kIdsFormatNotSupported = 21190;
// String table id of "文件已损坏!" (a file that ends early or breaks a rule).
inline constexpr int kIdsFormatDamaged = 21115;
// String table id of "文件不能打开" (said of a file that cannot be written).
inline constexpr int kIdsFormatCannotWrite = 20271;
// String table id of "不明文件!" (no format claims the file, or it cannot be opened).
inline constexpr int kIdsFormatUnknown = 21100;

// Unit of the lengths in a foreign file that does not say.
enum class ELengthUnit {
    FormatDefault,  // what the format itself prescribes
    Millimetre,
    Centimetre,
    Inch,
};

// What an import dialog collects, passed to a reader as it is.
struct CImportOptions {
    // Every length read is multiplied by it after the unit is applied.
    double scale = 1.0;
    ELengthUnit unit = ELengthUnit::FormatDefault;
    // The file being read; formats made of several files find the others
    // beside it. Empty when the bytes do not come from a file.
    std::string sourcePath;
    // Options of one format by name (check boxes as "0"/"1", choices by
    // their value); a reader takes its default for a name that is absent.
    std::map<std::string, std::string> values;
};

// What an export dialog collects, passed to a writer as it is.
struct CExportOptions {
    double scale = 1.0;
    ELengthUnit unit = ELengthUnit::FormatDefault;
    // The file being written; formats made of several files write the others
    // beside it. Empty when the bytes do not go to a file.
    std::string targetPath;
    std::map<std::string, std::string> values;
};

enum class EExchangeStatus {
    Ok,
    UnknownFile,   // the file cannot be opened, or no format claims it
    NotSupported,  // the format is known but its reader or writer is not built yet
    Damaged,       // the file ends early, or a count, length or index is out of range
    Failed,        // anything else the reader or writer refuses; the message says why
};

struct CExchangeResult {
    EExchangeStatus status = EExchangeStatus::Ok;
    // Text for the user (UTF-8, from the string table) when not Ok; on Ok,
    // notes on what a read left out or filled in (empty when none).
    std::string message;

    bool Ok() const { return status == EExchangeStatus::Ok; }
    static CExchangeResult Success() { return {}; }
    static CExchangeResult Error(EExchangeStatus status, std::string message) { return {status, std::move(message)}; }
};

// True when the first bytes (at most kProbeBytes) are a file of the format.
using FormatProbe = std::function<bool(std::span<const std::uint8_t> head)>;
// Reads the whole file from the archive's start into an empty style (no
// sizes, no pieces, the style's units per millimetre set). Bad input gives
// Damaged or Failed, never a crash; the registry passes archive exceptions
// on as Damaged.
using FormatReader = std::function<CExchangeResult(CArchive& ar, CGStyle& style, const CImportOptions& options)>;
// Writes the style to the archive; the style is not changed.
using FormatWriter =
    std::function<CExchangeResult(const CGStyle& style, CArchive& ar, const CExportOptions& options)>;

struct CFileFormat {
    // Short stable name ("aama-dxf"); registering an id again replaces the format.
    std::string id;
    // String table id of the name shown in file dialogs; 0 for none.
    int nameId = 0;
    // First four bytes of the file as a 32-bit value, least significant byte
    // first, that mark the format on their own.
    std::vector<std::uint32_t> tags;
    // File name extensions with the dot, lower case (".dxf").
    std::vector<std::string> extensions;
    FormatProbe probe;    // may be empty
    FormatReader read;    // empty: reading is not built yet
    FormatWriter write;   // empty: the format is not written
};

class CFormatRegistry {
public:
    // Adds the format, or replaces the one with the same id at its place.
    // Formats are tried in the order they were first registered, so the more
    // particular of two formats sharing an extension registers first.
    void Register(CFileFormat format);
    // Removes the format with the id; false when there is none.
    bool Unregister(std::string_view id);

    const std::vector<CFileFormat>& Formats() const { return m_formats; }
    const CFileFormat* FindById(std::string_view id) const;
    const CFileFormat* FindByTag(std::uint32_t tag) const;
    // The format of a file from its first bytes and its path: a format whose
    // tag the bytes start with; else one whose probe accepts the bytes,
    // preferring one that lists the path's extension; else one without a
    // probe that lists the extension. Null when no format claims the file.
    const CFileFormat* FindForFile(std::span<const std::uint8_t> head, std::string_view path) const;

    // Reads with the format; a format without a reader gives NotSupported
    // with the string table's message, an archive that ends early Damaged.
    static CExchangeResult Read(const CFileFormat& format, CArchive& ar, CGStyle& style,
                                const CImportOptions& options);
    static CExchangeResult Write(const CFileFormat& format, const CGStyle& style, CArchive& ar,
                                 const CExportOptions& options);

private:
    std::vector<CFileFormat> m_formats;
};

// The program's registry, holding the built-in formats from the first call.
CFormatRegistry& FormatRegistry();

// Registers every built-in format (builtin_formats.cpp).
void RegisterBuiltinFormats(CFormatRegistry& registry);

// What an import command does: opens the file, finds its format (the one
// with formatId when given, else FindForFile) and reads it into the style
// with the options (sourcePath set to the file). The style is only
// changed by a reader that ran; on an error it may be half filled, so the
// caller reads into a style of its own.
CExchangeResult ImportFile(const CFormatRegistry& registry, const std::string& path, CGStyle& style,
                           CImportOptions options, std::string_view formatId = {});

// What an export command does: the format with formatId writes the style to
// a temporary file beside path, which replaces the file at path only when
// the whole write worked; a failed export leaves the file that was there.
// The style is not changed.
CExchangeResult ExportFile(const CFormatRegistry& registry, const std::string& path, const CGStyle& style,
                           CExportOptions options, std::string_view formatId);

// Lower-case extension of a path with its dot (".dxf"); empty for none.
std::string FileExtension(std::string_view path);

// The first kProbeBytes (or fewer) bytes from the archive's start; the
// archive is left at its start.
std::vector<std::uint8_t> ReadProbeBytes(CArchive& ar);

}  // namespace exchange
