// Reading and writing one settings file safely: a reader works on a copy of
// the values and hands it over only when the whole file was read; a writer
// writes a temporary file beside the target and renames it over the target
// only when every byte reached the disk, so a failed save never damages the
// previous file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CArchive;

// The outcome of reading or writing one file.
struct CFileStatus {
    enum State {
        ok,         // read or written completely
        missing,    // no such file: nothing read, not an error
        foreign,    // not a file of this kind, or from a newer program: not used
        damaged,    // unreadable or ends early: not used
        notWritten, // could not be written: the previous file is unchanged
    };
    State state = ok;
    std::string message;  // for the user, empty unless something went wrong

    bool Failed() const { return state == foreign || state == damaged || state == notWritten; }
    static CFileStatus Ok() { return {}; }
};

// Opens `path` and hands the archive to `read`. A missing file gives
// `missing`; an archive exception, or a file that cannot be opened, gives
// `damaged` with a message naming the file. `read` may itself return
// `foreign` or `damaged` with a message.
CFileStatus ReadSettingsFile(const std::filesystem::path& path,
                             const std::function<CFileStatus(CArchive&)>& read);

// Writes through a temporary file in the same folder, then renames it over
// `path`. Any failure (folder not writable, disk full, rename refused)
// gives `notWritten` with a message, and removes the temporary file.
CFileStatus WriteSettingsFile(const std::filesystem::path& path,
                              const std::function<void(CArchive&)>& write);

// Removes the temporary files of `path` that a writer killed between writing
// and renaming left behind (their process no longer runs). Reading and
// writing a settings file do this, so the next start clears them.
void RemoveStaleSettingsTemporaries(const std::filesystem::path& path);

// The settings outcome of several files for the caller to show.
struct CSettingsReport {
    bool ok = true;                     // false when any file failed
    std::vector<std::string> messages;  // one line per problem or note

    void Add(const CFileStatus& status);
    void Note(std::string message) { messages.push_back(std::move(message)); }
};
