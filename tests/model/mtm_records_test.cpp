// Made-to-measure axes and dimensions of a pattern: their records as a
// document holds them, copies, size changes and the axis line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "round_trip_counter.h"
#include "model/element_registry.h"
#include "model/mtm_axis.h"
#include "model/mtm_rule.h"
#include "model/stream_format.h"
#include "platform/archive.h"
#include "stream_fixtures.h"
#include "test_kinds.h"

void RegisterMTMKinds();   // model/mtm_kinds.cpp

namespace {

using Bytes = std::vector<std::uint8_t>;

// The records as the document stores them, written field by field.
struct AxisRecord {
    int ref = 0, orientation = 2, extStart = -5, extEnd = 7;
    std::vector<int> points{1, 2};
    std::vector<int> elements{0, -1};
};

struct Token {
    int kind;
    double value;
};

struct DimensionRecord {
    int type = 4, start = 1, element = 0, end = 3, endElement = -1;
    std::vector<Token> tokens{{9, 0.0}, {4, 0.0}, {8, 4.0}};   // row 0 / 4
    int axis = 0;
    std::vector<double> factors{0.25, 0.5, 0.75};
    int inactive = 1, lineOffset = -300, extra = 100;
};

void Put(CArchive& ar, const AxisRecord& r) {
    ar << kvt::Int(kMTMAxis) << kvt::Int(r.ref) << kvt::Int(r.orientation) << kvt::Int(r.extStart)
       << kvt::Int(r.extEnd) << kvt::Int(static_cast<int>(r.points.size()));
    for (int p : r.points) ar << kvt::Int(p);
    ar << kvt::Int(static_cast<int>(r.elements.size()));
    for (int e : r.elements) ar << kvt::Int(e);
}

void Put(CArchive& ar, const DimensionRecord& r) {
    ar << kvt::Int(kMTMDimension) << kvt::Int(r.type) << kvt::Int(r.start) << kvt::Int(r.element) << kvt::Int(r.end)
       << kvt::Int(r.endElement) << kvt::Int(static_cast<int>(r.tokens.size()));
    for (const Token& t : r.tokens) ar << kvt::Int(t.kind) << t.value;
    ar << kvt::Int(r.axis) << kvt::Int(static_cast<int>(r.factors.size()));
    for (double f : r.factors) ar << f;
    ar << kvt::Int(r.inactive) << kvt::Int(r.lineOffset) << kvt::Int(r.extra);
}

template <class R>
Bytes BytesOf(const R& record) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    Put(ar, record);
    ar.Close();
    return bytes;
}

Bytes WrittenMtm(CGMTMPrimitive& m) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    m.Write(ar);
    ar.Close();
    return bytes;
}

// Reads a record the way the pattern reader does: the kind, then the object
// of that kind reads the rest.
CGMTMPrimitive* ReadMtmInto(CGPattern* pattern, const Bytes& bytes, int* ok = nullptr) {
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t kind = 0;
    ar >> kind;
    std::unique_ptr<CGMTMPrimitive> m = MakeMTMObject(pattern, kind);
    if (!m) return nullptr;
    const int read = m->Read(ar);
    if (ok) *ok = read;
    return read ? pattern->AddMTM(std::move(m)) : nullptr;
}

// A pattern of four points and one piece element in a style of three sizes.
struct MTMPattern {
    MTMPattern() {
        RegisterBuiltInElementKinds();
        RegisterMTMKinds();
        pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        style->AddSizeTableRow("chest")->SetValue(0, 90000);
        for (int i = 0; i < 4; ++i) points.push_back(AddPoint(pattern, CPoint(100 * i, 50 * i)));
        element = AddElement(pattern, kOutline);
    }
    // The records above with their point slots 0 to 3 turned into the ids
    // of this pattern's points (the pattern numbers its alignment points first).
    int Id(int slot) const { return slot < 0 ? slot : pattern->GetDesignElementIndex(points[slot]); }
    AxisRecord Axis(AxisRecord r = {}) const {
        r.ref = Id(r.ref);
        for (int& p : r.points) p = Id(p);
        return r;
    }
    DimensionRecord Dimension(DimensionRecord r = {}) const {
        r.start = Id(r.start);
        r.end = Id(r.end);
        return r;
    }

