#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "geometry/polylines.h"
#include "model/element_registry.h"
#include "model/records/quilt.h"
#include "model/records/record_settings.h"
#include "platform/recording_draw_context.h"
#include "platform/archive.h"
#include "test_kinds.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kSide = 10000;   // 100 mm at 100 units per mm

// A square piece of 100 mm chained from four straight records, with a
// horizontal reference line through its middle.
struct QuiltFixture {
    std::unique_ptr<CGStyle> style;
    CGPattern* pattern = nullptr;
    CGDPoint* corners[4] = {};
    CGDPoint* ref1 = nullptr;
    CGDPoint* ref2 = nullptr;
    CGPQuilt* quilt = nullptr;

    explicit QuiltFixture(int version = kStyleVersion) {
        style = std::make_unique<CGStyle>("", "", "", "", "", version, 100);
        for (int i = 0; i < 2; ++i) style->InsertSize(i, "S" + std::to_string(i), 0, 1, "", i == 0);
        style->SetBaseSize(0);
        pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        const CPoint at[4] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}};
        for (int i = 0; i < 4; ++i) corners[i] = AddPoint(pattern, at[i]);
        ref1 = AddPoint(pattern, CPoint(0, kSide / 2));
        ref2 = AddPoint(pattern, CPoint(kSide, kSide / 2));
        // The second size is 20 % larger.
        for (CGDPoint* p : {corners[0], corners[1], corners[2], corners[3], ref1, ref2}) {
            const CPoint q = p->GetPosition(0);
            p->SetPosition(1, q.x * 6 / 5, q.y * 6 / 5);
        }
        auto q = std::make_unique<CGPQuilt>(pattern);
        quilt = static_cast<CGPQuilt*>(pattern->AddElement(std::move(q)));
        pattern->AddSizeElement(-1, quilt);
    }

    void Set(CQuiltParams params) {
        params.ref1 = ref1;
        params.ref2 = ref2;
        CGPQuilt::SegmentList segments;
        for (int i = 0; i < 4; ++i) {
            auto s = std::make_unique<CGQuiltSegment>();
            s->m_pStart = corners[i];
            s->m_pEnd = corners[(i + 1) % 4];
            segments.push_back(std::move(s));
        }
        quilt->SetParameters(params, std::move(segments));
        quilt->SetModified(-1);
    }

    CQuiltLineList Lines(int size = 0) {
        CQuiltLineList lines;
        quilt->GetLines(size, lines);
        return lines;
    }
};

CQuiltParams Straight(int lineType, int spacing) {
    CQuiltParams p;
    p.lineType = lineType;
    p.spacing = spacing;
    return p;
}

bool IsHorizontal(const CQuiltLine& l) { return l.points.front().y == l.points.back().y; }
bool IsVertical(const CQuiltLine& l) { return l.points.front().x == l.points.back().x; }

Bytes WriteQuiltElement(CGPPrimitive& e) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    e.Write(ar);
    ar.Close();
    return bytes;
}

// Builds the element of the stored type code from the bytes and reads it.
int ReadQuiltElement(CGPattern* pattern, const Bytes& bytes, std::unique_ptr<CGPQuilt>& out) {
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0;
    ar >> code;
    if (code != kQuilt) return 0;
    out = std::make_unique<CGPQuilt>(pattern);
    return out->Read(ar);
}

}  // namespace

TEST(RecordsQuilt, FillsASquareWithClippedLines) {
    QuiltFixture f;
    f.Set(Straight(1, 1000));
    CPointList boundary;
    f.quilt->GetBoundary(0, boundary);
    EXPECT_EQ(boundary, (CPointList{{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}}));
    const CQuiltLineList lines = f.Lines();
    // Every 10 mm from 10 to 90 mm; the lines on the edges are dropped.
    ASSERT_EQ(lines.size(), 9u);
    std::vector<int> ys;
    for (const CQuiltLine& l : lines) {
        EXPECT_EQ(l.kind, 0);
        EXPECT_TRUE(IsHorizontal(l));
        EXPECT_EQ(std::abs(l.points.back().x - l.points.front().x), kSide);
        ys.push_back(l.points.front().y);
    }
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<int>{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000}));
    // The larger size follows the grading: its lines are 120 mm long.
    const CQuiltLineList larger = f.Lines(1);
    EXPECT_EQ(std::abs(larger[0].points.back().x - larger[0].points.front().x), kSide * 6 / 5);
}

