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
