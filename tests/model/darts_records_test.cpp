#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "curve_fixture.h"
#include "model/darts/fish_eye_dart.h"
#include "model/darts/inner_tapered_dart.h"
#include "model/darts/inner_v_dart.h"
#include "model/darts/tapered_edge_dart.h"
#include "model/darts/v_dart.h"
#include "model/element_registry.h"
#include "model/stream_format.h"
#include "platform/archive.h"

void RegisterDartKinds();

namespace {

// A pattern with an outline, structure points and curves for every dart kind.
struct DartKit {
    DartKit() : f(2) {
        RegisterDartKinds();
        curve = f.AddCorners({{0, 0}, {4000, 0}, {6000, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
        for (CPoint p : {CPoint{4000, 0}, CPoint{6000, 0}, CPoint{4700, 1500}, CPoint{5000, 3000}})
            pts.push_back(AddPoint(f.pattern, p));
        leg1 = AddCurve(f.pattern, {pts[0], pts[2]});
        leg2 = AddCurve(f.pattern, {pts[2], pts[3]});
    }
    CGPPrimitive* Make(int code, int subtype) {
        return f.pattern->AddElement(MakePieceElement(f.pattern, code, subtype, 0));
    }
    // A dart of the kind with every parameter and option set.
    CGPPrimitive* MakeFilled(int code, int subtype) {
        CGPPrimitive* e = Make(code, subtype);
        if (auto* d = dynamic_cast<CGPEdgeDart*>(e)) {
            d->SetFoldDirection(2);
            d->SetProcessingMode(1);
            d->SetDrillAttributes(3, 250);
            d->SetNotchAttributes(2, kNotchU, 500, 300);
            d->SetLinkedElement(curve, 1);   // any element serves as a partner here
        }
        if (auto* d = dynamic_cast<CGPInnerDart*>(e)) {
            d->SetProcessingMode(2);
            d->SetDrillAttributes(4, 350);
        }
        if (auto* d = dynamic_cast<CGPDartGroupV*>(e)) d->SetParams(curve, pts[0], pts[1], pts[3], leg1, 700);
        if (auto* d = dynamic_cast<CGPDartGroup4*>(e))
            d->SetParams(curve, pts[0], pts[1], pts[2], pts[3], leg1, leg2, 300, 200);
        if (auto* d = dynamic_cast<CGPDart8*>(e)) d->SetParams(pts[0], pts[1], pts[2], pts[3], leg1, leg2, 1, 2, 3);
        if (auto* d = dynamic_cast<CGPDart16*>(e)) d->SetParams(pts[0], pts[3], pts[2], leg1, leg2, 4, 5);
        if (auto* d = dynamic_cast<CGPDart2*>(e)) d->SetParams(pts[0], pts[1], pts[3], leg1, 6, 7);
        return e;
    }

    CurveFixture f;
    CGPOutline* curve = nullptr;
    std::vector<CGDPoint*> pts;
    TestCurve *leg1 = nullptr, *leg2 = nullptr;
};

struct Kind {
    int code, subtype;
};
const Kind kKinds[] = {{kDart, 1}, {kDart, 2}, {kDart, 4}, {kDart, 8}, {kDart, 16}, {kLinkedDart, 1}, {kLinkedDart, 4}};

std::vector<std::uint8_t> Written(CGPPrimitive* e) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    e->Write(ar);
    ar.Close();
    return bytes;
}

// The record body after its two leading codes, read into a fresh element.
CGPPrimitive* ReadBack(DartKit& kit, const std::vector<std::uint8_t>& bytes, int& ok) {
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0, subtype = 0;
    ar >> code >> subtype;
    CGPPrimitive* e = kit.f.pattern->AddElement(MakePieceElement(kit.f.pattern, code, subtype, 0));
    ok = e ? e->Read(ar) : 0;
    if (e) e->ResolveReferences();
    return e;
}

TEST(DartsRecords, EveryKindWritesReadsAndWritesTheSameBytes) {
    for (const Kind& k : kKinds) {
        DartKit kit;
        CGPPrimitive* e = kit.MakeFilled(k.code, k.subtype);
        ASSERT_TRUE(e) << k.code << "/" << k.subtype;
        const auto bytes = Written(e);
        int ok = 0;
        CGPPrimitive* back = ReadBack(kit, bytes, ok);
        ASSERT_TRUE(back && ok) << k.code << "/" << k.subtype;
        EXPECT_EQ(back->GetType(), k.code);
        EXPECT_EQ(Written(back), bytes) << k.code << "/" << k.subtype;
        int subtype = 0, value = 0;
        GetPieceParams(*back, subtype, value);
        EXPECT_EQ(subtype, k.subtype);
    }
}

TEST(DartsRecords, SkipLandsOnTheNextElementAndShortRecordsFail) {
    for (const Kind& k : kKinds) {
        DartKit kit;
        auto bytes = Written(kit.MakeFilled(k.code, k.subtype));
        const std::size_t full = bytes.size();
        {
            std::vector<std::uint8_t> next = bytes;
            CArchive w(next, CArchive::store);
            w << std::int32_t(0x5EED);
            w.Close();
            CArchive ar(next.data(), next.size());
            std::int32_t code = 0, subtype = 0, sentinel = 0;
            ar >> code >> subtype;
            const CPieceKind* kind = FindPieceKind(code, subtype);
            ASSERT_TRUE(kind && kind->skip);
            EXPECT_EQ(kind->skip(ar, {kvt::kCurrentVersion, 2}), 1);
            ar >> sentinel;
            EXPECT_EQ(sentinel, 0x5EED) << k.code << "/" << k.subtype;
        }
        // Every cut short record is an error for the reader and the skip.
        for (std::size_t cut = 8; cut < full; cut += 4) {
            std::vector<std::uint8_t> shortBytes(bytes.begin(), bytes.begin() + cut);
            int ok = 1;
            ReadBack(kit, shortBytes, ok);
            EXPECT_EQ(ok, 0) << cut;
            CArchive ar(shortBytes.data(), shortBytes.size());
            std::int32_t code = 0, subtype = 0;
            ar >> code >> subtype;
            EXPECT_EQ(FindPieceKind(code, subtype)->skip(ar, {kvt::kCurrentVersion, 2}), 0) << cut;
        }
    }
}

TEST(DartsRecords, PlainEdgeDartsCarryTheirPartnerFromVersion104) {
    for (int subtype : {1, 4}) {
        DartKit kit;
        auto bytes = Written(kit.MakeFilled(kDart, subtype));
        bytes.resize(bytes.size() - 4);   // a version-103 record ends before the partner
        kit.f.style->SetVersion(103);
        int ok = 0;
        auto* back = dynamic_cast<CGPEdgeDart*>(ReadBack(kit, bytes, ok));
        ASSERT_TRUE(back && ok);
        EXPECT_EQ(back->GetLinkedElement(), nullptr);
        CArchive ar(bytes.data(), bytes.size());
        std::int32_t code = 0, st = 0;
        ar >> code >> st;
        EXPECT_EQ(FindPieceKind(code, st)->skip(ar, {103, 2}), 1);
        EXPECT_EQ(ar.BytesLeft(), 0u);
    }
}

TEST(DartsRecords, UnknownSubtypeBuildsNothing) {
    DartKit kit;
    for (int subtype : {0, 3, 32}) EXPECT_EQ(MakePieceElement(kit.f.pattern, kDart, subtype, 0), nullptr);
    for (int subtype : {2, 8, 16}) EXPECT_EQ(MakePieceElement(kit.f.pattern, kLinkedDart, subtype, 0), nullptr);
}

TEST(DartsRecords, PerSizeRecordWritesTheLinkedDartAsPlain) {
    DartKit kit;
    auto* linked = static_cast<CGPEdgeDart*>(kit.MakeFilled(kLinkedDart, 1));
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    linked->WriteRecord(0, ar, 0);
    ar.Close();
    CArchive in(bytes.data(), bytes.size());
    std::int32_t code = 0, subtype = 0, fold = 0;
    in >> code >> subtype >> fold;
    EXPECT_EQ(code, kDart);
    EXPECT_EQ(subtype, 1);
    EXPECT_EQ(fold, 2);
    EXPECT_EQ(Written(linked)[0], 0x00);   // the design record keeps 0x10000
    EXPECT_EQ(Written(linked)[2], 0x01);
}

TEST(DartsRecords, MirroredExportRecordReflectsAboutTheSymmetryAxis) {
    DartKit kit;
    auto* v = static_cast<CGPDartGroupV*>(kit.MakeFilled(kDart, 1));
    kit.f.pattern->SetSymmetryAxis(AddPoint(kit.f.pattern, {0, 3000}), AddPoint(kit.f.pattern, {10000, 3000}));
    kit.curve->SetExportNumbers(5, 9);
    for (int mirrored : {0, 1}) {
        std::vector<std::uint8_t> bytes;
        CArchive ar(bytes, CArchive::store);
        v->WriteRecord(0, ar, mirrored);
        ar.Close();
        std::vector<std::int32_t> ints(bytes.size() / 4);
        std::memcpy(ints.data(), bytes.data(), bytes.size());
        // Codes, eight options, the curve's number, an empty first place,
        // then the outline record (the curve has no seam allowance).
        EXPECT_EQ(ints[10], mirrored ? 9 : 5);
        EXPECT_EQ(ints[11], 0);
        EXPECT_EQ(ints[12], 1);
        EXPECT_EQ(CPoint(ints[13], ints[14]), mirrored ? CPoint(4000, 6000) : CPoint(4000, 0));
        EXPECT_EQ(ints.back(), 700);   // the drill offset closes the record
    }
}

TEST(DartsRecords, ScaleTouchesLengthsOnly) {
    DartKit kit;
    auto* d = static_cast<CGPDartGroup4*>(kit.MakeFilled(kDart, 4));
    d->Scale(0.5);
    int kind = 0, radius = 0, command = 0, type = 0, depth = 0, width = 0;
    d->GetDrillAttributes(kind, radius);
    d->GetNotchAttributes(command, type, depth, width);
    EXPECT_EQ(std::vector<int>({kind, radius, command, type, depth, width}), std::vector<int>({3, 125, 2, 3, 250, 150}));
    EXPECT_EQ(d->GetDrillOffsets(), std::vector<int>({150, 100}));
    EXPECT_EQ(d->GetFoldDirection(), 2);
}

TEST(DartsRecords, CopyIntoAnotherPatternResolvesByPosition) {
    DartKit kit;
    auto* src = static_cast<CGPDartGroupV*>(kit.MakeFilled(kDart, 1));
    auto copy = MakePieceElement(kit.f.pattern, kDart, 1, 0);
    copy->CopyFrom(*src);
    copy->ResolveReferences();
    EXPECT_EQ(Written(copy.get()), Written(src));
}

TEST(DartsRecords, CloneMapsStructureReferencesAndKeepsTheCurve) {
    for (const Kind& k : kKinds) {
        DartKit kit;
        auto* src = static_cast<CGPDart*>(kit.MakeFilled(k.code, k.subtype));
        CGDPoint* moved = AddPoint(kit.f.pattern, {4000, 0});
        const int count = kit.f.pattern->GetElementCount();
        auto* clone = dynamic_cast<CGPDart*>(
            src->Clone([&](CGDPPrimitive* e) { return e == kit.pts[0] ? moved : e; }));
        ASSERT_TRUE(clone) << k.code << "/" << k.subtype;
        EXPECT_EQ(kit.f.pattern->GetElementCount(), count + 1);
        EXPECT_EQ(clone->GetType(), k.code);
        EXPECT_EQ(clone->GetSubtype(), k.subtype);
        EXPECT_TRUE(clone->RefersToDesign(moved));
        EXPECT_FALSE(clone->RefersToDesign(kit.pts[0]));
        std::vector<CGPPrimitive*> a, b;
        src->GetPatternRefs(a);
        clone->GetPatternRefs(b);
        EXPECT_EQ(a, b);
        EXPECT_EQ(clone->GetDrillOffsets(), src->GetDrillOffsets());
    }
}

}  // namespace
