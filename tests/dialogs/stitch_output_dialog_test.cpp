// The automatic-sewing output dialog: entries, existing files and failed
// writes keep it open with a message; a good folder gets the files.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <fstream>

#include "../model/sewing_template_fixture.h"
#include "dialog_test_app.h"
#include "dialogs/templates/auto_stitch_output_dialog.h"
#include "settings/config_values.h"

namespace {

struct StitchOutputDialogStyle : TemplateFixture {
    StitchOutputDialogStyle() {
        style->GetSize(0)->SetName("S");
        style->GetSize(0)->SetShown(1);
        pattern->SetName("Front");
        pattern->SetInWorkArea(1);
        AddCorners({{0, 0}, {100 * kMM, 0}, {100 * kMM, 100 * kMM}, {0, 0}});
        CTemplateParams p;
        p.stitchLengths = {5 * kMM};
        AddStraight({{10 * kMM, 10 * kMM}, {40 * kMM, 10 * kMM}}, p);
    }
};

}  // namespace

TEST(StitchOutputDialog, FailedWritesAndExistingFilesKeepTheDialogOpen) {
    DialogTestApp();
    StitchOutputDialogStyle f;
    CConfigValues config;
    const auto dir = std::filesystem::temp_directory_path() / ("qmkvt-stitch-dialog-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    config.AutoStitchFolder = dir.string();
    CAutoStitchOutputDlg dialog(f.style.get(), {}, config);
    std::vector<std::string> messages;
    dialog.showMessage = [&](const std::string& m) { messages.push_back(m); };
    ASSERT_EQ(dialog.Entries().size(), 1u);
    EXPECT_EQ(dialog.Entries()[0].name, "Front_S");

    // A folder that is a plain file: the write fails, is reported, and the
    // dialog does not end as if it had written the file.
    { std::ofstream(dir / "plain") << "x"; }
    dialog.FolderEdit()->setText(QString::fromStdString((dir / "plain").string()));
    dialog.accept();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.FolderEdit()->setText(QString::fromStdString(dir.string()));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(std::filesystem::exists(dir / "Front_S.DSR"));

    dialog.setResult(QDialog::Rejected);
    dialog.accept();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find("文件已存在!"), std::string::npos);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    std::filesystem::remove_all(dir);
}
