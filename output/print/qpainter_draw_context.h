// The drawing context of the view, the print views and the off-screen
// pictures: the device state of the drawing code carried out with QPainter.
// The plain path draws like the classic screen device (whole pixels, no
// smoothing, integer pen widths, end pixels of lines left out); the smooth
// path draws antialiased with fractional widths and pixel centres on whole
// coordinates; the print paths draw antialiased and may take millimetres.
#pragma once

#include <QFont>
#include <QPainter>
#include <QTransform>

#include <map>
#include <utility>
#include <vector>

#include "platform/drawing_context.h"

class CQPainterDrawContext : public CDrawContext {
public:
    // painter must be active and outlive the context; its state is put back
    // when the context goes.
    CQPainterDrawContext(QPainter& painter, DrawKind kind);
    ~CQPainterDrawContext() override;

    using CDrawContext::Polyline;
    using CDrawContext::Polygon;
    using CDrawContext::PolyPolygon;

    int GetDeviceCaps(int index) const override;
    void IntersectClipRect(const CRect& rect) override;
    void ResetClip() override;
    void Polyline(std::span<const CDPoint> points) override;
    void Polygon(std::span<const CDPoint> points) override;
    void PolyPolygon(std::span<const CDPointList> contours) override;
    void Rectangle(const CRect& box) override;
    void Ellipse(const CRect& box) override;
    void Arc(const CRect& box, const CPoint& start, const CPoint& end) override;
    void SetPixel(int x, int y, COLORREF color) override;
    void SetPixelBoxes(std::span<const CRect> boxes, COLORREF color) override;
    void TextOut(int x, int y, const std::string& text) override;
    int DrawText(const std::string& text, const CRect& box, unsigned format) override;
    CSize GetTextExtent(const std::string& text) const override;
    void DrawImage(const CDPoint& upperLeft, const CDPoint& upperRight, const CDPoint& lowerLeft, int width,
                   int height, int stride, const std::uint8_t* pixels, bool useKey, COLORREF key) override;

protected:
    void DrawLine(const CPoint& from, const CPoint& to) override;
    void OnPageUnitChanged() override;

private:
    void PrepareStroke();
    void PrepareFill();
    void PrepareRasterOp();
    QPen MakePen() const;
    // The rectangle of whole pixels of a box in drawing coordinates.
    QRectF PixelBox(const CRect& box) const;
    QImage* StraightPixelTarget(int& dx, int& dy) const;
    // The box of a box shape: its right and bottom edges lie outside it.
    QRectF ShapeBox(const CRect& box) const;
    const QFont& SelectedFont(double* factor) const;
    // A small filled plain ellipse of one colour set as whole pixels straight
    // into the image; false when it has to go through the painter.
    bool StampEllipse(const CRect& box);

    // The pixel rows (y, first x, last x) a small ellipse of the plain path
    // sets, from its box's corner, by box width and height.
    struct CEllipseRow {
        int y, x0, x1;
    };
    void MakeEllipseStamp(int w, int h, const CBrush& brush, std::vector<CEllipseRow>& rows);
    std::map<std::pair<int, int>, std::vector<CEllipseRow>> m_ellipseStamps;
    const std::vector<CEllipseRow>* m_lastStamp = nullptr;
    std::pair<int, int> m_lastStampSize{0, 0};

    QPainter& m_painter;
    QTransform m_deviceTransform;
    mutable LOGFONT m_fontKey;
    mutable QFont m_font;
    mutable double m_fontFactor = 0.0;   // 0 until the first font is made
    // The whole-pixel move of the last straight target, kept for the
    // device and world transform it was found for.
    struct CStraightMove {
        const QPaintDevice* device = nullptr;
        QTransform world;
        int dx = 0, dy = 0;
        bool straight = false;
    };
    mutable CStraightMove m_straightMove;
};

// The Qt font for a font record: a negative height is the character height
// in pixels, a positive one the cell height, 0 the default. Glyphs taller
// than 1000 pixels are made 1000 pixels high and factor says how much larger
// they are meant to be (1 otherwise).
QFont FontFromLogFont(const LOGFONT& lf, double* factor);

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
