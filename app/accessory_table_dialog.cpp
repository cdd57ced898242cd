#include "app/accessory_table_dialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

#include "app/command_text.h"
#include "app/dictionary_files.h"
#include "app/ui_helpers.h"
#include "controls/grid_model/grid_model.h"
#include "controls/list_grid/list_grid_ctrl.h"

namespace {

enum : int { IDS_ACCESSORY_FIRST_HEADER = 20425 };
const char* const kAccessoryCodeDict = ".d11";
const char* const kAccessoryNameDict = ".d12";
constexpr unsigned kAccessoryRowHeight = 20;

// A word not yet in the list goes to its head.
void AddAccessoryWord(QComboBox& words, const QString& text) {
    if (text.isEmpty() || words.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) return;
    words.insertItem(0, text);
}

}  // namespace

CAccessoryTableDlg::CAccessoryTableDlg(CAccessoryList accessories, QWidget* parent)
    : QDialog(parent), m_accessories(std::move(accessories)) {
    setWindowTitle(QString::fromUtf8("辅料表"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    m_pGrid = new CListGridCtrl(this, 201);
    m_pGrid->setMinimumSize(460, 200);
    layout->addWidget(m_pGrid, 1);
    m_pNames = new QComboBox(this);
    m_pNames->hide();
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAccessoryTableDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    for (int c = 0; c < kColumns; ++c) m_pGrid->AddColumn(60, 1);
    m_pGrid->AddRow(kAccessoryRowHeight, 0);
    for (int c = 0; c < kColumns; ++c) m_pGrid->SetItem(0, c, StringText(IDS_ACCESSORY_FIRST_HEADER + c), 0);
    for (const CStyleAccessory& a : m_accessories) {
        const CAccessoryItem& item = a.item;
        m_pGrid->AddRow(kAccessoryRowHeight, 1);
        const int row = RowCount() - 1;
        const std::string texts[kColumns] = {item.code, item.name, item.spec, item.colour, item.unit,
                                             FormatFixed2(item.quantity), item.categoryName};
        for (int c = 0; c < kColumns; ++c) m_pGrid->SetItem(row, c, QString::fromStdString(texts[c]), 0);
    }
    AddEmptyRow();
    SpreadColumns();

    m_pGrid->ClearLabelChoices();
    FillComboFromDict(kAccessoryCodeDict, *CodeWords());
    FillComboFromDict(kAccessoryNameDict, *m_pNames);
    // Names are offered while one is typed into the name column.
    auto* completer = new QCompleter(m_pNames->model(), this);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    m_pGrid->Editor()->setCompleter(completer);
    connect(m_pGrid, &CListGridCtrl::listGridNotify, this, [this](int message, int) {
        if (message == kGridMsgCellChanged) OnCellLeaving();
        else if (message == kGridMsgCellClicked) OnCellEntered();
    });
}

QComboBox* CAccessoryTableDlg::CodeWords() const { return m_pGrid->GetLabelCombo(); }

int CAccessoryTableDlg::RowCount() const {
    int rows = 0, columns = 0;
    m_pGrid->GetSize(rows, columns);
    return rows;
}

void CAccessoryTableDlg::AddEmptyRow() {
    const int row = RowCount();
    m_pGrid->InsertRow(row, kAccessoryRowHeight, 1);
    for (int c = 0; c < kColumns; ++c) m_pGrid->SetItem(row, c, QString(), 0);
}

bool CAccessoryTableDlg::IsEmptyRow(int row) const {
    for (int c = 0; c < kColumns; ++c) {
        QString text;
        unsigned value = 0;
        m_pGrid->GetItem(row, c, text, value);
        if (!text.isEmpty()) return false;
    }
    return true;
}

void CAccessoryTableDlg::SpreadColumns() {
    const int width = std::max(m_pGrid->viewport()->width(), m_pGrid->minimumWidth()) / kColumns - 1;
    for (int c = 0; c < kColumns; ++c) m_pGrid->SetColumnFormat(c, static_cast<unsigned>(std::max(width, 10)), 1);
}

void CAccessoryTableDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    SpreadColumns();
}

bool CAccessoryTableDlg::TakeEditorText(int& row, int& column, QString& text) {
    if (!m_pGrid->GetCurrentCell(row, column)) return false;
    m_pGrid->GetEditText(text);
    text = text.trimmed();
    if (row < 1 || column < 0 || column >= kColumns) return false;
    m_pGrid->SetItem(row, column, text, 0);
    return true;
}

void CAccessoryTableDlg::OnCellLeaving() {
    int row = 0, column = 0;
    QString text;
    if (!TakeEditorText(row, column, text)) return;
    if (column == 0) AddAccessoryWord(*CodeWords(), text);
    else if (column == 1) AddAccessoryWord(*m_pNames, text);
}

void CAccessoryTableDlg::OnCellEntered() {
    int current = -1, column = 0;
    if (!m_pGrid->GetCurrentCell(current, column)) current = -1;
    int rows = RowCount();
    if (rows > 2 && current <= rows - 3) {
        for (int r = rows - 1; r >= current + 2; --r) {
            if (!IsEmptyRow(r)) break;
            m_pGrid->DeleteRow(r);
        }
    }
    rows = RowCount();
    if (rows == current + 1 || !IsEmptyRow(rows - 1)) AddEmptyRow();
}

double CAccessoryTableDlg::ParseQuantity(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    const double v = std::strtod(s.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

void CAccessoryTableDlg::accept() {
    // An open edit counts; the word lists keep what they held.
    int row = 0, column = 0;
    QString text;
    TakeEditorText(row, column, text);
    m_accessories.clear();
    for (int r = 1; r < RowCount(); ++r) {
        QString cells[kColumns];
        for (int c = 0; c < kColumns; ++c) {
            unsigned value = 0;
            m_pGrid->GetItem(r, c, cells[c], value);
        }
        CStyleAccessory a;
        a.item.code = cells[0].toStdString();
        a.item.name = cells[1].toStdString();
        a.item.spec = cells[2].toStdString();
        a.item.colour = cells[3].toStdString();
        a.item.unit = cells[4].toStdString();
        a.item.quantity = ParseQuantity(cells[5]);
        a.item.categoryName = cells[6].toStdString();
        const CAccessoryItem& i = a.item;
        // The class name alone is no accessory.
        if (!i.code.empty() || !i.name.empty() || !i.spec.empty() || !i.colour.empty() || !i.unit.empty() ||
            i.quantity > 0.0)
            m_accessories.push_back(a);
    }
    SaveComboToDict(kAccessoryCodeDict, *CodeWords(), std::string());
    SaveComboToDict(kAccessoryNameDict, *m_pNames, std::string());
    QDialog::accept();
}
