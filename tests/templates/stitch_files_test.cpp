#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "stitch_test_support.h"
#include "templates/stitch/stitch_encoders.h"
#include "templates/stitch/stitch_generation.h"

namespace {

const char* const kStitchExtensions[] = {".dsr", ".dst", ".dsb", ".dsz", ".tbf"};

// The fixture runs as the bytes of one format, with a fixed ".dsr" stamp.
std::vector<std::uint8_t> EncodeStitchFixture(const std::string& ext, const CSewTemplateGroupList& groups) {
    CStitchFile file;
    BuildStitchList(ext, 3, groups, file.origin, file.list);
    file.stampFixed = true;
    file.stamp = 0x1A0C1100;
    return file.Encode(StitchFormatOfPath(ext), "fixture");
}

std::vector<std::pair<int, int>> StitchPathWithoutRepeats(const CStitchList& list, int shiftX = 0, int shiftY = 0) {
    std::vector<std::pair<int, int>> path = StitchPathOf(list);
    for (auto& p : path) {
        p.first += shiftX;
        p.second += shiftY;
    }
    path.erase(std::unique(path.begin(), path.end()), path.end());
    return path;
}

// Writes groups as ext, reads the file back and compares the sewn path
// with the written one moved by the origin.
void ExpectStitchRoundTrip(const std::string& ext, const CSewTemplateGroupList& groups, const char* name) {
    const auto path = StitchScratchDir() / (std::string(name) + ext);
    CStitchFile written;
    BuildStitchList(ext, 3, groups, written.origin, written.list);
    const CStitchList before = written.list;
    ASSERT_EQ(written.Write(path.string()), StitchWriteResult::kWritten) << ext;
    CStitchFile read;
    std::string error;
    ASSERT_TRUE(read.Read(path.string(), &error)) << ext << ": " << error;
    EXPECT_EQ(StitchPathWithoutRepeats(read.list),
              StitchPathWithoutRepeats(before, RoundToUnit(written.origin.x), RoundToUnit(written.origin.y)))
        << ext;
    int ends = 0;
    for (const CStitchRecord& r : read.list) ends += r.GetFunction() == kStitchFnEnd;
    EXPECT_EQ(ends, 1) << ext;
}

std::string StitchHeaderText(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t n) {
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
}

}  // namespace

TEST(StitchFileGolden, FixtureRunsEqualTheGoldenBytesOfEveryFormat) {
    for (const char* ext : kStitchExtensions) {
        const auto golden = StitchReadBytes(std::filesystem::path(QMKVT_TEST_DATA) / ("stitch_fixture" + std::string(ext)));
        ASSERT_FALSE(golden.empty()) << ext;
        EXPECT_EQ(EncodeStitchFixture(ext, StitchFixtureRuns()), golden) << ext;
    }
}

TEST(StitchFileGolden, FixtureRunsReadBackToTheSameStitches) {
    for (const char* ext : kStitchExtensions) ExpectStitchRoundTrip(ext, StitchFixtureRuns(), "fixture");
}

TEST(StitchFileGolden, AThirtyMillimetreStepIsSplitAndReadsBackToTheSamePath) {
    const CSewTemplateGroupList groups = {
        StitchGroup(kSewGroupSewing, 0, {{0, 0, 0}, {30, 0, 0}, {30, -30, 0}, {5, -5, 0}})};
    for (const char* ext : kStitchExtensions) ExpectStitchRoundTrip(ext, groups, "longstep");
    // ".dst" carries at most 12.1 mm per record: 30 mm takes three records.
    const auto bytes = EncodeStitchFixture(".dst", groups);
    int dx = 0, dy = 0;
    DecodeDstDelta(&bytes[kDstHeaderSize + 3], dx, dy);
    EXPECT_EQ(dx, 100);
    EXPECT_EQ(bytes[kDstHeaderSize + 5] & 0x83, 0x83);   // a jump, not a stitch
}

