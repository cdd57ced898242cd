// The folder tree reads a level when it is opened, reads it anew after
// closing, and opens itself down to a target folder.
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/folder_tree.h"

namespace {

QTreeWidgetItem* FolderItem(QTreeWidgetItem* parent, const QString& name) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == name) return parent->child(i);
    return nullptr;
}

TEST(FolderTree, LevelsAreReadWhenOpenedAndAnewAfterClosing) {
    QTemporaryDir dir;
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("coats/winter/wool"));
    ASSERT_TRUE(root.mkpath("shirts"));
    CFolderTreeCtrl tree;
    tree.SetRootFolder(dir.path());
    EXPECT_EQ(tree.Fill(), 2);
    QTreeWidgetItem* coats = FolderItem(tree.invisibleRootItem(), "coats");
    QTreeWidgetItem* shirts = FolderItem(tree.invisibleRootItem(), "shirts");
    ASSERT_TRUE(coats && shirts);
    EXPECT_EQ(coats->childCount(), 1);    // the placeholder
    EXPECT_EQ(shirts->childCount(), 0);   // nothing below: no button
    coats->setExpanded(true);
    ASSERT_NE(FolderItem(coats, "winter"), nullptr);
    EXPECT_EQ(tree.GetItemPath(FolderItem(coats, "winter")), dir.path() + "/coats/winter/");
    ASSERT_TRUE(root.mkpath("coats/summer"));
    coats->setExpanded(false);
    coats->setExpanded(true);
    EXPECT_NE(FolderItem(coats, "summer"), nullptr);
}

TEST(FolderTree, ATargetOpensEveryLevelOnTheWayButNotItself) {
    QTemporaryDir dir;
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("a/b/c/d"));
    CFolderTreeCtrl tree;
    tree.SetRootFolder(dir.path());
    tree.SetTargetPath(dir.path() + "/a/b/c");
    tree.Fill();
    QTreeWidgetItem* a = FolderItem(tree.invisibleRootItem(), "a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isExpanded());
    QTreeWidgetItem* b = FolderItem(a, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isExpanded());
    QTreeWidgetItem* c = FolderItem(b, "c");
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isExpanded());
}

}  // namespace
