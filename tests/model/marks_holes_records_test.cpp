// Drill-hole and button-hole records in the design document stream: the
// newest layout and the older one, the skip readers, damaged records and
// the per-size geometry records.
#include <gtest/gtest.h>

#include <cmath>

#include "marks_hole_text_fixture.h"
#include "model/marks/button_hole.h"
#include "model/marks/drill_hole.h"

namespace {

using Ints = std::vector<std::int32_t>;

std::vector<std::uint8_t> HoleBytes(const Ints& ints, const std::vector<double>& doublesAfterFirst = {}) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    for (std::int32_t v : ints) ar << v;
    for (double d : doublesAfterFirst) ar << d;
    ar.Close();
    return bytes;
}

std::vector<std::uint8_t> Cat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A drill and a button hole stepped along a curve, with values that differ
// by size, and a drill and a button hole on a point.
struct HolePiece : MarkPiece {
    HolePiece() {
        TestCurve* curve = Curve({{0, 0}, {10000, 0}});
        CGDPoint* start = Point({0, 0});
        CGDPoint* end = Point({9000, 0});
        CLineStyleRec rec{3, 250, 7, 1, 0};
        drill = Add(std::make_unique<CGPDrill>(pattern));
        drill->SetFromStart(curve, {2, 3}, start, 1, {100, 200}, {{1000}, {1500, 2500}}, 2, {300, 400}, rec);
        button = Add(std::make_unique<CGPButtonHole>(pattern));
        button->SetBetween(curve, {3, 4}, start, {500, 600}, end, {700, 800}, 0, 1, 2, {100, 150},
                           CGPButtonHoleShape(4, 12.5, 1200, 200, 300, 50, 150));
        button->SetOption(1);
        CGDPoint* at = Point({4000, 4000});
        onPoint = Add(std::make_unique<CGPDrill>(pattern, at, rec));
        buttonOnPoint = Add(std::make_unique<CGPButtonHole>(pattern, at, CGPButtonHoleShape(8, 0, 800, 300, 0, 0, 0)));
    }
    CGPDrill* drill = nullptr;
    CGPButtonHole* button = nullptr;
    CGPDrill* onPoint = nullptr;
    CGPButtonHole* buttonOnPoint = nullptr;
};

}  // namespace

TEST(MarksHolesRecords, ReadBackWritesTheSameBytes) {
    HolePiece piece;
    for (CGPPrimitive* e : std::initializer_list<CGPPrimitive*>{piece.drill, piece.button, piece.onPoint,
                                                                 piece.buttonOnPoint}) {
        const auto bytes = RecordBytes(*e);
        auto back = ReadBack(piece.pattern, bytes);
        ASSERT_TRUE(back) << e->GetType();
        EXPECT_EQ(RecordBytes(*back), bytes);
        ExpectSkipLandsOnNext(bytes, kStyleVersion, 2);
    }
    auto back = ReadBack(piece.pattern, RecordBytes(*piece.drill));
    auto* drill = dynamic_cast<CGPDrill*>(back.get());
    ASSERT_TRUE(drill);
    EXPECT_EQ(drill->GetAnchor(), piece.drill->GetAnchor());
    EXPECT_EQ(drill->GetStartPoint(), piece.drill->GetStartPoint());
    EXPECT_EQ(drill->GetLayout().m_aGaps[1], (std::vector<int>{1500, 2500}));
    EXPECT_EQ(drill->GetHoleParams(), (CLineStyleRec{3, 250, 7, 1, 0}));
    for (int size : {0, 1}) {
        CPoint a, b;
        CLineStyleRec r;
        for (int i = 0; piece.drill->GetHole(size, i, a, r); ++i) {
            ASSERT_EQ(drill->GetHole(size, i, b, r), 1);
            EXPECT_EQ(a, b);
        }
    }
}

