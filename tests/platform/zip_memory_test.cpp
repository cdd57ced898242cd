// The in-memory ZIP writer and reader against the system's zip and unzip.
#include "platform/zip_memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ZipTestNoise(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>(gen());
    return out;
}

std::vector<std::uint8_t> ZipTestText(std::size_t n) {
    std::vector<std::uint8_t> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>("pattern piece "[i % 14]);
    return out;
}

class ZipMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("qmkvt-zipmem-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const fs::path path = m_dir / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    static std::vector<std::uint8_t> Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static int Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

    fs::path m_dir;
};

TEST_F(ZipMemoryTest, OneMemberArchivesPassTheSystemUnzip) {
    // Text that packs well, noise that does not, and nothing at all.
    for (const auto& data : {ZipTestText(100000), ZipTestNoise(70000, 3), std::vector<std::uint8_t>{}}) {
        const auto archive = ZipToMemory(data.data(), data.size());
        ASSERT_FALSE(archive.empty());
        const fs::path path = Write("one.zip", archive);
        EXPECT_EQ(Run("unzip -tq '" + path.string() + "'"), 0) << data.size();
        EXPECT_EQ(Run("cd '" + m_dir.string() + "' && rm -f ./- && unzip -oq one.zip"), 0);
        EXPECT_EQ(Read(m_dir / "-"), data);
        std::vector<std::uint8_t> back;
        ASSERT_TRUE(UnzipFromMemory(archive.data(), archive.size(), data.size(), back));
        EXPECT_EQ(back, data);
    }
}

TEST_F(ZipMemoryTest, SeveralMembersPassTheSystemUnzipAndReadBack) {
    ZipMemoryWriter writer;
    const auto a = ZipTestText(5000), b = ZipTestNoise(3000, 9);
    ASSERT_TRUE(writer.AddEntry("A.TMP", a));
    ASSERT_TRUE(writer.AddEntry("sub/b.tmp", b));
    EXPECT_FALSE(writer.AddEntry("", a));
    const auto archive = writer.Finish();
    const fs::path path = Write("two.zip", archive);
    EXPECT_EQ(Run("unzip -tq '" + path.string() + "'"), 0);

    ZipMemoryReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(archive.data(), archive.size(), error)) << error;
    ASSERT_EQ(reader.Entries().size(), 2u);
    EXPECT_EQ(reader.Entries()[1].name, "sub/b.tmp");
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(reader.ReadEntry(1, 1 << 20, out, error)) << error;
    EXPECT_EQ(out, b);
    EXPECT_FALSE(reader.ReadEntry(1, b.size() - 1, out, error));   // larger than allowed
    EXPECT_FALSE(reader.ReadEntry(2, 1 << 20, out, error));
}

TEST_F(ZipMemoryTest, ArchivesOfTheSystemZipOpen) {
    const auto text = ZipTestText(20000), noise = ZipTestNoise(4000, 5);
    Write("src/piece1.tmp", text);
    Write("src/dir/piece2.tmp", noise);
    const fs::path deflated = m_dir / "made.zip", stored = m_dir / "stored.zip";
    ASSERT_EQ(Run("cd '" + (m_dir / "src").string() + "' && zip -qr '" + deflated.string() + "' ."), 0);
    ASSERT_EQ(Run("cd '" + (m_dir / "src").string() + "' && printf 'a comment\\n' | zip -0 -qr -z '" +
                  stored.string() + "' ."), 0);
    for (const fs::path& path : {deflated, stored}) {
        const auto archive = Read(path);
        ZipMemoryReader reader;
        std::string error;
        ASSERT_TRUE(reader.Open(archive.data(), archive.size(), error)) << error;
        int files = 0;
        for (std::size_t i = 0; i < reader.Entries().size(); ++i) {
            const ZipEntryInfo& e = reader.Entries()[i];
            if (e.IsDirectory()) continue;
            std::vector<std::uint8_t> out;
            ASSERT_TRUE(reader.ReadEntry(i, 1 << 20, out, error)) << e.name << ": " << error;
            EXPECT_EQ(out, e.name == "piece1.tmp" ? text : noise) << e.name;
            ++files;
        }
        EXPECT_EQ(files, 2) << path;
    }
}

TEST_F(ZipMemoryTest, SymbolicLinksOfTheSystemZipAreRecognised) {
    Write("src/target.tmp", ZipTestText(10));
    ASSERT_EQ(Run("cd '" + (m_dir / "src").string() + "' && ln -s /etc/passwd link.tmp && zip -qry '" +
                  (m_dir / "links.zip").string() + "' ."), 0);
    const auto archive = Read(m_dir / "links.zip");
    ZipMemoryReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(archive.data(), archive.size(), error)) << error;
    bool sawLink = false;
    for (const ZipEntryInfo& e : reader.Entries()) {
        EXPECT_EQ(e.IsSymbolicLink(), e.name == "link.tmp") << e.name;
        sawLink |= e.IsSymbolicLink();
    }
    EXPECT_TRUE(sawLink);
}

TEST(ZipMemoryDamageTest, CountsAndSizesAreCheckedBeforeUse) {
    ZipMemoryWriter writer;
    const auto text = ZipTestText(1000);
    ASSERT_TRUE(writer.AddEntry("a", text));
    auto archive = writer.Finish();
    const std::size_t end = archive.size() - 22;
    std::string error;
    ZipMemoryReader reader;
    {
        auto bad = archive;   // entry count beyond the directory
        bad[end + 8] = bad[end + 10] = 200;
        EXPECT_FALSE(reader.Open(bad.data(), bad.size(), error));
    }
    {
        auto bad = archive;   // directory offset beyond the end record
        bad[end + 19] = 0x7F;
        EXPECT_FALSE(reader.Open(bad.data(), bad.size(), error));
    }
    {
        auto bad = archive;   // a member claiming 4 GB from a few bytes is refused before allocating
        const std::size_t central = archive[end + 16] | (archive[end + 17] << 8);
        for (int i = 0; i < 4; ++i) bad[central + 24 + i] = 0xFF;
        ASSERT_TRUE(reader.Open(bad.data(), bad.size(), error));
        std::vector<std::uint8_t> out;
        EXPECT_FALSE(reader.ReadEntry(0, SIZE_MAX, out, error));
        EXPECT_TRUE(out.empty());
    }
    {
        auto bad = archive;   // a flipped data byte fails to unpack or fails the checksum
        bad[40] ^= 0x55;
        ASSERT_TRUE(reader.Open(bad.data(), bad.size(), error));
        std::vector<std::uint8_t> out;
        EXPECT_FALSE(reader.ReadEntry(0, 1 << 20, out, error));
    }
}

}  // namespace
