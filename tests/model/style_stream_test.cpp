#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>

#include "round_trip_counter.h"
#include "model/model_state.h"
#include "model/stream_format.h"
#include "platform/archive.h"
#include "stream_fixtures.h"

namespace {

struct ReadResult {
    int ok = 0;
    int code = 0;
};

ReadResult ReadInto(CGStyle& style, const std::vector<std::uint8_t>& bytes, bool summary = false) {
    CArchive ar(bytes.data(), bytes.size());
    ReadResult r;
    r.ok = summary ? style.ReadSummary(ar, r.code) : style.Read(ar, r.code);
    return r;
}

std::uint32_t WordAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Where two streams first differ, for readable failures.
std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "";
    return "differ at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" + std::to_string(b.size());
}

}  // namespace

TEST(StreamFormat, ConstantsArePinned) {
    // Changing any of these makes every saved document unreadable.
    EXPECT_EQ(kvt::kMagic, 0x514D4754);
    EXPECT_EQ(kvt::kDesignTagT, 0x514D4754u);
    EXPECT_EQ(kvt::kDesignTagE, 0x514D4745u);
    for (std::uint32_t tag : {0x514D4754u, 0x514D4745u}) EXPECT_TRUE(kvt::IsOwnDesignTag(tag)) << tag;
    for (std::uint32_t tag : {0x544D4751u, 0x514D4654u, 0u}) EXPECT_FALSE(kvt::IsOwnDesignTag(tag)) << tag;
    EXPECT_EQ(kvt::kCurrentVersion, 141);
    EXPECT_EQ(kvt::kElementCountOffset, 0x2B7);
    EXPECT_EQ(kvt::kElementCountMask, 0x5A3C);
    EXPECT_EQ(kvt::kExportCountOffset, 0x1D3);
    EXPECT_EQ(kvt::kExportPositionOffset, 0x4C1u);
    EXPECT_EQ(kvt::kExportPositionMask, 0x6B2E93D5u);
    EXPECT_LE(kvt::kElementCountMask, 0xFFFF);
    EXPECT_LE(2000LL * kvt::kMaxUnitsPerMM, 0x7FFFFFFFLL);
    for (int n : {0, 1, 7, 100000}) EXPECT_EQ(kvt::UnmaskElementCount(kvt::MaskElementCount(n)), n);
}

TEST(StyleStream, FileStartsAndEndsWithTheFormatBytes) {
    auto style = MakeFixtureStyle();
    for (int exportFlag : {0, 1}) {
        const auto bytes = WriteStyle(*style, exportFlag);
        ASSERT_GT(bytes.size(), 16u);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<std::uint8_t>{0x54, 0x47, 0x4D, 0x51}));
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<std::uint8_t>{0x64, 0x6E, 0x45, 0xAA}));
        if (exportFlag == 0) {
            const std::size_t p = WordAt(bytes, bytes.size() - 8);
            EXPECT_EQ(WordAt(bytes, bytes.size() - 12), 0u);
            EXPECT_EQ(p, bytes.size() - 16);
            EXPECT_EQ(WordAt(bytes, p), kvt::kMarkerExport);
        }
    }
}

TEST(StyleStream, ExportBlockCountsPatternsAndMasksItsPosition) {
    auto style = MakeFixtureStyle(3);
    const auto bytes = WriteStyle(*style, 0);
    const std::size_t p = bytes.size() - 16;   // the marker of the plain block
    const auto exported = WriteStyle(*style, 1);
    ASSERT_EQ(WordAt(exported, p), kvt::kMarkerExport);
    // Two originals; the shadow copy writes no export record.
    EXPECT_EQ(WordAt(exported, p + 4), 2u + kvt::kExportCountOffset);
    EXPECT_EQ(WordAt(exported, exported.size() - 8), kvt::MaskExportPosition(static_cast<std::uint32_t>(p)));
}

