// The pictures of the button-hole dialogs, drawn from the shapes themselves:
// a shape of each kind for the type list, and for each dimension of a kind
// the shape with the lines that the dimension changes drawn in red.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

inline const QColor kButtonHoleMeasureColour(220, 0, 0);

// A button hole of the kind (0 to 8) in proportions that suit it.
QPixmap ButtonHoleKindPicture(int kind, QSize size);
// The same shape, the parts that grow with dimension (0 length, 1 width,
// 2 A, 3 B, 4 C) in red; an unused dimension leaves every line black.
QPixmap ButtonHoleDimensionPicture(int kind, int dimension, QSize size);
