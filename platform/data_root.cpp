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

fs::path SharedDefaults() {
    fs::path share = FromEnv("QMKVT_SHARE");
    return share.empty() ? fs::path(QMKVT_INSTALL_SHARE) : share;
}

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
