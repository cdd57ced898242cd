#include "dialogs/grading/line_grade_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/config_values.h"

CLineGradeOptionsDlg::CLineGradeOptionsDlg(const CLineGradeFilters& filters, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("线放码选项"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QString::fromUtf8("线放码时仅处理下面图元"), this);
    layout->addWidget(group);
    auto* grid = new QGridLayout(group);
    const char* texts[5] = {"开口辅助线", "闭合辅助线", "边线,省,褶,剪口", "扣眼", "钻孔"};
    const int values[5] = {filters.openAssistantLines, filters.closedAssistantLines, filters.outlines,
                           filters.buttonholes, filters.drillHoles};
    for (int i = 0; i < 5; ++i) {
        m_boxes[i] = new QCheckBox(QString::fromUtf8(texts[i]), group);
        m_boxes[i]->setChecked(values[i] != 0);
        // Left column: the three line kinds; right column: holes.
        grid->addWidget(m_boxes[i], i < 3 ? i : i - 3, i < 3 ? 0 : 1);
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("确定(&O)"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QString::fromUtf8("取消(&C)"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CLineGradeFilters CLineGradeOptionsDlg::Filters() const {
    CLineGradeFilters f;
    f.openAssistantLines = m_boxes[0]->isChecked() ? 1 : 0;
    f.closedAssistantLines = m_boxes[1]->isChecked() ? 1 : 0;
    f.outlines = m_boxes[2]->isChecked() ? 1 : 0;
    f.buttonholes = m_boxes[3]->isChecked() ? 1 : 0;
    f.drillHoles = m_boxes[4]->isChecked() ? 1 : 0;
    return f;
}

CLineGradeFilters LineGradeFiltersFromConfig() {
    const auto& c = Config();
    return {c.LineGradeOpenAux, c.LineGradeClosedAux, c.LineGradeBorders, c.LineGradeButtonholes, c.LineGradeDrills};
}

void StoreLineGradeFilters(const CLineGradeFilters& f) {
    auto& c = Config();
    c.LineGradeOpenAux = f.openAssistantLines;
    c.LineGradeClosedAux = f.closedAssistantLines;
    c.LineGradeBorders = f.outlines;
    c.LineGradeButtonholes = f.buttonholes;
    c.LineGradeDrills = f.drillHoles;
}
