#include "app/recent_file_list.h"

#include <QSettings>

#include <algorithm>

namespace {
const QString kSection = QStringLiteral("Recent File List");
QString EntryKey(int i) { return kSection + QStringLiteral("/File%1").arg(i + 1); }
}  // namespace

CRecentFileList::CRecentFileList(std::filesystem::path settingsFile, int size)
    : m_file(std::move(settingsFile)), m_size(size) {}

void CRecentFileList::Load() {
    QSettings ini(QString::fromStdString(m_file.string()), QSettings::IniFormat);
    m_entries.clear();
    for (int i = 0; i < m_size; ++i) {
        const QString path = ini.value(EntryKey(i)).toString();
        if (!path.isEmpty()) m_entries.push_back(path.toStdString());
    }
}

void CRecentFileList::Save() const {
    QSettings ini(QString::fromStdString(m_file.string()), QSettings::IniFormat);
    ini.remove(kSection);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        ini.setValue(EntryKey(static_cast<int>(i)), QString::fromStdString(m_entries[i]));
    ini.sync();
}

void CRecentFileList::Add(const std::string& path) {
    Remove(path);
    m_entries.insert(m_entries.begin(), path);
    if (static_cast<int>(m_entries.size()) > m_size) m_entries.resize(static_cast<std::size_t>(m_size));
}

void CRecentFileList::Remove(const std::string& path) { std::erase(m_entries, path); }
