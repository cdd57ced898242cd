#include "dialogs/exchange/excel_export_dialog.h"

#include <ctime>
#include <filesystem>

#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "dialogs/exchange/option_dialog_parts.h"
#include "exchange/excel/pattern_list_workbook.h"
#include "model/style.h"
#include "platform/notifier.h"
#include "platform/string_table.h"

namespace {

// String table id of the message for a missing spreadsheet program.
constexpr int kIdsExcelNotStarted = 20371;

QString ExcelText(int id) { return QString::fromStdString(qmkvt::LoadString(id)); }

QListWidgetItem* ExcelItem(int id) {
    auto* item = new QListWidgetItem(ExcelText(id));
    item->setData(Qt::UserRole, id);
    return item;
}

// Today as year-month-day without leading zeros.
std::string ExcelToday() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return std::to_string(tm.tm_year + 1900) + "-" + std::to_string(tm.tm_mon + 1) + "-" + std::to_string(tm.tm_mday);
}

}  // namespace

CExcelExportDlg::CExcelExportDlg(CGStyle& style, CExcelExportChoices& choices, const std::string& docPath,
                                 int displayUnit, int precision, QWidget* parent)
    : QDialog(parent), m_style(style), m_choices(choices), m_docPath(docPath), m_displayUnit(displayUnit),
      m_precision(precision) {
    setWindowTitle(QString::fromUtf8("导出Excel"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QString::fromUtf8("表单名"), this), 0, 0);
    m_sheetName = new QLineEdit(ExcelText(kIdsPatternListSheet), this);
    top->addWidget(m_sheetName, 0, 1);
    auto* rangeRow = new QHBoxLayout;
    m_range = AddRadioButtons(this, rangeRow, {"工作区纸样", "所有纸样"}, 1);
    top->addLayout(rangeRow, 1, 0, 1, 2);
    top->addWidget(new QLabel(QString::fromUtf8("号型"), this), 2, 0);
    m_size = new QComboBox(this);
    for (int s = 0; s < style.GetSizeCount(); ++s) {
        QPixmap swatch(20, 12);
        const COLORREF c = style.GetSize(s)->GetColor();
        swatch.fill(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        m_size->addItem(QIcon(swatch), QString::fromStdString(style.GetSize(s)->GetName()));
    }
    m_size->setCurrentIndex(style.GetBaseSize());
    top->addWidget(m_size, 2, 1);
    layout->addLayout(top);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QString::fromUtf8("可选择输出信息"), this), 0, 0);
    m_offered = new QListWidget(this);
    for (int id : kPatternListItemIds) m_offered->addItem(ExcelItem(id));
    lists->addWidget(m_offered, 1, 0);
    m_chosen = new QListWidget(this);
    for (int id : m_choices.columns) m_chosen->addItem(ExcelItem(id));
    lists->addWidget(m_chosen, 1, 1);
    auto* order = new QVBoxLayout;
    m_up = new QPushButton(QString::fromUtf8("上移"), this);
    m_down = new QPushButton(QString::fromUtf8("下移"), this);
    m_delete = new QPushButton(QString::fromUtf8("删除"), this);
    for (QPushButton* b : {m_up, m_down, m_delete}) order->addWidget(b);
    order->addStretch();
    lists->addLayout(order, 1, 2);
    layout->addLayout(lists);
    auto* buttons = new QHBoxLayout;
    auto* exportButton = new QPushButton(QString::fromUtf8("导出Excel"), this);
    auto* cancel = new QPushButton(QString::fromUtf8("取消(&C)"), this);
    buttons->addStretch();
    buttons->addWidget(exportButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    EnableOrderButtons(false);
    connect(m_offered, &QListWidget::itemSelectionChanged, this, &CExcelExportDlg::OnSelchangeOffered);
    connect(m_chosen, &QListWidget::itemSelectionChanged, this, &CExcelExportDlg::OnSelchangeChosen);
    connect(m_up, &QPushButton::clicked, this, &CExcelExportDlg::OnMoveUp);
    connect(m_down, &QPushButton::clicked, this, &CExcelExportDlg::OnMoveDown);
    connect(m_delete, &QPushButton::clicked, this, &CExcelExportDlg::OnDelete);
    connect(exportButton, &QPushButton::clicked, this, &CExcelExportDlg::OnExport);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CExcelExportDlg::EnableOrderButtons(bool enable) {
    for (QPushButton* b : {m_up, m_down, m_delete}) b->setEnabled(enable);
}

std::vector<int> CExcelExportDlg::ChosenIds() const {
    std::vector<int> ids;
    for (int i = 0; i < m_chosen->count(); ++i) ids.push_back(m_chosen->item(i)->data(Qt::UserRole).toInt());
    return ids;
}

void CExcelExportDlg::InsertChosen(int row, int id) {
    m_chosen->insertItem(row, ExcelItem(id));
    m_chosen->setCurrentRow(row);
}

void CExcelExportDlg::OnSelchangeOffered() {
    QListWidgetItem* item = m_offered->currentItem();
    if (!item) return;
    const int id = item->data(Qt::UserRole).toInt();
    const std::vector<int> ids = ChosenIds();
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) m_chosen->addItem(ExcelItem(id));
}

