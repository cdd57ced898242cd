#include "dialogs/templates/auto_stitch_output_dialog.h"

#include "dialogs/templates/template_dialog_buttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>

#include "model/pattern.h"
#include "model/style.h"
#include "model/style_records.h"
#include "settings/config_values.h"
#include "tools/templates/step_length_text.h"

namespace {

QString OutputText(const char* utf8) { return QString::fromUtf8(utf8); }

std::vector<CGPattern*> OutputScopePieces(CGStyle* style, const std::vector<CGPattern*>& selected, int scope) {
    if (scope == 0) return selected;
    std::vector<CGPattern*> out;
    for (int i = 0; style && i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        if (p && (scope == 2 || p->IsInWorkArea())) out.push_back(p);
    }
    return out;
}

bool AnyHoldsTemplate(const std::vector<CGPattern*>& pieces) {
    for (const CGPattern* p : pieces)
        if (PieceHasSewingTemplate(p)) return true;
    return false;
}

}  // namespace

CAutoStitchOutputDlg::CAutoStitchOutputDlg(CGStyle* style, std::vector<CGPattern*> selected, CConfigValues& config,
                                           QWidget* parent)
    : QDialog(parent), m_style(style), m_selected(std::move(selected)), m_config(config) {
    setWindowTitle(OutputText("输出自动缝制文件"));
    showMessage = [this](const std::string& text) { QMessageBox::information(this, windowTitle(), QString::fromStdString(text)); };
    const int upm = style && style->GetUnitsPerMM() > 0 ? style->GetUnitsPerMM() : 10;
    auto* layout = new QVBoxLayout(this);
    auto* scopeRow = new QHBoxLayout;
    m_scope = new QButtonGroup(this);
    int id = 0;
    for (const char* text : {"选中纸样", "工作区纸样", "所有纸样"}) {
        auto* radio = new QRadioButton(OutputText(text), this);
        m_scope->addButton(radio, id++);
        scopeRow->addWidget(radio);
    }
    layout->addLayout(scopeRow);
    auto* lists = new QHBoxLayout;
    m_sizes = new QListWidget(this);
    m_sizes->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int s = 0; style && s < style->GetSizeCount(); ++s) {
        const CGSizeItem* item = style->GetSize(s);
        auto* row = new QListWidgetItem(QString::fromStdString(item ? item->GetName() : std::string()), m_sizes);
        if (item) {
            const COLORREF c = item->GetColor();
            row->setIcon([c] {
                QPixmap swatch(16, 16);
                swatch.fill(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
                return QIcon(swatch);
            }());
        }
        const bool shown = item && item->IsShown();
        row->setSelected(shown);
        m_sizeChosen.push_back(shown ? 1 : 0);
    }
    lists->addWidget(m_sizes);
    auto* fileColumn = new QVBoxLayout;
    fileColumn->addWidget(new QLabel(OutputText("输出文件名(单击文件名可修改)"), this));
    m_files = new QListWidget(this);
    fileColumn->addWidget(m_files);
    m_name = new QLineEdit(this);
    fileColumn->addWidget(m_name);
    lists->addLayout(fileColumn);
    layout->addLayout(lists);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(OutputText("文件目录"), this));
    m_folder = new QLineEdit(this);
    folderRow->addWidget(m_folder);
    auto* browse = new QPushButton("...", this);
    folderRow->addWidget(browse);
    layout->addLayout(folderRow);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(OutputText("把\"剪线\"格式化为跳针"), this), 0, 0);
    m_cutJumps = new QLineEdit(QString::number(config.AutoStitchTrimJumps), this);
    grid->addWidget(m_cutJumps, 0, 1);
    m_uniformLength = new QCheckBox(OutputText("使用统一针迹长度"), this);
    m_lengths = new QLineEdit(QString::fromStdString(FormatStepLengthText(
                                  [&] {
                                      std::vector<int> units;
                                      for (int v : config.StitchLengths) units.push_back(v * upm / 10000);
                                      return units;
                                  }(),
                                  upm)),
                              this);
    grid->addWidget(m_uniformLength, 1, 0);
    grid->addWidget(m_lengths, 1, 1);
    m_uniformStart = new QCheckBox(OutputText("起点使用统一回针数"), this);
    m_startCount = new QLineEdit(QString::number(config.BackTackStartCount), this);
    grid->addWidget(m_uniformStart, 2, 0);
    grid->addWidget(m_startCount, 2, 1);
    m_uniformEnd = new QCheckBox(OutputText("终点使用统一回针数"), this);
    m_endCount = new QLineEdit(QString::number(config.BackTackEndCount), this);
    grid->addWidget(m_uniformEnd, 3, 0);
    grid->addWidget(m_endCount, 3, 1);
    layout->addLayout(grid);
    AddTemplateDialogButtons(this, layout);

    m_uniformLength->setChecked(config.AutoStitchUniformLength);
    m_uniformStart->setChecked(config.AutoStitchUniformStartTack);
    m_uniformEnd->setChecked(config.AutoStitchUniformEndTack);
    m_lengths->setEnabled(m_uniformLength->isChecked());
    m_startCount->setEnabled(m_uniformStart->isChecked());
    m_endCount->setEnabled(m_uniformEnd->isChecked());
    connect(m_uniformLength, &QCheckBox::toggled, m_lengths, &QWidget::setEnabled);
    connect(m_uniformStart, &QCheckBox::toggled, this, [this](bool on) {
        m_startCount->setEnabled(on);
        m_config.TemplateBackTackStart = on;
    });
    connect(m_uniformEnd, &QCheckBox::toggled, this, [this](bool on) {
        m_endCount->setEnabled(on);
        m_config.TemplateBackTackEnd = on;
    });

    std::string folder = config.AutoStitchFolder;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        folder = (std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "AutoStitch").string();
        std::filesystem::create_directories(folder, ec);
        config.AutoStitchFolder = folder;
    }
    m_folder->setText(QString::fromStdString(folder));

    int scope = 2;
    if (!m_selected.empty() && AnyHoldsTemplate(m_selected)) scope = 0;
    else if (style && AnyHoldsTemplate(OutputScopePieces(style, m_selected, 1))) scope = 1;
    SetScope(scope);
    connect(m_scope, &QButtonGroup::idClicked, this, [this](int s) { SetScope(s); });
    connect(m_sizes, &QListWidget::itemSelectionChanged, this, [this] { OnSizesChanged(); });
    connect(m_files, &QListWidget::currentRowChanged, this, [this] { OnFileSelected(); });
    connect(m_name, &QLineEdit::textEdited, this, [this] { OnNameEdited(); });
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

