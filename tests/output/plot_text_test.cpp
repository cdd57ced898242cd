#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "output/plot/device_plot_dc.h"
#include "plot_test_support.h"

namespace {

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A stroke-font folder: english.fnt with 'I' (one stroke up) and 'L' (up,
// then a pen-up move and a stroke across), cell 8 + 2 high, line gap 2;
// HZ_GB.fnt with one double-byte glyph (a box) on a cell 16 wide, 10 high.
std::string MakeStrokeFontFolder() {
    const std::string folder = PlotTestDir() + "/fonts";
    std::filesystem::create_directories(folder);
    const std::vector<std::uint8_t> shapeI{0x84};                  // length 8, direction 4 (up)
    const std::vector<std::uint8_t> shapeL{0x84, 2, 0x8C, 1, 0x40};  // up, pen up, back down, pen down, across
    std::vector<std::uint8_t> en;
    PutLe(en, 8, 2), PutLe(en, 2, 2), PutLe(en, 2, 2), PutLe(en, 2, 4);
    const std::uint32_t offI = 10 + 20, offL = offI + 1;
    PutLe(en, 'I', 2), PutLe(en, 1, 2), PutLe(en, 4, 2), PutLe(en, offI, 4);
    PutLe(en, 'L', 2), PutLe(en, 5, 2), PutLe(en, 6, 2), PutLe(en, offL, 4);
    en.insert(en.end(), shapeI.begin(), shapeI.end());
    en.insert(en.end(), shapeL.begin(), shapeL.end());
    std::ofstream(folder + "/english.fnt", std::ios::binary).write(reinterpret_cast<const char*>(en.data()), en.size());
    const std::vector<std::uint8_t> box{0x10, 0x14, 0x18, 0x1C};
    std::vector<std::uint8_t> hz;
    PutLe(hz, 16, 2), PutLe(hz, 10, 2), PutLe(hz, 1, 4);
    PutLe(hz, 0xB0A1, 2), PutLe(hz, 4, 2), PutLe(hz, 16, 4);
    hz.insert(hz.end(), box.begin(), box.end());
    std::ofstream(folder + "/HZ_GB.fnt", std::ios::binary).write(reinterpret_cast<const char*>(hz.data()), hz.size());
    // A damaged font: a glyph count the file cannot hold.
    std::vector<std::uint8_t> bad;
    PutLe(bad, 8, 2), PutLe(bad, 2, 2), PutLe(bad, 2, 2), PutLe(bad, 0x7FFFFFFF, 4);
    std::filesystem::create_directories(folder + "/bad");
    std::ofstream(folder + "/bad/english.fnt", std::ios::binary).write(reinterpret_cast<const char*>(bad.data()), bad.size());
    return folder;
}

std::unique_ptr<CDevicePlotDC> TextContext(const std::string& fonts, const std::string& name) {
    CPlotContextArgs a;
    a.widthMM = a.heightMM = 100;
    a.toFile = 0;
    a.name = PlotTestDir() + "/" + name;
    a.fontFolder = fonts;
    std::string error;
    auto dc = CDevicePlotDC::Create(PlotSettingsFor("HPGL/2_1PAGE"), a, error);
    EXPECT_TRUE(dc) << error;
    return dc;
}

}  // namespace

TEST(PlotStrokeText, GlyphsAdvanceAndScaleToTheTextHeight) {
    const std::string fonts = MakeStrokeFontFolder();
    auto dc = TextContext(fonts, "text.plt");
    ASSERT_TRUE(dc);
    LOGFONT f;
    f.lfHeight = -1000;   // 1000 plot units for the 10-unit cell
    dc->SetFont(f);
    EXPECT_EQ(dc->TextHeight(), 1000);
    dc->NewPage(1);
    dc->SetPen(1, 0, 0.35, 3.0);
    dc->TextOut(0, 2000, "IL");
    dc->EndPage();
    const std::string path = dc->GetOutputName();
    dc.reset();
    const std::string bytes = ReadPlotBytes(path);
    // The cell (U = 10 x 10 interpreter units) is 1000 plot units high with
    // its top on y = 2000, so the glyphs' origin line is plot y 3000; a font
    // unit scaled by hzHeight (10) is 100 / 1000 of that: 'I' rises 800 to
    // plot y 2200, 'L' starts its advance (4 x 10) 400 to the right and its
    // foot runs 400 across. Device y = 4000 - plot y.
    for (const char* piece : {"PU0,1000\r\nPD0,1800\r\n", "PU400,1000\r\nPD400,1800\r\n", "PU400,1000\r\nPD800,1000\r\n"})
        EXPECT_NE(bytes.find(piece), std::string::npos) << piece << "\n" << bytes;
}

TEST(PlotStrokeText, ExtentsCountLinesAndChineseCells) {
    const std::string fonts = MakeStrokeFontFolder();
    auto dc = TextContext(fonts, "extent.plt");
    ASSERT_TRUE(dc);
    int lines = 0;
    // Widths in font units: I 4, L 6, a Chinese cell 10 x 16; at height 100
    // a unit is 100 / (10 x 10) of a plot unit per hzHeight unit.
    EXPECT_EQ(dc->GetTextExtent("IL\r\nI", 100, &lines), CSize(100, 2 * 120));
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(dc->GetTextExtent("I\n\nI", 100, &lines).cy, 2 * 120);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(dc->GetTextExtent("啊", 100, &lines), CSize(160, 120));   // GB18030 B0 A1
    // A byte that is not UTF-8 is one character without a glyph (the first
    // glyph's advance).
    EXPECT_EQ(dc->GetTextExtent("I\xB0", 100, &lines).cx, 80);
}

TEST(PlotStrokeText, MissingOrDamagedFontsDrawNothing) {
    const std::string fonts = MakeStrokeFontFolder();
    for (const std::string& folder : {fonts + "/bad", fonts + "/none"}) {
        auto dc = TextContext(folder, "nofont.plt");
        ASSERT_TRUE(dc);
        LOGFONT f;
        f.lfHeight = 500;
        dc->SetFont(f);
        dc->NewPage(1);
        dc->TextOut(0, 0, "IL啊");
        dc->EndPage();
        const std::string path = dc->GetOutputName();
        dc.reset();
        const std::string bytes = ReadPlotBytes(path);
        EXPECT_EQ(bytes.find("PD", bytes.find("PD0,0") + 1), std::string::npos) << folder;   // only the frame start's
    }
}

namespace {

// thai.fnt with one glyph, key 'd' (ko kai, U+0E01), a box.
void WriteThaiFont(const std::string& folder, bool damaged) {
    std::vector<std::uint8_t> f(28, 0);
    PutLe(f, damaged ? 500 : 1, 2);
    const std::vector<std::uint8_t> definition{'K', 'O', 0, 0x10, 0x14, 0x18, 0x1C};
    PutLe(f, 'd', 2), PutLe(f, static_cast<std::uint32_t>(definition.size()), 2);
    f.insert(f.end(), definition.begin(), definition.end());
    std::ofstream(folder + "/thai.fnt", std::ios::binary).write(reinterpret_cast<const char*>(f.data()), f.size());
}

std::unique_ptr<CDevicePlotDC> LanguageContext(const std::string& fonts, int languageCode, const std::string& name) {
    CPlotContextArgs a;
    a.widthMM = a.heightMM = 100;
    a.toFile = 0;
    a.name = PlotTestDir() + "/" + name;
    a.fontFolder = fonts;
    a.languageCode = languageCode;
    std::string error;
    auto dc = CDevicePlotDC::Create(PlotSettingsFor("HPGL/2_1PAGE"), a, error);
    EXPECT_TRUE(dc) << error;
    return dc;
}

// The pen-down moves of a text plotted 1000 units high.
long PenDownsOfText(const std::string& fonts, int languageCode, const std::string& text) {
    auto dc = LanguageContext(fonts, languageCode, "language_text.plt");
    if (!dc) return -1;
    LOGFONT f;
    f.lfHeight = -1000;
    dc->SetFont(f);
    dc->NewPage(1);
    dc->SetPen(1, 0, 0.35, 3.0);
    dc->TextOut(0, 2000, text);
    dc->EndPage();
    const std::string path = dc->GetOutputName();
    dc.reset();
    const std::string bytes = ReadPlotBytes(path);
    return std::count(bytes.begin(), bytes.end(), 'D');
}

}  // namespace

TEST(PlotStrokeText, ChineseTextHeldAsUtf8DrawsItsGb18030Glyph) {
    // The model holds "啊" as UTF-8 (E5 95 8A); the font knows it by its
    // GB18030 code B0 A1, whose glyph is a box.
    const std::string fonts = MakeStrokeFontFolder();
    EXPECT_GT(PenDownsOfText(fonts, 1, "啊"), PenDownsOfText(fonts, 1, "\xE5\x95"));
}


TEST(PlotStrokeText, ThaiTextDrawsFromTheThaiFontWithItsAdvances) {
    const std::string fonts = MakeStrokeFontFolder();
    WriteThaiFont(fonts, false);
    // ก has a glyph; ข (U+0E02) has none and draws nothing.
    EXPECT_GT(PenDownsOfText(fonts, 4, "ก"), PenDownsOfText(fonts, 4, "ข"));
    auto dc = LanguageContext(fonts, 4, "thai_extent.plt");
    ASSERT_TRUE(dc);
    // Cell U = 10 x 10; a letter advances 24 of 48, sara e 9 (2/5 of it);
    // a mark above (mai han-akat, U+0E31) nothing.
    EXPECT_EQ(dc->GetTextExtent("ก", 480).cx, 240);
    EXPECT_EQ(dc->GetTextExtent("กั", 480).cx, 240);
    EXPECT_EQ(dc->GetTextExtent("เ", 480).cx, 96);
    EXPECT_EQ(dc->GetTextExtent("กI", 480).cx, 240 + 192);   // I: 4 x 10 of 100
}

TEST(PlotStrokeText, ADamagedThaiFontDrawsNothing) {
    const std::string fonts = MakeStrokeFontFolder();
    const std::string folder = fonts + "/thai-bad";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(fonts + "/english.fnt", folder + "/english.fnt", std::filesystem::copy_options::overwrite_existing);
    WriteThaiFont(folder, true);
    EXPECT_EQ(PenDownsOfText(folder, 4, "ก"), PenDownsOfText(folder, 4, "ข"));
}
