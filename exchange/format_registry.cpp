#include "exchange/format_registry.h"

#include <algorithm>
#include <exception>

#include "exchange/replace_file.h"

#include "platform/archive.h"
#include "platform/string_table.h"

namespace exchange {

namespace {

bool ListsExtension(const CFileFormat& format, std::string_view extension) {
    return !extension.empty() && std::ranges::find(format.extensions, extension) != format.extensions.end();
}

std::uint32_t LeadingTag(std::span<const std::uint8_t> head) {
    return static_cast<std::uint32_t>(head[0]) | static_cast<std::uint32_t>(head[1]) << 8 |
           static_cast<std::uint32_t>(head[2]) << 16 | static_cast<std::uint32_t>(head[3]) << 24;
}

CExchangeResult NotSupported() {
    return CExchangeResult::Error(EExchangeStatus::NotSupported, qmkvt::LoadString(kIdsFormatNotSupported));
}

CExchangeResult Damaged() {
    return CExchangeResult::Error(EExchangeStatus::Damaged, qmkvt::LoadString(kIdsFormatDamaged));
}

}  // namespace

void CFormatRegistry::Register(CFileFormat format) {
    auto same = std::ranges::find(m_formats, format.id, &CFileFormat::id);
    if (same != m_formats.end()) {
        *same = std::move(format);
    } else {
        m_formats.push_back(std::move(format));
    }
}

bool CFormatRegistry::Unregister(std::string_view id) {
    return std::erase_if(m_formats, [&](const CFileFormat& f) { return f.id == id; }) > 0;
}

const CFileFormat* CFormatRegistry::FindById(std::string_view id) const {
    auto it = std::ranges::find(m_formats, id, &CFileFormat::id);
    return it == m_formats.end() ? nullptr : &*it;
}

const CFileFormat* CFormatRegistry::FindByTag(std::uint32_t tag) const {
    auto it = std::ranges::find_if(m_formats, [&](const CFileFormat& f) {
        return std::ranges::find(f.tags, tag) != f.tags.end();
    });
    return it == m_formats.end() ? nullptr : &*it;
}

const CFileFormat* CFormatRegistry::FindForFile(std::span<const std::uint8_t> head, std::string_view path) const {
    if (head.size() > kProbeBytes) head = head.first(kProbeBytes);
    if (head.size() >= 4) {
        if (const CFileFormat* byTag = FindByTag(LeadingTag(head))) return byTag;
    }
    const std::string extension = FileExtension(path);
    const CFileFormat* probed = nullptr;
    for (const CFileFormat& f : m_formats) {
        if (!f.probe || !f.probe(head)) continue;
        if (ListsExtension(f, extension)) return &f;
        if (!probed) probed = &f;
    }
    if (probed) return probed;
    for (const CFileFormat& f : m_formats) {
        if (!f.probe && ListsExtension(f, extension)) return &f;
    }
    return nullptr;
}

CExchangeResult CFormatRegistry::Read(const CFileFormat& format, CArchive& ar, CGStyle& style,
                                      const CImportOptions& options) {
    if (!format.read) return NotSupported();
    try {
        ar.Seek(0);
        return format.read(ar, style, options);
    } catch (const CArchiveException&) {
        return Damaged();
    } catch (const std::exception&) {
        // Allocation failures and range errors of a reader come from input
        // it did not check well enough; the file is as unusable as a short one.
        return Damaged();
    }
}

CExchangeResult CFormatRegistry::Write(const CFileFormat& format, const CGStyle& style, CArchive& ar,
                                       const CExportOptions& options) {
    if (!format.write) return NotSupported();
    return format.write(style, ar, options);
}

CFormatRegistry& FormatRegistry() {
    static CFormatRegistry registry = [] {
        CFormatRegistry r;
        RegisterBuiltinFormats(r);
        return r;
    }();
    return registry;
}

CExchangeResult ImportFile(const CFormatRegistry& registry, const std::string& path, CGStyle& style,
                           CImportOptions options, std::string_view formatId) {
    const auto unknown = [] {
        return CExchangeResult::Error(EExchangeStatus::UnknownFile, qmkvt::LoadString(kIdsFormatUnknown));
    };
    CArchive ar(path, CArchive::load);
    if (!ar.IsOpen()) return unknown();
    const CFileFormat* format = nullptr;
    try {
        format = formatId.empty() ? registry.FindForFile(ReadProbeBytes(ar), path) : registry.FindById(formatId);
    } catch (const CArchiveException&) {
        return Damaged();
    }
    if (!format) return unknown();
    options.sourcePath = path;
    return CFormatRegistry::Read(*format, ar, style, options);
}

CExchangeResult ExportFile(const CFormatRegistry& registry, const std::string& path, const CGStyle& style,
                           CExportOptions options, std::string_view formatId) {
    const CFileFormat* format = registry.FindById(formatId);
    if (!format || !format->write) return NotSupported();
    const auto failed = [&] {
        return CExchangeResult::Error(EExchangeStatus::Failed, qmkvt::LoadString(kIdsFormatCannotWrite) + " " + path);
    };
    CReplacingFile file(path);
    if (file.TempPath().empty()) return failed();
    options.targetPath = path;
    try {
        CArchive ar(file.TempPath(), CArchive::store);
        if (!ar.IsOpen()) return failed();
        const CExchangeResult result = CFormatRegistry::Write(*format, style, ar, options);
        if (!result.Ok()) return result;
        ar.Close();
    } catch (const CArchiveException&) {
        return failed();
    }
    if (!file.Commit()) return failed();
    return CExchangeResult::Success();
}

std::string FileExtension(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string extension(name.substr(dot));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

std::vector<std::uint8_t> ReadProbeBytes(CArchive& ar) {
    ar.Seek(0);
    std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(ar.GetLength(), kProbeBytes)));
    if (!head.empty()) head.resize(ar.Read(head.data(), head.size()));
    ar.Seek(0);
    return head;
}

}  // namespace exchange
