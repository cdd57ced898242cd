#include "settings/settings_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/archive.h"

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

CFileStatus NotWritten(const fs::path& path, const std::string& reason) {
    return {CFileStatus::notWritten,
            "The settings could not be saved to " + Quoted(path) + ": " + reason +
                ". The previous file is unchanged."};
}

// Writes every byte and forces it to the disk; false with errno set otherwise.
bool WriteAllAndSync(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

constexpr const char* kSettingsTempTag = ".tmp-";

fs::path SettingsTempPath(const fs::path& path) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    return folder / (path.filename().string() + kSettingsTempTag + std::to_string(::getpid()));
}

}  // namespace

void RemoveStaleSettingsTemporaries(const fs::path& path) {
    const std::string prefix = path.filename().string() + kSettingsTempTag;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path.parent_path().empty() ? "." : path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || *end != '\0' || pid == ::getpid()) continue;
        // The writer that owns it is gone: it died between writing and renaming.
        std::error_code removeError;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove(entry.path(), removeError);
    }
}

CFileStatus ReadSettingsFile(const fs::path& path, const std::function<CFileStatus(CArchive&)>& read) {
    std::error_code ec;
    RemoveStaleSettingsTemporaries(path);
    if (!fs::exists(path, ec)) return {CFileStatus::missing, {}};
    CArchive ar(path, CArchive::load);
    if (!ar.IsOpen())
        return {CFileStatus::damaged,
                "The settings file " + Quoted(path) + " cannot be opened; its values were not used."};
    try {
        CFileStatus status = read(ar);
        if (!status.message.empty()) status.message = "The settings file " + Quoted(path) + " " + status.message;
        return status;
    } catch (const CArchiveException& e) {
        return {CFileStatus::damaged, "The settings file " + Quoted(path) + " is damaged (" + e.what() +
                                          "); its values were not used."};
    }
}

CFileStatus WriteSettingsFile(const fs::path& path, const std::function<void(CArchive&)>& write) {
    std::vector<std::uint8_t> bytes;
    try {
        CArchive ar(bytes, CArchive::store);
        write(ar);
        ar.Close();
    } catch (const CArchiveException& e) {
        return NotWritten(path, e.what());
    }

    std::error_code ec;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::create_directories(folder, ec);  // a failure shows as the temporary file not opening
    const fs::path temp = SettingsTempPath(path);

    int fd;
    do {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return NotWritten(path, std::strerror(errno));

    const bool written = WriteAllAndSync(fd, bytes);
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const std::string reason = std::strerror(written ? errno : writeErrno);
        fs::remove(temp, ec);
        return NotWritten(path, reason);
    }
    fs::rename(temp, path, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove(temp, ec);
        return NotWritten(path, reason);
    }
    RemoveStaleSettingsTemporaries(path);
    return CFileStatus::Ok();
}

void CSettingsReport::Add(const CFileStatus& status) {
    if (status.Failed()) ok = false;
    if (!status.message.empty()) messages.push_back(status.message);
}
