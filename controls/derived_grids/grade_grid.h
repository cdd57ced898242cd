// The grid of the point, arrow-key and rule grading bars: rows are size
// groups, lines their sizes, columns 2 and 3 the X and Y grade values. It
// asks its owner which value cells may take a value, colours the cells by
// the size's role (greyed where no value applies or the selected points
// disagree), moves the current cell over the editable lines only, and
// offers the owner's copy and paste commands in its context menu.
#pragma once

#include "controls/grid/grid_ctrl.h"

// Background colours of the value cells (0x00BBGGRR).
inline constexpr COLORREF kGradeCellPlain = 0xF5F5FF;
inline constexpr COLORREF kGradeCellGroupBase = 0xD8E9EC;
inline constexpr COLORREF kGradeCellGrey = 0x808080;

class IGradeGridOwner {
public:
    virtual ~IGradeGridOwner() = default;
    // Nonzero when the cell takes a value in the owner's step mode.
    virtual int CanEditCell(int row, int column, int line, int mode) const = 0;
    virtual int GradeGridStepMode() const = 0;
    // The owner shows a selection of grade points, and how many.
    virtual bool IsGradeGridActive() const = 0;
    virtual int GradeGridSelectionCount() const = 0;
    // With two or more points: 1 when all agree; sameX / sameY 0 for an
    // axis on which they differ.
    virtual int AreSelectedValuesEqual(int& sameX, int& sameY) = 0;
    // The copy and paste commands of the context menu; none by default.
    virtual std::vector<std::pair<int, QString>> GradeGridCommands() const { return {}; }
    virtual void RunGradeGridCommand(int command) { (void)command; }
};

// One navigable line: a folded row counts once.
struct CGradeCellInfo {
    int row = -1;
    int column = -1;
    int line = -1;
    int editable = 0;
};

class CGradeGrid : public CGridCtrl {
    Q_OBJECT
public:
    CGradeGrid(QWidget* parent, IGradeGridOwner* owner, int id = 201);

    std::vector<CGradeCellInfo> BuildLineList() const;
    // Applies the size-role colours now (painting does it as well).
    void ApplyGradeColours();

    int MoveDown() override;
    int MoveUp() override;
    int MoveRight() override;
    int MoveLeft() override;
    int OnTabKey() override { return MoveRight(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void ShowContextMenu(int x, int y) override;
    std::vector<std::pair<int, QString>> OwnContextCommands() const override;
    bool RunOwnContextCommand(int command) override;

private:
    // The current value cell and its place in the line list; false when
    // there is none.
    bool CurrentListPlace(const std::vector<CGradeCellInfo>& list, int& column, int& index) const;
    bool IsEditableValueCell(int row, int column, int line) const;
    int MoveAlongLines(bool down);

    IGradeGridOwner* m_pOwner;
};
