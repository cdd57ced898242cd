// A small black-on-white picture of a piece (its outline and grain line) as
// the bytes of a 110 x 110 pixel, 32-bit Windows bitmap, for the pattern list.
#pragma once

#include <cstdint>
#include <vector>

class CGPattern;

constexpr int kThumbnailSize = 110;
constexpr int kThumbnailRowBytes = 440;
constexpr std::size_t kThumbnailFileBytes = 14 + 40 + kThumbnailRowBytes * kThumbnailSize;   // 48454

// Pixel buffer of the picture: rows of kThumbnailRowBytes, bottom row first,
// 4 bytes a pixel (blue, green, red, 0).
using CThumbnailPixels = std::vector<std::uint8_t>;

// Draws the piece in the size into a white buffer.
CThumbnailPixels DrawPatternThumbnail(CGPattern* pattern, int size);
// One black line between two pixels (x from the left, y from the top);
// pixels outside the picture are not set.
void DrawThumbnailLine(int x1, int y1, int x2, int y2, CThumbnailPixels& pixels);
// The whole bitmap file: headers and pixels.
std::vector<std::uint8_t> PatternBitmapFile(CGPattern* pattern, int size);
