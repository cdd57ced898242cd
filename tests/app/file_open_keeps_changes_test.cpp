// Answering No to the save prompt of Open drops the changes only when
// another design replaces them.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/file_commands.h"
#include "platform/notifier.h"

namespace {

// A modified design whose user answers No and then cancels the dialog or
// picks a file that does not open.
class NoThenNothingHost : public IFileCommandHost {
public:
    bool modified = true;
    std::optional<std::string> choice;
    bool opens = false;

    bool HasStyle() const override { return true; }
    bool IsModified() const override { return modified; }
    void SetModified(bool m) override { modified = m; }
    std::string GetPathName() const override { return "/d/coat.kvt"; }
    void SetPathName(const std::string&, bool) override {}
    std::string GetStyleName() const override { return {}; }
    void NewStyle() override {}
    bool OpenFile(const std::string&) override { return opens; }
    bool SaveFile(const std::string&, bool) override { return false; }
    void ResetCurrentTool() override {}
    void AfterNewStyle() override {}
    int MessageBox(const std::string&, unsigned) override { return IDNO; }
    std::optional<std::string> ChooseOpenPath(const std::string&, const std::string&) override { return choice; }
    std::optional<std::string> ChooseSavePath(const std::string&, const std::string&) override { return {}; }
};

TEST(FileOpenKeepsChanges, NoThenCancelOrAFailedOpenKeepsTheDesignModified) {
    struct Case {
        std::optional<std::string> choice;
        bool opens;
        bool modifiedAfter;
    };
    const Case cases[] = {
        {std::nullopt, false, true},        // the dialog was cancelled
        {"/d/broken.kvt", false, true},     // the file could not be read
        {"/d/other.kvt", true, false},      // another design replaced it
    };
    for (const Case& c : cases) {
        NoThenNothingHost host;
        host.choice = c.choice;
        host.opens = c.opens;
        CFileCommands files(host, {.lastDesignPath = "/d/coat.kvt", .defaultFolder = "/d"});
        files.OnFileOpen();
        EXPECT_EQ(host.modified, c.modifiedAfter) << c.choice.value_or("(cancelled)");
        EXPECT_EQ(files.Settings().lastDesignPath, c.opens ? *c.choice : std::string("/d/coat.kvt"));
    }
}

}  // namespace
