#include "dialogs/tools/taper_dart_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

#include "dialogs/tools/length_dialogs.h"
#include "grading/grade_arithmetic.h"
#include "grading/size_layout.h"
#include "tools/adjust/taper_dart_request.h"

namespace {

QString TaperDartText(const char* s) { return QString::fromUtf8(s); }

// Three radio buttons in a group box, checked at the index.
QButtonGroup* AddTaperDartRadios(QDialog* dialog, QGroupBox* box, const std::array<const char*, 3>& texts,
                                 const char* namePrefix, int checked) {
    auto* group = new QButtonGroup(dialog);
    auto* column = new QVBoxLayout(box);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(TaperDartText(texts[static_cast<std::size_t>(i)]), box);
        radio->setObjectName(QString::fromUtf8(namePrefix) + QString::number(i));
        radio->setChecked(i == checked);
        group->addButton(radio, i);
        column->addWidget(radio);
    }
    return group;
}

}  // namespace

bool RunTaperDartDialog(CTaperDartRequest& r, QWidget* parent) {
    const int upm = r.unitsPerMM;
    const int sizes = static_cast<int>(r.sizeNames.size());
    const CGradeSizeLayout layout(r.groupSizes, r.groupBases, r.baseSize);
    std::array<std::vector<int>*, 4> values{&r.w1, &r.w2, &r.d1, &r.d2};
    for (std::vector<int>* v : values) v->resize(static_cast<std::size_t>(sizes), 0);
    const std::array<int, 4> editable{r.editW1, r.editW2, r.editD1, r.editD2};

    QDialog dialog(parent);
    dialog.setWindowTitle(TaperDartText("锥形省"));
    auto* top = new QHBoxLayout(&dialog);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    auto* table = new QTableWidget(sizes, 4, &dialog);
    table->setObjectName("TaperDartTable");
    table->setHorizontalHeaderLabels({"W1", "W2", "D1", "D2"});
    for (int row = 0; row < sizes; ++row)
        table->setVerticalHeaderItem(
            row, new QTableWidgetItem(QString::fromStdString(r.sizeNames[static_cast<std::size_t>(row)])));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    left->addWidget(table);
    auto* gradeRow = new QHBoxLayout;
    auto* equal = new QPushButton(TaperDartText("各码相等"), &dialog);
    equal->setObjectName("EqualButton");
    auto* steps = new QCheckBox(TaperDartText("档差"), &dialog);
    steps->setObjectName("StepsCheck");
    auto* even = new QPushButton(TaperDartText("均码"), &dialog);
    even->setObjectName("EvenButton");
    auto* allGroups = new QCheckBox(TaperDartText("所有组"), &dialog);
    allGroups->setObjectName("AllGroupsCheck");
    allGroups->setChecked(true);
    allGroups->setVisible(layout.GroupCount() > 1);
    // Sizes that do not make a layout (none, or a base outside them) are
    // shown as values only.
    const bool graded = layout.Valid() && layout.SizeCount() == sizes;
    for (QWidget* w : std::initializer_list<QWidget*>{equal, steps, even}) w->setEnabled(graded);
    for (QWidget* w : std::initializer_list<QWidget*>{equal, steps, even, allGroups}) gradeRow->addWidget(w);
    left->addLayout(gradeRow);

    auto* right = new QVBoxLayout;
    top->addLayout(right);
    auto* processBox = new QGroupBox(TaperDartText("处理方式"), &dialog);
    QButtonGroup* process =
        AddTaperDartRadios(&dialog, processBox, {"钻孔及剪口", "无", "裁剪"}, "ProcessRadio", r.processMode);
    right->addWidget(processBox);
    auto* overlapBox = new QGroupBox(TaperDartText("重叠方式"), &dialog);
    QButtonGroup* overlap =
        AddTaperDartRadios(&dialog, overlapBox, {"无", "顺时针", "逆时针"}, "OverlapRadio", r.overlapMode);
    overlapBox->setEnabled(r.overlapEnabled != 0);
    right->addWidget(overlapBox);
    // The drill-hole and notch attribute dialogs are not built: their
    // values stay as the dart has them.
    for (const char* text : {"钻孔属性", "剪口属性"}) {
        auto* button = new QPushButton(TaperDartText(text), &dialog);
        button->setEnabled(false);
        right->addWidget(button);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(TaperDartText("确定(&O)"));
    buttons->button(QDialogButtonBox::Cancel)->setText(TaperDartText("取消(&C)"));
    right->addWidget(buttons);

    // The shown form: the values, or the steps derived from them (the base
    // size's step is 0 and cannot be edited).
    auto shownForm = [&](int c) {
        if (!steps->isChecked()) return *values[static_cast<std::size_t>(c)];
        std::vector<int> out;
        GradeValuesToSteps(*values[static_cast<std::size_t>(c)], out, layout);
        out[static_cast<std::size_t>(r.baseSize)] = 0;
        return out;
    };
    auto fill = [&] {
        for (int c = 0; c < 4; ++c) {
            const std::vector<int> shown = shownForm(c);
            for (int row = 0; row < sizes; ++row) {
                auto* item = new QTableWidgetItem(LengthToText(shown[static_cast<std::size_t>(row)], upm));
                const bool locked = !editable[static_cast<std::size_t>(c)] || (steps->isChecked() && row == r.baseSize);
                if (locked) {
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                    item->setBackground(QColor(0xC0, 0xC0, 0xC0));
                }
                table->setItem(row, c, item);
            }
        }
    };
    // The table taken back in the form it shows.
    auto read = [&] {
        for (int c = 0; c < 4; ++c) {
            std::vector<int> shown(static_cast<std::size_t>(sizes), 0);
            for (int row = 0; row < sizes; ++row)
                shown[static_cast<std::size_t>(row)] = TextToLength(table->item(row, c)->text(), upm);
            std::vector<int>& target = *values[static_cast<std::size_t>(c)];
            if (!steps->isChecked()) {
                target = shown;
            } else {
                shown[static_cast<std::size_t>(r.baseSize)] = target[static_cast<std::size_t>(r.baseSize)];
                GradeStepsToValues(shown, target, layout);
            }
        }
    };
    fill();
    QObject::connect(steps, &QCheckBox::toggled, &dialog, [&](bool on) {
        steps->blockSignals(true);
        steps->setChecked(!on);   // read in the form shown before the switch
        read();
        steps->setChecked(on);
        steps->blockSignals(false);
        fill();
    });
    auto regrade = [&](bool makeEqual) {
        read();
        const int row = table->currentRow(), c = table->currentColumn();
        if (row < 0 || row >= sizes || c < 0 || c > 3) return fill();
        if (makeEqual && !editable[static_cast<std::size_t>(c)]) return fill();
        const int group = layout.GroupOf(row);
        const int position = row - layout.Group(group).first;
        std::vector<int>& target = *values[static_cast<std::size_t>(c)];
        const int all = allGroups->isChecked() ? 1 : 0;
        if (!steps->isChecked()) {
            if (makeEqual) GradeMakeEqual(target, kGradeArrayValues, group, position, all, layout);
            else GradeMakeEven(target, kGradeArrayValues, group, position, all, layout);
        } else {
            std::vector<int> stepValues;
            GradeValuesToSteps(target, stepValues, layout);
            stepValues[static_cast<std::size_t>(r.baseSize)] = target[static_cast<std::size_t>(r.baseSize)];
            if (makeEqual) GradeMakeEqual(stepValues, kGradeArraySteps, group, position, all, layout);
            else GradeMakeEven(stepValues, kGradeArraySteps, group, position, all, layout);
            GradeStepsToValues(stepValues, target, layout);
        }
        fill();
    };
    QObject::connect(equal, &QPushButton::clicked, &dialog, [&] { regrade(true); });
    QObject::connect(even, &QPushButton::clicked, &dialog, [&] { regrade(false); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted) return false;
    read();
    r.processMode = process->checkedId();
    r.overlapMode = overlap->checkedId();
    return true;
}
