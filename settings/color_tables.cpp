#include "settings/color_tables.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "platform/archive.h"
#include "platform/data_root.h"

namespace fs = std::filesystem;

namespace {

// A record takes at least a one-byte name prefix and its colour.
constexpr std::size_t kMinRecordBytes = 1 + 4;

bool EqualNoCase(const std::string& a, const std::string& b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// An empty table file is left over from an interrupted save: it goes.
bool RemoveIfEmpty(const fs::path& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec) {
        fs::remove(path, ec);
        return true;
    }
    return false;
}

}  // namespace

fs::path SizeColorFilePath() { return qmkvt::DataFile("data/SizeColor.dat"); }
fs::path MaterialColorFilePath() { return qmkvt::DataFile("data/MaterialColor.dat"); }

CFileStatus ReadNamedColorArchive(CArchive& ar, CNamedColorList& table) {
    const std::int32_t count = ar.ReadCount(kMinRecordBytes);
    CNamedColorList read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        CNamedColor record;
        std::uint32_t color;
        ar >> record.name >> color;
        record.colour = color;
        read.push_back(std::move(record));
    }
    table = std::move(read);
    return CFileStatus::Ok();
}

void WriteNamedColorArchive(CArchive& ar, const CNamedColorList& table) {
    ar << static_cast<std::int32_t>(table.size());
    for (const CNamedColor& record : table) ar << record.name << record.colour;
}

CFileStatus ReadNamedColorFile(const fs::path& path, CNamedColorList& table) {
    if (RemoveIfEmpty(path)) {
        table.clear();
        return {CFileStatus::missing, {}};
    }
    CNamedColorList read;
    CFileStatus status = ReadSettingsFile(path, [&](CArchive& ar) { return ReadNamedColorArchive(ar, read); });
    if (status.state == CFileStatus::ok || status.state == CFileStatus::missing) table = std::move(read);
    return status;
}

CFileStatus WriteNamedColorFile(const fs::path& path, const CNamedColorList& table) {
    return WriteSettingsFile(path, [&](CArchive& ar) { WriteNamedColorArchive(ar, table); });
}

bool FindNamedColor(const CNamedColorList& table, const std::string& name, int& color) {
    for (const CNamedColor& record : table) {
        if (record.name == name) {
            color = static_cast<int>(record.colour);
            return true;
        }
    }
    color = 0xFFFFFF;
    return false;
}

int GetSizeColor(const std::string& sizeName, const fs::path& path) {
    CNamedColorList table;
    ReadNamedColorFile(path, table);
    for (const CNamedColor& record : table)
        if (EqualNoCase(record.name, sizeName)) return static_cast<int>(record.colour);
    return 0;
}

CFileStatus LoadMaterialColors(CNamedColorList& table, const fs::path& path) {
    table.clear();
    return ReadNamedColorFile(path, table);
}

CFileStatus SaveMaterialColors(CNamedColorList& table, const CNamedColorList& styleColors, const fs::path& path) {
    for (const CNamedColor& record : styleColors)
        std::erase_if(table, [&](const CNamedColor& old) { return old.name == record.name; });
    for (const CNamedColor& record : styleColors) table.insert(table.begin(), record);
    return WriteNamedColorFile(path, table);
}

CFileStatus ApplyMaterialColors(CNamedColorList& list, const fs::path& path) {
    if (list.empty()) return CFileStatus::Ok();
    CNamedColorList table;
    const CFileStatus status = LoadMaterialColors(table, path);
    for (CNamedColor& record : list) {
        int color;
        if (FindNamedColor(table, record.name, color)) record.colour = static_cast<COLORREF>(color);
    }
    return status;
}