TEST(RecordsQuilt, CrossingSetIsTurnedByTheCrossAngle) {
    QuiltFixture f;
    CQuiltParams p = Straight(1, 2500);
    p.cross = 1;
    p.crossAngle = 90;
    p.angle = 0;
    f.Set(p);
    const CQuiltLineList lines = f.Lines();
    const auto horizontal = std::count_if(lines.begin(), lines.end(), IsHorizontal);
    const auto vertical = std::count_if(lines.begin(), lines.end(), IsVertical);
    EXPECT_EQ(horizontal, 3);   // at 25, 50 and 75 mm
    EXPECT_EQ(vertical, 3);
    EXPECT_EQ(lines.size(), 6u);
    // Without crossing the angle changes nothing.
    p.cross = 0;
    p.angle = 30;
    f.Set(p);
    const CQuiltLineList plain = f.Lines();
    EXPECT_EQ(plain.size(), 3u);
    EXPECT_TRUE(std::all_of(plain.begin(), plain.end(), IsHorizontal));
}

TEST(RecordsQuilt, DashedLinesAreCutIntoCustomDashes) {
    QuiltFixture f;
    CQuiltParams p = Straight(16, 2000);   // a solid and a dashed line 5 mm apart
    p.offset1 = 500;
    f.Set(p);
    const CQuiltLineList plain = f.Lines();
    const auto dashedCount = std::count_if(plain.begin(), plain.end(), [](const CQuiltLine& l) { return l.kind == 1; });
    const auto solidCount = std::count_if(plain.begin(), plain.end(), [](const CQuiltLine& l) { return l.kind == 0; });
    ASSERT_GT(dashedCount, 0);
    ASSERT_GT(solidCount, 0);
    f.quilt->SetCustomDash(1, 1000, 500);
    f.quilt->SetModified(-1);
    const CQuiltLineList cut = f.Lines();
    EXPECT_TRUE(std::all_of(cut.begin(), cut.end(), [](const CQuiltLine& l) { return l.kind == 0; }));
    // The solid lines stay whole; each dashed line becomes seven dashes of at most 10 mm.
    std::size_t whole = 0, dashes = 0;
    for (const CQuiltLine& l : cut) {
        const int length = PolylineLength(l.points);
        if (length == kSide) ++whole;
        else {
            ++dashes;
            EXPECT_LE(length, 1000);
        }
    }
    EXPECT_EQ(whole, static_cast<std::size_t>(solidCount));
    EXPECT_EQ(dashes, static_cast<std::size_t>(dashedCount) * 7);
}

TEST(RecordsQuilt, CurveLinesStayInsideTheBoundary) {
    for (int curveType : {1, 2, 4, 8}) {
        QuiltFixture f;
        CQuiltParams p;
        p.curveType = curveType;
        p.unitLength = 2000;
        p.curveHeight = 600;
        p.spacing = 1000;
        f.Set(p);
        const CQuiltLineList lines = f.Lines();
        ASSERT_FALSE(lines.empty()) << curveType;
        // Pieces cut off at the boundary may be short; the others carry the curve.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const CQuiltLine& l) { return l.points.size() > 10; }))
            << curveType;
        for (const CQuiltLine& l : lines) {
            for (CPoint q : l.points) {
                EXPECT_GE(q.x, -2);
                EXPECT_LE(q.x, kSide + 2);
                EXPECT_GE(q.y, -2);
                EXPECT_LE(q.y, kSide + 2);
            }
        }
    }
}

TEST(RecordsQuilt, UnitsThatCannotBeMadeGiveNoLines) {
    struct Case {
        int lineType, offset1, offset2;
        bool refs;
    };
    for (const Case c : {Case{4, 0, 0, true}, Case{64, 500, 0, true}, Case{1, 0, 0, false}}) {
        QuiltFixture f;
        CQuiltParams p = Straight(c.lineType, 1000);
        p.offset1 = c.offset1;
        p.offset2 = c.offset2;
        f.Set(p);
        if (!c.refs) f.quilt->ReplaceDesignRef(f.ref2, nullptr);
        EXPECT_TRUE(f.Lines().empty()) << c.lineType;
        CPointList boundary;
        f.quilt->GetBoundary(0, boundary);
        EXPECT_EQ(boundary.size(), 4u);
    }
    // Reference points on one spot, and a spacing of one unit: no lines,
    // and no runaway repetition.
    QuiltFixture f;
    f.Set(Straight(1, 1));
    EXPECT_TRUE(f.Lines().empty());
    f.ref2->SetPosition(-1, f.ref1->GetPosition(0));
    f.Set(Straight(1, 1000));
    EXPECT_TRUE(f.Lines().empty());
}

