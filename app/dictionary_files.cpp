#include "app/dictionary_files.h"

#include <QComboBox>
#include <QListWidget>

#include <algorithm>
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

std::optional<std::vector<std::string>> ReadDictEntries(const std::filesystem::path& folder,
                                                        const std::string& extension, CDictionaryNames& names) {
    const std::string name = ResolveDictFolder(folder, extension, names);
    if (name.empty()) return std::nullopt;
    std::vector<std::string> entries;
    std::ifstream in(DictFilePath(folder, name, extension), std::ios::binary);
    std::string line;
    while (entries.size() <= static_cast<std::size_t>(kMaxDictionaryEntries) && std::getline(in, line)) {
        const std::string entry = TrimDictEntry(line);
        if (!entry.empty()) entries.push_back(LocalToUtf8(entry));
    }
    return entries;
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
