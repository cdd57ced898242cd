// The picture window: pictures of the common formats fitted and zoomed, the
// cross of an empty window, and the message for a style picture that
// cannot be read.
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "app/picture_window.h"
#include "app/style_picture_bar.h"
#include "frame_test_support.h"
#include "model/style.h"

namespace {

const QColor kLeftHalf(200, 30, 30), kRightHalf(30, 30, 200);

// A 40 x 20 picture: red left half, blue right half.
QImage TwoHalves() {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(kRightHalf);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) image.setPixelColor(x, y, kLeftHalf);
    return image;
}

// Colours near enough after lossy compression.
bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

TEST(PictureWindow, FormatNumbersFollowTheExtension) {
    const struct {
        const char* name;
        int type;
    } cases[] = {{"", -1},        {"a.BMP", 1}, {"a.jpeg", 3}, {"dir.x/a.png", 4}, {"a.tif", 6},
                 {"a.TIFF", 6},   {"a.ppm", 14}, {"a.ras", 15}, {"noext", 0},       {"a.xyz", 0}};
    for (const auto& c : cases) EXPECT_EQ(PictureFileType(c.name), c.type) << c.name;
}

TEST(PictureWindow, PngJpegAndTiffAreFittedThenZoomedAndFittedAgain) {
    QTemporaryDir dir;
    for (const char* format : {"png", "jpg", "tiff"}) {
        const QString path = dir.filePath(QString("halves.") + format);
        ASSERT_TRUE(TwoHalves().save(path)) << format;
        CPictureWnd window;
        window.resize(100, 100);
        window.show();
        ASSERT_TRUE(window.LoadPicture(path)) << format;
        // Fitted: 100 x 50 in the middle, the bands above and below empty.
        QImage shown = window.Render();
        EXPECT_TRUE(Near(shown.pixelColor(25, 50), kLeftHalf)) << format;
        EXPECT_TRUE(Near(shown.pixelColor(75, 50), kRightHalf)) << format;
        EXPECT_EQ(shown.pixelColor(50, 10), window.palette().color(QPalette::Base)) << format;
        EXPECT_DOUBLE_EQ(window.GetZoom(), 0.4);

        // A click changes nothing that shows.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(50, 50));
        EXPECT_FALSE(window.IsFitMode());
        EXPECT_EQ(window.Render(), shown) << format;

        // Dragging round the left half fills the window with it.
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(0, 25));
        QTest::mouseMove(&window, QPoint(50, 75));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(50, 75));
        EXPECT_DOUBLE_EQ(window.GetZoom(), 0.2);
        EXPECT_EQ(window.GetCentre(), QPoint(10, 10));
        QImage zoomed = window.Render();
        for (QPoint at : {QPoint(5, 5), QPoint(50, 50), QPoint(94, 94)})
            EXPECT_TRUE(Near(zoomed.pixelColor(at), kLeftHalf)) << format << " " << at.x();

        // The right button fits again.
        QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(50, 50));
        EXPECT_TRUE(window.IsFitMode());
        EXPECT_TRUE(Near(window.Render().pixelColor(75, 50), kRightHalf)) << format;
    }
}

TEST(PictureWindow, AnEmptyOrUnreadablePictureShowsTheCross) {
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();
    for (const QString& path : {QString(), broken, dir.filePath("missing.jpg")}) {
        CPictureWnd window;
        window.resize(100, 100);
        EXPECT_FALSE(window.LoadPicture(path)) << path.toStdString();
        EXPECT_EQ(window.Render().pixelColor(50, 50), QColor(Qt::black)) << path.toStdString();
    }
}

TEST(PictureWindow, OutlinesAreDrawnOnTheirBackground) {
    CPictureWnd window;
    window.resize(60, 60);
    CPolylineRec line;
    line.colour = RGB(0, 200, 0);
    line.points = {{10, 30}, {50, 30}};
    window.SetOutlines(RGB(250, 250, 0), {line});
    const QImage shown = window.Render();
    EXPECT_EQ(shown.pixelColor(30, 30), QColor(0, 200, 0));
    EXPECT_EQ(shown.pixelColor(30, 10), QColor(250, 250, 0));
}

class StylePictureFrame : public FrameTest {};

TEST_F(StylePictureFrame, AStylePictureThatCannotBeReadIsReported) {
    QTemporaryDir dir;
    const QString good = dir.filePath("sketch.tif"), bad = dir.filePath("sketch.jpg");
    ASSERT_TRUE(TwoHalves().save(good));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xff\xd8 truncated");
    file.close();
    Style().SetPicturePath(good.toStdString());
    frame->AttachDocument(doc.get());
    EXPECT_TRUE(frame->GetStylePictureBar()->HasPicture());
    EXPECT_TRUE(notifier.messages.empty());
    Style().SetPicturePath(bad.toStdString());
    frame->AttachDocument(doc.get());
    EXPECT_FALSE(frame->GetStylePictureBar()->HasPicture());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].text.find(bad.toStdString()), std::string::npos);
}

}  // namespace
