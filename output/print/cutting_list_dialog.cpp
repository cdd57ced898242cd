#include "output/print/cutting_list_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CCuttingListDlg::CCuttingListDlg(bool hasWorkAreaPieces, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("打印制板裁片单"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QString::fromUtf8("纸样选择"));
    auto* groupLayout = new QVBoxLayout(group);
    allPatterns = new QRadioButton(QString::fromUtf8("全部纸样"));
    workAreaPatterns = new QRadioButton(QString::fromUtf8("工作区纸样"));
    allPatterns->setChecked(true);
    workAreaPatterns->setEnabled(hasWorkAreaPieces);
    groupLayout->addWidget(allPatterns);
    groupLayout->addWidget(workAreaPatterns);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox;
    QPushButton* print = buttons->addButton(QString::fromUtf8("打印"), QDialogButtonBox::AcceptRole);
    print->setDefault(true);
    previewButton = buttons->addButton(QString::fromUtf8("预览"), QDialogButtonBox::ActionRole);
    buttons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCuttingListDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(previewButton, &QPushButton::clicked, this, &CCuttingListDlg::Preview);
    layout->addWidget(buttons);
}

void CCuttingListDlg::accept() {
    patternChoice = workAreaPatterns->isChecked() ? 1 : 0;
    QDialog::accept();
}

void CCuttingListDlg::Preview() {
    previewRequested = 1;
    accept();
}
