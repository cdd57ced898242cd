#include "settings/theme_file.h"

#include "platform/archive.h"
#include "platform/text_encoding.h"
#include "settings/config_files.h"
#include "settings_test_support.h"

namespace {

CTheme SampleTheme(const std::string& name, int seed) {
    CTheme theme;
    theme.Name = name;
    for (int i = 0; i < kCustomBarCount; ++i) theme.BarNames[i] = "栏" + std::to_string(seed + i);
    const auto allowed = AllowedBarCommands();
    for (int list = 0; list < kCommandListCount; ++list)
        theme.CommandLists[list] = {allowed[(seed + list) % allowed.size()], allowed[(seed + 2 * list) % allowed.size()]};
    for (int i = 0; i < kThemeColorCount; ++i) theme.Colors[i] = static_cast<COLORREF>(seed * 1000 + i);
    return theme;
}

CThemeFile SampleFile() {
    CThemeFile file;
    file.CurrentName = "夜间";
    file.Themes = {SampleTheme("标准", 1), SampleTheme("夜间", 7)};
    return file;
}

std::vector<std::uint8_t> ThemeBytes(const CThemeFile& file) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    WriteThemeArchive(ar, file);
    ar.Close();
    return bytes;
}

CFileStatus ReadThemeBytes(const std::vector<std::uint8_t>& bytes, CThemeFile& file) {
    CArchive ar(bytes.data(), bytes.size());
    try {
        return ReadThemeArchive(ar, file);
    } catch (const CArchiveException& e) {
        return {CFileStatus::damaged, e.what()};
    }
}

// A hand-made file of the versions before themes existed.
class CBytes {
public:
    CBytes& Int(std::int32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    CBytes& Text(const std::string& utf8) {
        const std::string local = Utf8ToLocal(utf8);
        Int(static_cast<std::int32_t>(local.size()));
        bytes.insert(bytes.end(), local.begin(), local.end());
        return *this;
    }
    CBytes& List(std::initializer_list<std::int32_t> ids) {
        Int(static_cast<std::int32_t>(ids.size()));
        for (std::int32_t id : ids) Int(id);
        return *this;
    }
    std::vector<std::uint8_t> bytes;
};

class ThemeFileTest : public ScratchFolderTest {
protected:
    CConfigValues m_defaults = DefaultValues();
};

}  // namespace

TEST_F(ThemeFileTest, RoundTripsEveryTheme) {
    const CThemeFile file = SampleFile();
    ASSERT_EQ(WriteThemeFile(m_dir / "Custombar.dat", file).state, CFileStatus::ok);
    CThemeFile read;
    ASSERT_EQ(ReadThemeFile(m_dir / "Custombar.dat", read).state, CFileStatus::ok);
    EXPECT_EQ(read, file);
}

TEST_F(ThemeFileTest, AppliesTheCurrentThemeIncludingSharedColours) {
    CThemeFile file = SampleFile();
    file.Themes[1].BarNames[3].clear();
    CConfigValues values = m_defaults;
    ApplyTheme(file, values);

    const CTheme& night = file.Themes[1];
    EXPECT_EQ(values.Theme.CurrentThemeName, "夜间");
    EXPECT_EQ(values.Theme.CustomBarNames[0], night.BarNames[0]);
    EXPECT_EQ(values.Theme.CustomBarNames[3], "自定义工具栏4");
    EXPECT_EQ(values.Theme.CommandLists, night.CommandLists);
    CTheme expected = night;
    expected.BarNames[3] = "自定义工具栏4";
    EXPECT_EQ(ThemeFromValues(values), expected);
    EXPECT_EQ(values.Display.ShadowColor, night.Colors[22]);
    EXPECT_EQ(values.Display.SewingTemplateColors[0], night.Colors[24]);
    EXPECT_EQ(values.Display.PenTemplateColor, night.Colors[27]);
}

TEST_F(ThemeFileTest, NameThatDiffersInLetterCaseIsNotApplied) {
    CThemeFile file;
    file.CurrentName = "dark";
    file.Themes = {SampleTheme("Dark", 3)};
    CConfigValues values = m_defaults;
    ApplyTheme(file, values);
    CConfigValues expected = m_defaults;
    expected.Theme.CurrentThemeName = "dark";
    EXPECT_TRUE(values == expected);
}

TEST_F(ThemeFileTest, Version102And103ApplyOnlyTheColoursTheyHold) {
    struct Case { int version; int colours; };
    for (const Case c : {Case{102, 19}, Case{103, 24}}) {
        CBytes b;
        b.Int(c.version).Text("A").Int(1).Text("A");
        for (int i = 0; i < 5; ++i) b.Text("");
        for (int i = 0; i < 6; ++i) b.List({24203});
        for (int i = 0; i < c.colours; ++i) b.Int(0x10 + i);

        CThemeFile file;
        ASSERT_EQ(ReadThemeBytes(b.bytes, file).state, CFileStatus::ok) << c.version;
        CConfigValues values = m_defaults;
        ApplyTheme(file, values);
        const CTheme applied = ThemeFromValues(values);
        const CTheme before = ThemeFromValues(m_defaults);
        for (int i = 0; i < kThemeColorCount; ++i)
            EXPECT_EQ(applied.Colors[i], i < c.colours ? COLORREF(0x10 + i) : before.Colors[i])
                << c.version << " colour " << i;
        EXPECT_EQ(values.Theme.CustomBarNames[0], "自定义工具栏1");
    }
}

