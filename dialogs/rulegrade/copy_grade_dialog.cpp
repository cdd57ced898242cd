#include "dialogs/rulegrade/copy_grade_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "tools/grading/grading_dialog_requests.h"

CCopyGradeDlg::CCopyGradeDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("拷贝放码量"));
    setModal(false);
    auto* layout = new QHBoxLayout(this);
    const char* captions[] = {"XY", "X", "Y"};
    for (int mode = 0; mode < 3; ++mode) {
        m_pMode[mode] = new QRadioButton(QString::fromUtf8(captions[mode]), this);
        layout->addWidget(m_pMode[mode]);
        connect(m_pMode[mode], &QRadioButton::clicked, this, [this] {
            TakeControls();
            ShowChoices();
        });
    }
    m_pMirrorX = new QCheckBox(QString::fromUtf8("X → -X"), this);
    m_pMirrorY = new QCheckBox(QString::fromUtf8("Y → -Y"), this);
    for (QCheckBox* box : {m_pMirrorX, m_pMirrorY}) {
        layout->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this] { TakeControls(); });
    }
    ResetChoices();
}

void CCopyGradeDlg::Bind(CCopyGradeChoices* choices) {
    m_pChoices = choices;
    ShowChoices();
}

void CCopyGradeDlg::ResetChoices() {
    if (m_pChoices) *m_pChoices = CCopyGradeChoices();
    m_pMode[0]->setChecked(true);
    m_pMirrorX->setChecked(false);
    m_pMirrorY->setChecked(false);
    ShowChoices();
}

void CCopyGradeDlg::TakeControls() {
    if (!m_pChoices) return;
    for (int mode = 0; mode < 3; ++mode)
        if (m_pMode[mode]->isChecked()) m_pChoices->component = mode;
    m_pChoices->negateX = m_pMirrorX->isChecked() ? 1 : 0;
    m_pChoices->negateY = m_pMirrorY->isChecked() ? 1 : 0;
}

void CCopyGradeDlg::ShowChoices() {
    if (m_pChoices) {
        const int mode = m_pChoices->component >= 0 && m_pChoices->component < 3 ? m_pChoices->component : 0;
        m_pMode[mode]->setChecked(true);
        m_pMirrorX->setChecked(m_pChoices->negateX != 0);
        m_pMirrorY->setChecked(m_pChoices->negateY != 0);
    }
    int mode = 0;
    for (int k = 0; k < 3; ++k)
        if (m_pMode[k]->isChecked()) mode = k;
    m_pMirrorX->setEnabled(mode != kCopyGradeY);
    m_pMirrorY->setEnabled(mode != kCopyGradeX);
}

bool RunCopyGradeDialog(CCopyGradeDialogRequest& request, QWidget* parent) {
    if (!request.choices) return false;
    auto* dialog = parent ? parent->findChild<CCopyGradeDlg*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!request.show) {
        if (dialog) dialog->hide();
        return true;
    }
    if (!dialog) {
        dialog = new CCopyGradeDlg(parent);
        dialog->Bind(request.choices);
        dialog->ResetChoices();
    } else {
        dialog->Bind(request.choices);
    }
    dialog->show();
    return true;
}
