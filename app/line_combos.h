// The line combos of the quick tool bar: the line colour (the 64 colours of
// the palette), the line style (built-in styles, the thick line, the recent
// curve-library styles and the item that opens a curve-library file) and the
// output type of assistant lines. Each selects the item of the current
// setting and sets the setting when the user chooses.
#pragma once

#include "app/owner_draw_combo.h"

class CToolbarColorCombo : public COwnerDrawCombo {
    Q_OBJECT
public:
    explicit CToolbarColorCombo(QWidget* parent = nullptr);
    void DrawItem(QPainter& p, const QRect& rect, int item, bool selected) const override;
};

class CToolbarTextCombo : public COwnerDrawCombo {
    Q_OBJECT
public:
    // recentStyles: the number of recent curve-library styles listed.
    explicit CToolbarTextCombo(int recentStyles, QWidget* parent = nullptr);
    void DrawItem(QPainter& p, const QRect& rect, int item, bool selected) const override;

private:
    int m_nRecent;
};

class CToolbarBitmapCombo : public COwnerDrawCombo {
    Q_OBJECT
public:
    explicit CToolbarBitmapCombo(QWidget* parent = nullptr);
    void DrawItem(QPainter& p, const QRect& rect, int item, bool selected) const override;
};
