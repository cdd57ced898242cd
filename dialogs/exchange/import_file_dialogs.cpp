#include "dialogs/exchange/import_file_dialogs.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

const CImportScaleItem kImportScaleItems[6] = {{"1.0", "1.0"},   {"0.1", "0.1"},   {"10.0", "10.0"},
                                               {"25.4", "25.4"}, {"2.54", "2.54"}, {"1 / 25.4", "1/25.4"}};

void AddImportOptionRow(QFileDialog* dialog, QLayout* row) {
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
    else if (dialog->layout())
        dialog->layout()->addItem(row);
}

CReadDXFFileDlg::CReadDXFFileDlg(bool aamaMode, CImportDialogChoices& choices, QWidget* parent)
    : QFileDialog(parent), m_aamaMode(aamaMode), m_choices(choices) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setDefaultSuffix("dxf");
    setNameFilter(aamaMode ? QString::fromUtf8("AAMA/ASTM 文件 (*.dxf *.aam)") : QString::fromUtf8("TIIP 文件 (TIIP)(*.dxf)"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8("放缩比例:"), this));
    m_scale = new QComboBox(this);
    for (const CImportScaleItem& item : kImportScaleItems) m_scale->addItem(QString::fromUtf8(item.shown));
    m_scale->setCurrentIndex(0);
    row->addWidget(m_scale);
    row->addWidget(new QLabel(QString::fromUtf8("布纹线方向"), this));
    m_grain = new QComboBox(this);
    for (const char* d : {"任意", "单向", "双向", "四向"}) m_grain->addItem(QString::fromUtf8(d));
    m_grain->setCurrentIndex(aamaMode ? m_choices.aamaGrainDirection : m_choices.tiipGrainDirection);
    row->addWidget(m_grain);
    m_readTexts = new QCheckBox(QString::fromUtf8("读入文本文字"), this);
    m_readTexts->setChecked(aamaMode ? m_choices.aamaReadTexts : m_choices.tiipReadTexts);
    row->addWidget(m_readTexts);
    if (aamaMode) {
        m_baseSizeOnly = new QCheckBox(QString::fromUtf8("只读基码"), this);
        m_baseSizeOnly->setChecked(m_choices.aamaBaseSizeOnly);
        row->addWidget(m_baseSizeOnly);
        m_seamAllowance = new QCheckBox(QString::fromUtf8("识别缝份"), this);
        m_seamAllowance->setChecked(m_choices.aamaSeamAllowance);
        row->addWidget(m_seamAllowance);
    }
    row->addStretch();
    AddImportOptionRow(this, row);
}

void CReadDXFFileDlg::TakeChoices() {
    const int grain = m_grain->currentIndex() < 0 ? 2 : m_grain->currentIndex();
    if (m_aamaMode) {
        m_choices.aamaReadTexts = m_readTexts->isChecked();
        m_choices.aamaBaseSizeOnly = m_baseSizeOnly->isChecked();
        m_choices.aamaSeamAllowance = m_seamAllowance->isChecked();
        m_choices.aamaGrainDirection = grain;
    } else {
        m_choices.tiipReadTexts = m_readTexts->isChecked();
        m_choices.tiipGrainDirection = grain;
    }
    if (m_scale->currentIndex() >= 0) m_strScale = kImportScaleItems[m_scale->currentIndex()].stored;
}

void CReadDXFFileDlg::accept() {
    TakeChoices();
    QFileDialog::accept();
}

AamaImportOptions CReadDXFFileDlg::GetAamaOptions() const {
    AamaImportOptions o;
    o.readTexts = m_choices.aamaReadTexts;
    o.scale = m_strScale;
    o.seamAllowance = m_choices.aamaSeamAllowance;
    o.baseSizeOnly = m_choices.aamaBaseSizeOnly;
    o.grainDirection = m_choices.aamaGrainDirection;
    return o;
}

