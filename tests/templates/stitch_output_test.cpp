#include <gtest/gtest.h>

#include "../model/sewing_template_fixture.h"
#include "stitch_test_support.h"
#include "templates/stitch/stitch_output.h"

namespace {

// Three pieces over the sizes S and M: "Front" and an unnamed one with a
// sewing line, "Back" without templates.
struct StitchOutputStyle : TemplateFixture {
    StitchOutputStyle() : TemplateFixture(2) {
        style->GetSize(0)->SetName("S");
        style->GetSize(1)->SetName("M");
        front = pattern;
        front->SetName("Front");
        AddSewing();
        back = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        back->SetName("Back");
        unnamed = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        pattern = unnamed;
        AddSewing();
        pattern = front;
    }
    void AddSewing() {
        AddCorners({{0, 0}, {100 * kMM, 0}, {100 * kMM, 100 * kMM}, {0, 0}});
        CTemplateParams p;
        p.stitchLengths = {5 * kMM};
        AddStraight({{10 * kMM, 10 * kMM}, {40 * kMM, 10 * kMM}}, p);
    }
    std::vector<std::string> Names(const std::vector<CStitchOutputEntry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.name);
        return out;
    }
    CGPattern* front = nullptr;
    CGPattern* back = nullptr;
    CGPattern* unnamed = nullptr;
};

}  // namespace

TEST(StitchOutput, EntriesArePieceAndSizeNamesMadeUnique) {
    StitchOutputStyle f;
    EXPECT_EQ(f.Names(ListStitchOutputs({f.front, f.back, f.unnamed}, {1, 1})),
              (std::vector<std::string>{"Front_S", "Front_M", "P3_S", "P3_M"}));
    f.unnamed->SetName("Front");
    EXPECT_EQ(f.Names(ListStitchOutputs({f.front, f.unnamed}, {1, 0})),
              (std::vector<std::string>{"Front_S", "Front_S(1)"}));
    EXPECT_TRUE(ListStitchOutputs({f.front}, {0, 0}).empty());
}

TEST(StitchOutput, FileNamesStayInsideTheFolder) {
    struct Case {
        const char* name;
        const char* clean;
    };
    for (const Case& c : {Case{"Front_S", "Front_S"}, Case{"../../etc/passwd", "____etc_passwd"},
                          Case{"a/b\\c:d", "a_b_c_d"}, Case{"..", "_"}, Case{".hidden", "hidden"}, Case{"", "_"},
                          Case{"x..y", "x_y"}, Case{"line\nbreak", "line_break"}}) {
        const std::string clean = CleanStitchFileName(c.name);
        EXPECT_EQ(clean, c.clean) << c.name;
        EXPECT_EQ(clean.find('/'), std::string::npos);
        EXPECT_EQ(clean.find(".."), std::string::npos);
    }
    EXPECT_EQ(StitchOutputPath("/out", "a", ".DSR"), StitchOutputPath("/out/", "a", ".DSR"));
}

TEST(StitchOutput, ExistingFilesRefuseAndFailuresAreReported) {
    StitchOutputStyle f;
    const auto dir = StitchScratchDir() / "output";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<CStitchOutputEntry> entries = ListStitchOutputs({f.front}, {1, 1});
    entries[1].name = "Front_S";   // renamed to the other entry's name: resolved on OK
    CStitchOutputReport report = WriteStitchOutputs(entries, dir.string(), ".DSR", {});
    EXPECT_TRUE(report.Succeeded());
    EXPECT_EQ(report.written, 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "Front_S(1).DSR"));
    // Again: both exist, nothing is written and the message lists them.
    report = WriteStitchOutputs(entries, dir.string(), ".DSR", {});
    EXPECT_EQ(report.existing.size(), 2u);
    EXPECT_EQ(report.written, 0);
    EXPECT_NE(StitchOutputMessage(report).find("文件已存在!"), std::string::npos);
    // A folder that is a plain file: every write fails and says so.
    StitchWriteBytes(dir / "plain", {1});
    report = WriteStitchOutputs(entries, (dir / "plain").string(), ".DSR", {});
    EXPECT_FALSE(report.Succeeded());
    EXPECT_EQ(report.failed.size(), 2u);
    EXPECT_FALSE(StitchOutputMessage(report).empty());
}
