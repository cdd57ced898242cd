#include "output/print/plot_option_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

#include "geometry/units.h"
#include "model/style.h"
#include "model/style_records.h"
#include "output/plot/plotter_list.h"
#include "output/print/plotter_dialog.h"

namespace {

QDialogButtonBox* PlotDialogButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QString::fromUtf8("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消(&C)"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QLineEdit* PlotDialogEdit(QFormLayout* form, const char* label) {
    auto* edit = new QLineEdit;
    form->addRow(QString::fromUtf8(label), edit);
    return edit;
}

std::string PlotTrimmedNumber(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", v);
    std::string text = buffer;
    TrimTrailingZeros(text);
    return text;
}

}  // namespace

// ---- Page size ----

CPageSizeDlg::CPageSizeDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("页大小"));
    auto* form = new QFormLayout(this);
    widthEdit = PlotDialogEdit(form, "mm ↔");
    lengthEdit = PlotDialogEdit(form, "mm ↕");
    form->addRow(PlotDialogButtons(this));
}

int CPageSizeDlg::exec() {
    widthEdit->setText(QString::number(pageWidth));
    lengthEdit->setText(QString::number(pageLength));
    return QDialog::exec();
}

void CPageSizeDlg::accept() {
    const int w = std::atoi(widthEdit->text().toStdString().c_str());
    const int l = std::atoi(lengthEdit->text().toStdString().c_str());
    QLineEdit* bad = w <= 0 ? widthEdit : (l <= 0 && l != -1) ? lengthEdit : nullptr;
    if (bad) {
        bad->setFocus();
        bad->selectAll();
        return;
    }
    pageWidth = w;
    pageLength = l;
    QDialog::accept();
}

void ParseCustomPaperEntry(const std::string& entry, int& width, int& length) {
    if (ReadCustomPaperSize(entry, width, length)) return;
    width = 890;
    length = 500;
}

// ---- Correction ----

std::string CorrectionText(int hundredths) { return PlotTrimmedNumber(hundredths / 100.0); }

int CorrectionValue(const std::string& text) { return RoundToInt(std::atof(text.c_str()) * 100); }

CPlotCorrectionDlg::CPlotCorrectionDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("绘图误差修正"));
    auto* form = new QFormLayout(this);
    xEdit = PlotDialogEdit(form, "↔ 1米实际绘出 (mm)");
    yEdit = PlotDialogEdit(form, "↕ 1米实际绘出 (mm)");
    form->addRow(PlotDialogButtons(this));
}

int CPlotCorrectionDlg::exec() {
    xEdit->setText(QString::fromStdString(CorrectionText(measuredLengthX)));
    yEdit->setText(QString::fromStdString(CorrectionText(measuredLengthY)));
    return QDialog::exec();
}

void CPlotCorrectionDlg::accept() {
    measuredLengthX = CorrectionValue(xEdit->text().toStdString());
    measuredLengthY = CorrectionValue(yEdit->text().toStdString());
    QDialog::accept();
}

// ---- Plot options ----