TiipImportOptions CReadDXFFileDlg::GetTiipOptions() const {
    TiipImportOptions o;
    o.readTexts = m_choices.tiipReadTexts;
    o.scale = m_strScale;
    o.grainDirection = m_choices.tiipGrainDirection;
    return o;
}

CAutoCADDXFFileDlg::CAutoCADDXFFileDlg(CImportDialogChoices& choices, QWidget* parent)
    : QFileDialog(parent), m_choices(choices) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters({QStringLiteral("AutoCAD DXF File (*.dxf)"), QStringLiteral("All Files (*)")});
    auto* row = new QHBoxLayout;
    m_readTexts = new QCheckBox(QString::fromUtf8("读入文本文字"), this);
    m_readTexts->setChecked(m_choices.acadReadTexts);
    row->addWidget(m_readTexts);
    row->addWidget(new QLabel(QString::fromUtf8("单位"), this));
    m_unit = new QButtonGroup(this);
    int id = 0;
    for (const char* u : {"mm", "cm", "Inch"}) {
        auto* b = new QRadioButton(QString::fromUtf8(u), this);
        m_unit->addButton(b, id++);
        row->addWidget(b);
    }
    m_unit->button(std::clamp(m_choices.acadUnit, 0, 2))->setChecked(true);
    row->addWidget(new QLabel(QString::fromUtf8("类型"), this));
    m_kind = new QButtonGroup(this);
    id = 0;
    for (const char* k : {"纸样", "结构线"}) {
        auto* b = new QRadioButton(QString::fromUtf8(k), this);
        m_kind->addButton(b, id++);
        row->addWidget(b);
    }
    m_kind->button(std::clamp(m_choices.acadImportKind, 0, 1))->setChecked(true);
    row->addStretch();
    AddImportOptionRow(this, row);
}

void CAutoCADDXFFileDlg::TakeChoices() {
    m_choices.acadReadTexts = m_readTexts->isChecked();
    // A group without a selection leaves its choice as it was.
    if (m_unit->checkedId() >= 0) m_choices.acadUnit = m_unit->checkedId();
    if (m_kind->checkedId() >= 0) m_choices.acadImportKind = m_kind->checkedId();
}

void CAutoCADDXFFileDlg::accept() {
    TakeChoices();
    QFileDialog::accept();
}

AutoCadImportOptions CAutoCADDXFFileDlg::GetOptions() const {
    AutoCadImportOptions o;
    o.readTexts = m_choices.acadReadTexts;
    o.unit = m_choices.acadUnit;
    o.importKind = m_choices.acadImportKind;
    return o;
}

exchange::CImportOptions ImportOptionsOf(const AamaImportOptions& options) {
    exchange::CImportOptions o;
    o.values = {{"readTexts", options.readTexts ? "1" : "0"},
                {"scale", options.scale},
                {"seamAllowance", options.seamAllowance ? "1" : "0"},
                {"baseSizeOnly", options.baseSizeOnly ? "1" : "0"},
                {"grainDirection", std::to_string(options.grainDirection)}};
    return o;
}

exchange::CImportOptions ImportOptionsOf(const TiipImportOptions& options) {
    exchange::CImportOptions o;
    o.values = {{"readTexts", options.readTexts ? "1" : "0"},
                {"scale", options.scale},
                {"grainDirection", std::to_string(options.grainDirection)}};
    return o;
}

exchange::CImportOptions ImportOptionsOf(const AutoCadImportOptions& options) {
    exchange::CImportOptions o;
    static constexpr exchange::ELengthUnit kUnits[] = {exchange::ELengthUnit::Millimetre,
                                                       exchange::ELengthUnit::Centimetre, exchange::ELengthUnit::Inch};
    if (options.unit >= 0 && options.unit < 3) o.unit = kUnits[options.unit];
    o.values = {{"readTexts", options.readTexts ? "1" : "0"}, {"importKind", std::to_string(options.importKind)}};
    return o;
}
