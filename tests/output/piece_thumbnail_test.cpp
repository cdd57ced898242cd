#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "every_kind_style.h"
#include "model/pattern.h"
#include "exchange/excel/piece_thumbnail.h"

namespace {

// The box of the black pixels (picture rows from the top).
CRect ThumbnailInkBox(const std::vector<std::uint8_t>& file) {
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < kThumbnailSide; ++y)
        for (int x = 0; x < kThumbnailSide; ++x) {
            const std::size_t at = 54 + static_cast<std::size_t>(kThumbnailSide - 1 - y) * kThumbnailRowBytes + x * 4;
            if (file[at] != 0) continue;
            box.left = std::min(box.left, x), box.top = std::min(box.top, y);
            box.right = std::max(box.right, x), box.bottom = std::max(box.bottom, y);
        }
    return box;
}

std::vector<std::uint8_t> ThumbnailFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(PieceThumbnail, BitmapFileMatchesGoldenAndFitsTheBox) {
    auto style = MakeEveryKindStyle(0);
    CGPattern* piece = style->GetPatternAt(0);
    const std::string path = testing::TempDir() + "thumbnail.bmp";
    ASSERT_TRUE(WritePieceBitmap(*piece, 0, path));
    const std::vector<std::uint8_t> file = ThumbnailFileBytes(path);
    ASSERT_EQ(file.size(), 48454u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(file[10], 54);
    EXPECT_EQ(file[28], 32);
    const std::string golden = std::string(QMKVT_TEST_DATA) + "/thumbnail_every_kind.bmp";
    if (std::getenv("QMKVT_WRITE_GOLDEN")) std::filesystem::copy_file(path, golden, std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(file == ThumbnailFileBytes(golden));
    // 400 x 300 mm: the width fills the 95-pixel box from 5 to 100, the
    // height (71 pixels) is centred.
    const CRect ink = ThumbnailInkBox(file);
    EXPECT_NEAR(ink.left, 5, 1);
    EXPECT_NEAR(ink.right, 100, 1);
    EXPECT_NEAR(ink.top, 5 + (95 - 71) / 2, 3);
    EXPECT_NEAR(ink.bottom, 100 - (95 - 71) / 2, 3);
}

TEST(PieceThumbnail, TurnedMoreThanADegreeIsDrawnTurned) {
    auto style = MakeEveryKindStyle(0);
    CGPattern* piece = style->GetPatternAt(0);
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0;
    piece->GetPlacement(inWorkArea, offset, centre, angle);
    auto at = [&](double degrees) {
        piece->SetPlacement(inWorkArea, offset, centre, degrees * 3.14159265359 / 180);
        return PieceBitmapFileBytes(*piece, 0);
    };
    const auto straight = at(0);
    EXPECT_EQ(at(0.9), straight);
    EXPECT_NE(at(30), straight);
}

TEST(PieceThumbnail, LinesStayInThePicture) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kThumbnailSide) * kThumbnailRowBytes, 0xFF);
    DrawPixelLine(-100000000, 50, 100000000, 50, pixels);   // far beyond both edges: cut, no long loop
    DrawPixelLine(2000, 2000, 3000, 3000, pixels);          // wholly outside: nothing
    int black = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) black += pixels[i] == 0;
    EXPECT_EQ(black, kThumbnailSide);
    // A tiny shape is enlarged to the box: the scale is a real number.
    const CThumbnailFit fit = FitThumbnail({{0, 0}, {3, 0}, {3, 1}}, CRect(5, 5, 100, 100));
    EXPECT_GT(fit.scale, 0.0);
    EXPECT_LT(fit.scale, 1.0);
    EXPECT_NEAR(fit.Map({4, 0}).x - fit.Map({0, 0}).x, 95, 1);
}
