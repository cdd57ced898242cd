#include "platform/archive.h"

#include <climits>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

std::optional<CArchiveException::Cause> CauseOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CArchiveException& e) {
        return e.cause();
    }
    return std::nullopt;
}

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("qmkvt-archive-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path File(const std::string& name) const { return m_dir / name; }

    // Writes with the given function, in a file or in memory, and returns the bytes.
    Bytes Store(bool toFile, const std::function<void(CArchive&)>& write) {
        if (!toFile) {
            Bytes bytes;
            CArchive ar(bytes, CArchive::store);
            write(ar);
            ar.Close();
            return bytes;
        }
        const fs::path path = File("stored.bin");
        {
            CArchive ar(path, CArchive::store);
            EXPECT_TRUE(ar.IsOpen());
            write(ar);
            ar.Close();
        }
        return ReadFile(path);
    }

    // Reads the bytes back with the given function, from a file or from memory.
    void Load(bool fromFile, const Bytes& bytes, const std::function<void(CArchive&)>& read) {
        if (!fromFile) {
            CArchive ar(bytes.data(), bytes.size());
            read(ar);
            return;
        }
        const fs::path path = File("loaded.bin");
        WriteFile(path, bytes);
        CArchive ar(path, CArchive::load);
        ASSERT_TRUE(ar.IsOpen());
        read(ar);
    }

    fs::path m_dir;
};

// --- string prefixes -----------------------------------------------------------

struct PrefixCase {
    std::size_t length;
    Bytes prefix;
};

