#include "app/auto_save_timer.h"

#include <algorithm>

#include "app/design_doc.h"
#include "settings/config_values.h"

namespace {
constexpr int kMinuteMs = 60000;
constexpr int kDefaultPeriodMs = 600000;
}  // namespace

int AutoSavePeriodMs(const CConfigValues& v) {
    if (!v.AutoBackup || v.BackupEveryStep) return 0;
    // Beyond a day the interval is surely a typing error; a day it is.
    constexpr int kMaxMinutes = 24 * 60;
    return v.BackupIntervalMinutes > 0 ? std::min(v.BackupIntervalMinutes, kMaxMinutes) * kMinuteMs : kDefaultPeriodMs;
}

std::string AutoSavePath(const std::string& path) {
    static const std::string kFrom = ".kvt", kTo = ".bak";
    std::string copy = path;
    for (std::size_t at = copy.find(kFrom); at != std::string::npos; at = copy.find(kFrom, at + kTo.size()))
        copy.replace(at, kFrom.size(), kTo);
    return copy == path ? std::string() : copy;
}

CAutoSaveTimer::CAutoSaveTimer(CDesignDoc& doc, QObject* parent) : QObject(parent), m_doc(doc) {
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
}

void CAutoSaveTimer::ResetAutoSaveTimer() {
    m_timer.stop();
    const int period = AutoSavePeriodMs(Config());
    if (period > 0) m_timer.start(period);
}

bool CAutoSaveTimer::OnTimer() {
    const std::string path = m_doc.GetPathName();
    if (!m_doc.CheckSaveFolder(path) || !m_doc.IsModified()) return false;
    const std::string copy = AutoSavePath(path);
    if (copy.empty()) return false;
    m_doc.SetBuildPreview(false);
    const int saved = m_doc.SaveFile(copy, true);
    m_doc.SetBuildPreview(true);
    return saved == 1;
}
