#include <gtest/gtest.h>

#include <cmath>

#include "geometry/polylines.h"
#include "model/length_record.h"
#include "platform/archive.h"
#include "platform/recording_draw_context.h"
#include "test_kinds.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Structure points of the style with a curve P1-P2-P3, and a pattern with
// a square outline and two of its corners; the second size is doubled.
struct LengthFixture {
    std::unique_ptr<CGStyle> style = MakeStyle(2);
    CGDPoint* p0 = AddPoint(style.get(), CPoint(0, 0));
    CGDPoint* p1 = AddPoint(style.get(), CPoint(3000, 4000));
    CGDPoint* p2 = AddPoint(style.get(), CPoint(3000, 10000));
    CGDPoint* p3 = AddPoint(style.get(), CPoint(8000, 10000));
    TestCurve* curve = AddCurve(style.get(), {p1, p2, p3});
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    TestElement* outline = AddElement(pattern, kOutline);
    CGDPoint* c0 = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* c1 = AddPoint(pattern, CPoint(10000, 0));

    LengthFixture() {
        for (CGDPoint* p : {p0, p1, p2, p3, c0, c1}) {
            const CPoint q = p->GetPosition(0);
            p->SetPosition(1, 2 * q.x, 2 * q.y);
        }
        outline->perSize = {{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}},
                            {{0, 0}, {20000, 0}, {20000, 20000}, {0, 20000}}};
    }

    CGLengthRecord* Add(std::unique_ptr<CGLengthRecord> record) {
        CGLengthRecord* raw = record.get();
        style->AddMeasureRecord(std::move(record));
        return raw;
    }
};

Bytes WriteRecord(const CGLengthRecord& r) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    r.Write(ar);
    ar.Close();
    return bytes;
}

}  // namespace

TEST(RecordsLength, StraightItemPlusCurvePartSumsPerSize) {
    LengthFixture f;
    CGLengthRecord record(f.style.get());
    record.SetName("A");
    record.AddStraight(1, f.p0, f.p1);
    record.AddAlongDesignCurve(1, f.p1, f.p3, f.curve);
    EXPECT_EQ(record.GetItemLength(0, 0), 5000);
    EXPECT_EQ(record.GetItemLength(1, 0), 6000 + 5000);
    EXPECT_EQ(record.GetLength(0), 16000);
    EXPECT_EQ(record.GetLength(1), 32000);
    // Subtracted items count negative; a piece-curve part is measured on the outline.
    record.AddAlongPieceCurve(0, f.c0, f.c1, f.outline);
    const int piece = std::abs(record.GetItemLength(2, 0));
    EXPECT_TRUE(piece == 10000 || piece == 30000) << piece;
    EXPECT_LT(record.GetItemLength(2, 0), 0);
    EXPECT_EQ(record.GetLength(1), 32000 + 2 * record.GetItemLength(2, 0));
    CGLengthRecord minus(f.style.get());
    minus.AddStraight(0, f.p0, f.p1);
    EXPECT_EQ(minus.GetLength(0), -5000);
}

TEST(RecordsLength, LabelsNumberTheItemsOfLongerRecords) {
    LengthFixture f;
    CGLengthRecord one(f.style.get());
    one.SetName("A");
    one.AddStraight(1, f.p0, f.p1);
    EXPECT_EQ(one.GetLabel(0), "A");
    one.AddStraight(1, f.p1, f.p2);
    one.AddStraight(1, f.p2, f.p3);
    EXPECT_EQ(one.GetLabel(0), "A;1=");
    EXPECT_EQ(one.GetLabel(2), "A;3=");
    CGLengthRecord::Item stranger;
    EXPECT_EQ(one.GetItemIndex(&stranger), -1);
    EXPECT_EQ(one.GetItemIndex(&one.GetItem(1)), 1);
}

