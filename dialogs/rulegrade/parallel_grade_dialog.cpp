#include "dialogs/rulegrade/parallel_grade_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/tools/length_dialogs.h"
#include "tools/grading/grading_dialog_requests.h"

CParallelGradeDlg::CParallelGradeDlg(CParallelGradeRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request) {
    setWindowTitle(QString::fromUtf8(request.GetDialogId() == kGradeDistanceRequestDialog ? "距离" : "平行放码"));
    auto* layout = new QVBoxLayout(this);
    const int rows = static_cast<int>(request.sizeNames.size());
    const int columns = static_cast<int>(request.lineLabels.size());
    m_pTable = new QTableWidget(rows, columns, this);
    for (int c = 0; c < columns; ++c)
        m_pTable->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromStdString(request.lineLabels[c])));
    for (int r = 0; r < rows; ++r) {
        m_pTable->setVerticalHeaderItem(r, new QTableWidgetItem(QString::fromStdString(request.sizeNames[r])));
        for (int c = 0; c < columns; ++c) {
            const auto& column = request.values[static_cast<std::size_t>(c)];
            const int value = r < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(r)] : 0;
            auto* item = new QTableWidgetItem(LengthToText(r == request.baseSize ? 0 : value, request.unitsPerMM));
            if (r == request.baseSize) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_pTable->setItem(r, c, item);
        }
    }
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_pTable);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool CParallelGradeDlg::StoreValues() {
    const int rows = m_pTable->rowCount();
    const int columns = m_pTable->columnCount();
    if (static_cast<int>(m_request.values.size()) != columns) return false;
    for (int c = 0; c < columns; ++c) {
        std::vector<int> column(static_cast<std::size_t>(rows), 0);
        for (int r = 0; r < rows; ++r)
            if (r != m_request.baseSize)
                column[static_cast<std::size_t>(r)] = TextToLength(m_pTable->item(r, c)->text(), m_request.unitsPerMM);
        m_request.values[static_cast<std::size_t>(c)] = std::move(column);
    }
    return true;
}

void CParallelGradeDlg::accept() {
    if (StoreValues()) QDialog::accept();
}

bool RunParallelGradeDialog(CParallelGradeRequest& request, QWidget* parent) {
    // With no line chosen there is nothing to ask.
    if (request.lineLabels.empty()) return false;
    CParallelGradeDlg dialog(request, parent);
    return dialog.exec() == QDialog::Accepted;
}
