#include "app/file_search.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <set>

#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/style.h"
#include "platform/archive.h"

namespace {

bool SearchTextEquals(const QString& a, const QString& b, bool matchCase) {
    return a.compare(b, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

bool AnyPieceNameContains(const std::string& path, const QString& part, bool matchCase) {
    CArchive ar(path, CArchive::load);
    if (!ar.IsOpen()) return false;
    try {
        std::uint32_t tag = 0;
        ar >> tag;
        if (tag != static_cast<std::uint32_t>(kvt::kMagic)) return false;
        ar.Seek(0);
        CGStyle style;
        int code = 0;
        if (!style.ReadSummary(ar, code)) return false;
        for (int i = 0; i < style.GetPatternCount(); ++i) {
            const CGPattern* p = style.GetPatternAt(i);
            if (p && QString::fromStdString(p->GetName()).contains(part, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive))
                return true;
        }
    } catch (const CArchiveException&) {
    }
    return false;
}

}  // namespace

void CFileSearchCriteria::Trim() {
    customer = customer.trimmed();
    orderNumber = orderNumber.trimmed();
    styleName = styleName.trimmed();
    patternName = patternName.trimmed();
}

bool CFileSearchCriteria::HasAny() const {
    return !customer.isEmpty() || !orderNumber.isEmpty() || !styleName.isEmpty() || !patternName.isEmpty();
}

std::optional<CDesignHeader> ReadDesignHeader(const std::string& path) {
    CArchive ar(path, CArchive::load);
    if (!ar.IsOpen()) return std::nullopt;
    try {
        std::uint32_t tag = 0;
        ar >> tag;
        if (tag != static_cast<std::uint32_t>(kvt::kMagic)) return std::nullopt;
        std::int32_t version = 0, filePassword = 0, unitsPerMM = 0;
        ar >> version >> filePassword >> unitsPerMM;
        CDesignHeader header;
        ar >> header.orderNumber >> header.styleName >> header.customer;
        return header;
    } catch (const CArchiveException&) {
        return std::nullopt;
    }
}

bool DesignFileMatches(const std::string& path, const CFileSearchCriteria& c) {
    const std::optional<CDesignHeader> header = ReadDesignHeader(path);
    if (!header) return false;
    const struct {
        const QString& criterion;
        const std::string& text;
    } fields[] = {{c.orderNumber, header->orderNumber}, {c.styleName, header->styleName}, {c.customer, header->customer}};
    for (const auto& f : fields) {
        if (!f.criterion.isEmpty() && SearchTextEquals(QString::fromStdString(f.text), f.criterion, c.matchCase))
            return true;
    }
    return !c.patternName.isEmpty() && AnyPieceNameContains(path, c.patternName, c.matchCase);
}

bool CFolderSearch::Start(const QString& folder, const CFileSearchCriteria& criteria) {
    m_criteria = criteria;
    m_criteria.Trim();
    m_queue.clear();
    m_bSearching = !folder.isEmpty() && m_criteria.HasAny();
    // A folder typed with or without its final separator is the same folder.
    if (m_bSearching) m_queue.push_back(QDir::cleanPath(folder));
    m_visited.clear();
    return m_bSearching;
}

bool CFolderSearch::Step(QStringList& found) {
    if (!m_bSearching) return false;
    if (m_queue.empty()) {
        m_bSearching = false;
        return false;
    }
    const QString folder = m_queue.front();
    m_queue.pop_front();
    // A folder reached again through a link is not searched twice.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || !m_visited.insert(canonical).second) return true;
    const QDir dir(folder);
    QStringList subfolders;
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                                                    QDir::Name)) {
        if (entry.isDir()) {
            subfolders << entry.filePath();
            continue;
        }
        if (entry.suffix().trimmed().toUpper() != "KVT") continue;
        if (DesignFileMatches(entry.filePath().toStdString(), m_criteria)) found << entry.filePath();
    }
    // Sub-folders come next, in the order found, before the folders queued earlier.
    for (auto it = subfolders.crbegin(); it != subfolders.crend(); ++it) m_queue.push_front(*it);
    return true;
}
