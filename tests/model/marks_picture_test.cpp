// Pictures on pieces: the pixel block in its ZIP and its older raw form,
// damaged blocks, the per-size record and drawing.
#include <gtest/gtest.h>

#include <random>

#include "marks_hole_text_fixture.h"
#include "model/marks/picture.h"
#include "geometry/view_mapping.h"
#include "platform/recording_draw_context.h"
#include "platform/recording_plot_dc.h"
#include "platform/zip_memory.h"

namespace {

// Three by two pixels, each a different colour, one half transparent.
std::unique_ptr<CPictureImage> SmallImage() {
    auto image = std::make_unique<CPictureImage>();
    image->width = 3;
    image->height = 2;
    for (int i = 0; i < 6; ++i)
        image->pixels.insert(image->pixels.end(), {std::uint8_t(10 * i), std::uint8_t(20 + i), std::uint8_t(200 - i),
                                                   std::uint8_t(i == 4 ? 128 : 255)});
    return image;
}

struct PicturePiece : MarkPiece {
    explicit PicturePiece(int version = kStyleVersion) : MarkPiece(2) {
        style->SetVersion(version);
        c1 = Point({0, 0});
        c2 = Point({0, 2000});
        c3 = Point({3000, 0});
        c4 = Point({3000, 2000});
        EXPECT_EQ(pattern->GetDesignElementIndex(c1), 2);
    }
    CGPPicture* AddPicture(std::unique_ptr<CPictureImage> image) {
        auto* p = Add(std::make_unique<CGPPicture>(pattern, std::move(image), c1, c2, c3, c4));
        p->SetTransparent(1);
        p->SetKeyColor(0x00FF00);
        p->SetNativeSize(760, 510);
        return p;
    }
    CGDPoint *c1, *c2, *c3, *c4;
};

// A picture record of an older file: the corners of the piece below (the
// pattern's first two structure points are its alignment points),
// transparent, key, the native size from version 123 on, then the raw block
// with the given head.
std::vector<std::uint8_t> OldRecord(int version, const std::vector<std::int32_t>& head,
                                    const std::vector<std::uint8_t>& rows) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    for (std::int32_t v : {int(kPicture), 2, 3, 4, 5, 1}) ar << v;
    ar << std::uint32_t(0x00FF00);
    if (version >= 123) ar << std::int32_t(760) << std::int32_t(510);
    for (std::int32_t v : head) ar << v;
    ar.Write(rows.data(), rows.size());
    ar.Close();
    return bytes;
}

std::vector<std::int32_t> PictureHead(int w, int h, int stride) {
    return {w, h, kPixelFormat32bppARGB, w, h, stride, kPixelFormat32bppARGB};
}

// The rows bottom row first, as a negative stride stores them.
std::vector<std::uint8_t> BottomUp(const CPictureImage& image) {
    std::vector<std::uint8_t> rows;
    for (int y = image.height - 1; y >= 0; --y)
        rows.insert(rows.end(), image.pixels.begin() + y * image.Stride(), image.pixels.begin() + (y + 1) * image.Stride());
    return rows;
}

}  // namespace

