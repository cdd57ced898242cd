#include "exchange/replace_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "exchange/format_registry.h"
#include "platform/string_table.h"

namespace exchange {

namespace {

std::string ReplaceFileError(const std::string& path) {
    return qmkvt::LoadString(kIdsFormatCannotWrite) + " " + path;
}

}  // namespace

CReplacingFile::CReplacingFile(std::string target) : m_target(std::move(target)) {
    // mkstemp makes a new file of our own (mode 0600) in the target's folder,
    // so that the rename stays on one file system.
    std::string pattern = m_target + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return;
    ::close(fd);
    m_temp = pattern;
}

CReplacingFile::~CReplacingFile() {
    if (!m_temp.empty() && !m_committed) {
        std::error_code ec;
        std::filesystem::remove(m_temp, ec);
    }
}

bool CReplacingFile::Commit() {
    if (m_temp.empty() || m_committed) return false;
    // The new file gets the usual permissions of a document, not mkstemp's 0600.
    std::error_code ec;
    std::filesystem::permissions(m_temp,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 ec);
    if (std::rename(m_temp.c_str(), m_target.c_str()) != 0) return false;
    m_committed = true;
    return true;
}

bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string& error) {
    CReplacingFile file(path);
    if (file.TempPath().empty()) {
        error = ReplaceFileError(path);
        return false;
    }
    std::FILE* f = std::fopen(file.TempPath().c_str(), "wb");
    bool ok = f != nullptr;
    if (ok && !bytes.empty()) ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok || !file.Commit()) {
        error = ReplaceFileError(path);
        return false;
    }
    return true;
}

}  // namespace exchange