void CExcelExportDlg::OnSelchangeChosen() {
    const int row = m_chosen->currentRow();
    EnableOrderButtons(row >= 0 && row < m_chosen->count());
}

void CExcelExportDlg::OnDelete() {
    const int row = m_chosen->currentRow();
    if (row < 0) return;
    delete m_chosen->takeItem(row);
    if (row < m_chosen->count()) m_chosen->setCurrentRow(row);
    OnSelchangeChosen();
}

void CExcelExportDlg::OnMoveUp() {
    const int row = m_chosen->currentRow();
    if (row <= 0) return;
    const int id = m_chosen->item(row)->data(Qt::UserRole).toInt();
    delete m_chosen->takeItem(row);
    InsertChosen(row - 1, id);
}

void CExcelExportDlg::OnMoveDown() {
    const int row = m_chosen->currentRow();
    if (row < 0 || row + 1 >= m_chosen->count()) return;
    const int id = m_chosen->item(row)->data(Qt::UserRole).toInt();
    delete m_chosen->takeItem(row);
    InsertChosen(row + 1, id);
}

void CExcelExportDlg::OnExport() {
    m_choices.columns = ChosenIds();
    // The suggestion: the last workbook's folder and the design's name.
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(m_choices.lastPath).parent_path();
    std::string stem = fs::path(m_docPath).stem().string();
    if (stem.empty()) stem = qmkvt::LoadString(kIdsPatternListSheet);
    const std::string suggested = (folder / (stem + ".xlsx")).string();
    std::string path;
    if (m_chooser) {
        path = m_chooser(suggested);
    } else {
        path = QFileDialog::getSaveFileName(this, QString(), QString::fromStdString(suggested),
                                            QStringLiteral("Excel 2007 (*.xlsx)"), nullptr,
                                            QFileDialog::DontUseNativeDialog)
                   .toStdString();
        if (!path.empty() && fs::path(path).extension().empty()) path += ".xlsx";
    }
    if (path.empty()) {
        accept();
        return;
    }
    CPatternListRequest request;
    request.sheetName = m_sheetName->text().toStdString();
    request.columns = m_choices.columns;
    request.size = std::max(0, m_size->currentIndex());
    request.allPieces = m_range->checkedId() != 0;
    request.displayUnit = m_displayUnit;
    request.precision = m_precision;
    request.dateText = ExcelToday();
    std::string error;
    if (!WritePatternListWorkbook(m_style, request, path, error)) {
        NotifyUser(error, MB_ICONERROR);
        return;
    }
    m_choices.lastPath = path;
    const bool shown = m_opener ? m_opener(path)
                                : QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    if (!shown) NotifyUser(qmkvt::LoadString(kIdsExcelNotStarted), MB_ICONWARNING);
    accept();
}