const PrefixCase kPrefixCases[] = {
    {0, {0x00}},
    {1, {0x01}},
    {254, {0xFE}},
    {255, {0xFF, 0xFF, 0x00}},
    {65533, {0xFF, 0xFD, 0xFF}},
    {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},   // 0xFFFE as a word would mean UTF-16
    {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
    {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
};

TEST_F(ArchiveTest, StringPrefixes) {
    for (const auto& c : kPrefixCases) {
        std::string text(c.length, 'q');
        for (std::size_t i = 0; i < text.size(); i += 7) text[i] = static_cast<char>('a' + i % 26);
        for (bool file : {false, true}) {
            const Bytes bytes = Store(file, [&](CArchive& ar) { ar << text; });
            ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
            EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix) << c.length;
            Load(!file, bytes, [&](CArchive& ar) {
                std::string back;
                ar >> back;
                EXPECT_EQ(back, text) << c.length;
                EXPECT_EQ(ar.BytesLeft(), 0u);
            });
            // The raw variant frames the same way.
            EXPECT_EQ(Store(false, [&](CArchive& ar) { ar.WriteRawString(text); }), bytes);
        }
    }
}

TEST_F(ArchiveTest, EmptyStringIsOneZeroByte) {
    EXPECT_EQ(Store(false, [](CArchive& ar) { ar << ""; }), Bytes{0x00});
    EXPECT_EQ(Store(false, [](CArchive& ar) { ar << std::string(); }), Bytes{0x00});
}

// --- exact bytes ---------------------------------------------------------------

TEST_F(ArchiveTest, LittleEndianBytes) {
    const struct {
        const char* name;
        std::function<void(CArchive&)> write;
        Bytes bytes;
    } cases[] = {
        {"int tag", [](CArchive& ar) { ar << std::int32_t{0x514D4754}; }, {0x54, 0x47, 0x4D, 0x51}},
        {"int -1", [](CArchive& ar) { ar << std::int32_t{-1}; }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"int min", [](CArchive& ar) { ar << std::numeric_limits<std::int32_t>::min(); }, {0x00, 0x00, 0x00, 0x80}},
        {"dword", [](CArchive& ar) { ar << std::uint32_t{0xAA456E64}; }, {0x64, 0x6E, 0x45, 0xAA}},
        {"byte", [](CArchive& ar) { ar << std::uint8_t{0xAB}; }, {0xAB}},
        {"float", [](CArchive& ar) { ar << 1.0f; }, {0x00, 0x00, 0x80, 0x3F}},
        {"double", [](CArchive& ar) { ar << 1.0; }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"double -2.5", [](CArchive& ar) { ar << -2.5; }, {0, 0, 0, 0, 0, 0, 0x04, 0xC0}},
        {"point", [](CArchive& ar) { ar << CPoint(1, -2); }, {0x01, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"string 纸样", [](CArchive& ar) { ar << "纸样"; }, {0x04, 0xD6, 0xBD, 0xD1, 0xF9}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Store(false, c.write), c.bytes) << c.name;
        EXPECT_EQ(Store(true, c.write), c.bytes) << c.name;
    }
}

// --- round trips ---------------------------------------------------------------

LOGFONT SampleFont() {
    LOGFONT f;
    f.lfHeight = -240;
    f.lfWidth = 3;
    f.lfEscapement = 900;
    f.lfOrientation = -900;
    f.lfWeight = FW_BOLD;
    f.lfItalic = 1;
    f.lfUnderline = 0;
    f.lfStrikeOut = 1;
    f.lfCharSet = GB2312_CHARSET;
    f.lfOutPrecision = 3;
    f.lfClipPrecision = 2;
    f.lfQuality = 255;
    f.lfPitchAndFamily = 0x31;
    f.lfFaceName = "宋体";
    return f;
}

const std::string kLongChinese = [] {
    std::string s;
    for (int i = 0; i < 150; ++i) s += "显示辅助线";   // 1500 bytes in GB18030
    return s;
}();

// Every kind of value, with the edges of its range.
void WriteSample(CArchive& ar) {
    ar << std::int32_t{0} << std::numeric_limits<std::int32_t>::min() << std::numeric_limits<std::int32_t>::max();
    ar << std::uint32_t{0xFFFFFFFF} << std::uint8_t{0} << std::uint8_t{255};
    ar << 3.25f << -0.0f << std::numeric_limits<float>::infinity();
    ar << 1e-310 << -123456.789 << std::numeric_limits<double>::quiet_NaN();
    ar << CPoint(-2147483647 - 1, 2147483647) << CPoint();
    ar << "" << "Start" << "纸样" << kLongChinese << std::string(300, 'w');
    ar << SampleFont();
    ar.WriteRawString("\xD6\xBD");
    std::int32_t count = 3;
    ar << count;
    for (int i = 0; i < count; ++i) ar << CPoint(i, -i);
    ar.Write("End", 3);
}

void ReadSample(CArchive& ar) {
    std::int32_t i0, i1, i2;
    std::uint32_t u;
    std::uint8_t b0, b1;
    float f0, f1, f2;
    double d0, d1, d2;
    CPoint p0, p1;
    std::string s0, s1, s2, s3, s4;
    LOGFONT font;
    ar >> i0 >> i1 >> i2 >> u >> b0 >> b1 >> f0 >> f1 >> f2 >> d0 >> d1 >> d2 >> p0 >> p1;
    ar >> s0 >> s1 >> s2 >> s3 >> s4 >> font;
    const std::string raw = ar.ReadRawString();
    const std::int32_t count = ar.ReadCount(8);
    std::vector<CPoint> points(static_cast<std::size_t>(count));
    for (auto& p : points) ar >> p;
    char end[3];
    ar.ReadExact(end, 3);

    EXPECT_EQ(i0, 0);
    EXPECT_EQ(i1, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(i2, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(u, 0xFFFFFFFFu);
    EXPECT_EQ(b0, 0);
    EXPECT_EQ(b1, 255);
    EXPECT_EQ(f0, 3.25f);
    EXPECT_TRUE(f1 == 0.0f && std::signbit(f1));
    EXPECT_EQ(f2, std::numeric_limits<float>::infinity());
    EXPECT_EQ(d0, 1e-310);
    EXPECT_EQ(d1, -123456.789);
    EXPECT_TRUE(std::isnan(d2));
    EXPECT_EQ(p0, CPoint(-2147483647 - 1, 2147483647));
    EXPECT_EQ(p1, CPoint());
    EXPECT_EQ(s0, "");
    EXPECT_EQ(s1, "Start");
    EXPECT_EQ(s2, "纸样");
    EXPECT_EQ(s3, kLongChinese);
    EXPECT_EQ(s4, std::string(300, 'w'));
    EXPECT_EQ(font, SampleFont());
    EXPECT_EQ(raw, "\xD6\xBD");
    ASSERT_EQ(count, 3);
    for (int i = 0; i < count; ++i) EXPECT_EQ(points[i], CPoint(i, -i));
    EXPECT_EQ(std::string(end, 3), "End");
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST_F(ArchiveTest, RoundTripsBetweenFileAndMemory) {
    const Bytes fromMemory = Store(false, WriteSample);
    const Bytes fromFile = Store(true, WriteSample);
    EXPECT_EQ(fromMemory, fromFile);
    for (bool file : {false, true}) Load(file, fromMemory, ReadSample);
    // A vector opened for loading reads from its start.
    Bytes copy = fromFile;
    CArchive ar(copy, CArchive::load);
    ReadSample(ar);
}

TEST_F(ArchiveTest, MemoryStoreAppendsToTheBuffer) {
    Bytes bytes = {0xAA, 0xBB};
    CArchive ar(bytes, CArchive::store);
    EXPECT_EQ(ar.GetPosition(), 2u);
    ar << std::uint8_t{0xCC};
    EXPECT_EQ(bytes, (Bytes{0xAA, 0xBB, 0xCC}));
}

TEST_F(ArchiveTest, LargeFileCrossesBufferBoundaries) {
    const fs::path path = File("large.bin");
    constexpr int kCount = 300000;
    {
        CArchive ar(path, CArchive::store);
        for (int i = 0; i < kCount; ++i) {
            ar << i;
            if (i % 50000 == 0) {
                Bytes block(70000, static_cast<std::uint8_t>(i));
                ar.Write(block.data(), block.size());   // larger than the buffer
            }
        }
        ar.Close();
    }
    CArchive ar(path, CArchive::load);
    EXPECT_EQ(ar.GetLength(), kCount * 4u + 6 * 70000u);
    for (int i = 0; i < kCount; ++i) {
        std::int32_t v;
        ar >> v;
        ASSERT_EQ(v, i);
        if (i % 50000 == 0) {
            Bytes block(70000);
            ASSERT_EQ(ar.Read(block.data(), block.size()), block.size());
            EXPECT_EQ(block, Bytes(70000, static_cast<std::uint8_t>(i)));
        }
    }
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

// --- Chinese text and bad bytes ----------------------------------------------------

TEST_F(ArchiveTest, ChineseTextGoesThroughTheLocalCodePage) {
    for (bool file : {false, true}) {
        const Bytes bytes = Store(file, [](CArchive& ar) { ar << "纸样" << "显示辅助线"; });
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), (Bytes{0x04, 0xD6, 0xBD, 0xD1, 0xF9}));
        Load(file, bytes, [](CArchive& ar) {
            std::string a, b;
            ar >> a >> b;
            EXPECT_EQ(a, "纸样");
            EXPECT_EQ(b, "显示辅助线");
        });
        Load(file, bytes, [](CArchive& ar) {
            EXPECT_EQ(ar.ReadRawString(), "\xD6\xBD\xD1\xF9");
            EXPECT_EQ(ar.ReadRawString(), Utf8ToLocal("显示辅助线"));
        });
    }
}

TEST_F(ArchiveTest, RawStringsAreNotConverted) {
    const Bytes bytes = Store(false, [](CArchive& ar) { ar.WriteRawString("\x81\x20\xFF"); });
    EXPECT_EQ(bytes, (Bytes{0x03, 0x81, 0x20, 0xFF}));
    CArchive ar(bytes.data(), bytes.size());
    EXPECT_EQ(ar.ReadRawString(), "\x81\x20\xFF");
}

TEST_F(ArchiveTest, UndecodableBytesReadAsReplacementCharacters) {
    const Bytes bytes = {0x02, 0x81, 0x20, 0x01, 0xFF, 0x05, 'a', 0xD6, 0xBD, 0x80, 'z'};
    CArchive ar(bytes.data(), bytes.size());
    std::string a, b, c;
    ar >> a >> b >> c;
    EXPECT_EQ(a, "\xEF\xBF\xBD ");
    EXPECT_EQ(b, "\xEF\xBF\xBD");
    EXPECT_EQ(c, "a纸\xEF\xBF\xBDz");
}

TEST_F(ArchiveTest, Utf16StringsAreRead) {
    Bytes shortText = {0xFF, 0xFE, 0xFF, 0x02, 0xB8, 0x7E, 0x37, 0x68};
    Bytes longText = {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};   // 300 code units
    for (int i = 0; i < 150; ++i) longText.insert(longText.end(), {0xB8, 0x7E, 0x37, 0x68});
    Bytes wideLength = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 'A', 0x00};
    std::string longExpected;
    for (int i = 0; i < 150; ++i) longExpected += "纸样";
    const struct {
        Bytes bytes;
        std::string utf8;
    } cases[] = {
        {shortText, "纸样"},
        {longText, longExpected},
        {wideLength, "A"},
        {{0xFF, 0xFE, 0xFF, 0x00}, ""},
    };
    for (const auto& c : cases) {
        Bytes bytes = c.bytes;
        bytes.push_back(0x7B);
        CArchive ar(bytes.data(), bytes.size());
        std::string text;
        std::uint8_t next;
        ar >> text >> next;
        EXPECT_EQ(text, c.utf8);
        EXPECT_EQ(next, 0x7B);
        CArchive raw(bytes.data(), bytes.size());
        EXPECT_EQ(raw.ReadRawString(), Utf8ToLocal(c.utf8));   // handed out in the local code page
    }
    // The code unit count is checked against the bytes left, two per unit.
    const Bytes tooShort = {0xFF, 0xFE, 0xFF, 0x03, 'A', 0, 'B', 0, 'C'};
    CArchive ar(tooShort.data(), tooShort.size());
    std::string text;
    EXPECT_EQ(CauseOf([&] { ar >> text; }), CArchiveException::badCount);
}

// --- damaged streams -----------------------------------------------------------

TEST_F(ArchiveTest, EveryTruncationThrows) {
    const Bytes full = Store(false, WriteSample);
    for (std::size_t size = 0; size < full.size(); ++size) {
        const Bytes part(full.begin(), full.begin() + size);
        const auto check = [&](CArchive& ar) {
            const auto cause = CauseOf([&] { ReadSample(ar); });
            ASSERT_TRUE(cause.has_value()) << size;
            EXPECT_TRUE(*cause == CArchiveException::endOfFile || *cause == CArchiveException::badCount) << size;
        };
        Load(false, part, check);
        if (size % 11 == 0) Load(true, part, check);
    }
}

TEST_F(ArchiveTest, HugeStringLengthFailsFast) {
    const Bytes bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'};
    for (bool file : {false, true}) {
        Load(file, bytes, [](CArchive& ar) {
            const auto start = std::chrono::steady_clock::now();
            std::string text;
            EXPECT_EQ(CauseOf([&] { ar >> text; }), CArchiveException::badCount);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        });
    }
    const Bytes maxLength = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    CArchive ar(maxLength.data(), maxLength.size());
    EXPECT_EQ(CauseOf([&] { ar.ReadRawString(); }), CArchiveException::badCount);
}

TEST_F(ArchiveTest, ReadCountChecksTheBytesLeft) {
    const struct {
        std::int32_t count;
        std::size_t itemBytes;
        std::size_t bytesAfter;
        bool ok;
    } cases[] = {
        {0, 8, 0, true},
        {3, 8, 24, true},
        {3, 8, 23, false},
        {-1, 1, 100, false},
        {std::numeric_limits<std::int32_t>::max(), 4, 100, false},
        {5, 0, 5, true},   // an item takes at least one byte
        {6, 0, 5, false},
    };
    for (const auto& c : cases) {
        Bytes bytes = Store(false, [&](CArchive& ar) { ar << c.count; });
        bytes.resize(bytes.size() + c.bytesAfter);
        CArchive ar(bytes.data(), bytes.size());
        std::int32_t count = -99;
        const auto cause = CauseOf([&] { count = ar.ReadCount(c.itemBytes); });
        if (c.ok) {
            EXPECT_FALSE(cause.has_value()) << c.count;
            EXPECT_EQ(count, c.count);
        } else {
            EXPECT_EQ(cause, CArchiveException::badCount) << c.count;
        }
    }
}

TEST_F(ArchiveTest, ShortReads) {
    const Bytes bytes = {1, 2, 3};
    CArchive ar(bytes.data(), bytes.size());
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(ar.Read(buffer, 2), 2u);
    EXPECT_EQ(ar.Read(buffer, 8), 1u);
    EXPECT_EQ(ar.Read(buffer, 8), 0u);
    ar.Seek(1);
    EXPECT_EQ(CauseOf([&] { ar.ReadExact(buffer, 3); }), CArchiveException::endOfFile);
    std::int32_t v = 7;
    ar.Seek(0);
    EXPECT_EQ(CauseOf([&] { ar >> v; }), CArchiveException::endOfFile);
    EXPECT_EQ(v, 7);   // a failed read leaves the target alone
}

// --- font record -----------------------------------------------------------------

TEST_F(ArchiveTest, FaceNameIsCutOnACharacterBoundary) {
    const struct {
        std::string name;
        std::string stored;   // UTF-8 of what comes back
    } cases[] = {
        {"Arial", "Arial"},
        {std::string(31, 'F'), std::string(31, 'F')},
        {std::string(40, 'F'), std::string(31, 'F')},
        // 16 characters of two bytes: 31 would end in half a character.
        {"微软雅黑微软雅黑微软雅黑微软雅黑", "微软雅黑微软雅黑微软雅黑微软雅"},
        {"A微软雅黑微软雅黑微软雅黑微软雅黑", "A微软雅黑微软雅黑微软雅黑微软雅"},
    };
    for (const auto& c : cases) {
        LOGFONT font = SampleFont();
        font.lfFaceName = c.name;
        const Bytes bytes = Store(false, [&](CArchive& ar) { ar << font; });
        const std::string local = Utf8ToLocal(c.stored);
        ASSERT_EQ(bytes.size(), 28 + 1 + local.size()) << c.name;
        EXPECT_EQ(bytes[28], local.size());
        CArchive ar(bytes.data(), bytes.size());
        LOGFONT back;
        ar >> back;
        EXPECT_EQ(back.lfFaceName, c.stored);
        EXPECT_EQ(back.lfHeight, font.lfHeight);
        EXPECT_EQ(back.lfPitchAndFamily, font.lfPitchAndFamily);
    }
}

TEST_F(ArchiveTest, LongStoredFaceNameIsCutWhenRead) {
    for (const std::string& name : {std::string(45, 'G'), Utf8ToLocal("微软雅黑微软雅黑微软雅黑微软雅黑微软雅黑")}) {
        Bytes bytes = Store(false, [](CArchive& ar) { ar << SampleFont(); });
        bytes.resize(28);
        const Bytes tail = Store(false, [&](CArchive& ar) { ar.WriteRawString(name); });
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        CArchive ar(bytes.data(), bytes.size());
        LOGFONT back;
        ar >> back;
        const std::string local = Utf8ToLocal(back.lfFaceName);
        EXPECT_LE(local.size(), 31u);
        EXPECT_GE(local.size(), 30u);
        EXPECT_EQ(local, name.substr(0, local.size()));
    }
}

// --- position ----------------------------------------------------------------------

TEST_F(ArchiveTest, SeekAndPosition) {
    for (bool file : {false, true}) {
        const Bytes bytes = Store(file, [](CArchive& ar) {
            ar << std::int32_t{1} << std::int32_t{2} << std::int32_t{3};
            EXPECT_EQ(ar.GetPosition(), 12u);
            EXPECT_EQ(ar.GetLength(), 12u);
            ar.Seek(4);
            ar << std::int32_t{20};
            EXPECT_EQ(ar.GetPosition(), 8u);
            EXPECT_EQ(ar.GetLength(), 12u);
            ar.Flush();
            ar.SeekToEnd();
            EXPECT_EQ(ar.GetPosition(), 12u);
            ar << std::uint8_t{9};
            EXPECT_EQ(CauseOf([&] { ar.Seek(14); }), CArchiveException::badSeek);
        });
        EXPECT_EQ(bytes, (Bytes{1, 0, 0, 0, 20, 0, 0, 0, 3, 0, 0, 0, 9}));
        Load(file, bytes, [](CArchive& ar) {
            EXPECT_EQ(ar.GetLength(), 13u);
            ar.Seek(8);
            std::int32_t v;
            ar >> v;
            EXPECT_EQ(v, 3);
            ar.Seek(4);
            ar >> v;
            EXPECT_EQ(v, 20);
            ar.SeekToEnd();
            EXPECT_EQ(ar.BytesLeft(), 0u);
            EXPECT_EQ(CauseOf([&] { ar.Seek(14); }), CArchiveException::badSeek);
        });
    }
}

TEST_F(ArchiveTest, SeeksFarInABigFile) {
    const fs::path path = File("seek.bin");
    {
        CArchive ar(path, CArchive::store);
        for (int i = 0; i < 100000; ++i) ar << i;
    }
    CArchive ar(path, CArchive::load);
    for (int i : {99999, 0, 50000, 16383, 16384, 77777, 99999}) {
        ar.Seek(4u * i);
        std::int32_t v;
        ar >> v;
        EXPECT_EQ(v, i);
    }
}

// --- opening, closing, misuse, failures --------------------------------------------

TEST_F(ArchiveTest, MissingFileIsNotOpen) {
    CArchive ar(File("missing.bin"), CArchive::load);
    EXPECT_FALSE(ar.IsOpen());
    std::int32_t v;
    EXPECT_EQ(CauseOf([&] { ar >> v; }), CArchiveException::notOpen);
    EXPECT_EQ(CauseOf([&] { ar.GetPosition(); }), CArchiveException::notOpen);
    CArchive dir(m_dir, CArchive::load);
    EXPECT_FALSE(dir.IsOpen());
    CArchive nowhere(File("no/such/folder.bin"), CArchive::store);
    EXPECT_FALSE(nowhere.IsOpen());
}

TEST_F(ArchiveTest, ClosedArchiveRefusesWork) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    ar << std::int32_t{1};
    ar.Close();
    EXPECT_FALSE(ar.IsOpen());
    ar.Close();   // twice does nothing
    EXPECT_EQ(CauseOf([&] { ar << std::int32_t{2}; }), CArchiveException::notOpen);
    EXPECT_EQ(CauseOf([&] { ar.Flush(); }), CArchiveException::notOpen);
    EXPECT_EQ(bytes.size(), 4u);
}

TEST_F(ArchiveTest, WrongDirectionThrows) {
    Bytes bytes = {1, 2, 3, 4};
    CArchive loading(bytes, CArchive::load);
    EXPECT_EQ(CauseOf([&] { loading << std::int32_t{1}; }), CArchiveException::writeFailed);
    CArchive storing(bytes, CArchive::store);
    std::int32_t v;
    EXPECT_EQ(CauseOf([&] { storing >> v; }), CArchiveException::endOfFile);
}

TEST_F(ArchiveTest, FullDeviceReportsTheFailure) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    {
        // Small writes wait in the buffer; Flush hands them over and fails.
        CArchive ar("/dev/full", CArchive::store);
        ASSERT_TRUE(ar.IsOpen());
        ar << std::int32_t{1} << "text";
        EXPECT_EQ(CauseOf([&] { ar.Flush(); }), CArchiveException::writeFailed);
        // The failure stays: a later write and the close report it again.
        EXPECT_EQ(CauseOf([&] { ar << std::int32_t{2}; }), CArchiveException::writeFailed);
        EXPECT_EQ(CauseOf([&] { ar.Close(); }), CArchiveException::writeFailed);
        EXPECT_FALSE(ar.IsOpen());
    }
    {
        CArchive ar("/dev/full", CArchive::store);
        ar << std::int32_t{1};
        EXPECT_EQ(CauseOf([&] { ar.Close(); }), CArchiveException::writeFailed);
    }
    {
        CArchive ar("/dev/full", CArchive::store);
        const Bytes block(1 << 20, 0x55);
        EXPECT_EQ(CauseOf([&] { ar.Write(block.data(), block.size()); }), CArchiveException::writeFailed);
    }
    {
        // The destructor swallows the failure of its own close.
        CArchive ar("/dev/full", CArchive::store);
        ar << 1.0;
    }
}

}  // namespace