    std::unique_ptr<CGStyle> style = MakeStyle(3);
    CGPattern* pattern = nullptr;
    std::vector<CGDPoint*> points;
    TestElement* element = nullptr;
};

TEST(MTMRecords, AxisAndDimensionReadResolveAndWriteTheSameBytes) {
    MTMPattern f;
    const Bytes axisBytes = BytesOf(f.Axis());
    const Bytes dimBytes = BytesOf(f.Dimension());
    auto* axis = static_cast<CGMTMAxis*>(ReadMtmInto(f.pattern, axisBytes));
    auto* dim = static_cast<CGMTMRule*>(ReadMtmInto(f.pattern, dimBytes));
    ASSERT_TRUE(axis && dim);
    // Unresolved, the records still write back as read.
    EXPECT_EQ(WrittenMtm(*axis), axisBytes);
    EXPECT_EQ(WrittenMtm(*dim), dimBytes);
    axis->ResolveReferences();
    dim->ResolveReferences();

    std::vector<CGDPoint*> points;
    std::vector<CGPPrimitive*> elements;
    axis->GetLists(points, elements);
    EXPECT_EQ(axis->GetOrigin(), f.points[0]);
    EXPECT_EQ(axis->GetDirectionKind(), 2);
    EXPECT_EQ(points, (std::vector<CGDPoint*>{f.points[1], f.points[2]}));
    EXPECT_EQ(elements, (std::vector<CGPPrimitive*>{f.element, nullptr}));
    CGDPoint *a = nullptr, *b = nullptr;
    dim->GetPoints(a, b);
    EXPECT_EQ(a, f.points[1]);
    EXPECT_EQ(b, f.points[3]);
    EXPECT_EQ(dim->GetType(), kMTMStraight);
    EXPECT_EQ(dim->GetRefs(), f.element);
    EXPECT_EQ(dim->GetAxis(), axis);
    EXPECT_EQ(dim->GetFormula(), "chest/4");   // the text comes back from the tokens
    EXPECT_EQ(dim->IsInactive(), 1);
    EXPECT_EQ(dim->GetLineOffset(), -300);
    EXPECT_EQ(WrittenMtm(*axis), axisBytes);
    EXPECT_EQ(WrittenMtm(*dim), dimBytes);
}

TEST(MTMRecords, ReferencesThatMatchNothingResolveToNullAndWriteAsNone) {
    MTMPattern f;
    AxisRecord record;
    record.ref = 40;
    record.points = {f.Id(2), 99};
    record.elements = {7, 0};
    auto* axis = static_cast<CGMTMAxis*>(ReadMtmInto(f.pattern, BytesOf(record)));
    ASSERT_NE(axis, nullptr);
    axis->ResolveReferences();
    std::vector<CGDPoint*> points;
    std::vector<CGPPrimitive*> elements;
    axis->GetLists(points, elements);
    EXPECT_EQ(axis->GetOrigin(), nullptr);
    EXPECT_EQ(points, (std::vector<CGDPoint*>{f.points[2], nullptr}));   // lists stay in step
    EXPECT_EQ(elements, (std::vector<CGPPrimitive*>{nullptr, f.element}));
    axis->MarkRefsUsed();
    axis->LinkRefs();
    record.ref = -1;
    record.points = {f.Id(2), -1};
    record.elements = {-1, 0};
    EXPECT_EQ(WrittenMtm(*axis), BytesOf(record));
}

TEST(MTMRecords, EachSkipReaderLandsOnTheNextObject) {
    RegisterMTMKinds();
    DimensionRecord longer;
    longer.tokens.assign(5, {7, 12000.0});
    longer.factors.assign(9, 1.5);
    AxisRecord empty;
    empty.points.clear();
    empty.elements.clear();
    for (const Bytes& record : {BytesOf(AxisRecord{}), BytesOf(empty), BytesOf(DimensionRecord{}), BytesOf(longer)}) {
        Bytes bytes = record;
        CArchive tail(bytes, CArchive::store);
        tail << kvt::Int(0x5EED);
        tail.Close();
        CArchive ar(bytes.data(), bytes.size());
        std::int32_t kind = 0, next = 0;
        ar >> kind;
        const CMTMKind* k = FindMTMKind(kind);
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(k->skip(ar, CStreamContext{kvt::kVersionMTM, 3}), 1);
        EXPECT_EQ(ar.GetPosition(), record.size());
        ar >> next;
        EXPECT_EQ(next, 0x5EED);
    }
}

