#include <gtest/gtest.h>

#include <cstring>

#include "round_trip_counter.h"
#include "curve_fixture.h"
#include "model/element_registry.h"
#include "model/marks/grain_line.h"
#include "model/marks/notch.h"
#include "model/marks/piece_point.h"
#include "model/stream_format.h"
#include "platform/archive.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using kvt::Int;

constexpr std::int32_t kMarksSentinel = 0x5A5A1234;

// A two-size piece with an outline, notches of every mode and both kinds,
// a grain line with a text line and a point.
struct MarkedPiece {
    MarkedPiece() : f(2) {
        curve = f.AddCorners({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
        CurveFixture::SeamEverywhere(curve, 1000);
        for (int i = 0; i < 4; ++i) corner[i] = curve->GetCtrlPointByIndex(i)->m_pPoint;
        corner[2]->SetPosition(1, 11000, 11000);
        notch = Add(std::make_unique<CGPNotch>(f.pattern));
        notch->SetPlacement0List(curve, corner[0], {1000, 1400}, 3, 200, 1);
        notch->SetShapeParams({kNotchU, 500, 300, 30.0, 1, 4, 1, 0});
        linked = Add(std::make_unique<CGPLinkedNotch>(f.pattern, curve, corner[0], corner[1], -0.25, 1, 0));
        linked->SetShapeParams({kNotchBox, 400, 200, 0.0, 0, 0, 0, 1});
        linked->SetOnAltLine();
        linked->SetLinkedElement(notch, 3);
        notch->SetLinkedElement(linked);
        cornerNotch = Add(std::make_unique<CGPNotch>(f.pattern, curve, 1, corner[2]));
        grain = Add(std::make_unique<CGPGrainLine>(f.pattern, AddPoint(f.pattern, {5000, 2000}),
                                                   AddPoint(f.pattern, {5000, 8000})));
        grain->SetTextLine(AddPoint(f.pattern, {1000, 3000}), AddPoint(f.pattern, {1000, 7000}));
        grain->SetTextAcross(1);
        point = Add(std::make_unique<CGPPoint>(f.pattern, AddPoint(f.pattern, {4000, 4000})));
    }
    template <class T> T* Add(std::unique_ptr<T> e) {
        T* raw = e.get();
        f.pattern->AddSizeElement(-1, f.pattern->AddElement(std::move(e)));
        return raw;
    }

    CurveFixture f;
    CGPOutline* curve = nullptr;
    CGDPoint* corner[4] = {};
    CGPNotch* notch = nullptr;
    CGPLinkedNotch* linked = nullptr;
    CGPNotch* cornerNotch = nullptr;
    CGPGrainLine* grain = nullptr;
    CGPPoint* point = nullptr;
};

Bytes WriteOf(CGStyle& style) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    style.Write(ar, 1);
    ar.Close();
    return bytes;
}

Bytes RecordOf(CGPPrimitive& e) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    e.Write(ar);
    ar.Close();
    return bytes;
}

Bytes SizeRecordOf(CGPPrimitive& e, int size, int mirrored) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    e.WriteRecord(size, ar, mirrored);
    ar.Close();
    return bytes;
}

std::vector<int> IntsOf(const Bytes& b, std::size_t from = 0) {
    std::vector<int> out((b.size() - from) / 4);
    std::memcpy(out.data(), b.data() + from, out.size() * 4);
    return out;
}

// The notch body (after the type code) in the layout of a file version.
Bytes OldNotchBody(int version, int sizes, bool linked) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    ar << Int(0) << Int(0) << Int(-1) << Int(kNotchAtDistance) << Int(sizes);
    for (int s = 0; s < sizes; ++s) ar << Int(500 + s);
    for (int s = 0; s < sizes; ++s) ar << 0.0;
    ar << Int(1) << Int(0) << Int(kNotchV);
    if (version >= 101) ar << Int(0);
    if (version >= 108) ar << Int(1);
    ar << Int(400) << Int(300) << 0.0 << Int(0) << Int(0) << Int(0) << Int(0) << Int(0);
    if (linked) ar << Int(9) << Int(-1);
    else if (version > 103) ar << Int(-1);
    ar << kMarksSentinel;
    ar.Close();
    return bytes;
}

}  // namespace

