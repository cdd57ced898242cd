#include "platform/data_root.h"

#include <cstdlib>
#include <system_error>

#ifndef QMKVT_INSTALL_SHARE
#define QMKVT_INSTALL_SHARE "/usr/local/share/qmkvt"
#endif

namespace fs = std::filesystem;

namespace qmkvt {
namespace {

fs::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? fs::path(value) : fs::path();
}

void EnsureFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);  // a failure shows later as a file that cannot be opened
}

}  // namespace

fs::path DataRoot() {
    fs::path root = FromEnv("QMKVT_HOME");
    if (root.empty()) {
        fs::path xdg = FromEnv("XDG_DATA_HOME");
        if (xdg.empty()) {
            fs::path home = FromEnv("HOME");
            xdg = home.empty() ? fs::temp_directory_path() : home / ".local" / "share";
        }
        root = xdg / "qmkvt";
    }
    EnsureFolder(root);
    for (std::string_view sub : kStandardFolders) EnsureFolder(root / sub);
    return root;
}

fs::path DataFolder(std::string_view name) {
    fs::path folder = name.empty() ? DataRoot() : DataRoot() / fs::path(name);
    EnsureFolder(folder);
    return folder;
}

namespace {
fs::path g_programFolder;   // empty: the running program's own
}  // namespace

void SetProgramFolder(const fs::path& folder) { g_programFolder = folder; }

fs::path ProgramFolder() {
    if (!g_programFolder.empty()) return g_programFolder;
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : program.parent_path();
}

fs::path SharedDefaultsFor(const fs::path& programFolder) {
    fs::path share = FromEnv("QMKVT_SHARE");
    if (!share.empty()) return share;
    std::error_code ec;
    // The install puts the program in bin/ beside share/qmkvt; the build tree
    // keeps the program in app/ beside a share/qmkvt of its own.
    if (!programFolder.empty()) {
        fs::path beside = programFolder.parent_path() / "share" / "qmkvt";
        if (fs::is_directory(beside, ec)) return beside;
    }
    return fs::path(QMKVT_INSTALL_SHARE);
}

fs::path SharedDefaults() { return SharedDefaultsFor(ProgramFolder()); }

fs::path DataFile(std::string_view relativePath) {
    fs::path rel(relativePath);
    fs::path target = DataRoot() / rel;
    std::error_code ec;
    if (!fs::exists(target, ec)) {
        fs::path shipped = SharedDefaults() / rel;
        if (fs::is_regular_file(shipped, ec)) {
            EnsureFolder(target.parent_path());
            fs::copy_file(shipped, target, ec);
        }
    }
    return target;
}

}  // namespace qmkvt
