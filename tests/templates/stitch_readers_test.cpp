#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/little_endian.h"
#include "stitch_test_support.h"
#include "templates/stitch/stitch_encoders.h"
#include "templates/stitch/stitch_generation.h"
#include "templates/stitch/stitch_preview.h"
#include "templates/stitch/stitch_read_passes.h"

namespace {

// A ".dst" file: header spaces with MX and MY, then the given records.
std::vector<std::uint8_t> DstBytes(const char* mx, const char* my, const std::vector<std::uint8_t>& records) {
    std::vector<std::uint8_t> b(kDstHeaderSize, ' ');
    std::memcpy(&b[94], "MX:", 3);
    std::memcpy(&b[97], mx, 6);
    std::memcpy(&b[104], "MY:", 3);
    std::memcpy(&b[107], my, 6);
    b.insert(b.end(), records.begin(), records.end());
    b.push_back(kStitchFileEnd);
    return b;
}

CStitchList DecodeStitchBytes(StitchFormat format, const std::vector<std::uint8_t>& bytes) {
    CStitchFile f;
    std::string error;
    EXPECT_TRUE(f.Decode(format, bytes, &error)) << error;
    return f.list;
}

}  // namespace

TEST(StitchReaders, DstStartsAtItsMxMyFields) {
    const CStitchList list = DecodeStitchBytes(StitchFormat::kDst, DstBytes("   +25", "   -40", {0, 0, 0x03}));
    ASSERT_EQ(list.size(), 1u);   // the 0x1A byte is no whole record
    EXPECT_DOUBLE_EQ(list[0].x, 25.0);
    EXPECT_DOUBLE_EQ(list[0].y, 40.0);
    EXPECT_EQ(list[0].GetMoveKind(), kStitchMoveZeroStitch);
}

TEST(StitchReaders, ThreeJumpsAfterAStitchMarkAThreadCutTwoDoNot) {
    std::vector<std::uint8_t> stitch = {0x01, 0, 0x03}, jump = {0x01, 0, 0x83};
    for (int jumps : {2, 3}) {
        std::vector<std::uint8_t> recs = stitch;
        for (int i = 0; i < jumps; ++i) recs.insert(recs.end(), jump.begin(), jump.end());
        recs.insert(recs.end(), stitch.begin(), stitch.end());
        const CStitchList list = DecodeStitchBytes(StitchFormat::kDst, DstBytes("     0", "     0", recs));
        ASSERT_GE(list.size(), 1u);
        EXPECT_EQ(list[0].GetSubKind() == kStitchSubCut, jumps == 3) << jumps;
    }
}

TEST(StitchReaders, DszNeedlePrefixReadsAsOneColourChange) {
    std::vector<std::uint8_t> b(kDstHeaderSize, ' ');
    for (std::uint8_t v : {0x00, 0x00, 0x80, 0x00, 0x00, 0x93, 0x00, 0x00, 0x89}) b.push_back(v);
    b.push_back(kStitchFileEnd);
    const CStitchList list = DecodeStitchBytes(StitchFormat::kDsz, b);
    int colours = 0;
    for (const CStitchRecord& r : list)
        if (r.IsColourChange()) {
            ++colours;
            EXPECT_EQ(r.GetValue(), 9);
        }
    EXPECT_EQ(colours, 1);
}

TEST(StitchReaders, DsrModesAndSpeedsComeBackAsRecords) {
    const CSewTemplateGroupList groups = {
        StitchGroup(kSewGroupSewing, 0, {{0, 0, 0}, {1, 0, 3}}),
        StitchGroup(kSewGroupLaser, kSewNeedleLaser, {{5, 0, 0}, {6, 0, 0}}),
    };
    CStitchFile file;
    BuildStitchList(".dsr", 3, groups, file.origin, file.list);
    file.stampFixed = true;
    const CStitchList list = DecodeStitchBytes(StitchFormat::kDsr, file.Encode(StitchFormat::kDsr, "m"));
    std::vector<int> functions;
    for (const CStitchRecord& r : list)
        if (r.GetFunction() != kStitchFnNone) functions.push_back(r.GetFunction() * 10 + (r.GetValue() + 1) % 10);
    // speed 3, laser begin, laser end (speed 3 again as its value), end.
    ASSERT_GE(functions.size(), 3u);
    EXPECT_EQ(functions[0], 94);
    EXPECT_EQ(functions[1] / 10, kStitchFnLaserBegin);
    EXPECT_EQ(functions[2] / 10, kStitchFnLaserEnd);
    EXPECT_EQ(functions.back() / 10, kStitchFnEnd);
}

