#include "dialogs/grading/size_table_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "controls/derived_grids/size_table_grid.h"
#include "controls/grid/grid_excel.h"
#include "dialogs/grading/size_group_grid.h"
#include "dialogs/grading/unit_dialog.h"
#include "geometry/units.h"
#include "grading/size_table_files.h"
#include "model/style.h"
#include "settings/config_values.h"

namespace {

CSizeTextUnit SizeEditorUnit() {
    return {Config().Display.DisplayUnit, Config().Display.DisplayPrecision};
}

std::string LowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace

CSizeTableDlg::CSizeTableDlg(CGStyle* style, CSizeTableHost host, QWidget* parent)
    : QDialog(parent), m_pStyle(style), m_host(std::move(host)) {
    setWindowTitle(QString::fromUtf8("设置号型规格表"));
    setSizeGripEnabled(true);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);
    m_pGrid = new CSizeTableGrid(this, 201);
    m_pGrid->stepTexts = [this] { return m_stepTexts; };
    m_pGrid->setMinimumSize(480, 300);
    m_pGrid->EnableLineCheck(1);
    m_pGrid->EnableCopyPaste(1);
    m_pGrid->SetAutoAddLine(1).SetAutoAddColumn(1).SetAutoAddRow(1);
    left->addWidget(m_pGrid, 1);
    auto* bottom = new QHBoxLayout;
    left->addLayout(bottom);
    AddButton(this, "step_between", "组间档差", &CSizeTableDlg::OnStepBetweenGroups);
    AddButton(this, "step_within", "组内档差", &CSizeTableDlg::OnStepWithinGroup);
    AddButton(this, "compute_column", "计算列", nullptr);
    AddButton(this, "set_base", "指定基码", &CSizeTableDlg::OnSetBase);
    m_pStep = new QLineEdit(this);
    m_pStep->setObjectName("step");
    m_pStep->setMaximumWidth(70);
    AddButton(this, "unit", GetUnitName(Config().Display.DisplayUnit).c_str(), &CSizeTableDlg::OnUnit);
    AddButton(this, "import_sml", "导入归号文件", nullptr);
    // The dictionaries of size names and body measurements.
    AddButton(this, "size_dict", "SIZE D", nullptr);
    AddButton(this, "body_dict", "BODY D", nullptr);
    for (const auto& [name, extension] : {std::pair{"size_dict", ".d01"}, std::pair{"body_dict", ".d02"}}) {
        const std::string ext = extension;
        connect(Button(name), &QPushButton::clicked, this, [this, ext] {
            if (m_host.editDictionary) m_host.editDictionary(ext);
        });
    }
    AddButton(this, "clear_blank", "清除空白行列", &CSizeTableDlg::OnClearBlank);
    AddButton(this, "grouped", "单组", &CSizeTableDlg::OnToggleGrouped);
    for (const char* name : {"step_between", "step_within", "compute_column", "set_base"}) bottom->addWidget(Button(name));
    bottom->addWidget(m_pStep);
    for (const char* name : {"unit", "import_sml", "clear_blank", "grouped"}) bottom->addWidget(Button(name));
    auto* right = new QVBoxLayout;
    outer->addLayout(right);
    AddButton(this, "ok", "确定", nullptr);
    AddButton(this, "cancel", "取消", nullptr);
    AddButton(this, "open", "打开", nullptr);
    AddButton(this, "save", "存储", nullptr);
    AddButton(this, "delete", "删除", &CSizeTableDlg::OnDelete);
    AddButton(this, "insert", "插入", &CSizeTableDlg::OnInsert);
    for (const char* name : {"ok", "cancel", "open", "save", "size_dict", "body_dict", "delete", "insert"})
        right->addWidget(Button(name));
    right->addStretch(1);
    connect(Button("ok"), &QPushButton::clicked, this, &CSizeTableDlg::accept);
    connect(Button("cancel"), &QPushButton::clicked, this, &CSizeTableDlg::reject);
    connect(Button("import_sml"), &QPushButton::clicked, this, [this] {
        if (!m_host.askFile) return;
        const std::string path = m_host.askFile(false, "Size Files (*.SML);;All Files (*.*)");
        if (!path.empty()) ImportSizeGradingFile(path);
    });
    connect(Button("open"), &QPushButton::clicked, this, [this] {
        if (!m_host.askFile) return;
        const std::string path = m_host.askFile(false, "Size Files (*.siz);;Excel Files (*.xlsx *.xls)");
        if (!path.empty()) OpenFile(path);
    });
    connect(Button("save"), &QPushButton::clicked, this, [this] {
        if (!m_host.askFile) return;
        const std::string path = m_host.askFile(true, "Size Files (*.siz);;Excel Files (*.xlsx);;All Files (*.*)");
        if (!path.empty()) SaveFile(path);
    });
    // "计算列" computes nothing: it stays disabled.
    Button("compute_column")->setEnabled(false);
    Button("size_dict")->setEnabled(static_cast<bool>(m_host.editDictionary));
    Button("body_dict")->setEnabled(static_cast<bool>(m_host.editDictionary));
    connect(m_pGrid, &CGridCtrl::gridNotify, this, [this](int message, qlonglong, qlonglong) {
        if (message == kGridMsgCellClicked) UpdateButtonStates();
        if (message == kGridMsgEditCommit || message == kGridMsgCellChanged) {
            int r = -1, c = -1, l = -1;
            if (m_pGrid->GetCurrentCell(&r, &c, &l) && r >= 1 && c == 1)
                m_pGrid->SetLineData(r, l, FindSizeColor(m_colours, m_pGrid->GetCellText(r, 1, l)));
        }
    });
    connect(m_pStep, &QLineEdit::textChanged, this, [this] { UpdateButtonStates(); });
    connect(m_pGrid, &CSizeTableGrid::menuCommand, this, &CSizeTableDlg::OnMenuCommand);

