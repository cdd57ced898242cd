#include "app/folder_tree.h"

#include <QDir>
#include <QDirIterator>

namespace {

QString WithSlash(const QString& folder) { return folder.endsWith('/') ? folder : folder + '/'; }

}  // namespace

CFolderTreeCtrl::CFolderTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemExpanded, this, &CFolderTreeCtrl::OnExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CFolderTreeCtrl::OnCollapsed);
}

int CFolderTreeCtrl::Fill() {
    clear();
    return FillFolder(invisibleRootItem(), m_root);
}

bool CFolderTreeCtrl::HasSubfolder(const QString& folder) {
    // Stops at the first one found.
    return QDirIterator(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).hasNext();
}

void CFolderTreeCtrl::AddPlaceholder(QTreeWidgetItem* item) { item->addChild(new QTreeWidgetItem(QStringList(QString()))); }

int CFolderTreeCtrl::FillFolder(QTreeWidgetItem* parent, const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists()) {
        if (parent->childCount() == 0 && parent != invisibleRootItem()) AddPlaceholder(parent);
        return 0;
    }
    int count = 0;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        auto* item = new QTreeWidgetItem(QStringList(name));
        parent->addChild(item);
        ++count;
        const QString path = WithSlash(dir.filePath(name));
        if (HasSubfolder(path)) AddPlaceholder(item);
        // Opened on the way to the target, but not the target itself.
        if (m_target.size() >= path.size() && m_target.startsWith(path, Qt::CaseInsensitive) &&
            WithSlash(m_target).compare(path, Qt::CaseInsensitive) != 0)
            item->setExpanded(true);
    }
    return count;
}

QString CFolderTreeCtrl::GetItemPath(const QTreeWidgetItem* item) const {
    QStringList names;
    for (const QTreeWidgetItem* i = item; i && i != invisibleRootItem(); i = i->parent()) names.prepend(i->text(0));
    QString path = WithSlash(m_root);
    for (const QString& n : names) path += n + '/';
    return path;
}

void CFolderTreeCtrl::OnExpanded(QTreeWidgetItem* item) {
    // The placeholder goes; an item whose folder has no sub-folders closes again.
    if (item->childCount() == 1 && item->child(0)->text(0).isEmpty()) delete item->takeChild(0);
    if (item->childCount() > 0) return;
    if (FillFolder(item, GetItemPath(item)) == 0) {
        QSignalBlocker block(this);
        item->setExpanded(false);
    }
}

void CFolderTreeCtrl::OnCollapsed(QTreeWidgetItem* item) {
    // Opened again, the folder is read anew.
    qDeleteAll(item->takeChildren());
    AddPlaceholder(item);
}
