#include "dialogs/rulegrade/prop_grade_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/derived_grids/size_value_grid.h"
#include "dialogs/grading/size_group_grid.h"
#include "grading/proportional_grade.h"
#include "model/style.h"
#include "settings/config_values.h"

namespace {

// The table of the dialog, whose in-place editors the buttons close.
class CPropGradeValueGrid : public CSizeValueGrid {
public:
    using CSizeValueGrid::CSizeValueGrid;
    void CloseEditors() { HideEditors(); }
};

void ClosePropGradeEditors(CSizeValueGrid* grid) { static_cast<CPropGradeValueGrid*>(grid)->CloseEditors(); }

}  // namespace

CPropGradeDlg::CPropGradeDlg(CGStyle& style, Host host, QWidget* parent)
    : QDialog(parent), m_style(style), m_host(std::move(host)) {
    setWindowTitle(QString::fromUtf8("比例放码"));
    setSizeGripEnabled(true);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);
    m_pGrid = new CPropGradeValueGrid(this, 201);
    m_pGrid->setMinimumSize(200, 180);
    left->addWidget(m_pGrid, 1);
    auto* scope = new QGroupBox(QString::fromUtf8("选择的纸样"), this);
    auto* radios = new QHBoxLayout(scope);
    const char* scopeTexts[3] = {"选中纸样", "工作区纸样", "所有纸样"};
    for (int i = 0; i < 3; ++i) {
        m_pScope[i] = new QRadioButton(QString::fromUtf8(scopeTexts[i]), scope);
        radios->addWidget(m_pScope[i]);
    }
    left->addWidget(scope);
    m_pBorder = new QCheckBox(QString::fromUtf8("边线放码"), this);
    left->addWidget(m_pBorder);

    auto* side = new QVBoxLayout;
    outer->addLayout(side);
    struct ButtonRow { const char* text; const char* name; void (CPropGradeDlg::*run)(); };
    const ButtonRow buttons[] = {
        {"均 码", "even", &CPropGradeDlg::OnEvenSizes},
        {"非均码", "uneven", &CPropGradeDlg::OnUnevenSizes},
        {"X清零", "clearX", &CPropGradeDlg::OnClearX},
        {"Y清零", "clearY", &CPropGradeDlg::OnClearY},
    };
    for (const ButtonRow& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), this);
        button->setObjectName(b.name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.run);
        side->addWidget(button);
    }
    auto* close = new QPushButton(QString::fromUtf8("关 闭"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    side->addWidget(close);
    side->addStretch(1);

    const int remembered = Config().PropGradePatterns;
    m_pScope[remembered >= 0 && remembered < 3 ? remembered : kPropScopeWorkArea]->setChecked(true);
    m_pBorder->setChecked(Config().PropGradeBorders != 0);
    FillGrid();
}

int CPropGradeDlg::Scope() const {
    for (int i = 0; i < 3; ++i)
        if (m_pScope[i]->isChecked()) return i;
    return kPropScopeWorkArea;
}

void CPropGradeDlg::FillGrid() {
    BuildGradeValueTable(*m_pGrid, &m_style);
    m_pGrid->EnableCopyPaste(1);
    m_pGrid->SetBaseCellEditable(0);
    const int width = m_style.GetSizeGroupCount() <= 1 ? 65 : 55;
    for (int c = 0; c < 4; ++c) m_pGrid->SetColumnWidth(c, c < 2 ? width - 10 : width);
    // The table is measured once, from the first piece of the initial scope.
    const std::vector<CGPattern*> selected = m_host.selection ? m_host.selection() : std::vector<CGPattern*>();
    const std::vector<CGPattern*> pieces = PropGradeScopePieces(m_style, Scope(), selected);
    PropGradeMeasure(m_style, pieces.empty() ? nullptr : pieces.front(), m_dX, m_dY);
    ValuesToGrid();
}

void CPropGradeDlg::GridToValues() {
    const CGradeSizeLayout layout(&m_style);
    m_dX.assign(static_cast<std::size_t>(layout.SizeCount()), 0);
    m_dY = m_dX;
    for (int g = 0; g < layout.GroupCount(); ++g)
        for (int k = 0; k < layout.Group(g).count; ++k) {
            const auto i = static_cast<std::size_t>(layout.Group(g).first + k);
            m_dX[i] = GradeLengthValue(m_pGrid->GetCellText(g + 1, 2, k), m_style.GetUnitsPerMM());
            m_dY[i] = GradeLengthValue(m_pGrid->GetCellText(g + 1, 3, k), m_style.GetUnitsPerMM());
        }
}

void CPropGradeDlg::ValuesToGrid() {
    const CGradeSizeLayout layout(&m_style);
    if (static_cast<int>(m_dX.size()) != layout.SizeCount() || m_dY.size() != m_dX.size()) return;
    for (int g = 0; g < layout.GroupCount(); ++g)
        for (int k = 0; k < layout.Group(g).count; ++k) {
            const auto i = static_cast<std::size_t>(layout.Group(g).first + k);
            m_pGrid->SetCellText(g + 1, 2, k, GradeLengthText(m_dX[i], m_style.GetUnitsPerMM()));
            m_pGrid->SetCellText(g + 1, 3, k, GradeLengthText(m_dY[i], m_style.GetUnitsPerMM()));
        }
    ClosePropGradeEditors(m_pGrid);
    m_pGrid->viewport()->update();
}

void CPropGradeDlg::TakeControls() {
    ClosePropGradeEditors(m_pGrid);
    GridToValues();
}

void CPropGradeDlg::OnEvenSizes() {
    TakeControls();
    int row = -1, column = -1, line = -1;
    if (!m_pGrid->GetCurrentCell(&row, &column, &line) || row < 1) row = 1;
    const CGradeSizeLayout layout(&m_style);
    const int group = row - 1;
    if (group < layout.GroupCount() && (line < 0 || line >= layout.Group(group).count)) line = 0;
    PropGradeMakeEven(m_dX, group, line, layout);
    PropGradeMakeEven(m_dY, group, line, layout);
    ValuesToGrid();
    ApplyToScope();
}

void CPropGradeDlg::OnUnevenSizes() {
    TakeControls();
    ApplyToScope();
}

void CPropGradeDlg::OnClearX() {
    TakeControls();
    std::fill(m_dX.begin(), m_dX.end(), 0);
    ValuesToGrid();
    ApplyToScope();
}

void CPropGradeDlg::OnClearY() {
    TakeControls();
    std::fill(m_dY.begin(), m_dY.end(), 0);
    ValuesToGrid();
    ApplyToScope();
}

void CPropGradeDlg::ApplyToScope() {
    const int scope = Scope();
    const std::vector<CGPattern*> selected = m_host.selection ? m_host.selection() : std::vector<CGPattern*>();
    const std::vector<CGPattern*> pieces = PropGradeScopePieces(m_style, scope, selected);
    if (!pieces.empty() && m_host.saveUndo) m_host.saveUndo();
    for (CGPattern* p : pieces)
        if (p) PropGradePattern(*p, m_dX, m_dY, m_pBorder->isChecked());
    if (m_host.changed) m_host.changed();
    Config().PropGradePatterns = scope;
    Config().PropGradeBorders = m_pBorder->isChecked() ? 1 : 0;
}