TEST(MarksPicture, NewestAndRawOlderBlocksLoadTheSamePixels) {
    const auto image = SmallImage();
    PicturePiece piece;
    auto* picture = piece.AddPicture(SmallImage());
    const auto newest = RecordBytes(*picture);
    auto back = ReadBack(piece.pattern, newest);
    ASSERT_TRUE(back);
    auto* read = static_cast<CGPPicture*>(back.get());
    ASSERT_TRUE(read->GetImage());
    EXPECT_EQ(*read->GetImage(), *image);
    EXPECT_EQ(RecordBytes(*read), newest);
    ExpectSkipLandsOnNext(newest, kStyleVersion, 2);

    struct Case {
        const char* name;
        int version;
        std::vector<std::uint8_t> record;
        int nativeWidth;
    } cases[] = {
        {"raw rows", 131, OldRecord(131, PictureHead(3, 2, 12), image->pixels), 760},
        {"raw rows bottom up", 131, OldRecord(131, PictureHead(3, 2, -12), BottomUp(*image)), 760},
        {"padded rows, no native size", 122,
         OldRecord(122, PictureHead(3, 2, 16),
                   [&] {
                       std::vector<std::uint8_t> rows;
                       for (int y = 0; y < 2; ++y) {
                           rows.insert(rows.end(), image->pixels.begin() + 12 * y, image->pixels.begin() + 12 * (y + 1));
                           rows.insert(rows.end(), {9, 9, 9, 9});
                       }
                       return rows;
                   }()),
         0},
    };
    for (const Case& c : cases) {
        PicturePiece old(c.version);
        auto e = ReadBack(old.pattern, c.record);
        ASSERT_TRUE(e) << c.name;
        auto* p = static_cast<CGPPicture*>(e.get());
        ASSERT_TRUE(p->GetImage()) << c.name;
        EXPECT_EQ(*p->GetImage(), *image) << c.name;
        int w = -1, h = -1;
        p->GetNativeSize(w, h);
        EXPECT_EQ(w, c.nativeWidth) << c.name;
        EXPECT_EQ(p->GetKeyColor(), 0x00FF00u);
        CGDPoint *a, *b, *cc, *d;
        p->GetCorners(a, b, cc, d);
        EXPECT_EQ(std::vector<CGDPoint*>({a, b, cc, d}), std::vector<CGDPoint*>({old.c1, old.c2, old.c3, old.c4}));
        ExpectSkipLandsOnNext(c.record, c.version, 2);
    }
}

TEST(MarksPicture, IncompressibleRowsStillFitTheArchive) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> noise(256 * 256 * 4);
    for (std::uint8_t& b : noise) b = static_cast<std::uint8_t>(random());
    const auto archive = ZipToMemory(noise.data(), noise.size());
    EXPECT_GT(archive.size(), noise.size() + 100);
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(UnzipFromMemory(archive.data(), archive.size(), noise.size(), back));
    EXPECT_EQ(back, noise);
    EXPECT_FALSE(UnzipFromMemory(archive.data(), archive.size(), noise.size() - 1, back));   // larger than allowed

    PicturePiece piece;
    auto image = std::make_unique<CPictureImage>();
    image->width = image->height = 256;
    image->pixels = noise;
    auto* picture = piece.AddPicture(std::move(image));
    auto back2 = ReadBack(piece.pattern, RecordBytes(*picture));
    ASSERT_TRUE(back2 && static_cast<CGPPicture*>(back2.get())->GetImage());
    EXPECT_EQ(static_cast<CGPPicture*>(back2.get())->GetImage()->pixels, noise);
}

TEST(MarksPicture, DamagedBlocks) {
    const auto image = SmallImage();
    PicturePiece piece;
    ExpectTruncationsFail(piece.pattern, RecordBytes(*piece.AddPicture(SmallImage())), kStyleVersion);

    // Rows that cannot make the image: the record still reads to its end,
    // the picture has no image.
    struct Unusable {
        const char* name;
        std::vector<std::int32_t> head;
        std::size_t rowBytes;
    } unusable[] = {
        {"stride shorter than a row", PictureHead(3, 2, 8), 16},
        {"locked size differs", {3, 2, kPixelFormat32bppARGB, 2, 2, 12, kPixelFormat32bppARGB}, 24},
        {"other pixel format", {3, 2, kPixelFormat32bppARGB, 3, 2, 12, 0x00021808}, 24},
        {"no width", PictureHead(0, 2, 12), 24},
        {"rows beyond any sane size", PictureHead(1000000, 1, 0), 0},
    };
    for (const Unusable& u : unusable) {
        PicturePiece old(131);
        const auto record = OldRecord(131, u.head, std::vector<std::uint8_t>(u.rowBytes, 7));
        auto e = ReadBack(old.pattern, record);
        ASSERT_TRUE(e) << u.name;
        EXPECT_FALSE(static_cast<CGPPicture*>(e.get())->GetImage()) << u.name;
        ExpectSkipLandsOnNext(record, 131, 2);
    }
    // Counts the stream cannot hold fail the read.
    const std::vector<std::uint8_t> failing[] = {
        OldRecord(131, PictureHead(3, 2, 12), std::vector<std::uint8_t>(23, 0)),
        OldRecord(131, PictureHead(100000, 100000, 400000), {}),
        OldRecord(131, {3, -2, kPixelFormat32bppARGB, 3, -2, 12, kPixelFormat32bppARGB}, {}),
    };
    for (const auto& record : failing) {
        PicturePiece old(131);
        EXPECT_FALSE(ReadBack(old.pattern, record));
    }

    // A ZIP block whose archive is damaged: read, but without an image.
    auto newest = RecordBytes(*piece.AddPicture(SmallImage()));
    newest[newest.size() - 75] ^= 0xFF;   // inside the packed rows
    auto e = ReadBack(piece.pattern, newest);
    ASSERT_TRUE(e);
    EXPECT_FALSE(static_cast<CGPPicture*>(e.get())->GetImage());
}

