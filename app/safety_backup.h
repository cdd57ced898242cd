// Safety backups: before each recorded change the design is written to a
// backup file and noted with the time in Restore.dat, so that work lost in a
// crash can be recovered. Numbered backups form a ring of 20 files in the
// Backup folder; with "以款式文件名备份" the backup lies beside the design
// under its own name with the extension ".bak".
//
// A lock file stands for the program-wide lock, so that several running
// instances never write the index or the ring at the same time. A backup
// that cannot be written leaves the previous good backup and the index as
// they were.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

struct CSafetyBackupPaths {
    std::filesystem::path restoreIndex;  // Restore.dat
    std::filesystem::path backupFolder;  // the ring's folder
    std::filesystem::path lockFile;
    // How long a backup waits for another instance to finish its own; it is
    // skipped when that takes longer.
    int lockWaitMs = 10000;
};

// Restore.dat in the data root, the ring in its Backup folder.
CSafetyBackupPaths DefaultSafetyBackupPaths();

struct CSafetyBackupRequest {
    std::string documentPath;          // empty for an untitled design
    bool modified = false;             // nothing is written for an unchanged design
    bool underStyleName = false;       // "以款式文件名备份"
};

// Where the next backup goes: the design's path with ".bak" when it is to
// be kept under the style's name and the design has a folder, else the next
// number of the ring.
std::filesystem::path SafetyBackupTarget(const CSafetyBackupPaths& paths, const CSafetyBackupRequest& request);

// Writes one backup through `save` (true when the file was written
// completely) and notes it in the index. `save` is given the ".qmt" name of
// the backup, which is renamed to the ".bak" afterwards. Returns the
// backup's path, empty when nothing was written.
std::filesystem::path WriteSafetyBackup(const CSafetyBackupPaths& paths, const CSafetyBackupRequest& request,
                                        const std::function<bool(const std::filesystem::path&)>& save);
