#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/instance_marker.h"

namespace {

TEST(InstanceMarker, SecondInstanceRunsAndSeesTheFirst) {
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "Ini" / "QM_Design 8.0.lock";
    {
        CInstanceMarker first(file);
        EXPECT_FALSE(first.OtherInstanceRunning());
        CInstanceMarker second(file);
        EXPECT_TRUE(second.OtherInstanceRunning());
    }
    // The first instance ended: the next start is the first again.
    CInstanceMarker next(file);
    EXPECT_FALSE(next.OtherInstanceRunning());
}

TEST(InstanceMarker, MarkerOfAProcessThatNoLongerRunsIsTakenOver) {
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "QM_Design 8.0.lock";
    {
        QFile stale(QString::fromStdString(file.string()));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("999999999\nqmkvt\n" + QSysInfo::machineHostName().toUtf8() + "\n");  // no such process
    }
    CInstanceMarker marker(file);
    EXPECT_FALSE(marker.OtherInstanceRunning());
}

}  // namespace
