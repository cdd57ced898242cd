#include "dialogs/templates/sew_template_dialog.h"

#include "dialogs/templates/template_dialog_buttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "geometry/units.h"
#include "settings/config_values.h"
#include "tools/base/tool_settings.h"
#include "tools/templates/step_length_text.h"

namespace {

QString SewText(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr int kSewTypes[4] = {kTemplateSewing, kTemplateLaser, kTemplateKnife, kTemplatePen};

int SewPageOf(int mode) {
    for (int i = 0; i < 4; ++i)
        if (kSewTypes[i] == mode) return i;
    return -1;
}

QString SewLength(int units, int upm) {
    return QString::fromStdString(FormatLength(units, upm, ToolSettings().lengthUnit, ToolSettings().lengthPrecision));
}
int SewParse(const QLineEdit* e, int upm) { return ParseToolLength(e->text().toStdString(), upm); }
int SewUnits(int tenThousandths, int upm) { return RoundToInt(double(tenThousandths) * upm / 10000.0); }
int SewTenThousandths(int units, int upm) { return RoundToInt(double(units) * 10000.0 / upm); }

// The two extension radios of an end with the length edit.
QButtonGroup* SewExtendRadios(QWidget* owner, QGridLayout* grid, int row, QLineEdit*& length) {
    auto* group = new QButtonGroup(owner);
    auto* toSeam = new QRadioButton(SewText("延长至缝份"), owner);
    auto* byLength = new QRadioButton(SewText("延长给定长度"), owner);
    group->addButton(toSeam, 0);
    group->addButton(byLength, 1);
    length = new QLineEdit(owner);
    grid->addWidget(toSeam, row, 0);
    grid->addWidget(byLength, row, 1);
    grid->addWidget(length, row, 2);
    return group;
}

}  // namespace

CSewTemplateDlg::CSewTemplateDlg(const CTemplateParams& v, int unitsPerMM, int base, CConfigValues& config,
                                 QWidget* parent)
    : QDialog(parent), values(v), m_config(config), m_upm(unitsPerMM > 0 ? unitsPerMM : 10), m_base(base) {
    setWindowTitle(SewText("缝制模板"));
    auto* layout = new QVBoxLayout(this);
    auto* typeRow = new QFormLayout;
    type = new QComboBox(this);
    for (const char* t : {"缝制", "激光切", "刀切", "笔画"}) type->addItem(SewText(t));
    typeRow->addRow(SewText("模板类型"), type);
    layout->addLayout(typeRow);

    auto* slotBox = new QGroupBox(SewText("开槽属性"), this);
    auto* sg = new QGridLayout(slotBox);
    slot = new QCheckBox(SewText("开槽"), slotBox);
    m_rounded = new QCheckBox(SewText("圆角"), slotBox);
    slotWidth = new QLineEdit(SewLength(v.slotWidth, m_upm), slotBox);
    m_startBlank = new QLineEdit(SewLength(v.startBlank, m_upm), slotBox);
    m_endBlank = new QLineEdit(SewLength(v.endBlank, m_upm), slotBox);
    sg->addWidget(slot, 0, 0);
    sg->addWidget(m_rounded, 0, 1);
    sg->addWidget(new QLabel(SewText("开槽宽度"), slotBox), 1, 0);
    sg->addWidget(slotWidth, 1, 1);
    sg->addWidget(new QLabel(SewText("起点空白长度"), slotBox), 2, 0);
    sg->addWidget(m_startBlank, 2, 1);
    sg->addWidget(new QLabel(SewText("终点空白长度"), slotBox), 3, 0);
    sg->addWidget(m_endBlank, 3, 1);
    layout->addWidget(slotBox);

    auto* endsBox = new QGroupBox(SewText("起点缝制属性") + " / " + SewText("终点缝制属性"), this);
    auto* eg = new QGridLayout(endsBox);
    startExtend = SewExtendRadios(endsBox, eg, 0, startExtendLength);
    m_endExtend = SewExtendRadios(endsBox, eg, 1, m_endExtendLength);
    layout->addWidget(endsBox);

    m_sewingOnly = new QGroupBox(SewText("针迹属性"), this);
    auto* tg = new QGridLayout(m_sewingOnly);
    startTack = new QCheckBox(SewText("有回针"), m_sewingOnly);
    startTimes = new QLineEdit(m_sewingOnly);
    m_startStitches = new QLineEdit(m_sewingOnly);
    startStep = new QLineEdit(m_sewingOnly);
    m_endTack = new QCheckBox(SewText("有回针"), m_sewingOnly);
    m_endTimes = new QLineEdit(m_sewingOnly);
    m_endStitches = new QLineEdit(m_sewingOnly);
    m_endStep = new QLineEdit(m_sewingOnly);
    const char* tackLabels[3] = {"次数", "针数", "步长"};
    QLineEdit* startEdits[3] = {startTimes, m_startStitches, startStep};
    QLineEdit* endEdits[3] = {m_endTimes, m_endStitches, m_endStep};
    tg->addWidget(startTack, 0, 0);
    tg->addWidget(m_endTack, 1, 0);
    for (int i = 0; i < 3; ++i) {
        tg->addWidget(new QLabel(SewText(tackLabels[i]), m_sewingOnly), 0, 1 + 2 * i);
        tg->addWidget(startEdits[i], 0, 2 + 2 * i);
        tg->addWidget(new QLabel(SewText(tackLabels[i]), m_sewingOnly), 1, 1 + 2 * i);
        tg->addWidget(endEdits[i], 1, 2 + 2 * i);
    }
    m_stitchMode = new QButtonGroup(this);
    auto* byStep = new QRadioButton(SewText("指定针迹步长"), m_sewingOnly);
    auto* byMotif = new QRadioButton(SewText("使用主题针"), m_sewingOnly);
    m_stitchMode->addButton(byStep, 0);
    m_stitchMode->addButton(byMotif, 1);
    tg->addWidget(byStep, 2, 0);
    tg->addWidget(byMotif, 2, 1);
    auto* load = new QPushButton(SewText("载入"), m_sewingOnly);
    load->setEnabled(false);   // the motif library is not built yet
    tg->addWidget(load, 2, 2);
    stepsTogether = new QCheckBox(SewText("同时设置起止点回针步长"), m_sewingOnly);
    tg->addWidget(stepsTogether, 3, 0, 1, 3);
    m_needle = new QComboBox(m_sewingOnly);
    m_needle->addItems({"1", "2"});
    tg->addWidget(new QLabel(SewText("针号"), m_sewingOnly), 4, 0);
    tg->addWidget(m_needle, 4, 1);
    layout->addWidget(m_sewingOnly);

    auto* stepRow = new QFormLayout;
    steps = new QLineEdit(this);
    m_speed = new QComboBox(this);
    for (const char* s : {"速度0(高)", "速度1", "速度2", "速度3(低)"}) m_speed->addItem(SewText(s));
    stepRow->addRow(SewText("步长"), steps);
    stepRow->addRow(new QLabel(SewText("如有多个针迹长度使用逗号(或加号)隔开,例如:0.25,0.3,0.35"), this));
    stepRow->addRow(SewText("缝制速度"), m_speed);
    layout->addLayout(stepRow);
    AddTemplateDialogButtons(this, layout);

    // Fill: shared values from the caller, per-page steps and speeds from the
    // remembered ones except the page of the current type.
    slot->setChecked(v.slot);
    m_rounded->setChecked(v.roundEnds);
    const auto extend = [&](QButtonGroup* g, QLineEdit* e, int mode, const std::vector<int>& perSize) {
        if (mode == kExtendToSeam || mode == kExtendByLength) g->button(mode - 1)->setChecked(true);
        e->setText(SewLength(base >= 0 && base < int(perSize.size()) ? perSize[base] : 0, m_upm));
    };
    extend(startExtend, startExtendLength, v.startExtendMode, v.startExtend);
    extend(m_endExtend, m_endExtendLength, v.endExtendMode, v.endExtend);
    std::vector<int> sewing;
    for (int t : config.StitchLengths) sewing.push_back(SewUnits(t, m_upm));
    m_pageSteps[0] = QString::fromStdString(FormatStepLengthText(sewing, m_upm));
    const int cut[3] = {config.TemplateLaserStep1, config.TemplateLaserStep2, config.TemplateLaserStep3};
    const int cutSpeed[3] = {config.TemplateLaserSpeed1, config.TemplateLaserSpeed2, config.TemplateLaserSpeed3};
    for (int i = 0; i < 3; ++i) {
        m_pageSteps[i + 1] = SewLength(SewUnits(cut[i], m_upm), m_upm);
        m_pageSpeeds[i + 1] = cutSpeed[i];
    }
    m_pageSpeeds[0] = config.TemplateSewingSpeed;
    const int page = SewPageOf(v.mode);
    if (page >= 0) {
        m_pageSteps[page] = QString::fromStdString(
            page == 0 ? FormatStepLengthText(v.stitchLengths, m_upm)
                      : FormatStepLengthText({v.stitchLengths.empty() ? 0 : v.stitchLengths.front()}, m_upm));
        m_pageSpeeds[page] = v.speed;
    }
    startTack->setChecked(v.startTackTimes >= 2);
    m_endTack->setChecked(v.endTackTimes >= 2);
    const int firstStep = v.stitchLengths.empty() ? SewUnits(config.BackTackStartStep, m_upm) : v.stitchLengths.front();
    startTimes->setText(QString::number(v.startTackTimes ? v.startTackTimes : config.BackTackStartRepeats));
    m_endTimes->setText(QString::number(v.endTackTimes ? v.endTackTimes : config.BackTackEndRepeats));
    m_startStitches->setText(QString::number(v.startTackStitches));
    m_endStitches->setText(QString::number(v.endTackStitches));
    startStep->setText(SewLength(v.startTackStep ? v.startTackStep : firstStep, m_upm));
    m_endStep->setText(SewLength(v.endTackStep ? v.endTackStep : firstStep, m_upm));
    stepsTogether->setChecked(v.startTackStep == 0 || v.endTackStep == 0);
    m_stitchMode->button(v.motif.size() >= 2 ? 1 : 0)->setChecked(true);
    m_needle->setCurrentIndex(v.needle == 1 ? 1 : 0);
    m_pageIndex = page;
    type->setCurrentIndex(page);
    steps->setText(page >= 0 ? m_pageSteps[page] : QString());
    m_speed->setCurrentIndex(page >= 0 ? m_pageSpeeds[page] : 0);
    connect(type, &QComboBox::currentIndexChanged, this, [this](int i) { OnTypeChanged(i); });
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(slot), static_cast<QAbstractButton*>(startTack),
                               static_cast<QAbstractButton*>(m_endTack), static_cast<QAbstractButton*>(stepsTogether)})
        connect(b, &QAbstractButton::toggled, this, [this] { EnableAll(); });
    connect(startExtend, &QButtonGroup::idClicked, this, [this] { EnableAll(); });
    connect(m_endExtend, &QButtonGroup::idClicked, this, [this] { EnableAll(); });
    connect(m_stitchMode, &QButtonGroup::idClicked, this, [this] { EnableAll(); });
    EnableAll();
}

