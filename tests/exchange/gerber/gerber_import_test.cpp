// Gerber styles from style folders, exported ".tmp" files and ZIP archives.
#include "exchange/gerber/gerber_import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "gerber_fixture.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/marks/piece_text.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

namespace fs = std::filesystem;
using namespace gerber_fixture;

namespace {

class GerberImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("qmkvt-gerber-test-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

std::map<int, int> GerberElementKinds(CGPattern& p) {
    std::map<int, int> kinds;
    for (int i = 0; i < p.GetElementCount(); ++i) ++kinds[p.GetElementAt(i)->GetType()];
    return kinds;
}

CGPCurve* GerberOutlineOf(CGPattern& p) {
    CGPPrimitive* e = nullptr;
    return p.FindSizeElementByType(1, kOutline, e) ? dynamic_cast<CGPCurve*>(e) : nullptr;
}

// The outline control point whose base position is at.
CGPCtrlPoint* GerberCtrlAt(CGPCurve* curve, CPoint at) {
    CCtrlPointPtrs ctrls;
    curve->GetCtrlPoints(ctrls);
    for (CGPCtrlPoint* c : ctrls)
        if (c->GetPos(1) == at) return c;
    return nullptr;
}

TEST_F(GerberImportTest, StyleFolderGivesGradedPiecesWithMarks) {
    WriteStyleFolder(m_dir / "style", ThreePieces());
    CGStyle style;
    std::string error;
    ASSERT_TRUE(ReadGerberStyle((m_dir / "style").string(), {}, style, error)) << error;
    EXPECT_EQ(style.GetStyleName(), "STYLE1");
    ASSERT_EQ(style.GetSizeCount(), 3);
    EXPECT_EQ(style.GetBaseSize(), 1);
    EXPECT_EQ(style.GetSize(0)->GetName(), "S");
    EXPECT_EQ(style.GetSize(2)->GetName(), "L");
    EXPECT_EQ(style.GetSize(1)->GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(style.GetSize(0)->GetColor(), RGB(0, 255, 0));
    EXPECT_EQ(style.GetSize(2)->GetColor(), RGB(0, 0, 255));
    ASSERT_EQ(style.GetPatternCount(), 3);

    for (int k = 0; k < 3; ++k) {
        CGPattern& p = *style.GetPatternAt(k);
        EXPECT_EQ(p.GetName(), "PIECE" + std::to_string(k + 1));
        EXPECT_EQ(p.GetMaterials()[0].name, "FAB");
        EXPECT_EQ(p.GetMaterials()[0].pieceCounts, std::vector<int>(3, 2));
        CGPCurve* outline = GerberOutlineOf(p);
        ASSERT_TRUE(outline);
        EXPECT_EQ(outline->GetCtrlPointCount(), 5);
        // Scale 0.254 with y negated; rule 1 moves x by 1000 file units per size.
        const int x0 = k * 50800;
        CGPCtrlPoint* graded = GerberCtrlAt(outline, {x0 + 25400, 0});
        ASSERT_TRUE(graded);
        EXPECT_TRUE(graded->m_bGraded);
        EXPECT_EQ(graded->GetPos(0), CPoint(x0 + 25400 - 254, 0));
        EXPECT_EQ(graded->GetPos(2), CPoint(x0 + 25400 + 254, 0));
        // Rule 2 moves y up in the file, down in the model.
        CGPCtrlPoint* top = GerberCtrlAt(outline, {x0, -20320});
        ASSERT_TRUE(top);
        EXPECT_EQ(top->GetPos(2), CPoint(x0, -20320 - 254));
        // The ungraded corner between them follows by interpolation.
        CGPCtrlPoint* corner = GerberCtrlAt(outline, {x0, 0});
        ASSERT_TRUE(corner);
        EXPECT_FALSE(corner->m_bGraded);
        EXPECT_NE(corner->GetPos(2), corner->GetPos(1));

        const auto kinds = GerberElementKinds(p);
        EXPECT_EQ(kinds.count(kAssistantLine) ? kinds.at(kAssistantLine) : 0, 1);
        EXPECT_EQ(kinds.count(kDrill) ? kinds.at(kDrill) : 0, 1);
        EXPECT_EQ(kinds.count(kNotch) ? kinds.at(kNotch) : 0, 1);
        EXPECT_EQ(kinds.count(kGrainLine) ? kinds.at(kGrainLine) : 0, 1);
        ASSERT_EQ(kinds.count(kText) ? kinds.at(kText) : 0, 1);
        for (int i = 0; i < p.GetElementCount(); ++i) {
            if (auto* text = dynamic_cast<CGPText*>(p.GetElementAt(i))) {
                EXPECT_EQ(text->GetTexts().front(), "TXT" + std::to_string(k + 1));
            }
        }
    }
}

TEST_F(GerberImportTest, ExportedTmpFilesByStyleAndAsNewStyle) {
    WriteTmpFolder(m_dir / "tmp", ThreePieces());
    {
        CGStyle style;
        std::string error;
        ASSERT_TRUE(ReadGerberStyle((m_dir / "tmp").string(), {}, style, error)) << error;
        EXPECT_EQ(style.GetStyleName(), "TMPSTYLE");
        ASSERT_EQ(style.GetPatternCount(), 3);
        EXPECT_EQ(style.GetPatternAt(0)->GetMaterials()[0].name, "LIN");
    }
    {
        GerberImportOptions options;
        options.newStyleMode = true;
        options.chosenPieces = {0, 2};
        options.newStyleName = "NEW";
        CGStyle style;
        std::string error;
        ASSERT_TRUE(ReadGerberStyle((m_dir / "tmp").string(), options, style, error)) << error;
        EXPECT_EQ(style.GetStyleName(), "NEW");
        ASSERT_EQ(style.GetPatternCount(), 2);
        EXPECT_EQ(style.GetPatternAt(1)->GetName(), "PIECE3");
    }
}

TEST_F(GerberImportTest, OneExportedFileOpensFromItsFolder) {
    WriteTmpFolder(m_dir / "tmp", ThreePieces());
    CGStyle style;
    std::string error;
    ASSERT_TRUE(ReadGerberStyle((m_dir / "tmp" / "p1.TMP").string(), {}, style, error)) << error;
    ASSERT_EQ(style.GetPatternCount(), 1);
    EXPECT_EQ(style.GetPatternAt(0)->GetName(), "PIECE2");
    CGStyle whole;
    ASSERT_TRUE(ReadGerberStyle((m_dir / "tmp" / "style.tmp").string(), {}, whole, error)) << error;
    EXPECT_EQ(whole.GetPatternCount(), 3);
}

TEST_F(GerberImportTest, ZipArchiveIsUnpackedPrivatelyAndRead) {
    const fs::path zip = m_dir / "style.zip";
    WriteFile(zip, TmpArchive(ThreePieces()));
    CGStyle style;
    std::string error;
    ASSERT_TRUE(ReadGerberStyle(zip.string(), {}, style, error)) << error;
    EXPECT_EQ(style.GetStyleName(), "ZIPSTYLE");
    EXPECT_EQ(style.GetPatternCount(), 3);
    // Nothing was unpacked beside the archive.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(GerberImportTest, ArchiveMembersLeavingTheFolderAreRefused) {
    const auto piece = TmpPiece(ThreePieces()[0]);
    for (const std::string bad : {"../evil.tmp", "/tmp/qmkvt-evil.tmp", "a/../../evil.tmp", "C:evil.tmp",
                                  "sub\\..\\..\\evil.tmp"}) {
        ZipMemoryWriter writer;
        writer.AddEntry("good.tmp", piece);
        writer.AddEntry(bad, piece);
        const fs::path zip = m_dir / "bad.zip";
        WriteFile(zip, writer.Finish());
        fs::create_directories(m_dir / "unpack");
        std::string error;
        EXPECT_FALSE(UnpackGerberArchive(zip.string(), (m_dir / "unpack").string(), error)) << bad;
        EXPECT_FALSE(fs::exists(m_dir / "evil.tmp")) << bad;
        EXPECT_FALSE(fs::exists("/tmp/qmkvt-evil.tmp"));
        EXPECT_FALSE(fs::exists(m_dir / "unpack" / "good.tmp")) << "nothing is written when one name is bad";
        CGStyle style;
        EXPECT_FALSE(ReadGerberStyle(zip.string(), {}, style, error)) << bad;
        EXPECT_EQ(style.GetPatternCount(), 0);
    }
    // A link made by the system's zip is refused too.
    fs::create_directories(m_dir / "src");
    fs::create_symlink("/etc/passwd", m_dir / "src" / "link.tmp");
    ASSERT_EQ(std::system(("cd '" + (m_dir / "src").string() + "' && zip -qry ../link.zip . >/dev/null 2>&1").c_str()), 0);
    std::string error;
    EXPECT_FALSE(UnpackGerberArchive((m_dir / "link.zip").string(), (m_dir / "unpack2").string(), error));
}

TEST_F(GerberImportTest, DamagedHeadersAndCodesAreFailures) {
    auto pieces = ThreePieces();
    WriteStyleFolder(m_dir / "style", pieces);
    // A code that would name a file outside the folder is no style.
    Bytes model = ControlRecord("STYLE1", "/..", 0);
    Bytes trailer = ControlRecord("", "", 0);
    model.insert(model.end(), trailer.begin(), trailer.end());
    WriteFile(m_dir / "style" / "MODEL.CTL", model);
    CGStyle style;
    std::string error;
    EXPECT_FALSE(ReadGerberStyle((m_dir / "style").string(), {}, style, error));

    // A piece file whose counts run past its end, and one whose base size is outside its sizes.
    Bytes data = TmpPiece(pieces[0]);
    Bytes counted = data;
    counted[54 + 84] = 0xFF;
    counted[54 + 85] = 0x7F;
    Bytes based = data;
    based[54 + 54] = 9;
    for (const Bytes& bad : {counted, based}) {
        fs::remove_all(m_dir / "tmp");
        fs::create_directories(m_dir / "tmp");
        WriteFile(m_dir / "tmp" / "style.tmp", TmpStyle("S", {pieces[0]}));
        WriteFile(m_dir / "tmp" / "p.tmp", bad);
        CGStyle damaged;
        EXPECT_FALSE(ReadGerberStyle((m_dir / "tmp").string(), {}, damaged, error));
        EXPECT_EQ(damaged.GetPatternCount(), 0);
    }
    CGStyle none;
    EXPECT_FALSE(ReadGerberStyle((m_dir / "missing.zip").string(), {}, none, error));
    EXPECT_NE(error.find("could not be opened"), std::string::npos);
}

TEST_F(GerberImportTest, ModelControlListsAllButItsLastRecord) {
    fs::create_directories(m_dir / "ctl");
    Bytes ctl;
    for (const Bytes& r : {ControlRecord("A", "001", 0), ControlRecord("B", "002", 1, 2), ControlRecord("C", "003", 2),
                           ControlRecord("D", "004", 3)})
        ctl.insert(ctl.end(), r.begin(), r.end());
    WriteFile(m_dir / "ctl" / "model.ctl", ctl);
    std::vector<CGerberModelEntry> entries;
    std::string error;
    ASSERT_TRUE(ReadGerberModelControl((m_dir / "ctl").string(), entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);   // B is marked skipped, D is the closing record
    EXPECT_EQ(entries[1].name, "C");
    EXPECT_EQ(entries[1].code, "003");
    ctl.resize(100);
    WriteFile(m_dir / "ctl" / "model.ctl", ctl);
    EXPECT_FALSE(ReadGerberModelControl((m_dir / "ctl").string(), entries, error));
}

TEST(GerberRulesTest, SizeColoursAndPointKinds) {
    EXPECT_EQ(GerberSizeColour(22), RGB(65, 45, 210));
    EXPECT_EQ(GerberSizeColour(21), RGB(255, 0, 255));
    struct Case {
        std::string attributes;
        int kind;
    } cases[] = {{"", -1}, {"\x01", 2}, {"\x01\x0a", 3}, {"A", 0}, {"\x09\x0a", 2}};
    for (const Case& c : cases) {
        CGerberPointRecord p;
        for (char ch : c.attributes) p.attributes.emplace_back(1, ch);
        EXPECT_EQ(CGerberImport::GetPointKind(p), c.kind) << c.attributes.size();
    }
    const std::uint8_t tmp[] = "ggt ixport....";
    EXPECT_TRUE(ProbeGerberFile(tmp, sizeof tmp));
    const std::uint8_t other[] = "QMGT......";
    EXPECT_FALSE(ProbeGerberFile(other, sizeof other));
}

}  // namespace
