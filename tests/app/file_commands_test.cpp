#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include "app/file_commands.h"
#include "platform/notifier.h"

namespace {

namespace fs = std::filesystem;

// A document and a user that answer as told and remember what was asked.
class FakeHost : public IFileCommandHost {
public:
    bool modified = false;
    std::string path;
    std::string styleName;
    std::vector<std::string> saved;      // paths SaveFile wrote
    std::vector<std::string> opened;
    std::vector<std::string> messages;
    std::vector<int> answers;            // message box answers, in order
    std::optional<std::string> openChoice, saveChoice;
    std::string proposed, initialFolder, openInitial;
    bool saveWorks = true;
    int newStyles = 0, resets = 0, refreshed = 0;

    bool HasStyle() const override { return true; }
    bool IsModified() const override { return modified; }
    void SetModified(bool m) override { modified = m; }
    std::string GetPathName() const override { return path; }
    void SetPathName(const std::string& p, bool) override { path = p; }
    std::string GetStyleName() const override { return styleName; }
    void NewStyle() override { ++newStyles; }
    bool OpenFile(const std::string& p) override {
        opened.push_back(p);
        return true;
    }
    bool SaveFile(const std::string& p, bool) override {
        saved.push_back(p);
        if (saveWorks) std::ofstream(p) << "x";
        return saveWorks;
    }
    void ResetCurrentTool() override { ++resets; }
    void AfterNewStyle() override { ++refreshed; }
    int MessageBox(const std::string& text, unsigned) override {
        messages.push_back(text);
        if (answers.empty()) return IDOK;
        int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    std::optional<std::string> ChooseOpenPath(const std::string& initial, const std::string&) override {
        openInitial = initial;
        return openChoice;
    }
    std::optional<std::string> ChooseSavePath(const std::string& p, const std::string& folder) override {
        proposed = p;
        initialFolder = folder;
        return saveChoice;
    }
};

class FileCommandsTest : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    QTemporaryDir dir;
    FakeHost host;
};

TEST_F(FileCommandsTest, NewGivesAnUntitledDesignInTheLastFolder) {
    CFileCommands files(host, {.lastDesignPath = Path("old/coat.kvt"), .defaultFolder = "/home/u"});
    files.OnFileNew();
    EXPECT_EQ(host.newStyles, 1);
    EXPECT_EQ(host.resets, 1);
    EXPECT_EQ(host.refreshed, 1);
    EXPECT_EQ(host.path, Path("old/") + "未命名.kvt");
    EXPECT_FALSE(host.modified);
}

TEST_F(FileCommandsTest, TheSavePromptDecides) {
    struct Case { int answer; bool goOn; bool saved; };
    for (Case c : {Case{IDYES, true, true}, Case{IDNO, true, false}, Case{IDCANCEL, false, false}}) {
        FakeHost h;
        h.modified = true;
        h.path = Path("a.kvt");
        std::ofstream(h.path) << "old";
        h.answers = {c.answer};
        CFileCommands files(h, {});
        EXPECT_EQ(files.SaveModified(), c.goOn);
        EXPECT_EQ(h.messages, std::vector<std::string>{"存储档案吗?"});
        EXPECT_EQ(!h.saved.empty(), c.saved);
        EXPECT_EQ(h.modified, c.answer == IDCANCEL);
    }
}

TEST_F(FileCommandsTest, SavingAnUntitledOrVanishedDesignAsksForAName) {
    CFileCommands files(host, {});
    for (std::string p : {Path("未命名.kvt"), Path("gone.kvt")}) {
        host.path = p;
        host.saveChoice = Path("chosen.kvt");
        host.modified = true;
        files.OnFileSave();
        EXPECT_EQ(host.path, Path("chosen.kvt"));
        EXPECT_FALSE(host.modified);
        fs::remove(Path("chosen.kvt"));
    }
}

TEST_F(FileCommandsTest, AReadOnlyFileIsNotSaved) {
    host.path = Path("ro.kvt");
    std::ofstream(host.path) << "x";
    // No write permission for anyone: read-only also for a user whose rights
    // would let it write.
    fs::permissions(host.path, fs::perms::owner_read, fs::perm_options::replace);
    host.modified = true;
    CFileCommands files(host, {});
    files.OnFileSave();
    EXPECT_EQ(host.messages, std::vector<std::string>{"文件为只读，不能保存！"});
    EXPECT_TRUE(host.saved.empty());
    EXPECT_TRUE(host.modified);
}

TEST_F(FileCommandsTest, SaveWritesTheCopyOnlyWithACopyFolder) {
    host.path = Path("coat.kvt");
    std::ofstream(host.path) << "x";
    fs::create_directory(Path("copies"));
    CFileCommandSettings settings;
    settings.saveCopy = true;
    CFileCommands noFolder(host, settings);
    noFolder.OnFileSave();
    EXPECT_EQ(host.saved, std::vector<std::string>{host.path});
    host.saved.clear();
    settings.copyFolder = Path("copies");
    CFileCommands withFolder(host, settings);
    withFolder.OnFileSave();
    EXPECT_EQ(host.saved, (std::vector<std::string>{Path("copies/coat.kvt"), host.path}));
}

TEST_F(FileCommandsTest, SaveAsProposesTheStyleNameUnlessItCannotBeAFileName) {
    CFileCommands files(host, {});
    host.path = "/d/未命名.kvt";
    struct Case { const char* styleName; std::string proposed; };
    const Case cases[] = {{"  coat A ", "/d/coat A.kvt"}, {"a:b", "/d/未命名.kvt"}, {"why?", "/d/未命名.kvt"},
                          {"   ", "/d/未命名.kvt"}};
    for (const Case& c : cases) {
        host.styleName = c.styleName;
        EXPECT_EQ(files.ProposedSaveAsName(), c.proposed) << c.styleName;
    }
    host.path = "/d/named.kvt";
    EXPECT_EQ(files.ProposedSaveAsName(), "/d/named.kvt");
}

TEST_F(FileCommandsTest, AFailedSaveAsKeepsThePathAndTheModifiedFlag) {
    host.path = Path("old.kvt");
    host.modified = true;
    host.saveWorks = false;
    host.saveChoice = Path("new.kvt");
    CFileCommandSettings settings;
    settings.saveOnlyToFixedFolder = true;
    settings.fixedFolder = Path("fixed");
    CFileCommands files(host, settings);
    files.OnFileSaveAs();
    EXPECT_EQ(host.initialFolder, Path("fixed"));
    EXPECT_EQ(host.path, Path("old.kvt"));
    EXPECT_TRUE(host.modified);
}

TEST_F(FileCommandsTest, OpenAsksAboutChangesAndStartsInTheLastFolder) {
    host.modified = true;
    host.answers = {IDCANCEL};
    CFileCommands files(host, {.lastDesignPath = dir.path().toStdString() + "/", .defaultFolder = "/home/u"});
    files.OnFileOpen();
    EXPECT_TRUE(host.opened.empty());
    EXPECT_TRUE(host.openInitial.empty());   // no dialog after Cancel
    host.answers = {IDNO};
    host.openChoice = Path("b.kvt");
    files.OnFileOpen();
    EXPECT_EQ(host.openInitial, dir.path().toStdString() + "/*.kvt");
    EXPECT_EQ(host.opened, std::vector<std::string>{Path("b.kvt")});
    EXPECT_FALSE(host.modified);
}

}  // namespace

namespace {

TEST_F(FileCommandsTest, AFailedSaveKeepsTheChangesAndStopsWhatWouldDropThem) {
    host.path = Path("coat.kvt");
    std::ofstream(host.path) << "x";
    host.modified = true;
    host.saveWorks = false;
    CFileCommands files(host, {});
    files.OnFileSave();
    EXPECT_TRUE(host.modified);
    // Yes to the prompt, but the save fails: neither New nor Open go on.
    host.answers = {IDYES};
    files.OnFileNew();
    EXPECT_EQ(host.newStyles, 0);
    host.answers = {IDYES};
    host.openChoice = Path("other.kvt");
    files.OnFileOpen();
    EXPECT_TRUE(host.opened.empty());
    EXPECT_TRUE(host.modified);
}

}  // namespace
