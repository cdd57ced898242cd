#include "app/dictionary_files.h"

#include <QComboBox>
#include <QListWidget>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "platform/data_root.h"
#include "platform/text_encoding.h"
#include "settings/config_values.h"

namespace {

std::filesystem::path DictFilePath(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& extension) {
    return folder / (name + extension);
}

std::string TrimDictEntry(const std::string& s) {
    const char* space = " \t\r\n\f\v";
    const std::size_t first = s.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

CDictionaryNames& SettingsDictionaryNames() {
    static_assert(kDictionaryCount == kDictionaryFolderCount);
    return Config().DictionaryFolders;
}

std::filesystem::path ProgramDictFolder() { return qmkvt::DataFolder("Dict"); }

}  // namespace

int GetDictFileNumber(const std::string& extension) {
    if (extension.size() < 4 || extension[0] != '.' || extension[1] != 'd') return -1;
    const char a = extension[2], b = extension[3];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    const int n = (a - '0') * 10 + (b - '0');
    return n < kDictionaryCount ? n : -1;
}

std::string ResolveDictFolder(const std::filesystem::path& folder, const std::string& extension,
                              CDictionaryNames& names) {
    const int n = GetDictFileNumber(extension);
    if (n < 0) return {};
    std::string name = names[static_cast<std::size_t>(n)];
    std::error_code ec;
    if (!name.empty() && !std::filesystem::is_regular_file(DictFilePath(folder, name, extension), ec)) name.clear();
    if (name.empty()) {
        std::vector<std::string> found;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::filesystem::path& p = it->path();
            if (p.extension().string() == extension && it->is_regular_file(ec)) found.push_back(p.stem().string());
        }
        std::sort(found.begin(), found.end());
        if (!found.empty()) name = found.front();
    }
    names[static_cast<std::size_t>(n)] = name;
    return name;
}

namespace {

// At most `limit` entries are read.
std::vector<std::string> ReadDictFile(const std::filesystem::path& path, std::size_t limit) {
    std::vector<std::string> entries;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (entries.size() < limit && std::getline(in, line)) {
        const std::string entry = TrimDictEntry(line);
        if (!entry.empty()) entries.push_back(LocalToUtf8(entry));
    }
    return entries;
}

}  // namespace

std::optional<std::vector<std::string>> ReadDictEntries(const std::filesystem::path& folder,
                                                        const std::string& extension, CDictionaryNames& names) {
    const std::string name = ResolveDictFolder(folder, extension, names);
    if (name.empty()) return std::nullopt;
    return ReadDictFile(DictFilePath(folder, name, extension), static_cast<std::size_t>(kMaxDictionaryEntries) + 1);
}

bool SaveDictEntries(const std::filesystem::path& folder, const std::string& extension, CDictionaryNames& names,
                     const std::vector<std::string>& items, const std::string& extra) {
    const int n = GetDictFileNumber(extension);
    if (n < 0) return false;
    std::string& name = names[static_cast<std::size_t>(n)];
    if (name.empty()) name = "new";
    std::ofstream out(DictFilePath(folder, name, extension), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    if (!extra.empty()) out << Utf8ToLocal(extra) << "\r\n";
    for (const std::string& item : items) {
        if (item != extra) out << Utf8ToLocal(item) << "\r\n";
    }
    return static_cast<bool>(out);
}

void FillComboFromDict(const std::string& extension, QComboBox& combo) {
    const auto entries = ReadDictEntries(ProgramDictFolder(), extension, SettingsDictionaryNames());
    combo.clear();
    if (!entries) return;
    for (const std::string& e : *entries) combo.addItem(QString::fromStdString(e));
}

void FillListFromDict(const std::string& extension, QListWidget& list) {
    const auto entries = ReadDictEntries(ProgramDictFolder(), extension, SettingsDictionaryNames());
    // With no dictionary known the list keeps what it shows.
    if (!entries) return;
    list.clear();
    for (const std::string& e : *entries) list.addItem(QString::fromStdString(e));
}

void SaveComboToDict(const std::string& extension, const QComboBox& combo, const std::string& extra) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.count(); ++i) items.push_back(combo.itemText(i).toStdString());
    SaveDictEntries(ProgramDictFolder(), extension, SettingsDictionaryNames(), items, extra);
}