TEST(MTMRecords, DamagedRecordsFailWithoutThrowingOrAllocating) {
    MTMPattern f;
    // Every cut of each record fails in the reader and in the skip reader.
    for (const Bytes& whole : {BytesOf(AxisRecord{}), BytesOf(DimensionRecord{})}) {
        for (std::size_t cut = 4; cut < whole.size(); ++cut) {
            const Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
            int ok = 1;
            EXPECT_EQ(ReadMtmInto(f.pattern, part, &ok), nullptr) << cut;
            EXPECT_EQ(ok, 0) << cut;
            CArchive ar(part.data(), part.size());
            std::int32_t kind = 0;
            ar >> kind;
            EXPECT_EQ(FindMTMKind(kind)->skip(ar, CStreamContext{kvt::kVersionMTM, 3}), 0) << cut;
        }
    }
    // Counts far beyond the bytes left, or negative, are refused before anything is sized.
    struct Case {
        std::size_t at;   // byte offset of the count
        std::int32_t count;
        bool axis;
    };
    const Case cases[] = {{20, 0x7FFFFFFF, true}, {20, -1, true}, {24, 0x7FFFFFFF, false}, {24, -3, false}};
    for (const Case& c : cases) {
        Bytes bytes = c.axis ? BytesOf(AxisRecord{}) : BytesOf(DimensionRecord{});
        std::memcpy(bytes.data() + c.at, &c.count, 4);
        int ok = 1;
        EXPECT_EQ(ReadMtmInto(f.pattern, bytes, &ok), nullptr) << c.count;
        EXPECT_EQ(ok, 0);
    }
    EXPECT_EQ(f.pattern->GetMTMCount(), 0);
}

TEST(MTMRecords, StrangeTokensKeepTheirBytesAndEvaluateToNothingHarmful) {
    MTMPattern f;
    DimensionRecord record;
    record.tokens = {{77, 1.0}, {9, std::nan("")}, {9, 1e300}, {7, -1e300}, {3, 0.0}};
    record.axis = -1;
    auto* dim = static_cast<CGMTMRule*>(ReadMtmInto(f.pattern, BytesOf(f.Dimension(record))));
    ASSERT_NE(dim, nullptr);
    dim->ResolveReferences();
    CGMTMFormula formula = dim->GetFormulaObject();
    for (int size = 0; size < 3; ++size) formula.Evaluate(size);
    EXPECT_EQ(WrittenMtm(*dim), BytesOf(f.Dimension(record)));
}

TEST(MTMRecords, CopiesReferToTheirOwnPatternAndChangeAlone) {
    MTMPattern f;
    auto* axis = static_cast<CGMTMAxis*>(ReadMtmInto(f.pattern, BytesOf(f.Axis())));
    auto* dim = static_cast<CGMTMRule*>(ReadMtmInto(f.pattern, BytesOf(f.Dimension())));
    axis->ResolveReferences();
    dim->ResolveReferences();
    CGStyle copy;
    copy.CopyFrom(*f.style);
    CGPattern* twin = copy.GetPatternAt(0);
    ASSERT_NE(twin, nullptr);
    ASSERT_EQ(twin->GetMTMCount(), 2);
    auto* axisCopy = static_cast<CGMTMAxis*>(twin->GetMTMAt(0));
    auto* dimCopy = static_cast<CGMTMRule*>(twin->GetMTMAt(1));
    EXPECT_EQ(axisCopy->GetOrigin(), twin->GetDesignElementAt(f.Id(0)));
    EXPECT_NE(axisCopy->GetOrigin(), axis->GetOrigin());
    EXPECT_EQ(dimCopy->GetAxis(), axisCopy);
    EXPECT_EQ(dimCopy->GetRefs(), twin->GetElementAt(0));
    EXPECT_EQ(dimCopy->GetFormula(), "chest/4");
    EXPECT_EQ(WrittenMtm(*axisCopy), BytesOf(f.Axis()));
    EXPECT_EQ(WrittenMtm(*dimCopy), BytesOf(f.Dimension()));
    // Changing the source leaves the copy as it was, and the other way round.
    axis->SetExtensions(400, 500);
    dim->SetLineOffset(77);
    EXPECT_EQ(WrittenMtm(*axisCopy), BytesOf(f.Axis()));
    EXPECT_EQ(WrittenMtm(*dimCopy), BytesOf(f.Dimension()));
    dimCopy->SetInactive(0);
    EXPECT_EQ(dim->IsInactive(), 1);
}

