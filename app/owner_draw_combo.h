// A drop-down list whose items are pictures the control draws itself, in
// the list and in its selection field, each 20 pixels high.
#pragma once

#include <QComboBox>

class COwnerDrawCombo : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kItemHeight = 20;

    // count empty items; dropHeight is the open list's height in pixels.
    COwnerDrawCombo(int count, int dropHeight, QWidget* parent);

    // Draws item into rect (selected: in the selection colours).
    virtual void DrawItem(QPainter& p, const QRect& rect, int item, bool selected) const = 0;
    // The picture of an item as the list shows it.
    QImage ItemImage(int item, bool selected, QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
