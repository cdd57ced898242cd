// Altered copies of every fixture kind give an error or a style, never a
// crash, a hang or runaway allocation. QMKVT_MUTATIONS sets the number of
// copies per kind (10000; 1000 under the sanitizers unless set); a kind of
// several files shares its copies among them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "exchange/gerber/gerber_import.h"
#include "exchange/hpgl/hpgl_pieces.h"
#include "gerber/gerber_fixture.h"
#include "model/style.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultMutations = 1000;
constexpr bool kUnderSanitizer = true;
#else
constexpr int kDefaultMutations = 10000;
constexpr bool kUnderSanitizer = false;
#endif

int FixtureMutationCount() {
    const char* env = std::getenv("QMKVT_MUTATIONS");
    const int n = env ? std::atoi(env) : kDefaultMutations;
    return n > 0 ? n : kDefaultMutations;
}

// Caps the address space so that a runaway allocation fails the test
// instead of the machine (the sanitizers need their own large mappings).
void LimitMutationMemory() {
    if (kUnderSanitizer) return;
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(6) << 30;
    setrlimit(RLIMIT_AS, &limit);
}

using Bytes = std::vector<std::uint8_t>;

Bytes MutateFixtureBytes(const Bytes& source, std::mt19937& gen) {
    Bytes b = source;
    const int edits = 1 + static_cast<int>(gen() % 4);
    for (int e = 0; e < edits && !b.empty(); ++e) {
        const std::size_t at = gen() % b.size();
        switch (gen() % 7) {
        case 0: b[at] ^= static_cast<std::uint8_t>(1u << (gen() % 8)); break;
        case 1: b[at] = static_cast<std::uint8_t>(gen()); break;
        case 2: b[at] = (gen() % 2) ? 0xFF : 0x00; break;
        case 3: b.resize(at); break;
        case 4: b.insert(b.begin() + at, static_cast<std::uint8_t>(gen())); break;
        case 5: b.erase(b.begin() + at); break;
        default: {
            const std::size_t len = std::min<std::size_t>(b.size() - at, 1 + gen() % 64);
            const Bytes chunk(b.begin() + at, b.begin() + at + len);
            b.insert(b.begin() + gen() % b.size(), chunk.begin(), chunk.end());
            break;
        }
        }
    }
    return b;
}

Bytes ReadMutationSource(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PlotGerberMutationTest : public ::testing::Test {
protected:
    void SetUp() override {
        LimitMutationMemory();
        m_dir = fs::temp_directory_path() / ("qmkvt-mutation-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes each altered copy in place of the file and reads the source.
    template <class ReadFn>
    void Run(const fs::path& file, const Bytes& original, unsigned seed, ReadFn read, int share = 1) {
        std::mt19937 gen(seed);
        int read_ok = 0;
        for (int i = 0; i < FixtureMutationCount() / share; ++i) {
            gerber_fixture::WriteFile(file, MutateFixtureBytes(original, gen));
            CGStyle style;
            std::string error;
            if (read(style, error))
                ++read_ok;
            else
                EXPECT_FALSE(error.empty());
        }
        gerber_fixture::WriteFile(file, original);
        CGStyle style;
        std::string error;
        EXPECT_TRUE(read(style, error)) << "the unaltered fixture reads: " << error;
        RecordProperty("read", read_ok);
    }
    fs::path m_dir;
};

TEST_F(PlotGerberMutationTest, PlotFiles) {
    const fs::path source = QMKVT_SOURCE_DIR "/tests/exchange/hpgl/data/two_pieces.plt";
    const fs::path file = m_dir / "m.plt";
    Run(file, ReadMutationSource(source), 1, [&](CGStyle& style, std::string& error) {
        return ReadHpglPlot(file.string(), {}, style, error);
    });
}

TEST_F(PlotGerberMutationTest, CutFiles) {
    const fs::path source = QMKVT_SOURCE_DIR "/tests/exchange/hpgl/data/square.cut";
    const fs::path file = m_dir / "m.cut";
    HpglImportOptions options;
    options.branch = kHpglCutFile;
    Run(file, ReadMutationSource(source), 2, [&](CGStyle& style, std::string& error) {
        return ReadHpglPlot(file.string(), options, style, error);
    });
}

TEST_F(PlotGerberMutationTest, GerberStyleFolderFiles) {
    gerber_fixture::WriteStyleFolder(m_dir / "style", gerber_fixture::ThreePieces());
    unsigned seed = 3;
    for (const char* name : {"PIECE001.PCE", "MODEL001.MOD", "MODEL.CTL", "PIECE.CTL"}) {
        const fs::path file = m_dir / "style" / name;
        Run(
            file, ReadMutationSource(file), seed++,
            [&](CGStyle& style, std::string& error) {
                return ReadGerberStyle((m_dir / "style").string(), {}, style, error);
            },
            4);
    }
}

TEST_F(PlotGerberMutationTest, GerberTmpFiles) {
    gerber_fixture::WriteTmpFolder(m_dir / "tmp", gerber_fixture::ThreePieces());
    unsigned seed = 10;
    for (const char* name : {"style.tmp", "p0.TMP"}) {
        const fs::path file = m_dir / "tmp" / name;
        Run(
            file, ReadMutationSource(file), seed++,
            [&](CGStyle& style, std::string& error) {
                return ReadGerberStyle((m_dir / "tmp").string(), {}, style, error);
            },
            2);
    }
}

TEST_F(PlotGerberMutationTest, GerberArchives) {
    const fs::path zip = m_dir / "style.zip";
    Run(zip, gerber_fixture::TmpArchive(gerber_fixture::ThreePieces()), 20, [&](CGStyle& style, std::string& error) {
        return ReadGerberStyle(zip.string(), {}, style, error);
    });
}

}  // namespace