void CSewTemplateDlg::StorePageSteps(int index) {
    if (index < 0) return;
    m_pageSteps[index] = steps->text();
    m_pageSpeeds[index] = m_speed->currentIndex();
}

void CSewTemplateDlg::OnTypeChanged(int index) {
    StorePageSteps(m_pageIndex);
    m_pageIndex = index;
    if (index >= 0) {
        steps->setText(m_pageSteps[index]);
        m_speed->setCurrentIndex(m_pageSpeeds[index]);
    }
    EnableAll();
}

void CSewTemplateDlg::EnableAll() {
    const bool sewing = m_pageIndex == 0;
    m_sewingOnly->setVisible(sewing);
    for (QWidget* w : {static_cast<QWidget*>(m_rounded), static_cast<QWidget*>(slotWidth),
                       static_cast<QWidget*>(m_startBlank), static_cast<QWidget*>(m_endBlank)})
        w->setEnabled(slot->isChecked());
    startExtendLength->setEnabled(startExtend->checkedId() == 1);
    m_endExtendLength->setEnabled(m_endExtend->checkedId() == 1);
    const bool motif = m_stitchMode->checkedId() == 1;
    steps->setEnabled(!sewing || !motif);
    stepsTogether->setEnabled(!motif);
    for (QLineEdit* e : {startTimes, m_startStitches}) e->setEnabled(startTack->isChecked());
    for (QLineEdit* e : {m_endTimes, m_endStitches}) e->setEnabled(m_endTack->isChecked());
    startStep->setEnabled(startTack->isChecked() && !stepsTogether->isChecked());
    m_endStep->setEnabled(m_endTack->isChecked() && !stepsTogether->isChecked());
}

