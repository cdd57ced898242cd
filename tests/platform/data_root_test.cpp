#include "platform/data_root.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

class DataRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("qmkvt-root-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        setenv("QMKVT_HOME", (m_dir / "home").c_str(), 1);
        setenv("QMKVT_SHARE", (m_dir / "share").c_str(), 1);
    }
    void TearDown() override {
        fs::remove_all(m_dir);
        unsetenv("QMKVT_SHARE");
    }
    fs::path m_dir;
};

TEST_F(DataRootTest, CreatesStandardFolders) {
    const fs::path root = qmkvt::DataRoot();
    EXPECT_EQ(root, m_dir / "home");
    for (auto sub : qmkvt::kStandardFolders) EXPECT_TRUE(fs::is_directory(root / sub)) << sub;
}

TEST_F(DataRootTest, SeedsMissingFileFromSharedDefaultsOnly) {
    fs::create_directories(m_dir / "share" / "data");
    std::ofstream(m_dir / "share" / "data" / "SizeColor.dat") << "shipped";

    const fs::path seeded = qmkvt::DataFile("data/SizeColor.dat");
    std::ifstream in(seeded);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "shipped");

    std::ofstream(seeded) << "user";
    qmkvt::DataFile("data/SizeColor.dat");
    std::ifstream again(seeded);
    again >> text;
    EXPECT_EQ(text, "user") << "an existing user file is never replaced";
}

// The shipped defaults are found beside the program's folder, as the
// install and the build tree lay them out, when QMKVT_SHARE is not set.
TEST_F(DataRootTest, SharedDefaultsBesideTheProgramFolder) {
    unsetenv("QMKVT_SHARE");
    const fs::path beside = m_dir / "tree" / "share" / "qmkvt";
    fs::create_directories(beside);
    fs::create_directories(m_dir / "tree" / "app");
    EXPECT_EQ(qmkvt::SharedDefaultsFor(m_dir / "tree" / "app"), beside);
    // Without a share folder beside it: the install prefix's.
    EXPECT_NE(qmkvt::SharedDefaultsFor(m_dir / "elsewhere" / "bin"), m_dir / "elsewhere" / "share" / "qmkvt");
    EXPECT_FALSE(qmkvt::SharedDefaultsFor(m_dir / "elsewhere" / "bin").empty());
    setenv("QMKVT_SHARE", (m_dir / "share").c_str(), 1);
    EXPECT_EQ(qmkvt::SharedDefaultsFor(m_dir / "tree" / "app"), m_dir / "share");
    EXPECT_FALSE(qmkvt::ProgramFolder().empty());
}
