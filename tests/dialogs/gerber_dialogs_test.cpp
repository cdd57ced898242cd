// The Gerber import dialogs over fixture folders.
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../exchange/gerber/gerber_fixture.h"
#include "dialogs/exchange/gerber_file_type_dialog.h"
#include "dialogs/exchange/gerber_style_dialog.h"
#include "dialogs/exchange/gerber_tmp_dialog.h"

namespace fs = std::filesystem;

namespace {

void EnsureGerberDialogApp() {
    static int argc = 1;
    static char name[] = "gerber_dialogs_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

class GerberDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGerberDialogApp();
        ASSERT_TRUE(m_dir.isValid());
    }
    fs::path Dir() const { return fs::path(m_dir.path().toStdString()); }
    QTemporaryDir m_dir;
};

TEST_F(GerberDialogsTest, FileTypeKindIsRememberedOnOk) {
    CGerberFileTypeDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择格伯文件类型"));
    dialog.SetKind(2);
    dialog.findChildren<QPushButton*>().front()->click();   // OK
    EXPECT_EQ(CGerberFileTypeDlg::RememberedKind(), 2);
    CGerberFileTypeDlg again;
    EXPECT_EQ(again.Kind(), 2);
    CGerberFileTypeDlg::RememberedKind() = 0;
}

TEST_F(GerberDialogsTest, StyleDialogListsTheStylesOfAFolder) {
    gerber_fixture::WriteStyleFolder(Dir() / "style" / "data", gerber_fixture::ThreePieces());
    // The browser's check finds the control files in "data".
    const QString found = CGerberStyleDlg::StyleFolderOf(QString::fromStdString((Dir() / "style").string()));
    EXPECT_EQ(fs::path(found.toStdString()), Dir() / "style" / "data");
    EXPECT_TRUE(CGerberStyleDlg::StyleFolderOf(QString::fromStdString(Dir().string())).isEmpty());

    CGerberStyleDlg dialog;
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    dialog.SetFolder(found);
    ASSERT_EQ(dialog.StyleList()->count(), 1);
    EXPECT_EQ(dialog.StyleList()->item(0)->text(), QStringLiteral("STYLE1"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenIndex(), 0);
}

TEST_F(GerberDialogsTest, TmpDialogModes) {
    const auto pieces = gerber_fixture::ThreePieces();
    gerber_fixture::WriteTmpFolder(Dir() / "tmp", pieces);
    {
        CGerberTmpDlg dialog(QString::fromStdString((Dir() / "tmp").string()), false);
        EXPECT_FALSE(dialog.NewStyleMode());
        ASSERT_EQ(dialog.StyleList()->count(), 1);
        EXPECT_EQ(dialog.PieceList()->count(), 3);   // the pieces of the first style
        dialog.SetNewStyleMode(true);
        EXPECT_EQ(dialog.PieceList()->count(), 3);   // the exported pieces
        EXPECT_TRUE(dialog.PieceList()->isEnabled());
        EXPECT_FALSE(dialog.StyleList()->isEnabled());
    }
    // Pieces alone: new-style mode with every piece selected; a ZIP's folder is fixed.
    fs::remove(Dir() / "tmp" / "style.tmp");
    CGerberTmpDlg dialog(QString::fromStdString((Dir() / "tmp").string()), true);
    EXPECT_TRUE(dialog.NewStyleMode());
    EXPECT_TRUE(dialog.NewStyleCheck()->isChecked());
    EXPECT_EQ(dialog.PieceList()->selectedItems().size(), 3);
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("浏 览")) {
            EXPECT_FALSE(b->isEnabled());
        }
    }
    dialog.accept();
}

}  // namespace
