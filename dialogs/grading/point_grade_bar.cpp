#include "dialogs/grading/point_grade_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QMimeData>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/grid/grid_ctrl.h"
#include "dialogs/grading/size_group_grid.h"
#include "geometry/units.h"
#include "grading/arrow_grade.h"
#include "grading/grade_clip_text.h"
#include "grading/grain_line_parallel.h"
#include "grading/shared_point_split.h"
#include "grading/point_grade_edits.h"
#include "grading/point_grade_values.h"
#include "grading/step_names.h"
#include "grading/tangent_angle.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/marks/grain_line.h"
#include "model/piece_element.h"
#include "model/pattern.h"
#include "model/style.h"
#include "settings/config_values.h"
#include "tools/base/command_ids.h"

int& GradeStepMode() {
    static int mode = kStepAbsolute;
    return mode;
}

int& GradeAllGroups() {
    static int all = 0;
    return all;
}

int& AngleGrading() {
    static int on = 0;
    return on;
}

int& GradeShowStepNames() {
    static int on = 0;
    return on;
}

int& GradeAutoSign() {
    static int on = 1;
    return on;
}

int& GradeGroupBaseOnly() {
    static int on = 0;
    return on;
}

int& GradeTangentFollow() {
    static int follow = 0;
    return follow;
}

int CGradeDialog::FoldGroupRows() { return FoldRows(true); }

int CGradeDialog::UnfoldGroupRows() { return FoldRows(false); }

int CGradeDialog::FoldRows(bool fold) {
    if (CGradeSizeLayout(Style()).GroupCount() < 2) return 0;
    m_pGrid->HideEditors();
    int done = 0;
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r) {
        if (fold ? m_pGrid->GetLineCount(r) > 1 && m_pGrid->FoldRow(r) : m_pGrid->UnfoldRow(r) != 0) done = 1;
    }
    m_pGrid->RecalcLayout();
    m_pGrid->viewport()->update();
    return done;
}


CGradeDialog::CGradeDialog(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 5);
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setIconSize(QSize(16, 16));
    layout->addWidget(m_pToolBar);
    m_pMode = new QComboBox(this);
    m_pMode->addItems({QString::fromUtf8("相对档差"), QString::fromUtf8("绝对档差"), QString::fromUtf8("从小到大")});
    m_pMode->setCurrentIndex(GradeStepMode());
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addWidget(m_pMode);
    m_pAngle = new QLineEdit("0", this);
    m_pAngle->setObjectName("angle");
    m_pAxisButton = new QPushButton(">>", this);
    m_pAxisButton->setObjectName("axis");
    row->addWidget(m_pAngle);
    row->addWidget(m_pAxisButton);
    m_pAngle->hide();
    m_pAxisButton->hide();
    connect(m_pAngle, &QLineEdit::textEdited, this, [this] { PreviewAngle(Angle()); });
    m_pAxisMenu = new QMenu(QString::fromUtf8("X轴方向"), this);
    const struct {
        int command;
        const char* text;
    } axisItems[] = {{kAxisFrontTangent, "前切线方向"},
                     {kAxisBackTangent, "后切线方向"},
                     {kAxisClockwise, "顺时针旋转90度"},
                     {kAxisAnticlockwise, "逆时针旋转90度"}};
    for (const auto& item : axisItems) {
        QAction* a = m_pAxisMenu->addAction(QString::fromUtf8(item.text));
        a->setData(item.command);
        connect(a, &QAction::triggered, this, [this, command = item.command] { OnAxisCommand(command); });
    }
    connect(m_pAxisButton, &QPushButton::clicked, this, [this] {
        m_pAxisMenu->exec(m_pAxisButton->mapToGlobal(QPoint(m_pAxisButton->width() + 1, 0)));
    });
    m_pGrid = new CGradeGrid(this, this, 201);
    m_pGrid->EnableCopyPaste(1);
    m_pGrid->EnableLineCheck(1);
    m_pGrid->EnableRowFolding(1);
    m_pGrid->setMinimumSize(150, 100);
    layout->addWidget(m_pGrid, 1);
    connect(m_pMode, &QComboBox::currentIndexChanged, this, [this](int index) {
        GradeStepMode() = std::clamp(index, 0, 2);
        UpdateGradeData(0);
        if (m_host.modeChanged) m_host.modeChanged();
    });
    connect(m_pGrid, &CGridCtrl::gridNotify, this, &CGradeDialog::OnGridNotify);
    for (QObject* o : std::initializer_list<QObject*>{this, m_pGrid, m_pGrid->viewport(), m_pGrid->TextEditor(), m_pAngle})
        o->installEventFilter(this);
}

