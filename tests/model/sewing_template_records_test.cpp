// The sewing template's records: the design document record at each file
// version, the skip reader, damaged input, the per-size record, copies,
// scaling, references and the per-size data across size changes.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/element_registry.h"
#include "platform/archive.h"
#include "sewing_template_fixture.h"

namespace {

constexpr std::int32_t kTemplateSentinel = 0x5A5A5A5A;

// A hand-built stream: int32 and double fields in order.
class TemplateBytes {
public:
    TemplateBytes& I(std::initializer_list<std::int32_t> values) {
        CArchive ar(m_bytes, CArchive::store);
        for (std::int32_t v : values) ar << v;
        ar.Close();
        return *this;
    }
    TemplateBytes& D(double v) {
        CArchive ar(m_bytes, CArchive::store);
        ar << v;
        ar.Close();
        return *this;
    }
    std::vector<std::uint8_t>& Get() { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

std::vector<std::uint8_t> WrittenTemplate(CGPLaserTemplate* t) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    t->Write(ar);
    ar.Close();
    return bytes;
}

// Reads a record (after its type code) into a new element; checks that the
// reader and the skip reader both stop right before the sentinel.
std::unique_ptr<CGPLaserTemplate> ReadRecord(TemplateFixture& f, int version, std::vector<std::uint8_t> body) {
    f.style->SetVersion(version);
    TemplateBytes tail;
    tail.I({kTemplateSentinel});
    body.insert(body.end(), tail.Get().begin(), tail.Get().end());
    auto t = std::make_unique<CGPLaserTemplate>(f.pattern);
    CArchive ar(body.data(), body.size());
    EXPECT_EQ(t->Read(ar), 1) << version;
    std::int32_t next = 0;
    ar >> next;
    EXPECT_EQ(next, kTemplateSentinel) << "reader, version " << version;
    CArchive skip(body.data(), body.size());
    EXPECT_EQ(CGPLaserTemplate::SkipRead(skip, version), 1) << version;
    skip >> next;
    EXPECT_EQ(next, kTemplateSentinel) << "skip reader, version " << version;
    return t;
}

// The common head: slot width, blanks, round ends.
TemplateBytes Head() {
    TemplateBytes b;
    b.I({400, 100, 200, 1});
    return b;
}

}  // namespace

TEST(SewingTemplateRecords, Version124KeepsNoStitchLengths) {
    TemplateFixture f;
    auto t = ReadRecord(f, 124, Head().I({1, 3, 4, 5, 6}).Get());
    EXPECT_TRUE(t->GetParams().stitchLengths.empty());
    EXPECT_EQ(t->GetMode(), kTemplateSewing);
    EXPECT_EQ(t->GetParams().slot, 1);
    EXPECT_EQ(t->GetParams().slotWidth, 400);
    EXPECT_EQ(t->GetParams().roundEnds, 1);
    std::vector<CGQuiltSegment*> records;
    t->GetLineList(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->m_nEndId, 6);
}

TEST(SewingTemplateRecords, Version126HasOneStitchLength) {
    TemplateFixture f;
    auto t = ReadRecord(f, 126, Head().I({300, 0}).Get());
    EXPECT_EQ(t->GetParams().stitchLengths, std::vector<int>{300});
}

TEST(SewingTemplateRecords, BackTackSwitchesOfOlderFilesBecomeCounts) {
    for (int version : {134, 135}) {
        TemplateFixture f;
        TemplateBytes b;
        b.I({kTemplateSewing, 400, 100, 200, 1});
        b.I({1, 250, 0, 0, 1, 0, 1, 0, 1, 5, 3, 4, 0, 2, 0, 0, 1, static_cast<std::int32_t>(0xDEADBEEF), 2, 0});
        if (version >= 135) b.I({0, 0});
        b.I({0});
        auto t = ReadRecord(f, version, b.Get());
        const CTemplateParams& p = t->GetParams();
        EXPECT_EQ(p.startTackTimes, version == 134 ? 2 : 1);
        EXPECT_EQ(p.endTackTimes, version == 134 ? 3 : 5);
        EXPECT_EQ(p.linkIndex, 2);
        EXPECT_EQ(p.needle, 1);
        EXPECT_EQ(p.speed, 2);
        EXPECT_EQ(p.slot, 0);
        EXPECT_EQ(t->GetReserved(), 0xDEADBEEFu);
        EXPECT_EQ(p.presserMode, 0);
        EXPECT_EQ(p.presserLength, 0);
    }
}

// The newest layout, every field set, with two line records (four numbers each).
std::vector<std::uint8_t> NewestRecord(const std::vector<std::int32_t>& refs = {0, -1, 1, 2, -1, 3, 4, 4}) {
    TemplateBytes b;
    b.I({kLaserTemplate, 4, 400, 100, 200, 1, 2, 250, 300, 2, 1, 1, 1500, 1, -700, 2, 3, 5, 6, 1, 3});
    b.I({2, 0, 0, 100, 50, -300, 1, 9, 7, 0});
    b.I({150, 160, 1, 5000});
    b.D(-1.5707963267948966);
    b.I({static_cast<std::int32_t>(refs.size() / 4)});
    for (std::int32_t v : refs) b.I({v});
    return b.Get();
}

TEST(SewingTemplateRecords, WriteReadWriteGivesTheSameBytes) {
    TemplateFixture f;
    CGPOutline* outline = f.AddCorners({{0, 0}, {10 * kMM, 0}, {10 * kMM, 10 * kMM}});
    auto id = [&](int i) { return f.pattern->GetDesignElementIndex(outline->GetCtrlPointByIndex(i)->m_pPoint); };
    const std::vector<std::int32_t> refs = {f.pattern->GetElementIndex(outline), -1, id(0), id(1), -1, -1, id(2), id(0)};
    std::vector<std::uint8_t> bytes = NewestRecord(refs);
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0;
    ar >> code;
    ASSERT_EQ(code, kLaserTemplate);
    auto t = std::make_unique<CGPLaserTemplate>(f.pattern);
    ASSERT_EQ(t->Read(ar), 1);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    t->ResolveReferences();
    const std::vector<std::uint8_t> again = WrittenTemplate(t.get()), first = NewestRecord(refs);
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(again[i], first[i]) << "byte " << i;
    const CTemplateParams& p = t->GetParams();
    EXPECT_EQ(p.mode, kTemplateLaser);
    EXPECT_EQ(p.stitchLengths, (std::vector<int>{250, 300}));
    EXPECT_EQ(p.endExtend, (std::vector<int>{-700}));
    EXPECT_EQ(p.motif, (CPointList{{0, 0}, {100, 50}}));
    EXPECT_EQ(p.slotOffset, -300);
    EXPECT_EQ(p.presserLength, 5000);
    EXPECT_DOUBLE_EQ(p.presserAngle, -1.5707963267948966);
    EXPECT_EQ(t->GetReserved(), 9u);
}

TEST(SewingTemplateRecords, ReferencesSurviveWritingAndReading) {
    TemplateFixture f;
    CGPOutline* outline = f.AddCorners({{0, 0}, {10 * kMM, 0}, {10 * kMM, 10 * kMM}});
    CGPLaserTemplate* t = f.AddAlong(outline, 0, 1);
    std::vector<std::uint8_t> bytes = WrittenTemplate(t);
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0;
    ar >> code;
    auto copy = std::make_unique<CGPLaserTemplate>(f.pattern);
    ASSERT_EQ(copy->Read(ar), 1);
    copy->ResolveReferences();
    std::vector<CGQuiltSegment*> a, b;
    t->GetLineList(a);
    copy->GetLineList(b);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->m_pCurve, outline);
    EXPECT_EQ(b[0]->m_pStart, a[0]->m_pStart);
    EXPECT_EQ(b[0]->m_pEnd, a[0]->m_pEnd);
    EXPECT_EQ(b[0]->m_pDesignCurve, nullptr);
}

