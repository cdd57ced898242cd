// Folder choosers of the plot settings: a tree of the mounted volumes with
// the network shares under their own root, and a folder browser whose OK
// needs a file matching a filter in the chosen folder.
#pragma once

#include <QDialog>

#include <string>

class QTreeWidget;
class QTreeWidgetItem;
class QLineEdit;
class QPushButton;

// "选择绘图工作目录".
class CPlotDirDlg : public QDialog {
public:
    explicit CPlotDirDlg(QWidget* parent = nullptr);
    // The chosen folder, ending in "/"; empty until one is selected.
    std::string currentPath;
    // The full path of an item: its text and its parents', each with "/".
    std::string ItemPath(const QTreeWidgetItem* item) const;
    // Fills an item with its sub-folders once; an item without any loses
    // its expand button.
    void FillItem(QTreeWidgetItem* item);
    QTreeWidget* folderTree = nullptr;
    QTreeWidgetItem* networkRoot = nullptr;
    QLineEdit* pathEdit = nullptr;
    QPushButton* okButton = nullptr;

private:
    void OnSelection();
};

// True when the folder holds an entry matching the filter ("*.*" when
// empty), as the folder browser's OK asks.
bool FolderHasMatch(const std::string& folder, const std::string& filter);

// The folder browser with a file filter: OK only for folders holding a match.
class CFolderFileBrowser : public CPlotDirDlg {
public:
    CFolderFileBrowser(const std::string& initialFolder, QWidget* parent, const std::string& filter);
    std::string fileFilter;
};
