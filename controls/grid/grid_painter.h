// Drawing of the grid model with QPainter: cells in their text styles, raised
// header and label cells, mark boxes, fold boxes and colour swatches, the
// drag path and the block frame.
#pragma once

#include <QColor>
#include <QFont>

#include "controls/grid_model/grid_model.h"

class QPainter;

inline QColor GridQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
QFont GridCellFont(const LOGFONT* font);

// Background shown where the client area is larger than the content.
inline constexpr COLORREF kGridBackground = RGB(192, 192, 192);

void DrawGridCell(QPainter& p, const CGridCell& cell, int style, bool pressed);
// Cells outside the clip rectangle (the window's client area) are passed over.
// One data row (mode as CGridModel::GetDrawMode) or, for row 0, the header.
void DrawGridRow(QPainter& p, const CGridRow& row, bool header, bool markedRow, int mode, const CRect& clip);
// The current label cell again, pressed.
void DrawGridLabelCell(QPainter& p, const CGridRow& row, int column, int line, bool markedRow, int mode);
void DrawGridOverlays(QPainter& p, const CGridModel& grid);