TEST(RecordsQuilt, NegativeSettingsBecomePositiveAndAreStoredSo) {
    QuiltFixture f;
    CQuiltParams p = Straight(32, -1000);
    p.offset1 = -500;
    f.Set(p);
    EXPECT_FALSE(f.Lines().empty());
    EXPECT_EQ(f.quilt->GetParams().spacing, 1000);
    EXPECT_EQ(f.quilt->GetParams().offset1, 500);
    const Bytes bytes = WriteQuiltElement(*f.quilt);
    std::unique_ptr<CGPQuilt> read;
    ASSERT_EQ(ReadQuiltElement(f.pattern, bytes, read), 1);
    EXPECT_EQ(read->GetParams().spacing, 1000);
}

TEST(RecordsQuilt, RecordWritesReadsAndSkipsExactly) {
    QuiltFixture f;
    CQuiltParams p = Straight(16, 2000);
    p.offset1 = 500;
    p.cross = 1;
    p.crossAngle = 60.5;
    p.toSeamLine = 0;
    f.Set(p);
    f.quilt->SetCustomDash(1, 300, 200);
    Bytes bytes = WriteQuiltElement(*f.quilt);
    // Type code, 11 fixed ints with two doubles, the custom dash, the count, four records.
    EXPECT_EQ(bytes.size(), 4 + 11 * 4 + 2 * 8 + 3 * 4 + 4 + 4 * 16u);
    std::unique_ptr<CGPQuilt> read;
    ASSERT_EQ(ReadQuiltElement(f.pattern, bytes, read), 1);
    read->ResolveReferences();
    EXPECT_EQ(WriteQuiltElement(*read), bytes);
    EXPECT_EQ(read->GetParams().ref1, f.ref1);
    CQuiltLineList lines;
    read->GetLines(0, lines);
    EXPECT_EQ(lines, f.Lines());
    bytes.push_back(0x77);
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0;
    ar >> code;
    ASSERT_EQ(CGPQuilt::SkipRead(ar, kStyleVersion), 1);
    std::uint8_t marker = 0;
    ar >> marker;
    EXPECT_EQ(marker, 0x77);
}

TEST(RecordsQuilt, OldRecordReadsWithoutCustomDash) {
    // Written as version 114 files hold it: no custom dash fields.
    QuiltFixture f(114);
    Bytes bytes;
    {
        CArchive ar(bytes, CArchive::store);
        ar << std::int32_t(kQuilt);
        for (int v : {1, 0, 0, 0, 0, 0, 0}) ar << std::int32_t(v);
        ar << std::int32_t(f.pattern->GetDesignElementIndex(f.ref1))
           << std::int32_t(f.pattern->GetDesignElementIndex(f.ref2));
        ar << 0.0 << 0.0 << std::int32_t(1000) << std::int32_t(0) << std::int32_t(0);
    }
    std::unique_ptr<CGPQuilt> read;
    ASSERT_EQ(ReadQuiltElement(f.pattern, bytes, read), 1);
    int dash = -1, gap = -1;
    EXPECT_EQ(read->GetCustomDash(dash, gap), 0);
    EXPECT_EQ(dash, 0);
    EXPECT_EQ(gap, 0);
    read->ResolveReferences();
    EXPECT_EQ(read->GetParams().ref1, f.ref1);
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0;
    ar >> code;
    EXPECT_EQ(CGPQuilt::SkipRead(ar, 114), 1);
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST(RecordsQuilt, DamagedRecordGivesAnError) {
    QuiltFixture f;
    f.Set(Straight(1, 1000));
    Bytes bytes = WriteQuiltElement(*f.quilt);
    for (std::size_t cut : {bytes.size() - 1, bytes.size() - 16, std::size_t(20)}) {
        Bytes shorter(bytes.begin(), bytes.begin() + cut);
        std::unique_ptr<CGPQuilt> read;
        EXPECT_EQ(ReadQuiltElement(f.pattern, shorter, read), 0) << cut;
    }
    // A record count far past the end.
    Bytes huge = bytes;
    const std::size_t countAt = 4 + 11 * 4 + 2 * 8 + 3 * 4;
    huge[countAt + 3] = 0x7F;
    std::unique_ptr<CGPQuilt> read;
    EXPECT_EQ(ReadQuiltElement(f.pattern, huge, read), 0);
    CArchive ar(huge.data(), huge.size());
    std::int32_t code = 0;
    ar >> code;
    EXPECT_EQ(CGPQuilt::SkipRead(ar, kStyleVersion), 0);
}

TEST(RecordsQuilt, PerSizeDataFollowsTheSizes) {
    QuiltFixture f;
    f.Set(Straight(1, 1000));
    const CQuiltLineList larger = f.Lines(1);
    f.style->InsertSize(0, "XS", 0, 1, "", 0);
    ASSERT_EQ(f.quilt->GetSizeCount(), 3);
    EXPECT_EQ(f.Lines(2), larger);
    f.style->InsertSize(3, "XL", 0, 1, "", 0);
    ASSERT_EQ(f.quilt->GetSizeCount(), 4);
    f.Lines(3);
    f.style->DeleteSize(0);
    f.style->DeleteSize(0);
    ASSERT_EQ(f.quilt->GetSizeCount(), 2);
    EXPECT_EQ(f.Lines(0), larger);
}

TEST(RecordsQuilt, CopyAndCloneKeepTheReferences) {
    RegisterBuiltInElementKinds();
    QuiltFixture f;
    f.Set(Straight(1, 1000));
    f.quilt->SetCustomDash(1, 10, 20);
    CGPattern* other = f.style->AddPattern(std::make_unique<CGPattern>(f.style.get()));
    other->CopyFrom(*f.pattern);
    CGPQuilt* copy = nullptr;
    for (int i = 0; i < other->GetElementCount(); ++i)
        if (auto* q = dynamic_cast<CGPQuilt*>(other->GetElementAt(i))) copy = q;
    ASSERT_NE(copy, nullptr);
    copy->ResolveReferences();
    EXPECT_EQ(copy->GetParams().ref1, other->GetDesignElementAt(f.pattern->GetDesignElementIndex(f.ref1)));
    EXPECT_EQ(WriteQuiltElement(*copy), WriteQuiltElement(*f.quilt));
    CGPPrimitive* clone = f.quilt->Clone([](CGDPPrimitive* e) { return e; });
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(WriteQuiltElement(*clone), WriteQuiltElement(*f.quilt));
    EXPECT_TRUE(f.quilt->RefersToDesign(f.corners[2]));
    std::vector<CGDPPrimitive*> refs;
    f.quilt->GetDesignRefs(refs);
    EXPECT_EQ(refs.size(), 6u);
}

TEST(RecordsQuilt, StyleWithQuiltingSavesAndReopens) {
    RegisterBuiltInElementKinds();
    QuiltFixture f;
    f.Set(Straight(1, 1000));
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        ASSERT_EQ(f.style->Write(ar, 1), 1);
    }
    CGStyle read;
    int code = 0;
    CArchive ar(bytes.data(), bytes.size());
    ASSERT_EQ(read.Read(ar, code), 1) << code;
    std::vector<std::uint8_t> again;
    CArchive out(again, CArchive::store);
    read.Write(out, 1);
    out.Close();
    EXPECT_EQ(again, bytes);
    CGStyle summary;
    CArchive sar(bytes.data(), bytes.size());
    EXPECT_EQ(summary.ReadSummary(sar, code), 1) << code;
}

