#include "dialogs/grading/arrow_grade_bar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "controls/grid/grid_ctrl.h"
#include "dialogs/grading/custom_step_dialog.h"
#include "dialogs/grading/size_group_grid.h"
#include "geometry/units.h"
#include "grading/arrow_grade.h"
#include "grading/grade_arithmetic.h"
#include "grading/point_grade_values.h"
#include "grading/shared_point_split.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"
#include "settings/config_values.h"

namespace {

// The point takes its new positions (every size but the base size) and its
// piece follows each size that moved.
void SetArrowGradedPositions(CGDPoint* point, const std::vector<CPoint>& pos, const std::vector<CPoint>& moved,
                             const CGradeSizeLayout& layout) {
    if (moved.size() != pos.size()) return;
    for (int i = 0; i < static_cast<int>(moved.size()); ++i) {
        if (i == layout.BaseSize() || moved[i] == pos[i]) continue;
        point->SetPosition(i, moved[i]);
        if (CGPattern* pattern = point->GetOwnerPattern()) pattern->OnDesignElementChangedForSize(i, point);
    }
}

}  // namespace

std::vector<std::string>& ArrowFractionSteps() {
    static std::vector<std::string> steps = {"1/8", "1/16", "1/32", "1/64"};
    return steps;
}

std::vector<std::string>& ArrowDecimalSteps() {
    static std::vector<std::string> steps = {"2", "1", "0.5", "0.1"};
    return steps;
}

namespace {

int& ArrowStepIndex(bool fraction) {
    static int fractionIndex = 0, decimalIndex = 0;
    return fraction ? fractionIndex : decimalIndex;
}

bool ArrowUnitIsFraction() { return Config().Display.DisplayUnit == geometry_units::kInchFraction; }

}  // namespace

CArrowGradeDlg::CArrowGradeDlg(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QString::fromUtf8("按方向键放码"));
    auto* outer = new QHBoxLayout(this);
    auto* left = new QGridLayout;
    outer->addLayout(left);
    m_pX = new QLineEdit(this);
    m_pY = new QLineEdit(this);
    m_pX->setObjectName("x");
    m_pY->setObjectName("y");
    left->addWidget(m_pX, 0, 0, 1, 3);
    left->addWidget(m_pY, 1, 0, 1, 3);
    auto arrow = [this, left](const char* name, const char* text, int direction, int row, int column) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, direction] { OnArrow(direction); });
        left->addWidget(b, row, column);
    };
    arrow("up", "上", kArrowUp, 2, 1);
    arrow("left", "左", kArrowLeft, 3, 0);
    arrow("right", "右", kArrowRight, 3, 2);
    arrow("down", "下", kArrowDown, 4, 1);
    m_pStepButton = new QPushButton(this);
    m_pStepButton->setObjectName("step");
    m_pStepButton->setStyleSheet("color: rgb(255, 0, 0); font-weight: bold;");
    left->addWidget(m_pStepButton, 3, 1);
    connect(m_pStepButton, &QPushButton::clicked, this, &CArrowGradeDlg::NextStep);
    m_pSteps = new QComboBox(this);
    left->addWidget(m_pSteps, 5, 0, 1, 3);
    connect(m_pSteps, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) return;
        if (index == m_pSteps->count() - 1) return EditOwnSteps();   // "..."
        ArrowStepIndex(ArrowUnitIsFraction()) = index;
        m_pStepButton->setText(m_pSteps->currentText());
    });
    m_pMode = new QComboBox(this);
    m_pMode->addItems({QString::fromUtf8("相对档差"), QString::fromUtf8("绝对档差")});
    left->addWidget(m_pMode, 6, 0, 1, 3);
    connect(m_pMode, &QComboBox::activated, this, [this](int index) {
        if (index == (GradeStepMode() == kStepAbsolute ? 1 : 0)) return;
        GradeStepMode() = index == 1 ? kStepAbsolute : kStepRelative;
        UpdateGradeData(0);
        if (m_host.modeChanged) m_host.modeChanged();
    });
    m_pEven = new QCheckBox(QString::fromUtf8("均码"), this);
    m_pEven->setChecked(true);
    left->addWidget(m_pEven, 7, 0, 1, 3);
    m_pGrid = new CGridCtrl(this, 201);
    m_pGrid->EnableLineCheck(1);
    m_pGrid->EnableCopyPaste(1);
    m_pGrid->setMinimumSize(150, 100);
    outer->addWidget(m_pGrid, 1);
    connect(m_pGrid, &CGridCtrl::gridNotify, this, [this](int message, qlonglong wParam, qlonglong lParam) {
        int row = -1, line = -1;
        if (ApplySizeMarkNotify(*m_pGrid, Style(), message, wParam, lParam, row, line) < 0) return;
        const auto& tell = message == kGridMsgLineColor ? m_host.sizeColourChanged : m_host.sizeShownChanged;
        if (tell) tell(row, line);
    });
    connect(m_pX, &QLineEdit::textEdited, this, [this] { m_xEdited = true; });
    connect(m_pY, &QLineEdit::textEdited, this, [this] { m_yEdited = true; });
    connect(m_pX, &QLineEdit::returnPressed, this, &CArrowGradeDlg::ApplyTypedXY);
    connect(m_pY, &QLineEdit::returnPressed, this, &CArrowGradeDlg::ApplyTypedXY);
    FillStepList();
}