TEST(MarksStream, AStyleWithMarksWritesTheSameBytesAfterReadingThem) {
    MarkedPiece piece;
    const Bytes first = WriteOf(*piece.f.style);
    CGStyle read;
    CArchive ar(first.data(), first.size());
    int code = 0;
    ASSERT_EQ(read.Read(ar, code), 1) << code;
    RestoreStoredPatternCounter(read);
    EXPECT_EQ(WriteOf(read), first);
    // The references came back as pointers to the read elements.
    CGPattern* p = read.GetPatternAt(0);
    ASSERT_EQ(p->GetElementCount(), 6);
    auto* notch = dynamic_cast<CGPNotch*>(p->GetElementAt(1));
    auto* linked = dynamic_cast<CGPLinkedNotch*>(p->GetElementAt(2));
    ASSERT_TRUE(notch && linked);
    EXPECT_EQ(notch->GetCurve(), p->GetElementAt(0));
    EXPECT_EQ(notch->GetLinkedElement(), linked);
    EXPECT_EQ(linked->GetLinkedElement(), notch);
    EXPECT_EQ(linked->GetLinkValue(), 3);
    EXPECT_EQ(notch->GetPlacement().distances, (std::vector<int>{1000, 1400}));
    EXPECT_EQ(notch->GetShapeParams(), piece.notch->GetShapeParams());
    EXPECT_EQ(linked->IsOnAltLine(), 1);
    auto* grain = dynamic_cast<CGPGrainLine*>(p->GetElementAt(4));
    ASSERT_TRUE(grain);
    CGDPoint *s = nullptr, *e = nullptr;
    grain->GetTextLine(s, e);
    ASSERT_TRUE(s && e);
    EXPECT_EQ(s->GetPosition(0), CPoint(1000, 3000));
    EXPECT_EQ(grain->IsTextAcross(), 1);
    // The file search passes over every mark with its skip reader.
    CGStyle summary;
    CArchive again(first.data(), first.size());
    EXPECT_EQ(summary.ReadSummary(again, code), 1) << code;
    // A deep copy writes the same bytes too.
    CGStyle copy;
    copy.CopyFrom(*piece.f.style);
    EXPECT_EQ(WriteOf(copy), first);
    ForgetStyleErrors(&read);
    ForgetStyleErrors(&summary);
    ForgetStyleErrors(&copy);
}

TEST(MarksStream, ThePartnerIndexOfANotchIsStoredFromVersion104) {
    struct Case {
        int version;
        bool linked;
        int reverse, oneWay;
    };
    for (const Case c : {Case{100, false, 1, 0}, {103, false, 0, 0}, {104, false, 0, 0}, {107, false, 0, 0},
                         {108, false, 0, 1}, {100, true, 1, 0}, {103, true, 0, 0}, {141, true, 0, 1}}) {
        CurveFixture f(2);
        f.style->SetVersion(c.version);
        const Bytes body = OldNotchBody(c.version, 2, c.linked);
        CArchive ar(body.data(), body.size());
        std::unique_ptr<CGPNotchBase> n;
        if (c.linked) n = std::make_unique<CGPLinkedNotch>(f.pattern);
        else n = std::make_unique<CGPNotch>(f.pattern);
        ASSERT_EQ(n->Read(ar), 1) << c.version;
        std::int32_t sentinel = 0;
        ar >> sentinel;
        EXPECT_EQ(sentinel, kMarksSentinel) << c.version << " " << c.linked;
        EXPECT_EQ(n->GetPlacement().reverse, c.reverse) << c.version;
        EXPECT_EQ(n->GetOneWay(), c.oneWay) << c.version;
        EXPECT_EQ(n->GetPlacement().distances, (std::vector<int>{500, 501}));
        // The skip reader of the kind passes over exactly the same bytes.
        CArchive skip(body.data(), body.size());
        const CPieceKind* kind = FindPieceKind(c.linked ? kLinkedNotch : kNotch, kAnySubtype);
        ASSERT_TRUE(kind && kind->skip);
        ASSERT_EQ(kind->skip(skip, {c.version, 2}), 1);
        skip >> sentinel;
        EXPECT_EQ(sentinel, kMarksSentinel) << c.version << " " << c.linked;
    }
}

TEST(MarksStream, EverySkipReaderLandsOnTheNextElement) {
    MarkedPiece piece;
    for (int i = 0; i < piece.f.pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = piece.f.pattern->GetElementAt(i);
        Bytes bytes = RecordOf(*e);
        CArchive tail(bytes, CArchive::store);
        tail << kMarksSentinel;
        tail.Close();
        CArchive ar(bytes.data(), bytes.size());
        std::int32_t code = 0, sentinel = 0;
        ar >> code;
        EXPECT_EQ(code, e->GetType());
        const CPieceKind* kind = FindPieceKind(code, kAnySubtype);
        ASSERT_TRUE(kind && kind->skip) << code;
        ASSERT_EQ(kind->skip(ar, {kvt::kCurrentVersion, 2}), 1) << code;
        ar >> sentinel;
        EXPECT_EQ(sentinel, kMarksSentinel) << code;
    }
}

