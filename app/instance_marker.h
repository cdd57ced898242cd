// The marker that tells other processes that the program runs: a lock file
// named "QM_Design 8.0" in the data root, held for the life of the process.
// A second instance runs as well; it only learns that it is not the first.
#pragma once

#include <filesystem>
#include <memory>

class QLockFile;

class CInstanceMarker {
public:
    explicit CInstanceMarker(const std::filesystem::path& file = DefaultPath());
    ~CInstanceMarker();
    CInstanceMarker(const CInstanceMarker&) = delete;
    CInstanceMarker& operator=(const CInstanceMarker&) = delete;

    // True when another running instance held the marker at start-up.
    bool OtherInstanceRunning() const { return !m_held; }

    static std::filesystem::path DefaultPath();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