TEST(StyleStream, WriteReadWriteGivesIdenticalBytes) {
    struct Case { int patterns, sizes, elements; };
    for (const Case c : {Case{0, 1, 0}, Case{1, 1, 1}, Case{3, 3, 3}, Case{4, 5, 6}}) {
        auto style = MakeFixtureStyle(c.patterns, c.sizes, c.elements);
        const auto first = WriteStyle(*style);
        CGStyle read;
        const ReadResult r = ReadInto(read, first);
        ASSERT_EQ(r.ok, 1) << r.code;
        RestoreStoredPatternCounter(read);
        EXPECT_EQ(FirstDifference(WriteStyle(read), first), "") << c.patterns << " patterns";
    }
}

TEST(StyleStream, ReadRebuildsReferencesToTheReadObjects) {
    auto style = MakeFixtureStyle(3);
    CGStyle read;
    ASSERT_EQ(ReadInto(read, WriteStyle(*style)).ok, 1);
    ASSERT_EQ(read.GetPatternCount(), 3);
    CGPattern* first = read.GetPatternAt(0);
    CGPattern* shadow = read.GetPatternAt(2);
    int flag = -1;
    CGPattern* partner = nullptr;
    shadow->GetLinkedTwin(flag, partner);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(partner, first);
    auto* e = static_cast<StreamPiece*>(first->GetElementAt(1));
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    first->GetSymmetryAxis(a1, a2);
    EXPECT_EQ(e->anchor, a2);
    EXPECT_EQ(a2->GetPosition(2), CPoint(500 + 200, 900 - 100));
    EXPECT_EQ(first->GetSizeElementCount(1), 2);   // element 0 is not in size 1
    const CGLengthRecord* record = read.GetMeasureRecordAt(0);
    ASSERT_EQ(record->GetItemCount(), 2);
    EXPECT_EQ(record->GetItem(0).design[0], read.GetDesignElementAt(0));
    EXPECT_EQ(record->GetItem(1).element, first->GetElementAt(0));
    CGDPPrimitive* graded = nullptr;
    CGGradeRuleList x, y;
    double angle = 0;
    first->GetGradePointAt(0)->Get(graded, x, y, angle);
    EXPECT_EQ(graded, a2);
    EXPECT_EQ(x.size(), 3u);
    EXPECT_EQ(x[2].text, "胸围");
    EXPECT_DOUBLE_EQ(angle, 0.25);
    EXPECT_EQ(read.GetVersion(), 141);
}

TEST(StyleStream, ReadSetsTheAssistantLineSwitches) {
    auto style = MakeFixtureStyle(1);
    ModelSettings().showAssistantLines = 0;
    ModelSettings().showTempAssistantLines = 1;
    const auto bytes = WriteStyle(*style);
    ModelSettings().showAssistantLines = 1;
    ModelSettings().showTempAssistantLines = 0;
    CGStyle read;
    ASSERT_EQ(ReadInto(read, bytes).ok, 1);
    EXPECT_EQ(ModelSettings().showAssistantLines, 0);
    EXPECT_EQ(ModelSettings().showTempAssistantLines, 1);
    EXPECT_EQ(ModelSettings().loading, 0);
    ModelSettings().showAssistantLines = 1;
    ModelSettings().showTempAssistantLines = 1;
}

TEST(StyleStream, CleanUpDropsBlankTextsAndEmptyRecords) {
    auto style = MakeFixtureStyle(1);
    auto blank = std::make_unique<StreamText>(style.get());
    blank->text = "\r\n\r\n";
    style->AddDesignElement(std::move(blank));
    auto spaces = std::make_unique<StreamText>(style.get());
    spaces->text = " ";
    style->AddDesignElement(std::move(spaces));
    auto hidden = std::make_unique<CGDPoint>(style.get(), 0, 0);
    style->AddDesignElement(std::move(hidden));
    style->AddMeasureRecord(std::make_unique<CGLengthRecord>(style.get()));
    auto gone = std::make_unique<StreamPiece>(style->GetPatternAt(0), kDrill);
    gone->value = -1;
    style->GetPatternAt(0)->AddElement(std::move(gone));
    CGStyle read;
    ASSERT_EQ(ReadInto(read, WriteStyle(*style)).ok, 1);
    // The two points, the text and the spaces; the hidden unused point is gone.
    EXPECT_EQ(read.GetDesignElementCount(), 4);
    EXPECT_EQ(read.GetMeasureRecordCount(), 1);
    EXPECT_EQ(read.GetPatternAt(0)->GetElementCount(), 3);
}

