// A save killed half way leaves the old or the new document, never a broken one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "app/design_file.h"
#include "doc_test_support.h"

namespace {

class CrashTest : public DocTest {
protected:
    // Enough sizes that a save takes a while.
    void MakeLarge() {
        for (int i = 1; i < 3000; ++i)
            doc->GetStyle()->InsertSize(i, "size " + std::string(60, 'x') + std::to_string(i), 0, 1, "", 0);
    }
};

TEST_F(CrashTest, KilledSaveLeavesACompleteDocument) {
    MakeLarge();
    const fs::path file = Path("coat.kvt");
    doc->GetStyle()->SetStyleName("old");
    ASSERT_EQ(doc->SaveFile(file.string(), true), 1);

    std::mt19937 random(7);
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int n = 0;; ++n) {
                doc->GetStyle()->SetStyleName("new " + std::to_string(n));
                doc->SaveFile(file.string(), true);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 60));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        ASSERT_TRUE(IsCompleteDesignFile(file)) << "round " << round;
        CDesignDoc reader;
        ASSERT_EQ(reader.OpenFile(file.string()), 1) << "round " << round;
        const std::string name = reader.GetStyle()->GetStyleName();
        EXPECT_TRUE(name == "old" || name.rfind("new ", 0) == 0) << name;
        g_pDesignDoc = doc.get();
    }
    // The next save clears what the killed saves left behind.
    ASSERT_EQ(doc->SaveFile(file.string(), true), 1);
    EXPECT_EQ(FolderEntries(Root()), std::vector<std::string>{"coat.kvt"});
}

}  // namespace
