#include "dialogs/grading/line_grade_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/grid/grid_ctrl.h"
#include "controls/grid_model/grid_row.h"
#include "dialogs/grading/point_grade_bar.h"
#include "dialogs/grading/size_group_grid.h"
#include "grading/line_grade_clip_text.h"
#include "grading/point_grade_values.h"
#include "model/grade_records.h"
#include "model/pattern.h"
#include "model/style.h"
#include "settings/config_values.h"
#include "tools/base/command_ids.h"

namespace {

constexpr COLORREF kLineGradeGrey = 0x808080;
constexpr COLORREF kLineGradeWhite = 0xFFFFFF;

CLineGradeEditRules LineGradeRules() {
    CLineGradeEditRules rules;
    rules.equalQ = Config().LineGradeEqualQ;
    rules.evenSteps = Config().LineGradeEvenSizes;
    rules.allGroups = GradeAllGroups();
    return rules;
}

void ToggleLineGradeSetting(int& setting) { setting = setting ? 0 : 1; }

}  // namespace

CLineGradeBar::CLineGradeBar(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 5);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setIconSize(QSize(16, 15));
    top->addWidget(m_pToolBar, 1);
    m_pMode = new QComboBox(this);
    m_pMode->setObjectName("stepMode");
    m_pMode->addItems({QString::fromUtf8("相对档差"), QString::fromUtf8("绝对档差")});
    m_nStepMode = GradeStepMode() == kStepAbsolute ? 1 : 0;
    m_pMode->setCurrentIndex(m_nStepMode);
    top->addWidget(m_pMode);
    m_pGrid = new CGridCtrl(this, 201);
    m_pGrid->setMinimumSize(200, 160);
    layout->addWidget(m_pGrid, 1);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    m_pApply = new QPushButton(QString::fromUtf8("应用(&A)"), this);
    m_pApply->setObjectName("apply");
    m_pGrade = new QPushButton(QString::fromUtf8("放码(&G)"), this);
    m_pGrade->setObjectName("grade");
    // Grading needs a host that can grade (the line grading tool).
    m_pGrade->setEnabled(false);
    buttons->addWidget(m_pApply);
    buttons->addStretch(1);
    buttons->addWidget(m_pGrade);
    connect(m_pApply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(m_pGrade, &QPushButton::clicked, this, [this] { Grade(); });
    connect(m_pMode, &QComboBox::activated, this, [this](int index) {
        if (index == m_nStepMode) return;
        m_nStepMode = index == 1 ? 1 : 0;
        m_pGrid->HideEditors();
        FillTable();
        GradeStepMode() = m_nStepMode == 1 ? kStepAbsolute : kStepRelative;
        if (m_host.modeChanged) m_host.modeChanged();
    });
    connect(m_pGrid, &CGridCtrl::gridNotify, this, &CLineGradeBar::OnGridNotify);
}

void CLineGradeBar::SetHost(CLineGradeBarHost host) {
    m_host = std::move(host);
    m_pGrade->setEnabled(static_cast<bool>(m_host.gradePatterns));
}

void CLineGradeBar::AddCommandAction(QAction* action) {
    if (action) m_pToolBar->addAction(action);
}

void CLineGradeBar::SetStepMode(int mode) {
    const int m = mode == 1 ? 1 : 0;
    if (m == m_nStepMode) return;
    m_nStepMode = m;
    const QSignalBlocker block(m_pMode);
    m_pMode->setCurrentIndex(m);
    m_pGrid->HideEditors();
    FillTable();
}

std::vector<CGLineGrade*> CLineGradeBar::SelectedLines() const {
    std::vector<CGLineGrade*> lines = m_host.selectedLines ? m_host.selectedLines() : std::vector<CGLineGrade*>();
    std::erase(lines, nullptr);
    return lines;
}

int CLineGradeBar::SizeOfLine(int row, int line) const {
    const CGradeSizeLayout layout(Style());
    const int g = row - 1;
    if (g < 0 || g >= layout.GroupCount()) return -1;
    if (IsSizeRowFolded(*m_pGrid, row)) return layout.Group(g).GroupBase();
    return line >= 0 && line < layout.Group(g).count ? layout.Group(g).first + line : -1;
}