TEST(MarksStream, DamagedRecordsGiveAnErrorNeverACrash) {
    MarkedPiece piece;
    for (int i = 1; i < piece.f.pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = piece.f.pattern->GetElementAt(i);
        const Bytes whole = RecordOf(*e);
        const CPieceKind* kind = FindPieceKind(e->GetType(), kAnySubtype);
        // Every record cut short, after its type code.
        for (std::size_t length = 4; length < whole.size(); ++length) {
            CArchive ar(whole.data() + 4, length - 4);
            std::unique_ptr<CGPPrimitive> made = MakePieceElement(piece.f.pattern, e->GetType(), kAnySubtype, 0);
            ASSERT_TRUE(made);
            EXPECT_EQ(made->Read(ar), 0) << e->GetType() << " at " << length;
            CArchive skip(whole.data() + 4, length - 4);
            EXPECT_EQ(kind->skip(skip, {kvt::kCurrentVersion, 2}), 0) << e->GetType() << " at " << length;
        }
    }
    // A per-size count that does not match the style, or one beyond the
    // bytes there are, is an error too.
    for (int n : {1, 3, 0x7FFFFFFF, -1}) {
        Bytes body = OldNotchBody(kvt::kCurrentVersion, 2, false);
        std::memcpy(body.data() + 16, &n, 4);
        CArchive ar(body.data(), body.size());
        CGPNotch notch(piece.f.pattern);
        EXPECT_EQ(notch.Read(ar), 0) << n;
    }
    // References that do not resolve (or resolve to the wrong kind) stay null.
    CGPNotch stray(piece.f.pattern);
    const Bytes body = OldNotchBody(kvt::kCurrentVersion, 2, false);
    Bytes bad = body;
    const int wrong[3] = {4, 9999, -7};   // the grain line, nothing, nothing
    std::memcpy(bad.data(), wrong, 12);
    CArchive ar(bad.data(), bad.size());
    ASSERT_EQ(stray.Read(ar), 1);
    stray.ResolveReferences();
    EXPECT_EQ(stray.GetCurve(), nullptr);
    EXPECT_EQ(stray.GetPoint1(), nullptr);
    CShapePointsList marks;
    EXPECT_TRUE(stray.GetOutline2(0, marks));
    EXPECT_TRUE(marks.empty());
}

TEST(MarksStream, PerSizeRecordsMapTheCodesAndLeaveOutMarksOnTheAxis) {
    MarkedPiece piece;
    piece.curve->SetExportNumbers(5, 9);
    // A linked notch is written as a plain notch, its curve by number.
    const std::vector<int> linked = IntsOf(SizeRecordOf(*piece.linked, 0, 0));
    ASSERT_GE(linked.size(), 9u);
    EXPECT_EQ(linked[0], kNotch);
    EXPECT_EQ(linked[1], 5);
    EXPECT_EQ(std::vector<int>(linked.begin() + 2, linked.begin() + 8), (std::vector<int>{kNotchBox, 200, 0, 0, 0, 1}));
    // The seam lies outside: cut marks first, then the sewing marks.
    CShapePointsList marks, cut;
    piece.linked->GetOutline2(0, marks);
    piece.linked->GetOutline(0, cut);
    ASSERT_EQ(marks.size(), 1u);
    piece.curve->SetSeamOutside(1);
    const std::vector<int> outside = IntsOf(SizeRecordOf(*piece.linked, 0, 0));
    EXPECT_EQ(std::vector<int>(outside.begin() + 8, outside.end()),
              (std::vector<int>{1, cut[0].m_ptBase.x, cut[0].m_ptBase.y, cut[0].m_ptTip.x, cut[0].m_ptTip.y, 1,
                                marks[0].m_ptBase.x, marks[0].m_ptBase.y, marks[0].m_ptTip.x, marks[0].m_ptTip.y}));
    // Mirrored about the left edge: every mark moves and is written mirrored.
    piece.f.pattern->SetSymmetryAxis(piece.corner[0], piece.corner[3]);
    const std::vector<int> mirrored = IntsOf(SizeRecordOf(*piece.linked, 0, 1));
    EXPECT_EQ(mirrored[1], 9);
    EXPECT_EQ(std::vector<int>(mirrored.begin() + 8, mirrored.end()),
              (std::vector<int>{1, -7500, -1000, -7500, -600, 1, -7500, 0, -7500, 400}));
    // About the notch's own axis nothing moves: both lists are left empty.
    piece.f.pattern->SetSymmetryAxis(AddPoint(piece.f.pattern, {7500, 0}), AddPoint(piece.f.pattern, {7500, 100}));
    const std::vector<int> onAxis = IntsOf(SizeRecordOf(*piece.linked, 0, 1));
    EXPECT_EQ(std::vector<int>(onAxis.begin() + 8, onAxis.end()), (std::vector<int>{0, 0}));
    piece.f.pattern->SetSymmetryAxis(nullptr, nullptr);

    // A point: its position and a 0; a grain line: two or four points.
    EXPECT_EQ(IntsOf(SizeRecordOf(*piece.point, 1, 0)), (std::vector<int>{kPiecePoint, 4000, 4000, 0}));
    EXPECT_EQ(IntsOf(SizeRecordOf(*piece.grain, 0, 0)),
              (std::vector<int>{kGrainLine, 4, 5000, 2000, 5000, 8000, 1000, 3000, 1000, 7000, 1}));
    piece.grain->SetTextLine(nullptr, nullptr);
    EXPECT_EQ(IntsOf(SizeRecordOf(*piece.grain, 0, 0)), (std::vector<int>{kGrainLine, 2, 5000, 2000, 5000, 8000, 1}));
    EXPECT_EQ(IntsOf(RecordOf(*piece.grain)).at(3), -1);   // text line ids
}