TEST(RecordsQuilt, DrawsMirroredOnAFoldedSymmetricPieceAndObeysTheSwitch) {
    QuiltFixture f;
    f.Set(Straight(1, 1000));
    auto drawn = [&f] {
        CRecordingDrawContext dc;
        f.quilt->Draw(&dc, CPlacement{{}, 10.0, {-100, -100}}, 0, 0xFF);
        return dc.records.size();
    };
    EXPECT_EQ(drawn(), 9u);
    EXPECT_EQ(drawn(), 9u);   // from the view cache
    f.pattern->SetSymmetryAxis(f.corners[0], f.corners[3]);
    EXPECT_EQ(drawn(), 18u);
    f.pattern->SetUnfolded(1);
    EXPECT_EQ(drawn(), 9u);
    RecordSettings().showQuiltLines = 0;
    EXPECT_EQ(drawn(), 0u);
    EXPECT_EQ(f.Lines().size(), 9u);   // still computed for the writers
    RecordSettings().showQuiltLines = 1;
}

TEST(RecordsQuilt, GroupsOfTwoLinesRepeatAtSpacingPlusOffset) {
    QuiltFixture f;
    CQuiltParams p = Straight(32, 1000);
    p.offset1 = 500;
    f.Set(p);
    std::vector<int> ys;
    for (const CQuiltLine& l : f.Lines()) ys.push_back(l.points.front().y);
    std::sort(ys.begin(), ys.end());
    ASSERT_GE(ys.size(), 6u);
    // 5 mm inside a group, 10 mm between groups: first lines 15 mm apart.
    std::set<int> gaps;
    for (std::size_t i = 1; i < ys.size(); ++i) gaps.insert(ys[i] - ys[i - 1]);
    EXPECT_EQ(gaps, (std::set<int>{500, 1000}));
    EXPECT_TRUE(std::binary_search(ys.begin(), ys.end(), kSide / 2));
    EXPECT_TRUE(std::binary_search(ys.begin(), ys.end(), kSide / 2 + 1500));
}
