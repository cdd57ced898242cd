#include "model/structure/design_text.h"

#include <algorithm>
#include <cmath>

#include "geometry/mark_primitives.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_transforms.h"
#include "geometry/text_extents.h"
#include "geometry/units.h"
#include "model/model_state.h"
#include "model/style.h"
#include "model/plot_helpers.h"
#include "platform/archive.h"

CGDText::CGDText(CGStyle* owner, COLORREF colour, int shown) : CGDPPrimitive(owner, kDesignText, colour, shown) {}

void CGDText::SetText(CPoint anchor, const std::string& text, const LOGFONT& font) {
    m_anchor = anchor;
    m_text = text;
    m_font = font;
    UpdateLayout();
}

void CGDText::SetPosition(int x, int y) {
    m_anchor = CPoint(x, y);
    UpdateLayout();
}

void CGDText::GetText(CPoint& anchor, std::string& text, LOGFONT& font) const {
    anchor = m_anchor;
    text = m_text;
    font = m_font;
}

void CGDText::GetCorners(CPointList& out) const { out = {m_anchor, m_cornerX, m_cornerXY, m_cornerY}; }

void CGDText::UpdateLayout() {
    const CGStyle* style = GetStyle();
    const double upm = style ? style->GetUnitsPerMM() : 100;
    // One pixel of the measuring font stands for a tenth of a millimetre.
    GetRotatedTextBox(m_font, m_text, m_anchor, m_cornerY, m_cornerX, m_cornerXY, upm / 10.0);
    const CPoint c[4] = {m_anchor, m_cornerX, m_cornerXY, m_cornerY};
    CRect r{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const CPoint& p : c) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    m_textRect = r;
}

bool CGDText::ContainsPoint(int x, int y) {
    if (m_cornerX == m_anchor && m_cornerY == m_anchor) return x == m_anchor.x && y == m_anchor.y;
    CPointList box;
    GetCorners(box);
    return IsPointInPolygon(x, y, box);
}

CRect CGDText::GetBoundRect(int) { return m_textRect; }
void CGDText::Recalc() { UpdateLayout(); }

int CGDText::HitTest(CPoint p, double, int, CPoint& hit, double& distance) {
    if (!ContainsPoint(p.x, p.y)) return 0;
    hit = p;
    distance = 0.0;
    return 1;
}

void CGDText::DrawAt(int, CDrawContext* dc, double scale, CPoint origin) {
    DrawRotatedText(dc, m_anchor.x, m_anchor.y, m_font, m_text, GetColor(), scale, origin.x, origin.y);
}

void CGDText::DrawPlaced(int, CDrawContext* dc, const CPlacement& place, COLORREF colour) {
    DrawRotatedText(dc, m_anchor.x, m_anchor.y, m_font, m_text, colour, place.scale, place.origin.x, place.origin.y);
}

CSize CGDText::MeasureLevel(int* lineCount) const {
    const CGStyle* style = GetStyle();
    const double upm = style ? style->GetUnitsPerMM() : 100;
    // One device unit of the measuring context stands for a tenth of a millimetre.
    LOGFONT font = m_font;
    font.lfHeight = RoundToInt(m_font.lfHeight / upm * 10);
    font.lfWidth = RoundToInt(m_font.lfWidth / upm * 10);
    font.lfEscapement = 0;
    CDrawContext& dc = ScreenDrawContext();
    CSelectObject<LOGFONT> select(dc, font);
    return GetMultilineTextExtent(dc, m_text, lineCount);
}

void CGDText::PlotAt(int, CPlotDC* plot, double scale, CPoint origin) {
    if (!plot || !(scale > 0)) return;
    int lines = 0;
    const CSize screen = MeasureLevel(&lines);
    const int hp = std::abs(RoundToInt(m_font.lfHeight / scale));
    const CSize plotted = plot->GetTextExtent(m_text, hp);
    // The plotter's font may run wider than the screen's: its height shrinks
    // until the text is no wider than the box it has on the drawing.
    double k = 1.0;
    if (screen.cx > 0 && screen.cy > 0 && plotted.cy > 0) {
        const double onScreen = double(screen.cx) / screen.cy, onPlot = double(plotted.cx) / plotted.cy;
        if (onScreen < onPlot) k = onPlot / onScreen;
    }
    // The lines follow each other along the text's own downward direction.
    const double a = -double(m_font.lfEscapement) / 1800.0 * 3.14159265359;
    CPoint top(m_anchor.x, m_anchor.y + RoundToInt(scale * plotted.cy));
    RotatePoint(top, m_anchor.x, m_anchor.y, std::sin(a), std::cos(a));
    LOGFONT font = m_font;
    font.lfHeight = RoundToInt(m_font.lfHeight / scale / k);
    font.lfWidth = RoundToInt(m_font.lfWidth / scale / k);
    plot->SetFont(font);
    plot->SetPen(1, 0, 0.35, 3.0);
    const double stepX = lines < 1 ? 0.0 : double(top.x - m_anchor.x) / lines;
    const double stepY = lines < 1 ? 0.0 : double(top.y - m_anchor.y) / lines;
    for (int i = 0; i < lines; ++i) {
        const CPoint at(m_anchor.x + RoundToInt(i * stepX), m_anchor.y + RoundToInt(i * stepY));
        const CPoint q = ModelToViewPt(at, scale, origin);
        plot->TextOut(q.x, q.y, GetTextLine(m_text, i));
    }
}

void CGDText::CopyFrom(const CGDPPrimitive& source) {
    const auto* other = dynamic_cast<const CGDText*>(&source);
    if (!other) return;
    SetVisible(other->IsVisible());
    SetColor(other->GetColor());
    SetText(other->m_anchor, other->m_text, other->m_font);
}

CGDPPrimitive* CGDText::GetCopy(std::vector<CGDPPrimitive*>&, std::vector<CGDPPrimitive*>&, bool) {
    auto text = std::make_unique<CGDText>(GetOwnerStyle(), 0xFFFFFF, 1);
    text->CopyFrom(*this);
    return AddToOwner(std::move(text));
}

void CGDText::Scale(double factor) {
    m_anchor = CPoint(RoundToInt(m_anchor.x * factor), RoundToInt(m_anchor.y * factor));
    m_font.lfHeight = RoundToInt(m_font.lfHeight * factor);
    m_font.lfWidth = RoundToInt(m_font.lfWidth * factor);
}

int CGDText::Read(CArchive& ar) {
    try {
        if (!CGDPPrimitive::Read(ar)) return 0;
        // The archive cuts a face name longer than the font's buffer holds.
        ar >> m_anchor >> m_text >> m_font;
        UpdateLayout();
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGDText::Write(CArchive& ar) {
    CGDPPrimitive::Write(ar);
    ar << m_anchor << m_text << m_font;
    return 1;
}

int CGDText::SkipRead(CArchive& ar) {
    try {
        if (!CGDPPrimitive::SkipRead(ar)) return 0;
        CPoint anchor;
        std::string text;
        LOGFONT font;
        ar >> anchor >> text >> font;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}
