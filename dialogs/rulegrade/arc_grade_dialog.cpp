#include "dialogs/rulegrade/arc_grade_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "dialogs/rulegrade/grade_dialog_layout.h"
#include "dialogs/tools/length_dialogs.h"
#include "geometry/units.h"
#include "grading/grade_arithmetic.h"
#include "tools/grading/grading_dialog_requests.h"

namespace {
constexpr int kArcRadiusColumn = 0;
constexpr int kArcAngleColumn = 1;
constexpr int kArcLengthColumn = 2;
constexpr double kArcDialogPi = 3.14159265359;

// Radius, angle and arc length converted together; the rest of each record kept.
std::vector<CArcGradeRecord> ArcRecordsConverted(const std::vector<CArcGradeRecord>& in, bool toSteps,
                                                 const CGradeSizeLayout& layout) {
    std::vector<double> columns[3], converted[3];
    for (const CArcGradeRecord& r : in) {
        columns[0].push_back(r.radius);
        columns[1].push_back(r.angle);
        columns[2].push_back(r.length);
    }
    for (int c = 0; c < 3; ++c) {
        if (toSteps)
            GradeValuesToStepsD(columns[c], converted[c], layout);
        else
            GradeStepsToValuesD(columns[c], converted[c], layout);
        if (converted[c].size() != in.size()) return in;
    }
    std::vector<CArcGradeRecord> out = in;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].radius = converted[0][i];
        out[i].angle = converted[1][i];
        out[i].length = converted[2][i];
    }
    return out;
}
}  // namespace

CArcGradeDlg::CArcGradeDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("圆弧放码"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_pTable = new QTableWidget(0, 3, this);
    m_pTable->setHorizontalHeaderLabels(
        {QString::fromUtf8("半径"), QString::fromUtf8("角度"), QString::fromUtf8("弧长")});
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_pTable);
    auto* options = new QHBoxLayout;
    m_pEqual = new QCheckBox(QString::fromUtf8("各码相等"), this);
    m_pSteps = new QCheckBox(QString::fromUtf8("档差"), this);
    m_pSwitchEnd = new QPushButton(QString::fromUtf8("切换端点"), this);
    options->addWidget(m_pEqual);
    options->addWidget(m_pSteps);
    options->addWidget(m_pSwitchEnd);
    layout->addLayout(options);
    auto* buttons = new QHBoxLayout;
    m_pApply = new QPushButton(QString::fromUtf8("应用"), this);
    m_pApply->setDefault(true);
    m_pClose = new QPushButton(QString::fromUtf8("关闭"), this);
    buttons->addWidget(m_pApply);
    buttons->addWidget(m_pClose);
    layout->addLayout(buttons);
    connect(m_pTable, &QTableWidget::cellChanged, this, &CArcGradeDlg::CellEdited);
    connect(m_pApply, &QPushButton::clicked, this, &CArcGradeDlg::Apply);
    connect(m_pSteps, &QCheckBox::toggled, this, &CArcGradeDlg::StepsToggled);
    connect(m_pEqual, &QCheckBox::toggled, this, &CArcGradeDlg::EqualToggled);
    connect(m_pSwitchEnd, &QPushButton::clicked, this, [this] {
        if (m_pState) m_pState->fixedStart = m_pState->fixedStart ? 0 : 1;
        if (parentWidget()) parentWidget()->update();
    });
    connect(m_pClose, &QPushButton::clicked, this, [this] {
        if (m_pState) m_pState->open = 0;
        hide();
    });
}

