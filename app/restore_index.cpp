#include "app/restore_index.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/archive.h"
#include "settings/settings_file.h"

namespace fs = std::filesystem;

namespace {

bool EqualNoCase(const std::string& a, const std::string& b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The file name between the last separator and the last full stop.
std::string StemOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.rfind('.'));
}

int LeadingNumber(const std::string& text) {
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        n = std::min(n * 10 + (c - '0'), 1000);
    }
    return n;
}

}  // namespace

CRestoreIndex ReadRestoreIndex(const fs::path& file) {
    CRestoreIndex index;
    RemoveStaleSettingsTemporaries(file);
    CArchive ar(file, CArchive::load);
    if (!ar.IsOpen()) return index;
    try {
        constexpr std::size_t kMinEntryBytes = 2;  // two empty strings
        const std::int32_t count = ar.ReadCount(kMinEntryBytes);
        for (std::int32_t i = 0; i < count; ++i) {
            CRestoreEntry entry;
            ar >> entry.time >> entry.path;
            index.push_back(std::move(entry));
        }
    } catch (const CArchiveException&) {
        // Keep what was read before the damage.
    }
    return index;
}

bool WriteRestoreIndex(const fs::path& file, const CRestoreIndex& index) {
    const CFileStatus status = WriteSettingsFile(file, [&](CArchive& ar) {
        ar << static_cast<std::int32_t>(index.size());
        for (const CRestoreEntry& e : index) ar << e.time << e.path;
    });
    return !status.Failed();
}

std::string FormatBackupTime(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%i-%i-%i  %i:%i:%i", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return text;
}

void AddRestoreEntry(CRestoreIndex& index, CRestoreEntry entry) {
    const auto same = std::ranges::find_if(index, [&](const CRestoreEntry& e) { return EqualNoCase(e.path, entry.path); });
    if (same != index.end()) index.erase(same);
    while (static_cast<int>(index.size()) > kRestoreRingSize) index.erase(index.begin());
    index.push_back(std::move(entry));
}

int NextBackupNumber(const CRestoreIndex& index) {
    if (static_cast<int>(index.size()) < kRestoreRingSize) return static_cast<int>(index.size());
    const std::string stem = StemOf(index.back().path);
    if (stem.empty()) return 0;
    const int n = std::clamp(LeadingNumber(stem), 0, kRestoreRingSize - 1) + 1;
    return n > kRestoreRingSize - 1 ? 0 : n;
}

std::vector<std::string> RecoveryListLines(const CRestoreIndex& index) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < index.size(); ++i) lines.push_back("安全位置 " + std::to_string(i + 1));
    return lines;
}
