#include "dialogs/seam/quilt_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "dialogs/seam/line_style_pickers.h"
#include "dialogs/tools/fraction_edit.h"
#include "dialogs/tools/length_dialogs.h"
#include "tools/seam/quilt_dialog_request.h"

namespace {

QString QuiltText(const char* s) { return QString::fromUtf8(s); }

// An angle with three decimals, trailing zeros trimmed.
QString QuiltAngleText(double degrees) {
    QString text = QString::asprintf("%.3f", degrees);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.'))) text.chop(1);
    return text;
}

}  // namespace

bool RunQuiltDialog(CQuiltRequest& r, QWidget* parent) {
    const int upm = r.unitsPerMM;
    CQuiltValues& v = r.values;
    QDialog dialog(parent);
    dialog.setWindowTitle(QuiltText("绗缝"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    auto* kinds = new QButtonGroup(&dialog);
    auto* crossing = new QRadioButton(QuiltText("交叉线"), &dialog);
    crossing->setObjectName("CrossingRadio");
    auto* oneWay = new QRadioButton(QuiltText("单向线"), &dialog);
    oneWay->setObjectName("OneWayRadio");
    kinds->addButton(crossing, 0);
    kinds->addButton(oneWay, 1);
    (v.crossing ? crossing : oneWay)->setChecked(true);
    grid->addWidget(new QLabel(QuiltText("绗缝线类型"), &dialog), row, 0);
    grid->addWidget(crossing, row, 1);
    grid->addWidget(oneWay, row++, 2);
    auto* lineAngle = new QLineEdit(QuiltAngleText(v.lineAngle), &dialog);
    lineAngle->setObjectName("LineAngleEdit");
    auto* crossAngle = new QLineEdit(QuiltAngleText(v.crossAngle), &dialog);
    crossAngle->setObjectName("CrossAngleEdit");
    grid->addWidget(new QLabel(QuiltText("指定线夹角"), &dialog), row, 0);
    grid->addWidget(lineAngle, row++, 1);
    grid->addWidget(new QLabel(QuiltText("交叉线角度"), &dialog), row, 0);
    grid->addWidget(crossAngle, row++, 1);
    auto* lines = new CLineTypeCombo(&dialog);
    lines->setObjectName("LineTypeCombo");
    lines->SetCode(v.lineType);
    auto* curves = new CCurveTypeCombo(&dialog);
    curves->setObjectName("CurveTypeCombo");
    curves->SetCode(v.curveType);
    grid->addWidget(new QLabel(QuiltText("直线类型"), &dialog), row, 0);
    grid->addWidget(lines, row++, 1);
    grid->addWidget(new QLabel(QuiltText("曲线类型"), &dialog), row, 0);
    grid->addWidget(curves, row++, 1);
    grid->addWidget(new QLabel(QuiltText("预    览"), &dialog), row, 0);
    grid->addWidget(new CPreviewWnd(lines, curves, &dialog), row++, 1);
    auto edit = [&](const char* label, const char* name, int value) {
        auto* e = new CFractionEdit(&dialog);
        e->setObjectName(name);
        e->setText(LengthToText(value, upm));
        grid->addWidget(new QLabel(QuiltText(label), &dialog), row, 0);
        grid->addWidget(e, row++, 1);
        return e;
    };
    CFractionEdit* a = edit("A=", "AEdit", v.a);
    CFractionEdit* b = edit("B=", "BEdit", v.b);
    CFractionEdit* c = edit("C=", "CEdit", v.c);
    CFractionEdit* period = edit("周期", "PeriodEdit", v.period);
    CFractionEdit* amplitude = edit("幅度", "AmplitudeEdit", v.amplitude);
    auto* extend = new QCheckBox(QuiltText("延长到缝份"), &dialog);
    extend->setObjectName("ExtendCheck");
    extend->setChecked(v.extend != 0);
    grid->addWidget(extend, row++, 0, 1, 2);
    auto* customDash = new QCheckBox(QuiltText("自定义虚线"), &dialog);
    customDash->setObjectName("CustomDashCheck");
    customDash->setChecked(v.dashOn != 0);
    grid->addWidget(customDash, row++, 0, 1, 2);
    CFractionEdit* dash = edit("虚线", "DashEdit", v.dash);
    CFractionEdit* gap = edit("间隔", "GapEdit", v.gap);
    auto enable = [&] {
        lineAngle->setEnabled(crossing->isChecked());
        crossAngle->setEnabled(crossing->isChecked());
        dash->setEnabled(customDash->isChecked());
        gap->setEnabled(customDash->isChecked());
    };
    enable();
    QObject::connect(crossing, &QRadioButton::toggled, &dialog, enable);
    QObject::connect(customDash, &QCheckBox::toggled, &dialog, enable);
    // B follows A, and the amplitude is A + B.
    auto sum = [&] {
        amplitude->setText(LengthToText(TextToLength(a->text(), upm) + TextToLength(b->text(), upm), upm));
    };
    QObject::connect(a, &QLineEdit::textEdited, &dialog, [&] {
        b->setText(a->text());
        sum();
    });
    QObject::connect(b, &QLineEdit::textEdited, &dialog, sum);
    QObject::connect(lineAngle, &QLineEdit::textEdited, &dialog,
                     [&] { crossAngle->setText(QuiltAngleText(2 * lineAngle->text().toDouble())); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QuiltText("确定(&O)"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QuiltText("取消(&C)"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    v.crossing = crossing->isChecked() ? 1 : 0;
    v.lineType = lines->GetCode();
    v.curveType = curves->GetCode();
    v.a = std::abs(TextToLength(a->text(), upm));
    v.b = std::abs(TextToLength(b->text(), upm));
    v.c = std::abs(TextToLength(c->text(), upm));
    v.period = std::abs(TextToLength(period->text(), upm));
    v.amplitude = std::abs(TextToLength(amplitude->text(), upm));
    v.lineAngle = lineAngle->text().toDouble();
    v.crossAngle = crossAngle->text().toDouble();
    v.extend = extend->isChecked() ? 1 : 0;
    v.dashOn = customDash->isChecked() ? 1 : 0;
    v.dash = TextToLength(dash->text(), upm);
    v.gap = TextToLength(gap->text(), upm);
    return true;
}
