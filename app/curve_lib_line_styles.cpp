#include "app/curve_lib_line_styles.h"

#include <algorithm>
#include <system_error>

#include "platform/archive.h"
#include "platform/data_root.h"

namespace {

constexpr char kCountsMagic[] = "QMKVT";
constexpr std::int32_t kCountsVersion = 100;
// A point of a motif takes 8 bytes, a group at least its count.
constexpr std::size_t kMotifPointBytes = 8;

}  // namespace

bool ReadCurveLibMotif(const std::filesystem::path& file, CCurveLibLineStyle& record) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) == 0 || ec) return false;
    try {
        CArchive ar(file, CArchive::load);
        if (!ar.IsOpen()) return false;
        std::uint32_t tag = 0;
        std::int32_t version = 0, skipped = 0, value = 0;
        ar >> tag;
        if (tag != kCurveLibTag) return false;
        ar >> version >> skipped >> value;
        const std::int32_t groupCount = ar.ReadCount(4);
        std::vector<CPointList> groups(static_cast<std::size_t>(groupCount));
        for (CPointList& group : groups) {
            const std::int32_t n = ar.ReadCount(kMotifPointBytes);
            group.resize(static_cast<std::size_t>(n));
            for (CPoint& p : group) ar >> p.x >> p.y;
        }
        CPoint extent;
        ar >> extent.x >> extent.y;
        record.value = value;
        record.groups = std::move(groups);
        record.extent = extent;
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

void CCurveLibLineStyles::Load(const std::filesystem::path& countsFile) {
    m_used.clear();
    m_recent.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(countsFile, ec)) return;
    try {
        CArchive ar(countsFile, CArchive::load);
        if (!ar.IsOpen()) return;
        std::string magic;
        ar >> magic;
        if (magic != kCountsMagic) return;
        std::int32_t version = 0, reserved1 = 0, reserved2 = 0;
        ar >> version >> reserved1 >> reserved2;
        // An entry is at least its string's length byte and its count.
        const std::int32_t count = ar.ReadCount(5);
        for (std::int32_t i = 0; i < count; ++i) {
            CCurveLibLineStyle record;
            ar >> record.path >> record.useCount;
            m_used.push_back(std::move(record));
        }
    } catch (const CArchiveException&) {
        // A short file keeps the entries read before the damage.
    }
    std::erase_if(m_used, [](CCurveLibLineStyle& r) { return !ReadCurveLibMotif(r.path, r); });
    std::vector<CCurveLibLineStyle> pool = m_used;
    while (static_cast<int>(m_recent.size()) < kRecentLineStyles && !pool.empty()) {
        auto most = std::max_element(pool.begin(), pool.end(), [](const auto& a, const auto& b) { return a.useCount < b.useCount; });
        m_recent.push_back(std::move(*most));
        pool.erase(most);
    }
}

bool CCurveLibLineStyles::Save(const std::filesystem::path& countsFile) const {
    try {
        CArchive ar(countsFile, CArchive::store);
        if (!ar.IsOpen()) return false;
        ar << std::string(kCountsMagic) << kCountsVersion << std::int32_t(0) << std::int32_t(0)
           << static_cast<std::int32_t>(m_used.size());
        for (const CCurveLibLineStyle& r : m_used) ar << r.path << std::int32_t(r.useCount);
        ar.Close();
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

const CCurveLibLineStyle* CCurveLibLineStyles::Use(const std::string& path) {
    auto known = std::find_if(m_used.begin(), m_used.end(), [&](const auto& r) { return r.path == path; });
    CCurveLibLineStyle record;
    record.path = path;
    record.useCount = (known != m_used.end() ? known->useCount : 0) + 1;
    if (ReadCurveLibMotif(path, record)) {
        if (known != m_used.end()) *known = record;
        else m_used.push_back(record);
    } else if (known != m_used.end()) {
        ++known->useCount;
        record = *known;
    } else {
        return nullptr;
    }
    auto recent = std::find_if(m_recent.begin(), m_recent.end(), [&](const auto& r) { return r.path == path; });
    if (recent != m_recent.end()) m_recent.erase(recent);
    else if (static_cast<int>(m_recent.size()) >= kRecentLineStyles) m_recent.pop_back();
    m_recent.insert(m_recent.begin(), record);
    return &m_recent.front();
}

std::filesystem::path FileFrequencyPath() { return qmkvt::DataFolder("data") / "FileFrequency.dat"; }
