// How the format registry tells a file's format and runs its reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/format_registry.h"
#include "model/style.h"
#include "platform/archive.h"
#include "platform/string_table.h"

using namespace exchange;

namespace {

std::vector<std::uint8_t> RegistryBytes(const std::string& text) { return {text.begin(), text.end()}; }

FormatProbe StartsWith(std::string prefix) {
    return [prefix](std::span<const std::uint8_t> head) {
        return head.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), head.begin());
    };
}

// Two DXF flavours sharing ".dxf" (the particular one first), a tagged
// format, and a format known by its extension only.
CFormatRegistry MakeRegistryFixture() {
    CFormatRegistry r;
    r.Register({.id = "aama", .extensions = {".dxf"}, .probe = StartsWith("0\nSECTION\nAAMA")});
    r.Register({.id = "dxf", .extensions = {".dxf"}, .probe = StartsWith("0\nSECTION")});
    r.Register({.id = "tagged", .tags = {0x44434241}});  // "ABCD"
    r.Register({.id = "plt", .extensions = {".plt", ".hpg"}});
    return r;
}

}  // namespace

TEST(FormatRegistry, FindsTheFormatOfAFile) {
    const CFormatRegistry r = MakeRegistryFixture();
    struct Case {
        std::string head;
        const char* path;
        const char* id;  // null: no format
    } cases[] = {
        {"ABCD rest", "x.dxf", "tagged"},                 // the tag decides over the extension
        {"0\nSECTION\nAAMA", "a.DXF", "aama"},            // the particular probe first
        {"0\nSECTION\nHEADER", "a.dxf", "dxf"},
        {"0\nSECTION\nHEADER", "a.txt", "dxf"},           // contents decide without the extension
        {"IN;SP1;", "job.PLT", "plt"},                     // extension only
        {"IN;SP1;", "dir.plt/job", nullptr},               // a dot in a folder is no extension
        {"IN;SP1;", "job.dxf", nullptr},                   // a probe refuses, the extension alone is not enough
        {"AB", "short", nullptr},                          // too short for a tag
        {"", "empty.hpg", "plt"},
    };
    for (const Case& c : cases) {
        const auto bytes = RegistryBytes(c.head);
        const CFileFormat* f = r.FindForFile(bytes, c.path);
        if (!c.id) {
            EXPECT_EQ(f, nullptr) << c.path << " " << (f ? f->id : "");
        } else {
            ASSERT_NE(f, nullptr) << c.path;
            EXPECT_EQ(f->id, c.id) << c.path;
        }
    }
}

TEST(FormatRegistry, RegisteringAnIdAgainReplacesItInPlace) {
    CFormatRegistry r = MakeRegistryFixture();
    r.Register({.id = "aama", .extensions = {".dxf"}, .probe = StartsWith("0\nSECTION")});
    ASSERT_EQ(r.Formats().size(), 4u);
    EXPECT_EQ(r.Formats()[0].id, "aama");
    EXPECT_EQ(r.FindForFile(RegistryBytes("0\nSECTION\nHEADER"), "a.dxf")->id, "aama");

    EXPECT_TRUE(r.Unregister("aama"));
    EXPECT_FALSE(r.Unregister("aama"));
    EXPECT_EQ(r.FindById("aama"), nullptr);
    EXPECT_EQ(r.FindForFile(RegistryBytes("0\nSECTION\nAAMA"), "a.dxf")->id, "dxf");
}

TEST(FormatRegistry, ReadRunsFromTheStartWithTheCallersOptions) {
    std::string seen;
    CFileFormat format{.id = "words",
                       .read = [&](CArchive& ar, CGStyle& style, const CImportOptions& options) {
                           std::uint8_t first = 0;
                           ar >> first;
                           seen = std::string(1, static_cast<char>(first)) + " " + std::to_string(options.scale) +
                                  " " + options.values.at("layer");
                           style.SetStyleName("read");
                           return CExchangeResult::Success();
                       }};
    const auto bytes = RegistryBytes("W123");
    CArchive ar(bytes.data(), bytes.size());
    ar.Seek(3);
    CGStyle style;
    CImportOptions options;
    options.scale = 2.5;
    options.unit = ELengthUnit::Inch;
    options.values["layer"] = "cut";
    EXPECT_TRUE(CFormatRegistry::Read(format, ar, style, options).Ok());
    EXPECT_EQ(seen, "W 2.500000 cut");
    EXPECT_EQ(style.GetStyleName(), "read");
}

