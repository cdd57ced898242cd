#include "app/design_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <new>
#include <stdexcept>

#include "model/style_file_stream.h"
#include "platform/archive.h"
#include "platform/string_table.h"

namespace fs = std::filesystem;
using qmkvt::LoadString;

namespace {

constexpr int kIdsSaveFileError = 20292;     // "保存文件错误!"
constexpr int kIdsSaveFailedPrefix = 31001;  // "保存文件出现错误！"
constexpr int kIdsFileHardIO = 31018;
constexpr int kIdsFileDiskFull = 31021;
constexpr int kIdsFileEndOfFile = 31022;
constexpr int kIdsFileBadSeek = 31017;
constexpr int kIdsFileGeneric = 31009;
constexpr int kIdsArchiveGeneric = 31002;

// The cause text that follows the save error message.
int CauseStringId(CArchiveException::Cause cause, int savedErrno) {
    struct Row { CArchiveException::Cause cause; int id; };
    static constexpr Row kRows[] = {
        {CArchiveException::endOfFile, kIdsFileEndOfFile},
        {CArchiveException::writeFailed, kIdsFileHardIO},
        {CArchiveException::badCount, kIdsArchiveGeneric},
        {CArchiveException::badSeek, kIdsFileBadSeek},
        {CArchiveException::notOpen, kIdsFileGeneric},
    };
    if (cause == CArchiveException::writeFailed && savedErrno == ENOSPC) return kIdsFileDiskFull;
    for (const Row& row : kRows)
        if (row.cause == cause) return row.id;
    return kIdsFileGeneric;
}

fs::path TemporaryPathFor(const fs::path& target) {
    static std::atomic<int> counter{0};
    std::string name = ".";
    name.append(target.filename().string()).append(".").append(std::to_string(::getpid()));
    name.append("-").append(std::to_string(counter++)).append(".tmp");
    return target.parent_path() / name;
}

// Data of a closed file reaches the disk before the rename makes it the
// document, so a power cut cannot leave an empty document behind.
bool SyncFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void KeepPermissions(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const fs::file_status status = fs::status(from, ec);
    if (!ec && fs::exists(status)) fs::permissions(to, status.permissions(), ec);
}

// Temporary files that a killed save of the same document left behind:
// ".name.<pid>-<n>.tmp" of a process that no longer runs.
void RemoveStaleTemporaries(const fs::path& target) {
    std::string prefix = ".";
    prefix.append(target.filename().string()).append(".");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(target.parent_path().empty() ? "." : target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !name.ends_with(".tmp")) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove(entry.path(), ec);
    }
}

CDesignSaveResult Failure(const fs::path& temp, std::string message) {
    std::error_code ec;
    fs::remove(temp, ec);
    return {false, std::move(message)};
}

std::string CannotWrite(const fs::path& target) { return LoadString(kIdsSaveFileError) + "\n" + target.string(); }

}  // namespace

bool ReadFileTag(const fs::path& file, std::uint32_t& tag) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
    tag = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

bool IsCompleteDesignFile(const fs::path& file) {
    std::uint32_t tag = 0;
    if (!ReadFileTag(file, tag) || !kvt::IsOwnDesignTag(tag)) return false;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff length = in.tellg();
    if (length < 8) return false;
    in.seekg(length - 4);
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
    const std::uint32_t end = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return end == kvt::kEndMarker;
}

CDesignSaveResult SaveDesignFile(const fs::path& target, const std::function<void(CArchive&)>& write) {
    const fs::path temp = TemporaryPathFor(target);
    {
        CArchive ar(temp, CArchive::store);
        if (!ar.IsOpen()) return Failure(temp, CannotWrite(target));
        try {
            write(ar);
            ar.Close();
        } catch (const CArchiveException& e) {
            const int savedErrno = errno;
            return Failure(temp, LoadString(kIdsSaveFailedPrefix) + LoadString(CauseStringId(e.cause(), savedErrno)));
        } catch (const std::bad_alloc&) {
            // Memory ran out while the stream was built: the old file stays.
            return Failure(temp, LoadString(kIdsSaveFailedPrefix) + LoadString(kIdsArchiveGeneric));
        } catch (const std::length_error&) {
            return Failure(temp, LoadString(kIdsSaveFailedPrefix) + LoadString(kIdsArchiveGeneric));
        }
    }
    if (!SyncFile(temp)) return Failure(temp, CannotWrite(target));
    // What was written must read back as a whole document before it may
    // replace the old one.
    if (!IsCompleteDesignFile(temp))
        return Failure(temp, "Write file error ! CDesignDoc::SaveFile:1\n" + target.string());
    KeepPermissions(target, temp);
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) return Failure(temp, CannotWrite(target));
    RemoveStaleTemporaries(target);
    return {true, {}};
}