void CAutoStitchOutputDlg::SetScope(int scope) {
    if (QAbstractButton* b = m_scope->button(scope)) b->setChecked(true);
    FillFileList();
}

void CAutoStitchOutputDlg::FillFileList() {
    m_entries = ListStitchOutputs(OutputScopePieces(m_style, m_selected, m_scope->checkedId()), m_sizeChosen);
    const QSignalBlocker block(m_files);
    m_files->clear();
    for (const CStitchOutputEntry& e : m_entries) m_files->addItem(QString::fromStdString(e.name));
    m_files->setCurrentRow(-1);
    m_name->clear();
}

void CAutoStitchOutputDlg::OnSizesChanged() {
    for (int s = 0; s < m_sizes->count(); ++s) m_sizeChosen[s] = m_sizes->item(s)->isSelected() ? 1 : 0;
    FillFileList();
}

void CAutoStitchOutputDlg::OnFileSelected() {
    const int row = m_files->currentRow();
    if (row < 0) {
        m_name->clear();
        return;
    }
    m_name->setText(m_files->item(row)->text());
    m_name->setFocus();
    m_name->selectAll();
}

void CAutoStitchOutputDlg::OnNameEdited() {
    int row = m_files->currentRow();
    if (row < 0 && m_files->count() > 0) row = 0;
    if (row < 0 || row >= static_cast<int>(m_entries.size())) return;
    m_entries[row].name = m_name->text().toStdString();
    m_files->item(row)->setText(m_name->text());
    const QSignalBlocker block(m_files);
    m_files->setCurrentRow(row);
}

void CAutoStitchOutputDlg::OnBrowse() {
    const QString dir = QFileDialog::getExistingDirectory(this, OutputText("文件目录"), m_folder->text());
    if (dir.isEmpty()) return;
    m_folder->setText(dir);
    m_config.AutoStitchFolder = dir.toStdString();
}

void CAutoStitchOutputDlg::accept() {
    if (m_entries.empty()) {
        QDialog::accept();
        return;
    }
    const int upm = m_style && m_style->GetUnitsPerMM() > 0 ? m_style->GetUnitsPerMM() : 10;
    const std::string folder = m_folder->text().toStdString();
    CStitchRunOptions options;
    options.cutJumps = std::atoi(m_cutJumps->text().toStdString().c_str());
    options.uniformLength = m_uniformLength->isChecked();
    options.uniformStart = m_uniformStart->isChecked();
    options.uniformEnd = m_uniformEnd->isChecked();
    options.startStitches = std::atoi(m_startCount->text().toStdString().c_str());
    options.endStitches = std::atoi(m_endCount->text().toStdString().c_str());
    if (options.uniformLength) options.uniformSteps = ParseStepLengthText(m_lengths->text().toStdString(), upm);
    m_config.AutoStitchExtension = ".DSR";
    CStitchOutputReport report = WriteStitchOutputs(m_entries, folder, m_config.AutoStitchExtension, options);
    for (std::size_t i = 0; i < m_entries.size() && i < static_cast<std::size_t>(m_files->count()); ++i)
        m_files->item(static_cast<int>(i))->setText(QString::fromStdString(m_entries[i].name));
    if (!report.existing.empty()) {
        showMessage(StitchOutputMessage(report));
        return;
    }
    m_config.AutoStitchUniformStartTack = options.uniformStart;
    if (options.uniformStart) m_config.BackTackStartCount = options.startStitches;
    m_config.AutoStitchUniformEndTack = options.uniformEnd;
    if (options.uniformEnd) m_config.BackTackEndCount = options.endStitches;
    m_config.AutoStitchUniformLength = options.uniformLength;
    if (options.uniformLength) {
        m_config.StitchLengths.clear();
        for (int v : options.uniformSteps) m_config.StitchLengths.push_back(v * 10000 / upm);
    }
    m_config.AutoStitchTrimJumps = options.cutJumps;
    m_config.AutoStitchFolder = folder;
    if (!report.failed.empty()) {
        // The files that could not be written are named; the dialog stays.
        showMessage(StitchOutputMessage(report));
        return;
    }
    QDialog::accept();
}