TEST(FormatRegistry, ReaderFaultsBecomeErrorsWithTranslatedMessages) {
    const auto bytes = RegistryBytes("XY");
    CGStyle style;
    struct Case {
        const char* name;
        FormatReader read;
        EExchangeStatus status;
        int messageId;
    } cases[] = {
        {"not built", nullptr, EExchangeStatus::NotSupported, kIdsFormatNotSupported},
        {"runs off the end",
         [](CArchive& ar, CGStyle&, const CImportOptions&) {
             std::int32_t v = 0;
             ar >> v;
             return CExchangeResult::Success();
         },
         EExchangeStatus::Damaged, kIdsFormatDamaged},
        {"bad index",
         [](CArchive&, CGStyle&, const CImportOptions&) {
             const std::vector<int> none;
             return CExchangeResult::Error(EExchangeStatus::Failed, std::to_string(none.at(3)));
         },
         EExchangeStatus::Damaged, kIdsFormatDamaged},
    };
    for (const Case& c : cases) {
        CArchive ar(bytes.data(), bytes.size());
        const CExchangeResult result = CFormatRegistry::Read({.id = "f", .read = c.read}, ar, style, {});
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.message, qmkvt::LoadString(c.messageId)) << c.name;
        EXPECT_FALSE(result.message.empty()) << c.name;
    }
    std::vector<std::uint8_t> out;
    CArchive store(out, CArchive::store);
    EXPECT_EQ(CFormatRegistry::Write({.id = "f"}, style, store, {}).status, EExchangeStatus::NotSupported);
}

TEST(FormatRegistry, BuiltInRegistryKnowsTheTaggedFormatsNotBuiltYet) {
    // Formula-method, third model and preview-header files are recognised,
    // and reading them says they are not supported yet.
    for (std::uint32_t tag : {0x514D4654u, 0x514D4645u, 0xb5686e90u, 0xe5686e9du, 0x55555555u}) {
        const std::vector<std::uint8_t> head = {static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(tag >> 8),
                                                static_cast<std::uint8_t>(tag >> 16),
                                                static_cast<std::uint8_t>(tag >> 24), 0, 0};
        const CFileFormat* f = FormatRegistry().FindForFile(head, "design.kvt");
        ASSERT_NE(f, nullptr) << std::hex << tag;
        CArchive ar(head.data(), head.size());
        CGStyle style;
        EXPECT_EQ(CFormatRegistry::Read(*f, ar, style, {}).status, EExchangeStatus::NotSupported) << std::hex << tag;
    }
    // The own format is not a foreign one.
    EXPECT_EQ(FormatRegistry().FindByTag(0x514D4754), nullptr);
}

TEST(FormatRegistry, ProbeBytesAreCappedAndTheArchiveRewound) {
    std::vector<std::uint8_t> big(kProbeBytes + 100, 7);
    CArchive ar(big.data(), big.size());
    ar.Seek(10);
    EXPECT_EQ(ReadProbeBytes(ar).size(), kProbeBytes);
    EXPECT_EQ(ar.GetPosition(), 0u);
    CArchive none(big.data(), 0);
    EXPECT_TRUE(ReadProbeBytes(none).empty());
}

TEST(FormatRegistry, FileExtensionIsLowerCaseWithItsDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/Cut.DXF", ".dxf"}, {"c:\\x\\y.Plt", ".plt"}, {"noext", ""}, {".hidden", ""},
        {"/dir.d/file", ""},      {"a.tar.gz", ".gz"},     {"", ""},
    };
    for (const auto& [path, ext] : cases) EXPECT_EQ(FileExtension(path), ext) << path;
}

