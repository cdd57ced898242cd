#include "app/search_file_page.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/browse_file_page.h"
#include "app/command_text.h"
#include "controls/pickers/drive_tree_ctrl.h"

namespace {

enum : int { IDS_FIND_FILE = 20020, IDS_SEARCH_FINISHED = 20491 };

}  // namespace

CSearchFilePage::CSearchFilePage(const QString& startPath, QWidget* parent)
    : QWidget(parent),
      m_pCustomer(new QLineEdit(this)),
      m_pOrderNumber(new QLineEdit(this)),
      m_pStyleName(new QLineEdit(this)),
      m_pPatternName(new QLineEdit(this)),
      m_pMatchCase(new QCheckBox(QString::fromUtf8("区别大小写字母"), this)),
      m_pStartFolder(new QLineEdit(this)),
      m_pTree(new CDriveTreeCtrl(this)),
      m_pResults(new QListWidget(this)),
      m_pStatus(new QLabel(this)),
      m_pTimer(new QTimer(this)) {
    m_pMatchCase->setChecked(true);
    // The folder of the start path; a file name at its end is dropped.
    const QFileInfo startInfo(startPath);
    m_pStartFolder->setText(startPath.isEmpty() ? QString() : startInfo.isDir() ? startPath : startInfo.path());
    m_pResults->setSortingEnabled(true);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* fields = new QFormLayout;
    fields->addRow(QString::fromUtf8("客户名(&U)"), m_pCustomer);
    fields->addRow(QString::fromUtf8("订单号(&D)"), m_pOrderNumber);
    fields->addRow(QString::fromUtf8("款式名(&S)"), m_pStyleName);
    fields->addRow(QString::fromUtf8("纸样名(&P)"), m_pPatternName);
    left->addLayout(fields);
    left->addWidget(m_pMatchCase);
    left->addWidget(m_pStartFolder);
    left->addWidget(m_pTree);
    layout->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QString::fromUtf8("搜索到的档案"), this));
    right->addWidget(m_pResults);
    right->addWidget(m_pStatus);
    auto* buttons = new QHBoxLayout;
    auto* start = new QPushButton(QString::fromUtf8("开始(&S)"), this);
    auto* open = new QPushButton(QString::fromUtf8("打开(&O)"), this);
    auto* exit = new QPushButton(QString::fromUtf8("退出(&X)"), this);
    buttons->addWidget(start);
    buttons->addWidget(open);
    buttons->addWidget(exit);
    right->addLayout(buttons);
    layout->addLayout(right);

    auto chooseSelected = [this] {
        QListWidgetItem* item = m_pResults->currentItem();
        emit fileChosen(item && item->isSelected() ? item->text() : QString());
    };
    connect(start, &QPushButton::clicked, this, &CSearchFilePage::OnStart);
    connect(open, &QPushButton::clicked, this, chooseSelected);
    connect(m_pResults, &QListWidget::itemDoubleClicked, this, chooseSelected);
    connect(exit, &QPushButton::clicked, this, &CSearchFilePage::exitRequested);
    connect(m_pTimer, &QTimer::timeout, this, &CSearchFilePage::OnTimer);
    m_pTree->m_strStartPath = m_pStartFolder->text();
    m_pTree->FillDrives();
    // Only the user's choice of a folder replaces the start folder.
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) m_pStartFolder->setText(m_pTree->GetItemPath(item));
    });
}

void CSearchFilePage::OnStart() {
    m_pResults->clear();
    CFileSearchCriteria criteria{m_pCustomer->text(), m_pOrderNumber->text(), m_pStyleName->text(),
                                 m_pPatternName->text(), m_pMatchCase->isChecked()};
    criteria.Trim();
    m_pCustomer->setText(criteria.customer);
    m_pOrderNumber->setText(criteria.orderNumber);
    m_pStyleName->setText(criteria.styleName);
    m_pPatternName->setText(criteria.patternName);
    if (m_search.Start(m_pStartFolder->text(), criteria)) m_pTimer->start(1);
}

void CSearchFilePage::OnTimer() {
    if (!m_search.IsSearching()) {
        m_pTimer->stop();
        return;
    }
    QStringList found;
    if (m_search.Step(found)) {
        for (const QString& path : found) m_pResults->addItem(path);
        return;
    }
    m_pStatus->setText(StringText(IDS_SEARCH_FINISHED));
    m_pTimer->stop();
}

CFindFileSheet::CFindFileSheet(const QString& startPath, QWidget* parent)
    : QDialog(parent), m_pPage(new CSearchFilePage(startPath)) {
    setWindowTitle(StringText(IDS_FIND_FILE));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(m_pPage, QString::fromUtf8("搜索"));
    m_pBrowse = new CBrowseFilePage(startPath);
    tabs->addTab(m_pBrowse, QString::fromUtf8("浏览"));
    layout->addWidget(tabs);
    connect(m_pBrowse, &CBrowseFilePage::fileChosen, this, [this](const QString& path) {
        m_chosen = path;
        accept();
    });
    connect(m_pBrowse, &CBrowseFilePage::exitRequested, this, &QDialog::reject);
    connect(m_pPage, &CSearchFilePage::fileChosen, this, [this](const QString& path) {
        m_chosen = path;
        accept();
    });
    connect(m_pPage, &CSearchFilePage::exitRequested, this, &QDialog::reject);
}
