#include "dialogs/rulegrade/aux_point_grade_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "dialogs/rulegrade/grade_dialog_layout.h"
#include "dialogs/tools/length_dialogs.h"
#include "geometry/units.h"
#include "grading/grade_arithmetic.h"
#include "tools/grading/grading_dialog_requests.h"

CAuxPointGradeDlg::CAuxPointGradeDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("辅助线点放码"));
    setModal(false);
    auto* layout = new QHBoxLayout(this);
    m_pTable = new QTableWidget(0, 1, this);
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_pTable);
    auto* side = new QVBoxLayout;
    auto* group = new QGroupBox(QString::fromUtf8("定位方式"), this);
    auto* groupLayout = new QVBoxLayout(group);
    const char* modes[] = {"距离某边线点距离", "两边线点间比例"};
    for (int mode = 0; mode < 2; ++mode) {
        m_pMode[mode] = new QRadioButton(QString::fromUtf8(modes[mode]), group);
        groupLayout->addWidget(m_pMode[mode]);
        connect(m_pMode[mode], &QRadioButton::clicked, this, [this, mode] {
            if (!m_pState) return;
            m_pState->mode = mode;
            if (m_pState->refill) m_pState->refill();
            WriteValues();
        });
    }
    side->addWidget(group);
    m_pPick = new QPushButton(QString::fromUtf8("更改定位点"), this);
    side->addWidget(m_pPick);
    m_pSteps = new QCheckBox(QString::fromUtf8("档差"), this);
    m_pAllGroups = new QCheckBox(QString::fromUtf8("所有组"), this);
    m_pEqual = new QPushButton(QString::fromUtf8("各码相等"), this);
    m_pEven = new QPushButton(QString::fromUtf8("均码"), this);
    for (QWidget* w : {static_cast<QWidget*>(m_pSteps), static_cast<QWidget*>(m_pAllGroups),
                       static_cast<QWidget*>(m_pEqual), static_cast<QWidget*>(m_pEven)})
        side->addWidget(w);
    m_pApply = new QPushButton(QString::fromUtf8("应用"), this);
    m_pApply->setDefault(true);
    m_pClose = new QPushButton(QString::fromUtf8("关闭"), this);
    side->addWidget(m_pApply);
    side->addWidget(m_pClose);
    layout->addLayout(side);
    connect(m_pPick, &QPushButton::clicked, this, [this] {
        if (m_pState) m_pState->anchorPicking = 1;
        if (parentWidget()) parentWidget()->update();
    });
    connect(m_pSteps, &QCheckBox::toggled, this, &CAuxPointGradeDlg::StepsToggled);
    connect(m_pEqual, &QPushButton::clicked, this, [this] { EditFromCurrentCell(false); });
    connect(m_pEven, &QPushButton::clicked, this, [this] { EditFromCurrentCell(true); });
    connect(m_pApply, &QPushButton::clicked, this, &CAuxPointGradeDlg::Apply);
    connect(m_pClose, &QPushButton::clicked, this, [this] {
        if (m_pState) m_pState->open = 0;
        m_pAllGroups->setChecked(false);
        m_pSteps->setChecked(false);
        hide();
    });
}

void CAuxPointGradeDlg::Load(CAuxPointGradeDialogRequest& request) {
    m_pState = request.state;
    m_nUnitsPerMM = request.unitsPerMM > 0 ? request.unitsPerMM : 10;
    const int rows = static_cast<int>(request.sizeNames.size());
    m_layout = GradeDialogLayout(request.groups, rows, request.baseSize);
    m_pAllGroups->setVisible(m_layout.GroupCount() > 1);
    if (m_layout.GroupCount() <= 1) m_pAllGroups->setChecked(false);
    m_pTable->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        m_pTable->setVerticalHeaderItem(r, new QTableWidgetItem(QString::fromStdString(request.sizeNames[r])));
        m_pTable->setItem(r, 0, new QTableWidgetItem);
    }
    WriteValues();
}

QString CAuxPointGradeDlg::FormatValue(double v, bool step) const {
    if (m_pState && m_pState->mode == 1) return QString::number(step ? v : std::fabs(v), 'f', 2);
    return LengthToText(RoundToInt(v), m_nUnitsPerMM);
}

