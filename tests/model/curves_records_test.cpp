#include <gtest/gtest.h>

#include <cstdint>

#include "curve_fixture.h"
#include "platform/archive.h"

namespace {

struct CurveBytes {
    std::vector<std::uint8_t> buffer;
    CArchive ar{buffer, CArchive::store};
    CurveBytes& operator<<(std::initializer_list<int> values) {
        for (int v : values) ar << static_cast<std::int32_t>(v);
        return *this;
    }
};

// One control-point record as a document of the given version lays it out:
// a seam record (widths 100/200, type 4, extension 30) and a stitch record
// whose out half has the length -40.
void StoredPoint(CurveBytes& b, int version) {
    b << std::initializer_list<int>{2, 0, -1, -1, 1, 1, 0};
    b << std::initializer_list<int>{1, 100, 200, 4, 30};
    if (version >= 133) b << std::initializer_list<int>{5, 6, 0, 0};
    if (version >= 124) b << std::initializer_list<int>{101};
    b << std::initializer_list<int>{0};   // no link
    b << std::initializer_list<int>{1, 0, 1};
    if (version >= 109) b << std::initializer_list<int>{0, 0};
    b << std::initializer_list<int>{10, 20, 30};
    if (version >= 109) b << std::initializer_list<int>{0, 0, 0};
    b << std::initializer_list<int>{1, 0, 8, 2, 11, 12, 13, 14, 15, -40};
    if (version >= 115) b << std::initializer_list<int>{0, 0, 0, 0, 0, 0};
    if (version >= 112) b << std::initializer_list<int>{0};
    if (version >= 137) b << std::initializer_list<int>{7};
    if (version >= 139) b << std::initializer_list<int>{9};
    if (version >= 140) b << std::initializer_list<int>{0};
}

constexpr int kSentinel = 0x5EED;

struct VersionCase {
    int version;
    int seamVersion;
    int length1;
    int inUse;          // the in half rebuilt from a negative out length before 109
    int inLength;
    int tag;
};

TEST(CurveRecords, ControlPointRecordsOfEachVersion) {
    const VersionCase cases[] = {
        {108, 100, 0, 1, 40, 0},
        {123, 100, 0, 0, 0, 0},
        {124, 101, 0, 0, 0, 0},
        {133, 101, 5, 0, 0, 0},
        {140, 101, 5, 0, 0, 7},
    };
    for (const VersionCase& k : cases) {
        CurveFixture f;
        f.style->SetVersion(k.version);
        CurveBytes b;
        b << std::initializer_list<int>{2};
        StoredPoint(b, k.version);
        StoredPoint(b, k.version);
        b << std::initializer_list<int>{-1, kSentinel};   // partner above 103, then the next record
        b.ar.Close();

        CArchive in(b.buffer, CArchive::load);
        CGPOutline curve(f.pattern);
        ASSERT_EQ(curve.Read(in), 1) << k.version;
        std::int32_t next = 0;
        in >> next;
        EXPECT_EQ(next, kSentinel) << k.version;
        ASSERT_EQ(curve.GetCtrlPointCount(), 2);
        const CGPCtrlPoint* p = curve.GetCtrlPointByIndex(0);
        ASSERT_TRUE(p->m_pSeamRec && p->m_pStitchRec);
        EXPECT_EQ(p->m_pSeamRec->m_nWidthOut, 200);
        EXPECT_EQ(p->m_pSeamRec->m_nVersion, k.seamVersion) << k.version;
        EXPECT_EQ(p->m_pSeamRec->m_nLength1, k.length1) << k.version;
        EXPECT_EQ(p->m_pSeamRec->m_nLinkPattern, -1);
        EXPECT_EQ(p->m_pStitchRec->m_in.use, k.inUse) << k.version;
        EXPECT_EQ(p->m_pStitchRec->m_in.length, k.inLength) << k.version;
        if (k.inUse) { EXPECT_EQ(p->m_pStitchRec->m_in.lineType, 8); }
        EXPECT_EQ(p->GetTag(), k.tag);

        CArchive skip(b.buffer, CArchive::load);
        ASSERT_EQ(CGPOutline::SkipArchive(skip, k.version), 1);
        skip >> next;
        EXPECT_EQ(next, kSentinel) << k.version;
    }
}

TEST(CurveRecords, SkipOfEachKindLandsOnTheNextRecord) {
    for (int version : {103, 104}) {
        for (bool derived : {false, true}) {
            CurveBytes b;
            b << std::initializer_list<int>{1};
            StoredPoint(b, version);
            if (derived) b << std::initializer_list<int>{1, 0};
            else if (version > 103) b << std::initializer_list<int>{-1};
            b << std::initializer_list<int>{kSentinel};
            b.ar.Close();
            CArchive in(b.buffer, CArchive::load);
            const int ok = derived ? CGPDerivedCurve::SkipArchive(in, version) : CGPOutline::SkipArchive(in, version);
            ASSERT_EQ(ok, 1);
            std::int32_t next = 0;
            in >> next;
            EXPECT_EQ(next, kSentinel) << version << (derived ? " derived" : " paired");
        }
    }
}

TEST(CurveRecords, WrittenCurveReadsBackEqual) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CGPSeamRec* seam = CurveFixture::SetSeam(c, 1, 100, 200, 4, 30, 101);
    seam->m_nLength1 = 5;
    seam->m_nLength2 = 6;
    CGPCtrlPoint* p = c->GetCtrlPointByIndex(1);
    p->SetStitchRec(std::make_unique<CGPStitchRec>(
        p, std::array<int, 20>{1, 0, 8, 2, 10, 20, 30, 40, 50, 60, 1, 1, 4, 1, 11, 21, 31, 41, 51, 0}));
    p->m_pStitchRec->m_out.dashOn = 1;
    p->m_pStitchRec->m_out.dash = 400;
    p->m_pGradeNote = std::make_unique<CGGradeNote>(CGGradeNote{{3, 4}});
    p->SetTag(7);
    p->m_nAttr3 = 9;
    CGCtrlPointRec attach{3, {11}, 2.5};
    p->SetAttachRecord(&attach);
    // A second curve links its seam record to the first curve's.
    CGPOutline* other = f.AddCorners({{20000, 0}, {30000, 0}, {30000, 6000}});
    CurveFixture::SetSeam(other, 0, 100, 100, 2)->m_pLinkedRec = seam;

