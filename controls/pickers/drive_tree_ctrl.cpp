#include "controls/pickers/drive_tree_ctrl.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStyle>

namespace {
// The role that marks a placeholder child.
constexpr int kDriveTreePlaceholderRole = Qt::UserRole + 1;
// The full path of a root item.
constexpr int kDriveTreeRootPathRole = Qt::UserRole + 2;
}  // namespace

CDriveTreeCtrl::CDriveTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemExpanded, this, &CDriveTreeCtrl::OnItemExpanding);
    connect(this, &QTreeWidget::itemCollapsed, this, &CDriveTreeCtrl::OnItemCollapsed);
}

void CDriveTreeCtrl::AddPlaceholder(QTreeWidgetItem* item) {
    auto* placeholder = new QTreeWidgetItem(item);
    placeholder->setData(0, kDriveTreePlaceholderRole, true);
}

bool CDriveTreeCtrl::HasSubfolders(const QString& path) {
    QDir dir(path);
    return dir.exists() && !dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted).isEmpty();
}

int CDriveTreeCtrl::FillDrives() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) roots << volume.rootPath();
    return FillRoots(roots);
}

int CDriveTreeCtrl::FillRoots(const QStringList& roots) {
    clear();
    if (!m_strStartPath.isEmpty()) {
        // Keep the folder part: a last name without a final separator is a file name.
        const int cut = m_strStartPath.lastIndexOf('/');
        m_strStartPath = cut >= 0 ? m_strStartPath.left(cut + 1) : QString();
    }
    int added = 0;
    for (const QString& root : roots) {
        auto* item = new QTreeWidgetItem(this, QStringList(root));
        item->setData(0, kDriveTreeRootPathRole, root);
        item->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
        if (HasSubfolders(root)) AddPlaceholder(item);
        ++added;
    }
    // The deepest mount point holding the start path opens along it.
    QTreeWidgetItem* best = nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        const QString root = GetItemPath(item);
        if (!m_strStartPath.isEmpty() && m_strStartPath.startsWith(root) &&
            (!best || root.size() > GetItemPath(best).size()))
            best = item;
    }
    if (best) OpenAlongStartPath(best);
    return added;
}

QString CDriveTreeCtrl::GetItemPath(const QTreeWidgetItem* item) const {
    if (!item) return {};
    if (!item->parent()) return item->data(0, kDriveTreeRootPathRole).toString();
    QString parent = GetItemPath(item->parent());
    if (!parent.endsWith('/')) parent += '/';
    return parent + item->text(0);
}

void CDriveTreeCtrl::OpenAlongStartPath(QTreeWidgetItem* item) {
    setCurrentItem(item);
    item->setExpanded(true);
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->data(0, kDriveTreePlaceholderRole).toBool()) continue;
        if (m_strStartPath.contains(GetItemPath(child) + '/')) OpenAlongStartPath(child);
    }
}

void CDriveTreeCtrl::OnItemExpanding(QTreeWidgetItem* item) {
    const QString path = GetItemPath(item);
    const QSignalBlocker block(this);
    qDeleteAll(item->takeChildren());
    QDir dir(path);
    if (!dir.exists() || !dir.isReadable()) {
        // No medium or no access: a root keeps its placeholder to try again.
        if (!item->parent()) AddPlaceholder(item);
        item->setExpanded(false);
        return;
    }
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : names) {
        auto* child = new QTreeWidgetItem(item, QStringList(name));
        child->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        if (HasSubfolders(dir.filePath(name))) AddPlaceholder(child);
    }
    if (names.isEmpty()) item->setExpanded(false);
}

void CDriveTreeCtrl::OnItemCollapsed(QTreeWidgetItem* item) {
    qDeleteAll(item->takeChildren());
    if (!item->parent() || HasSubfolders(GetItemPath(item))) AddPlaceholder(item);
}