TEST(RecordsLength, DimensionLineLiesBesideThePath) {
    struct Case {
        int offset;
        int y;   // of both ends of the dimension line of the path (0, 0)-(3000, 0)
    };
    for (const Case c : {Case{1000, -1000}, Case{-1000, 1000}, Case{0, 0}}) {
        LengthFixture f;
        f.p1->SetPosition(-1, 3000, 0);
        CGLengthRecord* record = f.Add(std::make_unique<CGLengthRecord>(f.style.get()));
        record->AddStraight(1, f.p0, f.p1);
        record->SetLabelParams(0, 0, c.offset, {});
        record->Recalc();
        const CPointList& line = record->GetItem(0).points;
        ASSERT_EQ(line.size(), 3u) << c.offset;   // the middle is put into the path
        EXPECT_EQ(line.front(), CPoint(0, c.y)) << c.offset;
        EXPECT_EQ(line.back(), CPoint(3000, c.y)) << c.offset;
        double distance = 0;
        EXPECT_TRUE(record->FindNearest(CPoint(1500, c.y + 3), 5, distance));
        EXPECT_FALSE(record->GetBoundRect().IsRectEmpty());
        record->SetShown(0);
        EXPECT_FALSE(record->FindNearest(CPoint(1500, c.y), 5, distance));
        EXPECT_TRUE(record->GetBoundRect().IsRectEmpty());
    }
}

TEST(RecordsLength, PathThatTurnsBackGetsTwoHalves) {
    LengthFixture f;
    // P1 -> P2 -> P3 with P3 back near P1: the end is nearer the start than the middle.
    f.p3->SetPosition(-1, 3200, 4000);
    CGLengthRecord record(f.style.get());
    record.AddAlongDesignCurve(1, f.p1, f.p3, f.curve);
    record.Recalc();
    const CPointList& line = record.GetItem(0).points;
    ASSERT_GE(line.size(), 4u);
    // Two halves meet at one offset point, written twice.
    int repeats = 0;
    for (std::size_t i = 1; i < line.size(); ++i) repeats += line[i] == line[i - 1];
    EXPECT_EQ(repeats, 1);
}

TEST(RecordsLength, CoincidentPointsAndLostReferencesMeasureNothingSafely) {
    LengthFixture f;
    CGLengthRecord record(f.style.get());
    record.AddStraight(1, f.p0, f.p0);   // no direction for the dimension line
    record.Recalc();
    const CPointList& line = record.GetItem(0).points;
    for (CPoint p : line) {
        EXPECT_LT(std::abs(p.x), 100000);
        EXPECT_LT(std::abs(p.y), 100000);
    }
    EXPECT_EQ(record.GetLength(0), 0);
    // Numbers that name nothing: a pattern past the list, an element id past it.
    CGLengthRecord::Item lost;
    lost.kind = CGLengthRecord::kAlongPieceCurve;
    lost.storedPattern = 7;
    lost.storedElement = 0;
    lost.storedDesign[0] = lost.storedDesign[1] = 0;
    CGLengthRecord::Item unknownPoint;
    unknownPoint.storedDesign[0] = 99;
    unknownPoint.storedDesign[1] = 0;
    CGLengthRecord damaged(f.style.get());
    damaged.AddItem(lost);
    damaged.AddItem(unknownPoint);
    damaged.ResolveRefs();
    EXPECT_EQ(damaged.GetItem(0).design[0], nullptr);
    EXPECT_EQ(damaged.GetLength(0), 0);
    damaged.Recalc();
    EXPECT_FALSE(damaged.HitTest({0, 0}));
    damaged.GetBoundRect();
}

