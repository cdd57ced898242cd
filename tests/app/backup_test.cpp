#include <QLockFile>

#include "app/auto_save_timer.h"
#include "app/restore_index.h"
#include "app/safety_backup.h"
#include "doc_test_support.h"
#include "platform/archive.h"

namespace {

TEST(RestoreIndex, NextRingNumber) {
    struct Case { int entries; const char* newest; int next; };
    const Case cases[] = {
        {0, "", 0}, {5, "/b/4.bak", 5}, {20, "/b/7.bak", 8}, {20, "/b/19.bak", 0},
        {21, "/b/abc.bak", 1}, {20, "/b/.bak", 0}, {20, "/b/99x.bak", 0},
    };
    for (const Case& c : cases) {
        CRestoreIndex index(static_cast<std::size_t>(c.entries), {"t", "/b/0.bak"});
        if (c.entries > 0) index.back().path = c.newest;
        EXPECT_EQ(NextBackupNumber(index), c.next) << c.newest;
    }
}

TEST(RestoreIndex, SamePathIsReplacedAndAtMost21EntriesStay) {
    CRestoreIndex index;
    for (int i = 0; i < 25; ++i) AddRestoreEntry(index, {"t", "/d/" + std::to_string(i) + ".bak"});
    ASSERT_EQ(index.size(), 21u);
    EXPECT_EQ(index.front().path, "/d/4.bak");
    AddRestoreEntry(index, {"later", "/D/10.BAK"});
    EXPECT_EQ(index.size(), 21u);
    EXPECT_EQ(index.back(), (CRestoreEntry{"later", "/D/10.BAK"}));
    EXPECT_EQ(std::count_if(index.begin(), index.end(), [](const CRestoreEntry& e) { return e.path == "/d/10.bak"; }), 0);
}

TEST(RestoreIndex, TimeHasNoLeadingZeros) {
    std::tm t{};
    t.tm_year = 113;
    t.tm_mon = 4;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 3;
    EXPECT_EQ(FormatBackupTime(t), "2013-5-7  9:3:0");
}

TEST(RestoreIndex, DamagedIndexKeepsTheEntriesBeforeTheDamage) {
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "Restore.dat";
    const CRestoreIndex index = {{"2013-5-7  9:3:0", "/b/0.bak"}, {"2013-5-7  9:4:0", "/b/1.bak"}};
    ASSERT_TRUE(WriteRestoreIndex(file, index));
    EXPECT_EQ(ReadRestoreIndex(file), index);
    auto bytes = FileBytes(file);
    bytes.resize(bytes.size() - 3);
    PutBytes(file, bytes);
    EXPECT_EQ(ReadRestoreIndex(file), CRestoreIndex{index[0]});
    PutBytes(file, {0xFF, 0xFF, 0xFF, 0x7F});  // a count far beyond the file
    EXPECT_TRUE(ReadRestoreIndex(file).empty());
    EXPECT_TRUE(ReadRestoreIndex(file.parent_path() / "none.dat").empty());
    EXPECT_EQ(RecoveryListLines(index), (std::vector<std::string>{"安全位置 1", "安全位置 2"}));
}

class BackupTest : public DocTest {
protected:
    fs::path Ring(int n) const { return DataRootDir() / "Backup" / (std::to_string(n) + ".bak"); }
    CRestoreIndex Index() const { return ReadRestoreIndex(DataRootDir() / "Restore.dat"); }
};

TEST_F(BackupTest, FirstBackupOfAFreshInstallation) {
    Config().BackupEveryStep = 1;
    Config().BackupUnderStyleName = 0;
    Decorate("first");
    doc->SaveUndoStep();
    ASSERT_TRUE(fs::exists(Ring(0)));
    const CRestoreIndex index = Index();
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0].path, Ring(0).string());
}

TEST_F(BackupTest, RingWrapsAtTwentyAndRecoveryOpensTheChosenBackup) {
    Config().BackupUnderStyleName = 0;
    doc->SetModifiedFlag(true);
    for (int i = 0; i < 23; ++i) {
        doc->GetStyle()->SetStyleName("state " + std::to_string(i));
        doc->WriteSafetyBackup();
    }
    const CRestoreIndex index = Index();
    ASSERT_EQ(index.size(), 20u);
    EXPECT_EQ(index.back().path, Ring(2).string());
    EXPECT_EQ(index.front().path, Ring(3).string());
    EXPECT_FALSE(fs::exists(DataRootDir() / "Backup" / "20.bak"));

    ASSERT_EQ(doc->OpenFile(index.back().path), 1);  // recovery opens the chosen entry
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "state 22");
    ASSERT_EQ(doc->OpenFile(index.front().path), 1);
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "state 3");
}

TEST_F(BackupTest, FailedBackupKeepsTheLastGoodOneAndTheIndex) {
    Config().BackupUnderStyleName = 1;
    const fs::path design = Path("coat.kvt");
    doc->SetPathName(design.string(), false);
    doc->SetModifiedFlag(true);
    doc->GetStyle()->SetStyleName("good");
    doc->WriteSafetyBackup();
    const fs::path backup = Path("coat.bak");
    ASSERT_TRUE(fs::exists(backup));
    const auto good = FileBytes(backup);
    const CRestoreIndex index = Index();
    ASSERT_EQ(index.size(), 1u);

    notifier.messages.clear();
    doc->GetStyle()->SetStyleName("bad");
    doc->SetStyleWriter([](CGStyle&, CArchive&, bool) {
        throw CArchiveException(CArchiveException::writeFailed, "disk full");
    });
    doc->WriteSafetyBackup();
    EXPECT_EQ(FileBytes(backup), good);
    EXPECT_EQ(Index(), index);
    EXPECT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(FolderEntries(Root()), (std::vector<std::string>{"coat.bak"}));
}

