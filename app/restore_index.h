// Restore.dat: the index of the safety backups, oldest first. Each entry is
// the date and time of the backup ("%i-%i-%i  %i:%i:%i", no leading zeros)
// and the full path of the backup file, both as archive strings after a
// 32-bit entry count.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

struct CRestoreEntry {
    std::string time;
    std::string path;
    friend bool operator==(const CRestoreEntry&, const CRestoreEntry&) = default;
};
using CRestoreIndex = std::vector<CRestoreEntry>;

inline constexpr int kRestoreRingSize = 20;

// Reads as far as the file goes: a damaged file keeps the entries read
// before the damage, a missing one gives an empty index.
CRestoreIndex ReadRestoreIndex(const std::filesystem::path& file);
// Through a temporary file; false (and the old index intact) on failure.
bool WriteRestoreIndex(const std::filesystem::path& file, const CRestoreIndex& index);

// "2013-5-7  9:3:0" for 7 May 2013 9:03:00.
std::string FormatBackupTime(const std::tm& local);

// Adds the entry as the newest: an entry naming the same path (letter case
// ignored) goes first, then the oldest while more than 20 remain.
void AddRestoreEntry(CRestoreIndex& index, CRestoreEntry entry);

// The ring number of the next numbered backup: the entry count while fewer
// than 20 entries exist, then one more than the newest entry's number
// ("7.bak" gives 8, "19.bak" 0, "abc.bak" 1).
int NextBackupNumber(const CRestoreIndex& index);

// The lines of the recovery list: "安全位置 1", "安全位置 2", ... in file order.
std::vector<std::string> RecoveryListLines(const CRestoreIndex& index);
