#include "dialogs/grading/unit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "settings/config_values.h"

CUnitDlg::CUnitDlg(std::function<void()> unitChanged, QWidget* parent)
    : QDialog(parent), m_unitChanged(std::move(unitChanged)) {
    setWindowTitle(QString::fromUtf8("设置单位"));
    const CDisplaySettings& d = Config().Display;
    m_choice = UnitChoiceOf(d.DisplayUnit, d.DisplayPrecision);
    auto* layout = new QVBoxLayout(this);
    auto* units = new QGroupBox(QString::fromUtf8("度量单位(&U)"), this);
    auto* unitRow = new QHBoxLayout(units);
    const char* names[4] = {"厘米", "毫米", "英寸", "市寸"};
    for (int i = 0; i < 4; ++i) {
        m_radios[i] = new QRadioButton(QString::fromUtf8(names[i]), units);
        m_radios[i]->setChecked(m_choice.choice == i);
        unitRow->addWidget(m_radios[i]);
        connect(m_radios[i], &QRadioButton::clicked, this, [this, i] {
            ChooseUnitRadio(m_choice, i);
            EnableBoxes();
            FillList();
        });
    }
    layout->addWidget(units);
    auto* precision = new QGroupBox(QString::fromUtf8("显示精度(&T)"), this);
    auto* precisionRow = new QVBoxLayout(precision);
    m_pPrecision = new QComboBox(precision);
    m_pFraction = new QCheckBox(QString::fromUtf8("分数格式(&F)"), precision);
    m_pFraction->setChecked(m_choice.fraction != 0);
    m_pDenominator = new QCheckBox(QString::fromUtf8("没有输入分母时,以显示精度作为分母"), precision);
    m_pDenominator->setChecked(d.PrecisionAsDenominator != 0);
    precisionRow->addWidget(m_pPrecision);
    precisionRow->addWidget(m_pFraction);
    precisionRow->addWidget(m_pDenominator);
    layout->addWidget(precision);
    connect(m_pFraction, &QCheckBox::clicked, this, [this](bool on) {
        m_choice.fraction = on ? 1 : 0;
        EnableBoxes();
        FillList();
    });
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消(&C)"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CUnitDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    EnableBoxes();
    FillList();
}

void CUnitDlg::EnableBoxes() {
    const bool inch = m_choice.choice == kUnitChoiceInch;
    m_pFraction->setEnabled(inch);
    m_pDenominator->setEnabled(inch && m_pFraction->isChecked());
}

void CUnitDlg::FillList() {
    m_pPrecision->clear();
    for (const std::string& e : UnitPrecisionEntries(m_choice)) m_pPrecision->addItem(QString::fromStdString(e));
    m_pPrecision->setCurrentIndex(UnitPrecisionSelection(m_choice));
}

void CUnitDlg::accept() {
    CDisplaySettings& d = Config().Display;
    d.PrecisionAsDenominator = m_pDenominator->isChecked() ? 1 : 0;
    const int unit = UnitCodeOf(m_choice);
    const int precision = UnitPrecisionOf(m_choice, m_pPrecision->currentIndex());
    if (unit >= 0 && (unit != d.DisplayUnit || precision != d.DisplayPrecision)) {
        d.DisplayUnit = unit;
        d.DisplayPrecision = precision;
        if (m_unitChanged) m_unitChanged();
    }
    QDialog::accept();
}
