// Structure curve records: round trips, the fields older versions lack,
// the skip reader, damaged input, references that do not resolve, and a
// style holding every structure kind saved and opened.
#include <gtest/gtest.h>

#include "round_trip_counter.h"
#include "model/structure/design_text.h"
#include "model/structure/guide_line.h"
#include "platform/notifier.h"
#include "structure_fixture.h"

namespace {

using Int32 = std::int32_t;

// What the hand-written records below put in a curve.
struct OldCurve {
    int version;
    int attachKind = 3;
    int declaredCount = 2;   // the count the record states; two records follow
};

// A curve record as a document of the version holds it: three control
// points on points 0, 1, 2 (tangent 2 on the first), the second with a
// grade label and an attachment record, and a stored polyline.
void WriteOldCurve(CArchive& ar, const OldCurve& c) {
    const int v = c.version;
    ar << Int32(kDesignCurve) << std::uint32_t{0xAB} << Int32(1);
    ar << Int32(0) << Int32(1) << Int32(2) << Int32(2) << Int32(1) << Int32(30) << Int32(400);
    if (v >= 116) ar << Int32(500) << Int32(600);
    if (v >= 118) {
        ar << Int32(1) << Int32(2) << CPoint(1, 2) << CPoint(3, 4) << CPoint(7, 8);
        if (v >= 121) ar << Int32(900) << Int32(3) << Int32(1) << Int32(250) << Int32(4) << 1.0 << 2.0 << 3.0 << 4.0;
        else ar << Int32(900) << Int32(250) << Int32(1);   // height, spacing, fit
    }
    ar << Int32(c.declaredCount);
    for (int i = 0; i < 2; ++i) {
        ar << Int32(i == 1 ? 2 : 1) << Int32(i) << Int32(i == 0 ? 2 : -1) << Int32(-1) << Int32(i == 1) << Int32(7);
        if (v >= 112) {
            ar << Int32(i == 1);
            if (i == 1) ar << CPoint(11, 12);
        }
        if (v >= 137) ar << Int32(5);
        if (v >= 139) ar << Int32(2);
        if (v >= 140) {
            ar << Int32(i == 1);
            if (i == 1) {
                ar << Int32(c.attachKind);
                if (c.attachKind == 3) ar << Int32(2) << 0.5;
                else ar << Int32(4) << Int32(5);
            }
        }
    }
    if (v >= 126) ar << Int32(2) << CPoint(0, 0) << CPoint(9, 9);
}

Bytes OldCurveBytes(const OldCurve& c) {
    return Build([&](CArchive& ar) { WriteOldCurve(ar, c); });
}

// A style of the version with three points (ids 0, 1, 2) and the curve
// read from the record; null when reading failed.
struct ReadCurve {
    std::unique_ptr<CGStyle> style;
    CGDCurve* curve = nullptr;
    int ok = 0;
};

ReadCurve ReadOld(const Bytes& bytes, int version) {
    ReadCurve r;
    r.style = MakeVersionStyle(version);
    for (int i = 0; i < 3; ++i) AddPoint(r.style.get(), {100 * i, 0});
    auto curve = std::make_unique<CGDCurve>(r.style.get(), 0xFFFFFF, 1);
    r.ok = ReadRecord(*curve, bytes);
    r.curve = curve.get();
    r.style->AddDesignElement(std::move(curve));
    if (r.ok) r.curve->ResolveNumbers();
    return r;
}

}  // namespace

TEST(StructureCurveStream, OlderVersionsReadWithTheirDefaults) {
    const int versions[] = {111, 112, 115, 116, 118, 120, 121, 125, 126, 136, 137, 138, 139, 140, 141};
    for (int v : versions) {
        const ReadCurve r = ReadOld(OldCurveBytes({v}), v);
        ASSERT_EQ(r.ok, 1) << v;
        CGDCurve& c = *r.curve;
        int length = -1, spacing = -1;
        c.GetPieceParams(length, spacing);
        EXPECT_EQ(length, v >= 116 ? 500 : 0) << v;
        EXPECT_EQ(spacing, v >= 116 ? 600 : 0) << v;
        const CGDCurveParam& p = c.GetParamRecord();
        EXPECT_EQ(p.motifShapes.size(), v >= 118 ? 1u : 0u) << v;
        EXPECT_EQ(p.refHeight, v >= 118 ? 900 : 0) << v;
        EXPECT_EQ(p.spacing, v >= 118 ? 250 : 0) << v;
        EXPECT_EQ(p.placementMode, v >= 121 ? 3 : 1) << v;
        EXPECT_EQ(p.copyCount, v >= 121 ? 4 : 2) << v;
        EXPECT_EQ(p.endScaleY, v >= 121 ? 4.0 : 1.0) << v;
        EXPECT_EQ(c.GetStoredPolyline().size(), v >= 126 ? 2u : 0u) << v;
        ASSERT_EQ(c.GetCtrlPointCount(), 2) << v;
        const CGDCtrlPoint* first = c.GetCtrlPointAt(0);
        const CGDCtrlPoint* second = c.GetCtrlPointAt(1);
        EXPECT_EQ(first->startTangentPoint, r.style->GetDesignElementAt(2)) << v;
        EXPECT_EQ(second->designPoint, r.style->GetDesignElementAt(1)) << v;
        EXPECT_EQ(second->extraFlag, 7);
        EXPECT_EQ(second->gradeLabel != nullptr, v >= 112) << v;
        if (second->gradeLabel) {
            EXPECT_EQ(second->gradeLabel->offset, CPoint(11, 12));
        }
        EXPECT_EQ(second->tag, v >= 137 ? 5 : 0) << v;
        EXPECT_EQ(second->speed, v >= 139 ? 2 : -1) << v;
        EXPECT_EQ(second->attachRecord != nullptr, v >= 140) << v;
        if (second->attachRecord) {
            EXPECT_EQ(second->attachRecord->value, 0.5);
        }
    }
}

