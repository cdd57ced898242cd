#include "settings/config_files.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "platform/archive.h"
#include "settings/secret_store.h"
#include "settings/theme_file.h"
#include "settings_test_support.h"

namespace {

// Every member between `begin` and `end` must have been visited: the only
// gaps allowed are the padding that the next member's alignment needs.
void ExpectVisitsCover(std::vector<CRowChanger::Visit> visits, const void* begin, const void* end,
                       const char* what) {
    auto* first = static_cast<const char*>(begin);
    auto* last = static_cast<const char*>(end);
    std::erase_if(visits, [&](const CRowChanger::Visit& v) {
        auto* p = static_cast<const char*>(v.address);
        return p < first || p >= last;
    });
    std::sort(visits.begin(), visits.end(),
              [](const auto& a, const auto& b) { return a.address < b.address; });
    std::size_t covered = 0;
    for (const auto& v : visits) {
        const std::size_t offset = static_cast<std::size_t>(static_cast<const char*>(v.address) - first);
        const std::size_t expected = (covered + v.align - 1) / v.align * v.align;
        ASSERT_EQ(offset, expected) << what << ": a member before offset " << offset
                                    << " is not stored in the file";
        covered = offset + v.size;
    }
    EXPECT_GE(covered + 8, static_cast<std::size_t>(last - first)) << what << ": last members not stored";
}

// What a read of config.dat gives for values written at `version`: the
// adjustments every read makes, and the rows the version lacks at their
// defaults (`defaults`).
CConfigValues AfterConfigRead(CConfigValues v, const CConfigValues& defaults) {
    v.Display.ShowGradingAnnotations = 0;
    v.Display.StructureTextHeight = 300000;
    v.Display.Reserved63 = 300000;
    v.DatabasePassword.clear();
    // Rows that only glibconfig.dat holds.
    CDisplaySettings d = defaults.Display;
    v.Display.SymmetryMoveGrainLine = d.SymmetryMoveGrainLine;
    v.Display.PlotShadowPatterns = d.PlotShadowPatterns;
    v.Display.SaveShadowsToMarker = d.SaveShadowsToMarker;
    v.Display.SewingTemplateColors = d.SewingTemplateColors;
    v.Display.LaserTemplateColor = d.LaserTemplateColor;
    v.Display.KnifeTemplateColor = d.KnifeTemplateColor;
    v.Display.PenTemplateColor = d.PenTemplateColor;
    v.Display.ShowGrainLines = d.ShowGrainLines;
    return v;
}

class ConfigFileTest : public ScratchFolderTest {
protected:
    CConfigValues m_defaults = DefaultValues();
    CConfigValues Changed(int version = kConfigVersion) {
        return ChangedValues(m_defaults, m_dir.string(), version);
    }
    CConfigPaths Paths() const {
        return {m_dir / "config.dat", m_dir / "glibconfig.dat", m_dir / "Custombar.dat", {}, {}};
    }
};

std::vector<std::uint8_t> ConfigBytes(const CConfigValues& values, int version = kConfigVersion) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    WriteConfigArchive(ar, values, version);
    ar.Close();
    return bytes;
}

CFileStatus ReadConfigBytes(const std::vector<std::uint8_t>& bytes, CConfigValues& values) {
    CArchive ar(bytes.data(), bytes.size());
    try {
        return ReadConfigArchive(ar, values);
    } catch (const CArchiveException& e) {
        return {CFileStatus::damaged, e.what()};
    }
}

}  // namespace

TEST_F(ConfigFileTest, EveryMemberIsStoredInItsFile) {
    CConfigValues values = m_defaults;
    std::vector<std::uint8_t> none;
    CArchive unused(none, CArchive::store);
    CRowChanger config(unused, kConfigVersion, "");
    config_rows::WalkConfig(config, values);
    // The password is kept in the key store; its row is written empty.
    config.visits.push_back({&values.DatabasePassword, sizeof(std::string), alignof(std::string)});
    ExpectVisitsCover(config.visits, &values, &values.Display, "config.dat");

    CRowChanger display(unused, kConfigVersion, "");
    config_rows::WalkDisplay(display, values.Display, config_rows::kDisplayFile);
    ExpectVisitsCover(display.visits, &values.Display, &values.Display + 1, "glibconfig.dat");
}