void CLineGradeBar::BuildGrid() {
    const CGStyle* style = Style();
    if (!style) return;
    const CGradeSizeLayout layout(style);
    m_pGrid->EnableLineCheck(1);
    CSizeGridShape shape;
    for (int g = 0; g < layout.GroupCount(); ++g) {
        shape.lines.push_back(layout.Group(g).count);
        shape.markedLines.push_back(layout.Group(g).basePos);
    }
    if (shape.lines.empty()) shape.lines.push_back(1);
    shape.markedGroup = layout.BaseGroup();
    shape.columns = 5;
    LayOutSizeGroups(*m_pGrid, shape, layout.GroupCount() <= 1 ? 107 : 105);
    m_pGrid->SetCellText(0, 1, 0, "号型");
    m_pGrid->SetCellText(0, 2, 0, "q1");
    m_pGrid->SetCellText(0, 3, 0, "q2");
    m_pGrid->SetCellText(0, 4, 0, "q3");
    for (int c = 2; c <= 4; ++c) m_pGrid->SetHeaderEditType(c, kGridEditNone);
    for (int c = 0; c < 5; ++c) m_pGrid->SetColumnWidth(c, 52);
    for (int g = 0; g < layout.GroupCount(); ++g) {
        const CGradeSizeGroup& grp = layout.Group(g);
        m_pGrid->SetCellText(g + 1, 0, 0, style->GetSize(grp.first)->GetGroupName());
        for (int k = 0; k < grp.count; ++k) {
            const CGSizeItem* item = style->GetSize(grp.first + k);
            m_pGrid->SetCellText(g + 1, 1, k, item->GetName());
            m_pGrid->SetLineData(g + 1, k, item->GetColor());
            m_pGrid->SetLineCheck(g + 1, k, item->IsShown());
        }
    }
    m_pGrid->HideEditors();
    m_pGrid->EnableCopyPaste(1);
    EnableTable(false);
}

void CLineGradeBar::RebuildGrid() {
    BuildGrid();
    UpdateGradeData();
}

void CLineGradeBar::UpdateGradeData() {
    const CGStyle* style = Style();
    if (!style) {
        m_table.Clear();
        EnableTable(false);
        return;
    }
    if (!GradeValueTableMatches(*m_pGrid, style)) {
        BuildGrid();
    } else {
        // Colours and shown marks follow the sizes without a rebuild.
        RefreshSizeMarks(*m_pGrid, style);
    }
    const std::vector<CGLineGrade*> lines = SelectedLines();
    if (lines.empty()) {
        m_table.Clear();
    } else {
        m_table.Load(lines.front()->GetSizeValues(), CGradeSizeLayout(style));
    }
    m_pGrid->HideEditors();
    FillTable();
}

void CLineGradeBar::EnableTable(bool enable) {
    const CGStyle* style = Style();
    const CGradeSizeLayout layout(style);
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r) {
        CGridRow* row = m_pGrid->GetRow(r);
        for (int l = 0; row && l < m_pGrid->GetLineCount(r); ++l) {
            const bool base = SizeOfLine(r, l) == layout.BaseSize();
            m_pGrid->SetLineColors(r, l, 0, enable && !base ? kLineGradeWhite : kLineGradeGrey);
            for (int c = 2; c <= 4; ++c) {
                if (!enable) m_pGrid->SetCellText(r, c, l, "");
                // The base size's amounts are 0 by definition: never typed.
                if (CGridCell* cell = row->Cell(c, l)) cell->SetEditType(enable && !base ? kGridEditText : kGridEditNone);
            }
        }
    }
    if (!enable) m_pGrid->HideEditors();
    m_bTableEnabled = enable;
    m_pGrid->viewport()->update();
}

