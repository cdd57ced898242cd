// The containers of Gerber piece data: style folders with control, model and
// piece files, exported ".tmp" files, and ZIP archives of ".tmp" files.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "exchange/gerber/gerber_bytes.h"
#include "exchange/gerber/gerber_import.h"
#include "model/style.h"
#include "platform/text_encoding.h"
#include "platform/zip_memory.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kGerberControlRecord = 64;
constexpr std::size_t kGerberDirectoryAt = 16;
constexpr std::size_t kGerberPieceEntryBytes = 29;
constexpr std::size_t kGerberExtensionBytes = 11;
constexpr std::size_t kGerberTmpPieceData = 54;
constexpr std::size_t kGerberTmpStylePieces = 154;
constexpr char kGerberTmpMark[] = "GGT IXPORT";
constexpr int kGerberTmpStyle = 12;
constexpr int kGerberTmpPiece = 20;
constexpr int kGerberTmpFurther = 23;
// A member larger than this is no Gerber file; it is refused, not unpacked.
constexpr std::size_t kGerberMaxMemberBytes = std::size_t(256) << 20;

std::string GerberLower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string GerberName(const std::string& raw) { return LocalToUtf8(raw.substr(0, raw.find('\0'))); }

// Codes become parts of file names: only letters and digits.
bool IsGerberCode(const std::string& code) {
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

bool HasGerberTmpMark(const std::vector<std::uint8_t>& b) {
    if (b.size() < 10) return false;
    for (int i = 0; i < 10; ++i)
        if (std::toupper(b[i]) != kGerberTmpMark[i]) return false;
    return true;
}

// Reads one piece entry (and its extension) into the record.
bool ReadGerberPieceEntry(CGerberBytes& bytes, CGerberPieceRecord& record) {
    std::string entry;
    if (!bytes.Raw(kGerberPieceEntryBytes, entry)) return false;
    record.name = GerberName(entry.substr(9, 20));
    if (entry[1] == '+') {
        std::uint8_t next = 1;
        if (!bytes.U8(next)) return false;
        if (next == 0) {
            std::string ext;
            if (!bytes.Raw(kGerberExtensionBytes, ext)) return false;
            record.quantity = static_cast<std::int8_t>(ext[0]);
            record.material = GerberName(ext.substr(7, 4));
        }
    }
    return true;
}

// The directory entry's data offset, checked against the file.
bool GerberDirectoryOffset(CGerberBytes& bytes, int index, std::size_t& offset) {
    std::uint32_t at = 0;
    if (index < 0 || !bytes.Seek(kGerberDirectoryAt + kGerberControlRecord * static_cast<std::size_t>(index)) ||
        !bytes.U32(at) || at >= bytes.Size())
        return false;
    offset = at;
    return bytes.Seek(offset);
}

// The name and kind of an exported file; false for anything else.
bool ReadGerberTmpHeader(const std::vector<std::uint8_t>& b, std::string& name, int& kind) {
    if (b.size() <= 64 || !HasGerberTmpMark(b)) return false;
    name = GerberName(std::string(b.begin() + 21, b.begin() + 41));
    kind = static_cast<std::int8_t>(b[42]);
    return true;
}

}  // namespace

std::string FindGerberFileNoCase(const std::string& folder, const std::string& name) {
    std::error_code ec;
    const fs::path exact = fs::path(folder) / name;
    if (fs::is_regular_file(exact, ec)) return exact.string();
    const std::string wanted = GerberLower(name);
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        if (GerberLower(entry.path().filename().string()) == wanted) return entry.path().string();
    }
    return {};
}

bool ProbeGerberFile(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes) return false;
    if (size >= 4 && bytes[0] == 'P' && bytes[1] == 'K' && bytes[2] == 3 && bytes[3] == 4) return true;
    if (size < 10) return false;
    for (int i = 0; i < 10; ++i)
        if (std::toupper(bytes[i]) != kGerberTmpMark[i]) return false;
    return true;
}

bool ReadGerberModelControl(const std::string& folder, std::vector<CGerberModelEntry>& entries, std::string& error) {
    entries.clear();
    const std::string path = FindGerberFileNoCase(folder, "model.ctl");
    std::vector<std::uint8_t> data;
    if (path.empty() || !ReadGerberFileBytes(path, data, error)) {
        if (path.empty()) error = "No model.ctl in " + folder;
        return false;
    }
    if (data.size() % kGerberControlRecord != 0 || data.size() < 2 * kGerberControlRecord) {
        error = "model.ctl is damaged";
        return false;
    }
    const std::size_t n = data.size() / kGerberControlRecord - 1;   // the last record is no style
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* r = data.data() + i * kGerberControlRecord;
        if (r[25] & 2) continue;
        CGerberModelEntry entry;
        entry.name = GerberName(std::string(r, r + 20));
        entry.code.assign(reinterpret_cast<const char*>(r + 20), 3);
        entry.index = static_cast<std::int8_t>(r[23]);
        if (!IsGerberCode(entry.code)) continue;
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) {
        error = "model.ctl lists no style";
        return false;
    }
    return true;
}

