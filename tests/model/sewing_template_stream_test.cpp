// Sewing templates inside whole design documents: written, read (and
// passed over by the summary reader) with the pattern's other elements.
#include <gtest/gtest.h>

#include "round_trip_counter.h"
#include "platform/archive.h"
#include "sewing_template_fixture.h"
#include "stream_fixtures.h"

namespace {

// A piece with an outline and, after it, a sewing line along two of its
// sides, a circular mark and a straight laser line.
struct TemplatedStyle : TemplateFixture {
    TemplatedStyle() : TemplateFixture(2) {
        outline = AddCorners({{0, 0}, {100 * kMM, 0}, {100 * kMM, 80 * kMM}, {0, 80 * kMM}});
        CTemplateParams p = Sewing(4 * kMM, 2 * kMM);
        p.motif = {{0, 0}, {kMM, kMM}, {2 * kMM, 0}};
        p.startExtend = {100, 200};
        along = AddAlong(outline, 0, 2, p);
        CTemplateParams mark;
        mark.mode = kTemplateCircleMark;
        AddStraight({{50 * kMM, 40 * kMM}}, mark);
        CTemplateParams laser = Sewing(2 * kMM);
        laser.mode = kTemplateLaser;
        AddStraight({{10 * kMM, 10 * kMM}, {30 * kMM, 20 * kMM}}, laser);
    }
    CGPOutline* outline = nullptr;
    CGPLaserTemplate* along = nullptr;
};

int ReadStyle(CGStyle& style, const std::vector<std::uint8_t>& bytes, bool summary) {
    CArchive ar(bytes.data(), bytes.size());
    int code = 0;
    return summary ? style.ReadSummary(ar, code) : style.Read(ar, code);
}

}  // namespace

TEST(SewingTemplateStream, DocumentWithTemplatesRoundTrips) {
    TemplatedStyle f;
    const std::vector<std::uint8_t> first = WriteStyle(*f.style);
    CGStyle read;
    ASSERT_EQ(ReadStyle(read, first, false), 1);
    RestoreStoredPatternCounter(read);
    EXPECT_EQ(WriteStyle(read), first);

    ASSERT_EQ(read.GetPatternCount(), 1);
    CGPattern* pattern = read.GetPatternAt(0);
    CGPLaserTemplate* along = nullptr;
    for (int i = 0; i < pattern->GetElementCount() && !along; ++i)
        along = dynamic_cast<CGPLaserTemplate*>(pattern->GetElementAt(i));
    ASSERT_NE(along, nullptr);
    std::vector<CGQuiltSegment*> records;
    along->GetLineList(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->m_pCurve, pattern->GetElementAt(0));
    EXPECT_EQ(Stitches(along, 1), Stitches(f.along, 1));
    EXPECT_EQ(Slot(along, 1), Slot(f.along, 1));
}

TEST(SewingTemplateStream, SummaryReaderPassesOverTemplates) {
    TemplatedStyle f;
    CGStyle summary;
    EXPECT_EQ(ReadStyle(summary, WriteStyle(*f.style), true), 1);
}

TEST(SewingTemplateStream, CutDocumentsFailWithoutCrashing) {
    TemplatedStyle f;
    const std::vector<std::uint8_t> whole = WriteStyle(*f.style, 0);
    // The document's trailing view state is optional; everything before it is not.
    const size_t tail = 64;
    ASSERT_GT(whole.size(), tail);
    for (size_t n = 0; n + tail < whole.size(); n += 7) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + n);
        CGStyle read, summary;
        EXPECT_EQ(ReadStyle(read, cut, false), 0) << n;
        EXPECT_EQ(ReadStyle(summary, cut, true), 0) << n;
    }
}

TEST(SewingTemplateStream, StyleCopyRelinksTheRecordsToTheCopiedPiece) {
    TemplatedStyle f;
    CGStyle copy;
    copy.CopyFrom(*f.style);
    ASSERT_EQ(copy.GetPatternCount(), 1);
    CGPattern* pattern = copy.GetPatternAt(0);
    const int at = f.pattern->GetElementIndex(f.along);
    auto* along = dynamic_cast<CGPLaserTemplate*>(pattern->GetElementAt(at));
    ASSERT_NE(along, nullptr);
    std::vector<CGQuiltSegment*> records;
    along->GetLineList(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->m_pCurve, pattern->GetElementAt(0));
    EXPECT_EQ(records[0]->m_pStart->GetOwnerPattern(), pattern);
    EXPECT_EQ(Stitches(along, 0), Stitches(f.along, 0));
    EXPECT_EQ(along->GetParams().motif, f.along->GetParams().motif);
}