TEST(SewingTemplateRecords, DamagedRecordsFailWithoutCrashing) {
    TemplateFixture f;
    const std::vector<std::uint8_t> whole = NewestRecord();
    for (size_t cut = 4; cut < whole.size(); ++cut) {
        std::vector<std::uint8_t> part(whole.begin() + 4, whole.begin() + cut);
        CGPLaserTemplate t(f.pattern);
        CArchive ar(part.data(), part.size());
        EXPECT_EQ(t.Read(ar), 0) << cut;
        CArchive skip(part.data(), part.size());
        EXPECT_EQ(CGPLaserTemplate::SkipRead(skip, kStyleVersion), 0) << cut;
    }
    // Counts that the stream cannot hold.
    for (std::int32_t count : {-1, 0x7FFFFFFF}) {
        std::vector<std::uint8_t> bytes = Head().I({count}).Get();
        f.style->SetVersion(129);
        CGPLaserTemplate t(f.pattern);
        CArchive ar(bytes.data(), bytes.size());
        EXPECT_EQ(t.Read(ar), 0) << count;
        EXPECT_TRUE(t.GetParams().motif.empty());
    }
}

TEST(SewingTemplateRecords, PerSizeRecordOfACircularMarkIsItsClosedCircle) {
    TemplateFixture f;
    CTemplateParams p;
    p.mode = kTemplateCircleMark;
    CGPLaserTemplate* t = f.AddStraight({{0, 0}}, p);
    std::vector<std::uint8_t> bytes;
    CArchive out(bytes, CArchive::store);
    t->WriteRecord(0, out, 0);
    out.Close();
    CArchive in(bytes.data(), bytes.size());
    std::int32_t head[8];
    for (std::int32_t& v : head) in >> v;
    EXPECT_EQ(head[0], kAssistantLine);
    EXPECT_EQ(head[3], 0) << "a point mark is no line";
    const CPointList circle = Slot(t);
    ASSERT_EQ(head[7], static_cast<int>(circle.size()) + 1);
    CPoint first, pt;
    in >> first;
    for (int i = 1; i < head[7]; ++i) in >> pt;
    EXPECT_EQ(first, circle.front());
    EXPECT_EQ(pt, first);
    std::int32_t rest[7];
    for (std::int32_t& v : rest) in >> v;
    EXPECT_EQ(rest[3], 5 * kMM);
    EXPECT_EQ(rest[4], 3 * kMM);
    EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(SewingTemplateRecords, RegisteredKindBuildsAndSkipsTheRecord) {
    TemplateFixture f;
    const CPieceKind* kind = FindPieceKind(kLaserTemplate, kAnySubtype);
    ASSERT_NE(kind, nullptr);
    auto e = kind->make(f.pattern, 0);
    EXPECT_NE(dynamic_cast<CGPLaserTemplate*>(e.get()), nullptr);
    std::vector<std::uint8_t> bytes = NewestRecord();
    CArchive ar(bytes.data() + 4, bytes.size() - 4);
    EXPECT_EQ(kind->skip(ar, CStreamContext{kStyleVersion, 1}), 1);
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST(SewingTemplateRecords, ExtensionsFollowInsertedAndRemovedSizes) {
    TemplateFixture f(2);
    CTemplateParams p;
    p.startExtendMode = p.endExtendMode = kExtendByLength;
    p.startExtend = {10, 20};
    p.endExtend = {-1, -2};
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {10 * kMM, 0}}, p);
    f.style->InsertSize(2, "S2", 0, 1, "", 0);
    EXPECT_EQ(t->GetParams().startExtend, (std::vector<int>{10, 20, 20}));
    f.style->InsertSize(0, "SA", 0, 1, "", 0);
    EXPECT_EQ(t->GetParams().startExtend, (std::vector<int>{10, 10, 20, 20}));
    EXPECT_EQ(t->GetParams().endExtend, (std::vector<int>{-1, -1, -2, -2}));
    EXPECT_EQ(Stitches(t, 3).front(), CPoint(-20, 0));
    f.style->DeleteSize(1);
    EXPECT_EQ(t->GetParams().startExtend, (std::vector<int>{10, 20, 20}));
    EXPECT_EQ(t->GetSizeCount(), 3);
    EXPECT_EQ(Stitches(t, 2).front(), CPoint(-20, 0));
    EXPECT_EQ(Stitches(t, 0).front(), CPoint(-10, 0));
}

