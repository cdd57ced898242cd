#include "dialogs/rulegrade/parallel_grade_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdlib>

#include "dialogs/rulegrade/grade_dialog_layout.h"
#include "dialogs/tools/length_dialogs.h"
#include "grading/grade_arithmetic.h"
#include "tools/grading/grading_dialog_requests.h"

namespace {

// Absolute steps of int values through the point forms' group offsets.
std::vector<int> ParallelGroupOffsets(const std::vector<int>& in, bool toOffsets, const CGradeSizeLayout& layout) {
    std::vector<CPoint> points, out;
    for (int v : in) points.emplace_back(v, 0);
    if (toOffsets)
        GradePointValuesToGroupOffsets(points, out, layout);
    else
        GradePointGroupOffsetsToValues(points, out, layout);
    std::vector<int> result;
    for (const CPoint& p : out) result.push_back(p.x);
    return result;
}

}  // namespace

CParallelGradeDlg::CParallelGradeDlg(CParallelGradeRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request) {
    const bool steps = request.GetDialogId() != kGradeDistanceRequestDialog;
    setWindowTitle(QString::fromUtf8(steps ? "平行放码" : "距离"));
    auto* layout = new QVBoxLayout(this);
    const int rows = static_cast<int>(request.sizeNames.size());
    const int columns = static_cast<int>(request.lineLabels.size());
    m_layout = GradeDialogLayout(request.groups, rows, request.baseSize);
    m_pTable = new QTableWidget(rows, columns, this);
    for (int c = 0; c < columns; ++c)
        m_pTable->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromStdString(request.lineLabels[c])));
    for (int r = 0; r < rows; ++r) {
        m_pTable->setVerticalHeaderItem(r, new QTableWidgetItem(QString::fromStdString(request.sizeNames[r])));
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
            if (r == request.baseSize) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setBackground(QColor(0xC0, 0xC0, 0xC0));
            }
            m_pTable->setItem(r, c, item);
        }
    }
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_pTable);
    if (steps) {
        auto* options = new QHBoxLayout;
        m_pMode[0] = new QRadioButton(QString::fromUtf8("相对档差"), this);
        m_pMode[1] = new QRadioButton(QString::fromUtf8("绝对档差"), this);
        m_pMode[0]->setChecked(true);
        m_pEven = new QCheckBox(QString::fromUtf8("均码"), this);
        m_pSame = new QCheckBox(QString::fromUtf8("各列数据相同"), this);
        m_pAllGroups = new QCheckBox(QString::fromUtf8("所有组"), this);
        m_pSame->setEnabled(columns > 1);
        m_pAllGroups->setVisible(m_layout.GroupCount() > 1);
        for (QWidget* w : {static_cast<QWidget*>(m_pMode[0]), static_cast<QWidget*>(m_pMode[1]),
                           static_cast<QWidget*>(m_pEven), static_cast<QWidget*>(m_pSame),
                           static_cast<QWidget*>(m_pAllGroups)})
            options->addWidget(w);
        layout->addLayout(options);
        for (QRadioButton* b : m_pMode) connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ModeChanged();
        });
        connect(m_pEven, &QCheckBox::toggled, this, [this](bool on) {
            if (on && m_pTable->currentRow() >= 0) MakeEven(m_pTable->currentRow(), m_pTable->currentColumn());
        });
        connect(m_pSame, &QCheckBox::toggled, this, [this](bool on) {
            if (on && m_pTable->currentRow() >= 0) CopyColumn(m_pTable->currentRow(), m_pTable->currentColumn());
        });
        connect(m_pTable, &QTableWidget::cellChanged, this, &CParallelGradeDlg::CellEdited);
    }
    for (int c = 0; c < columns; ++c) {
        std::vector<int> column = c < static_cast<int>(request.values.size()) ? request.values[c] : std::vector<int>();
        column.resize(static_cast<std::size_t>(rows), 0);
        if (request.baseSize >= 0 && request.baseSize < rows) column[static_cast<std::size_t>(request.baseSize)] = 0;
        WriteColumn(c, steps ? OffsetsToSteps(column, 0) : column);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::vector<int> CParallelGradeDlg::ReadColumn(int column) const {
    std::vector<int> cells;
    for (int r = 0; r < m_pTable->rowCount(); ++r)
        cells.push_back(r == m_request.baseSize ? 0 : TextToLength(m_pTable->item(r, column)->text(), m_request.unitsPerMM));
    return cells;
}

void CParallelGradeDlg::WriteColumn(int column, const std::vector<int>& cells) {
    m_bWriting = true;
    for (int r = 0; r < m_pTable->rowCount() && r < static_cast<int>(cells.size()); ++r)
        m_pTable->item(r, column)->setText(LengthToText(cells[static_cast<std::size_t>(r)], m_request.unitsPerMM));
    m_bWriting = false;
}

std::vector<int> CParallelGradeDlg::StepsToOffsets(const std::vector<int>& steps, int mode) const {
    if (!m_layout.Valid()) return steps;
    if (mode == 1) return ParallelGroupOffsets(steps, false, m_layout);
    std::vector<int> values;
    GradeStepsToValues(steps, values, m_layout);
    return values.size() == steps.size() ? values : steps;
}

std::vector<int> CParallelGradeDlg::OffsetsToSteps(const std::vector<int>& offsets, int mode) const {
    if (!m_layout.Valid()) return offsets;
    if (mode == 1) return ParallelGroupOffsets(offsets, true, m_layout);
    std::vector<int> steps;
    GradeValuesToSteps(offsets, steps, m_layout);
    return steps.size() == offsets.size() ? steps : offsets;
}

void CParallelGradeDlg::ModeChanged() {
    const int mode = m_pMode[1]->isChecked() ? 1 : 0;
    if (mode == m_nMode) return;
    for (int c = 0; c < m_pTable->columnCount(); ++c)
        WriteColumn(c, OffsetsToSteps(StepsToOffsets(ReadColumn(c), m_nMode), mode));
    m_nMode = mode;
}

void CParallelGradeDlg::CellEdited(int row, int column) {
    if (m_bWriting || row < 0 || column < 0) return;
    if (m_pEven->isChecked()) MakeEven(row, column);
    if (m_pSame->isChecked()) CopyColumn(row, column);
    if (m_request.baseSize >= 0 && m_request.baseSize < m_pTable->rowCount()) {
        m_bWriting = true;
        m_pTable->item(m_request.baseSize, column)->setText(LengthToText(0, m_request.unitsPerMM));
        m_bWriting = false;
    }
}

// "均码" from the typed cell: a group base's step spreads over the other
// group bases, any other step over the rest of its group (every group with
// "所有组"). Integer steps divide truncating toward zero.
void CParallelGradeDlg::MakeEven(int row, int column) {
    int k = -1;
    int l = -1;
    if (column < 0 || !GradeDialogRowPlace(m_layout, row, k, l) || row == m_layout.BaseSize()) return;
    std::vector<int> cells = ReadColumn(column);
    const int v = cells[static_cast<std::size_t>(row)];
    const int bg = m_layout.BaseGroup();
    const CGradeSizeGroup& picked = m_layout.Group(k);
    if (l == picked.basePos) {
        if (k == bg) return;
        const int w = k > bg ? -v : v;
        const int step = (k > bg ? -v : v) / std::abs(k - bg);
        for (int g = 0; g < m_layout.GroupCount(); ++g) {
            if (g == k || g == bg) continue;
            int& cell = cells[static_cast<std::size_t>(m_layout.Group(g).GroupBase())];
            if (m_nMode == 0) cell = g < bg ? w : -w;
            else cell = g < bg ? (bg - g) * step : -step * (g - bg);
        }
    } else {
        const int w = l > picked.basePos ? -v : v;
        const int step = (l > picked.basePos ? -v : v) / std::abs(l - picked.basePos);
        for (int g = 0; g < m_layout.GroupCount(); ++g) {
            if (g != k && !m_pAllGroups->isChecked()) continue;
            const CGradeSizeGroup& grp = m_layout.Group(g);
            for (int j = 0; j < grp.count; ++j) {
                if (j == grp.basePos || grp.first + j == row) continue;
                int& cell = cells[static_cast<std::size_t>(grp.first + j)];
                if (m_nMode == 0) cell = j < grp.basePos ? w : -w;
                else cell = j < grp.basePos ? (grp.basePos - j) * step : -step * (j - grp.basePos);
            }
        }
    }
    WriteColumn(column, cells);
}

// "各列数据相同": the column's cells into the other lines' columns, in the
// typed cell's group or in every group.
void CParallelGradeDlg::CopyColumn(int row, int column) {
    int k = -1;
    int l = -1;
    if (column < 0 || m_pTable->columnCount() < 2 || !GradeDialogRowPlace(m_layout, row, k, l)) return;
    m_bWriting = true;
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        if (!m_pAllGroups->isChecked() && m_layout.GroupOf(r) != k) continue;
        const QString text = m_pTable->item(r, column)->text();
        for (int c = 0; c < m_pTable->columnCount(); ++c)
            if (c != column) m_pTable->item(r, c)->setText(text);
    }
    m_bWriting = false;
}

bool CParallelGradeDlg::StoreValues() {
    const int rows = m_pTable->rowCount();
    const int columns = m_pTable->columnCount();
    if (static_cast<int>(m_request.values.size()) != columns) return false;
    for (int c = 0; c < columns; ++c) {
        std::vector<int> column = IsSteps() ? StepsToOffsets(ReadColumn(c), m_nMode) : ReadColumn(c);
        column.resize(static_cast<std::size_t>(rows), 0);
        if (m_request.baseSize >= 0 && m_request.baseSize < rows) column[static_cast<std::size_t>(m_request.baseSize)] = 0;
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
