#include "app/safety_backup.h"

#include <QLockFile>
#include <QString>

#include <ctime>

#include "app/restore_index.h"
#include "platform/data_root.h"

namespace fs = std::filesystem;

namespace {

// A lock left by a crashed instance is taken over after this long.
constexpr int kStaleLockMs = 30000;

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

CSafetyBackupPaths DefaultSafetyBackupPaths() {
    const fs::path backup = qmkvt::DataFolder("Backup");
    // Named as the program-wide backup lock that other instances look for.
    return {qmkvt::DataRoot() / "Restore.dat", backup, backup / "QM-KVT V8.0 Backup file.lock", 10000};
}

fs::path SafetyBackupTarget(const CSafetyBackupPaths& paths, const CSafetyBackupRequest& request) {
    const fs::path design(request.documentPath);
    // An untitled design has no folder of its own: it joins the ring.
    if (request.underStyleName && design.has_parent_path() && design.has_filename())
        return fs::path(design).replace_extension(".bak");
    const int n = NextBackupNumber(ReadRestoreIndex(paths.restoreIndex));
    return paths.backupFolder / (std::to_string(n) + ".bak");
}

fs::path WriteSafetyBackup(const CSafetyBackupPaths& paths, const CSafetyBackupRequest& request,
                           const std::function<bool(const fs::path&)>& save) {
    std::error_code ec;
    fs::create_directories(paths.lockFile.parent_path(), ec);
    QLockFile lock(QString::fromStdString(paths.lockFile.string()));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(paths.lockWaitMs)) return {};

    if (!request.modified) return {};
    const fs::path target = SafetyBackupTarget(paths, request);
    fs::create_directories(target.parent_path(), ec);
    // The backup is written as ".qmt" and becomes the ".bak" only when it is
    // complete, so a failed backup never replaces the last good one.
    const fs::path written = fs::path(target).replace_extension(".qmt");
    if (!save(written)) {
        fs::remove(written, ec);
        return {};
    }
    fs::rename(written, target, ec);
    if (ec) {
        fs::remove(written, ec);
        return {};
    }

    CRestoreIndex index = ReadRestoreIndex(paths.restoreIndex);
    AddRestoreEntry(index, {FormatBackupTime(LocalNow()), target.string()});
    WriteRestoreIndex(paths.restoreIndex, index);
    return target;
}
