// Thin grids of the information dialogs that change only what a click does:
// the material table of a pattern piece, the size-variable table, the size
// specification chooser and the style's material-and-colour list.
#pragma once

#include <QColor>

#include "controls/grid/grid_ctrl.h"
#include "controls/list_grid/list_grid_ctrl.h"

// Row labels (column 0) and the corner take no clicks; the mouse move does
// nothing, so column borders are not dragged.
class CMaterialGrid : public CGridCtrl {
    Q_OBJECT
public:
    using CGridCtrl::CGridCtrl;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

// Only the header cells of data columns take a press; a drag path released
// over the table writes its first cell's text along the path, base sizes to
// base sizes outside the base group, other values to other lines.
class CSizeVariableGrid : public CGridCtrl {
    Q_OBJECT
public:
    using CGridCtrl::CGridCtrl;
    // The release's filling of the drag path; false when the path is too short.
    bool FillAlongDragPath();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A chooser: presses select measurements (data column headers) and sizes
// (row and line labels); nothing is edited and no menu opens.
class CSizeSpecGrid : public CGridCtrl {
    Q_OBJECT
public:
    using CGridCtrl::CGridCtrl;
    void ShowContextMenu(int, int) override {}

signals:
    void toggleColumnSelection(int column);
    void toggleLineSelection(int row, int line);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// The style's materials: column 0 the material, column 1 its colour shown as
// a swatch of the cell's value and chosen in the colour dialog.
class CDictListGrid : public CListGridCtrl {
    Q_OBJECT
public:
    using CListGridCtrl::CListGridCtrl;

protected:
    void DrawCell(QPainter& p, int row, int column, const QRect& rect, const QString& text, unsigned value) override;
    void OnLButtonDown(const QPoint& point) override;
    // The colour dialog; an invalid colour when the user cancels.
    virtual QColor AskColor();
};