TEST(MarksHolesRecords, StyleRoundTrip) {
    // A whole document: the structure points the holes hang on are numbered.
    MarkPiece piece;
    CGDPoint* at = piece.Point({4000, 4000});
    piece.Add(std::make_unique<CGPDrill>(piece.pattern, at, CLineStyleRec{1, 300, 0, 0, 1}));
    piece.Add(std::make_unique<CGPButtonHole>(piece.pattern, at, CGPButtonHoleShape(5, 33.0, 900, 150, 100, 40, 0)));
    std::unique_ptr<CGStyle> read;
    ExpectStyleRoundTrip(*piece.style, &read);
    ASSERT_TRUE(read);
    CGPattern* p = read->GetPatternAt(0);
    auto* button = dynamic_cast<CGPButtonHole*>(p->GetElementAt(1));
    ASSERT_TRUE(button);
    CGPButtonHoleShape shape;
    ASSERT_EQ(button->GetHole(1, 0, shape), 1);
    EXPECT_EQ(shape.m_ptPos, CPoint(4000, 4000));
    EXPECT_EQ(shape.m_nKind, 5);
}

TEST(MarksHolesRecords, OlderLayoutGivesOneValueToEverySize) {
    MarkPiece piece;
    piece.style->SetVersion(105);
    piece.Point({100, 100});
    // Anchor 0, no start or end point, two groups, offsets 300 and 400, then
    // one attribute record per group; the first is the drill's.
    const auto drillRecord = HoleBytes({kDrill, 0, -1, -1, 2, 300, 400, 1, 150, 7, 1, 0, 0, 999, 0, 0, 0});
    auto drill = ReadBack(piece.pattern, drillRecord);
    ASSERT_TRUE(drill);
    auto* d = static_cast<CGPDrill*>(drill.get());
    EXPECT_EQ(d->GetHoleParams(), (CLineStyleRec{1, 150, 7, 1, 0}));
    const CHoleLayout& l = d->GetLayout();
    EXPECT_EQ(l.m_aGroupCount, (std::vector<int>{2, 2}));
    EXPECT_EQ(l.m_aStartOffset, (std::vector<int>{300, 300}));
    EXPECT_EQ(l.m_aEndOffset, (std::vector<int>{400, 400}));
    EXPECT_EQ(l.m_aSpacing, (std::vector<int>{0, 0}));
    EXPECT_EQ(std::vector<int>({l.m_nPlaceMode, l.m_bForward, l.m_bShowFirst, l.m_bShowLast, l.m_nPerGroup}),
              std::vector<int>({0, 1, 1, 1, 1}));
    ExpectSkipLandsOnNext(drillRecord, 105, 2);

    // The button hole stores its option before its shape records.
    const auto buttonRecord = Cat(Cat(HoleBytes({kButtonHole, 0, -1, -1, 2, 300, 400, 1}), HoleBytes({3}, {45.0})),
                                  Cat(HoleBytes({1000, 200, 1, 2, 3, 6}, {0.0}), HoleBytes({1000, 200, 1, 2, 3})));
    auto button = ReadBack(piece.pattern, buttonRecord);
    ASSERT_TRUE(button);
    auto* b = static_cast<CGPButtonHole*>(button.get());
    EXPECT_EQ(b->GetOption(), 1);
    EXPECT_EQ(b->GetShape(), CGPButtonHoleShape(3, 45.0, 1000, 200, 1, 2, 3));
    ExpectSkipLandsOnNext(buttonRecord, 105, 2);
    // Version 106 reads the same bytes as the newer layout, and fails.
    piece.style->SetVersion(106);
    EXPECT_FALSE(ReadBack(piece.pattern, drillRecord));
}

TEST(MarksHolesRecords, DamagedRecordsFail) {
    HolePiece piece;
    ExpectTruncationsFail(piece.pattern, RecordBytes(*piece.drill), kStyleVersion);
    ExpectTruncationsFail(piece.pattern, RecordBytes(*piece.button), kStyleVersion);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int version;
    } cases[] = {
        // Newest layout, size 0's gap count negative, then two billion.
        {"negative gap count", HoleBytes({kDrill, 0, -1, -1, 1, 1, 1, 1, 1, 0, 200, 0, 0, 0, 1, 0, 0, 0, -1}), 141},
        {"huge gap count", HoleBytes({kDrill, 0, -1, -1, 1, 1, 1, 1, 1, 0, 200, 0, 0, 0, 1, 0, 0, 0, 2000000000}), 141},
        // Older layout: more hole records announced than the stream holds.
        {"huge group count", HoleBytes({kDrill, 0, -1, -1, 2000000000, 0, 0, 1, 2, 3, 4, 5}), 105},
        {"negative group count", HoleBytes({kButtonHole, 0, -1, -1, -3, 0, 0, 0}), 105},
        {"angle not a number",
         Cat(Cat(HoleBytes({kButtonHole, 0, -1, -1, 1, 0, 0, 0, 1}), HoleBytes({}, {std::nan("")})), HoleBytes({1000, 200, 0, 0, 0})),
         105},
    };
    for (const auto& c : cases) {
        piece.style->SetVersion(c.version);
        EXPECT_FALSE(ReadBack(piece.pattern, c.bytes)) << c.name;
        CArchive ar(c.bytes.data(), c.bytes.size());
        std::int32_t code = 0;
        ar >> code;
        EXPECT_EQ(FindPieceKind(code, kAnySubtype)->skip(ar, {c.version, 2}), 0) << c.name;
    }
}