    std::vector<std::uint8_t> buffer;
    {
        CArchive out(buffer, CArchive::store);
        c->Write(out);
        other->Write(out);
        out.Close();
    }
    CArchive in(buffer, CArchive::load);
    std::int32_t code = 0;
    in >> code;
    EXPECT_EQ(code, kOutline);
    CGPOutline* copy = static_cast<CGPOutline*>(f.pattern->AddElement(std::make_unique<CGPOutline>(f.pattern)));
    ASSERT_EQ(copy->Read(in), 1);
    in >> code;
    CGPOutline* otherCopy = static_cast<CGPOutline*>(f.pattern->AddElement(std::make_unique<CGPOutline>(f.pattern)));
    ASSERT_EQ(otherCopy->Read(in), 1);
    copy->ResolveReferences();
    otherCopy->ResolveReferences();

    ASSERT_EQ(copy->GetCtrlPointCount(), 4);
    const CGPCtrlPoint* q = copy->GetCtrlPointByIndex(1);
    EXPECT_EQ(q->m_pPoint, p->m_pPoint);
    ASSERT_TRUE(q->m_pSeamRec && q->m_pStitchRec && q->m_pGradeNote && q->m_pAttachRec);
    EXPECT_EQ(q->m_pSeamRec->m_nVersion, 101);
    EXPECT_EQ(q->m_pSeamRec->m_nLength2, 6);
    EXPECT_EQ(q->m_pStitchRec->m_in, p->m_pStitchRec->m_in);
    EXPECT_EQ(q->m_pStitchRec->m_out, p->m_pStitchRec->m_out);
    EXPECT_EQ(q->m_pGradeNote->pt, CPoint(3, 4));
    EXPECT_EQ(*q->m_pAttachRec, attach);
    EXPECT_EQ(q->GetTag(), 7);
    EXPECT_EQ(q->m_nAttr3, 9);
    // The link points at the record of the original curve it was written against.
    EXPECT_EQ(otherCopy->GetCtrlPointByIndex(0)->m_pSeamRec->m_pLinkedRec, seam);
    EXPECT_EQ(CurveFixture::Outline(copy), CurveFixture::Outline(c));
}

