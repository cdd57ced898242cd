#include "dialogs/tools/dart_size_grid.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/tools/length_dialogs.h"
#include "grading/grade_arithmetic.h"
#include "tools/adjust/dart_size_rows.h"

CDartSizeGrid::CDartSizeGrid(QDialog* dialog, QVBoxLayout* layout, const CDartSizeRows& rows,
                             std::vector<Column> columns, const QString& tableName)
    : m_columns(std::move(columns)),
      m_layout(rows.groupSizes, rows.groupBases, rows.baseSize),
      m_sizes(static_cast<int>(rows.sizeNames.size())),
      m_base(rows.baseSize),
      m_unitsPerMM(rows.unitsPerMM) {
    for (const Column& c : m_columns) c.values->resize(static_cast<std::size_t>(m_sizes), 0);
    m_table = new QTableWidget(m_sizes, static_cast<int>(m_columns.size()), dialog);
    m_table->setObjectName(tableName);
    QStringList headers;
    for (const Column& c : m_columns) headers << QString::fromUtf8(c.header);
    m_table->setHorizontalHeaderLabels(headers);
    for (int row = 0; row < m_sizes; ++row)
        m_table->setVerticalHeaderItem(
            row, new QTableWidgetItem(QString::fromStdString(rows.sizeNames[static_cast<std::size_t>(row)])));
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_table);

    auto* gradeRow = new QHBoxLayout;
    auto* equal = new QPushButton(QString::fromUtf8("各码相等"), dialog);
    equal->setObjectName("EqualButton");
    m_steps = new QCheckBox(QString::fromUtf8("档差"), dialog);
    m_steps->setObjectName("StepsCheck");
    auto* even = new QPushButton(QString::fromUtf8("均码"), dialog);
    even->setObjectName("EvenButton");
    m_allGroups = new QCheckBox(QString::fromUtf8("所有组"), dialog);
    m_allGroups->setObjectName("AllGroupsCheck");
    m_allGroups->setChecked(true);
    m_allGroups->setVisible(m_layout.GroupCount() > 1);
    const bool graded = m_layout.Valid() && m_layout.SizeCount() == m_sizes;
    for (QWidget* w : std::initializer_list<QWidget*>{equal, m_steps, even}) w->setEnabled(graded);
    for (QWidget* w : std::initializer_list<QWidget*>{equal, m_steps, even, m_allGroups}) gradeRow->addWidget(w);
    layout->addLayout(gradeRow);

    Fill();
    QObject::connect(m_steps, &QCheckBox::toggled, dialog, [this](bool on) {
        m_steps->blockSignals(true);
        m_steps->setChecked(!on);   // read in the form shown before the switch
        Read();
        m_steps->setChecked(on);
        m_steps->blockSignals(false);
        Fill();
    });
    QObject::connect(equal, &QPushButton::clicked, dialog, [this] { Regrade(true); });
    QObject::connect(even, &QPushButton::clicked, dialog, [this] { Regrade(false); });
}

std::vector<int> CDartSizeGrid::Shown(int c) const {
    const std::vector<int>& values = *m_columns[static_cast<std::size_t>(c)].values;
    if (!m_steps->isChecked()) return values;
    std::vector<int> out;
    GradeValuesToSteps(values, out, m_layout);
    out[static_cast<std::size_t>(m_base)] = 0;
    return out;
}

void CDartSizeGrid::Fill() {
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
        const std::vector<int> shown = Shown(c);
        const bool editable = m_columns[static_cast<std::size_t>(c)].editable;
        for (int row = 0; row < m_sizes; ++row) {
            auto* item = new QTableWidgetItem(LengthToText(shown[static_cast<std::size_t>(row)], m_unitsPerMM));
            if (!editable || (m_steps->isChecked() && row == m_base)) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setBackground(QColor(0xC0, 0xC0, 0xC0));
            }
            m_table->setItem(row, c, item);
        }
    }
}

void CDartSizeGrid::Read() {
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
        std::vector<int> shown(static_cast<std::size_t>(m_sizes), 0);
        for (int row = 0; row < m_sizes; ++row)
            shown[static_cast<std::size_t>(row)] = TextToLength(m_table->item(row, c)->text(), m_unitsPerMM);
        std::vector<int>& target = *m_columns[static_cast<std::size_t>(c)].values;
        if (!m_steps->isChecked()) {
            target = shown;
        } else {
            shown[static_cast<std::size_t>(m_base)] = target[static_cast<std::size_t>(m_base)];
            GradeStepsToValues(shown, target, m_layout);
        }
    }
}

void CDartSizeGrid::Regrade(bool makeEqual) {
    Read();
    const int row = m_table->currentRow(), c = m_table->currentColumn();
    if (row < 0 || row >= m_sizes || c < 0 || c >= static_cast<int>(m_columns.size())) return Fill();
    const Column& column = m_columns[static_cast<std::size_t>(c)];
    if (makeEqual && !column.editable) return Fill();
    const int group = m_layout.GroupOf(row);
    const int position = row - m_layout.Group(group).first;
    std::vector<int>& target = *column.values;
    const int all = m_allGroups->isChecked() ? 1 : 0;
    if (!m_steps->isChecked()) {
        if (makeEqual) GradeMakeEqual(target, kGradeArrayValues, group, position, all, m_layout);
        else GradeMakeEven(target, kGradeArrayValues, group, position, all, m_layout);
    } else {
        std::vector<int> stepValues;
        GradeValuesToSteps(target, stepValues, m_layout);
        stepValues[static_cast<std::size_t>(m_base)] = target[static_cast<std::size_t>(m_base)];
        if (makeEqual) GradeMakeEqual(stepValues, kGradeArraySteps, group, position, all, m_layout);
        else GradeMakeEven(stepValues, kGradeArraySteps, group, position, all, m_layout);
        GradeStepsToValues(stepValues, target, m_layout);
    }
    Fill();
}
