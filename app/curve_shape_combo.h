// The curve-shape combo of the quick tool bar: twelve shapes in which lines
// can be displayed (plain, waves, zigzags, square waves, scallops, on one
// side of the line or centred on it), each drawn as a small picture.
// Choosing one sets CurveShapeKind and CurveShapeSide.
#pragma once

#include "app/owner_draw_combo.h"

class CCurveShapeCombo : public COwnerDrawCombo {
    Q_OBJECT
public:
    // Selects the item of the current settings.
    explicit CCurveShapeCombo(QWidget* parent = nullptr);

    void DrawItem(QPainter& p, const QRect& rect, int item, bool selected) const override;
    // Sets the settings by the item; no item (-1): nothing.
    static void OnSelChange(int item);
};

// Draws item's picture into rect with the given colours: the background, the
// guide line along the middle and the motif.
void DrawCurveShape(QPainter& p, const QRect& rect, int item, QColor background, QColor guide, QColor shape);