bool CGradeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_X || key->key() == Qt::Key_Y) && mods == Qt::NoModifier) {
            PastePointValues(key->key() == Qt::Key_X, key->key() == Qt::Key_Y);
            return true;
        }
        // The keys the commands' tips name: Shift+X, Shift+Y, Shift+Q, Shift+B.
        if (mods == Qt::ShiftModifier) {
            switch (key->key()) {
            case Qt::Key_X: MakeValuesEqual(kGradeAxisX); return true;
            case Qt::Key_Y: MakeValuesEqual(kGradeAxisY); return true;
            case Qt::Key_Q: MakeValuesEqual(kGradeAxisXY); return true;
            case Qt::Key_B: ApplyUnevenValues(kGradeAxisXY); return true;
            default: break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CGradeDialog::AddCommandAction(QAction* action) {
    if (action) m_pToolBar->addAction(action);
}

void CGradeDialog::SetSelectedPoints(std::vector<CGDPoint*> points) {
    m_selection = std::move(points);
    std::erase(m_selection, nullptr);
    UpdateGradeData(0);
    if (m_host.selectionChanged) m_host.selectionChanged();
}

void CGradeDialog::ClearSelectedPoints() { SetSelectedPoints({}); }

const std::vector<CGDPoint*>& CGradeDialog::LiveSelectedPoints() {
    const CGStyle* style = Style();
    // Pointers are only compared here, never followed, until found.
    std::erase_if(m_selection, [style](const CGDPoint* point) {
        if (!style) return true;
        if (style->FindDesignElement(point) >= 0) return false;
        for (int i = 0; i < style->GetPatternCount(); ++i)
            if (style->GetPatternAt(i)->FindDesignElement(point) >= 0) return false;
        return true;
    });
    return m_selection;
}

bool CGradeDialog::IsTableOutdated() const {
    const CGStyle* style = Style();
    const std::vector<std::string> shown = SizeColumnTexts();
    return style && !GradeValueTableMatches(*m_pGrid, style, &shown);
}

std::vector<std::string> CGradeDialog::SizeColumnTexts() const {
    const CGStyle* style = Style();
    std::vector<std::string> names;
    if (!style) return names;
    for (int i = 0; i < style->GetSizeCount(); ++i) names.push_back(style->GetSize(i)->GetName());
    return GradeShowStepNames() ? GradeStepNames(CGradeSizeLayout(style), names, GradeStepMode()) : names;
}

void CGradeDialog::FillSizeNames() {
    const CGStyle* style = Style();
    if (!style) return;
    const std::vector<std::string> shown = SizeColumnTexts();
    const CGradeSizeLayout layout(style);
    for (int g = 0; g < layout.GroupCount(); ++g)
        for (int k = 0; k < layout.Group(g).count; ++k)
            SetSizeLineText(*m_pGrid, g + 1, 1, k, shown[layout.Group(g).first + k]);
}

void CGradeDialog::BuildGradeTable() {
    m_arrCopyPoints.clear();
    m_arrCopyAngles.clear();
    // A new table shows every size.
    GradeGroupBaseOnly() = 0;
    BuildGradeValueTable(*m_pGrid, Style());
}

void CGradeDialog::UpdateGradeData(int rebuild) {
    CGStyle* style = Style();
    if (!style) {
        m_bHasSelection = 0;
        return;
    }
    if (rebuild || IsTableOutdated()) BuildGradeTable();
    RefreshSizeMarks(*m_pGrid, style);
    FillSizeNames();
    m_pGrid->ClearBlock();
    if (m_pMode->currentIndex() != GradeStepMode()) {
        const QSignalBlocker block(m_pMode);
        m_pMode->setCurrentIndex(GradeStepMode());
    }
    const CGradeSizeLayout layout(style);
    if (LiveSelectedPoints().empty()) {
        m_bHasSelection = 0;
        FillValues(std::vector<CPoint>(static_cast<std::size_t>(layout.SizeCount())));
        m_pGrid->EditCell(0, 0, 0);
    } else {
        m_bHasSelection = 1;
        std::vector<CPoint> values;
        const double angle = m_selection.back()->GetParam();
        m_pAngle->setText(QString::number(AngleGrading() ? angle : 0.0, 'f', 2));
        m_dLastAngle = angle;
        ComputeSteps(m_selection.back(), GradeStepMode(), AngleGrading(), angle, layout, values);
        FillValues(values);
        // A point without an angle takes the tangent the axis follows.
        if (AngleGrading() && std::abs(Angle()) < 0.01 && GradeTangentFollow() != 0)
            OnAxisCommand(GradeTangentFollow() == 1 ? kAxisFrontTangent : kAxisBackTangent);
    }
    m_pGrid->viewport()->update();
}

double CGradeDialog::TangentAngle(const CGDPoint* point, bool back) const {
    const CGStyle* style = Style();
    CGPattern* pattern = point ? point->GetOwnerPattern() : nullptr;
    if (!style || !pattern) return 0.0;
    const int size = style->GetBaseSize();
    int inWorkArea = 0;
    CPoint offset, centre;
    double placement = 0.0;
    pattern->GetPlacement(inWorkArea, offset, centre, placement);
    // The point's curve: an outline holding it, else a grain line ending there.
    for (int k = 0; k < pattern->GetElementCount(); ++k) {
        CGPPrimitive* e = pattern->GetElementAt(k);
        CPointList line;
        bool closed = false;
        if (auto* curve = dynamic_cast<CGPCurve*>(e); curve && (e->GetType() & kOutlineOrInner) &&
                                                      curve->FindCtrlPointByPoint(point)) {
            curve->GetPoints(size, line);
            closed = true;
        } else if (auto* grain = dynamic_cast<CGPGrainLine*>(e)) {
            CGDPPrimitive *a = nullptr, *b = nullptr;
            auto* e1 = grain->GetEndElements(a, b) ? dynamic_cast<CGDPoint*>(a) : nullptr;
            auto* e2 = dynamic_cast<CGDPoint*>(b);
            if (!e1 || !e2 || (e1 != point && e2 != point)) continue;
            line = {e1->GetPosition(size), e2->GetPosition(size)};
        } else {
            continue;
        }
        return GradeTangentAngle(line, closed, point->GetPosition(size), back, style->GetUnitsPerMM(),
                                 placement * 180.0 / 3.14159265359);
    }
    return 0.0;
}

void CGradeDialog::OnAxisCommand(int command) {
    if (!Style() || LiveSelectedPoints().empty()) return;
    double angle = Angle();
    switch (command) {
    case kAxisFrontTangent:
    case kAxisBackTangent:
        GradeTangentFollow() = command == kAxisFrontTangent ? 1 : 2;
        angle = TangentAngle(m_selection.back(), command == kAxisBackTangent);
        break;
    case kAxisClockwise:
        angle -= 90;
        if (angle < -360) angle += 360;
        break;
    case kAxisAnticlockwise:
        angle += 90;
        if (angle > 360) angle -= 360;
        break;
    default: return;
    }
    m_pAngle->setText(QString::number(angle, 'f', 2));
    PreviewAngle(angle);
}

void CGradeDialog::CheckTangentFollow() {
    if (!AngleGrading() || GradeTangentFollow() == 0 || LiveSelectedPoints().empty()) return;
    const double a = Angle();
    if (std::abs(a - TangentAngle(m_selection.back(), false)) > 1.0 &&
        std::abs(a - TangentAngle(m_selection.back(), true)) > 1.0)
        GradeTangentFollow() = 0;
}

void CGradeDialog::FillValues(const std::vector<CPoint>& values) {
    const CGStyle* style = Style();
    if (!style) return;
    const CGradeSizeLayout layout(style);
    for (int g = 0; g < layout.GroupCount(); ++g)
        for (int k = 0; k < layout.Group(g).count; ++k) {
            const int i = layout.Group(g).first + k;
            CPoint v = i < static_cast<int>(values.size()) ? values[i] : CPoint();
            if (!AngleGrading()) v.y = -v.y;   // shown with y up (the turned values already are)
            if (GradeStepMode() == kStepSmallToLarge) v = -v;
            SetSizeLineText(*m_pGrid, g + 1, 2, k, GradeLengthText(v.x, style->GetUnitsPerMM()));
            SetSizeLineText(*m_pGrid, g + 1, 3, k, GradeLengthText(v.y, style->GetUnitsPerMM()));
        }
}

std::vector<CPoint> CGradeDialog::ReadTableValues() const {
    std::vector<CPoint> values;
    const CGStyle* style = Style();
    if (!style) return values;
    // Folded rows are read from the lines they keep.
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r)
        for (int l = 0; l < SizeLineCount(*m_pGrid, r); ++l) {
            CPoint v(GradeLengthValue(SizeLineText(*m_pGrid, r, 2, l), style->GetUnitsPerMM()),
                     GradeLengthValue(SizeLineText(*m_pGrid, r, 3, l), style->GetUnitsPerMM()));
            if (GradeStepMode() == kStepSmallToLarge) v = -v;
            if (!AngleGrading()) v.y = -v.y;   // back to y down
            values.push_back(v);
        }
    return values;
}

int CGradeDialog::CanEditCell(int row, int column, int line, int mode) const {
    const CGStyle* style = Style();
    if (!style || !m_bHasSelection || row < 1 || (column != 2 && column != 3)) return 0;
    const CGradeSizeLayout layout(style);
    const int g = row - 1;
    if (g >= layout.GroupCount() || line < 0 || line >= m_pGrid->GetLineCount(row)) return 0;
    // A folded row's one line is its group base.
    const int l = SizeLineOfShownLine(*m_pGrid, row, line);
    if (l < 0 || l >= layout.Group(g).count) return 0;
    if (mode == kStepSmallToLarge) return l < layout.Group(g).count - 1 ? 1 : 0;
    return g == layout.BaseGroup() && l == layout.Group(g).basePos ? 0 : 1;
}

int CGradeDialog::GradeGridStepMode() const { return GradeStepMode(); }

int CGradeDialog::AreSelectedValuesEqual(int& sameX, int& sameY) {
    const CGStyle* style = Style();
    const std::vector<CGDPoint*>& points = LiveSelectedPoints();
    if (!style || points.size() < 2) return 1;
    const CGradeSizeLayout layout(style);
    const int tolerance = std::max(1, style->GetUnitsPerMM() / 10);   // 0.1 mm
    const std::vector<CPoint> first = GetOffsetsFromBase(*points.front(), AngleGrading(), layout);
    sameX = sameY = 1;
    int all = 1;
    for (std::size_t k = 1; k < points.size(); ++k) {
        int x = 1, y = 1;
        if (!CompareOffsets(first, GetOffsetsFromBase(*points[k], AngleGrading(), layout), tolerance, x, y)) all = 0;
        sameX &= x;
        sameY &= y;
    }
    return all;
}

std::vector<std::pair<int, QString>> CGradeDialog::GradeGridCommands() const {
    return {{kGradeGridCopy, QString::fromUtf8("复制放码量")},
            {kGradeGridPasteXY, QString::fromUtf8("粘贴XY")},
            {kGradeGridPasteX, QString::fromUtf8("粘贴X")},
            {kGradeGridPasteY, QString::fromUtf8("粘贴Y")}};
}

void CGradeDialog::RunGradeGridCommand(int command) {
    // The menu's four are the tool bar's copy and paste commands.
    const int toolBarCommand = command == kGradeGridCopy      ? ID_GRADE_COPY_VALUES
                               : command == kGradeGridPasteXY ? ID_GRADE_PASTE_XY
                               : command == kGradeGridPasteX  ? ID_GRADE_PASTE_X
                               : command == kGradeGridPasteY  ? ID_GRADE_PASTE_Y
                                                              : 0;
    if (toolBarCommand) RunCommand(toolBarCommand);
}

bool CGradeDialog::ReferenceCell(int& group, int& line) const {
    int r = -1, c = -1, l = -1;
    if (m_pGrid->GetCurrentCell(&r, &c, &l) && CanEditCell(r, c, l, GradeStepMode())) {
        group = r - 1;
        line = SizeLineOfShownLine(*m_pGrid, r, l);
        return true;
    }
    for (r = 1; r < m_pGrid->GetRowCount(); ++r)
        for (l = 0; l < m_pGrid->GetLineCount(r); ++l)
            if (CanEditCell(r, 2, l, GradeStepMode())) {
                group = r - 1;
                line = SizeLineOfShownLine(*m_pGrid, r, l);
                return true;
            }
    return false;
}

// The frame of every edit: one undo step, each selected point's steps
// edited and put back, the pieces of the moved points updated.
void CGradeDialog::EditPoints(const std::function<void(CGDPoint* point, std::vector<CPoint>& steps)>& edit) {
    CGStyle* style = Style();
    if (!style) return;
    if (LiveSelectedPoints().empty()) return UpdateGradeData(0);
    const CGradeSizeLayout layout(style);
    if (m_host.saveUndo) m_host.saveUndo();
    SplitSharedGradePoints(*style, m_selection);
    const int mode = GradeStepMode();
    for (CGDPoint* point : m_selection) {
        std::vector<CPoint> steps;
        if (!ComputeSteps(point, mode, AngleGrading(), Angle(), layout, steps)) continue;
        edit(point, steps);
        ValuesToAbsolute(mode, steps, layout);
        const std::vector<int> moved = ApplyAbsoluteValues(point, steps, mode, AngleGrading(), Angle(), layout);
        if (moved.empty()) continue;
        if (CGPattern* pattern = point->GetOwnerPattern()) {
            for (int size : moved) pattern->OnDesignElementChangedForSize(size, point);
        } else {
            style->OnDesignElementChanged(point);
        }
    }
    KeepGrainLinesParallel(*style, m_selection);
    UpdateGradeData(0);
    if (m_host.changed) m_host.changed();
}

void CGradeDialog::NegateOrZero(int operation) {
    int r = -1, c = -1, l = -1;
    const bool current = m_pGrid->GetCurrentCell(&r, &c, &l) && r >= 1;
    const int group = GradeAllGroups() || !current ? -1 : r - 1;
    const CGradeSizeLayout layout(Style());
    EditPoints([&](CGDPoint*, std::vector<CPoint>& steps) { NegateOrZeroSteps(steps, operation, group, layout); });
}

void CGradeDialog::MakeValuesEqual(int which) {
    int g = -1, l = -1;
    if (!Style() || m_selection.empty() || !ReferenceCell(g, l)) return;
    MakeValuesEqualFrom(which, g, l);
}

bool CGradeDialog::TypedReferenceCell(int& group, int& line) const {
    const CGStyle* style = Style();
    if (!style) return false;
    const CGradeSizeLayout layout(style);
    const int size = ArrowNeighbourSize(layout, 1);
    for (int g = 0; g < layout.GroupCount(); ++g) {
        const int l = size - layout.Group(g).first;
        if (l >= 0 && l < layout.Group(g).count && !IsSizeRowFolded(*m_pGrid, g + 1) &&
            CanEditCell(g + 1, 2, l, GradeStepMode())) {
            group = g;
            line = l;
            return true;
        }
    }
    return ReferenceCell(group, line);
}

void CGradeDialog::SetReferenceCellText(int isX, const std::string& text) {
    int g = -1, l = -1;
    if (!TypedReferenceCell(g, l)) return;
    SetSizeLineText(*m_pGrid, g + 1, isX ? 2 : 3, l, text);
    m_pGrid->viewport()->update();
}

void CGradeDialog::MakeEqualFromReference(int which) {
    int g = -1, l = -1;
    if (!Style() || m_selection.empty() || !TypedReferenceCell(g, l)) return;
    MakeValuesEqualFrom(which, g, l);
}

void CGradeDialog::MakeValuesEqualFrom(int which, int g, int l) {
    const CGradeSizeLayout layout(Style());
    const std::vector<CPoint> table = ReadTableValues();
    const int index = layout.Group(g).first + l;
    if (static_cast<int>(table.size()) != layout.SizeCount()) return;
    const CPoint reference = table[index];
    EditPoints([&](CGDPoint* point, std::vector<CPoint>& steps) {
        EqualizeSteps(steps, GradeStepMode(), g, l, which, reference, GradeAllGroups(), layout,
                      GradeAutoSign() ? SignChooser(point, g, l, which) : std::function<CPoint(CPoint)>());
    });
    CheckTangentFollow();
}

std::function<CPoint(CPoint)> CGradeDialog::SignChooser(const CGDPoint* point, int g, int l, int which) const {
    const CGradeSizeLayout layout(Style());
    CGPattern* pattern = point ? point->GetOwnerPattern() : nullptr;
    if (!pattern || g < 0 || g >= layout.GroupCount()) return {};
    // The size the signs are judged in: the base size for a group base,
    // else the reference group's base.
    const int size = l == layout.Group(g).basePos ? layout.BaseSize() : layout.Group(g).GroupBase();
    CGPPrimitive* element = nullptr;
    auto* outline = pattern->FindSizeElementByType(size, kOutline, element) ? dynamic_cast<CGPCurve*>(element) : nullptr;
    if (!outline || outline->GetCtrlPointCount() == 0) return [](CPoint r) { return r; };
    CRect box;
    bool first = true;
    for (int i = 0; i < outline->GetCtrlPointCount(); ++i) {
        const CGPCtrlPoint* cp = outline->GetCtrlPointByIndex(i);
        if (!cp || !cp->m_pPoint) continue;
        const CPoint p = cp->m_pPoint->GetPosition(size);
        if (first) box = CRect(p.x, p.y, p.x, p.y);
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
        first = false;
    }
    const CPoint centre(RoundToInt((box.left + box.right) / 2.0), RoundToInt((box.top + box.bottom) / 2.0));
    const CPoint p0 = point->GetPosition(size);
    const int angleFlag = AngleGrading();
    const double angle = Angle();
    return [=](CPoint r) { return ChooseStepSign(r, which, p0, centre, angleFlag, angle); };
}

void CGradeDialog::ApplyUnevenValues(int which) {
    const CGradeSizeLayout layout(Style());
    const std::vector<CPoint> table = ReadTableValues();
    if (!Style() || m_selection.empty() || static_cast<int>(table.size()) != layout.SizeCount()) return;
    if (!GradeAutoSign()) {
        EditPoints([&](CGDPoint*, std::vector<CPoint>& steps) { TakeTypedSteps(steps, table, which); });
        return CheckTangentFollow();
    }
    // The signs come from the equal rule, the magnitudes from the table.
    int g = -1, l = -1;
    if (!ReferenceCell(g, l)) return;
    const CPoint reference = TypedSignReference(table, which, g, l, layout);
    EditPoints([&](CGDPoint* point, std::vector<CPoint>& steps) {
        EqualizeSteps(steps, GradeStepMode(), g, l, which, reference, GradeAllGroups(), layout,
                      SignChooser(point, g, l, which));
        TakeTypedMagnitudes(steps, table, which, g, l, layout);
    });
    CheckTangentFollow();
}

void CGradeDialog::CopyGradeValues() {
    m_arrCopyPoints.clear();
    m_arrCopyAngles.clear();
    CGStyle* style = Style();
    if (!style || LiveSelectedPoints().empty()) return UpdateGradeData(0);
    const CGradeSizeLayout layout(style);
    for (CGDPoint* point : m_selection) {
        std::vector<CPoint> steps;
        if (ComputeSteps(point, GradeStepMode(), AngleGrading(), Angle(), layout, steps)) {
            ValuesToAbsolute(GradeStepMode(), steps, layout);
            m_arrCopyPoints.push_back(steps);
            m_arrCopyAngles.push_back(point->GetParam());
        } else {
            m_arrCopyPoints.emplace_back(static_cast<std::size_t>(layout.SizeCount()));
            m_arrCopyAngles.push_back(0.0);
        }
    }
    const std::string text = WriteGradeClipText(GradeClipStyleToken(style), style->GetUnitsPerMM(),
                                                style->GetBaseSize(), style->GetSizeCount(), m_arrCopyPoints,
                                                m_arrCopyAngles);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kGradeClipFormat), QByteArray::fromStdString(text));
    QApplication::clipboard()->setMimeData(data);
}