bool CGerberImport::ReadModelStyle(std::string& error) {
    if (m_chosenEntry < 0 || m_chosenEntry >= static_cast<int>(m_entries.size())) {
        error = "No style chosen";
        return false;
    }
    const CGerberModelEntry& entry = m_entries[m_chosenEntry];
    if (!IsGerberCode(entry.code)) {
        error = "Invalid style code";
        return false;
    }
    m_style.styleName = entry.name;
    const std::string path = FindGerberFileNoCase(m_folder, "model" + entry.code + ".mod");
    std::vector<std::uint8_t> data;
    if (path.empty() || !ReadGerberFileBytes(path, data, error)) {
        if (path.empty()) error = "No model" + entry.code + ".mod in " + m_folder;
        return false;
    }
    CGerberBytes bytes(data);
    std::size_t at = 0;
    std::int16_t count = 0;
    if (!GerberDirectoryOffset(bytes, entry.index, at) || !bytes.Seek(at + 80) || !bytes.I16(count) ||
        !bytes.Seek(at + 100)) {
        error = "Style directory outside model" + entry.code + ".mod";
        return false;
    }
    if (count < 0 || static_cast<std::size_t>(count) * kGerberPieceEntryBytes > bytes.Remaining()) {
        error = "Piece count beyond model" + entry.code + ".mod";
        return false;
    }
    m_style.pieceCount = static_cast<std::uint16_t>(count);
    m_style.pieces.clear();
    for (int i = 0; i < count; ++i) {
        CGerberPieceRecord record;
        if (!ReadGerberPieceEntry(bytes, record)) {
            error = "Piece entries beyond model" + entry.code + ".mod";
            return false;
        }
        m_style.pieces.push_back(std::move(record));
    }
    std::vector<CGerberPieceRecord> kept;
    for (CGerberPieceRecord& record : m_style.pieces) {
        std::string pieceError;
        if (ReadModelPiece(record, pieceError)) kept.push_back(std::move(record));
    }
    m_style.pieces = std::move(kept);
    m_style.pieceCount = static_cast<std::uint16_t>(m_style.pieces.size());
    if (m_style.pieces.empty()) error = "No piece of the style could be read";
    return !m_style.pieces.empty();
}

bool CGerberImport::ReadModelPiece(CGerberPieceRecord& record, std::string& error) {
    const std::string ctl = FindGerberFileNoCase(m_folder, "piece.ctl");
    std::vector<std::uint8_t> data;
    if (ctl.empty() || !ReadGerberFileBytes(ctl, data, error)) return false;
    std::string code;
    int index = -1;
    for (std::size_t at = 0; at + kGerberControlRecord <= data.size(); at += kGerberControlRecord) {
        const std::uint8_t* r = data.data() + at;
        if (r[25] & 2) continue;
        if (GerberName(std::string(r, r + 20)) != record.name) continue;
        code.assign(reinterpret_cast<const char*>(r + 20), 3);
        index = static_cast<std::int8_t>(r[23]);
        break;
    }
    if (index < 0 || !IsGerberCode(code)) {
        error = "Piece " + record.name + " is not in piece.ctl";
        return false;
    }
    const std::string path = FindGerberFileNoCase(m_folder, "piece" + code + ".pce");
    std::vector<std::uint8_t> piece;
    if (path.empty() || !ReadGerberFileBytes(path, piece, error)) return false;
    CGerberBytes bytes(piece);
    std::size_t at = 0;
    if (!GerberDirectoryOffset(bytes, index, at)) {
        error = "Piece directory outside piece" + code + ".pce";
        return false;
    }
    return ReadPieceData(bytes, record, error);
}

void ListGerberTmpFiles(const std::string& folder, GerberTmpListing& out) {
    out = GerberTmpListing();
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && GerberLower(entry.path().extension().string()) == ".tmp")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    for (const std::string& path : files) {
        std::vector<std::uint8_t> data;
        std::string error, name;
        int kind = 0;
        if (!ReadGerberFileBytes(path, data, error) || !ReadGerberTmpHeader(data, name, kind)) continue;
        if (kind == kGerberTmpStyle && data.size() > 144) {
            out.stylePaths.push_back(path);
            out.styleNames.push_back(name);
        } else if (kind == kGerberTmpPiece) {
            out.piecePaths.push_back(path);
            out.pieceNames.push_back(name);
        } else if (kind == kGerberTmpFurther) {
            out.furtherPaths.push_back(path);
            out.furtherNames.push_back(name);
        }
    }
}

