#include "dialogs/tools/hole_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "dialogs/tools/button_hole_pictures.h"
#include "dialogs/tools/fraction_edit.h"
#include "dialogs/tools/length_dialogs.h"
#include "settings/config_values.h"
#include "tools/adjust/hole_dialog_requests.h"

namespace {

QString HoleText(const char* s) { return QString::fromUtf8(s); }

// Lengths in 1/10000 mm are shown and read as lengths of that many units
// per millimetre.
constexpr int kTenThousandthsPerMM = 10000;

QDialogButtonBox* AddHoleDialogButtons(QDialog& dialog, QLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(HoleText("确定(&O)"));
    buttons->button(QDialogButtonBox::Cancel)->setText(HoleText("取消(&C)"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

QString AngleText(double degrees) {
    QString text = QString::asprintf("%f", degrees);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.'))) text.chop(1);
    return text;
}

}  // namespace

const char* ButtonHoleDimensionRule(int kind) {
    static const char* const rules[] = {">>=--", ">==--", ">====", ">====", "====>", ">===-", ">=---", ">>=--", ">=---"};
    return kind >= 0 && kind < 9 ? rules[kind] : rules[0];
}

int CheckButtonHoleDimensions(int kind, const std::array<int, 5>& dims, int& field) {
    const char* rule = ButtonHoleDimensionRule(kind);
    int fault = 0;
    for (int i = 0; i < 5; ++i) {
        if (rule[i] == '>' && dims[static_cast<std::size_t>(i)] <= 0) {
            fault = 10016;
            field = i;
        } else if (rule[i] == '=' && dims[static_cast<std::size_t>(i)] < 0) {
            fault = 10017;
            field = i;
        }
    }
    return fault;
}

bool RunDrillAttrDialog(CDrillAttrRequest& r, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(HoleText("属性"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(new QLabel(HoleText("操作方式"), &dialog), 0, 0);
    auto* operations = new QButtonGroup(&dialog);
    const char* const names[] = {"钻孔", "只画", "Drill M43", "Drill M44", "Drill M45"};
    for (int i = 0; i < 5; ++i) {
        auto* radio = new QRadioButton(HoleText(names[i]), &dialog);
        radio->setObjectName(QString("OperationRadio%1").arg(i));
        operations->addButton(radio, i);
        grid->addWidget(radio, i, 1);
    }
    if (QAbstractButton* b = operations->button(r.hole.m_nOperation)) b->setChecked(true);
    else operations->button(0)->setChecked(true);
    auto* radius = new CFractionEdit(&dialog);
    radius->setObjectName("RadiusEdit");
    radius->setText(LengthToText(r.hole.m_nRadius, r.unitsPerMM));
    grid->addWidget(new QLabel(HoleText("半径"), &dialog), 5, 0);
    grid->addWidget(radius, 5, 1);
    auto* number = new QLineEdit(QString::number(r.hole.m_nMatchNo), &dialog);
    number->setObjectName("NumberEdit");
    grid->addWidget(new QLabel(HoleText("编号"), &dialog), 6, 0);
    grid->addWidget(number, 6, 1);
    auto* alignX = new QCheckBox(HoleText("对X"), &dialog);
    alignX->setObjectName("AlignXCheck");
    alignX->setChecked(r.hole.m_bMatchX != 0);
    auto* alignY = new QCheckBox(HoleText("对Y"), &dialog);
    alignY->setObjectName("AlignYCheck");
    alignY->setChecked(r.hole.m_bMatchY != 0);
    grid->addWidget(alignX, 7, 0);
    grid->addWidget(alignY, 7, 1);
    auto* all = new QCheckBox(HoleText("修改款式中所有的钻孔(扣位)"), &dialog);
    all->setObjectName("ApplyToAllCheck");
    grid->addWidget(all, 8, 0, 1, 2);
    // The alignment goes with a matching number only.
    auto follow = [&] {
        const bool numbered = r.matching && number->text().toInt() != 0;
        if (!numbered) {
            alignX->setChecked(false);
            alignY->setChecked(false);
        }
        alignX->setEnabled(numbered);
        alignY->setEnabled(numbered);
    };
    number->setEnabled(r.matching != 0);
    follow();
    QObject::connect(number, &QLineEdit::textChanged, &dialog, follow);
    QDialogButtonBox* buttons = AddHoleDialogButtons(dialog, layout);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted) return false;
    r.hole.m_nOperation = operations->checkedId() < 0 ? 0 : operations->checkedId();
    r.hole.m_nRadius = std::abs(TextToLength(radius->text(), r.unitsPerMM));
    if (r.hole.m_nRadius == 0) r.hole.m_nRadius = 5 * r.unitsPerMM;
    r.hole.m_nMatchNo = std::abs(number->text().toInt());
    r.hole.m_bMatchX = alignX->isChecked() ? 1 : 0;
    r.hole.m_bMatchY = alignY->isChecked() ? 1 : 0;
    r.applyToAll = all->isChecked() ? 1 : 0;
    return true;
}

bool ButtonHoleLiveRuleHolds(int kind, const std::array<int, 5>& d) {
    const char* rule = ButtonHoleDimensionRule(kind);
    for (int i = 0; i < 5; ++i)
        if (rule[i] != '-' && d[static_cast<std::size_t>(i)] < 0) return false;
    switch (kind) {
    case 1:
    case 3: return d[0] >= 2 * static_cast<long long>(d[1]);
    case 2: return d[0] >= d[2] + 2 * static_cast<long long>(d[1]);
    case 6:
    case 8: return d[0] >= d[1];
    case 7: return d[0] >= d[2];
    default: return true;
    }
}

bool RunButtonHoleDialog(CButtonHoleRequest& r, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(HoleText("扣眼"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    auto* kinds = new QComboBox(&dialog);
    kinds->setObjectName("KindCombo");
    const QSize kindPicture(48, 20);
    kinds->setIconSize(kindPicture);
    for (int i = 0; i < 9; ++i) kinds->addItem(QIcon(ButtonHoleKindPicture(i, kindPicture)), QString());
    kinds->setCurrentIndex(r.kind >= 0 && r.kind < 9 ? r.kind : 0);
    grid->addWidget(new QLabel(HoleText("类型"), &dialog), 0, 0);
    grid->addWidget(kinds, 0, 1);
    std::array<CFractionEdit*, 5> dims{};
    std::array<QLabel*, 5> dimPictures{};
    for (int i = 0; i < 5; ++i) {
        dims[i] = new CFractionEdit(&dialog);
        dims[i]->setObjectName(QString("DimensionEdit%1").arg(i + 1));
        dims[i]->setText(LengthToText(r.lengths[static_cast<std::size_t>(i)], kTenThousandthsPerMM));
        dimPictures[i] = new QLabel(&dialog);
        dimPictures[i]->setObjectName(QString("DimensionPicture%1").arg(i + 1));
        grid->addWidget(dimPictures[i], i + 1, 0);
        grid->addWidget(dims[i], i + 1, 1);
    }
    auto* angle = new QLineEdit(AngleText(r.angle), &dialog);
    angle->setObjectName("AngleEdit");
    grid->addWidget(new QLabel(HoleText("角度"), &dialog), 6, 0);
    grid->addWidget(angle, 6, 1);
    grid->addWidget(new QLabel(HoleText("度"), &dialog), 6, 2);
    auto* fixed = new QCheckBox(HoleText("与线成固定角度"), &dialog);
    fixed->setObjectName("FixedAngleCheck");
    fixed->setChecked(r.fixedAngle != 0);
    fixed->setEnabled(r.fixedAngleEnabled != 0);
    grid->addWidget(fixed, 7, 0, 1, 3);
    auto readDims = [&] {
        std::array<int, 5> values{};
        for (int i = 0; i < 5; ++i) values[i] = TextToLength(dims[i]->text(), kTenThousandthsPerMM);
        return values;
    };
    // Every change that keeps the shape drawable is shown on the element.
    auto preview = [&] {
        if (!r.onPreview) return;
        CButtonHoleRequest shown = r;
        shown.kind = kinds->currentIndex();
        shown.angle = angle->text().toDouble();
        shown.lengths = readDims();
        shown.fixedAngle = fixed->isChecked() ? 1 : 0;
        if (ButtonHoleLiveRuleHolds(shown.kind, shown.lengths)) r.onPreview(shown);
    };
    auto showDims = [&] {
        const int kind = kinds->currentIndex();
        const char* rule = ButtonHoleDimensionRule(kind);
        for (int i = 0; i < 5; ++i) {
            dims[i]->setVisible(rule[i] != '-');
            dimPictures[i]->setVisible(rule[i] != '-');
            dimPictures[i]->setPixmap(ButtonHoleDimensionPicture(kind, i, QSize(48, 24)));
        }
    };
    showDims();
    // Another kind starts from the sizes remembered for it.
    QObject::connect(kinds, &QComboBox::currentIndexChanged, &dialog, [&](int kind) {
        showDims();
        const CButtonholeDims& remembered = Config().ButtonholeSizes[static_cast<std::size_t>(std::clamp(kind, 0, 8))];
        for (int i = 0; i < 5; ++i)
            dims[i]->setText(LengthToText(remembered[static_cast<std::size_t>(i)], kTenThousandthsPerMM));
        preview();
    });
    for (CFractionEdit* edit : dims) QObject::connect(edit, &QLineEdit::textEdited, &dialog, preview);
    QObject::connect(angle, &QLineEdit::textEdited, &dialog, preview);
    QObject::connect(fixed, &QCheckBox::toggled, &dialog, preview);
    QDialogButtonBox* buttons = AddHoleDialogButtons(dialog, layout);
    std::array<int, 5> values{};
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        values = readDims();
        int field = 0;
        if (const int fault = CheckButtonHoleDimensions(kinds->currentIndex(), values, field)) {
            QMessageBox::critical(&dialog, dialog.windowTitle(),
                                  HoleText(fault == 10016 ? "数值必须大于0." : "数值必须大于等于0."));
            dims[static_cast<std::size_t>(field)]->setFocus();
            dims[static_cast<std::size_t>(field)]->selectAll();
            return;
        }
        dialog.accept();
    });
    if (dialog.exec() != QDialog::Accepted) return false;
    r.kind = kinds->currentIndex();
    r.angle = angle->text().toDouble();
    r.lengths = values;
    r.fixedAngle = fixed->isChecked() ? 1 : 0;
    // The next button hole starts from these.
    CConfigValues& config = Config();
    config.ButtonholeType = r.kind;
    config.ButtonholeAngle = r.angle;
    config.ButtonholeSizes[static_cast<std::size_t>(r.kind)] = r.lengths;
    return true;
}

bool RunHolesOnLineDialog(CHolesOnLineRequest& r, QWidget* parent) {
    const bool buttonHoles = r.IsButtonHole();
    const int upm = r.unitsPerMM;
    QDialog dialog(parent);
    dialog.setWindowTitle(HoleText(buttonHoles ? "线上扣眼" : "线上钻孔"));
    auto* layout = new QVBoxLayout(&dialog);
    const int rows = static_cast<int>(r.sizeNames.size());
    enum Column { kLength, kCount, kFirst, kLast, kSpacing, kGroupDistance, kColumns };
    auto* table = new QTableWidget(rows, kColumns, &dialog);
    table->setObjectName("SizeTable");
    const char* const headers[] = {"线长", buttonHoles ? "扣眼数" : "钻孔数", "距首点", "距尾点", "间距", "组内距离"};
    for (int c = 0; c < kColumns; ++c) table->setHorizontalHeaderItem(c, new QTableWidgetItem(HoleText(headers[c])));
    auto valueAt = [](const std::vector<int>& list, int row) {
        return row < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(row)] : 0;
    };
    for (int row = 0; row < rows; ++row) {
        table->setVerticalHeaderItem(row,
                                     new QTableWidgetItem(QString::fromStdString(r.sizeNames[static_cast<std::size_t>(row)])));
        auto* length = new QTableWidgetItem(LengthToText(valueAt(r.lineLengths, row), upm));
        length->setFlags(length->flags() & ~Qt::ItemIsEditable);
        table->setItem(row, kLength, length);
        table->setItem(row, kCount, new QTableWidgetItem(QString::number(valueAt(r.counts, row))));
        table->setItem(row, kFirst, new QTableWidgetItem(LengthToText(valueAt(r.firstDistances, row), upm)));
        table->setItem(row, kLast, new QTableWidgetItem(LengthToText(valueAt(r.lastDistances, row), upm)));
        table->setItem(row, kSpacing, new QTableWidgetItem(LengthToText(valueAt(r.spacings, row), upm)));
        table->setItem(row, kGroupDistance, new QTableWidgetItem(LengthToText(valueAt(r.groupDistances, row), upm)));
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(table);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    auto* hideFirst = new QCheckBox(HoleText(buttonHoles ? "隐藏首点扣眼" : "隐藏首点钻孔"), &dialog);
    hideFirst->setObjectName("HideFirstCheck");
    hideFirst->setChecked(r.hideFirst != 0);
    auto* hideLast = new QCheckBox(HoleText(buttonHoles ? "隐藏尾点扣眼" : "隐藏尾点钻孔"), &dialog);
    hideLast->setObjectName("HideLastCheck");
    hideLast->setChecked(r.hideLast != 0);
    auto* group = new QCheckBox(HoleText(buttonHoles ? "扣眼组" : "钻孔组"), &dialog);
    group->setObjectName("GroupCheck");
    group->setChecked(r.group != 0);
    auto* perGroup = new QLineEdit(QString::number(r.groupCount), &dialog);
    perGroup->setObjectName("PerGroupEdit");
    grid->addWidget(hideFirst, 0, 0);
    grid->addWidget(hideLast, 0, 1);
    grid->addWidget(group, 1, 0);
    grid->addWidget(new QLabel(HoleText("组内个数"), &dialog), 2, 0);
    grid->addWidget(perGroup, 2, 1);
    QCheckBox* fixed = nullptr;
    if (buttonHoles) {
        fixed = new QCheckBox(HoleText("与线成固定角度"), &dialog);
        fixed->setObjectName("FixedAngleCheck");
        fixed->setChecked(r.option != 0);
        grid->addWidget(fixed, 3, 0, 1, 2);
    }
    // The count column counts groups while grouping is on.
    auto followGroup = [&] {
        perGroup->setEnabled(group->isChecked());
        table->horizontalHeaderItem(kCount)->setText(
            group->isChecked() ? HoleText("组数") : HoleText(buttonHoles ? "扣眼数" : "钻孔数"));
    };
    followGroup();
    QObject::connect(group, &QCheckBox::toggled, &dialog, followGroup);
    auto column = [&](int c, bool isLength) {
        std::vector<int> out(static_cast<std::size_t>(rows), 0);
        for (int row = 0; row < rows; ++row) {
            const QTableWidgetItem* item = table->item(row, c);
            const QString text = item ? item->text() : QString();
            out[static_cast<std::size_t>(row)] = std::abs(isLength ? TextToLength(text, upm) : text.toInt());
        }
        return out;
    };
    auto readInto = [&](CHolesOnLineRequest& out) {
        out.counts = column(kCount, false);
        out.firstDistances = column(kFirst, true);
        out.lastDistances = column(kLast, true);
        out.spacings = column(kSpacing, true);
        out.groupDistances = column(kGroupDistance, true);
        out.hideFirst = hideFirst->isChecked() ? 1 : 0;
        out.hideLast = hideLast->isChecked() ? 1 : 0;
        out.group = group->isChecked() ? 1 : 0;
        out.groupCount = std::max(std::abs(perGroup->text().toInt()), 1);
        if (fixed) out.option = fixed->isChecked() ? 1 : 0;
    };
    // Every change is shown on the element at once.
    auto preview = [&] {
        if (!r.onPreview) return;
        CHolesOnLineRequest shown = r;
        readInto(shown);
        r.onPreview(shown);
    };
    QObject::connect(table, &QTableWidget::itemChanged, &dialog, preview);
    for (QCheckBox* box : {hideFirst, hideLast, group, fixed})
        if (box) QObject::connect(box, &QCheckBox::toggled, &dialog, preview);
    QObject::connect(perGroup, &QLineEdit::textEdited, &dialog, preview);
    QDialogButtonBox* buttons = AddHoleDialogButtons(dialog, layout);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted) return false;
    readInto(r);
    return true;
}
