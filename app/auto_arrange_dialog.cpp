#include "app/auto_arrange_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>

#include "app/design_doc.h"
#include "model/style.h"
#include "model/style_records.h"

CAutoArrangeDlg::CAutoArrangeDlg(const CGStyle& style, bool allowTurning, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("自动排列"));
    auto* layout = new QFormLayout(this);
    m_pSizes = new QListWidget(this);
    m_pSizes->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < style.GetSizeCount(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(style.GetSize(i)->GetName()), m_pSizes);
        item->setSelected(style.GetSize(i)->IsShown() != 0);
    }
    m_pGap = new QLineEdit(QString::fromStdString(FormatLengthText(5 * style.GetUnitsPerMM())), this);
    m_pTurning = new QCheckBox(QString::fromUtf8("允许纸样旋转"), this);
    m_pTurning->setChecked(allowTurning);
    layout->addRow(m_pSizes);
    layout->addRow(QString::fromUtf8("纸样间隙"), m_pGap);
    layout->addRow(m_pTurning);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
}

CArrangeChoice CAutoArrangeDlg::GetChoice() const {
    CArrangeChoice choice;
    choice.gap = ParseLengthText(m_pGap->text().toStdString());
    choice.allowTurning = m_pTurning->isChecked();
    for (int i = 0; i < m_pSizes->count(); ++i) {
        if (m_pSizes->item(i)->isSelected()) choice.sizes.push_back(i);
    }
    return choice;
}
