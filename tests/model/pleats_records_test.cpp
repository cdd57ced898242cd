#include <gtest/gtest.h>

#include <cstring>

#include "curve_fixture.h"
#include "model/element_registry.h"
#include "model/pleats/box_pleat.h"
#include "model/pleats/knife_pleat.h"
#include "model/stream_format.h"
#include "platform/archive.h"

void RegisterPleatKinds();

namespace {

struct PleatKit {
    PleatKit() : f(3) {
        RegisterPleatKinds();
        curve = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
        a = AddPoint(f.pattern, {4000, 0});
        b = AddPoint(f.pattern, {4000, 6000});
        c = AddPoint(f.pattern, {5000, 0});
        d = AddPoint(f.pattern, {5000, 6000});
        shape = AddCurve(f.pattern, {a, b});
    }
    CGPPleat* Make(int code, int subtype, int oneSided) {
        auto* e = dynamic_cast<CGPPleat*>(f.pattern->AddElement(MakePieceElement(f.pattern, code, subtype, oneSided)));
        if (!e) return nullptr;
        e->SetParams4(1, kNotchV, 400, 250);
        e->SetParams3(600, 4, 1500);
        CGPPrimitive* second = oneSided ? nullptr : curve;
        if (auto* k = dynamic_cast<CGPPleatBase1*>(e)) k->SetParams(curve, second, a, b, c, d, shape, {0, -2000, 3000}, 1, 1);
        if (auto* x = dynamic_cast<CGPPleatBase2*>(e)) x->SetParams(curve, second, a, b, c, d, shape, {0, -2000, 3000}, 1);
        if (code == kLinkedPleat) e->SetLinkedElement(curve, 7);
        else e->SetPartner(curve);
        return e;
    }

    CurveFixture f;
    CGPOutline* curve = nullptr;
    CGDPoint *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    TestCurve* shape = nullptr;
};

struct PleatKind {
    int code, subtype, oneSided;
};
const PleatKind kPleatKinds[] = {{kPleat, 1, 0}, {kPleat, 1, 1}, {kLinkedPleat, 1, 0},
                       {kPleat, 2, 0}, {kPleat, 2, 1}, {kLinkedPleat, 2, 1}};

std::vector<std::uint8_t> WrittenPleat(CGPPrimitive* e) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    e->Write(ar);
    ar.Close();
    return bytes;
}

// The leading codes are read the way the pattern reader reads them.
CGPPleat* ReadPleatBack(PleatKit& kit, const std::vector<std::uint8_t>& bytes, int& ok) {
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0, subtype = 0, oneSided = 0;
    ar >> code >> subtype >> oneSided;
    auto* e = dynamic_cast<CGPPleat*>(kit.f.pattern->AddElement(MakePieceElement(kit.f.pattern, code, subtype, oneSided)));
    ok = e ? e->Read(ar) : 0;
    if (e) e->ResolveReferences();
    return e;
}

int SkipFrom(const std::vector<std::uint8_t>& bytes, int version, std::uint64_t& left) {
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0, subtype = 0, oneSided = 0;
    ar >> code >> subtype >> oneSided;
    const int ok = FindPieceKind(code, subtype)->skip(ar, {version, 3});
    left = ar.BytesLeft();
    return ok;
}

TEST(PleatsRecords, RoundTripWithSubtypeAndOneSidedFlag) {
    for (const PleatKind& k : kPleatKinds) {
        PleatKit kit;
        CGPPleat* e = kit.Make(k.code, k.subtype, k.oneSided);
        ASSERT_TRUE(e);
        const auto bytes = WrittenPleat(e);
        int ok = 0;
        CGPPleat* back = ReadPleatBack(kit, bytes, ok);
        ASSERT_TRUE(back && ok);
        EXPECT_EQ(back->IsOneSided(), k.oneSided);
        EXPECT_EQ(back->GetLengths(), std::vector<int>({0, -2000, 3000}));
        EXPECT_EQ(WrittenPleat(back), bytes) << k.code << "/" << k.subtype << "/" << k.oneSided;
        int subtype = 0, value = 0;
        GetPieceParams(*back, subtype, value);
        EXPECT_EQ(std::pair(subtype, value), std::pair(k.subtype, k.oneSided));
        // The copy code builds the same kind and gets the same record.
        auto copy = MakePieceElement(kit.f.pattern, k.code, subtype, value);
        copy->CopyFrom(*e);
        copy->ResolveReferences();
        EXPECT_EQ(WrittenPleat(copy.get()), bytes);
    }
}