// A damaged font record cannot carry sizes or angles that overflow the
// layout of its text: they are brought into range as they are read.
TEST_F(ArchiveTest, FontFieldsAreBroughtIntoRangeWhenRead) {
    constexpr std::int32_t kExtent = CArchive::kMaxFontExtent;
    struct Case { std::int32_t stored, extent, angle, weight; } cases[] = {
        {INT_MAX, kExtent, INT_MAX % 3600, 1000},
        {INT_MIN, -kExtent, INT_MIN % 3600, 0},
        {-240, -240, -240, 0},
        {3599, 3599, 3599, 1000},
        {3600, 3600, 0, 1000},
        {700, 700, 700, 700},
    };
    for (const Case& c : cases) {
        LOGFONT f = SampleFont();
        f.lfHeight = f.lfWidth = f.lfEscapement = f.lfOrientation = f.lfWeight = c.stored;
        const Bytes bytes = Store(false, [&](CArchive& ar) { ar << f; });
        CArchive ar(bytes.data(), bytes.size());
        LOGFONT back;
        ar >> back;
        EXPECT_EQ(back.lfHeight, c.extent) << c.stored;
        EXPECT_EQ(back.lfWidth, c.extent) << c.stored;
        EXPECT_EQ(back.lfEscapement, c.angle) << c.stored;
        EXPECT_EQ(back.lfOrientation, c.angle) << c.stored;
        EXPECT_EQ(back.lfWeight, c.weight) << c.stored;
    }
}

TEST_F(ArchiveTest, PointsOutsideTheLimitThrow) {
    const Bytes bytes = Store(false, [](CArchive& ar) { ar << CPoint(100, -100) << CPoint(101, 0) << CPoint(0, INT_MIN); });
    CArchive ar(bytes.data(), bytes.size());
    ar.SetPointLimit(100);
    CPoint p;
    ar >> p;
    EXPECT_EQ(p, CPoint(100, -100));
    try {
        ar >> p;
        FAIL() << "a point beyond the limit was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.cause(), CArchiveException::badValue);
    }
    ar.SetPointLimit(0);
    ar >> p;
    EXPECT_EQ(p, CPoint(0, INT_MIN));
}
