// The point grading table bar: for the grade points the selection holds it
// shows one line per size with the last point's grade value (dX, dY, dY up)
// in the chosen step mode, and its commands copy, paste, negate, zero,
// equalise and apply typed values to every selected point, one undo step
// per command.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "controls/derived_grids/grade_grid.h"
#include "platform/types.h"

class CGStyle;
class CGDPoint;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolBar;
class QAction;
class QMenu;

// What the bar needs of the program around it.
struct CGradeBarHost {
    std::function<CGStyle*()> style;          // the current style (may be null)
    std::function<void()> saveUndo;           // records one undo step
    std::function<void()> changed;            // the model changed: repaint
    std::function<void()> selectionChanged;   // another set of points is selected
    std::function<void()> modeChanged;        // the shared step mode changed
    // A size's colour or shown mark changed in this bar's grid (row, line).
    std::function<void(int row, int line)> sizeColourChanged;
    std::function<void(int row, int line)> sizeShownChanged;
};

// Step mode the grading bars share (0 relative, 1 absolute, 2 small to large).
int& GradeStepMode();
// The negate, zero and equal commands act on every size group.
int& GradeAllGroups();
// Values along an X axis turned by the angle of the bar ("角度放码").
int& AngleGrading();
// The size column shows step names ("L - M") by the step mode.
int& GradeShowStepNames();
// The equal and uneven commands choose the signs by the piece's shape
// ("自动判断放码量正负"); on at start.
int& GradeAutoSign();
// The table's rows are folded to their group bases ("只显示组基码").
int& GradeGroupBaseOnly();
// The angle-grading axis follows the front (1) or back (2) tangent of the
// shown point's curve, or neither (0).
int& GradeTangentFollow();

// The grid's context-menu commands "复制放码量", "粘贴XY", "粘贴X", "粘贴Y".
enum : int { kGradeGridCopy = 24562, kGradeGridPasteXY = 24563, kGradeGridPasteX = 24564, kGradeGridPasteY = 24565 };

// The commands of the ">>" menu "X轴方向".
enum : int {
    kAxisFrontTangent = 34936,   // "前切线方向"
    kAxisBackTangent = 34937,    // "后切线方向"
    kAxisClockwise = 34939,      // "顺时针旋转90度"
    kAxisAnticlockwise = 34940,  // "逆时针旋转90度"
};

class CGradeDialog : public QWidget, public IGradeGridOwner {
    Q_OBJECT
public:
    explicit CGradeDialog(QWidget* parent = nullptr);

    void SetHost(CGradeBarHost host) { m_host = std::move(host); }
    // The bar's tool bar shows the frame's actions of its commands.
    void AddCommandAction(QAction* action);

    // The selection the bar works on (the grade-point selection tool sets it).
    void SetSelectedPoints(std::vector<CGDPoint*> points);
    const std::vector<CGDPoint*>& GetSelectedPoints() const { return m_selection; }
    // The selection without the points the style no longer holds (a piece
    // deleted meanwhile): the only form the bar and its sisters work on.
    const std::vector<CGDPoint*>& LiveSelectedPoints();
    void ClearSelectedPoints();
    int HasSelection() const { return m_bHasSelection; }

    // Refreshes the table; rebuild 1 builds it anew.
    void UpdateGradeData(int rebuild);
    // Runs one of the bar's commands; false for a command it does not know.
    bool RunCommand(int command);
    bool CanPaste() const;

