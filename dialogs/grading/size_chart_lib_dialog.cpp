#include "dialogs/grading/size_chart_lib_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/pickers/drive_tree_ctrl.h"

namespace {

QFileInfoList SizeChartFiles(const QString& folder) {
    return QDir(folder).entryInfoList({"*.srl"}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

CSizeChartLibDlg::CSizeChartLibDlg(const QString& ruleLibrary, QWidget* parent)
    : QDialog(parent), m_root(ruleLibrary), m_folder(ruleLibrary) {
    setWindowTitle(QString::fromUtf8("尺码表"));
    auto* outer = new QHBoxLayout(this);
    m_pTree = new CDriveTreeCtrl(this);
    outer->addWidget(m_pTree, 1);
    m_pList = new QListWidget(this);
    m_pList->setSortingEnabled(true);
    outer->addWidget(m_pList, 1);
    auto* buttons = new QVBoxLayout;
    outer->addLayout(buttons);
    auto* ok = new QPushButton(QString::fromUtf8("确定(&O)"), this);
    auto* cancel = new QPushButton(QString::fromUtf8("取消(&C)"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    connect(ok, &QPushButton::clicked, this, &CSizeChartLibDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSizeChartLibDlg::reject);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    m_pTree->m_strStartPath = m_root;
    m_pTree->FillRoots({m_root});
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        ShowFolder(item ? m_pTree->GetItemPath(item) : QString());
    });
}

void CSizeChartLibDlg::ShowFolder(const QString& folder) {
    m_folder = folder.isEmpty() ? m_root : folder;
    m_pList->clear();
    for (const QFileInfo& f : SizeChartFiles(m_folder)) m_pList->addItem(f.completeBaseName());
}

void CSizeChartLibDlg::accept() {
    const QListWidgetItem* item = m_pList->currentItem();
    if (!item) {
        m_chosenPath.clear();
    } else {
        m_chosenPath = "Error Path";
        for (const QFileInfo& f : SizeChartFiles(m_folder))
            if (f.completeBaseName() == item->text()) {
                m_chosenPath = f.absoluteFilePath();
                break;
            }
    }
    QDialog::accept();
}