TEST(CurveRecords, TruncatedOrHugeCountsFailWithoutCrash) {
    CurveFixture f;
    CurveBytes b;
    b << std::initializer_list<int>{1000000, 2, 0};
    b.ar.Close();
    CArchive in(b.buffer, CArchive::load);
    CGPOutline curve(f.pattern);
    EXPECT_EQ(curve.Read(in), 0);
    CArchive skip(b.buffer, CArchive::load);
    EXPECT_EQ(CGPCurve::SkipArchive(skip, 141), 0);
    // An attachment of an unknown kind cannot be passed over.
    CurveBytes bad;
    // count, point fields, no seam, stitch or note, tag, attr3, attachment of kind 99
    bad << std::initializer_list<int>{1, 1, 0, -1, -1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 99, 1, 2, 3};
    bad.ar.Close();
    CArchive in2(bad.buffer, CArchive::load);
    CGPOutline curve2(f.pattern);
    EXPECT_EQ(curve2.Read(in2), 0);
}

TEST(CurveRecords, GeometryRecordOfAnOutlineWithFlagIsEmpty) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    std::vector<std::uint8_t> buffer;
    CArchive out(buffer, CArchive::store);
    c->WriteRecord(0, out, 1);
    out.Close();
    EXPECT_TRUE(buffer.empty());
    std::vector<std::uint8_t> full;
    CArchive out2(full, CArchive::store);
    c->WriteRecord(0, out2, 0);
    out2.Close();
    // code, no axis, no seam, 4 points, no line records.
    EXPECT_EQ(full.size(), (1 + 1 + 1 + 1 + 4 * 2 + 1) * 4u);
}

TEST(CurveRecords, CloneGetsNewestVersionWithoutLengthsOrLink) {
    CurveFixture f;
    CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CGPSeamRec* r = CurveFixture::SetSeam(c, 1, 100, 200, 6, 30, 100);
    r->m_nLength1 = 5;
    r->m_pLinkedRec = r;
    CGPCurve* clone = c->Clone(nullptr, nullptr);
    ASSERT_NE(clone, nullptr);
    const CGPSeamRec* k = clone->GetCtrlPointByIndex(1)->m_pSeamRec.get();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->m_nVersion, 103);
    EXPECT_EQ(k->m_nLength1, 0);
    EXPECT_EQ(k->m_pLinkedRec, nullptr);
    EXPECT_EQ(k->m_nExtend, 30);
    EXPECT_EQ(k->m_nWidthOut, 200);
    EXPECT_EQ(dynamic_cast<CGPOutline*>(clone) != nullptr, true);
    r->m_pLinkedRec = nullptr;
}

}  // namespace

namespace {

TEST(CurveRecords, CopyIntoAnotherStyleLinksToTheCopies) {
    CurveFixture from, to;
    CGPOutline* c = from.AddCorners({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CGPOutline* d = from.AddCorners({{20000, 0}, {30000, 0}, {30000, 6000}});
    CGPSeamRec* target = CurveFixture::SetSeam(d, 1, 1000, 1000, 1);
    CGPSeamRec* linking = CurveFixture::SetSeam(c, 1, 1000, 1000, 3, 0, 101);
    linking->m_pLinkedRec = target;
    // The copy's pattern holds copies of the structure points at the same
    // indices (both patterns start with the same hidden points of their own).
    for (int i = to.pattern->GetDesignElementCount(); i < from.pattern->GetDesignElementCount(); ++i) {
        const auto* p = static_cast<const CGDPoint*>(from.pattern->GetDesignElementAt(i));
        AddPoint(to.pattern, p->GetPosition(0));
    }
    std::vector<CGPCurve*> copies;
    for (CGPCurve* source : {static_cast<CGPCurve*>(c), static_cast<CGPCurve*>(d)}) {
        auto copy = std::make_unique<CGPOutline>(to.pattern);
        copy->CopyFrom(*source);
        copies.push_back(static_cast<CGPCurve*>(to.pattern->AddElement(std::move(copy))));
    }
    for (CGPCurve* copy : copies) copy->ResolveReferences();
    const CGPSeamRec* copied = copies[0]->GetCtrlPointByIndex(1)->m_pSeamRec.get();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_nVersion, 101);
    EXPECT_EQ(copied->m_nType, 3);
    EXPECT_EQ(copied->m_pLinkedRec, copies[1]->GetCtrlPointByIndex(1)->m_pSeamRec.get());
    EXPECT_EQ(copies[0]->GetCtrlPointByIndex(2)->m_pPoint->GetOwnerPattern(), to.pattern);
    EXPECT_EQ(CurveFixture::Outline(copies[0]), CurveFixture::Outline(c));
}

}  // namespace
