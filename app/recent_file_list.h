// The recent-file list of the File menu, kept in the settings file
// (section "Recent File List", entries "File1" to "File5"), newest first.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class CRecentFileList {
public:
    CRecentFileList(std::filesystem::path settingsFile, int size = 5);

    void Load();
    void Save() const;
    // Puts the path first; an entry of the same path moves up.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& Entries() const { return m_entries; }

private:
    std::filesystem::path m_file;
    int m_size;
    std::vector<std::string> m_entries;
};
