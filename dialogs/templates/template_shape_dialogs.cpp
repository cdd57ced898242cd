#include "dialogs/templates/template_shape_dialogs.h"

#include "dialogs/templates/template_dialog_buttons.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "geometry/units.h"
#include "settings/config_values.h"
#include "tools/base/tool_settings.h"

namespace {

QString ShapeText(const char* utf8) { return QString::fromUtf8(utf8); }

int ShapeUnits(int tenThousandths, int upm) { return std::abs(RoundToInt(double(tenThousandths) * upm / 10000.0)); }
int ShapeTenThousandths(int units, int upm) { return RoundToInt(double(units) * 10000.0 / upm); }
QString ShapeLengthText(int units, int upm) {
    return QString::fromStdString(FormatLength(units, upm, ToolSettings().lengthUnit, ToolSettings().lengthPrecision));
}
int ShapeParse(const QLineEdit* edit, int upm) { return std::abs(ParseToolLength(edit->text().toStdString(), upm)); }

}  // namespace

int& TemplateRoundedSide() {
    static int side = 1;
    return side;
}

CRegularTemplateDlg::CRegularTemplateDlg(CConfigValues& config, int unitsPerMM, QWidget* parent)
    : QDialog(parent), m_config(config), m_upm(unitsPerMM > 0 ? unitsPerMM : 10) {
    setWindowTitle(ShapeText("创建规则模板"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const int remembered[7] = {config.RegularTemplateWidth, config.RegularTemplateHeight, config.TemplateCornerRadius,
                               config.RegularTemplateA,     config.RegularTemplateB,      config.RegularTemplateC,
                               config.RegularTemplateD};
    const char* labels[7] = {"W=", "H=", "R=", "A=", "B=", "C=", "D="};
    for (int i = 0; i < 7; ++i) {
        edits[i] = new QLineEdit(ShapeLengthText(ShapeUnits(remembered[i], m_upm), m_upm), this);
        form->addRow(ShapeText(labels[i]), edits[i]);
    }
    layout->addLayout(form);
    AddTemplateDialogButtons(this, layout);
}

void CRegularTemplateDlg::accept() {
    for (int i = 0; i < 7; ++i) values.v[i] = ShapeParse(edits[i], m_upm);
    int* remembered[7] = {&m_config.RegularTemplateWidth, &m_config.RegularTemplateHeight,
                          &m_config.TemplateCornerRadius, &m_config.RegularTemplateA,
                          &m_config.RegularTemplateB,     &m_config.RegularTemplateC,
                          &m_config.RegularTemplateD};
    for (int i = 0; i < 7; ++i) *remembered[i] = ShapeTenThousandths(values.v[i], m_upm);
    QDialog::accept();
}

CGenerateTemplateDlg::CGenerateTemplateDlg(CConfigValues& config, int unitsPerMM,
                                           std::function<void(const CGenerateTemplateValues&)> preview,
                                           QWidget* parent)
    : QDialog(parent), m_config(config), m_upm(unitsPerMM > 0 ? unitsPerMM : 10), m_preview(std::move(preview)) {
    setWindowTitle(ShapeText("生成缝制模板"));
    auto* layout = new QVBoxLayout(this);
    auto* spacing = new QGroupBox(ShapeText("间距"), this);
    auto* form = new QFormLayout(spacing);
    const int remembered[5] = {config.TemplateSpacingTop, config.TemplateSpacingBottom, config.TemplateSpacingLeft,
                               config.TemplateSpacingRight, config.TemplateCornerRadius};
    const char* labels[4] = {"上侧", "下侧", "左侧", "右侧"};
    for (int i = 0; i < 5; ++i) edits[i] = new QLineEdit(ShapeLengthText(ShapeUnits(remembered[i], m_upm), m_upm), this);
    for (int i = 0; i < 4; ++i) form->addRow(ShapeText(labels[i]), edits[i]);
    layout->addWidget(spacing);
    auto* round = new QGroupBox(ShapeText("圆角"), this);
    auto* rl = new QVBoxLayout(round);
    auto* radiusRow = new QFormLayout;
    radiusRow->addRow(ShapeText("半径"), edits[4]);
    rl->addLayout(radiusRow);
    auto* sideRow = new QHBoxLayout;
    sides = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(ShapeText(labels[i]), round);
        sides->addButton(radio, i);
        sideRow->addWidget(radio);
    }
    if (QAbstractButton* b = sides->button(TemplateRoundedSide())) b->setChecked(true);
    rl->addLayout(sideRow);
    layout->addWidget(round);
    AddTemplateDialogButtons(this, layout);
    for (QLineEdit* e : edits) connect(e, &QLineEdit::textChanged, this, [this] { Update(); });
    connect(sides, &QButtonGroup::idClicked, this, [this](int id) {
        TemplateRoundedSide() = id;
        Update();
    });
    Update();
}

void CGenerateTemplateDlg::Update() {
    values.top = ShapeParse(edits[0], m_upm);
    values.bottom = ShapeParse(edits[1], m_upm);
    values.left = ShapeParse(edits[2], m_upm);
    values.right = ShapeParse(edits[3], m_upm);
    values.radius = ShapeParse(edits[4], m_upm);
    values.side = TemplateRoundedSide();
    if (m_preview) m_preview(values);
}

void CGenerateTemplateDlg::accept() {
    Update();
    m_config.TemplateSpacingTop = ShapeTenThousandths(values.top, m_upm);
    m_config.TemplateSpacingBottom = ShapeTenThousandths(values.bottom, m_upm);
    m_config.TemplateSpacingLeft = ShapeTenThousandths(values.left, m_upm);
    m_config.TemplateSpacingRight = ShapeTenThousandths(values.right, m_upm);
    m_config.TemplateCornerRadius = ShapeTenThousandths(values.radius, m_upm);
    QDialog::accept();
}
