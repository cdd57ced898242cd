#include "output/print/pattern_print_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <optional>

#include <algorithm>
#include "model/style.h"
#include "model/style_records.h"
#include "output/print/qpainter_draw_context.h"

namespace {

// "%f" with the zeros after the point and then a bare point cut.
QString PatternPrintNumberText(double value) {
    QString text = QString::asprintf("%f", value);
    if (text.contains('.')) {
        while (text.endsWith('0')) text.chop(1);
        if (text.endsWith('.')) text.chop(1);
    }
    return text;
}

// The field's number, or none when the text is no number or out of range.
std::optional<double> PatternPrintFieldValue(const QLineEdit* edit, double low, double high) {
    bool ok = false;
    const double value = edit->text().trimmed().toDouble(&ok);
    if (!ok || !(value >= low) || !(value <= high)) return std::nullopt;
    return value;
}

}  // namespace

CPrintPatternDlg::CPrintPatternDlg(const CGStyle& style, const PrintPatternSettings& choices, QWidget* parent)
    : QDialog(parent), settings(choices) {
    setWindowTitle(QString::fromUtf8("打印纸样"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    layout->addLayout(left);
    layout->addLayout(right);

    // Sizes, each with its colour.
    sizeList = new QListWidget;
    sizeList->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int s = 0; s < style.GetSizeCount(); ++s) {
        const CGSizeItem* item = style.GetSize(s);
        QPixmap swatch(14, 14);
        swatch.fill(item ? ToQColor(item->GetColor()) : QColor(Qt::black));
        auto* row = new QListWidgetItem(QIcon(swatch), QString::fromStdString(item ? item->GetName() : std::string()));
        row->setSizeHint(QSize(row->sizeHint().width(), 20));
        sizeList->addItem(row);
        row->setSelected(item && item->IsShown());
        sizeSelected.push_back(item && item->IsShown() ? 1 : 0);
    }
    left->addWidget(sizeList);

    auto* sizeGroup = new QGroupBox(QString::fromUtf8("尺寸"));
    auto* sizeLayout = new QVBoxLayout(sizeGroup);
    actualSize = new QRadioButton(QString::fromUtf8("实际尺寸(1:1)"));
    fitOnPage = new QRadioButton(QString::fromUtf8("在一页纸内打印"));
    printScale = new QRadioButton(QString::fromUtf8("打印比例"));
    scalePercent = new QLineEdit(PatternPrintNumberText(settings.printScale * 100.0));
    scaleSpin = new QSpinBox;
    scaleSpin->setRange(1, 100);
    scaleSpin->setValue(std::clamp(static_cast<int>(settings.printScale * 100.0 + 0.5), 1, 100));
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(printScale);
    scaleRow->addWidget(scalePercent);
    scaleRow->addWidget(scaleSpin);
    scaleRow->addWidget(new QLabel("%"));
    sizeLayout->addWidget(actualSize);
    sizeLayout->addWidget(fitOnPage);
    sizeLayout->addLayout(scaleRow);
    (settings.sizeMode == 0 ? actualSize : settings.sizeMode == 2 ? printScale : fitOnPage)->setChecked(true);
    right->addWidget(sizeGroup);
    connect(scaleSpin, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int value) { scalePercent->setText(QString::number(value)); });
    for (QRadioButton* radio : {actualSize, fitOnPage, printScale})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) { if (on) SizeModeChanged(); });

    auto* marginGroup = new QGroupBox(QString::fromUtf8("预留边缘"));
    auto* marginLayout = new QGridLayout(marginGroup);
    const double margins[4] = {settings.marginLeft, settings.marginRight, settings.marginTop, settings.marginBottom};
    QLineEdit** edits[4] = {&marginLeft, &marginRight, &marginTop, &marginBottom};
    for (int i = 0; i < 4; ++i) {
        *edits[i] = new QLineEdit(PatternPrintNumberText(margins[i]));
        marginLayout->addWidget(*edits[i], i, 0);
        marginLayout->addWidget(new QLabel("mm"), i, 1);
    }
    printBorder = new QCheckBox(QString::fromUtf8("打印边框"));
    printBorder->setChecked(settings.printBorder != 0);
    marginLayout->addWidget(printBorder, 4, 0, 1, 2);
    right->addWidget(marginGroup);

    auto* wayGroup = new QGroupBox(QString::fromUtf8("打印方式"));
    auto* wayLayout = new QVBoxLayout(wayGroup);
    overlapped = new QRadioButton(QString::fromUtf8("各码重叠"));
    sideBySide = new QRadioButton(QString::fromUtf8("各码分开"));
    (settings.overlapSizes ? overlapped : sideBySide)->setChecked(true);
    wayLayout->addWidget(overlapped);
    wayLayout->addWidget(sideBySide);
    right->addWidget(wayGroup);

    auto* pieceGroup = new QGroupBox(QString::fromUtf8("纸样选择"));
    auto* pieceLayout = new QVBoxLayout(pieceGroup);
    selectedPatterns = new QRadioButton(QString::fromUtf8("仅选纸样"));
    workAreaPatterns = new QRadioButton(QString::fromUtf8("工作区纸样"));
    (settings.selectedOnly ? selectedPatterns : workAreaPatterns)->setChecked(true);
    pieceLayout->addWidget(selectedPatterns);
    pieceLayout->addWidget(workAreaPatterns);
    right->addWidget(pieceGroup);

    // The picture output: the content written as a bitmap file instead of
    // printed (always at the fixed resolution; the edit is not read).
    auto* pictureGroup = new QGroupBox(QString::fromUtf8("图片"));
    auto* pictureLayout = new QGridLayout(pictureGroup);
    outputBitmap = new QCheckBox(QString::fromUtf8("输出图片"));
    resolution = new QLineEdit;
    bitmapPath = new QLineEdit;
    browseButton = new QPushButton("...");
    pictureLayout->addWidget(outputBitmap, 0, 0, 1, 3);
    pictureLayout->addWidget(new QLabel(QString::fromUtf8("分辨率")), 1, 0);
    pictureLayout->addWidget(resolution, 1, 1, 1, 2);
    pictureLayout->addWidget(new QLabel(QString::fromUtf8("路径")), 2, 0);
    pictureLayout->addWidget(bitmapPath, 2, 1);
    pictureLayout->addWidget(browseButton, 2, 2);
    // Whatever was chosen last, the dialog opens in print mode.
    settings.outputBitmap = 0;
    left->addWidget(pictureGroup);
    connect(browseButton, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getSaveFileName(this, QString::fromUtf8("输出文件名"), bitmapPath->text(),
                                                            QString::fromUtf8("位图文件(*.bmp)"));
        if (!chosen.isEmpty()) bitmapPath->setText(chosen.endsWith(".bmp", Qt::CaseInsensitive) ? chosen : chosen + ".bmp");
    });

    problem = new QLabel;
    left->addWidget(problem);
    auto* buttons = new QDialogButtonBox;
    printButton = buttons->addButton(QString::fromUtf8("打印(&P)"), QDialogButtonBox::AcceptRole);
    printButton->setDefault(true);
    previewButton = buttons->addButton(QString::fromUtf8("预览(&R)"), QDialogButtonBox::ActionRole);
    buttons->addButton(QString::fromUtf8("取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPrintPatternDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(previewButton, &QPushButton::clicked, this, &CPrintPatternDlg::Preview);
    connect(sizeList, &QListWidget::itemSelectionChanged, this, &CPrintPatternDlg::SelectionChanged);
    right->addWidget(buttons);
    connect(outputBitmap, &QCheckBox::toggled, this, &CPrintPatternDlg::OutputModeChanged);
    OutputModeChanged();
    SizeModeChanged();
}

void CPrintPatternDlg::OutputModeChanged() {
    const bool picture = outputBitmap->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{bitmapPath, resolution, browseButton}) control->setEnabled(picture);
    for (QWidget* control : std::initializer_list<QWidget*>{fitOnPage, previewButton, printBorder, marginLeft, marginRight,
                                                            marginTop, marginBottom})
        control->setEnabled(!picture);
    printButton->setText(QString::fromUtf8(picture ? "输出(&E)" : "打印(&P)"));
    if (picture && fitOnPage->isChecked()) actualSize->setChecked(true);
}