void CArrowGradeDlg::FillStepList() {
    const bool fraction = ArrowUnitIsFraction();
    const auto& steps = fraction ? ArrowFractionSteps() : ArrowDecimalSteps();
    const QSignalBlocker block(m_pSteps);
    m_pSteps->clear();
    for (const auto& s : steps) m_pSteps->addItem(QString::fromStdString(s));
    m_pSteps->addItem("...");
    int& index = ArrowStepIndex(fraction);
    if (index < 0 || index >= m_pSteps->count() - 1) index = 0;
    m_pSteps->setCurrentIndex(index);
    m_pStepButton->setText(m_pSteps->currentText());
}

void CArrowGradeDlg::NextStep() {
    // "..." is never reached this way.
    const int steps = m_pSteps->count() - 1;
    if (steps <= 0) return;
    const int next = (m_pSteps->currentIndex() + 1) % steps;
    m_pSteps->setCurrentIndex(next);
    ArrowStepIndex(ArrowUnitIsFraction()) = next;
    m_pStepButton->setText(m_pSteps->currentText());
}

void CArrowGradeDlg::EditOwnSteps() {
    const bool fraction = ArrowUnitIsFraction();
    std::vector<std::string>& steps = fraction ? ArrowFractionSteps() : ArrowDecimalSteps();
    const int fixed = std::min<int>(4, static_cast<int>(steps.size()));
    const int units = Style() ? Style()->GetUnitsPerMM() : 100;
    CCustomStepDlg dialog(std::vector<std::string>(steps.begin(), steps.begin() + fixed),
                          std::vector<std::string>(steps.begin() + fixed, steps.end()),
                          [units](const std::string& text) { return GradeLengthValue(text, units); }, this);
    const int result = m_host.runDialog ? m_host.runDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted) {
        // Nothing is stored; the list leaves "..." for its first entry.
        const QSignalBlocker block(m_pSteps);
        m_pSteps->setCurrentIndex(0);
        m_pStepButton->setText(m_pSteps->currentText());
        return;
    }
    steps.resize(static_cast<std::size_t>(fixed));
    for (const std::string& own : dialog.OwnSteps()) steps.push_back(own);
    const int chosen = dialog.SelectedIndex() + fixed;
    ArrowStepIndex(fraction) = chosen >= 0 && chosen < static_cast<int>(steps.size()) ? chosen : 0;
    FillStepList();
}

int CArrowGradeDlg::StepLength() const {
    const CGStyle* style = Style();
    return style ? GradeLengthValue(m_pSteps->currentText().toStdString(), style->GetUnitsPerMM()) : 0;
}

void CArrowGradeDlg::UpdateGradeData(int force) {
    CGStyle* style = Style();
    FillStepList();
    {
        const QSignalBlocker block(m_pMode);
        m_pMode->setCurrentIndex(GradeStepMode() == kStepAbsolute ? 1 : 0);
    }
    m_xEdited = m_yEdited = false;
    if (!style) return;
    const CGradeSizeLayout layout(style);
    if (force || !GradeValueTableMatches(*m_pGrid, style)) {
        BuildGradeValueTable(*m_pGrid, style);
        for (int c = 2; c <= 3; ++c) m_pGrid->SetColumnEditType(c, kGridEditNone);
    }
    RefreshSizeMarks(*m_pGrid, style);
    const std::vector<CGDPoint*> selection = m_host.selection ? m_host.selection() : std::vector<CGDPoint*>();
    std::vector<CPoint> table(static_cast<std::size_t>(layout.SizeCount()));
    if (!selection.empty() && layout.SizeCount() > 1) {
        table = ArrowTableOfPositions(GetPointPositions(*selection.front(), layout.SizeCount()),
                                      GradeStepMode() == kStepAbsolute ? 1 : 0, layout);
    }
    const int units = style->GetUnitsPerMM();
    for (int g = 0; g < layout.GroupCount(); ++g)
        for (int k = 0; k < layout.Group(g).count; ++k) {
            const CPoint v = table[layout.Group(g).first + k];
            m_pGrid->SetCellText(g + 1, 2, k, GradeLengthText(v.x, units));
            m_pGrid->SetCellText(g + 1, 3, k, GradeLengthText(-v.y, units));
        }
    if (layout.SizeCount() > 1 && !selection.empty()) {
        const CPoint nb = table[ArrowNeighbourSize(layout, 0)];
        m_pX->setText(QString::fromStdString(GradeLengthText(nb.x, units)));
        m_pY->setText(QString::fromStdString(GradeLengthText(-nb.y, units)));
    } else {
        m_pX->setText("0");
        m_pY->setText("0");
    }
    m_pGrid->viewport()->update();
}