TEST(MTMRecords, PerSizeFactorsFollowInsertedAndRemovedSizes) {
    MTMPattern f;
    DimensionRecord record;
    record.axis = 1;   // the axis stands second in the list
    auto* dim = static_cast<CGMTMRule*>(ReadMtmInto(f.pattern, BytesOf(f.Dimension(record))));
    auto* axis = static_cast<CGMTMAxis*>(ReadMtmInto(f.pattern, BytesOf(f.Axis())));
    dim->ResolveReferences();
    ASSERT_EQ(dim->GetAxis(), axis);
    axis->ResolveReferences();
    auto factors = [&] {
        std::vector<double> p;
        dim->GetAxis(p);
        return p;
    };
    // A new size copies its neighbour, or the last size when appended.
    f.style->InsertSize(1, "M", 0, 1, "", 0);
    EXPECT_EQ(factors(), (std::vector<double>{0.25, 0.5, 0.5, 0.75}));
    f.style->InsertSize(4, "XL", 0, 1, "", 0);
    EXPECT_EQ(factors(), (std::vector<double>{0.25, 0.5, 0.5, 0.75, 0.75}));
    EXPECT_EQ(dim->GetSizeCount(), 5);
    EXPECT_EQ(axis->GetSizeCount(), 5);
    EXPECT_TRUE(axis->IsStale(4));
    EXPECT_EQ(axis->GetLine(4).size(), 2u);
    f.style->DeleteSize(0);
    EXPECT_EQ(factors(), (std::vector<double>{0.5, 0.5, 0.75, 0.75}));
    EXPECT_EQ(axis->GetSizeCount(), 4);
    record.factors = {0.5, 0.5, 0.75, 0.75};
    EXPECT_EQ(WrittenMtm(*dim), BytesOf(f.Dimension(record)));
}

TEST(MTMRecords, AStyleHoldingThemSavesAndOpens) {
    auto style = MakeFixtureStyle(2, 3, 2);
    // The fixture's stand-in objects use the axis code: they make way for real ones.
    RegisterMTMKinds();
    for (int i = 0; i < style->GetPatternCount(); ++i)
        while (style->GetPatternAt(i)->GetMTMCount()) style->GetPatternAt(i)->DeleteMTM(style->GetPatternAt(i)->GetMTMAt(0));
    CGPattern* p = style->GetPatternAt(0);
    p->AddMTM(std::make_unique<CGMTMAxis>(1, p));
    auto* axis = static_cast<CGMTMAxis*>(p->GetMTMAt(p->GetMTMCount() - 1));
    std::vector<CGDPPrimitive*> design;
    p->GetDesignElements(design);
    ASSERT_GE(design.size(), 2u);
    auto* origin = static_cast<CGDPoint*>(design[0]);
    axis->Set(origin, 2, {static_cast<CGDPoint*>(design[1])}, {p->GetElementAt(0)});
    axis->SetExtensions(-20, 30);
    auto* dim = static_cast<CGMTMRule*>(p->AddMTM(std::make_unique<CGMTMRule>(kMTMHorizontal, p)));
    dim->Set(origin, static_cast<CGDPoint*>(design[1]), nullptr, "12.5");
    dim->SetAxis(axis, {0.5, 0.25, 0.75});

    const Bytes first = WriteStyle(*style);
    CGStyle read;
    int code = 0;
    {
        CArchive ar(first.data(), first.size());
        ASSERT_EQ(read.Read(ar, code), 1) << code;
    }
    CGPattern* q = read.GetPatternAt(0);
    ASSERT_EQ(q->GetMTMCount(), p->GetMTMCount());
    EXPECT_EQ(q->GetMTMAt(q->GetMTMCount() - 2)->GetKind(), kMTMAxis);
    EXPECT_EQ(q->GetMTMAt(q->GetMTMCount() - 1)->GetKind(), kMTMDimension);
    // Read objects drive the read pattern's own points, not stored numbers.
    std::vector<CGDPPrimitive*> readDesign;
    q->GetDesignElements(readDesign);
    auto* readAxis = static_cast<CGMTMAxis*>(q->GetMTMAt(q->GetMTMCount() - 2));
    auto* readDim = static_cast<CGMTMRule*>(q->GetMTMAt(q->GetMTMCount() - 1));
    EXPECT_EQ(readAxis->GetOrigin(), readDesign[0]);
    CGDPoint *a = nullptr, *b = nullptr;
    readDim->GetPoints(a, b);
    EXPECT_EQ(a, readDesign[0]);
    EXPECT_EQ(b, readDesign[1]);
    EXPECT_EQ(readDim->GetAxis(), readAxis);
    RestoreStoredPatternCounter(read);
    EXPECT_EQ(WriteStyle(read), first);
    // The summary reader passes over the objects with the skip readers.
    CGStyle summary;
    {
        CArchive ar(first.data(), first.size());
        EXPECT_EQ(summary.ReadSummary(ar, code), 1) << code;
    }
    // A document cut inside the objects is refused with an error code.
    Bytes records = WrittenMtm(*axis);
    const Bytes dimension = WrittenMtm(*dim);
    records.insert(records.end(), dimension.begin(), dimension.end());
    const auto at = std::search(first.begin(), first.end(), records.begin(), records.end());
    ASSERT_NE(at, first.end());
    for (auto cut = at; cut != at + static_cast<long>(records.size()); ++cut) {
        const Bytes part(first.begin(), cut);
        CGStyle damaged;
        CArchive ar(part.data(), part.size());
        code = 0;
        EXPECT_EQ(damaged.Read(ar, code), 0) << cut - at;
        EXPECT_NE(code, 0) << cut - at;
    }
}

