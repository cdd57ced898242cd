// Small pictures of pattern pieces for the global data sheet: one size's
// outline, turned as the piece lies in the work area and fitted into a box,
// with its grain line; written as a 110 x 110 pixel 32-bit bitmap file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

class CGPattern;

inline constexpr int kThumbnailSide = 110;
inline constexpr int kThumbnailRowBytes = kThumbnailSide * 4;
inline constexpr int kThumbnailFileSize = 14 + 40 + kThumbnailSide * kThumbnailRowBytes;   // 48454

// The outline (closed by the drawing, not repeated) and grain-line ends of
// the piece in the size, turned about the placement centre when the piece
// lies turned by more than a degree; a symmetric piece is unfolded.
struct CThumbnailShape {
    CPointList outline;
    bool hasGrainLine = false;
    CPoint grain[2];
};
CThumbnailShape ThumbnailShapeOf(CGPattern& pattern, int size);

// Fitting the shape's bounding rectangle into a box: the larger of the two
// size ratios, the box scaled by it and centred on the shape. The scale is a
// real number, so a piece smaller than the box is enlarged and one larger
// never overflows it; an empty shape gives scale 1.
struct CThumbnailFit {
    double scale = 1.0;
    CPoint offset;
    CPoint Map(CPoint model) const;
};
CThumbnailFit FitThumbnail(const CPointList& outline, const CRect& box);

// 110 x 110 pixels, rows bottom-up as the file stores them, white with black
// lines; lines beyond the picture are cut at its edges.
std::vector<std::uint8_t> DrawPieceToPixels(CGPattern& pattern, int size);
// Sets the pixels of one black line in the block (row 0 at the picture's top).
void DrawPixelLine(int x1, int y1, int x2, int y2, std::vector<std::uint8_t>& pixels);
// The bitmap file bytes (file header, information header, pixels).
std::vector<std::uint8_t> PieceBitmapFileBytes(CGPattern& pattern, int size);
// Writes the file; false (nothing written) when it cannot be created.
bool WritePieceBitmap(CGPattern& pattern, int size, const std::string& path);