TEST(PleatsRecords, SkipLandsOnTheNextElementAndShortRecordsFail) {
    for (const PleatKind& k : kPleatKinds) {
        PleatKit kit;
        const auto bytes = WrittenPleat(kit.Make(k.code, k.subtype, k.oneSided));
        std::uint64_t left = 99;
        auto next = bytes;
        next.insert(next.end(), {1, 2, 3, 4});
        EXPECT_EQ(SkipFrom(next, kvt::kCurrentVersion, left), 1);
        EXPECT_EQ(left, 4u);
        for (std::size_t cut = 12; cut < bytes.size(); cut += 4) {
            const std::vector<std::uint8_t> shortBytes(bytes.begin(), bytes.begin() + cut);
            int ok = 1;
            ReadPleatBack(kit, shortBytes, ok);
            EXPECT_EQ(ok, 0) << cut;
            EXPECT_EQ(SkipFrom(shortBytes, kvt::kCurrentVersion, left), 0) << cut;
        }
    }
}

TEST(PleatsRecords, LengthCountBeyondTheRecordIsAnError) {
    PleatKit kit;
    auto bytes = WrittenPleat(kit.Make(kPleat, 1, 0));
    // The length count sits after 3 codes, 7 attributes, 2 flags, 2 curves, 5 references.
    const std::size_t at = 4 * (3 + 7 + 2 + 2 + 5);
    bytes[at] = 0xFF;
    bytes[at + 1] = 0xFF;
    bytes[at + 2] = 0xFF;
    bytes[at + 3] = 0x7F;
    int ok = 1;
    ReadPleatBack(kit, bytes, ok);
    EXPECT_EQ(ok, 0);
    std::uint64_t left = 0;
    EXPECT_EQ(SkipFrom(bytes, kvt::kCurrentVersion, left), 0);
}

TEST(PleatsRecords, OlderVersionsLackLineShapeLengthsAndPartner) {
    PleatKit kit;
    CGPPleat* e = kit.Make(kPleat, 1, 0);
    const auto full = WrittenPleat(e);
    // Version 103: no partner index at the end.
    std::vector<std::uint8_t> v103(full.begin(), full.end() - 4);
    // Version 102: neither line shape nor the lengths (count 3 and 3 values).
    std::vector<std::uint8_t> v102(full.begin(), full.begin() + 4 * (3 + 7 + 2 + 2 + 4));
    kit.f.style->SetVersion(103);
    int ok = 0;
    CGPPleat* back = ReadPleatBack(kit, v103, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back->GetPartner(), nullptr);
    EXPECT_EQ(back->GetLastRef(), kit.shape);
    std::uint64_t left = 9;
    EXPECT_EQ(SkipFrom(v103, 103, left), 1);
    EXPECT_EQ(left, 0u);

    kit.f.style->SetVersion(102);
    const int designCount = kit.f.pattern->GetDesignElementCount();
    back = ReadPleatBack(kit, v102, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back->GetLastRef(), nullptr);
    EXPECT_EQ(back->GetLengths(), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(SkipFrom(v102, 102, left), 1);
    EXPECT_EQ(left, 0u);
    // After loading, a straight line shape from A to B takes its place.
    back->CompleteAfterRead();
    ASSERT_NE(back->GetLastRef(), nullptr);
    EXPECT_EQ(back->GetLastRef()->GetType(), kDesignCurve);
    EXPECT_EQ(kit.f.pattern->GetDesignElementCount(), designCount + 1);
    const auto* knife = static_cast<CGPPleatBase1*>(back);
    EXPECT_EQ(const_cast<CGPPleatBase1*>(knife)->GetSizeRecord(0).m_aLine[0].front(), CPoint(4000, 0));
}

TEST(PleatsRecords, UnknownSubtypeBuildsNothing) {
    PleatKit kit;
    for (int subtype : {0, 3, 4}) {
        EXPECT_EQ(MakePieceElement(kit.f.pattern, kPleat, subtype, 0), nullptr);
        EXPECT_EQ(MakePieceElement(kit.f.pattern, kLinkedPleat, subtype, 0), nullptr);
    }
}

// The ints of the export record of a size.
std::vector<std::int32_t> RecordInts(CGPPleat* e, int size) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    e->WriteRecord(size, ar, 0);
    ar.Close();
    std::vector<std::int32_t> ints(bytes.size() / 4);
    std::memcpy(ints.data(), bytes.data(), ints.size() * 4);
    return ints;
}