    LoadSizeColors(m_host.colourFile, m_colours);
    m_stepTexts = LoadStepTexts(m_host.stepFile, SizeEditorUnit());
    m_pStep->setText(QString::fromStdString(m_stepTexts.front()));
    if (m_pStyle) {
        const CSizeTable table = SizeTableFromStyle(*m_pStyle, SizeEditorUnit());
        m_bGrouped = table.groups.size() > 1 ? 1 : 0;
        LoadTable(table);
    }
    UpdateButtonStates();
    if (m_pStyle) EnsureBlankBorders();
}

void CSizeTableDlg::AddButton(QWidget* parent, const char* name, const char* text, void (CSizeTableDlg::*slot)()) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (slot) connect(b, &QPushButton::clicked, this, slot);
}

QPushButton* CSizeTableDlg::Button(const char* name) const { return findChild<QPushButton*>(name); }

void CSizeTableDlg::LoadTable(const CSizeTable& table) {
    CSizeGridShape shape;
    // A table without measurements gets one empty column to type the first into.
    shape.columns = static_cast<int>(std::max<std::size_t>(table.columns.size(), 1)) + 2;
    m_sources.clear();
    for (const auto& g : table.groups) {
        shape.lines.push_back(static_cast<int>(g.lines.size()));
        shape.markedLines.push_back(g.markedLine);
        std::vector<int> sources;
        for (const auto& line : g.lines) sources.push_back(line.source);
        m_sources.push_back(sources);
    }
    if (shape.lines.empty()) {
        shape.lines.push_back(1);
        m_sources.emplace_back();
    }
    shape.markedGroup = table.markedRow;
    LayOutSizeGroups(*m_pGrid, shape, 104);
    m_pGrid->SetColumnEditType(0, kGridEditText);
    m_pGrid->SetColumnEditType(1, kGridEditText);
    m_pGrid->SetCellText(0, 0, 0, "组名");
    m_pGrid->SetCellText(0, 1, 0, "号型名");
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        m_pGrid->SetCellText(0, static_cast<int>(c) + 2, 0, table.columns[c]);
    for (std::size_t g = 0; g < table.groups.size(); ++g) {
        const int r = static_cast<int>(g) + 1;
        m_pGrid->SetCellText(r, 0, 0, table.groups[g].name);
        for (std::size_t l = 0; l < table.groups[g].lines.size(); ++l) {
            const CSizeTableLine& line = table.groups[g].lines[l];
            const int li = static_cast<int>(l);
            m_pGrid->SetCellText(r, 1, li, line.name);
            m_pGrid->SetLineData(r, li, line.colour);
            m_pGrid->SetLineCheck(r, li, line.shown);
            for (std::size_t c = 0; c < line.values.size(); ++c)
                m_pGrid->SetCellText(r, static_cast<int>(c) + 2, li, line.values[c]);
        }
    }
    m_pGrid->RecalcLayout();
    m_pGrid->viewport()->update();
    Button("grouped")->setText(QString::fromUtf8(m_bGrouped ? "单组" : "分组"));
}

