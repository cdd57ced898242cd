#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

#include "output/print/folder_dialogs.h"

TEST(FolderDialogs, TreeOfFoldersWithNetworkRoot) {
    const auto root = std::filesystem::path(testing::TempDir()) / "folder-tree";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Work" / "Plots");
    std::filesystem::create_directories(root / "Empty");
    CFolderFileBrowser dlg(root.string(), nullptr, "*.plt");
    QTreeWidgetItem* start = dlg.folderTree->topLevelItem(0);
    ASSERT_NE(start, nullptr);
    dlg.FillItem(start);
    ASSERT_EQ(start->childCount(), 2);   // Empty, Work
    QTreeWidgetItem* empty = start->child(0);
    QTreeWidgetItem* work = start->child(1);
    EXPECT_EQ(dlg.ItemPath(work), root.string() + "/Work/");
    dlg.FillItem(empty);
    EXPECT_EQ(empty->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    // OK only where a plot file lies; never on the network root.
    dlg.folderTree->setCurrentItem(work);
    EXPECT_FALSE(dlg.okButton->isEnabled());
    std::ofstream(root / "Work" / "a.plt") << "PU;";
    dlg.folderTree->setCurrentItem(empty);
    dlg.folderTree->setCurrentItem(work);
    EXPECT_TRUE(dlg.okButton->isEnabled());
    EXPECT_EQ(dlg.pathEdit->text().toStdString(), root.string() + "/Work/");
    dlg.folderTree->setCurrentItem(dlg.networkRoot);
    EXPECT_FALSE(dlg.okButton->isEnabled());
    EXPECT_TRUE(dlg.currentPath.empty());
    EXPECT_TRUE(FolderHasMatch((root / "Work").string(), ""));
    EXPECT_FALSE(FolderHasMatch((root / "Empty").string(), ""));
}