TEST(StyleStream, OlderVersionsReadWithTheirDefaults) {
    for (int v : {101, 102, 109, 110, 112, 113, 114, 116, 117, 120, 121, 125, 126, 136, 137, 141}) {
        SCOPED_TRACE(v);
        CGStyle read;
        const ReadResult r = ReadInto(read, WriteOldStream(v));
        ASSERT_EQ(r.ok, 1) << r.code;
        COLORREF background = 0;
        CPolylineRecList preview;
        read.GetPreview(background, preview);
        EXPECT_EQ(background, v >= 102 ? 0x808080u : 0xFFFFFFu);
        ASSERT_EQ(preview.size(), 1u);   // the empty polyline is dropped
        EXPECT_EQ(preview[0].colour, v >= 102 ? 0xFFu : 0u);
        EXPECT_EQ(read.GetDatabaseIds(), v >= 113 ? 0x0000000C0000000Bull : ~0ull);
        CAccessoryList accessories;
        read.GetAccessories(accessories);
        EXPECT_EQ(accessories.size(), v >= 121 ? 1u : 0u);
        EXPECT_EQ(read.GetMeasureRecordCount(), 0);   // stored without items
        EXPECT_EQ(read.GetDesignElementCount(), 1);
        EXPECT_EQ(read.GetSizeTableRowAt(0)->GetValue(1), 920);
        EXPECT_EQ(read.GetBaseSize(), 1);
        ASSERT_EQ(read.GetPatternCount(), 1);
        const CGPattern* p = read.GetPatternAt(0);
        // Number: stored from 113 on; before, the one taken from the counter.
        EXPECT_EQ(p->GetId(), v >= 113 ? 77 : 1);
        EXPECT_EQ(p->GetCode(), v == 113 ? "" : "CODE");
        ASSERT_EQ(p->GetMaterials().size(), 1u);
        EXPECT_EQ(p->GetMaterials()[0].secondCounts, v >= 117 ? (std::vector<int>{1, 0}) : (std::vector<int>{2, 1}));
        EXPECT_EQ(p->GetGradeReferenceLine() != nullptr, v >= 113);
        int unfolded = -1, shown = -1, size = -1;
        p->GetSymmetryDisplay(unfolded, shown, size);
        EXPECT_EQ(unfolded, v >= 126 ? 1 : 0);
        EXPECT_EQ(shown, v >= 126 ? 0 : 1);
        EXPECT_EQ(size, v >= 126 ? 250 : 0);
        // Both alignment points were stored as none: hidden defaults are added.
        CGDPoint *a1 = nullptr, *a2 = nullptr;
        p->GetAlignmentPoints(a1, a2);
        ASSERT_TRUE(a1 && a2);
        EXPECT_EQ(a2->GetPosition(0), CPoint(0, 200000));
        EXPECT_EQ(read.GetVersion(), 141);
    }
}

