#include <gtest/gtest.h>

#include <fstream>

#include "every_kind_style.h"
#include "model/pattern.h"
#include "output/print/pattern_picture.h"

namespace {

std::vector<std::uint8_t> PictureFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t PictureLe32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Dark pixels of the picture in the cell (x0, y0, x1, y1), rows from the top.
int PictureInk(const std::vector<std::uint8_t>& b, int x0, int y0, int x1, int y1) {
    const int w = static_cast<int>(PictureLe32(b, 18)), h = static_cast<int>(PictureLe32(b, 22));
    const int s = (3 * w + 3) / 4 * 4;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t at = 54 + static_cast<std::size_t>(h - 1 - y) * s + 3 * x;
            if (b[at] + b[at + 1] + b[at + 2] < 3 * 128) ++n;
        }
    return n;
}

}  // namespace

TEST(PatternPicture, OnePieceFillsAPicture) {
    auto style = MakeEveryKindStyle(0);
    CGPattern* p = style->GetPatternAt(0);
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0;
    p->GetPlacement(inWorkArea, offset, centre, angle);
    p->SetPlacement(inWorkArea, offset, centre, 0.7);
    const std::string path = testing::TempDir() + "piece.bmp";
    ASSERT_TRUE(SavePatternBitmap(*p, true, 101, 80, RGB(255, 255, 255), path));
    const auto b = PictureFileBytes(path);
    ASSERT_EQ(b.size(), 54u + 304u * 80u);   // rows of 304 bytes
    EXPECT_EQ(PictureLe32(b, 2), b.size());
    EXPECT_EQ(b[28], 24);
    // Drawn within the picture less 5 pixels, unturned; the turn is kept.
    EXPECT_GT(PictureInk(b, 5, 5, 96, 75), 50);
    double after = 0;
    p->GetPlacement(inWorkArea, offset, centre, after);
    EXPECT_DOUBLE_EQ(after, 0.7);
}

TEST(PatternPicture, ContactSheetCells) {
    auto style = MakeEveryKindStyle(0);
    std::vector<CGPattern*> five(5, style->GetPatternAt(0));
    const std::string path = testing::TempDir() + "sheet.bmp";
    ASSERT_TRUE(SavePatternSheetBitmap(five, true, 200, 300, RGB(255, 255, 255), path));
    const auto b = PictureFileBytes(path);
    // d = 2: cells 100 x 100, two a row over three rows; the sixth is empty
    // (but for labels of the fifth, drawn at their own size, that reach in).
    EXPECT_GT(PictureInk(b, 10, 10, 90, 90), 20);
    EXPECT_GT(PictureInk(b, 10, 210, 90, 290), 20);
    EXPECT_LT(PictureInk(b, 110, 210, 190, 290) * 10, PictureInk(b, 10, 210, 90, 290));
    EXPECT_FALSE(SavePatternSheetBitmap({}, true, 200, 300, 0, path));
    EXPECT_FALSE(SavePatternBitmap(*style->GetPatternAt(0), true, 0, 300, 0, path));
    CGPattern* largest = nullptr;
    EXPECT_DOUBLE_EQ(GetLargestPatternRatio({}, true, 10, 10, &largest), 1.0);
    EXPECT_EQ(largest, nullptr);
}
