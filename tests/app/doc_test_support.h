// Shared pieces of the document tests: a scratch data root, a document with
// a small style, and file bytes.
#pragma once

#include <QTemporaryDir>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/design_doc.h"
#include "model/pattern.h"
#include "platform/notifier.h"
#include "platform/string_table.h"
#include "settings/config_values.h"

namespace fs = std::filesystem;

inline std::vector<std::uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void PutBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Files in a folder, temporary files of a save included.
inline std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every test gets its own data root and default settings; messages are
// recorded instead of shown.
class DocTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_root = fs::path(m_dir.path().toStdString());
        m_oldHome = qgetenv("QMKVT_HOME");
        qputenv("QMKVT_HOME", QByteArray::fromStdString(m_root.string()));
        fs::create_directory(m_root / "docs");
        qmkvt::UseBuiltInStrings();  // the messages are checked in the built-in language
        m_savedConfig = Config();
        Config() = CConfigValues();
        Config().BackupEveryStep = 0;  // tests that want backups switch them on
        doc = std::make_unique<CDesignDoc>();
        CSafetyBackupPaths paths{m_root / "Restore.dat", m_root / "Backup", m_root / "Backup" / "backup.lock"};
        doc->SetSafetyBackupPaths(paths);
        doc->OnNewDocument();
        doc->NewStyle();
    }
    void TearDown() override {
        doc.reset();
        Config() = m_savedConfig;
        qputenv("QMKVT_HOME", m_oldHome);
    }

    // The folder the tests keep their designs in.
    fs::path Root() const { return m_root / "docs"; }
    fs::path Path(const std::string& name) const { return Root() / name; }
    fs::path DataRootDir() const { return m_root; }

    // A style that differs from the default in every field the tests read.
    void Decorate(const std::string& name) {
        CGStyle* s = doc->GetStyle();
        s->SetStyleName(name);
        s->SetOrderNumber("A-17");
        s->SetCustomerName("客户");
        s->InsertSize(1, "L", 0x00FF00, 1, "", 0);
        s->SetNamedValues({{"棉布", 0x0000FF}, {"silk", 0x123456}});
        for (const char* pieceName : {"front", "back"}) {
            CGPattern* p = s->AddPattern(std::make_unique<CGPattern>(s));
            p->SetName(pieceName);
            p->SetPlacement(1, CPoint(100, 200), CPoint(5, 5), 0.5);
        }
    }

    CRecordingNotifier notifier;
    CScopedNotifier scoped{notifier};
    std::unique_ptr<CDesignDoc> doc;

private:
    QTemporaryDir m_dir;
    fs::path m_root;
    QByteArray m_oldHome;
    CConfigValues m_savedConfig;
};
