#include <gtest/gtest.h>

#include "model/element_registry.h"
#include "model/records/library_part.h"
#include "platform/archive.h"
#include "platform/recording_draw_context.h"
#include "test_kinds.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A piece with a vertical symmetry axis at x = 0 holding a library part
// of a closed triangle and a point mark right of the axis.
struct PartFixture {
    std::unique_ptr<CGStyle> style = MakeStyle(2);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGDPoint* axis1 = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* axis2 = AddPoint(pattern, CPoint(0, 1000));
    CGPGroupWare* part = nullptr;

    PartFixture() {
        auto e = std::make_unique<CGPGroupWare>(pattern);
        part = static_cast<CGPGroupWare*>(pattern->AddElement(std::move(e)));
        pattern->AddSizeElement(-1, part);
        CGPGroupWare::ItemList items;
        items.push_back(std::make_unique<CGGroupWareItem>(nullptr, 4, 0, 1, CPointList{{100, 0}, {200, 0}, {200, 100}}, 0, 0));
        items.push_back(std::make_unique<CGGroupWareItem>(nullptr, 0, 0, 1, CPointList{{300, 50}}, 0, 0));
        part->SetItems(std::move(items));
    }

    int DrawnShapes() {
        CRecordingDrawContext dc;
        part->Draw(&dc, CPlacement{{}, 1.0, {-500, -500}}, 0, 0xFF);
        return static_cast<int>(dc.records.size());
    }
};

Bytes WriteElement(CGPPrimitive& e) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    e.Write(ar);
    ar.Close();
    return bytes;
}

int ReadElement(CGPattern* pattern, const Bytes& bytes, std::unique_ptr<CGPGroupWare>& out) {
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0;
    ar >> code;
    if (code != kGroupWare) return 0;
    out = std::make_unique<CGPGroupWare>(pattern);
    return out->Read(ar);
}

CPointList Computed(CGGroupWareItem& item) {
    CPointList points;
    item.GetPoints(points);
    return points;
}

}  // namespace

TEST(RecordsLibraryPart, ItemsComputeTheirDrawingPoints) {
    CGGroupWareItem closed(nullptr, 4, 0, 1, {{0, 0}, {100, 0}, {100, 100}}, 0, 0);
    EXPECT_EQ(Computed(closed), (CPointList{{0, 0}, {100, 0}, {100, 100}, {0, 0}}));
    CGGroupWareItem already(nullptr, 4, 0, 1, {{0, 0}, {100, 0}, {0, 0}}, 0, 0);
    EXPECT_EQ(Computed(already).size(), 3u);
    CGGroupWareItem unknown(nullptr, 7, 0, 1, {{0, 0}, {100, 0}}, 0, 0);
    EXPECT_TRUE(Computed(unknown).empty());
    EXPECT_TRUE(unknown.GetRect().IsRectEmpty());
    // Both tangent points taken out: the curve runs through the middle two only.
    CGGroupWareItem curve(nullptr, 1, 0, 1, {{-500, 500}, {0, 0}, {1000, 0}, {1500, 500}}, 1, 1);
    const CPointList spline = Computed(curve);
    ASSERT_GE(spline.size(), 2u);
    EXPECT_EQ(spline.front(), CPoint(0, 0));
    EXPECT_EQ(spline.back(), CPoint(1000, 0));
    // A curve item with only its tangent points computes nothing, without failing.
    CGGroupWareItem bare(nullptr, 1, 0, 1, {{0, 0}}, 1, 1);
    EXPECT_TRUE(Computed(bare).empty());
}

TEST(RecordsLibraryPart, ScaleAndTransformMoveTheStoredPoints) {
    CGGroupWareItem item(nullptr, 3, 0, 1, {{3, -3}}, 0, 0);
    item.Scale(0.5);
    EXPECT_EQ(item.GetCtrlPoints(), (CPointList{{2, -2}}));
    CGGroupWareItem moved(nullptr, 3, 0, 1, {{5, 5}}, 0, 0);
    moved.Transform({0, 0}, 0.0, 1.0, 2.0, 1.0, {10, 0});
    EXPECT_EQ(moved.GetCtrlPoints(), (CPointList{{20, 5}}));
}

