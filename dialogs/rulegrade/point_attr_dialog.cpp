#include "dialogs/rulegrade/point_attr_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tools/grading/select_tool.h"

CPointAttrDlg::CPointAttrDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("点属性"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(this);
    auto* boxLayout = new QVBoxLayout(box);
    m_pKinds = new QButtonGroup(this);
    int id = 0;
    for (const char* text : {"边线段端点", "转折点", "曲线点", "圆弧点"}) {
        auto* b = new QRadioButton(QString::fromUtf8(text), box);
        boxLayout->addWidget(b);
        m_pKinds->addButton(b, id++);
    }
    layout->addWidget(box);
    m_pGrade = new QCheckBox(QString::fromUtf8("放码点"), this);
    layout->addWidget(m_pGrade);
    auto* buttons = new QHBoxLayout;
    m_pClose = new QPushButton(QString::fromUtf8("关闭"), this);
    m_pApply = new QPushButton(QString::fromUtf8("采用"), this);
    m_pApply->setDefault(true);
    buttons->addWidget(m_pClose);
    buttons->addWidget(m_pApply);
    layout->addLayout(buttons);
    connect(m_pKinds, &QButtonGroup::idClicked, this, [this] { m_bKindChanged = true; });
    connect(m_pGrade, &QCheckBox::clicked, this, [this] { m_bGradeChanged = true; });
    connect(m_pApply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(m_pClose, &QPushButton::clicked, this, [this] { reject(); });
}

void CPointAttrDlg::LoadSelection() {
    if (!m_pTool) return;
    const CPointAttrValues v = m_pTool->GetPointAttrValues();
    m_pKinds->button(0)->setEnabled(v.segmentEndEnabled);
    // No kind to show: every radio button off.
    m_pKinds->setExclusive(false);
    for (QAbstractButton* b : m_pKinds->buttons()) b->setChecked(m_pKinds->id(b) == v.kindIndex);
    m_pKinds->setExclusive(true);
    m_pGrade->setChecked(v.gradePoint != 0);
}

void CPointAttrDlg::Apply() {
    if (!m_pTool) return;
    m_pTool->ApplyPointAttributes(m_pKinds->checkedId(), m_pGrade->isChecked() ? 1 : 0, m_bKindChanged,
                                  m_bGradeChanged);
}

void CPointAttrDlg::done(int result) {
    QDialog::done(result);
    if (onClosed) onClosed();
}

std::function<void(int, bool, int, std::function<void(int)>)> AddPointAttrPanel(
    std::function<void(int, bool, int, std::function<void(int)>)> next, QWidget* parent,
    std::function<CTSelect*()> tool) {
    return [next = std::move(next), parent, tool = std::move(tool), dialog = static_cast<CPointAttrDlg*>(nullptr)](
               int panelId, bool shown, int choice, std::function<void(int)> onChoose) mutable {
        if (panelId != kPointAttrDialog) {
            if (next) next(panelId, shown, choice, std::move(onChoose));
            return;
        }
        if (!dialog) {
            if (!shown) return;
            dialog = new CPointAttrDlg(parent);
        }
        if (!shown) {
            dialog->onClosed = nullptr;
            dialog->hide();
            return;
        }
        dialog->SetTool(tool ? tool() : nullptr);
        dialog->onClosed = [onChoose] {
            if (onChoose) onChoose(0);
        };
        dialog->LoadSelection();
        dialog->show();
    };
}
