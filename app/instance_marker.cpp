#include "app/instance_marker.h"

#include <QLockFile>
#include <QString>

#include "platform/data_root.h"

CInstanceMarker::CInstanceMarker(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    m_lock = std::make_unique<QLockFile>(QString::fromStdString(file.string()));
    // A marker left by a crashed instance names a process that no longer
    // runs; QLockFile takes it over.
    m_lock->setStaleLockTime(0);
    m_held = m_lock->tryLock(0);
}

CInstanceMarker::~CInstanceMarker() = default;

std::filesystem::path CInstanceMarker::DefaultPath() { return qmkvt::DataRoot() / "QM_Design 8.0.lock"; }