TEST_F(ConfigFileTest, ConfigFileRoundTripsEveryRow) {
    const CConfigValues changed = Changed();
    ASSERT_TRUE(WriteConfigFile(m_dir / "config.dat", changed).state == CFileStatus::ok);

    CConfigValues read = m_defaults;
    const CFileStatus status = ReadConfigFile(m_dir / "config.dat", read);
    ASSERT_EQ(status.state, CFileStatus::ok) << status.message;
    EXPECT_TRUE(read == AfterConfigRead(changed, m_defaults));
    EXPECT_FALSE(read == m_defaults);
}

TEST_F(ConfigFileTest, DisplayFileRoundTripsEveryRow) {
    CDisplaySettings changed = Changed().Display;
    changed.ShowGradingAnnotations = 1;  // kept by glibconfig.dat
    ASSERT_EQ(WriteDisplayFile(m_dir / "glibconfig.dat", changed).state, CFileStatus::ok);

    CDisplaySettings read = m_defaults.Display;
    ASSERT_EQ(ReadDisplayFile(m_dir / "glibconfig.dat", read).state, CFileStatus::ok);
    CDisplaySettings expected = changed;
    expected.StructureTextHeight = expected.Reserved63 = 300000;
    EXPECT_TRUE(read == expected);
}

// Files of older versions lack the later rows: those keep their defaults,
// and the rules for older files fill in what they imply.
TEST_F(ConfigFileTest, OlderVersionsReadDefaultsForMissingRows) {
    for (int version : {100, 112, 120, 141, 160, 166, 171, 179, 192}) {
        SCOPED_TRACE(version);
        const CConfigValues changed = Changed(version);
        CConfigValues read = m_defaults;
        const CFileStatus status = ReadConfigBytes(ConfigBytes(changed, version), read);
        ASSERT_EQ(status.state, CFileStatus::ok) << status.message;

        CConfigValues expected = AfterConfigRead(changed, m_defaults);
        if (version < 142) expected.Display.Reserved59 = !expected.Display.Reserved58;
        if (version >= 161 && version < 171) {
            expected.RegularTemplateA = changed.TemplateSpacingTop;
            expected.RegularTemplateB = changed.TemplateSpacingBottom;
            expected.RegularTemplateC = changed.TemplateSpacingLeft;
            expected.RegularTemplateD = changed.TemplateSpacingRight;
        }
        if (version >= 168 && version < 180) {
            expected.TemplateBackTackEnd = changed.TemplateBackTackStart;
            expected.AutoStitchUniformEndTack = changed.AutoStitchUniformStartTack;
            expected.BackTackEndCount = changed.BackTackStartCount + 1;
        }
        EXPECT_TRUE(read == expected);
    }
}

TEST_F(ConfigFileTest, Version120KeepsDefaultsOfLaterNotchRows) {
    CConfigValues changed = Changed(kConfigVersion);
    CConfigValues read = m_defaults;
    ASSERT_EQ(ReadConfigBytes(ConfigBytes(changed, 120), read).state, CFileStatus::ok);
    EXPECT_EQ(read.NotchWidth, changed.NotchWidth);
    EXPECT_EQ(read.MultiNotchOneDirection, 1);
    EXPECT_EQ(read.ToolsChangeNotchDefaults, 0);
    EXPECT_EQ(read.ToolsChangeDrillDefaults, 0);
}

TEST_F(ConfigFileTest, FilesOfStitchListVersionsKeepTheirOneStitchLength) {
    CConfigValues changed = m_defaults;
    changed.StitchLengths = {31000, 40000};
    CConfigValues read = m_defaults;
    ASSERT_EQ(ReadConfigBytes(ConfigBytes(changed, 170), read).state, CFileStatus::ok);
    EXPECT_EQ(read.StitchLengths, std::vector<int>{31000});

    changed.StitchLengths.clear();
    ASSERT_EQ(ReadConfigBytes(ConfigBytes(changed, 170), read).state, CFileStatus::ok);
    EXPECT_EQ(read.StitchLengths, std::vector<int>{25000});
}