TEST(RecordsLength, RecordWritesReadsAndSkipsExactly) {
    LengthFixture f;
    CGLengthRecord* record = f.Add(std::make_unique<CGLengthRecord>(f.style.get()));
    record->SetName("袖窿");
    record->AddStraight(1, f.p0, f.p1);
    record->AddAlongDesignCurve(0, f.p1, f.p3, f.curve);
    record->AddAlongPieceCurve(1, f.c0, f.c1, f.outline);
    record->SetLabelParams(1, 450.5, -700, {12, -34});
    Bytes bytes = WriteRecord(*record);
    EXPECT_EQ(bytes.size(), 1 + 4 + 4 + 4 + 3 * (8 * 4 + 8 + 8u));
    CGLengthRecord read(f.style.get());
    {
        CArchive ar(bytes.data(), bytes.size());
        ASSERT_EQ(read.Read(ar), 1);
    }
    read.ResolveRefs();
    EXPECT_EQ(WriteRecord(read), bytes);
    EXPECT_EQ(read.GetItem(2).element, f.outline);
    EXPECT_EQ(read.GetItem(2).pattern, f.pattern);
    EXPECT_EQ(read.GetItem(1).design[2], f.curve);
    EXPECT_EQ(read.GetLength(1), record->GetLength(1));
    double angle = 0;
    int offset = 0;
    CPoint labelOffset;
    read.GetLabelParams(1, angle, offset, labelOffset);
    EXPECT_EQ(angle, 450.5);
    EXPECT_EQ(offset, -700);
    EXPECT_EQ(labelOffset, CPoint(12, -34));
    bytes.push_back(0x77);
    CArchive ar(bytes.data(), bytes.size());
    ASSERT_EQ(CGLengthRecord::SkipRead(ar), 1);
    std::uint8_t marker = 0;
    ar >> marker;
    EXPECT_EQ(marker, 0x77);
    // A copy keeps the numbers until it is resolved.
    CGLengthRecord copy(f.style.get());
    copy.CopyFrom(*record);
    EXPECT_EQ(copy.GetItem(0).design[0], nullptr);
    copy.ResolveRefs();
    EXPECT_EQ(WriteRecord(copy), WriteRecord(*record));
}

TEST(RecordsLength, DamagedRecordsGiveAnError) {
    LengthFixture f;
    CGLengthRecord record(f.style.get());
    record.AddStraight(1, f.p0, f.p1);
    // A piece item without its curve is dropped while reading.
    CGLengthRecord::Item orphan;
    orphan.kind = CGLengthRecord::kAlongPieceCurve;
    record.AddItem(orphan);
    const Bytes bytes = WriteRecord(record);
    CGLengthRecord read(f.style.get());
    {
        CArchive ar(bytes.data(), bytes.size());
        ASSERT_EQ(read.Read(ar), 1);
    }
    EXPECT_EQ(read.GetItemCount(), 1);
    for (std::size_t cut : {bytes.size() - 1, std::size_t(3)}) {
        const Bytes shorter(bytes.begin(), bytes.begin() + cut);
        CArchive ar(shorter.data(), shorter.size());
        CGLengthRecord r(f.style.get());
        EXPECT_EQ(r.Read(ar), 0) << cut;
    }
    Bytes huge = bytes;
    huge[1 + 0 + 4 + 3] = 0x7F;   // the item count (empty name)
    CArchive ar(huge.data(), huge.size());
    EXPECT_EQ(CGLengthRecord::SkipRead(ar), 0);
}

TEST(RecordsLength, ScaleChangesOffsetsOnly) {
    LengthFixture f;
    CGLengthRecord record(f.style.get());
    record.AddStraight(1, f.p0, f.p1);
    record.SetLabelParams(0, 300.0, 3, {3, -3});
    record.Scale(0.5);
    double angle = 0;
    int offset = 0;
    CPoint labelOffset;
    record.GetLabelParams(0, angle, offset, labelOffset);
    EXPECT_EQ(angle, 300.0);
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(labelOffset, CPoint(2, -2));
}

TEST(RecordsLength, DrawsItsLinesUnlessHiddenOrOutsideTheWorkArea) {
    LengthFixture f;
    CGLengthRecord record(f.style.get());
    record.SetName("A");
    record.AddStraight(1, f.p0, f.p1);
    record.AddStraight(1, f.c0, f.c1);   // on the pattern
    auto calls = [&record](DrawCall call) {
        CRecordingDrawContext dc;
        record.Draw(&dc, 10.0, {-100, -100});
        return std::count_if(dc.records.begin(), dc.records.end(), [call](const CDrawRecord& r) { return r.call == call; });
    };
    f.pattern->SetPlacement(1, {}, {}, 0.0);
    EXPECT_EQ(calls(DrawCall::Polyline), 2);
    f.pattern->SetPlacement(0, {}, {}, 0.0);
    EXPECT_EQ(calls(DrawCall::Polyline), 1);
    record.SetShown(0);
    EXPECT_EQ(calls(DrawCall::Polyline), 0);
}