TEST(StyleStream, EachDamageGivesItsErrorCode) {
    struct Case { Damage damage; int version; int code; };
    const Case cases[] = {
        {Damage::Magic, 141, kvt::kErrorUnknownFile},
        {Damage::Version142, 141, kvt::kErrorUnknownFile},
        {Damage::ListsMarker, 141, kvt::kErrorNoListsMarker},
        {Damage::ElementsMarker, 141, kvt::kErrorNoElementsMarker},
        {Damage::PatternsMarker, 141, kvt::kErrorNoPatternsMarker},
        {Damage::NoSizes, 141, kvt::kErrorDamaged},
        {Damage::ElementCode, 141, kvt::kErrorDamaged},
        {Damage::ElementCode, 112, kvt::kErrorDamaged},
        {Damage::ZeroUnits, 141, kvt::kErrorDamaged},
        {Damage::HugeUnits, 141, kvt::kErrorDamaged},
        {Damage::MaterialSizes, 141, kvt::kErrorDamaged},
        {Damage::PatternElementCode, 141, kvt::kErrorDamaged},
        {Damage::SizeListIndex, 141, kvt::kErrorDamaged},
        {Damage::MTMKind, 141, kvt::kErrorDamaged},
        {Damage::PieceCode, 141, kvt::kErrorDamaged},
    };
    for (const Case& c : cases) {
        // The file search passes over the per-size lists without looking at them.
        for (bool summary : {false, true}) {
            if (summary && c.damage == Damage::SizeListIndex) continue;
            CGStyle read;
            const ReadResult r = ReadInto(read, WriteOldStream(c.version, c.damage), summary);
            EXPECT_EQ(r.ok, 0);
            EXPECT_EQ(r.code, c.code) << static_cast<int>(c.damage) << " summary " << summary;
        }
    }
    // Before the markers existed, their bytes are not looked for.
    CGStyle old;
    EXPECT_EQ(ReadInto(old, WriteOldStream(109, Damage::None)).ok, 1);
}

TEST(StyleStream, AFailedReadLeavesTheStyleAsItWas) {
    auto style = MakeFixtureStyle(2);
    const auto before = WriteStyle(*style);
    auto damaged = WriteStyle(*MakeFixtureStyle(3));
    damaged.resize(damaged.size() / 2);
    const ReadResult r = ReadInto(*style, damaged);
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(r.code, kvt::kErrorDamaged);   // a short stream is a damaged file
    EXPECT_EQ(WriteStyle(*style), before);
}

TEST(StyleStream, BaseSizeOutsideTheSizesIsRepaired) {
    auto bytes = WriteOldStream(141);
    // The base-size index follows the two sizes; find it after the size "L".
    const std::string marker = "L";
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 1 && bytes[i + 1] == 'L') { at = i + 2 + 4 + 4 + 1 + 4; break; }
    ASSERT_NE(at, 0u);
    ASSERT_EQ(WordAt(bytes, at), 1u);
    const std::uint32_t outside = 1000;
    std::memcpy(bytes.data() + at, &outside, 4);
    CGStyle read;
    ASSERT_EQ(ReadInto(read, bytes).ok, 1);
    EXPECT_EQ(read.GetBaseSize(), 0);
}

TEST(StyleStream, ReadSummaryListsTheNames) {
    auto style = MakeFixtureStyle(3);
    CGStyle summary;
    const ReadResult r = ReadInto(summary, WriteStyle(*style), true);
    ASSERT_EQ(r.ok, 1) << r.code;
    EXPECT_EQ(summary.GetStyleName(), "衬衫");
    EXPECT_EQ(summary.GetOrderNumber(), "ORD-1");
    EXPECT_EQ(summary.GetSizeCount(), 3);
    ASSERT_EQ(summary.GetPatternCount(), 3);
    EXPECT_EQ(summary.GetPatternAt(1)->GetName(), "Piece 1");
    EXPECT_EQ(summary.GetPatternAt(1)->GetElementCount(), 0);
    EXPECT_EQ(summary.GetDesignElementCount(), 0);
    EXPECT_EQ(summary.GetSizeTableRowCount(), 0);
}

TEST(StyleStream, TruncatedAndFlippedStreamsEndInAnErrorOrAStyle) {
    auto style = MakeFixtureStyle(3, 3, 4);
    const auto valid = WriteStyle(*style);
    for (std::size_t n = 0; n < valid.size(); n += 1 + valid.size() / 1500) {
        std::vector<std::uint8_t> cut(valid.begin(), valid.begin() + n);
        CGStyle read;
        const ReadResult r = ReadInto(read, cut);
        if (!r.ok) {
            EXPECT_LT(r.code, 0) << n;
        }
    }
    std::mt19937 random(12345);
    for (int trial = 0; trial < 3000; ++trial) {
        auto bytes = valid;
        for (int flips = 1 + trial % 3; flips > 0; --flips) {
            const std::size_t at = random() % bytes.size();
            bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        }
        CGStyle read;
        const ReadResult r = ReadInto(read, bytes, trial % 5 == 0);
        if (!r.ok) EXPECT_LT(r.code, 0) << trial;
        else WriteStyle(read);   // a style that reads is whole enough to write
    }
}

