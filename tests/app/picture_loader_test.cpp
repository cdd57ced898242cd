#include "app/picture_loader.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/marks/picture_image.h"

TEST(PictureLoader, DecodesAFileIntoBlueGreenRedAlphaRowsTopRowFirst) {
    QTemporaryDir dir;
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgba(0x11, 0x22, 0x33, 0xFF));   // top left
    image.setPixel(2, 1, qRgba(0xAA, 0xBB, 0xCC, 0x80));   // bottom right
    const QString path = dir.filePath("swatch.png");
    ASSERT_TRUE(image.save(path));

    CPictureImage out;
    ASSERT_TRUE(LoadPictureImage(path.toStdString(), out));
    ASSERT_TRUE(out.IsValid());
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    const std::uint8_t* topLeft = out.pixels.data();
    EXPECT_EQ((std::vector<int>{topLeft[0], topLeft[1], topLeft[2], topLeft[3]}),
              (std::vector<int>{0x33, 0x22, 0x11, 0xFF}));
    const std::uint8_t* bottomRight = out.pixels.data() + out.Stride() + 2 * 4;
    EXPECT_EQ((std::vector<int>{bottomRight[0], bottomRight[1], bottomRight[2], bottomRight[3]}),
              (std::vector<int>{0xCC, 0xBB, 0xAA, 0x80}));
}

TEST(PictureLoader, AFileQtCannotReadLeavesTheImageAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("not-an-image.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no image");
    file.close();

    CPictureImage out = CPictureImage::Filled(1, 1, 0x00FF00);
    const CPictureImage before = out;
    EXPECT_FALSE(LoadPictureImage(path.toStdString(), out));
    EXPECT_FALSE(LoadPictureImage(dir.filePath("missing.png").toStdString(), out));
    EXPECT_EQ(out, before);
}