bool CGradeDialog::CanPaste() const {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return (data && data->hasFormat(QString::fromLatin1(kGradeClipFormat))) ||
           (!m_arrCopyPoints.empty() && m_arrCopyPoints.size() == m_arrCopyAngles.size());
}

void CGradeDialog::PastePointValues(bool pasteX, bool pasteY) {
    CGStyle* style = Style();
    if ((!pasteX && !pasteY) || !style || LiveSelectedPoints().empty()) return;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasFormat(QString::fromLatin1(kGradeClipFormat))) {
        const QByteArray bytes = data->data(QString::fromLatin1(kGradeClipFormat));
        ReadGradeClipText(bytes.toStdString(), style->GetSizeCount(), style->GetBaseSize(), style->GetUnitsPerMM(),
                          m_arrCopyPoints, m_arrCopyAngles);
    }
    if (m_arrCopyPoints.empty()) return;
    const CGradeSizeLayout layout(style);
    const int mode = GradeStepMode();
    if (m_host.saveUndo) m_host.saveUndo();
    SplitSharedGradePoints(*style, m_selection);
    std::size_t k = 0;
    std::vector<CPoint> source;
    for (CGDPoint* point : m_selection) {
        if (k < m_arrCopyPoints.size()) source = m_arrCopyPoints[k];
        ++k;
        std::vector<CPoint> current;
        if (static_cast<int>(source.size()) != layout.SizeCount() || !ComputeSteps(point, mode, AngleGrading(), Angle(), layout, current))
            continue;
        ValuesToAbsolute(mode, current, layout);
        source[layout.BaseSize()] = CPoint();
        for (std::size_t i = 0; i < current.size(); ++i) {
            if (pasteX) current[i].x = source[i].x;
            if (pasteY) current[i].y = source[i].y;
        }
        const std::vector<int> moved = ApplyAbsoluteValues(point, current, mode, AngleGrading(), Angle(), layout);
        if (CGPattern* pattern = point->GetOwnerPattern())
            for (int size : moved) pattern->OnDesignElementChangedForSize(size, point);
    }
    KeepGrainLinesParallel(*style, m_selection);
    CheckTangentFollow();
    UpdateGradeData(0);
    if (m_host.changed) m_host.changed();
}

