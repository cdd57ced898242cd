#include "dialogs/tools/taper_dart_dialog.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

#include "dialogs/tools/dart_mark_dialogs.h"
#include "dialogs/tools/dart_size_grid.h"
#include "tools/adjust/taper_dart_request.h"

namespace {

// Three radio buttons in a group box, checked at the index (none for an
// index outside 0 to 2).
QButtonGroup* AddDartOptionRadios(QDialog* dialog, QGroupBox* box, const std::array<const char*, 3>& texts,
                                  const char* namePrefix, int checked) {
    auto* group = new QButtonGroup(dialog);
    auto* column = new QVBoxLayout(box);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(texts[static_cast<std::size_t>(i)]), box);
        radio->setObjectName(QString::fromUtf8(namePrefix) + QString::number(i));
        radio->setChecked(i == checked);
        group->addButton(radio, i);
        column->addWidget(radio);
    }
    return group;
}

}  // namespace

CDartOptionGroups AddDartOptionGroups(QDialog* dialog, QBoxLayout* layout, int processing, int overlap) {
    CDartOptionGroups out;
    auto* processBox = new QGroupBox(QString::fromUtf8("处理方式"), dialog);
    out.processing =
        AddDartOptionRadios(dialog, processBox, {"钻孔及剪口", "无", "裁剪"}, "ProcessRadio", processing);
    layout->addWidget(processBox);
    out.overlapBox = new QGroupBox(QString::fromUtf8("重叠方式"), dialog);
    out.overlap = AddDartOptionRadios(dialog, out.overlapBox, {"无", "顺时针", "逆时针"}, "OverlapRadio", overlap);
    layout->addWidget(out.overlapBox);
    return out;
}

void CDartOptionGroups::Read(int& processingOut, int& overlapOut) const {
    if (processing->checkedId() >= 0) processingOut = processing->checkedId();
    if (overlap->checkedId() >= 0) overlapOut = overlap->checkedId();
}

QDialogButtonBox* AddDartDialogButtons(QDialog* dialog, QBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定(&O)"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消(&C)"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    layout->addWidget(buttons);
    return buttons;
}

bool RunTaperDartDialog(CTaperDartRequest& r, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromUtf8("锥形省"));
    auto* top = new QHBoxLayout(&dialog);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    CDartSizeGrid grid(&dialog, left, r,
                       {{"W1", &r.w1, r.editW1 != 0},
                        {"W2", &r.w2, r.editW2 != 0},
                        {"D1", &r.d1, r.editD1 != 0},
                        {"D2", &r.d2, r.editD2 != 0}},
                       "TaperDartTable");

    auto* right = new QVBoxLayout;
    top->addLayout(right);
    const CDartOptionGroups options = AddDartOptionGroups(&dialog, right, r.processMode, r.overlapMode);
    options.overlapBox->setEnabled(r.overlapEnabled != 0);
    // The marks are edited on a copy, taken over only with OK.
    CDartMarkOptions marks = r;
    AddDartMarkButtons(&dialog, right, marks, r.unitsPerMM, true);
    AddDartDialogButtons(&dialog, right);
    if (dialog.exec() != QDialog::Accepted) return false;
    grid.Read();
    options.Read(r.processMode, r.overlapMode);
    static_cast<CDartMarkOptions&>(r) = marks;
    return true;
}
