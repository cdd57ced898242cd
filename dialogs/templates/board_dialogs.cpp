#include "dialogs/templates/board_dialogs.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "dialogs/templates/sew_template_dialog.h"
#include "dialogs/tools/length_dialogs.h"
#include "model/sewing_template/sewing_template.h"
#include "settings/config_values.h"
#include "tools/templates/template_tool_requests.h"

namespace {

// A dialog with a vertical layout ending in OK and Cancel.
struct CBoardFormDialog {
    QDialog dialog;
    QVBoxLayout* layout = nullptr;

    CBoardFormDialog(const QString& title, QWidget* parent) : dialog(parent) {
        dialog.setWindowTitle(title);
        layout = new QVBoxLayout(&dialog);
    }
    void AddButtons() {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        layout->addWidget(buttons);
    }
    static QLineEdit* AddLength(QFormLayout* form, const QString& label, int value, int upm, const QString& name) {
        auto* edit = new QLineEdit(LengthToText(value, upm));
        edit->setObjectName(name);
        form->addRow(label, edit);
        return edit;
    }
};

}  // namespace

bool RunTemplateBoardDialog(CTemplateBoardRequest& request, QWidget* parent) {
    CBoardFormDialog d(QString::fromUtf8("生成缝制模板"), parent);
    const int upm = request.unitsPerMM;
    auto* spacingBox = new QGroupBox(QString::fromUtf8("间距"));
    auto* spacingForm = new QFormLayout(spacingBox);
    QLineEdit* top = CBoardFormDialog::AddLength(spacingForm, QString::fromUtf8("上侧"), request.values.top, upm, "TopEdit");
    QLineEdit* bottom =
        CBoardFormDialog::AddLength(spacingForm, QString::fromUtf8("下侧"), request.values.bottom, upm, "BottomEdit");
    QLineEdit* left = CBoardFormDialog::AddLength(spacingForm, QString::fromUtf8("左侧"), request.values.left, upm, "LeftEdit");
    QLineEdit* right =
        CBoardFormDialog::AddLength(spacingForm, QString::fromUtf8("右侧"), request.values.right, upm, "RightEdit");
    d.layout->addWidget(spacingBox);
    auto* roundBox = new QGroupBox(QString::fromUtf8("圆角"));
    auto* roundLayout = new QVBoxLayout(roundBox);
    auto* sides = new QButtonGroup(&d.dialog);
    auto* sideRow = new QHBoxLayout;
    const char* const sideNames[4] = {"上侧", "下侧", "左侧", "右侧"};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(sideNames[i]));
        radio->setObjectName(QString("Side%1").arg(i));
        sides->addButton(radio, i);
        sideRow->addWidget(radio);
    }
    if (QAbstractButton* chosen = sides->button(request.values.side >= 0 && request.values.side <= 3 ? request.values.side : 0))
        chosen->setChecked(true);
    roundLayout->addLayout(sideRow);
    auto* radiusForm = new QFormLayout;
    QLineEdit* radius =
        CBoardFormDialog::AddLength(radiusForm, QString::fromUtf8("半径"), request.values.radius, upm, "RadiusEdit");
    roundLayout->addLayout(radiusForm);
    d.layout->addWidget(roundBox);
    d.AddButtons();

    auto read = [&] {
        request.values.top = std::abs(TextToLength(top->text(), upm));
        request.values.bottom = std::abs(TextToLength(bottom->text(), upm));
        request.values.left = std::abs(TextToLength(left->text(), upm));
        request.values.right = std::abs(TextToLength(right->text(), upm));
        request.values.radius = std::abs(TextToLength(radius->text(), upm));
        request.values.side = sides->checkedId() < 0 ? 0 : sides->checkedId();
    };
    auto changed = [&] {
        read();
        if (request.preview) request.preview(request.values);
    };
    for (QLineEdit* edit : {top, bottom, left, right, radius}) QObject::connect(edit, &QLineEdit::textEdited, &d.dialog, changed);
    QObject::connect(sides, &QButtonGroup::idClicked, &d.dialog, changed);
    changed();   // the preview as the dialog opens
    if (d.dialog.exec() != QDialog::Accepted) return false;
    read();
    return true;
}