void CPrintPatternDlg::SizeModeChanged() {
    const bool scaled = printScale->isChecked();
    scalePercent->setEnabled(scaled);
    scaleSpin->setEnabled(scaled);
    if (scaled) {
        scalePercent->setFocus();
        scalePercent->selectAll();
    }
}

void CPrintPatternDlg::SelectionChanged() {
    for (int i = 0; i < sizeList->count() && i < static_cast<int>(sizeSelected.size()); ++i)
        sizeSelected[i] = sizeList->item(i)->isSelected() ? 1 : 0;
}

void CPrintPatternDlg::accept() {
    // Margins up to a metre; the scale as the spin allows it.
    const struct {
        QLineEdit* edit;
        double low, high;
        const char* name;
    } fields[] = {{marginLeft, 0, 1000, "左边缘"},  {marginRight, 0, 1000, "右边缘"},
                  {marginTop, 0, 1000, "上边缘"},   {marginBottom, 0, 1000, "下边缘"},
                  {scalePercent, 1, 100, "打印比例"}};
    double values[5] = {};
    for (int i = 0; i < 5; ++i) {
        const std::optional<double> value = PatternPrintFieldValue(fields[i].edit, fields[i].low, fields[i].high);
        if (!value) {
            problem->setText(QString::fromUtf8(fields[i].name) + QString::fromUtf8(": ") + fields[i].edit->text());
            fields[i].edit->setFocus();
            fields[i].edit->selectAll();
            previewRequested = 0;
            return;
        }
        values[i] = *value;
    }
    settings.marginLeft = values[0];
    settings.marginRight = values[1];
    settings.marginTop = values[2];
    settings.marginBottom = values[3];
    settings.printScale = values[4] / 100.0;
    settings.printBorder = printBorder->isChecked() ? 1 : 0;
    settings.sizeMode = actualSize->isChecked() ? 0 : printScale->isChecked() ? 2 : 1;
    settings.overlapSizes = overlapped->isChecked() ? 1 : 0;
    settings.selectedOnly = selectedPatterns->isChecked() ? 1 : 0;
    settings.outputBitmap = outputBitmap->isChecked() ? 1 : 0;
    QDialog::accept();
}

void CPrintPatternDlg::Preview() {
    previewRequested = 1;
    accept();
}