TEST(FormatRegistry, ImportFileFindsTheFormatAndPassesThePath) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qmkvt_format_registry_test";
    std::filesystem::create_directories(dir);
    const std::string plt = (dir / "job.plt").string();
    {
        std::ofstream out(plt, std::ios::binary);
        out << "IN;SP1;";
    }
    CFormatRegistry r = MakeRegistryFixture();
    std::string seenPath;
    r.Register({.id = "plt",
                .extensions = {".plt"},
                .read = [&](CArchive&, CGStyle& style, const CImportOptions& options) {
                    seenPath = options.sourcePath;
                    style.SetStyleName("plotted");
                    return CExchangeResult::Success();
                }});
    CGStyle style;
    EXPECT_TRUE(ImportFile(r, plt, style, {}).Ok());
    EXPECT_EQ(seenPath, plt);
    EXPECT_EQ(style.GetStyleName(), "plotted");

    struct Case {
        std::string path;
        const char* formatId;
        EExchangeStatus status;
    } cases[] = {
        {(dir / "absent.plt").string(), "", EExchangeStatus::UnknownFile},
        {dir.string(), "", EExchangeStatus::UnknownFile},   // a folder is no file
        {plt, "no-such-format", EExchangeStatus::UnknownFile},
        {plt, "tagged", EExchangeStatus::NotSupported},     // chosen by the caller, not built
    };
    for (const Case& c : cases) {
        const CExchangeResult result = ImportFile(r, c.path, style, {}, c.formatId);
        EXPECT_EQ(result.status, c.status) << c.path << " " << c.formatId;
        EXPECT_FALSE(result.message.empty());
    }
    std::filesystem::remove_all(dir);
}

// The program's registry reads each built-in foreign format's fixture
// through the one import call, by probing alone or by the format asked for.
TEST(FormatRegistry, BuiltInImportersReadTheirFixtures) {
    const std::string data = QMKVT_SOURCE_DIR "/tests/exchange/";
    struct Case {
        std::string file;
        const char* formatId;    // empty: found from the bytes and the name
        const char* foundId;     // the format the registry finds for the file
    } cases[] = {
        {"aama_dxf/data/coat.dxf", "", "aama-dxf"},
        {"tiip/data/jacket.dxf", "", "tiip-dxf"},
        {"autocad_dxf/data/pieces.dxf", "autocad-dxf", "aama-dxf"},
        {"hpgl/data/two_pieces.plt", "", "hpgl"},
    };
    for (const Case& c : cases) {
        const std::string path = data + c.file;
        CArchive ar(path, CArchive::load);
        ASSERT_TRUE(ar.IsOpen()) << path;
        const CFileFormat* found = FormatRegistry().FindForFile(ReadProbeBytes(ar), path);
        ASSERT_NE(found, nullptr) << path;
        EXPECT_EQ(found->id, c.foundId) << path;

        CGStyle style;
        const CExchangeResult result = ImportFile(FormatRegistry(), path, style, {}, c.formatId);
        EXPECT_TRUE(result.Ok()) << path << ": " << result.message;
        EXPECT_GT(style.GetPatternCount(), 0) << path;
    }
}

// A reader that works from its file refuses bytes without one, and a file
// that is no DXF at all is refused by the DXF reader asked for by name.
TEST(FormatRegistry, BuiltInImportersRefuseWhatTheyCannotRead) {
    const std::uint8_t bytes[] = {'0', '\n'};
    CArchive mem(bytes, sizeof bytes);
    CGStyle style;
    const CFileFormat* aama = FormatRegistry().FindById("aama-dxf");
    ASSERT_NE(aama, nullptr);
    EXPECT_FALSE(CFormatRegistry::Read(*aama, mem, style, {}).Ok());

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qmkvt_builtin_formats_test";
    std::filesystem::create_directories(dir);
    const std::string junk = (dir / "junk.dxf").string();
    {
        std::ofstream out(junk, std::ios::binary);
        out << "not a drawing at all";
    }
    for (const char* id : {"aama-dxf", "autocad-dxf", "tiip-dxf"}) {
        CGStyle s;
        EXPECT_FALSE(ImportFile(FormatRegistry(), junk, s, {}, id).Ok()) << id;
        EXPECT_EQ(s.GetPatternCount(), 0) << id;
    }
    std::filesystem::remove_all(dir);
}