TEST(MarksPicture, WithoutAnImageTheRecordStillEnds) {
    PicturePiece piece;
    auto* picture = piece.AddPicture(nullptr);
    const auto bytes = RecordBytes(*picture);
    EXPECT_EQ(picture->GetImageOffset(), -1);
    auto back = ReadBack(piece.pattern, bytes);
    ASSERT_TRUE(back);
    EXPECT_FALSE(static_cast<CGPPicture*>(back.get())->GetImage());
    ExpectSkipLandsOnNext(bytes, kStyleVersion, 2);
    EXPECT_FALSE(picture->IsExportedInSize(0));
}

TEST(MarksPicture, StyleRoundTripAndSizeRecord) {
    PicturePiece piece;
    auto* picture = piece.AddPicture(SmallImage());
    std::unique_ptr<CGStyle> read;
    ExpectStyleRoundTrip(*piece.style, &read);
    ASSERT_TRUE(read);
    auto* p = dynamic_cast<CGPPicture*>(read->GetPatternAt(0)->GetElementAt(0));
    ASSERT_TRUE(p && p->GetImage());
    EXPECT_EQ(*p->GetImage(), *SmallImage());

    // The block's offset is where Write put it.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    {
        CArchive ar(bytes, CArchive::store);
        picture->Write(ar);
        ar.Close();
    }
    EXPECT_EQ(picture->GetImageOffset(), 3 + 4 + 4 * 4 + 4 * 4);
    EXPECT_TRUE(picture->IsExportedInSize(0));
    piece.c3->SetPosition(1, CPoint(100, 0));   // squeezed to 1 mm in size 1
    EXPECT_FALSE(picture->IsExportedInSize(1));

    std::vector<std::uint8_t> record;
    {
        CArchive ar(record, CArchive::store);
        picture->WriteRecord(0, ar, 1);
        ar.Close();
    }
    std::vector<std::uint8_t> expected;
    {
        CArchive ar(expected, CArchive::store);
        ar << std::int32_t(kPicture) << CPoint(0, 0) << CPoint(0, 2000) << CPoint(3000, 0) << CPoint(3000, 2000)
           << std::int32_t(1) << std::uint32_t(0x00FF00) << std::int32_t(picture->GetImageOffset());
        ar.Close();
    }
    EXPECT_EQ(record, expected);
}

TEST(MarksPicture, DrawHitAndScale) {
    PicturePiece piece;
    auto* picture = piece.AddPicture(SmallImage());
    CRecordingDrawContext dc;
    picture->Draw(&dc, CPlacement{{}, 10.0, {0, 0}}, 0, 0);
    ASSERT_EQ(dc.records.size(), 1u);
    const CDrawRecord& r = dc.records[0];
    EXPECT_EQ(r.call, DrawCall::Image);
    EXPECT_EQ(r.points, (CDPointList{{0, 0}, {300, 0}, {0, 200}}));
    EXPECT_EQ(r.rect, CRect(0, 0, 3, 2));
    EXPECT_EQ(r.format, 1u);
    EXPECT_EQ(r.color, 0x00FF00u);
    EXPECT_EQ(r.pixels, SmallImage()->pixels);

    CPoint hit;
    double d = -1;
    EXPECT_TRUE(picture->HitTestPoint(0, {3000, 1000}, 0, hit, d));   // on the edge
    EXPECT_EQ(hit, CPoint(3000, 1000));
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(picture->HitTestPoint(0, {3100, 1000}, 0, hit, d));
    EXPECT_EQ(picture->GetBoundRect(0), CRect(0, 0, 3001, 2001));

    picture->Scale(0.5);
    int w = 0, h = 0;
    picture->GetNativeSize(w, h);
    EXPECT_EQ(std::vector<int>({w, h}), std::vector<int>({380, 255}));
    EXPECT_EQ(*picture->GetImage(), *SmallImage());
}