CPlotOptionsDlg::CPlotOptionsDlg(const CGStyle& style, QWidget* parent) : QDialog(parent), style(style) {
    setWindowTitle(QString::fromUtf8("绘图"));
    auto* layout = new QVBoxLayout(this);
    auto* size = new QGroupBox(QString::fromUtf8("尺寸"));
    auto* sizeLayout = new QVBoxLayout(size);
    actualSize = new QRadioButton(QString::fromUtf8("实际尺寸(1:1)"));
    scaled = new QRadioButton(QString::fromUtf8("绘图比例"));
    scaleEdit = new QLineEdit;
    for (QWidget* w : std::initializer_list<QWidget*>{actualSize, scaled, scaleEdit}) sizeLayout->addWidget(w);
    auto* mode = new QGroupBox(QString::fromUtf8("绘图方式"));
    auto* modeLayout = new QVBoxLayout(mode);
    overlapped = new QRadioButton(QString::fromUtf8("各码重叠"));
    apart = new QRadioButton(QString::fromUtf8("各码分开"));
    modeLayout->addWidget(overlapped);
    modeLayout->addWidget(apart);
    auto* range = new QGroupBox(QString::fromUtf8("绘图范围"));
    auto* rangeLayout = new QVBoxLayout(range);
    structureLines = new QCheckBox(QString::fromUtf8("结构线"));
    patterns = new QCheckBox(QString::fromUtf8("纸样"));
    rangeLayout->addWidget(structureLines);
    rangeLayout->addWidget(patterns);
    sizes = new QListWidget;
    sizes->setSelectionMode(QAbstractItemView::MultiSelection);
    for (QWidget* w : std::initializer_list<QWidget*>{size, mode, range, sizes}) layout->addWidget(w);
    QDialogButtonBox* buttons = PlotDialogButtons(this);
    setupButton = buttons->addButton(QString::fromUtf8("设置(&S)"), QDialogButtonBox::ActionRole);
    connect(setupButton, &QPushButton::clicked, this, [this] { OnSetup(); });
    layout->addWidget(buttons);
    connect(scaled, &QRadioButton::toggled, this, [this](bool on) {
        scaleEdit->setEnabled(on);
        if (on) {
            scaleEdit->setFocus();
            scaleEdit->selectAll();
        }
    });
    connect(sizes, &QListWidget::itemSelectionChanged, this, [this] {
        for (int i = 0; i < sizes->count() && i < static_cast<int>(sizeSelected.size()); ++i)
            sizeSelected[i] = sizes->item(i)->isSelected() ? 1 : 0;
    });
}

void CPlotOptionsDlg::Load() {
    if (plotScale != 1.0) {
        scaleChoice = 1;
        scaleText = PlotTrimmedNumber(plotScale * 100);
    } else {
        scaleChoice = 0;
    }
    actualSize->setChecked(scaleChoice == 0);
    scaled->setChecked(scaleChoice == 1);
    scaleEdit->setText(QString::fromStdString(scaleText));
    scaleEdit->setEnabled(scaleChoice == 1);
    overlapped->setChecked(overlapChoice == 0);
    apart->setChecked(overlapChoice == 1);
    structureLines->setChecked(plotStructureLines != 0);
    patterns->setChecked(plotPatterns != 0);
    sizes->clear();
    sizeSelected.assign(style.GetSizeCount(), 0);
    for (int s = 0; s < style.GetSizeCount(); ++s) {
        const CGSizeItem* item = style.GetSize(s);
        auto* entry = new QListWidgetItem(QString::fromStdString(item ? item->GetName() : std::string()), sizes);
        entry->setSizeHint(QSize(0, 20));
        const bool shown = item && item->IsShown();
        entry->setSelected(shown);
        sizeSelected[s] = shown ? 1 : 0;
    }
}

void CPlotOptionsDlg::OnSetup() {
    CPlotterDlg setup(this);
    setup.runDialog = runDialog;
    setup.report = report;
    setup.m_bOutputToFile = plotToFile;
    setup.m_strOutputFile = plotFileName;
    if (setup.Run() != QDialog::Accepted) return;
    plotToFile = setup.m_bOutputToFile;
    plotFileName = setup.m_strOutputFile;
}

int CPlotOptionsDlg::exec() {
    Load();
    return QDialog::exec();
}

void CPlotOptionsDlg::accept() {
    scaleChoice = scaled->isChecked() ? 1 : 0;
    scaleText = scaleEdit->text().toStdString();
    overlapChoice = overlapped->isChecked() ? 0 : 1;
    plotStructureLines = structureLines->isChecked() ? 1 : 0;
    plotPatterns = patterns->isChecked() ? 1 : 0;
    if (scaleChoice == 0) {
        plotScale = 1.0;
    } else {
        plotScale = std::atof(scaleText.c_str()) / 100;
        if (!(plotScale > 0.0001)) plotScale = 1.0;
    }
    const bool anySize = std::any_of(sizeSelected.begin(), sizeSelected.end(), [](int v) { return v != 0; });
    if (anySize)
        QDialog::accept();
    else
        QDialog::reject();
}