double CGradeDialog::Angle() const { return std::atof(m_pAngle->text().toStdString().c_str()); }

void CGradeDialog::SetAngleGrading(int on) {
    AngleGrading() = on ? 1 : 0;
    m_pAngle->setVisible(on);
    m_pAxisButton->setVisible(on);
    if (!on) m_pAngle->setText("0");
    UpdateGradeData(0);
}

void CGradeDialog::PreviewAngle(double angle) {
    if (LiveSelectedPoints().empty() || std::abs(angle - m_dLastAngle) < 0.01 || !std::isfinite(angle)) return;
    const CGradeSizeLayout layout(Style());
    std::vector<CPoint> values;
    ComputeSteps(m_selection.back(), GradeStepMode(), AngleGrading(), angle, layout, values);
    m_dLastAngle = angle;
    FillValues(values);
    m_pGrid->viewport()->update();
}

void CGradeDialog::TurnAxis(int degrees) { OnAxisCommand(degrees < 0 ? kAxisClockwise : kAxisAnticlockwise); }

bool CGradeDialog::RunCommand(int command) {
    switch (command) {
    case ID_GRADE_COPY_VALUES: CopyGradeValues(); break;
    case ID_GRADE_PASTE_XY: PastePointValues(true, true); break;
    case ID_GRADE_PASTE_X: PastePointValues(true, false); break;
    case ID_GRADE_PASTE_Y: PastePointValues(false, true); break;
    case ID_GRADE_NEGATE_X: NegateOrZero(kNegateX); break;
    case ID_GRADE_NEGATE_Y: NegateOrZero(kNegateY); break;
    case ID_GRADE_NEGATE_XY: NegateOrZero(kNegateXY); break;
    case ID_GRADE_ZERO_X: NegateOrZero(kZeroX); break;
    case ID_GRADE_ZERO_Y: NegateOrZero(kZeroY); break;
    case ID_GRADE_EQUAL_X: MakeValuesEqual(kGradeAxisX); break;
    case ID_GRADE_EQUAL_Y: MakeValuesEqual(kGradeAxisY); break;
    case ID_GRADE_EQUAL_XY: MakeValuesEqual(kGradeAxisXY); break;
    case ID_GRADE_UNEVEN_X: ApplyUnevenValues(kGradeAxisX); break;
    case ID_GRADE_UNEVEN_Y: ApplyUnevenValues(kGradeAxisY); break;
    case ID_GRADE_UNEVEN_XY: ApplyUnevenValues(kGradeAxisXY); break;
    case ID_GRADE_ALL_GROUPS: GradeAllGroups() = GradeAllGroups() ? 0 : 1; break;
    case ID_GRADE_AUTO_SIGN: GradeAutoSign() = GradeAutoSign() ? 0 : 1; break;
    case ID_GRADE_BASE_ONLY:
        if (GradeGroupBaseOnly()) {
            if (UnfoldGroupRows()) GradeGroupBaseOnly() = 0;
        } else if (FoldGroupRows()) {
            GradeGroupBaseOnly() = 1;
        }
        m_pGrid->HideEditors();
        break;
    case ID_GRADE_ANGLE: SetAngleGrading(AngleGrading() ? 0 : 1); break;
    case ID_GRADE_STEP_NAMES:
        GradeShowStepNames() = GradeShowStepNames() ? 0 : 1;
        UpdateGradeData(0);
        break;
    default: return false;
    }
    return true;
}

void CGradeDialog::OnGridNotify(int message, qlonglong wParam, qlonglong lParam) {
    int row = -1, line = -1;
    if (ApplySizeMarkNotify(*m_pGrid, Style(), message, wParam, lParam, row, line) >= 0) {
        const auto& tell = message == kGridMsgLineColor ? m_host.sizeColourChanged : m_host.sizeShownChanged;
        if (tell) tell(row, line);
        return;
    }
    if (message != kGridMsgCellChanged) return;
    // A cell that takes no value in this step mode stays "0".
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r)
        for (int l = 0; l < m_pGrid->GetLineCount(r); ++l)
            for (int c = 2; c <= 3; ++c)
                if (!CanEditCell(r, c, l, GradeStepMode()) && m_pGrid->GetCellText(r, c, l) != "0")
                    m_pGrid->SetCellText(r, c, l, "0");
}