TEST(MarksHolesRecords, SizeRecordsAndTheirMirrorImage) {
    MarkPiece piece(1);
    CGDPoint* at = piece.Point({3000, 100});
    auto* drill = piece.Add(std::make_unique<CGPDrill>(piece.pattern, at, CLineStyleRec{0, 200, 1, 0, 1}));
    auto* button = piece.Add(std::make_unique<CGPButtonHole>(piece.pattern, at, CGPButtonHoleShape(6, 0, 1000, 0, 0, 0, 0)));
    piece.pattern->SetSymmetryAxis(piece.Point({1000, 0}), piece.Point({1000, 5000}));
    auto sizeRecord = [](CGPPrimitive* e, int mirrored) {
        std::vector<std::uint8_t> bytes;
        CArchive ar(bytes, CArchive::store);
        e->WriteRecord(0, ar, mirrored);
        ar.Close();
        return bytes;
    };
    EXPECT_EQ(sizeRecord(drill, 0), HoleBytes({kDrill, 1, 3000, 100, 0, 200, 1, 0, 1}));
    EXPECT_EQ(sizeRecord(drill, 1), HoleBytes({kDrill, 1, -1000, 100, 0, 200, 1, 0, 1}));
    Ints points{kButtonHole, 1, 6, 3000, 100, 4000, 100};
    for (int i = 2; i < 9; ++i) points.insert(points.end(), {3000, 100});
    EXPECT_EQ(sizeRecord(button, 0), HoleBytes(points));
    Ints mirroredPoints{kButtonHole, 1, 6, -1000, 100, -2000, 100};
    for (int i = 2; i < 9; ++i) mirroredPoints.insert(mirroredPoints.end(), {-1000, 100});
    EXPECT_EQ(sizeRecord(button, 1), HoleBytes(mirroredPoints));
}

TEST(MarksHolesRecords, CopiesReferToTheCopysOwnPoints) {
    // Drill holes and button holes along a curve would need a curve kind of
    // the stream; on a point the copy shows how references are renumbered.
    MarkPiece piece;
    CGDPoint* at = piece.Point({4000, 4000});
    at->SetPosition(1, {4100, 3900});
    piece.Add(std::make_unique<CGPDrill>(piece.pattern, at, CLineStyleRec{2, 300, 0, 0, 0}));
    piece.Add(std::make_unique<CGPButtonHole>(piece.pattern, at, CGPButtonHoleShape(7, 0, 900, 150, 100, 0, 0)));
    CGStyle copy;
    copy.CopyFrom(*piece.style);
    ASSERT_EQ(copy.GetPatternCount(), 1);
    CGPattern* p = copy.GetPatternAt(0);
    auto* drill = dynamic_cast<CGPDrill*>(p->GetElementAt(0));
    auto* button = dynamic_cast<CGPButtonHole*>(p->GetElementAt(1));
    ASSERT_TRUE(drill && button);
    EXPECT_EQ(drill->GetAnchor()->GetOwnerPattern(), p);
    EXPECT_EQ(button->GetAnchor(), drill->GetAnchor());
    CPoint c;
    CLineStyleRec rec;
    ASSERT_EQ(drill->GetHole(1, 0, c, rec), 1);
    EXPECT_EQ(c, CPoint(4100, 3900));
    EXPECT_EQ(rec, (CLineStyleRec{2, 300, 0, 0, 0}));
    EXPECT_EQ(button->GetShape(), CGPButtonHoleShape(7, 0, 900, 150, 100, 0, 0));
}