TEST_F(ThemeFileTest, FilesBeforeThemesApplyTheirBarsAtOnce) {
    // Version 100: two bar names, then the lists of bars 1 and 2 and the palette.
    CBytes v100;
    v100.Int(100).Text("甲").Text("乙").List({24203}).List({24205, 24206}).List({24217});
    CThemeFile file;
    ASSERT_EQ(ReadThemeBytes(v100.bytes, file).state, CFileStatus::ok);
    CConfigValues values = m_defaults;
    values.Theme.CustomBarNames[2] = "kept";
    values.Theme.CommandLists[4] = {24013};
    ApplyTheme(file, values);
    EXPECT_EQ(values.Theme.CurrentThemeName, "标准");
    EXPECT_EQ(values.Theme.CustomBarNames[0], "甲");
    EXPECT_EQ(values.Theme.CustomBarNames[1], "乙");
    EXPECT_EQ(values.Theme.CustomBarNames[2], "kept");
    EXPECT_EQ(values.Theme.CommandLists[0], (CCommandList{24217}));
    EXPECT_EQ(values.Theme.CommandLists[1], (CCommandList{24203}));
    EXPECT_EQ(values.Theme.CommandLists[2], (CCommandList{24205, 24206}));
    EXPECT_EQ(values.Theme.CommandLists[4], (CCommandList{24013}));
    EXPECT_EQ(values.Theme.Colors, m_defaults.Theme.Colors);

    // Version 101: five names and six lists in order.
    CBytes v101;
    v101.Int(101);
    for (int i = 0; i < 5; ++i) v101.Text("b" + std::to_string(i));
    for (int i = 0; i < 6; ++i) v101.List({24192});
    ASSERT_EQ(ReadThemeBytes(v101.bytes, file).state, CFileStatus::ok);
    ApplyTheme(file, values);
    EXPECT_EQ(values.Theme.CustomBarNames[4], "b4");
    for (const CCommandList& list : values.Theme.CommandLists) EXPECT_EQ(list, (CCommandList{24192}));
}

TEST_F(ThemeFileTest, CommandsThatNoBarMayHoldAreDropped) {
    CBytes b;
    b.Int(101);
    for (int i = 0; i < 5; ++i) b.Text("");
    b.List({24203, 99999, 24220, -1});
    for (int i = 0; i < 5; ++i) b.List({});
    CThemeFile file;
    ASSERT_EQ(ReadThemeBytes(b.bytes, file).state, CFileStatus::ok);
    EXPECT_EQ(file.Themes[0].CommandLists[0], (CCommandList{24203, 24220}));
}

TEST_F(ThemeFileTest, DamagedFilesFailAndLeaveTheThemesAsTheyWere) {
    const std::vector<std::uint8_t> bytes = ThemeBytes(SampleFile());
    const CThemeFile before = SampleFile();
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        CThemeFile file = before;
        const CFileStatus status =
            ReadThemeBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size)), file);
        ASSERT_TRUE(status.Failed()) << "size " << size;
        ASSERT_EQ(file, before) << "size " << size;
    }

    struct Case { const char* what; std::vector<std::uint8_t> bytes; };
    const std::vector<Case> cases = {
        {"huge theme count", CBytes().Int(104).Text("").Int(0x7FFFFFFF).bytes},
        {"huge text", CBytes().Int(104).Int(0x7FFFFFF0).bytes},
        {"huge list", CBytes().Int(101).Text("").Text("").Text("").Text("").Text("").Int(0x40000000).bytes},
        {"negative list", CBytes().Int(101).Text("").Text("").Text("").Text("").Text("").Int(-3).bytes},
        {"newer version", CBytes().Int(105).Text("").Int(0).bytes},
        {"older than any", CBytes().Int(7).bytes},
    };
    for (const Case& c : cases) {
        CThemeFile file = before;
        EXPECT_TRUE(ReadThemeBytes(c.bytes, file).Failed()) << c.what;
        EXPECT_EQ(file, before) << c.what;
    }
}

TEST_F(ThemeFileTest, LoadConfigAppliesTheThemeFile) {
    // Needs a config.dat: without one nothing else is read.
    const CConfigPaths paths{m_dir / "config.dat", m_dir / "glibconfig.dat", m_dir / "Custombar.dat", {}, {}};
    ASSERT_EQ(WriteSettingsFile(paths.config, [&](CArchive& ar) { WriteConfigArchive(ar, m_defaults); }).state,
              CFileStatus::ok);
    ASSERT_EQ(WriteThemeFile(paths.theme, SampleFile()).state, CFileStatus::ok);
    CConfigValues values = m_defaults;
    ASSERT_TRUE(LoadConfig(values, nullptr, paths).ok);
    EXPECT_EQ(ThemeFromValues(values), SampleFile().Themes[1]);
}