CSizeTable CSizeTableDlg::ReadTable() const {
    CSizeTable t;
    const int columns = m_pGrid->GetColumnCount();
    for (int c = 2; c < columns; ++c) t.columns.push_back(m_pGrid->GetCellText(0, c, 0));
    // Trailing header cells left empty are columns nobody named.
    while (!t.columns.empty() && t.columns.back().find_first_not_of(' ') == std::string::npos) {
        bool used = false;
        const int c = static_cast<int>(t.columns.size()) + 1;
        for (int r = 1; r < m_pGrid->GetRowCount() && !used; ++r)
            for (int l = 0; l < m_pGrid->GetLineCount(r) && !used; ++l) used = !m_pGrid->GetCellText(r, c, l).empty();
        if (used) break;
        t.columns.pop_back();
    }
    t.markedRow = m_pGrid->GetMarkedRow() - 1;
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r) {
        CSizeTableGroup g;
        g.name = m_pGrid->GetCellText(r, 0, 0);
        g.markedLine = m_pGrid->GetMarkedLine(r);
        for (int l = 0; l < m_pGrid->GetLineCount(r); ++l) {
            CSizeTableLine line;
            line.name = m_pGrid->GetCellText(r, 1, l);
            line.colour = static_cast<COLORREF>(m_pGrid->GetLineData(r, l));
            line.shown = m_pGrid->GetCheckValue(r, l);
            for (std::size_t c = 0; c < t.columns.size(); ++c) {
                std::string text = m_pGrid->GetCellText(r, static_cast<int>(c) + 2, l);
                line.values.push_back(text == kGridErrorText ? std::string() : text);
            }
            const std::size_t gi = static_cast<std::size_t>(r - 1);
            line.source = gi < m_sources.size() && l < static_cast<int>(m_sources[gi].size()) ? m_sources[gi][l] : -1;
            g.lines.push_back(std::move(line));
        }
        t.groups.push_back(std::move(g));
    }
    return t;
}

void CSizeTableDlg::UpdateButtonStates() {
    int r = -1, c = -1, l = -1;
    const bool current = m_pGrid->GetCurrentCell(&r, &c, &l);
    const bool steps = !m_pStep->text().trimmed().isEmpty() && current && r >= 1 && c >= 2;
    Button("step_within")->setEnabled(steps);
    Button("step_between")->setEnabled(steps && m_pGrid->GetRowCount() > 2);
    const bool header = current && r == 0 && c >= 2;
    const bool names = current && r >= 1 && (c == 0 || c == 1);
    Button("insert")->setEnabled(header || names);
    Button("delete")->setEnabled(header || (names && m_pGrid->GetTotalLineCount() > 1));
}

void CSizeTableDlg::OnInsert() {
    int r = -1, c = -1, l = -1;
    if (!m_pGrid->GetCurrentCell(&r, &c, &l)) return;
    if (r == 0 && c >= 2) {
        m_pGrid->InsertColumnBefore(c);
    } else if (r >= 1 && c == 0 && m_bGrouped) {
        m_pGrid->InsertRowBefore(r);
        m_sources.insert(m_sources.begin() + std::min<std::size_t>(r - 1, m_sources.size()), std::vector<int>());
    } else if (r >= 1) {
        m_pGrid->InsertLineBefore(r, l);
        if (static_cast<std::size_t>(r - 1) < m_sources.size()) {
            auto& s = m_sources[r - 1];
            if (static_cast<std::size_t>(l) <= s.size()) s.insert(s.begin() + l, -1);
        }
    }
    m_pGrid->EditCell(r, c, l);
    UpdateButtonStates();
}

void CSizeTableDlg::OnDelete() {
    int r = -1, c = -1, l = -1;
    if (!m_pGrid->GetCurrentCell(&r, &c, &l)) return;
    if (r == 0) {
        if (c >= 2) m_pGrid->DeleteColumn(c);
    } else if (c == 0 && m_pGrid->GetRowCount() > 2) {
        m_pGrid->DeleteRow(r);
        if (static_cast<std::size_t>(r - 1) < m_sources.size()) m_sources.erase(m_sources.begin() + (r - 1));
    } else if (m_pGrid->GetLineCount(r) > 1) {
        m_pGrid->DeleteLine(r, l);
        if (static_cast<std::size_t>(r - 1) < m_sources.size()) {
            auto& s = m_sources[r - 1];
            if (static_cast<std::size_t>(l) < s.size()) s.erase(s.begin() + l);
        }
    }
    r = std::clamp(r, 0, m_pGrid->GetRowCount() - 1);
    l = std::clamp(l, 0, std::max(m_pGrid->GetLineCount(r) - 1, 0));
    c = std::clamp(c, 0, m_pGrid->GetColumnCount() - 1);
    m_pGrid->EditCell(r, c, l);
    UpdateButtonStates();
}

