// A text written on the style's structure drawing: a possibly multi-line
// string in a logical font, anchored at one model point and turned by the
// font's escapement. Its box is kept in model units so that the text can be
// picked, bounded and plotted without a view.
#pragma once

#include <string>

#include "model/design_element.h"

class CGDText : public CGDPPrimitive {
public:
    CGDText(CGStyle* owner, COLORREF colour, int shown);

    // Stores the three and measures the box again.
    void SetText(CPoint anchor, const std::string& text, const LOGFONT& font);
    void SetPosition(int x, int y);
    CPoint GetPosition() const { return m_anchor; }
    void GetText(CPoint& anchor, std::string& text, LOGFONT& font) const;
    const std::string& GetString() const { return m_text; }
    const LOGFONT& GetFont() const { return m_font; }
    // The box in cyclic order: anchor, cornerX, cornerXY, cornerY.
    void GetCorners(CPointList& out) const;
    // Measures the text with the font scaled to tenths of a millimetre and
    // rebuilds the box about the anchor.
    void UpdateLayout();
    // The text's extent unturned in the measuring context, the font scaled
    // so that one device unit is a tenth of a millimetre, and its line count.
    CSize MeasureLevel(int* lineCount) const;

    bool ContainsPoint(int x, int y) override;
    CRect GetBoundRect(int size) override;
    void Recalc() override;
    int HitTest(CPoint p, double tolerance, int size, CPoint& hit, double& distance) override;
    void DrawAt(int size, CDrawContext* dc, double scale, CPoint origin) override;
    void PlotAt(int size, CPlotDC* plot, double scale, CPoint origin) override;
    void DrawPlaced(int size, CDrawContext* dc, const CPlacement& place, COLORREF colour) override;
    // Record: the common part, anchor, text, font.
    int Read(CArchive& ar) override;
    int Write(CArchive& ar) override;
    void CopyFrom(const CGDPPrimitive& source) override;
    CGDPPrimitive* GetCopy(std::vector<CGDPPrimitive*>& originals, std::vector<CGDPPrimitive*>& copies,
                           bool copy) override;
    // Scales anchor and font; the box stays until the next layout.
    void Scale(double factor) override;
    static int SkipRead(CArchive& ar);

private:
    CPoint m_anchor;
    std::string m_text;
    LOGFONT m_font;
    CRect m_textRect;
    CPoint m_cornerX, m_cornerY, m_cornerXY;
};