void CArrowGradeDlg::OnButtonCommand(int command) {
    switch (command) {
    case 2010: OnArrow(kArrowLeft); break;
    case 2012: OnArrow(kArrowRight); break;
    case 2014: OnArrow(kArrowUp); break;
    case 2016: OnArrow(kArrowDown); break;
    default: break;
    }
}

void CArrowGradeDlg::OnArrow(int direction) {
    CGStyle* style = Style();
    const int step = StepLength();
    if (!style || step == 0 || direction < kArrowUp || direction > kArrowRight) return;
    const CGradeSizeLayout layout(style);
    std::vector<CGDPoint*> points = m_host.selection ? m_host.selection() : std::vector<CGDPoint*>();
    std::erase(points, nullptr);
    if (points.empty() || layout.SizeCount() < 2) return;
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // Presses on the same points make one undo step.
    const bool samePoints = std::all_of(points.begin(), points.end(), [this](CGDPoint* p) {
        return std::find(m_lastMoved.begin(), m_lastMoved.end(), p) != m_lastMoved.end();
    });
    if (!samePoints) {
        if (m_host.saveUndo) m_host.saveUndo();
        m_lastMoved = points;
        // Inside the undo step: outlines that do not grade a point get their own.
        SplitSharedGradePoints(*style, points);
    }
    // Ctrl mirrors the shown point's grading on the pressed axis, and every
    // selected point takes it.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) return MirrorArrow(direction, points);
    const int d = ArrowSignedStep(step, layout, 0);
    for (CGDPoint* point : points) {
        const std::vector<CPoint> pos = GetPointPositions(*point, layout.SizeCount());
        const std::vector<CPoint> moved = ArrowGradePositions(pos, direction, d, m_pEven->isChecked() ? 1 : 0, layout);
        SetArrowGradedPositions(point, pos, moved, layout);
    }
    UpdateGradeData(0);
    if (m_host.changed) m_host.changed();
}

void CArrowGradeDlg::MirrorArrow(int direction, const std::vector<CGDPoint*>& points) {
    const CGradeSizeLayout layout(Style());
    const std::vector<CGDPoint*> shown = m_host.selection ? m_host.selection() : std::vector<CGDPoint*>();
    if (shown.empty() || !shown.front()) return;
    const int absolute = GradeStepMode() == kStepAbsolute ? 1 : 0;
    std::vector<CPoint> table = ArrowTableOfPositions(GetPointPositions(*shown.front(), layout.SizeCount()), absolute,
                                                      layout);
    MirrorArrowTable(table, direction);
    const bool vertical = direction == kArrowUp || direction == kArrowDown;
    for (CGDPoint* point : points) {
        const std::vector<CPoint> pos = GetPointPositions(*point, layout.SizeCount());
        const std::vector<CPoint> moved = ArrowTablePositions(pos, table, absolute, !vertical, vertical, layout);
        SetArrowGradedPositions(point, pos, moved, layout);
    }
    UpdateGradeData(0);
    if (m_host.changed) m_host.changed();
}

void CArrowGradeDlg::ApplyTypedXY() {
    CGStyle* style = Style();
    if (!style || (!m_xEdited && !m_yEdited)) return;
    std::vector<CGDPoint*> points = m_host.selection ? m_host.selection() : std::vector<CGDPoint*>();
    std::erase(points, nullptr);
    const CGradeSizeLayout layout(style);
    if (points.empty() || layout.SizeCount() < 2) return;
    const CPoint typed(GradeLengthValue(m_pX->text().toStdString(), style->GetUnitsPerMM()),
                       GradeLengthValue(m_pY->text().toStdString(), style->GetUnitsPerMM()));
    if (m_host.saveUndo) m_host.saveUndo();
    m_lastMoved.clear();
    SplitSharedGradePoints(*style, points);
    const int nb = ArrowNeighbourSize(layout, 0);
    for (CGDPoint* point : points) {
        const std::vector<CPoint> pos = GetPointPositions(*point, layout.SizeCount());
        const std::vector<CPoint> moved = TypedStepPositions(pos, typed, nb, m_xEdited, m_yEdited, layout);
        SetArrowGradedPositions(point, pos, moved, layout);
    }
    UpdateGradeData(0);
    if (m_host.changed) m_host.changed();
}
