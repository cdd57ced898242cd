// Random and half-valid byte streams read as a random mix of values: every
// read either succeeds or throws CArchiveException; nothing else escapes and
// nothing crashes (the sanitizer build runs this too).
#include "platform/archive.h"

#include <fstream>
#include <random>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Pieces that steer the reader into its deeper paths: string prefixes of
// every form, the UTF-16 marker, counts, local code page text.
const Bytes kPieces[] = {
    {0xFF, 0xFE, 0xFF},
    {0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
    {0xFF, 0xFD, 0xFF},
    {0x04, 0xD6, 0xBD, 0xD1, 0xF9},
    {0x02, 0x81, 0x20},
    {0x03, 0x00, 0x00, 0x00},
    {0xFF, 0xFF, 0xFF, 0xFF},
    {0x20, 'F', 'a', 'c', 'e'},
};

Bytes RandomStream(std::mt19937& random) {
    Bytes bytes;
    const std::size_t parts = random() % 8;
    for (std::size_t i = 0; i < parts; ++i) {
        if (random() % 3 == 0) {
            const Bytes& piece = kPieces[random() % std::size(kPieces)];
            bytes.insert(bytes.end(), piece.begin(), piece.end());
        } else {
            const std::size_t n = random() % 16;
            for (std::size_t k = 0; k < n; ++k) bytes.push_back(static_cast<std::uint8_t>(random()));
        }
    }
    return bytes;
}

void RandomRead(CArchive& ar, std::mt19937& random) {
    switch (random() % 14) {
    case 0: { std::int32_t v; ar >> v; break; }
    case 1: { std::uint32_t v; ar >> v; break; }
    case 2: { std::uint8_t v; ar >> v; break; }
    case 3: { float v; ar >> v; break; }
    case 4: { double v; ar >> v; break; }
    case 5: { CPoint v; ar >> v; break; }
    case 6:
    case 7: {
        std::string s;
        ar >> s;
        // Always well-formed UTF-8: it survives the trip to the local code page.
        EXPECT_EQ(LocalToUtf8(Utf8ToLocal(s)), s);
        break;
    }
    case 8: { ar.ReadRawString(); break; }
    case 9: {
        LOGFONT f;
        ar >> f;
        // A damaged name may hold U+FFFD, four bytes in the local code page;
        // written back it still takes at most 31 bytes.
        Bytes out;
        CArchive(out, CArchive::store) << f;
        EXPECT_LE(out.at(28), 31u);
        break;
    }
    case 10: { ar.ReadCount(1 + random() % 16); break; }
    case 11: { std::uint8_t block[32]; ar.Read(block, random() % sizeof block); break; }
    case 12: { std::uint8_t block[32]; ar.ReadExact(block, random() % sizeof block); break; }
    case 13: { ar.Seek(random() % (ar.GetLength() + 3)); break; }
    }
}

void ReadAtRandom(CArchive& ar, std::mt19937& random) {
    const int reads = 1 + static_cast<int>(random() % 20);
    try {
        for (int i = 0; i < reads; ++i) RandomRead(ar, random);
    } catch (const CArchiveException&) {
        // The one way a damaged stream may end a read.
    } catch (const std::exception& e) {
        ADD_FAILURE() << "unexpected exception: " << e.what();
    }
}

TEST(ArchiveFuzzTest, RandomStreamsFailOnlyWithArchiveExceptions) {
    std::mt19937 random(7031);
    for (int round = 0; round < 20000; ++round) {
        const Bytes bytes = RandomStream(random);
        CArchive ar(bytes.data(), bytes.size());
        ReadAtRandom(ar, random);
    }
}

TEST(ArchiveFuzzTest, RandomFilesFailOnlyWithArchiveExceptions) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("qmkvt-archive-fuzz-" + std::to_string(::getpid()) + ".bin");
    std::mt19937 random(1301);
    for (int round = 0; round < 300; ++round) {
        const Bytes bytes = RandomStream(random);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        CArchive ar(path, CArchive::load);
        ASSERT_TRUE(ar.IsOpen());
        ReadAtRandom(ar, random);
    }
    std::filesystem::remove(path);
}

}  // namespace