double CAuxPointGradeDlg::ParseValue(const QString& text) const {
    return m_pState && m_pState->mode == 1 ? text.toDouble() : TextToLength(text, m_nUnitsPerMM);
}

void CAuxPointGradeDlg::SetBaseCellLocked(bool locked) {
    QTableWidgetItem* item = m_pTable->item(m_layout.BaseSize(), 0);
    if (!item) return;
    item->setFlags(locked ? item->flags() & ~Qt::ItemIsEditable : item->flags() | Qt::ItemIsEditable);
    item->setBackground(locked ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white));
}

void CAuxPointGradeDlg::WriteTable(const std::vector<double>& values) {
    const int rows = m_pTable->rowCount();
    if (static_cast<int>(values.size()) != rows) {
        for (int r = 0; r < rows; ++r) m_pTable->item(r, 0)->setText(FormatValue(0.0, m_bSteps));
        return;
    }
    std::vector<double> shown = values;
    if (m_bSteps) GradeValuesToStepsD(values, shown, m_layout);
    for (int r = 0; r < rows; ++r) m_pTable->item(r, 0)->setText(FormatValue(shown[static_cast<std::size_t>(r)], m_bSteps));
    if (m_bSteps && m_layout.Valid()) {
        m_strBaseText = FormatValue(values[static_cast<std::size_t>(m_layout.BaseSize())], false);
        m_pTable->item(m_layout.BaseSize(), 0)->setText("0");
    }
}

std::vector<double> CAuxPointGradeDlg::ReadCells() const {
    std::vector<double> cells;
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        const bool keptBase = m_bSteps && r == m_layout.BaseSize();
        cells.push_back(ParseValue(keptBase ? m_strBaseText : m_pTable->item(r, 0)->text()));
    }
    return cells;
}

void CAuxPointGradeDlg::WriteValues() {
    if (!m_pState) return;
    const int mode = m_pState->mode == 1 ? 1 : 0;
    m_pMode[mode]->setChecked(true);
    m_pTable->setHorizontalHeaderItem(0, new QTableWidgetItem(QString::fromUtf8(mode ? "比例" : "长度")));
    SetBaseCellLocked(m_bSteps);
    WriteTable(m_pState->values);
}

bool CAuxPointGradeDlg::ReadValues(std::vector<double>& out) const {
    out.clear();
    if (!m_pState || m_pTable->rowCount() == 0) return false;
    const std::vector<double> cells = ReadCells();
    if (m_bSteps)
        GradeStepsToValuesD(cells, out, m_layout);
    else
        out = cells;
    return !out.empty();
}

void CAuxPointGradeDlg::StepsToggled(bool on) {
    if (on == m_bSteps) return;
    std::vector<double> values;
    const bool read = ReadValues(values);
    m_bSteps = on;
    SetBaseCellLocked(on);
    if (read) WriteTable(values);
}

// The table rewritten from the current cell: in steps with mode 2, in values
// with mode 1; then applied like "应用".
void CAuxPointGradeDlg::EditFromCurrentCell(bool even) {
    int group = -1;
    int position = -1;
    if (!m_pState || !GradeDialogRowPlace(m_layout, m_pTable->currentRow(), group, position)) return;
    std::vector<double> cells = ReadCells();
    const int mode = m_bSteps ? kGradeArraySteps : kGradeArrayValues;
    const int all = m_pAllGroups->isChecked() ? 1 : 0;
    if (even)
        GradeMakeEvenD(&cells, mode, group, position, all, m_layout);
    else
        GradeMakeEqualD(&cells, mode, group, position, all, m_layout);
    std::vector<double> values = cells;
    if (m_bSteps) GradeStepsToValuesD(cells, values, m_layout);
    WriteTable(values);
    Apply();
}

void CAuxPointGradeDlg::Apply() {
    std::vector<double> values;
    if (m_pState && m_pState->apply && ReadValues(values)) m_pState->apply(values);
    WriteValues();
}

bool RunAuxPointGradeDialog(CAuxPointGradeDialogRequest& request, QWidget* parent) {
    if (!request.state) return false;
    auto* dialog = parent ? parent->findChild<CAuxPointGradeDlg*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!request.show) {
        if (dialog) dialog->hide();
        return true;
    }
    if (!dialog) dialog = new CAuxPointGradeDlg(parent);
    dialog->Load(request);
    dialog->show();
    return true;
}