void CLineGradeBar::FillTable() {
    const CGStyle* style = Style();
    if (!style || m_table.IsEmpty()) return EnableTable(false);
    if (!m_bTableEnabled) EnableTable(true);
    const CGradeSizeLayout layout(style);
    if (static_cast<int>(m_table.Values(0).size()) != layout.SizeCount()) return EnableTable(false);
    for (int g = 0; g < layout.GroupCount(); ++g)
        for (int k = 0; k < layout.Group(g).count; ++k) {
            const int i = layout.Group(g).first + k;
            for (int q = 0; q < 3; ++q)
                m_pGrid->SetCellText(g + 1, q + 2, k,
                                     GradeLengthText(m_table.Column(q, m_nStepMode)[i], style->GetUnitsPerMM()));
        }
    m_pGrid->viewport()->update();
}

bool CLineGradeBar::ReadTable() {
    const CGStyle* style = Style();
    if (!style) return false;
    const CGradeSizeLayout layout(style);
    int lines = 0;
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r) lines += m_pGrid->GetLineCount(r);
    if (lines != layout.SizeCount() || layout.GroupCount() != m_pGrid->GetRowCount() - 1) return false;
    std::array<std::vector<int>, 3> columns;
    for (int g = 0; g < layout.GroupCount(); ++g)
        for (int k = 0; k < layout.Group(g).count; ++k)
            for (int q = 0; q < 3; ++q)
                columns[q].push_back(GradeLengthValue(m_pGrid->GetCellText(g + 1, q + 2, k), style->GetUnitsPerMM()));
    return m_table.SetColumns(columns, m_nStepMode, layout);
}

void CLineGradeBar::OnGridNotify(int message, qlonglong wParam, qlonglong lParam) {
    const int lo = static_cast<int>(wParam & 0xFFFF), hi = static_cast<int>((wParam >> 16) & 0xFFFF);
    switch (message) {
    case kGridMsgCellChanged: OnCellEdited(); break;
    case kGridMsgCellFilled: OnCellFilled(static_cast<int>(lParam & 0xFFFF), lo, hi); break;
    case kGridMsgLineColor:
    case kGridMsgCheckToggled: {
        // A colour is part of the style and undone with it; which sizes
        // are shown is not.
        if (message == kGridMsgLineColor && m_host.saveUndo) m_host.saveUndo();
        int row = -1, line = -1;
        if (ApplySizeMarkNotify(*m_pGrid, Style(), message, wParam, lParam, row, line) < 0) break;
        const auto& tell = message == kGridMsgLineColor ? m_host.sizeColourChanged : m_host.sizeShownChanged;
        if (tell) tell(row, line);
        break;
    }
    default: break;
    }
}

void CLineGradeBar::OnCellEdited() {
    const CGStyle* style = Style();
    int r = -1, c = -1, l = -1;
    if (!style || !m_pGrid->GetCurrentCell(&r, &c, &l) || c < 2 || c > 4 || r < 1) return;
    const CGradeSizeLayout layout(style);
    const int size = SizeOfLine(r, l);
    if (size < 0 || size == layout.BaseSize()) return;
    const std::string text = m_pGrid->GetCellText(r, c, l);
    const int amount = GradeLengthValue(text, style->GetUnitsPerMM());
    const CLineGradeEditRules rules = LineGradeRules();
    const int g = r - 1;
    if (!m_table.EditCell(c - 2, g, size - layout.Group(g).first, amount, m_nStepMode, rules, layout)) return;
    if (rules.equalQ || rules.evenSteps) FillTable();
    if (rules.equalQ)
        for (int other = 2; other <= 4; ++other)
            if (other != c) m_pGrid->SetCellText(r, other, l, text);
    m_pGrid->viewport()->update();
}

void CLineGradeBar::OnCellFilled(int row, int column, int line) {
    if (column < 2 || column > 4) return;
    m_pGrid->EditCell(row, column, line);
    m_pGrid->HideEditors();
    if (ReadTable() && Config().LineGradeEqualQ) {
        const int size = SizeOfLine(row, line);
        m_table.CopySizeToOtherColumns(column - 2, size);
        const std::string text = m_pGrid->GetCellText(row, column, line);
        for (int other = 2; other <= 4; ++other)
            if (other != column) m_pGrid->SetCellText(row, other, line, text);
    }
    m_pGrid->viewport()->update();
}

