// The tool-bar number box and the folder tree.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "controls/pickers/drive_tree_ctrl.h"
#include "controls/pickers/toolbar_num_edit.h"

TEST(ToolbarNumEdit, DigitsOnlyAndEveryChangeGoesToTheView) {
    CToolbarNumEdit edit(nullptr, kEqualPartsCommand);
    QSignalSpy changes(&edit, &CToolbarNumEdit::viewCommand);
    QSignalSpy enters(&edit, &CToolbarNumEdit::enterForView);
    QTest::keyClicks(&edit, "1a-.2");
    EXPECT_EQ(edit.text(), "12");
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0][0].toInt(), kEqualPartsChangedCommand);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "1");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(enters.size(), 1);
    edit.SetAcceptAll(1);
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(edit.text(), "1x");

    CToolbarNumEdit other(nullptr, 7);
    QSignalSpy otherChanges(&other, &CToolbarNumEdit::viewCommand);
    QSignalSpy otherEnters(&other, &CToolbarNumEdit::enterForView);
    QTest::keyClicks(&other, "3");
    QTest::keyClick(&other, Qt::Key_Return);
    EXPECT_EQ(otherChanges.size(), 0);
    EXPECT_EQ(otherEnters.size(), 0);
}

namespace {
void MakeTreeFixture(const QTemporaryDir& dir) {
    QDir root(dir.path());
    root.mkpath("patterns/rules");
    root.mkpath("patterns/files");
    root.mkpath("other");
    QFile f(root.filePath("patterns/files/a.srl"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
}  // namespace

TEST(DriveTreeCtrl, OpensAlongTheStartPathAndListsFoldersWhenExpanded) {
    QTemporaryDir dir;
    MakeTreeFixture(dir);
    CDriveTreeCtrl tree;
    tree.m_strStartPath = dir.path() + "/patterns/rules/file.srl";
    ASSERT_EQ(tree.FillRoots({dir.path()}), 1);
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.GetItemPath(tree.currentItem()), dir.path() + "/patterns/rules");

    CDriveTreeCtrl shallow;
    shallow.m_strStartPath = dir.path() + "/patterns/rules";
    shallow.FillRoots({dir.path()});
    EXPECT_EQ(shallow.GetItemPath(shallow.currentItem()), dir.path() + "/patterns");

    CDriveTreeCtrl closed;
    closed.FillRoots({dir.path()});
    QTreeWidgetItem* root = closed.topLevelItem(0);
    EXPECT_FALSE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 1);  // the placeholder
    root->setExpanded(true);
    ASSERT_EQ(root->childCount(), 2);
    QTreeWidgetItem* patterns = root->child(1)->text(0) == "patterns" ? root->child(1) : root->child(0);
    patterns->setExpanded(true);
    QTreeWidgetItem* files = patterns->child(0)->text(0) == "files" ? patterns->child(0) : patterns->child(1);
    files->setExpanded(true);  // only files: no children, no expand button
    EXPECT_EQ(files->childCount(), 0);
    // Collapsing and expanding again lists the folder anew.
    QDir(dir.path()).mkpath("patterns/new");
    patterns->setExpanded(false);
    patterns->setExpanded(true);
    EXPECT_EQ(patterns->childCount(), 3);
}
