// A tree of the folders below one root folder, each level read only when it
// is opened; while filling it opens itself down to a target folder.
#pragma once

#include <QString>
#include <QTreeWidget>

class CFolderTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CFolderTreeCtrl(QWidget* parent = nullptr);

    void SetRootFolder(const QString& folder) { m_root = folder; }
    void SetTargetPath(const QString& path) { m_target = path; }
    // Fills the first level; the number of folders listed.
    int Fill();
    // Lists the sub-folders of `folder` below `parent`; their number.
    int FillFolder(QTreeWidgetItem* parent, const QString& folder);
    // The root folder and the names down to the item, ending in "/".
    QString GetItemPath(const QTreeWidgetItem* item) const;

private:
    static bool HasSubfolder(const QString& folder);
    static void AddPlaceholder(QTreeWidgetItem* item);
    void OnExpanded(QTreeWidgetItem* item);
    void OnCollapsed(QTreeWidgetItem* item);

    QString m_root;
    QString m_target;
};
