#include "dialogs/seam/seam_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/tools/fraction_edit.h"
#include "dialogs/tools/length_dialogs.h"
#include "dialogs/tools/tool_dlg.h"
#include "tools/seam/seam_corner_types.h"
#include "tools/seam/seam_dialog_requests.h"

namespace {

// A corner list of 19 pictures in two rows: index 2k shows picture k, index
// 2(k - 10) + 1 picture k - so the items run down the columns.
QListWidget* MakeCornerList(QWidget* parent, bool endList, const QString& name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setMovement(QListView::Static);
    list->setGridSize(QSize(35, 35));
    list->setFixedHeight(2 * 35 + 6);
    list->setMinimumWidth(10 * 35 + 6);
    for (int i = 0; i < kCornerListCount; ++i) {
        const int picture = i % 2 == 0 ? i / 2 : 10 + i / 2;
        const int code = endList ? EndIndexToType(i) : StartIndexToType(i);
        auto* item = new QListWidgetItem(QString::number(picture), list);
        item->setTextAlignment(Qt::AlignCenter);
        item->setToolTip(QString::number(code));
    }
    return list;
}

QString Utf8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

bool RunAddSeamDialog(CAddSeamRequest& r, QWidget* parent) {
    const int sign = r.innerOutline ? -1 : 1;
    const int upm = r.unitsPerMM;
    CCalcToolDlg dialog(parent);
    dialog.setWindowTitle(Utf8("加缝份"));
    auto* layout = new QGridLayout(&dialog);
    layout->setContentsMargins(10, 28, 10, 10);
    QListWidget* startList = MakeCornerList(&dialog, false, "StartCornerList");
    QListWidget* endList = MakeCornerList(&dialog, true, "EndCornerList");
    layout->addWidget(new QLabel(Utf8("起点"), &dialog), 0, 0);
    layout->addWidget(startList, 0, 1, 1, 6);
    layout->addWidget(new QLabel(Utf8("终点"), &dialog), 1, 0);
    layout->addWidget(endList, 1, 1, 1, 6);
    auto edit = [&](const QString& name, int value) {
        auto* e = new CFractionEdit(&dialog);
        e->setObjectName(name);
        e->setText(LengthToText(value, upm));
        return e;
    };
    CFractionEdit* startWidth = edit("StartWidthEdit", sign * r.startWidth);
    CFractionEdit* startExt = edit("StartExtensionEdit", r.startExtension);
    CFractionEdit* startLen2 = edit("StartLength2Edit", r.startLength2);
    CFractionEdit* endWidth = edit("EndWidthEdit", sign * r.endWidth);
    CFractionEdit* endExt = edit("EndExtensionEdit", r.endExtension);
    CFractionEdit* endLen2 = edit("EndLength2Edit", r.endLength2);
    auto* startWidthLabel = new QLabel(&dialog);
    auto* endCheck = new QCheckBox(&dialog);
    endCheck->setObjectName("EndWidthCheck");
    auto* startExtLabel = new QLabel(&dialog);
    auto* endExtLabel = new QLabel(&dialog);
    layout->addWidget(startWidthLabel, 2, 0);
    layout->addWidget(startWidth, 2, 1);
    layout->addWidget(startExtLabel, 2, 2);
    layout->addWidget(startExt, 2, 3);
    layout->addWidget(new QLabel(Utf8("长度2"), &dialog), 2, 4);
    layout->addWidget(startLen2, 2, 5);
    layout->addWidget(endCheck, 3, 0);
    layout->addWidget(endWidth, 3, 1);
    layout->addWidget(endExtLabel, 3, 2);
    layout->addWidget(endExt, 3, 3);
    layout->addWidget(new QLabel(Utf8("长度2"), &dialog), 3, 4);
    layout->addWidget(endLen2, 3, 5);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(Utf8("确定(&O)"), QDialogButtonBox::AcceptRole)->setObjectName("OkButton");
    buttons->addButton(Utf8("取消(&C)"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons, 4, 0, 1, 7);

    CAddSeamForm form;
    form.Init(r.startType, r.endType, r.startWidth, r.endWidth, r.startListEnabled, r.endListEnabled);
    bool updating = false;
    auto show = [&] {
        updating = true;
        startList->setCurrentRow(form.startIndex);
        endList->setCurrentRow(form.endIndex);
        startList->setEnabled(form.startListOn);
        endList->setEnabled(form.endListOn);
        endCheck->setChecked(form.endWidthChecked);
        endWidth->setEnabled(form.endWidthChecked && form.endIndex >= 0);
        startExt->setEnabled(form.startExtensionOn);
        endExt->setEnabled(form.endExtensionOn);
        startLen2->setEnabled(form.startLength2On);
        endLen2->setEnabled(form.endLength2On);
        startWidthLabel->setText(Utf8(form.startWidthLabel));
        endCheck->setText(Utf8(form.endWidthLabel));
        startExtLabel->setText(Utf8(form.startExtensionLabel));
        endExtLabel->setText(Utf8(form.endExtensionLabel));
        updating = false;
    };
    show();
    auto refuse = [&] {
        QMessageBox::warning(&dialog, Utf8("提示"), Utf8("不能选择该类型!"));
    };
    QObject::connect(startList, &QListWidget::currentRowChanged, &dialog, [&](int row) {
        if (updating) return;
        if (!form.ChooseStart(row)) refuse();
        show();
    });
    QObject::connect(endList, &QListWidget::currentRowChanged, &dialog, [&](int row) {
        if (updating) return;
        if (!form.ChooseEnd(row)) refuse();
        show();
    });
    QObject::connect(endCheck, &QCheckBox::toggled, &dialog, [&](bool on) {
        if (updating) return;
        form.SetEndWidthChecked(on);
        if (!on) {
            endWidth->setText(startWidth->text());
            if (form.startType == 17 || form.startType == 19) endExt->setText(startExt->text());
        }
        show();
    });
    QObject::connect(startWidth, &QLineEdit::textEdited, &dialog, [&] {
        if (!form.endWidthChecked) endWidth->setText(startWidth->text());
    });
    QObject::connect(startExt, &QLineEdit::textEdited, &dialog, [&] {
        if (!form.endWidthChecked && (form.startType == 17 || form.startType == 19)) endExt->setText(startExt->text());
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const int sw = sign * TextToLength(startWidth->text(), upm);
        const int ew = form.endWidthChecked ? sign * TextToLength(endWidth->text(), upm) : sw;
        const int se = TextToLength(startExt->text(), upm), ee = TextToLength(endExt->text(), upm);
        const int zero = form.FirstZeroFoldField(sw, ew, se, ee);
        if (zero >= 0) {
            QMessageBox::warning(&dialog, Utf8("提示"), Utf8("折量不能为零!"));
            CFractionEdit* fields[4] = {startWidth, endWidth, startExt, endExt};
            fields[zero]->setFocus();
            fields[zero]->selectAll();
            return;
        }
        r.startWidth = sw;
        r.endWidth = ew;
        r.startExtension = se;
        r.endExtension = ee;
        r.startLength2 = TextToLength(startLen2->text(), upm);
        r.endLength2 = TextToLength(endLen2->text(), upm);
        r.startType = form.FinalStartType();
        r.endType = form.FinalEndType();
        dialog.accept();
    });
    startWidth->setFocus();
    startWidth->selectAll();
    return dialog.exec() == QDialog::Accepted;
}

bool RunCornerSeamTypeDialog(CCornerSeamTypeRequest& r, QWidget* parent) {
    const int upm = r.unitsPerMM;
    CCalcToolDlg dialog(parent);
    dialog.setWindowTitle(Utf8("拐角缝份类型"));
    auto* layout = new QGridLayout(&dialog);
    layout->setContentsMargins(10, 28, 10, 10);
    QListWidget* list = MakeCornerList(&dialog, false, "CornerList");
    layout->addWidget(list, 0, 0, 1, 4);
    auto* extLabel = new QLabel(&dialog);
    auto* len2Label = new QLabel(&dialog);
    auto* ext = new CFractionEdit(&dialog);
    ext->setObjectName("ExtensionEdit");
    ext->setText(LengthToText(r.extension, upm));
    auto* len2 = new CFractionEdit(&dialog);
    len2->setObjectName("Length2Edit");
    len2->setText(LengthToText(r.length2, upm));
    layout->addWidget(extLabel, 1, 0);
    layout->addWidget(ext, 1, 1);
    layout->addWidget(len2Label, 1, 2);
    layout->addWidget(len2, 1, 3);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(Utf8("确定(&O)"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Utf8("取消(&C)"));
    layout->addWidget(buttons, 2, 0, 1, 4);
    const int initial = r.type;
    int type = r.type;
    bool updating = false;
    auto show = [&] {
        updating = true;
        list->setCurrentRow(CornerTypeToIndex(type));
        extLabel->setText(Utf8(type == 16 || type == 17 ? "折量1" : IsStepSeamType(type) ? "长度1" : "延长"));
        len2Label->setText(Utf8(type == 16 || type == 17 ? "折量2" : "长度2"));
        ext->setEnabled(IsExtensionSeamType(type) || type == 18 || type == 19 || IsStepSeamType(type));
        len2->setEnabled(IsStepSeamType(type));
        updating = false;
    };
    show();
    list->setEnabled(r.listEnabled);
    QObject::connect(list, &QListWidget::currentRowChanged, &dialog, [&](int row) {
        if (updating) return;
        // A paired code is neither left nor chosen here.
        const int chosen = CornerIndexToType(row);
        if (!IsPairedSeamType(initial) && !IsPairedSeamType(chosen)) type = chosen;
        show();
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return false;
    r.type = IsPairedSeamType(initial) ? initial : type;
    r.extension = TextToLength(ext->text(), upm);
    r.length2 = TextToLength(len2->text(), upm);
    return true;
}

bool RunPatternSeamDialog(CPatternSeamRequest& r, QWidget* parent) {
    const int sign = r.innerOutline ? -1 : 1;
    CToolDlg dialog(parent);
    dialog.setWindowTitle(Utf8("衣片缝份"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Utf8("缝份量"), &dialog));
    auto* width = new CFractionEdit(&dialog);
    width->setObjectName("WidthEdit");
    width->setText(LengthToText(sign * r.width, r.unitsPerMM));
    row->addWidget(width);
    layout->addLayout(row);
    auto* group = new QButtonGroup(&dialog);
    const char* scopes[] = {"仅选择的纸样", "工作区中的所有纸样", "款式中所有的纸样"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(Utf8(scopes[i]), &dialog);
        button->setObjectName(QString("Scope%1").arg(i));
        group->addButton(button, i);
        layout->addWidget(button);
        QObject::connect(button, &QRadioButton::clicked, &dialog, [width] {
            width->setFocus();
            width->selectAll();
        });
    }
    if (QAbstractButton* b = group->button(r.scope >= 0 && r.scope <= 2 ? r.scope : 0)) b->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(Utf8("确定(&O)"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Utf8("取消(&C)"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    width->setFocus();
    width->selectAll();
    if (dialog.exec() != QDialog::Accepted) return false;
    r.width = sign * TextToLength(width->text(), r.unitsPerMM);
    r.scope = group->checkedId();
    return true;
}