bool ReadGerberTmpStylePieces(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    std::vector<std::uint8_t> data;
    std::string error;
    if (!ReadGerberFileBytes(path, data, error)) return false;
    CGerberBytes bytes(data);
    std::int16_t count = 0;
    if (!bytes.Seek(134) || !bytes.I16(count) || !bytes.Seek(kGerberTmpStylePieces) || count < 0 ||
        static_cast<std::size_t>(count) * kGerberPieceEntryBytes > bytes.Remaining())
        return false;
    for (int i = 0; i < count; ++i) {
        CGerberPieceRecord record;
        if (!ReadGerberPieceEntry(bytes, record)) return false;
        names.push_back(record.name);
    }
    return true;
}

bool CGerberImport::ReadTmpStyle() {
    if (m_chosenStyle < 0 || m_chosenStyle >= static_cast<int>(m_tmp.stylePaths.size())) return false;
    m_style.pieces.clear();
    m_style.styleName = m_tmp.styleNames[m_chosenStyle];
    std::vector<std::uint8_t> data;
    std::string error;
    if (!ReadGerberFileBytes(m_tmp.stylePaths[m_chosenStyle], data, error)) return false;
    CGerberBytes bytes(data);
    std::int16_t count = 0;
    if (!bytes.Seek(134) || !bytes.I16(count) || !bytes.Seek(kGerberTmpStylePieces) || count < 0 ||
        static_cast<std::size_t>(count) * kGerberPieceEntryBytes > bytes.Remaining())
        return false;
    for (int i = 0; i < count; ++i) {
        CGerberPieceRecord record;
        if (!ReadGerberPieceEntry(bytes, record)) return false;
        m_style.pieces.push_back(std::move(record));
    }
    m_style.pieceCount = static_cast<std::uint16_t>(count);
    // Each piece takes the first piece file of its name not given yet.
    std::vector<std::string> files(m_style.pieces.size());
    std::vector<std::string> given;
    for (std::size_t f = 0; f < m_tmp.piecePaths.size(); ++f) {
        const std::string& name = m_tmp.pieceNames[f];
        if (std::find(given.begin(), given.end(), name) != given.end()) continue;
        for (std::size_t i = 0; i < m_style.pieces.size(); ++i)
            if (files[i].empty() && m_style.pieces[i].name == name) {
                files[i] = m_tmp.piecePaths[f];
                given.push_back(name);
                break;
            }
    }
    m_tmpPieceFiles = std::move(files);
    return true;
}

bool CGerberImport::ReadTmpPiece(const std::string& path, CGerberPieceRecord& record, std::string& error) {
    std::vector<std::uint8_t> data;
    if (!ReadGerberFileBytes(path, data, error)) return false;
    std::string name;
    int kind = 0;
    if (!ReadGerberTmpHeader(data, name, kind) || kind != kGerberTmpPiece) {
        error = "Not an exported piece: " + path;
        return false;
    }
    CGerberBytes bytes(data);
    if (!bytes.Seek(kGerberTmpPieceData)) return false;
    return ReadPieceData(bytes, record, error);
}

bool CGerberImport::ReadTmpFiles(std::string& error) {
    m_style.pieces.clear();
    if (m_newStyleMode) {
        m_style.styleName = m_newStyleName;
        for (int i : m_chosenPieces) {
            if (i < 0 || i >= static_cast<int>(m_tmp.piecePaths.size())) continue;
            CGerberPieceRecord record;
            record.name = m_tmp.pieceNames[i];
            std::string pieceError;
            if (ReadTmpPiece(m_tmp.piecePaths[i], record, pieceError)) m_style.pieces.push_back(std::move(record));
        }
    } else {
        if (!ReadTmpStyle()) {
            error = "No exported style chosen or readable";
            return false;
        }
        std::vector<CGerberPieceRecord> kept;
        for (std::size_t i = 0; i < m_style.pieces.size(); ++i) {
            if (m_tmpPieceFiles[i].empty()) continue;
            std::string pieceError;
            if (ReadTmpPiece(m_tmpPieceFiles[i], m_style.pieces[i], pieceError))
                kept.push_back(std::move(m_style.pieces[i]));
        }
        m_style.pieces = std::move(kept);
    }
    m_style.pieceCount = static_cast<std::uint16_t>(m_style.pieces.size());
    if (m_style.pieces.empty()) error = "No piece could be read";
    return !m_style.pieces.empty();
}