void CArcGradeDlg::Load(CArcGradeDialogRequest& request) {
    m_pState = request.state;
    m_nUnitsPerMM = request.unitsPerMM > 0 ? request.unitsPerMM : 10;
    m_nBaseSize = request.baseSize;
    m_layout = GradeDialogLayout(request.groups, static_cast<int>(request.sizeNames.size()), request.baseSize);
    m_bWriting = true;
    m_pTable->setRowCount(static_cast<int>(request.sizeNames.size()));
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        m_pTable->setVerticalHeaderItem(r, new QTableWidgetItem(QString::fromStdString(request.sizeNames[r])));
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            const bool locked = r == m_nBaseSize || (c == kArcAngleColumn && m_pState && m_pState->fullCircle);
            if (locked) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_pTable->setItem(r, c, item);
        }
    }
    m_bWriting = false;
    WriteRecords();
}

void CArcGradeDlg::WriteRecords() {
    const bool filled = m_pState && static_cast<int>(m_pState->stored.size()) == m_pTable->rowCount();
    if (filled) {
        WriteCells(m_pState->stored, m_bSteps);
        return;
    }
    m_bWriting = true;
    for (int r = 0; r < m_pTable->rowCount(); ++r)
        for (int c = 0; c < 3; ++c) m_pTable->item(r, c)->setText(QString());
    m_bWriting = false;
}

void CArcGradeDlg::WriteCells(const std::vector<CArcGradeRecord>& values, bool asSteps) {
    if (static_cast<int>(values.size()) != m_pTable->rowCount()) return;
    const std::vector<CArcGradeRecord> shown = asSteps ? ArcRecordsConverted(values, true, m_layout) : values;
    m_bWriting = true;
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        const CArcGradeRecord& rec = shown[static_cast<std::size_t>(r)];
        m_pTable->item(r, kArcRadiusColumn)->setText(LengthToText(RoundToInt(rec.radius), m_nUnitsPerMM));
        m_pTable->item(r, kArcAngleColumn)->setText(QString::number(rec.angle, 'f', 2));
        m_pTable->item(r, kArcLengthColumn)->setText(LengthToText(RoundToInt(rec.length), m_nUnitsPerMM));
    }
    m_bWriting = false;
}

bool CArcGradeDlg::ReadCells(std::vector<CArcGradeRecord>& out) const {
    out.clear();
    if (!m_pState || static_cast<int>(m_pState->stored.size()) != m_pTable->rowCount()) return false;
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        CArcGradeRecord rec = m_pState->stored[static_cast<std::size_t>(r)];
        bool ok = true;
        rec.radius = TextToLength(m_pTable->item(r, kArcRadiusColumn)->text(), m_nUnitsPerMM);
        rec.angle = m_pTable->item(r, kArcAngleColumn)->text().toDouble(&ok);
        if (!ok) return false;
        rec.length = TextToLength(m_pTable->item(r, kArcLengthColumn)->text(), m_nUnitsPerMM);
        out.push_back(rec);
    }
    return true;
}

bool CArcGradeDlg::ReadRecords(std::vector<CArcGradeRecord>& out) const {
    if (!ReadCells(out)) return false;
    if (m_bSteps) out = ArcRecordsConverted(out, false, m_layout);
    return true;
}

void CArcGradeDlg::CellEdited(int row, int column) {
    if (m_bWriting || !m_pState || row < 0 || row >= static_cast<int>(m_pState->stored.size())) return;
    if (m_bEqual) {
        CopyToColumn(row, column);
        return;
    }
    if (!m_bSteps) {
        RecalcRow(row, column);
        return;
    }
    // A step changes every size counted from it: recompute as values, show steps again.
    std::vector<CArcGradeRecord> values;
    if (!ReadRecords(values)) return;
    WriteCells(values, false);
    for (int r = 0; r < m_pTable->rowCount(); ++r) RecalcRow(r, column);
    if (ReadCells(values)) WriteCells(values, true);
}

void CArcGradeDlg::CopyToColumn(int row, int column) {
    if (column == kArcAngleColumn && m_pState->fullCircle) return;
    const QString text = m_pTable->item(row, column)->text();
    m_bWriting = true;
    for (int r = 0; r < m_pTable->rowCount(); ++r) m_pTable->item(r, column)->setText(text);
    m_bWriting = false;
    for (int r = 0; r < m_pTable->rowCount(); ++r) RecalcRow(r, column);
}