TEST(RecordsLibraryPart, MirroredOnAFoldedSymmetricPiece) {
    PartFixture f;
    const int plain = f.DrawnShapes();
    ASSERT_GT(plain, 0);
    f.pattern->SetSymmetryAxis(f.axis1, f.axis2);
    EXPECT_EQ(f.DrawnShapes(), 2 * plain);
    f.pattern->SetUnfolded(1);
    EXPECT_EQ(f.DrawnShapes(), plain);
    // The export's mirrored record reflects every point about the axis.
    Bytes flat, mirrored;
    {
        CArchive a(flat, CArchive::store);
        f.part->WriteRecord(0, a, 0);
        CArchive b(mirrored, CArchive::store);
        f.part->WriteRecord(0, b, 1);
    }
    CArchive ar(mirrored.data(), mirrored.size());
    std::int32_t code = 0, count = 0, kind = 0, style = 0, width = 0, points = 0;
    ar >> code >> count >> kind >> style >> width >> points;
    EXPECT_EQ(code, kGroupWare);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(points, 4);
    CPoint first;
    ar >> first;
    EXPECT_EQ(first, CPoint(-100, 0));
    EXPECT_EQ(flat.size(), mirrored.size());
    EXPECT_NE(flat, mirrored);
    // An axis whose ends coincide mirrors nothing.
    f.axis2->SetPosition(-1, 0, 0);
    f.pattern->SetUnfolded(0);
    EXPECT_EQ(f.DrawnShapes(), plain);
}

TEST(RecordsLibraryPart, HitTestWithinTheTolerance) {
    PartFixture f;
    CPoint hit;
    double distance = -1;
    EXPECT_TRUE(f.part->HitTestPoint(0, {150, 2}, 5, hit, distance));
    EXPECT_DOUBLE_EQ(distance, 2.0);
    EXPECT_FALSE(f.part->HitTestPoint(0, {150, 5}, 5, hit, distance));   // exactly at the tolerance
    CGPGroupWare empty(f.pattern);
    EXPECT_TRUE(empty.GetBoundRect(0).IsRectEmpty());
    EXPECT_FALSE(empty.HitTestPoint(0, {0, 0}, 100, hit, distance));
}

TEST(RecordsLibraryPart, RecordWritesReadsAndSkipsExactly) {
    PartFixture f;
    Bytes bytes = WriteElement(*f.part);
    EXPECT_EQ(bytes.size(), 4 + 4 + (6 * 4 + 3 * 8) + (6 * 4 + 8) + 0u);
    std::unique_ptr<CGPGroupWare> read;
    ASSERT_EQ(ReadElement(f.pattern, bytes, read), 1);
    EXPECT_EQ(WriteElement(*read), bytes);
    EXPECT_EQ(read->GetBoundRect(1), f.part->GetBoundRect(1));
    bytes.push_back(0x77);
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0;
    ar >> code;
    ASSERT_EQ(CGPGroupWare::SkipRead(ar), 1);
    std::uint8_t marker = 0;
    ar >> marker;
    EXPECT_EQ(marker, 0x77);
}

TEST(RecordsLibraryPart, DamagedRecordGivesAnError) {
    PartFixture f;
    const Bytes bytes = WriteElement(*f.part);
    for (std::size_t cut : {bytes.size() - 1, std::size_t(10), std::size_t(6)}) {
        const Bytes shorter(bytes.begin(), bytes.begin() + cut);
        std::unique_ptr<CGPGroupWare> read;
        EXPECT_EQ(ReadElement(f.pattern, shorter, read), 0) << cut;
        CArchive ar(shorter.data(), shorter.size());
        std::int32_t code = 0;
        ar >> code;
        EXPECT_EQ(CGPGroupWare::SkipRead(ar), 0) << cut;
    }
    Bytes huge = bytes;
    huge[4 + 4 + 12 + 3] = 0x7F;   // the first item's point count
    std::unique_ptr<CGPGroupWare> read;
    EXPECT_EQ(ReadElement(f.pattern, huge, read), 0);
}

TEST(RecordsLibraryPart, CopiesOwnTheirItemsAndFollowTheSizes) {
    RegisterBuiltInElementKinds();
    PartFixture f;
    CGPPrimitive* clone = f.part->Clone({});
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(WriteElement(*clone), WriteElement(*f.part));
    std::vector<CGGroupWareItem*> items;
    static_cast<CGPGroupWare*>(clone)->GetItems(items);
    items[0]->Scale(2.0);
    EXPECT_NE(WriteElement(*clone), WriteElement(*f.part));
    const CRect rect = f.part->GetBoundRect(1);
    f.style->InsertSize(0, "XS", 0, 1, "", 0);
    EXPECT_EQ(f.part->GetSizeCount(), 3);
    EXPECT_EQ(f.part->GetBoundRect(0), rect);
    f.style->DeleteSize(2);
    EXPECT_EQ(f.part->GetSizeCount(), 2);
    // A style holding the element saves and reopens to the same bytes.
    Bytes bytes;
    {
        CArchive ar(bytes, CArchive::store);
        ASSERT_EQ(f.style->Write(ar, 1), 1);
    }
    CGStyle read;
    int code = 0;
    CArchive in(bytes.data(), bytes.size());
    ASSERT_EQ(read.Read(in, code), 1) << code;
    Bytes again;
    CArchive out(again, CArchive::store);
    read.Write(out, 1);
    out.Close();
    EXPECT_EQ(again, bytes);
}