TEST_F(ConfigFileTest, EveryTruncationFailsAndLeavesTheValues) {
    const std::vector<std::uint8_t> bytes = ConfigBytes(Changed());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        CConfigValues read = m_defaults;
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
        const CFileStatus status = ReadConfigBytes(cut, read);
        ASSERT_TRUE(status.Failed()) << "size " << size;
        ASSERT_TRUE(read == m_defaults) << "size " << size;
    }
}

TEST_F(ConfigFileTest, TruncatedFileOnDiskReportsWhichFile) {
    const std::vector<std::uint8_t> bytes = ConfigBytes(Changed());
    WriteBytes(m_dir / "config.dat", {bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)});
    CConfigValues read = m_defaults;
    const CFileStatus status = ReadConfigFile(m_dir / "config.dat", read);
    EXPECT_EQ(status.state, CFileStatus::damaged);
    EXPECT_NE(status.message.find("config.dat"), std::string::npos);
    EXPECT_TRUE(read == m_defaults);
}

TEST_F(ConfigFileTest, DisplayFileTruncationsFailAndLeaveTheValues) {
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        WriteDisplayArchive(ar, Changed().Display);
        ar.Close();
    }
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        CDisplaySettings read = m_defaults.Display;
        CArchive ar(bytes.data(), size);
        bool failed = true;
        try {
            failed = ReadDisplayArchive(ar, read).Failed();
        } catch (const CArchiveException&) {
        }
        ASSERT_TRUE(failed) << "size " << size;
        ASSERT_TRUE(read == m_defaults.Display) << "size " << size;
    }
}

TEST_F(ConfigFileTest, PaletteLongerThan64ReadsTheFirst64) {
    const CConfigValues changed = Changed();
    std::vector<std::uint8_t> bytes = ConfigBytes(changed);
    // The count 64 followed by the first palette colour.
    std::uint8_t pattern[8] = {64, 0, 0, 0};
    std::memcpy(pattern + 4, &changed.Palette[0], 4);
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
    ASSERT_NE(at, bytes.end());
    *at = 66;
    const std::uint8_t extra[8] = {1, 2, 3, 0, 4, 5, 6, 0};
    bytes.insert(at + 4 + 64 * 4, std::begin(extra), std::end(extra));

    CConfigValues read = m_defaults;
    ASSERT_EQ(ReadConfigBytes(bytes, read).state, CFileStatus::ok);
    EXPECT_TRUE(read == AfterConfigRead(changed, m_defaults));
}

TEST_F(ConfigFileTest, WideLineIsReadAsSolidWidthTwo) {
    CConfigValues changed = m_defaults;
    changed.CurrentLineWidth = 5;
    changed.CurrentLineStyle = 2;
    CConfigValues read = m_defaults;
    ASSERT_EQ(ReadConfigBytes(ConfigBytes(changed), read).state, CFileStatus::ok);
    EXPECT_EQ(read.CurrentLineWidth, 2);
    EXPECT_EQ(read.CurrentLineStyle, 0);
}

TEST_F(ConfigFileTest, RememberedPathsToDeletedFoldersAreForgotten) {
    CConfigValues changed = m_defaults;
    fs::create_directories(m_dir / "styles");
    changed.LastDesignFolder = (m_dir / "styles" / "gone" / "").string();  // folder deleted
    changed.CustomCurveLibrary = (m_dir / "styles" / "missing.clb").string();  // folder still there
    CConfigValues read = m_defaults;
    ASSERT_EQ(ReadConfigBytes(ConfigBytes(changed), read).state, CFileStatus::ok);
    EXPECT_EQ(read.LastDesignFolder, "");
    EXPECT_EQ(read.CustomCurveLibrary, changed.CustomCurveLibrary);
}

TEST_F(ConfigFileTest, ForeignFilesAreNotRead) {
    struct Case { const char* name; std::vector<std::uint8_t> bytes; };
    std::vector<std::uint8_t> newer = ConfigBytes(Changed(), 196);
    std::vector<std::uint8_t> wrongMagic = ConfigBytes(Changed());
    wrongMagic[1] = 'X';
    for (const Case& c : {Case{"newer", newer}, Case{"magic", wrongMagic}}) {
        CConfigValues read = m_defaults;
        const CFileStatus status = ReadConfigBytes(c.bytes, read);
        EXPECT_EQ(status.state, CFileStatus::foreign) << c.name;
        EXPECT_TRUE(read == m_defaults) << c.name;
    }
}