TEST_F(BackupTest, BackupIsWrittenAsQmtAndRenamedWhenComplete) {
    const CSafetyBackupPaths paths = doc->GetSafetyBackupPaths();
    const CSafetyBackupRequest request{Path("coat.kvt").string(), true, true};
    PutBytes(Path("coat.bak"), {1, 2, 3});
    std::vector<fs::path> asked;
    // A save that leaves a partial .qmt and fails: the old .bak stays.
    auto failing = [&](const fs::path& p) { asked.push_back(p); PutBytes(p, {9}); return false; };
    EXPECT_TRUE(WriteSafetyBackup(paths, request, failing).empty());
    EXPECT_EQ(FileBytes(Path("coat.bak")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(FolderEntries(Root()), (std::vector<std::string>{"coat.bak"}));
    auto good = [&](const fs::path& p) { asked.push_back(p); PutBytes(p, {7, 7}); return true; };
    EXPECT_EQ(WriteSafetyBackup(paths, request, good), Path("coat.bak"));
    EXPECT_EQ(FileBytes(Path("coat.bak")), (std::vector<std::uint8_t>{7, 7}));
    EXPECT_EQ(FolderEntries(Root()), (std::vector<std::string>{"coat.bak"}));
    EXPECT_EQ(asked, (std::vector<fs::path>{Path("coat.qmt"), Path("coat.qmt")}));
}

TEST_F(BackupTest, UnchangedDesignWritesNothing) {
    Config().BackupUnderStyleName = 0;
    doc->WriteSafetyBackup();
    EXPECT_FALSE(fs::exists(Ring(0)));
    EXPECT_FALSE(fs::exists(DataRootDir() / "Restore.dat"));
}

TEST_F(BackupTest, UntitledDesignUnderStyleNameJoinsTheRing) {
    Config().BackupUnderStyleName = 1;
    doc->SetModifiedFlag(true);
    doc->WriteSafetyBackup();
    EXPECT_TRUE(fs::exists(Ring(0)));
}

TEST_F(BackupTest, AnotherInstanceWritingABackupHoldsThisOneBack) {
    Config().BackupUnderStyleName = 0;
    CSafetyBackupPaths paths = doc->GetSafetyBackupPaths();
    paths.lockWaitMs = 50;
    doc->SetSafetyBackupPaths(paths);
    doc->SetModifiedFlag(true);
    QLockFile other(QString::fromStdString(paths.lockFile.string()));
    ASSERT_TRUE(other.tryLock(0));
    doc->WriteSafetyBackup();
    EXPECT_FALSE(fs::exists(Ring(0)));
    other.unlock();
    doc->WriteSafetyBackup();
    EXPECT_TRUE(fs::exists(Ring(0)));
}

TEST(AutoSave, Period) {
    struct Case { int on; int everyStep; int minutes; int period; };
    const Case cases[] = {{1, 0, 10, 600000}, {1, 0, 0, 600000}, {1, 0, -3, 600000},
                          {1, 0, 1, 60000},   {1, 1, 5, 0},       {0, 0, 5, 0}};
    for (const Case& c : cases) {
        CConfigValues v;
        v.AutoBackup = c.on;
        v.BackupEveryStep = c.everyStep;
        v.BackupIntervalMinutes = c.minutes;
        EXPECT_EQ(AutoSavePeriodMs(v), c.period) << c.on << c.everyStep << c.minutes;
    }
}

TEST(AutoSave, CopyPath) {
    EXPECT_EQ(AutoSavePath("/d/coat.kvt"), "/d/coat.bak");
    EXPECT_EQ(AutoSavePath("/d.kvt/coat.kvt"), "/d.bak/coat.bak");
    EXPECT_EQ(AutoSavePath("/d/COAT.KVT"), "");
    EXPECT_EQ(AutoSavePath(""), "");
}

class AutoSaveTest : public DocTest {};

TEST_F(AutoSaveTest, TickCopiesAModifiedDesignAndLeavesTheDocumentAlone) {
    CAutoSaveTimer timer(*doc);
    Config().BackupEveryStep = 0;
    timer.ResetAutoSaveTimer();
    EXPECT_TRUE(timer.IsActive());
    EXPECT_EQ(timer.Interval(), 600000);

    const std::string path = Path("coat.kvt").string();
    doc->SetPathName(path, false);
    EXPECT_FALSE(timer.OnTimer());  // not modified
    doc->SetModifiedFlag(true);
    EXPECT_TRUE(timer.OnTimer());
    EXPECT_TRUE(fs::exists(Path("coat.bak")));
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_TRUE(doc->IsModified());

    Config().BackupEveryStep = 1;
    timer.ResetAutoSaveTimer();
    EXPECT_FALSE(timer.IsActive());
}

}  // namespace
