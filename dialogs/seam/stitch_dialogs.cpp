#include "dialogs/seam/stitch_dialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "dialogs/seam/line_style_pickers.h"
#include "dialogs/tools/fraction_edit.h"
#include "dialogs/tools/length_dialogs.h"
#include "tools/seam/stitch_dialog_requests.h"

namespace {

QString StitchText(const char* s) { return QString::fromUtf8(s); }

// What both stitch dialogs share: the pickers and preview, period and
// amplitude, "延长到边线" and the custom dash.
struct CStitchDialogParts {
    QDialog dialog;
    QGridLayout* grid = nullptr;
    CLineTypeCombo* lines = nullptr;
    CCurveTypeCombo* curves = nullptr;
    CFractionEdit *period = nullptr, *amplitude = nullptr, *dash = nullptr, *gap = nullptr;
    QCheckBox *extend = nullptr, *customDash = nullptr;
    int upm = 10;
    int row = 0;

    CStitchDialogParts(QWidget* parent, const CStitchValues& v, int unitsPerMM) : dialog(parent), upm(unitsPerMM) {
        dialog.setWindowTitle(StitchText("缝迹线"));
        auto* layout = new QVBoxLayout(&dialog);
        grid = new QGridLayout;
        layout->addLayout(grid);
        lines = new CLineTypeCombo(&dialog);
        lines->setObjectName("LineTypeCombo");
        curves = new CCurveTypeCombo(&dialog);
        curves->setObjectName("CurveTypeCombo");
        lines->SetCode(v.lineType);
        curves->SetCode(v.curveType);
        grid->addWidget(new QLabel(StitchText("直线类型"), &dialog), row, 0);
        grid->addWidget(lines, row++, 1);
        grid->addWidget(new QLabel(StitchText("曲线类型"), &dialog), row, 0);
        grid->addWidget(curves, row++, 1);
        grid->addWidget(new QLabel(StitchText("预    览"), &dialog), row, 0);
        grid->addWidget(new CPreviewWnd(lines, curves, &dialog), row++, 1);
        period = Edit("PeriodEdit", v.period);
        amplitude = Edit("AmplitudeEdit", v.amplitude);
        extend = new QCheckBox(StitchText("延长到边线"), &dialog);
        extend->setObjectName("ExtendCheck");
        extend->setChecked(v.stop == 0);
        customDash = new QCheckBox(StitchText("自定义虚线"), &dialog);
        customDash->setObjectName("CustomDashCheck");
        customDash->setChecked(v.dashOn != 0);
        dash = Edit("DashEdit", v.dash);
        gap = Edit("GapEdit", v.gap);
        auto enableDash = [this] {
            dash->setEnabled(customDash->isChecked());
            gap->setEnabled(customDash->isChecked());
        };
        enableDash();
        QObject::connect(customDash, &QCheckBox::toggled, &dialog, enableDash);
    }
    CFractionEdit* Edit(const QString& name, int value) {
        auto* e = new CFractionEdit(&dialog);
        e->setObjectName(name);
        e->setText(LengthToText(value, upm));
        return e;
    }
    void AddRow(const char* label, QWidget* a, QWidget* b = nullptr) {
        grid->addWidget(new QLabel(StitchText(label), &dialog), row, 0);
        grid->addWidget(a, row, 1);
        if (b) grid->addWidget(b, row, 2);
        ++row;
    }
    void AddCommon() {
        AddRow("周期", period);
        AddRow("幅度", amplitude);
        grid->addWidget(extend, row++, 0, 1, 2);
        grid->addWidget(customDash, row++, 0, 1, 2);
        AddRow("虚线", dash, gap);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        buttons->button(QDialogButtonBox::Ok)->setText(StitchText("确定(&O)"));
        buttons->button(QDialogButtonBox::Cancel)->setText(StitchText("取消(&C)"));
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        dialog.layout()->addWidget(buttons);
    }
    int Parse(const CFractionEdit* e) const { return TextToLength(e->text(), upm); }
    // The amplitude follows B and C while they are typed.
    void ShowAmplitude(const CFractionEdit* b, const CFractionEdit* c) {
        amplitude->setText(LengthToText(std::abs(Parse(b)) + std::abs(Parse(c)), upm));
    }
    void ReadCommon(CStitchValues& v) const {
        v.lineType = lines->GetCode();
        v.curveType = curves->GetCode();
        v.period = Parse(period);
        v.amplitude = Parse(amplitude);
        v.stop = extend->isChecked() ? 0 : 1;
        v.dashOn = customDash->isChecked() ? 1 : 0;
        v.dash = Parse(dash);
        v.gap = Parse(gap);
    }
};

}  // namespace

