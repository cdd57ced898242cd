// Writing a file so that a failed write keeps the file that was there: the
// bytes go to a new temporary file beside the target, which is renamed over
// the target only once it is complete.
#pragma once

#include <string>

namespace exchange {

// The whole file at path becomes bytes. False with error set when the
// temporary file cannot be made or written, or cannot replace the target;
// the target is then as it was and no temporary file is left.
bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string& error);

// A temporary file beside the target that a writer fills and then commits
// over the target. The destructor removes it unless it was committed.
class CReplacingFile {
public:
    explicit CReplacingFile(std::string target);
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // Empty when no temporary file could be made beside the target.
    const std::string& TempPath() const { return m_temp; }
    // Renames the temporary file over the target; false when that fails.
    bool Commit();

private:
    std::string m_target;
    std::string m_temp;
    bool m_committed = false;
};

}  // namespace exchange