TEST(StitchReadPasses, SequinEjectsAtOnePlaceAreMerged) {
    CStitchList list(3);
    for (CStitchRecord& r : list) {
        r.SetSubKind(kStitchSubSequin);
        r.SetCount(1);
    }
    list[2].x = 5;
    MergeSequinEjects(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].GetCount(), 2);
    EXPECT_EQ(list[1].GetCount(), 1);
}

TEST(StitchReaders, DamagedFilesGiveErrors) {
    struct Case {
        const char* what;
        StitchFormat format;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> dsr(kDsrHeaderSize + 8, 0);
    Put32(&dsr[0], 0x01000000);
    std::vector<std::uint8_t> dsrHugeOffset = dsr, dsrNegativeOffset = dsr, dsrBadTag = dsr;
    Put32(&dsrHugeOffset[16], 0x7FFFFFFF);
    Put32(&dsrNegativeOffset[16], 0xFFFFFFF0);
    Put32(&dsrBadTag[16], kDsrHeaderSize);
    dsrBadTag[3] = 2;
    const Case cases[] = {
        {"empty dst", StitchFormat::kDst, {}},
        {"dst header only", StitchFormat::kDst, std::vector<std::uint8_t>(515, ' ')},
        {"tbf header only", StitchFormat::kTbf, std::vector<std::uint8_t>(1538, ' ')},
        {"dsr short", StitchFormat::kDsr, std::vector<std::uint8_t>(40, 0)},
        {"dsr huge offset", StitchFormat::kDsr, dsrHugeOffset},
        {"dsr negative offset", StitchFormat::kDsr, dsrNegativeOffset},
        {"dsr bad tag", StitchFormat::kDsr, dsrBadTag},
    };
    for (const Case& c : cases) {
        CStitchFile f;
        f.list.push_back(CStitchRecord());
        std::string error;
        EXPECT_FALSE(f.Decode(c.format, c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(f.list.size(), 1u) << c.what;   // unchanged
    }
    CStitchFile missing;
    EXPECT_FALSE(missing.Read((StitchScratchDir() / "missing.dst").string()));
    StitchWriteBytes(StitchScratchDir() / "huge.dsb", std::vector<std::uint8_t>(kStitchFileMaxBytes + 1, 0x80));
    EXPECT_FALSE(missing.Read((StitchScratchDir() / "huge.dsb").string()));
    std::filesystem::remove(StitchScratchDir() / "huge.dsb");
}

// Truncated, flipped and overwritten versions of every golden file: each
// read ends with a result, never a crash (the sanitizer build checks).
TEST(StitchReaders, MutatedFilesNeverCrash) {
    std::mt19937 rng(22);
    for (const char* ext : {".dsr", ".dst", ".dsb", ".dsz", ".tbf"}) {
        const auto golden = StitchReadBytes(std::filesystem::path(QMKVT_TEST_DATA) / ("stitch_fixture" + std::string(ext)));
        ASSERT_FALSE(golden.empty()) << ext;
        const StitchFormat format = StitchFormatOfPath(ext);
        for (std::size_t cut = 0; cut < golden.size(); cut += 7) {
            CStitchFile f;
            f.Decode(format, std::vector<std::uint8_t>(golden.begin(), golden.begin() + static_cast<long>(cut)));
        }
        for (int round = 0; round < 300; ++round) {
            std::vector<std::uint8_t> b = golden;
            for (int k = 0; k < 6; ++k) b[rng() % b.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
            if (round % 3 == 0) Put32(&b[4 * (rng() % 20)], 0x7FFFFFFF - rng() % 3);   // huge counts and offsets
            if (round % 5 == 0) std::memset(&b[97], '9', 16);                          // huge MX, MY
            CStitchFile f;
            f.Decode(format, b);
            for (const CStitchRecord& r : f.list) {
                ASSERT_TRUE(r.x == r.x && r.y == r.y) << ext;
            }
            const CStitchPreviewPlan plan = PlanStitchPreview(f.list, 150);
            ASSERT_LE(plan.width, kStitchPreviewMaxSide);
        }
        // Every byte value after a colour change (sequin sizes from values).
        for (int v = 0; v < 256; ++v) {
            std::vector<std::uint8_t> b = golden;
            for (std::size_t at = golden.size() / 2; at + 3 < b.size(); at += 3) b[at + 2] = static_cast<std::uint8_t>(v);
            CStitchFile f;
            f.Decode(format, b);
        }
    }
}
