// Picking a size chart file from the rule library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include "controls/pickers/drive_tree_ctrl.h"
#include "dialogs/grading/size_chart_lib_dialog.h"

namespace {

void EnsureChartDialogApp() {
    static int argc = 1;
    static char name[] = "size_chart_lib_dialog_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

void TouchChart(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(SizeChartLib, ListsChartsOfTheFolderAndReturnsThePath) {
    EnsureChartDialogApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lib = dir.path() + "/RuleLib";
    ASSERT_TRUE(QDir().mkpath(lib + "/men"));
    ASSERT_TRUE(QDir().mkpath(lib + "/b.srl"));   // a folder named like a chart
    TouchChart(lib + "/a.srl");
    TouchChart(lib + "/men/shirt.srl");
    TouchChart(lib + "/men/notes.txt");

    CSizeChartLibDlg none(lib);
    none.accept();
    EXPECT_EQ(none.result(), QDialog::Accepted);
    EXPECT_TRUE(none.GetChosenPath().isEmpty());

    CSizeChartLibDlg dialog(lib);
    dialog.ShowFolder(QString());   // the tree's root: the library itself
    ASSERT_EQ(dialog.List()->count(), 1);
    EXPECT_EQ(dialog.List()->item(0)->text(), "a");
    dialog.ShowFolder(lib + "/men");
    ASSERT_EQ(dialog.List()->count(), 1);
    dialog.List()->setCurrentRow(0);
    dialog.accept();
    EXPECT_EQ(dialog.GetChosenPath(), QFileInfo(lib + "/men/shirt.srl").absoluteFilePath());

    CSizeChartLibDlg gone(lib);
    gone.ShowFolder(lib + "/men");
    gone.List()->setCurrentRow(0);
    ASSERT_TRUE(QFile::remove(lib + "/men/shirt.srl"));
    gone.accept();
    EXPECT_EQ(gone.GetChosenPath(), "Error Path");
}