void CArcGradeDlg::StepsToggled(bool on) {
    if (on == m_bSteps) return;
    std::vector<CArcGradeRecord> values;
    const bool read = ReadRecords(values);
    if (m_bEqual) {
        m_bEqual = false;
        const QSignalBlocker block(m_pEqual);
        m_pEqual->setChecked(false);
    }
    m_bSteps = on;
    if (read) WriteCells(values, on);
}

void CArcGradeDlg::EqualToggled(bool on) {
    m_bEqual = on;
    if (m_bSteps) {
        std::vector<CArcGradeRecord> values;
        const bool read = ReadRecords(values);
        m_bSteps = false;
        const QSignalBlocker block(m_pSteps);
        m_pSteps->setChecked(false);
        if (read) WriteCells(values, false);
    }
    if (!on || !m_pState || static_cast<int>(m_pState->stored.size()) != m_pTable->rowCount()) return;
    int row = m_pTable->currentRow();
    int column = m_pTable->currentColumn();
    if (row < 0 || column < 0) {
        row = m_nBaseSize;
        column = kArcRadiusColumn;
    }
    if (row >= m_pTable->rowCount()) return;
    CopyToColumn(row, column);
}

void CArcGradeDlg::RecalcRow(int row, int column) {
    CArcGradeRecord& stored = m_pState->stored[static_cast<std::size_t>(row)];
    const bool full = m_pState->fullCircle != 0;
    m_bWriting = true;
    QTableWidgetItem* radiusItem = m_pTable->item(row, kArcRadiusColumn);
    QTableWidgetItem* angleItem = m_pTable->item(row, kArcAngleColumn);
    QTableWidgetItem* lengthItem = m_pTable->item(row, kArcLengthColumn);
    if (column == kArcRadiusColumn) {
        const double radius = TextToLength(radiusItem->text(), m_nUnitsPerMM);
        const double angle = angleItem->text().toDouble();
        const double length = full ? 2 * radius * kArcDialogPi : radius * angle / kArcDegreesPerRadian;
        stored.radius = radius;
        stored.length = length;
        lengthItem->setText(LengthToText(RoundToInt(length), m_nUnitsPerMM));
    } else if (column == kArcAngleColumn && !full) {
        double angle = angleItem->text().toDouble();
        if (angle > 360) {
            angle -= 360;
            angleItem->setText(QString::number(angle, 'f', 2));
        }
        lengthItem->setText(LengthToText(RoundToInt(stored.radius * angle / kArcDegreesPerRadian), m_nUnitsPerMM));
    } else if (column == kArcLengthColumn) {
        const double length = TextToLength(lengthItem->text(), m_nUnitsPerMM);
        stored.length = length;
        if (full) {
            stored.radius = length / 6.28318530718;
            radiusItem->setText(LengthToText(RoundToInt(stored.radius), m_nUnitsPerMM));
        } else if (stored.radius > 0) {
            double angle = length * kArcDegreesPerRadian / stored.radius;
            if (angle > 360) angle -= 360;
            angleItem->setText(QString::number(angle, 'f', 2));
        }
    }
    m_bWriting = false;
}

void CArcGradeDlg::Apply() {
    if (!m_pState || !m_pState->apply) return;
    std::vector<CArcGradeRecord> records;
    if (!ReadRecords(records) || !m_pState->apply(records)) {
        m_pState->InitFromArc();
    }
    WriteRecords();
}

bool RunArcGradeDialog(CArcGradeDialogRequest& request, QWidget* parent) {
    if (!request.state) return false;
    auto* dialog = parent ? parent->findChild<CArcGradeDlg*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!request.show) {
        if (dialog) dialog->hide();
        return true;
    }
    if (!dialog) dialog = new CArcGradeDlg(parent);
    dialog->Load(request);
    dialog->show();
    return true;
}