TEST_F(ConfigFileTest, LoadReadsNothingElseWhenConfigIsMissingOrForeign) {
    CDisplaySettings display = m_defaults.Display;
    display.DisplayUnit = 3;
    ASSERT_EQ(WriteDisplayFile(Paths().display, display).state, CFileStatus::ok);

    CConfigValues values = m_defaults;
    CConfigReport report = LoadConfig(values, nullptr, Paths());
    EXPECT_TRUE(report.ok);
    EXPECT_TRUE(values == m_defaults);

    WriteBytes(Paths().config, ConfigBytes(Changed(), 196));
    report = LoadConfig(values, nullptr, Paths());
    EXPECT_FALSE(report.ok);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_TRUE(values == m_defaults);
}

TEST_F(ConfigFileTest, DisplayFileOverridesTheBlockUnlessItIsNewer) {
    CConfigValues config = m_defaults;
    config.Display.DisplayUnit = 3;
    ASSERT_EQ(WriteConfigFile(Paths().config, config).state, CFileStatus::ok);
    CDisplaySettings display = m_defaults.Display;
    display.DisplayUnit = 0;
    display.ShowGradingAnnotations = 1;
    ASSERT_EQ(WriteDisplayFile(Paths().display, display).state, CFileStatus::ok);

    CConfigValues values = m_defaults;
    EXPECT_TRUE(LoadConfig(values, nullptr, Paths()).ok);
    EXPECT_EQ(values.Display.DisplayUnit, 0);
    EXPECT_EQ(values.Display.ShowGradingAnnotations, 1);

    std::vector<std::uint8_t> newer;
    {
        CArchive ar(newer, CArchive::store);
        WriteDisplayArchive(ar, display, 196);
        ar.Close();
    }
    WriteBytes(Paths().display, newer);
    values = m_defaults;
    EXPECT_FALSE(LoadConfig(values, nullptr, Paths()).ok);
    EXPECT_EQ(values.Display.DisplayUnit, 3);
    EXPECT_EQ(values.Display.ShowGradingAnnotations, 0);
}

TEST_F(ConfigFileTest, DamagedConfigStillLetsTheOtherFilesLoad) {
    const std::vector<std::uint8_t> bytes = ConfigBytes(Changed());
    WriteBytes(Paths().config, {bytes.begin(), bytes.begin() + 300});
    CDisplaySettings display = m_defaults.Display;
    display.DisplayUnit = 4;
    ASSERT_EQ(WriteDisplayFile(Paths().display, display).state, CFileStatus::ok);

    CConfigValues values = m_defaults;
    const CConfigReport report = LoadConfig(values, nullptr, Paths());
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(values.Display.DisplayUnit, 4);
    CConfigValues expected = m_defaults;
    expected.Display = values.Display;
    EXPECT_TRUE(values == expected);
}

TEST_F(ConfigFileTest, SaveThenLoadGivesTheSameValues) {
    CConfigValues changed = Changed();
    changed.DatabasePassword = "pw";
    CMemorySecretStore store;
    const CConfigReport saved = SaveConfig(changed, &store, Paths());
    ASSERT_TRUE(saved.ok);
    EXPECT_TRUE(saved.messages.empty());

    CConfigValues values = m_defaults;
    const CConfigReport loaded = LoadConfig(values, &store, Paths());
    ASSERT_TRUE(loaded.ok);
    CConfigValues expected = changed;
    expected.Display.StructureTextHeight = expected.Display.Reserved63 = 300000;
    EXPECT_TRUE(values == expected);
}

// --- writing failures ---------------------------------------------------------