    CGridCtrl* Grid() const { return m_pGrid; }
    QLineEdit* AngleEdit() const { return m_pAngle; }
    // Angle grading on or off: the angle controls show, or the angle is 0.
    void SetAngleGrading(int on);
    // Shows the values along another angle without changing the model.
    void PreviewAngle(double angle);
    // "顺时针旋转90度" (-90) and "逆时针旋转90度" (90).
    void TurnAxis(int degrees);
    // One of the axis menu's commands on the shown point.
    void OnAxisCommand(int command);
    QMenu* AxisMenu() const { return m_pAxisMenu; }
    // The front or back tangent of the point's outline (or grain line) in
    // the base size, in degrees as the piece lies; 0 when there is none.
    double TangentAngle(const CGDPoint* point, bool back) const;
    QComboBox* ModeCombo() const { return m_pMode; }
    // Folds every group row to its group base, or opens them again; 1 when
    // a row was folded (opened). A style with one size group has nothing
    // to fold.
    int FoldGroupRows();
    int UnfoldGroupRows();

    // Cell (row, column, line) takes a value in the step mode.
    int CanEditCell(int row, int column, int line, int mode) const override;
    // What the grid asks of the bar: its mode, its selection and whether
    // the selected points agree, and the copy and paste commands of its menu.
    int GradeGridStepMode() const override;
    bool IsGradeGridActive() const override { return m_bHasSelection != 0; }
    int GradeGridSelectionCount() const override { return static_cast<int>(m_selection.size()); }
    int AreSelectedValuesEqual(int& sameX, int& sameY) override;
    std::vector<std::pair<int, QString>> GradeGridCommands() const override;
    void RunGradeGridCommand(int command) override;
    // Typed entry of the grade-point selection: the text goes into the dX
    // (isX) or dY cell of the reference size, a size next to the base size;
    // then every size takes the reference step (1 dX, 2 dY, 4 both).
    void SetReferenceCellText(int isX, const std::string& text);
    void MakeEqualFromReference(int which);
    // The dX/dY columns as model values (y down); fewer than the size
    // count when the table cannot be read.
    std::vector<CPoint> ReadTableValues() const;

protected:
    // X and Y pressed while the bar or one of its children has the keyboard
    // paste only the X or only the Y values; Shift+X, Shift+Y, Shift+Q make
    // X, Y or both equal, Shift+B applies the typed values.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CGStyle* Style() const { return m_host.style ? m_host.style() : nullptr; }
    double Angle() const;
    void BuildGradeTable();
    bool IsTableOutdated() const;
    // What the size column shows: names, or step names.
    std::vector<std::string> SizeColumnTexts() const;
    void FillSizeNames();
    void FillValues(const std::vector<CPoint>& values);
    // The cell an equal command starts from; false when none takes a value.
    bool ReferenceCell(int& group, int& line) const;
    // The neighbour of the base size when it takes a value, else ReferenceCell.
    bool TypedReferenceCell(int& group, int& line) const;
    void MakeValuesEqualFrom(int which, int group, int line);
    int FoldRows(bool fold);
    // The axis stops following a tangent it no longer matches.
    void CheckTangentFollow();
    void EditPoints(const std::function<void(CGDPoint* point, std::vector<CPoint>& steps)>& edit);
    // The automatic sign of a reference step for one point (see ChooseStepSign).
    std::function<CPoint(CPoint)> SignChooser(const CGDPoint* point, int group, int line, int which) const;
    void NegateOrZero(int operation);
    void MakeValuesEqual(int which);
    void ApplyUnevenValues(int which);
    void CopyGradeValues();
    void PastePointValues(bool pasteX, bool pasteY);
    void OnGridNotify(int message, qlonglong wParam, qlonglong lParam);

    CGradeBarHost m_host;
    QToolBar* m_pToolBar = nullptr;
    QComboBox* m_pMode = nullptr;
    QLineEdit* m_pAngle = nullptr;
    QPushButton* m_pAxisButton = nullptr;
    QMenu* m_pAxisMenu = nullptr;
    double m_dLastAngle = 0.0;
    CGridCtrl* m_pGrid = nullptr;
    std::vector<CGDPoint*> m_selection;
    int m_bHasSelection = 0;
    std::vector<std::vector<CPoint>> m_arrCopyPoints;
    std::vector<double> m_arrCopyAngles;
};