TEST(PleatsRecords, ExportRecordWritesTheSecondCurveOnlyForFullTwoSidedPleats) {
    struct Case {
        int code, subtype, oneSided, size;
        bool second;
    };
    // Sizes: 0 full length, 1 cut to 20 mm.
    for (const Case& k : {Case{kPleat, 1, 0, 0, true}, Case{kPleat, 1, 1, 0, false}, Case{kPleat, 1, 0, 1, false},
                          Case{kLinkedPleat, 2, 0, 0, true}, Case{kPleat, 2, 1, 0, false}}) {
        PleatKit kit;
        kit.curve->SetExportNumbers(11, 12);
        CGPPleat* e = kit.Make(k.code, k.subtype, k.oneSided);
        const auto ints = RecordInts(e, k.size);
        EXPECT_EQ(ints[0], kPleat);
        EXPECT_EQ(ints[1], k.subtype);
        EXPECT_EQ(ints[2], k.second ? 0 : 1);   // the far-end flag
        EXPECT_EQ(ints[10], 11);
        // The knife pleat's fold flag and the hidden flag (both 1) follow.
        EXPECT_EQ(ints[11], k.second ? 11 : 1) << k.oneSided << " " << k.size;
    }
}

TEST(PleatsRecords, ScaleAndSizeInsertion) {
    PleatKit kit;
    CGPPleat* e = kit.Make(kPleat, 2, 0);
    e->Scale(0.5);
    int command = 0, kind = 0, depth = 0, width = 0, interval = 0, count = 0, start = 0;
    e->GetParams4(command, kind, depth, width);
    e->GetParams3(interval, count, start);
    EXPECT_EQ(std::vector<int>({command, kind, depth, width, interval, count, start}),
              std::vector<int>({1, kNotchV, 200, 125, 300, 4, 750}));
    EXPECT_EQ(e->GetLengths(), std::vector<int>({0, -1000, 1500}));
    e->InsertSize(3);   // appended: a copy of the last
    e->InsertSize(1);   // in the middle: a copy of the one that was there
    EXPECT_EQ(e->GetLengths(), std::vector<int>({0, -1000, -1000, 1500, 1500}));
    e->RemoveSize(0);
    EXPECT_EQ(e->GetLengths(), std::vector<int>({-1000, -1000, 1500, 1500}));
}

TEST(PleatsRecords, ReferencesAndPartnerReplacement) {
    PleatKit kit;
    CGPPleat* e = kit.Make(kPleat, 1, 0);
    std::vector<CGPPrimitive*> hosts;
    e->GetHostCurves(hosts);
    EXPECT_EQ(hosts, std::vector<CGPPrimitive*>({kit.curve}));
    EXPECT_TRUE(e->RefersToDesign(kit.a));
    EXPECT_FALSE(e->RefersToDesign(kit.shape));   // the line shape is the pleat's own
    static_cast<CGPPleatBase1*>(e)->GetSizeRecord(0);
    e->ReplaceDesignRef(kit.shape, kit.d);   // not one of A to D: nothing changes
    EXPECT_FALSE(e->IsModified(0));
    e->ReplacePatternRef(kit.curve, nullptr);   // the curve was deleted
    CGPPrimitive *c1 = nullptr, *c2 = nullptr;
    e->GetCurves(c1, c2);
    EXPECT_EQ(c1, nullptr);
    EXPECT_EQ(e->GetPartner(), nullptr);
    EXPECT_TRUE(e->IsModified(0));
}

TEST(PleatsRecords, CloneMapsEveryStructureReference) {
    for (const PleatKind& k : kPleatKinds) {
        PleatKit kit;
        CGPPleat* src = kit.Make(k.code, k.subtype, k.oneSided);
        TestCurve* otherShape = AddCurve(kit.f.pattern, {kit.a, kit.b});
        auto* clone = dynamic_cast<CGPPleat*>(src->Clone([&](CGDPPrimitive* e) {
            return e == kit.shape ? static_cast<CGDPPrimitive*>(otherShape) : e;
        }));
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->GetLastRef(), otherShape);
        EXPECT_EQ(clone->IsOneSided(), k.oneSided);
        EXPECT_EQ(clone->GetLengths(), src->GetLengths());
        EXPECT_EQ(clone->GetPartner(), src->GetPartner());
        std::vector<CGDPPrimitive*> refs;
        clone->GetDesignRefs(refs);
        EXPECT_EQ(refs, std::vector<CGDPPrimitive*>({kit.a, kit.b, kit.c, kit.d}));
    }
}

}  // namespace