bool UnpackGerberArchive(const std::string& archivePath, const std::string& folder, std::string& error) {
    std::vector<std::uint8_t> archive;
    if (!ReadGerberFileBytes(archivePath, archive, error)) return false;
    ZipMemoryReader reader;
    if (!reader.Open(archive.data(), archive.size(), error)) return false;
    const auto& entries = reader.Entries();
    // Every name is checked before anything is written.
    for (const ZipEntryInfo& e : entries) {
        const std::string& n = e.name;
        const bool absolute = !n.empty() && (n[0] == '/' || n[0] == '\\');
        const bool drive = n.size() >= 2 && n[1] == ':';
        bool parent = false;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= n.size(); ++i)
            if (i == n.size() || n[i] == '/' || n[i] == '\\') {
                if (n.compare(start, i - start, "..") == 0) parent = true;
                start = i + 1;
            }
        if (n.empty() || absolute || drive || parent || n.find('\\') != std::string::npos ||
            n.find('\0') != std::string::npos || e.IsSymbolicLink()) {
            error = "The archive holds a member that would be written outside its folder: " + n;
            return false;
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ZipEntryInfo& e = entries[i];
        const fs::path target = fs::path(folder) / e.name;
        std::error_code ec;
        if (e.IsDirectory()) {
            fs::create_directories(target, ec);
            continue;
        }
        std::vector<std::uint8_t> data;
        if (!reader.ReadEntry(i, kGerberMaxMemberBytes, data, error)) return false;
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
            error = "Could not write " + target.string();
            return false;
        }
    }
    return true;
}

namespace {

// A folder of its own under the system's temporary folder, readable only by
// this user, removed with everything in it when the import ends.
class GerberUnpackFolder {
public:
    GerberUnpackFolder() {
        std::string pattern = (fs::temp_directory_path() / "qmkvt-gerber-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~GerberUnpackFolder() {
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace

bool ReadGerberStyle(const std::string& path, const GerberImportOptions& options, CGStyle& out, std::string& error) {
    CGerberImport import;
    import.m_marks = options.marks;
    std::error_code ec;
    int kind = options.kind;
    if (kind < 0) {
        if (fs::is_directory(path, ec))
            kind = FindGerberFileNoCase(path, "model.ctl").empty() ? kGerberTmpFolder : kGerberStyleFolder;
        else
            kind = kGerberZipArchive;
    }
    // One exported file opened by itself: its folder, with that style chosen
    // or that piece alone in a new style.
    GerberImportOptions single = options;
    std::string source = path;
    if (options.kind < 0 && fs::is_regular_file(path, ec)) {
        std::vector<std::uint8_t> head;
        std::string name, ignored;
        int fileKind = 0;
        if (ReadGerberFileBytes(path, head, ignored) && ReadGerberTmpHeader(head, name, fileKind) &&
            (fileKind == kGerberTmpStyle || fileKind == kGerberTmpPiece)) {
            GerberTmpListing listing;
            source = fs::path(path).parent_path().string();
            ListGerberTmpFiles(source, listing);
            const auto& paths = fileKind == kGerberTmpStyle ? listing.stylePaths : listing.piecePaths;
            int index = -1;
            for (std::size_t i = 0; i < paths.size(); ++i)
                if (fs::equivalent(paths[i], path, ec)) index = static_cast<int>(i);
            kind = kGerberTmpFolder;
            single.newStyleMode = fileKind == kGerberTmpPiece;
            single.chosenStyle = fileKind == kGerberTmpStyle ? index : -1;
            single.chosenPieces = {index};
            single.newStyleName = name;
        }
    }
    GerberUnpackFolder unpack;
    bool read = false;
    if (kind == kGerberStyleFolder) {
        import.m_folder = path;
        if (!ReadGerberModelControl(path, import.m_entries, error)) return false;
        import.m_chosenEntry = options.styleEntry;
        read = import.ReadModelStyle(error);
    } else if (kind == kGerberTmpFolder || kind == kGerberZipArchive) {
        std::string folder = source;
        if (kind == kGerberZipArchive) {
            if (!fs::is_regular_file(path, ec)) {
                error = "File could not be opened: " + path;
                return false;
            }
            if (unpack.Path().empty()) {
                error = "No temporary folder for unpacking";
                return false;
            }
            if (!UnpackGerberArchive(path, unpack.Path(), error)) return false;
            folder = unpack.Path();
        } else if (!fs::is_directory(folder, ec)) {
            error = "Folder could not be opened: " + path;
            return false;
        }
        import.m_folder = folder;
        ListGerberTmpFiles(folder, import.m_tmp);
        import.m_newStyleMode = single.newStyleMode;
        import.m_chosenStyle = single.newStyleMode ? -1 : single.chosenStyle;
        import.m_chosenPieces = single.chosenPieces;
        import.m_newStyleName = single.newStyleName;
        read = import.ReadTmpFiles(error);
        if (kind == kGerberZipArchive) import.m_folder = path;
    } else {
        error = "Unknown Gerber source";
        return false;
    }
    if (!read) return false;
    import.m_style.folder = import.m_folder;
    return import.BuildStyle(out, error);
}
