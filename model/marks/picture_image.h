// The raster image of a picture element, kept decoded as 32-bit rows (blue,
// green, red, alpha; top row first), and its block in the design document:
// seven ints (width, height, pixel format, then the same three as the rows
// were taken and their stride) followed by the rows, raw in older files and
// as a one-member ZIP archive plus a zero byte from the ZIP version on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/draw_forward.h"

// The pixel format code documents store: 32 bits per pixel with alpha.
constexpr std::int32_t kPixelFormat32bppARGB = 0x0026200A;
// Pixel rows larger than this are refused when read (a damaged block must
// not make the program allocate without bound).
constexpr std::size_t kMaxPictureBytes = 512u << 20;

struct CPictureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;   // width * 4 bytes a row

    int Stride() const { return width * 4; }
    bool IsValid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height * 4;
    }
    // A fully opaque image of the colour (0x00bbggrr).
    static CPictureImage Filled(int width, int height, std::uint32_t colour);
    friend bool operator==(const CPictureImage&, const CPictureImage&) = default;
};

// Loads an image file into 32-bit rows; the program installs one that
// decodes image files, the model has none of its own.
using PictureImageLoader = bool (*)(const std::string& path, CPictureImage& out);
void SetPictureImageLoader(PictureImageLoader loader);
PictureImageLoader GetPictureImageLoader();

// Writes the block of the image (of no image: seven zeros, and in the ZIP
// form an empty archive length, so that a reader still finds the record's end).
void WriteImageBlock(CArchive& ar, const CPictureImage* image, bool zipped);
// Reads a block. Throws the archive's exception when the stream ends inside
// it; returns the image, or null when the block holds none or holds rows
// that do not match its sizes.
std::unique_ptr<CPictureImage> ReadImageBlock(CArchive& ar, bool zipped);