TEST(SewingTemplateRecords, CopiesCarryParametersButNotTheReservedWord) {
    TemplateFixture f;
    std::vector<std::uint8_t> bytes = NewestRecord();
    CArchive ar(bytes.data() + 4, bytes.size() - 4);
    CGPLaserTemplate source(f.pattern);
    ASSERT_EQ(source.Read(ar), 1);
    CGPLaserTemplate copy(f.pattern);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetReserved(), 0u);
    EXPECT_EQ(copy.GetParams().motif, source.GetParams().motif);
    EXPECT_EQ(copy.GetParams().presserLength, 5000);
    std::vector<CGQuiltSegment*> records;
    copy.GetLineList(records);
    EXPECT_EQ(records.size(), 2u);
}

TEST(SewingTemplateRecords, ScaleChangesSlotSizesOnly) {
    TemplateFixture f;
    CTemplateParams p = TemplateFixture::Sewing(401, -3);
    p.startBlank = 5;
    p.endBlank = 7;
    p.startExtend = {9};
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {10 * kMM, 0}}, p);
    t->Scale(2.0);
    EXPECT_EQ(t->GetParams().slotWidth, 802);
    EXPECT_EQ(t->GetParams().slotOffset, -6);
    EXPECT_EQ(t->GetParams().startBlank, 10);
    EXPECT_EQ(t->GetParams().endBlank, 14);
    EXPECT_EQ(t->GetParams().startExtend, std::vector<int>{9});
    EXPECT_EQ(t->GetParams().stitchLengths, std::vector<int>{2500});
}

