// The stitch file picture: its size from the design and threads on white.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <filesystem>
#include <unistd.h>

#include "output/stitch/stitch_preview_image.h"
#include "templates/stitch/stitch_file.h"

TEST(StitchPreviewImage, ADesignIsDrawnOnWhiteAtItsSize) {
    const auto path = std::filesystem::temp_directory_path() / ("qmkvt-preview-" + std::to_string(::getpid()) + ".dst");
    CStitchFile file;
    // 10 mm stitches along x to 100 mm, then along y to 50 mm.
    for (int x = 0; x <= 1000; x += 100) file.list.push_back(MakeStitchRecord(x, 0, kStitchFnNone, kStitchMoveStitch));
    for (int y = 100; y <= 500; y += 100)
        file.list.push_back(MakeStitchRecord(1000, y, kStitchFnNone, kStitchMoveStitch));
    ASSERT_EQ(file.Write(path.string()), StitchWriteResult::kWritten);
    const QImage image = MakeStitchPreviewImage(path.string(), 150);
    EXPECT_EQ(image.width(), 593);
    EXPECT_EQ(image.height(), 298);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    // The first thread runs along the top, one unit in: green (palette 0).
    const QColor thread = image.pixelColor(296, 1);
    EXPECT_GT(thread.green(), thread.red());
    std::filesystem::remove(path);
    EXPECT_EQ(MakeStitchPreviewImage(path.string(), 150).size(), QSize(2, 2));
}
