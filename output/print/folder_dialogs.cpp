#include "output/print/folder_dialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/string_table.h"

namespace {

// Items that stand for no folder (the network root) carry this flag.
constexpr int kFolderItemNoPath = Qt::UserRole + 1;
// Items filled once.
constexpr int kFolderItemFilled = Qt::UserRole + 2;

bool IsNetworkVolume(const QStorageInfo& v) {
    const QByteArray type = v.fileSystemType();
    return type.startsWith("nfs") || type == "cifs" || type == "smbfs" || type == "smb3" || type.startsWith("fuse.sshfs");
}

QTreeWidgetItem* AddFolderItem(QTreeWidgetItem* parent, QTreeWidget* tree, const QString& text) {
    auto* item = parent ? new QTreeWidgetItem(parent, QStringList(text)) : new QTreeWidgetItem(tree, QStringList(text));
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

}  // namespace

CPlotDirDlg::CPlotDirDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("选择绘图工作目录"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("当前路径")));
    pathEdit = new QLineEdit;
    pathEdit->setReadOnly(true);
    layout->addWidget(pathEdit);
    folderTree = new QTreeWidget;
    folderTree->setHeaderHidden(true);
    layout->addWidget(folderTree);
    auto* buttons = new QDialogButtonBox;
    okButton = buttons->addButton(QString::fromUtf8("确定(&O)"), QDialogButtonBox::AcceptRole);
    okButton->setDefault(true);
    buttons->addButton(QString::fromUtf8("取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    QStringList network;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        if (IsNetworkVolume(v)) network << v.rootPath();
        else AddFolderItem(nullptr, folderTree, v.rootPath());
    }
    networkRoot = AddFolderItem(nullptr, folderTree, QString::fromStdString(qmkvt::LoadString(21103)));
    networkRoot->setData(0, kFolderItemNoPath, true);
    for (const QString& share : network) AddFolderItem(networkRoot, folderTree, share);
    networkRoot->setData(0, kFolderItemFilled, true);
    connect(folderTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        FillItem(item);
        QGuiApplication::restoreOverrideCursor();
    });
    connect(folderTree, &QTreeWidget::currentItemChanged, this, [this] { OnSelection(); });
    okButton->setEnabled(false);
}

std::string CPlotDirDlg::ItemPath(const QTreeWidgetItem* item) const {
    std::string path;
    for (const QTreeWidgetItem* i = item; i && !i->data(0, kFolderItemNoPath).toBool(); i = i->parent()) {
        std::string text = i->text(0).toStdString();
        while (!text.empty() && text.back() == '/') text.pop_back();
        path = text + "/" + path;
    }
    return path;
}

void CPlotDirDlg::FillItem(QTreeWidgetItem* item) {
    if (!item || item->data(0, kFolderItemFilled).toBool()) return;
    item->setData(0, kFolderItemFilled, true);
    if (item->childCount() == 0) {
        const QDir dir(QString::fromStdString(ItemPath(item)));
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
            AddFolderItem(item, folderTree, name);
    }
    if (item->childCount() == 0) item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void CPlotDirDlg::OnSelection() {
    QTreeWidgetItem* item = folderTree->currentItem();
    const bool folder = item && item != networkRoot && !item->data(0, kFolderItemNoPath).toBool();
    currentPath = folder ? ItemPath(item) : std::string();
    pathEdit->setText(QString::fromStdString(currentPath));
    auto* browser = dynamic_cast<CFolderFileBrowser*>(this);
    okButton->setEnabled(folder && (!browser || FolderHasMatch(currentPath, browser->fileFilter)));
}

bool FolderHasMatch(const std::string& folder, const std::string& filter) {
    const QDir dir(QString::fromStdString(folder));
    const QString pattern = QString::fromStdString(filter.empty() ? std::string("*.*") : filter);
    return !dir.entryList(QStringList(pattern), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
}

CFolderFileBrowser::CFolderFileBrowser(const std::string& initialFolder, QWidget* parent, const std::string& filter)
    : CPlotDirDlg(parent), fileFilter(filter.empty() ? "*.*" : filter) {
    setWindowTitle(QStringLiteral("Current Selection"));
    if (!initialFolder.empty()) {
        // The initial folder opens as a root of its own, ready to choose.
        QTreeWidgetItem* start = new QTreeWidgetItem(folderTree, QStringList(QString::fromStdString(initialFolder)));
        start->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        folderTree->insertTopLevelItem(0, folderTree->takeTopLevelItem(folderTree->indexOfTopLevelItem(start)));
    }
}