TEST(SewingTemplateRecords, PatternReferencesAndPicking) {
    TemplateFixture f;
    CGPOutline* outline = f.AddCorners({{0, 0}, {10 * kMM, 0}, {10 * kMM, 10 * kMM}});
    CGPLaserTemplate* t = f.AddAlong(outline, 0, 1, TemplateFixture::Sewing(4 * kMM));
    Slot(t);
    t->ReplacePatternRef(outline, outline);
    EXPECT_FALSE(t->IsModified(0));
    EXPECT_TRUE(t->RefersToPattern(outline));
    std::vector<CGDPPrimitive*> refs;
    t->GetDesignRefs(refs);
    EXPECT_EQ(refs.size(), 2u);
    CPoint box[4];
    t->GetLabelBox(0, box);
    const CPoint inside((box[0].x + box[3].x) / 2, (box[0].y + box[3].y) / 2);
    CPoint hit;
    double distance = -1.0;
    EXPECT_TRUE(t->HitTestPoint(0, inside, 1.0, hit, distance));
    EXPECT_EQ(distance, 0.0);
    EXPECT_EQ(hit, inside);
    // The pattern deleting the curve: the record falls back to its straight part.
    t->ReplacePatternRef(outline, nullptr);
    EXPECT_FALSE(t->RefersToPattern(outline));
    EXPECT_EQ(Stitches(t), (CPointList{{0, 0}, {10 * kMM, 0}}));
}

TEST(SewingTemplateRecords, NewTemplatesAreNumberedLastInTheSewingOrder) {
    TemplateFixture f;
    f.AddStraight({{0, 0}, {10, 0}});
    f.AddStraight({{0, 0}, {10, 0}});
    CGPLaserTemplate* third = f.AddStraight({{0, 0}, {10, 0}});
    EXPECT_EQ(third->GetLinkIndex(), 2);
}
