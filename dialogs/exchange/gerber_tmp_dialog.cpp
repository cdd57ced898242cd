#include "dialogs/exchange/gerber_tmp_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CGerberTmpDlg::CGerberTmpDlg(const QString& folder, bool archive, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("打开格伯tmp文件"));
    m_folderEdit = new QLineEdit(this);
    m_browse = new QPushButton(QStringLiteral("浏 览"), this);
    auto* styleGroup = new QGroupBox(QStringLiteral("款式列表"), this);
    m_styles = new QListWidget(styleGroup);
    m_styles->setSelectionMode(QAbstractItemView::SingleSelection);
    (new QVBoxLayout(styleGroup))->addWidget(m_styles);
    auto* pieceGroup = new QGroupBox(QStringLiteral("纸样列表"), this);
    m_allPieces = new QPushButton(QStringLiteral("全部纸样"), pieceGroup);
    m_pieces = new QListWidget(pieceGroup);
    m_pieces->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* pieceLayout = new QVBoxLayout(pieceGroup);
    pieceLayout->addWidget(m_allPieces, 0, Qt::AlignRight);
    pieceLayout->addWidget(m_pieces);
    m_newStyleCheck = new QCheckBox(QStringLiteral("创建新款式"), this);
    m_nameEdit = new QLineEdit(this);
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("格伯tmp文件路径"), this), 0, 0);
    layout->addWidget(m_folderEdit, 0, 1, 1, 3);
    layout->addWidget(m_browse, 0, 4);
    layout->addWidget(styleGroup, 1, 0, 1, 2);
    layout->addWidget(pieceGroup, 1, 2, 1, 2);
    layout->addWidget(buttons, 1, 4);
    layout->addWidget(m_newStyleCheck, 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("新款式名:"), this), 2, 2);
    layout->addWidget(m_nameEdit, 2, 3);

    connect(m_browse, &QPushButton::clicked, this, &CGerberTmpDlg::OnBrowse);
    connect(m_allPieces, &QPushButton::clicked, this, &CGerberTmpDlg::SelectAllPieces);
    connect(m_newStyleCheck, &QCheckBox::clicked, this, [this](bool on) { SetNewStyleMode(on); });
    connect(m_styles, &QListWidget::currentRowChanged, this, &CGerberTmpDlg::OnStyleSelChanged);
    connect(m_folderEdit, &QLineEdit::editingFinished, this, [this] {
        m_folder = m_folderEdit->text();
        FillLists();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &CGerberTmpDlg::OnOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_folder = archive ? folder : (folder.isEmpty() ? RememberedFolder() : folder);
    m_folderEdit->setText(m_folder);
    m_folderEdit->setEnabled(!archive);
    m_browse->setEnabled(!archive);
    EnableByMode();
    FillLists();
    if (m_styles->count() == 0) FallBackToNewStyle();
}

void CGerberTmpDlg::EnableByMode() {
    m_nameEdit->setEnabled(m_newStyle);
    m_pieces->setEnabled(m_newStyle);
    m_allPieces->setEnabled(m_newStyle);
    m_styles->setEnabled(!m_newStyle);
    m_newStyleCheck->setChecked(m_newStyle);
}

void CGerberTmpDlg::FillLists() {
    m_styles->blockSignals(true);
    m_styles->clear();
    m_pieces->clear();
    ListGerberTmpFiles(m_folder.toStdString(), m_listing);
    if (m_newStyle) {
        for (const std::string& name : m_listing.pieceNames) m_pieces->addItem(QString::fromStdString(name));
    } else {
        for (const std::string& name : m_listing.styleNames) m_styles->addItem(QString::fromStdString(name));
    }
    m_styles->blockSignals(false);
    if (!m_newStyle && m_styles->count() > 0) {
        m_styles->setCurrentRow(0);
        OnStyleSelChanged();
    }
}

void CGerberTmpDlg::OnStyleSelChanged() {
    if (m_newStyle) return;
    m_pieces->clear();
    const int row = m_styles->currentRow();
    if (row < 0 || row >= static_cast<int>(m_listing.stylePaths.size())) return;
    std::vector<std::string> names;
    ReadGerberTmpStylePieces(m_listing.stylePaths[row], names);
    for (const std::string& name : names) m_pieces->addItem(QString::fromStdString(name));
}

void CGerberTmpDlg::SetNewStyleMode(bool on) {
    m_newStyle = on;
    FillLists();
    EnableByMode();
}

void CGerberTmpDlg::FallBackToNewStyle() {
    SetNewStyleMode(true);
    SelectAllPieces();
}

void CGerberTmpDlg::SelectAllPieces() {
    for (int i = 0; i < m_pieces->count(); ++i) m_pieces->item(i)->setSelected(true);
}

void CGerberTmpDlg::OnBrowse() {
    const QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), m_folder);
    if (chosen.isEmpty()) return;
    m_newStyle = false;
    m_folder = chosen;
    m_folderEdit->setText(m_folder);
    EnableByMode();
    FillLists();
    if (m_styles->count() == 0) FallBackToNewStyle();
}

void CGerberTmpDlg::OnOk() {
    m_chosenStyle = -1;
    m_chosenPieces.clear();
    if (m_newStyle) {
        for (int i = 0; i < m_pieces->count(); ++i)
            if (m_pieces->item(i)->isSelected()) m_chosenPieces.push_back(i);
    } else if (m_styles->currentRow() >= 0) {
        m_chosenStyle = m_styles->currentRow();
    }
    if (m_folderEdit->isEnabled()) RememberedFolder() = m_folder;
    accept();
}

QString CGerberTmpDlg::NewStyleName() const { return m_nameEdit->text(); }

GerberImportOptions CGerberTmpDlg::Options() const {
    GerberImportOptions options;
    options.kind = kGerberTmpFolder;
    options.newStyleMode = m_newStyle;
    options.chosenStyle = m_chosenStyle;
    options.chosenPieces = m_chosenPieces;
    options.newStyleName = NewStyleName().toStdString();
    return options;
}

QString& CGerberTmpDlg::RememberedFolder() {
    static QString folder;
    return folder;
}