TEST(StructureCurveStream, SkipReaderLandsOnTheNextElement) {
    for (int v : {111, 115, 118, 120, 121, 125, 126, 139, 140, 141}) {
        Bytes bytes = OldCurveBytes({v});
        for (std::uint8_t b : {0x78, 0x56, 0x34, 0x12}) bytes.push_back(b);
        CArchive ar(bytes.data(), bytes.size());
        Int32 code = 0, next = 0;
        ar >> code;
        ASSERT_EQ(CGDCurve::SkipRecord(ar, v), 1) << v;
        ar >> next;
        EXPECT_EQ(next, 0x12345678) << v;
        EXPECT_EQ(ar.BytesLeft(), 0u) << v;
    }
}

TEST(StructureCurveStream, DamagedRecordsFail) {
    // A count larger than the stream can hold, and an attachment kind
    // without a layout.
    const Bytes huge = OldCurveBytes({141, 3, 0x7FFFFFF0});
    EXPECT_EQ(ReadOld(huge, 141).ok, 0);
    const Bytes badKind = OldCurveBytes({141, 9});
    EXPECT_EQ(ReadOld(badKind, 141).ok, 0);
    CArchive ar(badKind.data(), badKind.size());
    Int32 code = 0;
    ar >> code;
    EXPECT_EQ(CGDCurve::SkipRecord(ar, 141), 0);
    const Bytes bytes = OldCurveBytes({141});
    for (size_t cut = 4; cut < bytes.size(); cut += 7)
        EXPECT_EQ(ReadOld(Bytes(bytes.begin(), bytes.begin() + cut), 141).ok, 0) << cut;
}

TEST(StructureCurveStream, RecordRoundTripsByteForByte) {
    const ReadCurve r = ReadOld(OldCurveBytes({141}), 141);
    ASSERT_EQ(r.ok, 1);
    r.style->NumberDesignElements();
    const Bytes first = RecordOf(*r.curve);
    const ReadCurve again = ReadOld(first, 141);
    ASSERT_EQ(again.ok, 1);
    again.style->NumberDesignElements();
    EXPECT_EQ(RecordOf(*again.curve), first);
    // The current layout is what a version-141 document holds.
    EXPECT_EQ(first, OldCurveBytes({141}));
}

TEST(StructureCurveStream, ControlPointOfAMissingPointIsDroppedWithAWarning) {
    CRecordingNotifier recorder;
    CScopedNotifier scope(recorder);
    auto style = MakeVersionStyle(141);
    AddPoint(style.get(), {0, 0});   // only point 0 exists
    AddPoint(style.get(), {10, 0});
    auto curve = std::make_unique<CGDCurve>(style.get(), 0, 1);
    ASSERT_EQ(ReadRecord(*curve, OldCurveBytes({141})), 1);   // names points 0 and 1, tangent 2
    CGDCurve* raw = curve.get();
    style->AddDesignElement(std::move(curve));
    // Element 2 is the curve itself, not a point: the tangent stays empty.
    raw->ResolveNumbers();
    EXPECT_EQ(raw->GetCtrlPointCount(), 2);
    EXPECT_EQ(raw->GetCtrlPointAt(0)->startTangentPoint, nullptr);
    EXPECT_TRUE(recorder.messages.empty());
    auto lone = std::make_unique<CGDCurve>(style.get(), 0, 1);
    const Bytes bytes = Build([](CArchive& ar) {
        ar << Int32(kDesignCurve) << std::uint32_t{0} << Int32(1);
        for (int i = 0; i < 9; ++i) ar << Int32(i == 2 ? 1 : i == 3 ? 1 : 0);
        CGDCurveParam().Write(ar);
        ar << Int32(2);
        for (int id : {0, 57}) ar << Int32(1) << Int32(id) << Int32(-1) << Int32(-1) << Int32(0) << Int32(0) << Int32(0) << Int32(0)
                                  << Int32(-1) << Int32(0);
        ar << Int32(0);
    });
    ASSERT_EQ(ReadRecord(*lone, bytes), 1);
    lone->ResolveNumbers();
    EXPECT_EQ(lone->GetCtrlPointCount(), 1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].type, unsigned(MB_OK | MB_ICONWARNING));
}