bool CLineGradeBar::CanCopy() const { return Style() && m_bTableEnabled && !m_table.IsEmpty(); }

bool CLineGradeBar::CanPaste() const {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return Style() && m_bTableEnabled && data && data->hasFormat(QString::fromLatin1(kLineGradeClipFormat));
}

void CLineGradeBar::CopyValues() {
    const CGStyle* style = Style();
    if (!style || m_table.IsEmpty() || static_cast<int>(m_table.Values(0).size()) != style->GetSizeCount()) return;
    std::vector<CLineGradeQ> values(m_table.Values(0).size());
    for (std::size_t i = 0; i < values.size(); ++i)
        for (int q = 0; q < 3; ++q) values[i][q] = m_table.Values(q)[i];
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kLineGradeClipFormat),
                  QByteArray::fromStdString(WriteLineGradeClipText(style->GetUnitsPerMM(), style->GetBaseSize(), values)));
    QApplication::clipboard()->setMimeData(data);
}

void CLineGradeBar::PasteValues() {
    const CGStyle* style = Style();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!style || !data || !data->hasFormat(QString::fromLatin1(kLineGradeClipFormat))) return;
    std::vector<CLineGradeQ> values;
    const QByteArray bytes = data->data(QString::fromLatin1(kLineGradeClipFormat));
    if (!ReadLineGradeClipText(bytes.toStdString(), style->GetSizeCount(), style->GetBaseSize(),
                               style->GetUnitsPerMM(), values))
        return;
    if (!m_table.SetValues(values, CGradeSizeLayout(style))) return;
    m_pGrid->HideEditors();
    FillTable();
}

void CLineGradeBar::Apply() {
    CGStyle* style = Style();
    std::vector<CGLineGrade*> lines = SelectedLines();
    if (!style || lines.empty()) return;
    if (Config().LineGradeAllLines && Config().ShowPatternPieces) {
        for (int i = 0; i < style->GetPatternCount(); ++i) {
            CGPattern* p = style->GetPatternAt(i);
            if (!p->IsInWorkArea() || p->IsLinkedTwin()) continue;
            for (int k = 0; k < p->GetLineGradeCount(); ++k) {
                CGLineGrade* line = p->GetLineGradeAt(k);
                if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
            }
        }
    }
    ReadTable();
    if (m_table.IsEmpty()) return;
    if (m_host.saveUndo) m_host.saveUndo();
    const std::vector<CPointKind> values = m_table.SizeValues();
    for (CGLineGrade* line : lines) line->Set(line->GetPoints(), values, line->GetMode());
    UpdateGradeData();
    if (m_host.changed) m_host.changed();
}

void CLineGradeBar::Grade() {
    Apply();
    if (m_host.gradePatterns) m_host.gradePatterns();
}

bool CLineGradeBar::RunCommand(int command) {
    switch (command) {
    case ID_LINE_GRADE_COPY: CopyValues(); break;
    case ID_LINE_GRADE_PASTE: PasteValues(); break;
    case ID_LINE_GRADE_EQUAL_Q: ToggleLineGradeSetting(Config().LineGradeEqualQ); break;
    case ID_LINE_GRADE_ALL_LINES: ToggleLineGradeSetting(Config().LineGradeAllLines); break;
    case ID_LINE_GRADE_EVEN: ToggleLineGradeSetting(Config().LineGradeEvenSizes); break;
    case ID_LINE_GRADE_ALL_PATTERNS: ToggleLineGradeSetting(Config().LineGradeAllPatterns); break;
    case ID_LINE_GRADE_SHOW_LINES:
        ToggleLineGradeSetting(Config().ShowGradingLines);
        if (m_host.changed) m_host.changed();
        break;
    case ID_LINE_GRADE_ALL_GROUPS: {
        const CGStyle* style = Style();
        if (style && CGradeSizeLayout(style).GroupCount() > 1) GradeAllGroups() = GradeAllGroups() ? 0 : 1;
        break;
    }
    default: return false;
    }
    return true;
}