void SaveListToDict(const std::string& extension, const QListWidget& list, const std::string& extra) {
    std::vector<std::string> items;
    for (int i = 0; i < list.count(); ++i) items.push_back(list.item(i)->text().toStdString());
    SaveDictEntries(ProgramDictFolder(), extension, SettingsDictionaryNames(), items, extra);
}

std::vector<std::string> ListDictCategories(const std::filesystem::path& folder, const std::string& extension) {
    std::vector<std::string> found;
    if (GetDictFileNumber(extension) < 0) return found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (p.extension().string() == extension && it->is_regular_file(ec)) found.push_back(p.stem().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool IsSafeDictCategory(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || (static_cast<unsigned char>(c) < 0x20);
    });
}

std::string ReadDictText(const std::filesystem::path& folder, const std::string& category, const std::string& extension) {
    if (!IsSafeDictCategory(category) || GetDictFileNumber(extension) < 0) return {};
    // The editor shows the whole category; saving keeps its last entries.
    std::string text;
    for (const std::string& entry : ReadDictFile(DictFilePath(folder, category, extension), SIZE_MAX)) {
        if (!text.empty()) text += "\r\n";
        text += entry;
    }
    return text;
}

namespace {

// The entry's local bytes, cut at a character boundary to at most `limit`.
std::string LocalEntryCut(const std::string& utf8, std::size_t limit) {
    std::string local = Utf8ToLocal(utf8);
    if (local.size() <= limit) return local;
    local.clear();
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t next = at + 1;
        while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
        const std::string one = Utf8ToLocal(utf8.substr(at, next - at));
        if (local.size() + one.size() > limit) break;
        local += one;
        at = next;
    }
    return local;
}

}  // namespace

bool SaveDictText(const std::filesystem::path& folder, const std::string& category, const std::string& extension,
                  const std::string& text) {
    if (!IsSafeDictCategory(category) || GetDictFileNumber(extension) < 0) return false;
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string entry = TrimDictEntry(text.substr(start, end - start));
        if (!entry.empty()) {
            std::erase(entries, entry);
            entries.push_back(entry);
        }
        start = end + 1;
    }
    if (entries.size() > static_cast<std::size_t>(kMaxDictionaryEntries))
        entries.erase(entries.begin(), entries.end() - kMaxDictionaryEntries);
    std::ofstream out(DictFilePath(folder, category, extension), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const std::string& entry : entries) out << LocalEntryCut(entry, 998) << "\r\n";
    return static_cast<bool>(out);
}

std::filesystem::path ProgramDictionaryFolder() { return ProgramDictFolder(); }

CDictionaryNames& ProgramDictionaryNames() { return SettingsDictionaryNames(); }

int AppendDictEntry(const std::filesystem::path& folder, const std::string& extension, CDictionaryNames& names,
                    const std::string& entry) {
    const int n = GetDictFileNumber(extension);
    const std::string word = TrimDictEntry(entry);
    if (n < 0 || word.empty()) return n < 0 ? -1 : 0;
    std::string name = ResolveDictFolder(folder, extension, names);
    if (name.empty()) name = "new";
    if (!IsSafeDictCategory(name)) return -1;
    const std::filesystem::path path = DictFilePath(folder, name, extension);
    // The whole file is searched: an entry past the shown limit is not added twice.
    for (const std::string& old : ReadDictFile(path, SIZE_MAX))
        if (old == word) return 0;
    // A last line without its break is ended first, so the entry starts a line.
    bool ended = true;
    if (std::ifstream in{path, std::ios::binary}; in && in.seekg(0, std::ios::end) && in.tellg() > 0) {
        in.seekg(-1, std::ios::end);
        ended = in.get() == '\n';
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return -1;
    if (!ended) out << "\r\n";
    out << Utf8ToLocal(word) << "\r\n";
    if (!out) return -1;
    names[static_cast<std::size_t>(n)] = name;
    return 1;
}

int AppendProgramDictEntry(const std::string& extension, const std::string& entry) {
    std::error_code ec;
    std::filesystem::create_directories(ProgramDictFolder(), ec);
    return AppendDictEntry(ProgramDictFolder(), extension, SettingsDictionaryNames(), entry);
}
