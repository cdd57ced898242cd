#include "dialogs/exchange/hpgl_file_dialog.h"

#include <algorithm>
#include <cstdlib>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/string_table.h"

// The second entry applies the value its label shows.
const CHpglUnitItem kHpglUnitItems[3] = {{"0.025", 0.025}, {"0.01", 0.01}, {"0.0254", 0.0254}};
const double kHpglGapUnitMM[3] = {1.0, 10.0, 25.4};

namespace {

constexpr int kIdsHpglFilter = 20464;
constexpr int kIdsHpglDataUnit = 20459;
constexpr int kIdsHpglSizeGap = 20461;
constexpr int kIdsUnitNames[3] = {20340, 20341, 20342};

// "HPGL文件 (*.plt)|*.plt" as a Qt filter.
QString HpglNameFilter() {
    const QString text = QString::fromStdString(qmkvt::LoadString(kIdsHpglFilter));
    const qsizetype bar = text.indexOf('|');
    return bar > 0 ? text.left(bar) : QStringLiteral("HPGL (*.plt)");
}

QString HpglString(int id, const char* fallback) {
    const std::string& s = qmkvt::LoadString(id);
    return QString::fromUtf8(s.empty() ? fallback : s.c_str());
}

}  // namespace

CHPGLFileDlg::CHPGLFileDlg(CImportDialogChoices& choices, QWidget* parent) : QFileDialog(parent), m_choices(choices) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setDefaultSuffix("plt");
    setNameFilter(HpglNameFilter());
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(HpglString(kIdsHpglDataUnit, "选择文件数据单位:"), this));
    m_unit = new QComboBox(this);
    for (const CHpglUnitItem& item : kHpglUnitItems) m_unit->addItem(QString::fromUtf8(item.shown));
    m_unit->setCurrentIndex(std::clamp(m_choices.hpglFileUnit, 0, 2));
    row->addWidget(m_unit);
    row->addWidget(new QLabel(HpglString(kIdsHpglSizeGap, "号型间最小间隔"), this));
    m_gap = new QLineEdit(QString::fromStdString(m_choices.hpglSizeGap), this);
    m_gap->setMaximumWidth(60);
    row->addWidget(m_gap);
    m_gapUnit = new QComboBox(this);
    for (int i = 0; i < 3; ++i) m_gapUnit->addItem(HpglString(kIdsUnitNames[i], i == 0 ? "mm" : i == 1 ? "cm" : "Inch"));
    m_gapUnit->setCurrentIndex(std::clamp(m_choices.hpglGapUnit, 0, 2));
    row->addWidget(m_gapUnit);
    row->addStretch();
    AddImportOptionRow(this, row);
}

void CHPGLFileDlg::TakeChoices() {
    const int unit = m_unit->currentIndex();
    m_choices.hpglFileUnit = unit >= 0 && unit <= 2 ? unit : 0;
    m_choices.hpglSizeGap = m_gap->text().toStdString();
    const int gapUnit = m_gapUnit->currentIndex();
    m_choices.hpglGapUnit = gapUnit >= 0 && gapUnit <= 2 ? gapUnit : 0;
}

void CHPGLFileDlg::accept() {
    TakeChoices();
    QFileDialog::accept();
}

exchange::CImportOptions CHPGLFileDlg::GetOptions() const {
    exchange::CImportOptions o;
    // Text that is no number reads as 0: no size bands.
    double gap = std::atof(m_choices.hpglSizeGap.c_str());
    if (!(gap >= 0 && gap < 1e6)) gap = 0;
    const int gapUnit = std::clamp(m_choices.hpglGapUnit, 0, 2);
    o.values = {{"unit", kHpglUnitItems[std::clamp(m_choices.hpglFileUnit, 0, 2)].shown},
                {"spacingMM", std::to_string(gap * kHpglGapUnitMM[gapUnit])}};
    return o;
}
