// The rulers along the top and the left of the design view: marks in the
// display unit, numbered from the ruler's zero point, and a line where the
// cursor is. A ruler works in the view's client pixels; where those lie on
// the ruler it finds from the view's window, so it may sit in any bar.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

// One mark of a ruler: its pixel along the view, its length in pixels
// (long marks carry a number) and its text.
struct CRulerMark {
    int pixel = 0;
    int length = 0;
    QString label;
    friend bool operator==(const CRulerMark&, const CRulerMark&) = default;
};

// What a ruler shows: the view's scale (model units per pixel), the model
// coordinate at view pixel 0, the zero point, the view's length in pixels,
// the document's units per millimetre and the display unit (0 to 4).
struct CRulerScale {
    double scale = 1000.0;
    int origin = 0;
    int zero = 0;
    int length = 0;
    int unitsPerMM = 10000;
    int unit = 2;
    bool upward = false;   // numbers grow against the pixels (the vertical ruler)
};

// The marks over pixels 0 to length: numbered marks at least 60 pixels apart
// on a 1, 2, 5 step of the display unit, smaller marks between them when
// they are at least 5 pixels apart. Upward, a mark below the zero point is
// numbered negative and one above it positive.
std::vector<CRulerMark> RulerMarks(const CRulerScale& s);

class CRulerBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThickness = 20;

    CRulerBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation GetOrientation() const { return m_orientation; }
    // The widget whose pixels the ruler counts (the view's viewport).
    void SetViewWidget(QWidget* view) { m_pView = view; }
    void SetScaleAndOrigin(double scale, int origin);
    void SetZero(int zero);
    void SetUnits(int unitsPerMM, int unit);
    // The cursor's view coordinate along the ruler; -1 hides the line.
    void SetCursorPos(int pixel);
    int GetCursorPos() const { return m_nCursor; }
    // Recomputes the marks from the scale and origin.
    void Recalc();
    // The pen colour: the ruler colour, by default the window text colour.
    void ResetPen(QColor colour = QColor());
    const std::vector<CRulerMark>& GetMarks() const { return m_marks; }
    // Ruler pixels minus view pixels along the ruler.
    int ViewOffset() const;

signals:
    // The left button went down on the ruler: a reference line starts.
    void leftPressed(Qt::Orientation orientation);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawMark(class QPainter& p, int at, int length, const QString& label) const;

    Qt::Orientation m_orientation;
    QWidget* m_pView = nullptr;
    CRulerScale m_scale;
    int m_nCursor = -1;
    QColor m_pen;
    std::vector<CRulerMark> m_marks;
};
