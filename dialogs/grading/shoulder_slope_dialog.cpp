#include "dialogs/grading/shoulder_slope_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/derived_grids/size_value_grid.h"
#include "dialogs/grading/size_group_grid.h"
#include "grading/grade_arithmetic.h"
#include "model/style.h"

CShoulderSlopeGradeDlg::CShoulderSlopeGradeDlg(CGStyle* style, std::vector<int> distances, QWidget* parent)
    : QDialog(parent), m_pStyle(style), m_distances(std::move(distances)) {
    setWindowTitle(QString::fromUtf8("肩斜线放码"));
    setSizeGripEnabled(true);
    auto* outer = new QHBoxLayout(this);
    m_pGrid = new CSizeValueGrid(this, 201);
    m_pGrid->EnableLineCheck(1);
    m_pGrid->setMinimumSize(200, 160);
    outer->addWidget(m_pGrid, 1);
    auto* side = new QVBoxLayout;
    outer->addLayout(side);
    auto* group = new QGroupBox(this);
    auto* radios = new QVBoxLayout(group);
    const char* texts[3] = {"与前放码点平行", "与后放码点平行", "与前后点无关"};
    for (int i = 0; i < 3; ++i) {
        m_pRadios[i] = new QRadioButton(QString::fromUtf8(texts[i]), group);
        radios->addWidget(m_pRadios[i]);
        connect(m_pRadios[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) m_alignment = i;
        });
    }
    m_pRadios[0]->setChecked(true);
    side->addWidget(group);
    m_pAllGroups = new QCheckBox(QString::fromUtf8("所有组"), this);
    side->addWidget(m_pAllGroups);
    m_pSteps = new QCheckBox(QString::fromUtf8("档差"), this);
    side->addWidget(m_pSteps);
    auto* even = new QPushButton(QString::fromUtf8("均码"), this);
    even->setObjectName("even");
    even->setAutoDefault(false);
    side->addWidget(even);
    auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    side->addWidget(ok);
    side->addWidget(cancel);
    side->addStretch(1);
    connect(m_pSteps, &QCheckBox::toggled, this, &CShoulderSlopeGradeDlg::ShowSteps);
    connect(even, &QPushButton::clicked, this, &CShoulderSlopeGradeDlg::MakeEven);
    connect(ok, &QPushButton::clicked, this, &CShoulderSlopeGradeDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CShoulderSlopeGradeDlg::reject);

    const CGradeSizeLayout layout(m_pStyle);
    m_distances.resize(static_cast<std::size_t>(layout.SizeCount()));
    // "所有组" makes "均码" work on every group; a style of one group hides it.
    m_pAllGroups->setVisible(layout.GroupCount() > 1);
    CSizeGridShape shape;
    shape.columns = 3;
    for (int g = 0; g < layout.GroupCount(); ++g) {
        shape.lines.push_back(layout.Group(g).count);
        shape.markedLines.push_back(layout.Group(g).basePos);
    }
    if (shape.lines.empty()) shape.lines.push_back(1);
    shape.markedGroup = layout.BaseGroup();
    LayOutSizeGroups(*m_pGrid, shape, layout.GroupCount() <= 1 ? 107 : 105);
    m_pGrid->SetCellText(0, 1, 0, "号型");
    m_pGrid->SetCellText(0, 2, 0, "距离");
    for (int g = 0; g < layout.GroupCount(); ++g) {
        m_pGrid->SetCellText(g + 1, 0, 0, m_pStyle->GetSize(layout.Group(g).first)->GetGroupName());
        for (int k = 0; k < layout.Group(g).count; ++k) {
            const CGSizeItem* item = m_pStyle->GetSize(layout.Group(g).first + k);
            m_pGrid->SetCellText(g + 1, 1, k, item->GetName());
            m_pGrid->SetLineData(g + 1, k, item->GetColor());
        }
    }
    for (int c = 0; c < 3; ++c) m_pGrid->SetColumnWidth(c, 50);
    m_pGrid->EnableCopyPaste(1);
    GradeValuesToSteps(m_distances, m_steps, layout);
    if (layout.Valid()) m_steps[layout.BaseSize()] = 0;
    FillValues();
}

void CShoulderSlopeGradeDlg::SetAlignment(int alignment) {
    if (alignment >= 0 && alignment < 3) m_pRadios[alignment]->setChecked(true);
}

void CShoulderSlopeGradeDlg::FillValues() {
    const CGradeSizeLayout layout(m_pStyle);
    if (!layout.Valid()) return;
    const std::vector<int>& shown = m_stepsShown ? m_steps : m_distances;
    m_pGrid->SetBaseCellEditable(m_stepsShown ? 0 : 1);
    const int baseRow = layout.BaseGroup() + 1, baseLine = layout.Group(layout.BaseGroup()).basePos;
    const COLORREF back = m_stepsShown ? 0xC0C0C0 : 0xFFFFFF;
    for (int c = 0; c < 3; ++c) m_pGrid->SetCellColors(baseRow, c, baseLine, 0, back);
    for (int g = 0; g < layout.GroupCount(); ++g)
        for (int k = 0; k < layout.Group(g).count; ++k)
            m_pGrid->SetCellText(g + 1, 2, k, GradeLengthText(shown[layout.Group(g).first + k], m_pStyle->GetUnitsPerMM()));
    m_pGrid->viewport()->update();
}

void CShoulderSlopeGradeDlg::ReadValues() {
    const CGradeSizeLayout layout(m_pStyle);
    if (!layout.Valid()) return;
    std::vector<int>& target = m_stepsShown ? m_steps : m_distances;
    for (int g = 0; g < layout.GroupCount(); ++g)
        for (int k = 0; k < layout.Group(g).count; ++k)
            target[layout.Group(g).first + k] =
                GradeLengthValue(m_pGrid->GetCellText(g + 1, 2, k), m_pStyle->GetUnitsPerMM());
    if (m_stepsShown) {
        m_steps[layout.BaseSize()] = m_distances[layout.BaseSize()];
        GradeStepsToValues(m_steps, m_distances, layout);
    } else {
        GradeValuesToSteps(m_distances, m_steps, layout);
    }
    m_steps[layout.BaseSize()] = 0;
}

void CShoulderSlopeGradeDlg::ShowSteps(bool steps) {
    if (m_pSteps->isChecked() != steps) m_pSteps->setChecked(steps);
    m_stepsShown = steps;
    FillValues();
}

void CShoulderSlopeGradeDlg::MakeEven() {
    int r = -1, c = -1, l = -1;
    const CGradeSizeLayout layout(m_pStyle);
    if (!layout.Valid() || !m_pGrid->GetCurrentCell(&r, &c, &l) || r < 1) return;
    ReadValues();
    const int all = m_pAllGroups->isVisible() && m_pAllGroups->isChecked() ? 1 : 0;
    if (m_stepsShown) {
        GradeMakeEven(m_steps, kGradeArraySteps, r - 1, l, all, layout);
        m_steps[layout.BaseSize()] = m_distances[layout.BaseSize()];
        GradeStepsToValues(m_steps, m_distances, layout);
    } else {
        GradeMakeEven(m_distances, kGradeArrayValues, r - 1, l, all, layout);
        GradeValuesToSteps(m_distances, m_steps, layout);
    }
    m_steps[layout.BaseSize()] = 0;
    FillValues();
}

void CShoulderSlopeGradeDlg::accept() {
    ReadValues();
    QDialog::accept();
}