#include "model/curves/curve_kinds.h"

TEST(StyleStream, PiecesWithOutlinesRoundTrip) {
    auto style = MakeFixtureStyle(2, 2, 1);
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        // Not symmetric: the clean-up after a read would mend the seam at the axis.
        p->SetSymmetryAxis(nullptr, nullptr);
        std::vector<CGDPPrimitive*> points;
        p->GetDesignElements(points);
        auto outline = std::make_unique<CGPOutline>(p);
        for (CGDPPrimitive* e : points) {
            auto cp = std::make_unique<CGPCtrlPoint>(outline.get());
            cp->m_nKind = CPK_CORNER;
            cp->m_pPoint = static_cast<CGDPoint*>(e);
            cp->SetSeamRec(std::make_unique<CGPSeamRec>(cp.get(), 1000, 1000, 1, 0, 0, 0, nullptr));
            outline->AddCtrlPointTail(std::move(cp));
        }
        p->AddSizeElement(-1, p->AddElement(std::move(outline)));
    }
    const auto first = WriteStyle(*style);
    CGStyle read;
    const ReadResult r = ReadInto(read, first);
    ASSERT_EQ(r.ok, 1) << r.code;
    RestoreStoredPatternCounter(read);
    EXPECT_EQ(FirstDifference(WriteStyle(read), first), "");
    CGStyle copy;
    copy.CopyFrom(*style);
    EXPECT_EQ(FirstDifference(WriteStyle(copy), first), "");
}

TEST(StyleStream, ALongFaceNameIsCutToFitItsField) {
    auto style = MakeFixtureStyle(0);
    LOGFONT font;
    font.lfHeight = 35000;
    font.lfFaceName = std::string(40, 'F');
    style->SetOptions(font);
    CGStyle read;
    ASSERT_EQ(ReadInto(read, WriteStyle(*style)).ok, 1);
    LOGFONT back;
    read.GetOptions(back);
    EXPECT_EQ(back.lfFaceName, std::string(LF_FACESIZE - 1, 'F'));
    EXPECT_EQ(back.lfHeight, 350);
}

// A point beyond 100 m (at the style's 100 units per mm) refuses the
// document; one at the bound reads. The bound itself stays far inside int.
TEST(StyleStream, PointsBeyondTheDrawingRangeRefuseTheDocument) {
    EXPECT_EQ(kvt::CoordinateLimit(100), 10000000);
    EXPECT_EQ(kvt::CoordinateLimit(kvt::kMaxUnitsPerMM), kvt::kMaxCoordinate);
    EXPECT_LE(4LL * kvt::kMaxCoordinate, 0x7FFFFFFFLL);
    const int limit = kvt::CoordinateLimit(100);
    struct Case { CPoint at; bool reads; };
    for (const Case& c : {Case{{limit, -limit}, true}, Case{{limit + 1, 0}, false}, Case{{0, -limit - 1}, false},
                          Case{{INT_MAX, 0}, false}, Case{{0, INT_MIN}, false}}) {
        auto style = MakeFixtureStyle(2);
        std::vector<CGDPPrimitive*> elements;
        style->GetPatternAt(0)->GetDesignElements(elements);
        CGDPoint* point = nullptr;
        for (CGDPPrimitive* e : elements)
            if (!point) point = dynamic_cast<CGDPoint*>(e);
        ASSERT_NE(point, nullptr);
        point->SetPosition(-1, c.at);
        CGStyle read;
        const ReadResult r = ReadInto(read, WriteStyle(*style));
        EXPECT_EQ(r.ok, c.reads ? 1 : 0) << c.at.x << "," << c.at.y;
        if (!c.reads) EXPECT_EQ(r.code, kvt::kErrorDamaged);
    }
}