bool RunRegularTemplateDialog(CRegularTemplateRequest& request, QWidget* parent) {
    CBoardFormDialog d(QString::fromUtf8("创建规则模板"), parent);
    const int upm = request.unitsPerMM;
    auto* form = new QFormLayout;
    struct Field {
        const char* label;
        int* value;
        const char* name;
    };
    const Field fields[] = {{"W=", &request.width, "WEdit"}, {"H=", &request.height, "HEdit"},
                            {"R=", &request.radius, "REdit"}, {"A=", &request.a, "AEdit"},
                            {"B=", &request.b, "BEdit"},     {"C=", &request.c, "CEdit"},
                            {"D=", &request.d, "DEdit"}};
    std::vector<QLineEdit*> edits;
    for (const Field& f : fields)
        edits.push_back(CBoardFormDialog::AddLength(form, QString::fromUtf8(f.label), *f.value, upm, f.name));
    d.layout->addLayout(form);
    d.AddButtons();
    if (d.dialog.exec() != QDialog::Accepted) return false;
    for (size_t i = 0; i < edits.size(); ++i) *fields[i].value = std::abs(TextToLength(edits[i]->text(), upm));
    return true;
}

// The template parameters of the sewing-template tool in the parameter
// dialog: the request's fields as the dialog's values and back.
bool RunSewTemplateDialog(CSewTemplateRequest& r, QWidget* parent) {
    CTemplateParams v;
    v.mode = r.mode;
    v.slot = r.slot;
    v.slotWidth = r.slotWidth;
    v.startBlank = r.startBlank;
    v.endBlank = r.endBlank;
    v.roundEnds = r.roundEnds;
    v.stitchLengths = r.stitchLengths;
    v.startExtendMode = r.startExtendMode;
    v.endExtendMode = r.endExtendMode;
    v.startExtend = r.startExtend;
    v.endExtend = r.endExtend;
    v.startTackTimes = r.startTackOn ? r.startTackCount : 0;
    v.endTackTimes = r.endTackOn ? r.endTackCount : 0;
    v.startTackStitches = r.startTackStitches;
    v.endTackStitches = r.endTackStitches;
    v.startTackStep = r.startTackStep;
    v.endTackStep = r.endTackStep;
    v.motif = r.motif;
    v.slotOffset = r.offset;
    v.needle = r.needle;
    v.speed = r.speed;
    CSewTemplateDlg dialog(v, r.unitsPerMM, r.baseSize, Config(), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    const CTemplateParams& out = dialog.values;
    r.mode = out.mode;
    r.slot = out.slot;
    r.slotWidth = out.slotWidth;
    r.startBlank = out.startBlank;
    r.endBlank = out.endBlank;
    r.roundEnds = out.roundEnds;
    r.stitchLengths = out.stitchLengths;
    r.startExtendMode = out.startExtendMode;
    r.endExtendMode = out.endExtendMode;
    r.startExtend = out.startExtend;
    r.endExtend = out.endExtend;
    r.startTackOn = out.startTackTimes > 0 ? 1 : 0;
    r.startTackCount = out.startTackTimes;
    r.endTackOn = out.endTackTimes > 0 ? 1 : 0;
    r.endTackCount = out.endTackTimes;
    r.startTackStitches = out.startTackStitches;
    r.endTackStitches = out.endTackStitches;
    r.startTackStep = out.startTackStep;
    r.endTackStep = out.endTackStep;
    r.motif = out.motif;
    r.offset = out.slotOffset;
    r.needle = out.needle;
    r.speed = out.speed;
    return true;
}

void RegisterTemplateBoardDialogs(const std::function<void(int dialogId, ToolDialogShowFn show)>& add) {
    add(kSewTemplateDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunSewTemplateDialog(static_cast<CSewTemplateRequest&>(r), parent);
    });
    add(kTemplateBoardDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunTemplateBoardDialog(static_cast<CTemplateBoardRequest&>(r), parent);
    });
    add(kRegularTemplateDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunRegularTemplateDialog(static_cast<CRegularTemplateRequest&>(r), parent);
    });
}
