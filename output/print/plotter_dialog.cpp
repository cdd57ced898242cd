#include "output/print/plotter_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "output/print/folder_dialogs.h"
#include "output/print/plot_option_dialogs.h"

namespace {

const char* const kPlotterQualityTexts[5] = {"差", "一般", "较好", "好", "最佳"};

QString PlotterDlgText(const std::string& s) { return QString::fromStdString(s); }
std::string PlotterDlgString(const QString& s) { return s.toStdString(); }
int PlotterDlgNumber(const QLineEdit* edit) { return std::atoi(edit->text().toStdString().c_str()); }

// Clears a radio button even when it is the checked one of its group.
void UncheckPlotterRadio(QRadioButton* radio) {
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

}  // namespace

CPlotterDlg::CPlotterDlg(QWidget* parent)
    : QDialog(parent), settingsPath(PlotSettingsPath()), listPath(PlotterListPath()) {
    setWindowTitle(QString::fromUtf8("绘图仪"));
    auto* layout = new QVBoxLayout(this);
    auto* choice = new QGridLayout;
    choice->addWidget(new QLabel(QString::fromUtf8("当前绘图仪")), 0, 0);
    plotterCombo = new QComboBox;
    choice->addWidget(plotterCombo, 0, 1);
    choice->addWidget(new QLabel(QString::fromUtf8("纸张大小")), 1, 0);
    paperCombo = new QComboBox;
    choice->addWidget(paperCombo, 1, 1);
    layout->addLayout(choice);

    auto* distances = new QGroupBox;
    auto* grid = new QGridLayout(distances);
    const char* labels[4] = {"↑", "↓", "→", "↔"};
    QLineEdit** edits[4] = {&topEdit, &bottomEdit, &rightEdit, &spacingEdit};
    for (int i = 0; i < 4; ++i) {
        *edits[i] = new QLineEdit;
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i])), i, 0);
        grid->addWidget(*edits[i], i, 1);
        grid->addWidget(new QLabel(QStringLiteral("mm")), i, 2);
    }
    layout->addWidget(distances);

    auto* orientation = new QHBoxLayout;
    portraitRadio = new QRadioButton(QString::fromUtf8("纵向"));
    landscapeRadio = new QRadioButton(QString::fromUtf8("横向"));
    orientation->addWidget(portraitRadio);
    orientation->addWidget(landscapeRadio);
    layout->addLayout(orientation);

    outlineFontCheck = new QCheckBox(QString::fromUtf8("使用轮廓字"));
    pauseCheck = new QCheckBox(QString::fromUtf8("每页暂停"));
    optimiseCheck = new QCheckBox(QString::fromUtf8("优化绘图顺序"));
    for (QWidget* w : {static_cast<QWidget*>(outlineFontCheck), static_cast<QWidget*>(pauseCheck),
                       static_cast<QWidget*>(optimiseCheck)})
        layout->addWidget(w);
    auto* quality = new QGroupBox(QString::fromUtf8("绘图质量"));
    auto* qualityLayout = new QHBoxLayout(quality);
    for (int i = 0; i < 5; ++i) {
        qualityRadios[i] = new QRadioButton(QString::fromUtf8(kPlotterQualityTexts[i]));
        qualityLayout->addWidget(qualityRadios[i]);
    }
    layout->addWidget(quality);

    auto* output = new QHBoxLayout;
    outputToFileCheck = new QCheckBox(QString::fromUtf8("输出到文件(&F)"));
    outputFileEdit = new QLineEdit;
    outputFileButton = new QPushButton(QStringLiteral("..."));
    output->addWidget(outputToFileCheck);
    output->addWidget(outputFileEdit);
    output->addWidget(outputFileButton);
    layout->addLayout(output);

    auto* folder = new QGroupBox(QString::fromUtf8("工作目录"));
    auto* folderLayout = new QHBoxLayout(folder);
    workFolderEdit = new QLineEdit;
    workFolderButton = new QPushButton(QStringLiteral("..."));
    folderLayout->addWidget(workFolderEdit);
    folderLayout->addWidget(workFolderButton);
    layout->addWidget(folder);

    auto* buttons = new QDialogButtonBox;
    correctionButton = buttons->addButton(QString::fromUtf8("误差修正"), QDialogButtonBox::ActionRole);
    buttons->addButton(QString::fromUtf8("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消(&C)"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(plotterCombo, &QComboBox::activated, this, [this](int) { OnSelchangePlotter(); });
    connect(paperCombo, &QComboBox::activated, this, [this](int) { OnSelchangePaper(); });
    connect(outputToFileCheck, &QCheckBox::clicked, this, [this] { OnOutputToFile(); });
    connect(optimiseCheck, &QCheckBox::clicked, this, [this] { OnOptimiseOrder(); });
    connect(workFolderButton, &QPushButton::clicked, this, [this] { OnBrowseWorkFolder(); });
    connect(outputFileButton, &QPushButton::clicked, this, [this] { OnBrowseOutputFile(); });
    connect(correctionButton, &QPushButton::clicked, this, [this] { OnErrorCorrection(); });
}

int CPlotterDlg::RunChild(QDialog& dialog) { return runDialog ? runDialog(dialog) : dialog.exec(); }

void CPlotterDlg::Report(const std::string& message) {
    if (report) report(message);
    else QMessageBox::warning(this, windowTitle(), PlotterDlgText(message));
}

void CPlotterDlg::ShowDistances(int top, int bottom, int right, int spacing) {
    topEdit->setText(QString::number(top));
    bottomEdit->setText(QString::number(bottom));
    rightEdit->setText(QString::number(right));
    spacingEdit->setText(QString::number(spacing));
}

void CPlotterDlg::SetQuality(int quality) {
    for (int i = 0; i < 5; ++i) UncheckPlotterRadio(qualityRadios[i]);
    if (quality >= 0 && quality < 5) qualityRadios[quality]->setChecked(true);
}

int CPlotterDlg::Quality() const {
    for (int i = 0; i < 5; ++i)
        if (qualityRadios[i]->isChecked()) return i;
    return -1;
}

void CPlotterDlg::SetOrientation(int portrait) {
    UncheckPlotterRadio(portraitRadio);
    UncheckPlotterRadio(landscapeRadio);
    if (portrait == 1) portraitRadio->setChecked(true);
    else if (portrait == 0) landscapeRadio->setChecked(true);
}

void CPlotterDlg::EnableQuality() {
    for (QRadioButton* r : qualityRadios) r->setEnabled(optimiseCheck->isChecked());
}

void CPlotterDlg::EnableOutputFile() {
    const bool on = outputToFileCheck->isChecked();
    outputFileButton->setEnabled(on);
    outputFileEdit->setEnabled(on);
    if (on) outputFileEdit->setFocus();
}

void CPlotterDlg::FillPapers(const CPlotterModel* model, const std::string& preferred) {
    paperCombo->clear();
    int chosen = -1;
    if (model) {
        for (const std::string& name : list.PapersOf(*model)) {
            paperCombo->addItem(PlotterDlgText(name));
            if (name == preferred) chosen = paperCombo->count() - 1;
        }
    }
    if (chosen < 0 && IsCustomPaperText(preferred)) {
        paperCombo->addItem(PlotterDlgText(preferred));
        chosen = paperCombo->count() - 1;
    } else {
        paperCombo->addItem(QString::fromUtf8(kCustomPaperText));
    }
    paperCombo->setCurrentIndex(chosen);
}

bool CPlotterDlg::LoadFiles() {
    if (!CPlotterList::Read(listPath, list)) return false;
    CPlotSettings s;
    const bool found = CPlotSettings::ReadForSetup(settingsPath, s);
    if (found) {
        ShowDistances(s.farMarginMM, s.nearMarginMM, s.extraLengthMM, s.joinMarkIntervalMM);
    }
    m_nLengthCorrection = s.lengthPerMetreX;
    m_nWidthCorrection = s.lengthPerMetreY;
    SetOrientation(found ? s.orientation : -1);
    SetQuality(found ? s.quality : -1);
    outlineFontCheck->setChecked(s.outlineText != 0);
    pauseCheck->setChecked(s.option14 != 0);
    optimiseCheck->setChecked(s.optimiseOrder != 0);
    workFolderEdit->setText(PlotterDlgText(s.outputFolder));

    plotterCombo->clear();
    int chosen = -1;
    for (std::size_t i = 0; i < list.models.size(); ++i) {
        plotterCombo->addItem(PlotterDlgText(list.models[i].displayName));
        if (list.models[i].displayName == s.plotterName) chosen = static_cast<int>(i);
    }
    plotterCombo->setCurrentIndex(chosen);
    FillPapers(chosen >= 0 ? &list.models[chosen] : nullptr, s.paperName);
    EnableQuality();
    outputToFileCheck->setChecked(m_bOutputToFile != 0);
    outputFileEdit->setText(PlotterDlgText(m_strOutputFile));
    EnableOutputFile();
    return true;
}

int CPlotterDlg::Run() {
    if (!LoadFiles()) {
        Report("Cannot read the plotter list " + listPath);
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return RunChild(*this);
}

void CPlotterDlg::OnSelchangePlotter() {
    const int index = plotterCombo->currentIndex();
    if (index < 0 || index >= static_cast<int>(list.models.size())) return;
    const CPlotterModel& m = list.models[index];
    FillPapers(&m, m.currentPaper);
    ShowDistances(m.topMargin, m.bottomMargin, m.rightMargin, m.spacing);
    m_nLengthCorrection = m.lengthCorrection;
    m_nWidthCorrection = m.widthCorrection;
    outlineFontCheck->setChecked(m.outlineFont != 0);
    pauseCheck->setChecked(m.pausePerPage != 0);
    optimiseCheck->setChecked(m.optimiseOrder != 0);
    SetQuality(m.quality);
    SetOrientation(m.portrait != 0 ? 1 : 0);
    workFolderEdit->setText(PlotterDlgText(m.workFolder));
    EnableQuality();
}

void CPlotterDlg::OnSelchangePaper() {
    const std::string text = PlotterDlgString(paperCombo->currentText());
    if (!IsCustomPaperText(text)) return;
    CPageSizeDlg page(this);
    ParseCustomPaperEntry(text, page.pageWidth, page.pageLength);
    if (RunChild(page) != QDialog::Accepted) return;
    m_nPaperWidth = page.pageWidth;
    m_nPaperLength = page.pageLength;
    paperCombo->removeItem(paperCombo->count() - 1);
    paperCombo->addItem(PlotterDlgText(CustomPaperText(m_nPaperWidth, m_nPaperLength)));
    paperCombo->setCurrentIndex(paperCombo->count() - 1);
}

void CPlotterDlg::OnOutputToFile() { EnableOutputFile(); }

void CPlotterDlg::OnOptimiseOrder() { EnableQuality(); }

void CPlotterDlg::OnBrowseWorkFolder() {
    CPlotDirDlg folder(this);
    if (RunChild(folder) != QDialog::Accepted || folder.currentPath.empty()) return;
    workFolderEdit->setText(PlotterDlgText(folder.currentPath));
}

void CPlotterDlg::OnBrowseOutputFile() {
    std::string path;
    if (chooseOutputFile) {
        path = chooseOutputFile();
    } else {
        QFileDialog files(this, QString::fromUtf8("输出文件名"), QString(),
                          QStringLiteral("Plot Files (*.plt);;All Files (*.*)"));
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.setDefaultSuffix(QStringLiteral("plt"));
        if (files.exec() == QDialog::Accepted && !files.selectedFiles().isEmpty())
            path = PlotterDlgString(files.selectedFiles().front());
    }
    if (!path.empty()) outputFileEdit->setText(PlotterDlgText(path));
}

void CPlotterDlg::OnErrorCorrection() {
    CPlotCorrectionDlg correction(this);
    correction.measuredLengthX = m_nLengthCorrection;
    correction.measuredLengthY = m_nWidthCorrection;
    if (RunChild(correction) != QDialog::Accepted) return;
    // A correction of nothing would make every later plot fail.
    if (correction.measuredLengthX <= 0 || correction.measuredLengthY <= 0) return;
    m_nLengthCorrection = correction.measuredLengthX;
    m_nWidthCorrection = correction.measuredLengthY;
}

void CPlotterDlg::accept() {
    if (outputToFileCheck->isChecked() && outputFileEdit->text().trimmed().isEmpty()) {
        outputFileEdit->setFocus();
        return;
    }
    const int model = plotterCombo->currentIndex();
    if (model < 0 || model >= static_cast<int>(list.models.size())) {
        plotterCombo->setFocus();
        return;
    }
    if (paperCombo->currentIndex() < 0) {
        paperCombo->setFocus();
        return;
    }
    const std::string paper = PlotterDlgString(paperCombo->currentText());
    int width = 0, length = 0;
    if (IsCustomPaperText(paper)) {
        ReadCustomPaperSize(paper, width, length);
    } else if (const CPaperSize* size = list.FindPaper(paper)) {
        width = size->width;
        length = size->length;
    }
    if (width <= 0 || (length <= 0 && length != -1)) {
        paperCombo->setFocus();
        return;
    }
    m_nPaperWidth = width;
    m_nPaperLength = length;
    int top = std::max(0, PlotterDlgNumber(topEdit));
    int bottom = std::max(0, PlotterDlgNumber(bottomEdit));
    const int right = std::max(0, PlotterDlgNumber(rightEdit));
    int spacing = PlotterDlgNumber(spacingEdit);
    if (spacing <= 0) spacing = 200;
    if (top >= width) top = 0;
    if (bottom >= width) bottom = 0;
    if (top + bottom >= width) top = bottom = 0;

    CPlotSettings s;
    s.plotterName = PlotterDlgString(plotterCombo->currentText());
    s.paperName = paper;
    s.typeName = list.models[model].driverType;
    s.paperWidthMM = width;
    s.frameLengthMM = length;
    s.farMarginMM = top;
    s.nearMarginMM = bottom;
    s.extraLengthMM = right;
    s.joinMarkIntervalMM = spacing;
    s.lengthPerMetreX = m_nLengthCorrection;
    s.lengthPerMetreY = m_nWidthCorrection;
    s.orientation = portraitRadio->isChecked() ? 1 : 0;
    s.outputFolder = PlotterDlgString(workFolderEdit->text().trimmed());
    s.outlineText = outlineFontCheck->isChecked() ? 1 : 0;
    s.option14 = pauseCheck->isChecked() ? 1 : 0;
    s.optimiseOrder = optimiseCheck->isChecked() ? 1 : 0;
    s.quality = Quality();

    CPlotterList updated = list;
    CPlotterModel& m = updated.models[model];
    m.currentPaper = paper;
    m.topMargin = top;
    m.bottomMargin = bottom;
    m.rightMargin = right;
    m.spacing = spacing;
    m.lengthCorrection = m_nLengthCorrection;
    m.widthCorrection = m_nWidthCorrection;
    m.portrait = s.orientation;
    m.outlineFont = s.outlineText;
    m.pausePerPage = s.option14;
    m.optimiseOrder = s.optimiseOrder;
    m.quality = s.quality;
    m.workFolder = s.outputFolder;

    std::string error;
    if (!WritePlotTextFile(settingsPath, s.ToText(), error) ||
        !WritePlotTextFile(listPath, updated.ToText(), error)) {
        Report(error);
        return;
    }
    list = updated;
    m_bOutputToFile = outputToFileCheck->isChecked() ? 1 : 0;
    m_strOutputFile = PlotterDlgString(outputFileEdit->text().trimmed());
    QDialog::accept();
}