TEST(StructureCurveStream, StyleWithEveryStructureKindSavesAndOpens) {
    RegisterStructureKinds();
    auto style = MakeStyle(2);
    CGDPoint* a = AddPoint(style.get(), {0, 0});
    CGDPoint* b = AddPoint(style.get(), {1000, 500});
    CGDPoint* c = AddPoint(style.get(), {2000, 0});
    b->SetPosition(1, 1100, 550);
    auto owned = std::make_unique<CGDCurve>(style.get(), 0xFF0000, 1);
    CGDCurve* curve = owned.get();
    style->AddDesignElement(std::move(owned));
    CtrlPointOwnedList list;
    for (auto [p, kind] : {std::pair{a, 1}, std::pair{b, 2}, std::pair{c, 1}}) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = kind;
        cp->designPoint = p;
        list.push_back(std::move(cp));
    }
    list[0]->endTangentPoint = b;
    list[1]->isGradePoint = 1;
    list[1]->gradeLabel = std::make_unique<CGGradeDataLabel>(list[1].get(), CPoint(5, 5));
    CGCtrlPointRec rec{1, {1, 25, 3, 0, 0, 1}, 0.0};
    list[1]->SetAttachRecord(&rec);
    curve->SetCtrlPoints(std::move(list));
    curve->SetLineStyle(kPenDashes);
    curve->SetDecoration(kDecorZigzag, 1, 100, 400);
    auto text = std::make_unique<CGDText>(style.get(), 0xFF, 1);
    LOGFONT font;
    font.lfHeight = 500;
    font.lfFaceName = "宋体";
    text->SetText({10, 20}, "前片", font);
    style->AddDesignElement(std::move(text));
    auto guide = std::make_unique<CGDGuideLine>(style.get(), 0x808080, 1);
    guide->SetAngledLine(5, 6, 0.5);
    style->AddDesignElement(std::move(guide));

    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        style->Write(ar, 0);
        ar.Close();
    }
    CGStyle read;
    int code = 0;
    {
        CArchive ar(bytes.data(), bytes.size());
        ASSERT_EQ(read.Read(ar, code), 1) << code;
    }
    ASSERT_EQ(read.GetDesignElementCount(), style->GetDesignElementCount());
    std::vector<std::uint8_t> again;
    {
        CArchive ar(again, CArchive::store);
        read.Write(ar, 0);
        ar.Close();
    }
    EXPECT_EQ(again, bytes);
    auto* back = dynamic_cast<CGDCurve*>(read.GetDesignElementAt(3));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetCtrlPointAt(1)->designPoint, read.GetDesignElementAt(1));
    EXPECT_EQ(back->GetCtrlPointAt(0)->endTangentPoint, read.GetDesignElementAt(1));
    CPointList line;
    back->CalcPoints(1, line);
    EXPECT_NE(std::find(line.begin(), line.end(), CPoint(1100, 550)), line.end());
    // The summary reader passes over every kind.
    CGStyle summary;
    CArchive ar(bytes.data(), bytes.size());
    EXPECT_EQ(summary.ReadSummary(ar, code), 1) << code;
    // A copy of the style keeps every kind.
    CGStyle copy;
    copy.CopyFrom(read);
    EXPECT_EQ(copy.GetDesignElementCount(), read.GetDesignElementCount());
    auto* copied = dynamic_cast<CGDCurve*>(copy.GetDesignElementAt(3));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetCtrlPointAt(1)->designPoint, copy.GetDesignElementAt(1));
}

TEST(StructureCurveStream, PatternCurvesSaveAndOpen) {
    RegisterStructureKinds();
    auto style = MakeStyle(2);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGDCurve* curve = AddKindCurve(pattern, {{0, 0}, {500, 800}, {1000, 0}}, {1, 8, 1});
    curve->SetLineStyle(kPenCircles);
    std::vector<std::uint8_t> bytes, again;
    {
        CArchive ar(bytes, CArchive::store);
        style->Write(ar, 1);
        ar.Close();
    }
    CGStyle read;
    int code = 0;
    {
        CArchive ar(bytes.data(), bytes.size());
        ASSERT_EQ(read.Read(ar, code), 1) << code;
        RestoreStoredPatternCounter(read);
    }
    {
        CArchive ar(again, CArchive::store);
        read.Write(ar, 1);
        ar.Close();
    }
    EXPECT_EQ(again, bytes);
    CGPattern* back = read.GetPatternAt(0);
    ASSERT_EQ(back->GetDesignElementCount(), pattern->GetDesignElementCount());
    CGDCurve* c = nullptr;
    for (int i = 0; i < back->GetDesignElementCount(); ++i)
        if (auto* e = dynamic_cast<CGDCurve*>(back->GetDesignElementAt(i))) c = e;
    ASSERT_NE(c, nullptr);
    int type = 0;
    EXPECT_TRUE(c->IsSingleSegment(type));
    EXPECT_EQ(type, kSegArc);
    CGStyle summary;
    CArchive ar(bytes.data(), bytes.size());
    EXPECT_EQ(summary.ReadSummary(ar, code), 1) << code;
}
