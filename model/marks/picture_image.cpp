#include "model/marks/picture_image.h"

#include <cstdlib>
#include <cstring>

#include "platform/archive.h"
#include "platform/zip_memory.h"

namespace {

PictureImageLoader g_loader = nullptr;

struct BlockHead {
    std::int32_t width = 0, height = 0, format = 0;
    std::int32_t lockedWidth = 0, lockedHeight = 0, stride = 0, lockedFormat = 0;

    std::uint64_t RowBytes() const { return static_cast<std::uint64_t>(std::llabs(stride)); }
    std::uint64_t DataBytes() const { return RowBytes() * static_cast<std::uint64_t>(lockedHeight); }
    // Rows that can make the image the head describes.
    bool Usable() const {
        return width > 0 && height > 0 && lockedWidth == width && lockedHeight == height &&
               lockedFormat == kPixelFormat32bppARGB && RowBytes() >= static_cast<std::uint64_t>(width) * 4 &&
               DataBytes() <= kMaxPictureBytes;
    }
};

BlockHead ReadHead(CArchive& ar) {
    BlockHead h;
    ar >> h.width >> h.height >> h.format >> h.lockedWidth >> h.lockedHeight >> h.stride >> h.lockedFormat;
    if (h.lockedHeight < 0) throw CArchiveException(CArchiveException::badCount, "negative picture row count");
    return h;
}

// The image from rows of the head's stride; a negative stride stores the
// bottom row first.
std::unique_ptr<CPictureImage> MakeImage(const BlockHead& h, const std::vector<std::uint8_t>& rows) {
    if (rows.size() < h.DataBytes()) return nullptr;
    auto image = std::make_unique<CPictureImage>();
    image->width = h.width;
    image->height = h.height;
    image->pixels.resize(static_cast<std::size_t>(h.width) * h.height * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(h.width) * 4;
    for (int y = 0; y < h.height; ++y) {
        const int from = h.stride < 0 ? h.height - 1 - y : y;
        std::memcpy(image->pixels.data() + y * rowBytes, rows.data() + from * h.RowBytes(), rowBytes);
    }
    return image;
}

}  // namespace

CPictureImage CPictureImage::Filled(int width, int height, std::uint32_t colour) {
    CPictureImage image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(colour >> 16),
                                                 static_cast<std::uint8_t>(colour >> 8),
                                                 static_cast<std::uint8_t>(colour), 0xFF});
    return image;
}

void SetPictureImageLoader(PictureImageLoader loader) { g_loader = loader; }
PictureImageLoader GetPictureImageLoader() { return g_loader; }

void WriteImageBlock(CArchive& ar, const CPictureImage* image, bool zipped) {
    std::vector<std::uint8_t> archive;
    const bool usable = image && image->IsValid();
    if (usable && zipped) {
        archive = ZipToMemory(image->pixels.data(), image->pixels.size());
        if (!archive.empty()) archive.push_back(0);
    }
    if (!usable || (zipped && archive.empty())) {
        for (int i = 0; i < 7; ++i) ar << std::int32_t(0);
        if (zipped) ar << std::int32_t(0);
        return;
    }
    const std::int32_t w = image->width, h = image->height;
    ar << w << h << kPixelFormat32bppARGB << w << h << std::int32_t(image->Stride()) << kPixelFormat32bppARGB;
    if (!zipped) {
        ar.Write(image->pixels.data(), image->pixels.size());
        return;
    }
    ar << std::int32_t(archive.size());
    ar.Write(archive.data(), archive.size());
}

std::unique_ptr<CPictureImage> ReadImageBlock(CArchive& ar, bool zipped) {
    const BlockHead head = ReadHead(ar);
    std::vector<std::uint8_t> bytes;
    if (zipped) {
        bytes.resize(ar.ReadCount(1));
    } else {
        if (head.DataBytes() > ar.BytesLeft())
            throw CArchiveException(CArchiveException::badCount, "picture rows beyond the stream");
        bytes.resize(head.DataBytes());
    }
    ar.ReadExact(bytes.data(), bytes.size());
    if (!head.Usable()) return nullptr;
    if (!zipped) return MakeImage(head, bytes);
    std::vector<std::uint8_t> rows;
    if (!UnzipFromMemory(bytes.data(), bytes.size(), head.DataBytes(), rows)) return nullptr;
    return MakeImage(head, rows);
}