TEST(StitchFileHeader, DstStyleFieldsFollowTheLayout) {
    CStitchFile file;
    file.origin.x = 123.4;   // 12.34 mm
    file.origin.y = 56.7;
    for (int i = 0; i < 42; ++i) file.list.push_back(MakeStitchRecord(0, 0, kStitchFnColour, kStitchMoveJump, 1));
    file.list.push_back(MakeStitchRecord(30, -20, kStitchFnNone, kStitchMoveStitch));
    const auto b = file.Encode(StitchFormat::kDst, "abc");
    ASSERT_EQ(b.size(), 512u + 3u * 43u + 1u);
    EXPECT_EQ(StitchHeaderText(b, 0, 20), "LA:abc" + std::string(13, ' ') + "\r");
    EXPECT_EQ(StitchHeaderText(b, 20, 11), "ST:     43\r");
    EXPECT_EQ(StitchHeaderText(b, 31, 7), "CO: 42\r");
    EXPECT_EQ(StitchHeaderText(b, 38, 9), "+X:   30\r");
    EXPECT_EQ(StitchHeaderText(b, 56, 9), "+Y:   20\r");
    EXPECT_EQ(StitchHeaderText(b, 74, 10), "AX:  +153\r");   // last X 30 + OX 123
    EXPECT_EQ(StitchHeaderText(b, 84, 10), "AY:   -36\r");   // last Y 20 + OY -56
    EXPECT_EQ(StitchHeaderText(b, 94, 10), "MX:  +123\r");
    EXPECT_EQ(StitchHeaderText(b, 104, 10), "MY:   -56\r");
    EXPECT_EQ(StitchHeaderText(b, 114, 11), "PD:******\r\x1A");
    EXPECT_TRUE(std::all_of(b.begin() + 125, b.begin() + 512, [](std::uint8_t c) { return c == ' '; }));
    EXPECT_EQ(b.back(), kStitchFileEnd);
}

TEST(StitchFileHeader, LongLabelsAndCountsAreCutToTheirFields) {
    CStitchFile file;
    file.list.resize(3);
    const auto b = file.Encode(StitchFormat::kTbf, "abcdefghijklmnopqrst");
    EXPECT_EQ(StitchHeaderText(b, 128, 20), "LA:abcdefghijklmno \r");
    EXPECT_EQ(StitchHeaderText(b, 148, 11), "ST:      3\r");
    EXPECT_EQ(StitchHeaderText(b, 0, 12), std::string("03.00   \x5C\xF3\x12", 11) + '\0');
    EXPECT_EQ(StitchHeaderText(b, 222, 6), "TP:EG/");
    EXPECT_EQ(StitchHeaderText(b, 258, 8), "JC:3\rDO:");
    EXPECT_EQ(b[266], 0x01);
    EXPECT_EQ(b[887], kStitchFileEnd);
}

TEST(StitchFileRecords, DstTernaryDigitsOfFiftyAndMinusFifty) {
    std::uint8_t plus[3] = {0, 0, 0}, minus[3] = {0, 0, 0};
    ASSERT_TRUE(EncodeDstDelta(50, 0, plus));
    ASSERT_TRUE(EncodeDstDelta(-50, 0, minus));
    EXPECT_EQ(plus[2], 0x04);
    EXPECT_EQ(plus[1], 0x08 | 0x02);
    EXPECT_EQ(plus[0], 0x02);
    EXPECT_EQ(minus[2], 0x08);
    EXPECT_EQ(minus[1], 0x04 | 0x01);
    EXPECT_EQ(minus[0], 0x01);
    // Every value of the range comes back; one beyond it sets nothing.
    for (int v = -121; v <= 121; ++v) {
        std::uint8_t b[3] = {0, 0, 0};
        ASSERT_TRUE(EncodeDstDelta(v, -v, b));
        int dx = 0, dy = 0;
        DecodeDstDelta(b, dx, dy);
        ASSERT_EQ(dx, v);
        ASSERT_EQ(dy, -v);
    }
    std::uint8_t over[3] = {0, 0, 0};
    EXPECT_FALSE(EncodeDstDelta(122, 0, over));
    EXPECT_EQ(over[0] | over[1] | over[2], 0);
}