TEST(MarksPicture, CopiesOwnTheirImageAndPoints) {
    PicturePiece piece;
    piece.AddPicture(SmallImage());
    CGStyle copy;
    copy.CopyFrom(*piece.style);
    CGPattern* p = copy.GetPatternAt(0);
    auto* picture = dynamic_cast<CGPPicture*>(p->GetElementAt(0));
    ASSERT_TRUE(picture && picture->GetImage());
    EXPECT_EQ(*picture->GetImage(), *SmallImage());
    EXPECT_NE(picture->GetImage(), dynamic_cast<CGPPicture*>(piece.pattern->GetElementAt(0))->GetImage());
    CGDPoint *a, *b, *c, *d;
    picture->GetCorners(a, b, c, d);
    for (CGDPoint* corner : {a, b, c, d}) ASSERT_TRUE(corner && corner->GetOwnerPattern() == p);
    EXPECT_EQ(d->GetPosition(0), CPoint(3000, 2000));
    int w = 0, h = 0;
    picture->GetNativeSize(w, h);
    EXPECT_EQ(w, 760);
}

TEST(MarksPicture, PlotSendsTheBitmapIntoItsCorners) {
    PicturePiece piece;
    auto* picture = piece.AddPicture(SmallImage());
    CRecordingPlotDC plot;
    // Turned a quarter about the origin, then halved: (x, y) -> (-y, x) / 2 + (100, 50).
    picture->Plot(&plot, CPlacement{{0, 0, 1.0, 0.0}, 2.0, {100, 50}}, 0, 0);
    ASSERT_EQ(plot.bitmaps.size(), 1u);
    const auto& b = plot.bitmaps[0];
    CPoint expected[4];
    const CPlacementTurn turn{0, 0, 1.0, 0.0};
    int i = 0;
    for (CGDPoint* c : {piece.c1, piece.c2, piece.c3, piece.c4})
        expected[i++] = ModelToViewRotatedPt(c->GetPosition(0), 2.0, 100, 50, turn);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(b.corners[k], expected[k]) << "corner " << k + 1;
    EXPECT_NE(b.corners[1], b.corners[2]);   // bottom left and top right are not mixed up
    EXPECT_TRUE(b.transparent);
    EXPECT_EQ(b.key, 0x00FF00u);
    EXPECT_EQ(std::vector<int>({b.width, b.height, b.stride, b.format}),
              std::vector<int>({3, 2, 12, kPixelFormat32bppARGB}));
    EXPECT_EQ(b.rows, SmallImage()->pixels);

    // An opaque picture passes black as its key colour.
    picture->SetTransparent(0);
    picture->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    ASSERT_EQ(plot.bitmaps.size(), 2u);
    EXPECT_FALSE(plot.bitmaps[1].transparent);
    EXPECT_EQ(plot.bitmaps[1].key, 0u);
    EXPECT_EQ(plot.bitmaps[1].corners[3], CPoint(3000, 2000));
}

TEST(MarksPicture, NothingIsPlottedWithoutAreaOrImage) {
    PicturePiece piece;
    auto* picture = piece.AddPicture(SmallImage());
    CRecordingPlotDC plot;
    picture->SetCorners(piece.c1, piece.c2, piece.c1, piece.c4);   // corner 3 on corner 1
    picture->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    picture->SetCorners(piece.c1, piece.c1, piece.c3, piece.c4);   // corner 2 on corner 1
    picture->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    picture->SetCorners(piece.c1, piece.c2, piece.c3, nullptr);
    picture->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    picture->SetCorners(piece.c1, piece.c2, piece.c3, piece.c4);
    picture->SetImage(nullptr);
    picture->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    EXPECT_TRUE(plot.bitmaps.empty());
}