void CSizeTableDlg::OnUnit() {
    const CDisplaySettings before = Config().Display;
    CUnitDlg dialog(m_host.unitChanged, this);
    if ((m_host.runDialog ? m_host.runDialog(dialog) : dialog.exec()) != QDialog::Accepted) return;
    const CDisplaySettings& now = Config().Display;
    Button("unit")->setText(QString::fromStdString(GetUnitName(now.DisplayUnit)));
    const int units = m_pStyle ? m_pStyle->GetUnitsPerMM() : 100;
    // Every value is read in the unit it was written in and shown in the new one.
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r)
        for (int l = 0; l < m_pGrid->GetLineCount(r); ++l)
            for (int c = 2; c < m_pGrid->GetColumnCount(); ++c) {
                const std::string text = m_pGrid->GetCellText(r, c, l);
                if (text.empty()) continue;
                const int v = ParseLength(text, units, before.DisplayUnit, before.PrecisionAsDenominator,
                                          before.DisplayPrecision);
                m_pGrid->SetCellText(r, c, l, FormatLength(v, units, now.DisplayUnit, now.DisplayPrecision));
            }
    int r = -1, c = -1, l = -1;
    if (m_pGrid->GetCurrentCell(&r, &c, &l)) m_pGrid->EditCell(r, c, l);
    m_stepTexts = LoadStepTexts(m_host.stepFile, SizeEditorUnit());
    m_pGrid->viewport()->update();
}

void CSizeTableDlg::OnSetBase() {
    int r = -1, c = -1, l = -1;
    if (!m_pGrid->GetCurrentCell(&r, &c, &l) || r < 1) return;
    if (c == 0) m_pGrid->SetMarkedRow(r);
    else m_pGrid->SetMarkedLine(r, l);
    m_bBaseChosen = 1;
}

int CSizeTableDlg::StepValue() const {
    const CSizeTextUnit unit = SizeEditorUnit();
    return ParseLength(m_pStep->text().toStdString(), m_pStyle ? m_pStyle->GetUnitsPerMM() : 100, unit.unit, 0,
                       unit.precision);
}

void CSizeTableDlg::SetStepText(const std::string& text) { m_pStep->setText(QString::fromStdString(text)); }

void CSizeTableDlg::OnMenuCommand(int command) {
    if (command == kSizeTableInsert) return OnInsert();
    if (command == kSizeTableDelete) return OnDelete();
    if (command == kSizeTableBase) return OnSetBase();
    const int k = command - kSizeTableFirstStep;
    if (k < 0 || k >= 10 || k >= static_cast<int>(m_stepTexts.size())) return;
    SetStepText(m_stepTexts[k]);
    int r = -1, c = -1, l = -1;
    if (!m_pGrid->GetCurrentCell(&r, &c, &l) || r < 1) return;
    // On a group's base size the step goes between the groups.
    if (m_pGrid->GetRowCount() > 2 && l == m_pGrid->GetMarkedLine(r)) OnStepBetweenGroups();
    else OnStepWithinGroup();
}

void CSizeTableDlg::OnStepWithinGroup() {
    int r = -1, c = -1, l = -1;
    if (!m_pStyle || !m_pGrid->GetCurrentCell(&r, &c, &l) || r < 1 || c < 2) return;
    CSizeTable t = ReadTable();
    ApplyStepWithinGroup(t, r - 1, c - 2, StepValue(), m_pStyle->GetUnitsPerMM(), SizeEditorUnit());
    LoadTable(t);
    m_pGrid->EditCell(r, c, l);
}