TEST(StitchFileRecords, ControlBytesOfTheFormats) {
    struct Case {
        StitchFormat format;
        CStitchList list;
        std::vector<std::uint8_t> records;   // everything after the header
    };
    const CStitchRecord start = MakeStitchRecord(0, 0, kStitchFnNone, kStitchMoveStitch);
    const auto colour = [](int needle) { return MakeStitchRecord(0, 0, kStitchFnColour, kStitchMoveJump, needle); };
    const Case cases[] = {
        // ".tbf" -5 in x is the signed byte 0xFB.
        {StitchFormat::kTbf, {start, MakeStitchRecord(-5, 0, -1, 0)}, {0, 0, 0x80, 0xFB, 0, 0x80, 0x1A}},
        // ".dsz" needle 9: 0x93 prefix, then the code of needle 2; needle 6 once.
        {StitchFormat::kDsz, {start, colour(9), colour(6)}, {0, 0, 0x80, 0, 0, 0x93, 0, 0, 0x89, 0, 0, 0x93, 0x1A}},
        // ".dsb" needles 0 and 7 are both 0x89.
        {StitchFormat::kDsb, {start, colour(0), colour(7)}, {0x80, 0, 0, 0x89, 0, 0, 0x89, 0, 0, 0x1A}},
        // ".dsr" speed change to 3: no record; the next stitch carries the bits.
        {StitchFormat::kDsr,
         {start, MakeStitchRecord(0, 0, kStitchFnSpeed, kStitchMoveStitch, 3), MakeStitchRecord(10, 5, -1, 0)},
         {1, 0x80, 0, 0, 1, 0x80 | 0x03, 10, 5}},
    };
    for (const Case& c : cases) {
        CStitchFile file;
        file.list = c.list;
        file.stampFixed = true;
        const auto b = file.Encode(c.format, "t");
        const std::size_t header =
            c.format == StitchFormat::kDsr ? kDsrHeaderSize : c.format == StitchFormat::kTbf ? kTbfHeaderSize : kDstHeaderSize;
        ASSERT_GE(b.size(), header);
        EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + static_cast<long>(header), b.end()), c.records)
            << static_cast<int>(c.format);
    }
}

TEST(StitchFileWrite, FailuresAreReportedAndLeaveNoFile) {
    const auto dir = StitchScratchDir();
    CStitchFile file;
    file.list.push_back(MakeStitchRecord(0, 0, kStitchFnNone, kStitchMoveStitch));
    EXPECT_EQ(file.Write((dir / "a.txt").string()), StitchWriteResult::kUnknownFormat);
    // A folder that is a plain file cannot hold the output, not even for root.
    StitchWriteBytes(dir / "plainfile", {1});
    EXPECT_EQ(file.Write((dir / "plainfile" / "a.dst").string()), StitchWriteResult::kCannotCreate);
    EXPECT_FALSE(StitchWriteMessage(StitchWriteResult::kCannotCreate, "x").empty());
    CStitchFile empty;
    EXPECT_EQ(empty.Write((dir / "empty.dst").string()), StitchWriteResult::kEmpty);
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.dst"));
    // A full device behind the name: the write fails after the file was
    // opened, and the failure is reported.
    if (std::filesystem::exists("/dev/full")) {
        const auto link = dir / "full.dst";
        std::filesystem::remove(link);
        std::filesystem::create_symlink("/dev/full", link);
        CStitchFile big;
        big.list.assign(5000, MakeStitchRecord(0, 0, kStitchFnNone, kStitchMoveStitch));
        EXPECT_EQ(big.Write(link.string()), StitchWriteResult::kWriteFailed);
    }
}