bool RunStitchPointDialog(CStitchLineRequest& r, QWidget* parent) {
    CStitchDialogParts d(parent, r.values, r.unitsPerMM);
    CFractionEdit* a = d.Edit("AEdit", r.values.a1);
    CFractionEdit* b = d.Edit("BEdit", r.values.b1);
    CFractionEdit* c = d.Edit("CEdit", r.values.c1);
    CFractionEdit* length = d.Edit("LengthEdit", r.values.length);
    d.AddRow("A=", a);
    d.AddRow("B=", b);
    d.AddRow("C=", c);
    d.AddRow("缝迹线长度", length);
    d.AddCommon();
    QObject::connect(b, &QLineEdit::textEdited, &d.dialog, [&] {
        c->setText(b->text());
        d.ShowAmplitude(b, c);
    });
    QObject::connect(c, &QLineEdit::textEdited, &d.dialog, [&] { d.ShowAmplitude(b, c); });
    if (d.dialog.exec() != QDialog::Accepted) return false;
    d.ReadCommon(r.values);
    r.values.a1 = d.Parse(a);
    r.values.b1 = d.Parse(b);
    r.values.c1 = d.Parse(c);
    r.values.length = d.Parse(length);
    NormalizeStitchPointValues(r.values);
    return true;
}

bool RunStitchRunDialog(CStitchLineRequest& r, QWidget* parent) {
    CStitchDialogParts d(parent, r.values, r.unitsPerMM);
    CFractionEdit* start[3] = {d.Edit("A1Edit", r.values.a1), d.Edit("B1Edit", r.values.b1), d.Edit("C1Edit", r.values.c1)};
    CFractionEdit* end[3] = {d.Edit("A2Edit", r.values.a2), d.Edit("B2Edit", r.values.b2), d.Edit("C2Edit", r.values.c2)};
    const int starts[3] = {r.values.a1, r.values.b1, r.values.c1}, ends[3] = {r.values.a2, r.values.b2, r.values.c2};
    const char* startLabels[3] = {"A1=", "B1=", "C1="};
    const char* endLabels[3] = {"A2=", "B2=", "C2="};
    QCheckBox* own[3] = {};
    for (int i = 0; i < 3; ++i) {
        own[i] = new QCheckBox(StitchText(endLabels[i]), &d.dialog);
        own[i]->setObjectName(QString::fromUtf8(endLabels[i]).left(2) + "Check");
        own[i]->setChecked(starts[i] != ends[i]);
        end[i]->setEnabled(own[i]->isChecked());
        d.grid->addWidget(new QLabel(StitchText(startLabels[i]), &d.dialog), d.row, 0);
        d.grid->addWidget(start[i], d.row, 1);
        d.grid->addWidget(own[i], d.row, 2);
        d.grid->addWidget(end[i], d.row, 3);
        ++d.row;
        QCheckBox* box = own[i];
        CFractionEdit *s = start[i], *e = end[i];
        QObject::connect(box, &QCheckBox::toggled, &d.dialog, [box, s, e] {
            e->setEnabled(box->isChecked());
            CFractionEdit* focus = box->isChecked() ? e : s;
            focus->setFocus();
            focus->selectAll();
        });
        QObject::connect(s, &QLineEdit::textEdited, &d.dialog, [&, box, s, e, i] {
            if (!box->isChecked()) e->setText(s->text());
            if (i > 0) d.ShowAmplitude(start[1], start[2]);
        });
    }
    d.AddCommon();
    if (d.dialog.exec() != QDialog::Accepted) return false;
    d.ReadCommon(r.values);
    r.values.a1 = d.Parse(start[0]);
    r.values.b1 = d.Parse(start[1]);
    r.values.c1 = d.Parse(start[2]);
    r.values.a2 = d.Parse(end[0]);
    r.values.b2 = d.Parse(end[1]);
    r.values.c2 = d.Parse(end[2]);
    NormalizeStitchRunValues(r.values);
    return true;
}
