// The tree of the machine's mount points and their folders that the file
// dialogs use to choose a folder. Folders are listed when their item is
// expanded; until then an empty placeholder child shows the expand button.
// After filling, the tree opens itself down to the start path.
#pragma once

#include <QString>
#include <QTreeWidget>

class CDriveTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CDriveTreeCtrl(QWidget* parent = nullptr);

    // Adds one item per mounted volume (or the given roots, for tests) and
    // opens the tree along the start path; returns the number of roots added.
    int FillDrives();
    int FillRoots(const QStringList& roots);
    // The item's full path: the root's path, then the folder names.
    QString GetItemPath(const QTreeWidgetItem* item) const;

    // The folder to open after filling; filling cuts a final file name off.
    QString m_strStartPath;

private:
    void OnItemExpanding(QTreeWidgetItem* item);
    void OnItemCollapsed(QTreeWidgetItem* item);
    static bool HasSubfolders(const QString& path);
    static void AddPlaceholder(QTreeWidgetItem* item);
    void OpenAlongStartPath(QTreeWidgetItem* item);
};