void CSewTemplateDlg::accept() {
    StorePageSteps(m_pageIndex);
    CTemplateParams& v = values;
    if (m_pageIndex >= 0) {
        v.mode = kSewTypes[m_pageIndex];
        v.slot = slot->isChecked();
        v.roundEnds = m_rounded->isChecked();
        v.slotWidth = SewParse(slotWidth, m_upm);
        v.startBlank = SewParse(m_startBlank, m_upm);
        v.endBlank = SewParse(m_endBlank, m_upm);
        v.stitchLengths = ParseStepLengthText(steps->text().toStdString(), m_upm);
        v.speed = m_speed->currentIndex();
        // Mode 2 gives every size the one typed length.
        const auto extend = [&](QButtonGroup* g, QLineEdit* e, int& mode, std::vector<int>& perSize) {
            mode = g->checkedId() == 1 ? kExtendByLength : kExtendToSeam;
            if (mode == kExtendByLength) std::fill(perSize.begin(), perSize.end(), SewParse(e, m_upm));
        };
        extend(startExtend, startExtendLength, v.startExtendMode, v.startExtend);
        extend(m_endExtend, m_endExtendLength, v.endExtendMode, v.endExtend);
        m_config.TemplateSlotWidth = SewTenThousandths(v.slotWidth, m_upm);
        m_config.TemplateStartBlank = SewTenThousandths(v.startBlank, m_upm);
        m_config.TemplateEndBlank = SewTenThousandths(v.endBlank, m_upm);
        m_config.TemplateRoundCorners = v.roundEnds;
    }
    if (m_pageIndex == 0) {
        const bool together = stepsTogether->isChecked();
        v.startTackTimes = startTack->isChecked() ? std::atoi(startTimes->text().toStdString().c_str()) : 0;
        v.endTackTimes = m_endTack->isChecked() ? std::atoi(m_endTimes->text().toStdString().c_str()) : 0;
        v.startTackStitches = std::atoi(m_startStitches->text().toStdString().c_str());
        v.endTackStitches = std::atoi(m_endStitches->text().toStdString().c_str());
        v.startTackStep = together ? 0 : SewParse(startStep, m_upm);
        v.endTackStep = together ? 0 : SewParse(m_endStep, m_upm);
        if (m_stitchMode->checkedId() == 0) v.motif.clear();
        v.needle = m_needle->currentIndex();
        m_config.StitchLengths.clear();
        for (int s : v.stitchLengths) m_config.StitchLengths.push_back(SewTenThousandths(s, m_upm));
        m_config.TemplateSewingSpeed = v.speed;
        m_config.TemplateBackTackStart = startTack->isChecked();
        m_config.TemplateBackTackEnd = m_endTack->isChecked();
        m_config.BackTackStartRepeats = std::atoi(startTimes->text().toStdString().c_str());
        m_config.BackTackEndRepeats = std::atoi(m_endTimes->text().toStdString().c_str());
        m_config.BackTackStartCount = v.startTackStitches;
        m_config.BackTackEndCount = v.endTackStitches;
        m_config.BackTackSameStep = together;
        if (!together) {
            m_config.BackTackStartStep = SewTenThousandths(v.startTackStep, m_upm);
            m_config.BackTackEndStep = SewTenThousandths(v.endTackStep, m_upm);
        }
    } else if (m_pageIndex > 0) {
        int* step[3] = {&m_config.TemplateLaserStep1, &m_config.TemplateLaserStep2, &m_config.TemplateLaserStep3};
        int* speed[3] = {&m_config.TemplateLaserSpeed1, &m_config.TemplateLaserSpeed2, &m_config.TemplateLaserSpeed3};
        if (!v.stitchLengths.empty()) *step[m_pageIndex - 1] = SewTenThousandths(v.stitchLengths.front(), m_upm);
        *speed[m_pageIndex - 1] = v.speed;
        v.startTackTimes = v.endTackTimes = 0;
    }
    QDialog::accept();
}