void CSizeTableDlg::OnStepBetweenGroups() {
    int r = -1, c = -1, l = -1;
    if (!m_pStyle || !m_pGrid->GetCurrentCell(&r, &c, &l) || r < 1 || c < 2) return;
    CSizeTable t = ReadTable();
    ApplyStepBetweenGroups(t, c - 2, StepValue(), m_pStyle->GetUnitsPerMM(), SizeEditorUnit());
    LoadTable(t);
    m_pGrid->EditCell(r, c, l);
}

bool CSizeTableDlg::ImportSizeGradingFile(const std::string& path) {
    CSizeTable t;
    if (!m_pStyle || !ReadSizeGradingFile(path, m_pStyle->GetUnitsPerMM(), SizeEditorUnit(), t)) {
        if (m_host.message) m_host.message("打开的归号文件有错误!");
        return false;
    }
    for (auto& g : t.groups)
        for (auto& line : g.lines) line.colour = FindSizeColor(m_colours, line.name);
    m_bGrouped = 0;
    Button("grouped")->setEnabled(false);
    LoadTable(t);
    return true;
}

bool CSizeTableDlg::OpenFile(const std::string& path) {
    if (!m_pStyle) return false;
    CSizeTable t;
    const std::string ext = LowerExtension(path);
    bool ok = false;
    if (ext == ".xls" || ext == ".xlsx") {
        GridTextTable rows;
        std::string error;
        ok = ReadGridWorkbook(path, Config().Display.DisplayPrecision, &rows, &error) &&
             BuildSizeTableFromSheet(rows, m_colours, t);
    } else {
        ok = ReadSizeTableFile(path, m_pStyle->GetUnitsPerMM(), SizeEditorUnit(), t);
    }
    m_bBaseChosen = 0;
    if (!ok) {
        if (m_host.message) m_host.message("打开的归号文件有错误!");
        return false;
    }
    m_bGrouped = t.groups.size() > 1 ? 1 : 0;
    LoadTable(t);
    return true;
}

bool CSizeTableDlg::SaveFile(const std::string& path) {
    if (!m_pStyle) return false;
    // The blank borders are places to type, not sizes.
    CSizeTable t = ReadTable();
    DropBlankSizeLines(t);
    const std::string ext = LowerExtension(path);
    if (ext == ".xls" || ext == ".xlsx") {
        GridTextTable rows = SizeTableToSheet(t);
        std::vector<std::string> numbers;
        for (std::size_t i = 1; i <= rows.front().size(); ++i) numbers.push_back(std::to_string(i));
        rows.insert(rows.begin(), numbers);
        std::string error;
        return WriteGridWorkbook(path, rows, &error);
    }
    return WriteSizeTableFile(path, t, m_pStyle->GetUnitsPerMM(), SizeEditorUnit()) != 0;
}

void CSizeTableDlg::OnClearBlank() {
    CSizeTable t = ReadTable();
    DropBlankSizeLines(t);
    LoadTable(t);
}

void CSizeTableDlg::OnToggleGrouped() {
    m_bGrouped = m_bGrouped ? 0 : 1;
    if (!m_pStyle) return;
    LoadTable(SizeTableFromStyle(*m_pStyle, SizeEditorUnit()));
    EnsureBlankBorders();
}

void CSizeTableDlg::Reject(const CSizeTableProblem& problem) {
    if (m_host.message) m_host.message(problem.message);
    if (problem.group >= 0) m_pGrid->EditCell(problem.group + 1, problem.column >= 0 ? problem.column + 2 : 1,
                                              std::max(problem.line, 0));
    else if (problem.column >= 0) m_pGrid->EditCell(0, problem.column + 2, 0);
}

void CSizeTableDlg::accept() {
    if (!m_pStyle) return QDialog::reject();
    CSizeTable t = ReadTable();
    const CSizeTableProblem problem = ValidateSizeTable(t);
    if (!problem.Ok()) return Reject(problem);
    for (const auto& g : t.groups)
        for (const auto& line : g.lines) {
            if (line.name.empty() || line.name == kGridErrorText) continue;
            auto it = std::find_if(m_colours.begin(), m_colours.end(), [&](const CNamedColor& c) { return c.name == line.name; });
            if (it == m_colours.end()) m_colours.push_back({line.name, line.colour});
            else it->colour = line.colour;
        }
    if (m_host.saveUndo) m_host.saveUndo();
    ApplySizeTableToStyle(*m_pStyle, t, m_bBaseChosen, SizeEditorUnit());
    if (!m_host.colourFile.empty()) SaveSizeColors(m_host.colourFile, m_colours);
    QDialog::accept();
}