TEST(MTMRecords, AxisLineRunsThroughItsPointsWithTheExtensions) {
    struct Case {
        int orientation, extStart, extEnd;
        bool withPoints;
        CPoint start, end;
        bool none;
    };
    const Case cases[] = {
        {1, 20, -50, true, {50, 80}, {50, 250}, false},
        {1, 20, -500, true, {50, 80}, {50, 300}, false},   // never shorter than zero
        {2, -5, 7, false, {5, 10}, {17, 10}, false},       // a lone reference point
        {3, 0, 0, true, {}, {}, true},                      // no such orientation
    };
    for (const Case& c : cases) {
        MTMPattern f;
        CGDPoint* ref = AddPoint(f.pattern, CPoint(10, 10));
        std::vector<CGDPoint*> on;
        if (c.withPoints)
            for (CPoint p : {CPoint(50, 100), CPoint(70, 300), CPoint(90, 200)}) on.push_back(AddPoint(f.pattern, p));
        auto* axis = static_cast<CGMTMAxis*>(f.pattern->AddMTM(std::make_unique<CGMTMAxis>(1, f.pattern)));
        axis->Set(ref, c.orientation, on, std::vector<CGPPrimitive*>(on.size(), nullptr));
        axis->SetExtensions(c.extStart, c.extEnd);
        CPoint start, end;
        axis->GetEnds(1, start, end);
        if (c.none) {
            EXPECT_EQ(start, CPoint(0x7FFFFFFF, 0x7FFFFFFF));
            EXPECT_EQ(end, CPoint(0x7FFFFFFF, 0x7FFFFFFF));
            continue;
        }
        EXPECT_EQ(start, c.start) << c.extEnd;
        EXPECT_EQ(end, c.end) << c.extEnd;
    }
}

TEST(MTMRecords, DimensionMeasuresTheDistanceOfItsType) {
    MTMPattern f;
    CGDPoint* a = AddPoint(f.pattern, CPoint(0, 0));
    CGDPoint* b = AddPoint(f.pattern, CPoint(30, 100));
    const std::pair<int, int> cases[] = {{kMTMVertical, 100}, {kMTMHorizontal, 30}, {kMTMStraight, 104}, {3, 0}};
    for (auto [type, expected] : cases) {
        CGMTMRule dim(type, f.pattern);
        dim.Set(a, b, nullptr, "");
        EXPECT_EQ(dim.MeasureLength(0), expected) << type;
        dim.Set(a, nullptr, nullptr, "");
        EXPECT_EQ(dim.MeasureLength(0), 0) << type;
    }
}

}  // namespace
