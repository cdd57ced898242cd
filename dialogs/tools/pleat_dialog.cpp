#include "dialogs/tools/pleat_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "dialogs/tools/length_dialogs.h"
#include "dialogs/tools/notch_size_dialog.h"
#include "dialogs/tools/pleat_slant_line_dialog.h"
#include "geometry/units.h"
#include "settings/config_values.h"
#include "tools/adjust/modify_pleat.h"

namespace {

QString PleatText(const char* s) { return QString::fromUtf8(s); }

}  // namespace

bool RunPleatDialog(CPleatRequest& r, QWidget* parent) {
    const int upm = r.unitsPerMM;
    QDialog dialog(parent);
    dialog.setWindowTitle(PleatText("褶"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // An existing pleat keeps its kind.
    auto* knife = new QRadioButton(PleatText("刀褶"), &dialog);
    auto* box = new QRadioButton(PleatText("工字褶"), &dialog);
    (r.kind == 1 ? box : knife)->setChecked(true);
    knife->setEnabled(false);
    box->setEnabled(false);
    auto* kinds = new QButtonGroup(&dialog);
    kinds->addButton(knife, 0);
    kinds->addButton(box, 1);
    grid->addWidget(knife, 0, 0);
    grid->addWidget(box, 0, 1);
    auto* hidden = new QRadioButton(PleatText("暗褶"), &dialog);
    hidden->setObjectName("HiddenRadio");
    auto* open = new QRadioButton(PleatText("明褶"), &dialog);
    open->setObjectName("OpenRadio");
    auto* effects = new QButtonGroup(&dialog);
    effects->addButton(hidden, 0);
    effects->addButton(open, 1);
    (r.open ? open : hidden)->setChecked(true);
    grid->addWidget(hidden, 1, 0);
    grid->addWidget(open, 1, 1);
    auto* fold = new QCheckBox(PleatText("倒向另一侧"), &dialog);
    fold->setObjectName("FoldCheck");
    fold->setChecked(r.fold != 0);
    fold->setVisible(r.kind == 0);
    grid->addWidget(fold, 2, 0, 1, 2);
    // The notches and slant lines are edited in their own dialogs and taken
    // over at OK.
    CNotchSizeValues notch{r.notchType, r.notchCommand, r.notchWidth, r.notchDepth};
    int slantCount = std::max(0, r.slantCount), slantSpacing = r.slantSpacing, slantStart = r.slantStart;
    auto* notches = new QPushButton(PleatText("剪口属性"), &dialog);
    notches->setObjectName("NotchButton");
    auto* slants = new QPushButton(PleatText("斜线属性"), &dialog);
    slants->setObjectName("SlantButton");
    grid->addWidget(notches, 3, 0);
    grid->addWidget(slants, 3, 1);
    QObject::connect(notches, &QPushButton::clicked, &dialog, [&] { RunNotchSizeDialog(notch, upm, &dialog); });
    QObject::connect(slants, &QPushButton::clicked, &dialog, [&] {
        CPleatSlantLineValues slant;
        slant.on = slantCount > 0;
        if (slant.on) {
            slant.count = slantCount;
            slant.interval = LengthToText(slantSpacing, upm);
            slant.start = LengthToText(slantStart, upm);
        }
        const bool ok = RunPleatSlantLineDialog(slant, &dialog);
        if (ok && slant.on) {
            slantCount = std::max(0, slant.count);
            slantSpacing = TextToLength(slant.interval, upm);
            slantStart = TextToLength(slant.start, upm);
        } else if (ok || !slant.on) {
            // No slant lines: the spacing and start fall back to the remembered ones.
            slantCount = 0;
            slantSpacing = UnitsFromTenThousandths(Config().PleatSlantSpacing, upm);
            slantStart = UnitsFromTenThousandths(Config().PleatSlantStart, upm);
        }
    });

    const int rows = static_cast<int>(r.sizeNames.size());
    auto* table = new QTableWidget(rows, 3, &dialog);
    table->setObjectName("PleatTable");
    table->setHorizontalHeaderLabels({PleatText("上褶宽"), PleatText("下褶宽"), PleatText("褶长")});
    auto valueAt = [](const std::vector<int>& list, int row) {
        return row < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(row)] : 0;
    };
    for (int row = 0; row < rows; ++row) {
        table->setVerticalHeaderItem(row,
                                     new QTableWidgetItem(QString::fromStdString(r.sizeNames[static_cast<std::size_t>(row)])));
        table->setItem(row, 0, new QTableWidgetItem(LengthToText(valueAt(r.widthsA, row), upm)));
        table->setItem(row, 1, new QTableWidgetItem(LengthToText(valueAt(r.widthsB, row), upm)));
        auto* length = new QTableWidgetItem(LengthToText(valueAt(r.lengths, row), upm));
        if (!r.lengthsEditable) length->setFlags(length->flags() & ~Qt::ItemIsEditable);
        table->setItem(row, 2, length);
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(table);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(PleatText("确定(&O)"));
    buttons->button(QDialogButtonBox::Cancel)->setText(PleatText("取消(&C)"));
    layout->addWidget(buttons);
    auto column = [&](int c) {
        std::vector<int> out(static_cast<std::size_t>(rows), 0);
        for (int row = 0; row < rows; ++row)
            out[static_cast<std::size_t>(row)] = std::abs(TextToLength(table->item(row, c)->text(), upm));
        return out;
    };
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // The next pleat starts from these choices, even when the zero question is declined.
        CConfigValues& config = Config();
        (r.kind == 0 ? config.KnifePleatVisible : config.BoxPleatVisible) = open->isChecked() ? 1 : 0;
        config.PleatSlantLines = slantCount > 0 ? 1 : 0;
        if (slantCount > 0) {
            config.PleatSlantCount = slantCount;
            config.PleatSlantSpacing = UnitsToTenThousandths(slantSpacing, upm);
            config.PleatSlantStart = UnitsToTenThousandths(slantStart, upm);
        }
        bool anyWidth = false;
        for (int c = 0; c < 2; ++c)
            for (int w : column(c)) anyWidth = anyWidth || w != 0;
        if (!anyWidth && QMessageBox::question(&dialog, dialog.windowTitle(), PleatText("确定所有号型的上下褶量都为零?"),
                                               QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
            return;
        dialog.accept();
    });
    if (dialog.exec() != QDialog::Accepted) return false;
    r.widthsA = column(0);
    r.widthsB = column(1);
    if (r.lengthsEditable) r.lengths = column(2);
    r.open = open->isChecked() ? 1 : 0;
    if (r.kind == 0) r.fold = fold->isChecked() ? 1 : 0;
    r.notchType = notch.type;
    r.notchCommand = notch.command;
    r.notchWidth = notch.width;
    r.notchDepth = notch.depth;
    r.slantCount = slantCount;
    r.slantSpacing = slantSpacing;
    r.slantStart = slantStart;
    return true;
}