// The temporary file beside a target whose name takes nearly all of the
// 255 bytes a file name may have cannot be made, whatever the rights of
// the user: the target itself can.
TEST_F(ConfigFileTest, WriteWithoutRoomForTheTemporaryFileFailsAndKeepsTheOldFile) {
    const fs::path folder = m_dir / "data";
    fs::create_directories(folder);
    const fs::path target = folder / (std::string(246, 'c') + ".dat");
    ASSERT_EQ(WriteConfigFile(folder / "config.dat", m_defaults).state, CFileStatus::ok);
    fs::copy_file(folder / "config.dat", target);
    const std::vector<std::uint8_t> before = ReadBytes(target);

    const CFileStatus status = WriteConfigFile(target, Changed());

    EXPECT_EQ(status.state, CFileStatus::notWritten);
    EXPECT_NE(status.message.find(target.filename().string()), std::string::npos);
    EXPECT_EQ(ReadBytes(target), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);   // no temporary file left
}

TEST_F(ConfigFileTest, RefusedWritesLeaveTheOldFileAndNoTemporaryFile) {
    // The target's folder is a file; the target is a folder that a file
    // cannot replace.
    WriteBytes(m_dir / "notafolder", {1, 2, 3});
    fs::create_directories(m_dir / "target.dat" / "inside");
    for (const fs::path& target : {m_dir / "notafolder" / "config.dat", m_dir / "target.dat"}) {
        const CFileStatus status = WriteConfigFile(target, Changed());
        EXPECT_EQ(status.state, CFileStatus::notWritten) << target;
        EXPECT_FALSE(status.message.empty());
    }
    EXPECT_EQ(ReadBytes(m_dir / "notafolder"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(fs::is_directory(m_dir / "target.dat" / "inside"));
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(ConfigFileTest, SaveReportsAFileThatCouldNotBeWritten) {
    CConfigPaths paths = Paths();
    WriteBytes(m_dir / "notafolder", {});
    paths.display = m_dir / "notafolder" / "glibconfig.dat";
    const CConfigReport report = SaveConfig(m_defaults, nullptr, paths);
    EXPECT_FALSE(report.ok);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_NE(report.messages[0].find("glibconfig.dat"), std::string::npos);
    EXPECT_TRUE(fs::exists(paths.config));
}

// --- the database password ------------------------------------------------------

namespace {

bool Contains(const std::vector<std::uint8_t>& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

}  // namespace

TEST_F(ConfigFileTest, PasswordGoesToTheKeyStoreNeverToTheFile) {
    CConfigValues values = m_defaults;
    values.DatabaseServer = "db.example";
    values.DatabaseUser = "cutter";
    values.DatabasePassword = "Geheim-2026";
    CMemorySecretStore store;
    const CConfigReport saved = SaveConfig(values, &store, Paths());
    ASSERT_TRUE(saved.ok);
    EXPECT_TRUE(saved.passwordKept);
    EXPECT_FALSE(Contains(ReadBytes(Paths().config), "Geheim"));
    EXPECT_FALSE(Contains(ReadBytes(Paths().display), "Geheim"));
    EXPECT_EQ(store.secrets[kDatabasePasswordKey], "Geheim-2026");

    CConfigValues loaded = m_defaults;
    const CConfigReport report = LoadConfig(loaded, &store, Paths());
    EXPECT_TRUE(report.passwordKept);
    EXPECT_EQ(loaded.DatabasePassword, "Geheim-2026");
}

TEST_F(ConfigFileTest, WithoutAKeyStoreThePasswordIsNotKeptAndTheCallerIsTold) {
    CConfigValues values = m_defaults;
    values.DatabaseUser = "cutter";
    values.DatabasePassword = "Geheim-2026";
    CMemorySecretStore none;
    none.available = false;
    for (ISecretStore* store : {static_cast<ISecretStore*>(&none), static_cast<ISecretStore*>(nullptr)}) {
        const CConfigReport saved = SaveConfig(values, store, Paths());
        EXPECT_TRUE(saved.ok);  // the files were written
        EXPECT_FALSE(saved.passwordKept);
        ASSERT_EQ(saved.messages.size(), 1u);
        EXPECT_NE(saved.messages[0].find("not kept"), std::string::npos);
        EXPECT_FALSE(Contains(ReadBytes(Paths().config), "Geheim"));

        CConfigValues loaded = m_defaults;
        const CConfigReport report = LoadConfig(loaded, store, Paths());
        EXPECT_FALSE(report.passwordKept);
        EXPECT_EQ(loaded.DatabasePassword, "");
        EXPECT_EQ(loaded.DatabaseUser, "cutter");
    }
}

TEST_F(ConfigFileTest, PlainPasswordOfAnOlderFileIsReadAndMovedToTheKeyStore) {
    CConfigValues values = m_defaults;
    values.DatabaseUser = "cutter";
    std::vector<std::uint8_t> bytes = ConfigBytes(values);
    // An older program kept the password as plain text in its row, the
    // third text after the database server and user.
    const std::string user = "\x06" "cutter";
    auto at = std::search(bytes.begin(), bytes.end(), user.begin(), user.end());
    ASSERT_NE(at, bytes.end());
    ASSERT_EQ(*(at + 7), 0);  // the empty password row
    *(at + 7) = 4;
    const std::string plain = "pw42";
    bytes.insert(at + 8, plain.begin(), plain.end());
    WriteBytes(Paths().config, bytes);

    CMemorySecretStore store;
    CConfigValues loaded = m_defaults;
    ASSERT_TRUE(LoadConfig(loaded, &store, Paths()).ok);
    EXPECT_EQ(loaded.DatabasePassword, "pw42");

    ASSERT_TRUE(SaveConfig(loaded, &store, Paths()).ok);
    EXPECT_FALSE(Contains(ReadBytes(Paths().config), "pw42"));
    EXPECT_EQ(store.secrets[kDatabasePasswordKey], "pw42");
}

TEST_F(ConfigFileTest, ClearedPasswordIsRemovedFromTheKeyStore) {
    CMemorySecretStore store;
    store.secrets[kDatabasePasswordKey] = "old";
    CConfigValues values = m_defaults;
    values.DatabaseUser = "cutter";
    ASSERT_TRUE(SaveConfig(values, &store, Paths()).ok);
    EXPECT_EQ(store.secrets.count(kDatabasePasswordKey), 0u);
}

TEST(DesktopSecretStore, WithoutAnApplicationItSaysThereIsNoKeyStore) {
    auto store = MakeDesktopSecretStore();
    std::string error;
    std::string secret;
    EXPECT_FALSE(store->Write(kDatabasePasswordKey, "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(store->Read(kDatabasePasswordKey, secret, error));
}

TEST_F(ConfigFileTest, FileStartsWithItsHeaderAndEndsWithTheLastRow) {
    CConfigValues values = m_defaults;
    values.NoUndoSteps = 0x0A0B0C0D;
    const std::vector<std::uint8_t> bytes = ConfigBytes(values);
    const std::vector<std::uint8_t> start = {5, 'Q', 'M', 'K', 'V', 'T', 195, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                             2, 0, 0, 0, 100, 0, 0, 0, 1, 0, 0, 0};
    ASSERT_GT(bytes.size(), start.size());
    EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 4, bytes.end()),
              (std::vector<std::uint8_t>{0x0D, 0x0C, 0x0B, 0x0A}));
}

namespace {
std::vector<std::string> SettingsTemporaryNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

// A writer killed between writing its temporary file and renaming it leaves
// the file behind; the next start's read clears every such file, of the
// files it reads and of those it does not.
TEST_F(ConfigFileTest, KilledWritersLeaveNoTemporaryAfterTheNextStart) {
    const CConfigPaths paths = Paths();
    const CConfigValues values = Changed();
    ASSERT_TRUE(SaveConfig(values, nullptr, paths).ok);
    std::mt19937 random(27);
    for (int round = 0; round < 6; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            for (;;) SaveConfig(values, nullptr, paths);
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + random() % 20));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    // One more left for certain, by a process that is gone, for each file.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    for (const fs::path& file : {paths.config, paths.display, paths.theme})
        WriteBytes(file.string() + ".tmp-" + std::to_string(gone), {1, 2, 3});
    // Not ours to remove: a name that only looks alike, and a running writer's file.
    WriteBytes(m_dir / "config.dat.tmp-12x", {1});
    WriteBytes(paths.config.string() + ".tmp-" + std::to_string(::getppid()), {1});
    fs::remove(paths.config);   // a start that reads nothing else still clears them

    CConfigValues read = DefaultValues();
    LoadConfig(read, nullptr, paths);
    std::vector<std::string> expected{"config.dat.tmp-" + std::to_string(::getppid()), "config.dat.tmp-12x"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SettingsTemporaryNames(m_dir), expected);
}
