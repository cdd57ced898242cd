// The work area and page overlays of the design view: the band lines with
// their section lines, the marks of pieces that leave the band, the page
// frame and the numbered-lines overlay.
#include "app/view_work_area.h"

#include <QPageSize>
#include <QPrinterInfo>
#include <QString>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/design_view.h"
#include "geometry/draw_primitives.h"
#include "geometry/mark_primitives.h"
#include "geometry/units.h"
#include "geometry/view_mapping.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "platform/data_root.h"
#include "settings/config_values.h"

namespace {

constexpr int kPlotLines = 7;
constexpr int kMaxLine = 1000;
constexpr int kRollSectionMm = 500;
constexpr int kOutsideMarkRadius = 10;

std::string Trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

float OverlayWidth() { return Config().Display.ScreenLineThickness + 1.0f; }

}  // namespace

CPlotPaper ReadPlotPaper(const std::string& path) {
    std::ifstream in(path);
    std::string lines[kPlotLines];
    int count = 0;
    while (in && count < kPlotLines && std::getline(in, lines[count])) {
        if (lines[count].size() > kMaxLine) lines[count].resize(kMaxLine);
        lines[count] = Trimmed(lines[count]);
        ++count;
    }
    if (count < kPlotLines) return {};
    CPlotPaper paper{std::atoi(lines[3].c_str()), std::atoi(lines[4].c_str()), std::atoi(lines[5].c_str()),
                     std::atoi(lines[6].c_str())};
    if (paper.width < 100 || paper.margin1 + paper.margin2 + 100 >= paper.width) return {};
    return paper;
}

void CDesignView::LoadPlotSettings() { m_plotPaper = ReadPlotPaper(qmkvt::DataFile("plotset.ini").string()); }

CSize CDesignView::GetDefaultPaperSize() {
    m_nPageWidth = 2970;
    m_nPageHeight = 4200;
    QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) {
        QSizeF mm = printer.defaultPageSize().size(QPageSize::Millimeter);
        if (mm.width() > 0 && mm.height() > 0) {
            m_nPageWidth = RoundToInt(mm.width() * 10);
            m_nPageHeight = RoundToInt(mm.height() * 10);
        }
    }
    return CSize(m_nPageWidth, m_nPageHeight);
}

void CDesignView::UpdateWorkAreaBounds() {
    if (!m_pStyle) return;
    m_nWorkAreaBottom = GetDrawingExtent().bottom;
    int usable = m_plotPaper.width - m_plotPaper.margin1 - m_plotPaper.margin2;
    m_nWorkAreaTop = m_nWorkAreaBottom - usable * m_pStyle->GetUnitsPerMM();
}

void CDesignView::DrawWorkAreaLines(CDrawContext& dc, const CRect& client) {
    double s = m_pStyle->GetViewScale();
    int mm = m_pStyle->GetUnitsPerMM();
    if (m_nWorkAreaBottom - m_nWorkAreaTop < mm || !(s > 0)) return;
    CPoint o = m_pStyle->GetViewOrigin();
    CPoint topLeft = ViewToModelPt(CPoint(client.left, client.top), s, o.x, o.y);
    CPoint bottomRight = ViewToModelPt(CPoint(client.right, client.bottom), s, o.x, o.y);
    COLORREF colour = m_markColour;
    for (int y : {m_nWorkAreaTop, m_nWorkAreaBottom}) {
        DrawModelPolyline(&dc, {{topLeft.x, y}, {bottomRight.x, y}}, PS_SOLID, OverlayWidth(), colour, s, o.x, o.y);
    }
    double step = m_plotPaper.length == -1 ? double(kRollSectionMm) * mm : double(m_plotPaper.length) * mm;
    if (step <= mm || topLeft.y >= m_nWorkAreaBottom || m_nWorkAreaTop >= bottomRight.y) return;
    // Whole sections from the extent's left edge, starting at the first one
    // in the window; at most one line per pixel, however far away the edge.
    step = std::max(step, s);
    double first = m_nExtentLeft;
    if (first < topLeft.x) first += std::ceil((topLeft.x - first) / step) * step;
    for (double x = first; x <= bottomRight.x; x += step) {
        if (x <= topLeft.x) continue;
        int ix = RoundToInt(x);
        DrawModelPolyline(&dc, {{ix, m_nWorkAreaTop}, {ix, m_nWorkAreaBottom}}, PS_SOLID, OverlayWidth(), colour, s,
                          o.x, o.y);
    }
}

bool CDesignView::IsOutsideWorkArea(CGPattern& pattern) const {
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0;
    pattern.GetPlacement(inWorkArea, offset, centre, angle);
    // Placed rectangles in the style's model frame, like the band.
    CPoint shift = offset - m_pStyle->GetViewOrigin();
    for (int size = 0; size < m_pStyle->GetSizeCount(); ++size) {
        CGSizeItem* item = m_pStyle->GetSize(size);
        CGPPrimitive* outline = nullptr;
        if (!item || !item->IsShown() || !pattern.FindSizeElementByType(size, kOutline, outline)) continue;
        CRect placed =
            outline->CalcPlacedRect(size, centre.x, centre.y, std::sin(angle), std::cos(angle), shift.x, shift.y);
        if (placed.top < m_nWorkAreaTop || placed.bottom > m_nWorkAreaBottom) return true;
    }
    return false;
}

void CDesignView::MarkPieceOutsideWorkArea(CDrawContext& dc, CGPattern& pattern) {
    int mm = m_pStyle->GetUnitsPerMM();
    if ((m_rcExtent.Width() < mm && m_rcExtent.Height() < mm) || !(m_pStyle->GetViewScale() > 0)) return;
    bool outside = IsOutsideWorkArea(pattern);
    int twin = 0;
    CGPattern* partner = nullptr;
    pattern.GetLinkedTwin(twin, partner);
    if (!outside && pattern.GetShadow() && partner) outside = IsOutsideWorkArea(*partner);
    if (!outside) return;
    CGPPrimitive* grain = nullptr;
    CGDPPrimitive *e1 = nullptr, *e2 = nullptr;
    int base = m_pStyle->GetBaseSize();
    if (!pattern.FindSizeElementByType(base, kGrainLine, grain) || !grain->GetEndElements(e1, e2)) return;
    auto* p1 = dynamic_cast<CGDPoint*>(e1);
    auto* p2 = dynamic_cast<CGDPoint*>(e2);
    if (!p1 || !p2) return;
    CPoint a = p1->GetPosition(base), b = p2->GetPosition(base);
    CPoint v = pattern.PatternToView(CPoint(RoundToInt((a.x + b.x) / 2.0), RoundToInt((a.y + b.y) / 2.0)));
    DrawRoundDot(&dc, v.x, v.y, m_markColour, 1.0, 0, 0, kOutsideMarkRadius);
    DrawCircleOutline(&dc, CDPoint(v.x, v.y), kOutsideMarkRadius, PS_SOLID, OverlayWidth(),
                      GetBackgroundColor() ^ 0xFFFFFF, true);
}

void CDesignView::DrawPageFrame(CDrawContext& dc) {
    double s = m_pStyle->GetViewScale();
    int mm = m_pStyle->GetUnitsPerMM();
    if (m_nPageWidth < 100 || m_nPageHeight < 100 || m_rcExtent.Width() < mm || m_rcExtent.Height() < mm || !(s > 0))
        return;
    double ratio = double(m_nPageHeight) / m_nPageWidth;
    double w = m_rcExtent.Width(), h = m_rcExtent.Height();
    if (h / w >= ratio) w = h / ratio;
    else h = w * ratio;
    CPoint tl = m_rcExtent.TopLeft();
    CPoint br(tl.x + RoundToInt(w), tl.y + RoundToInt(h));
    CPoint o = m_pStyle->GetViewOrigin();
    DrawModelClosedPolyline(&dc, {tl, {br.x, tl.y}, br, {tl.x, br.y}}, PS_SOLID, OverlayWidth(), m_pageFrameColour, s,
                            o.x, o.y);
}

void CDesignView::DrawNumberedLines(CDrawContext& dc) {
    // Digit glyphs 1, 2 and 3 as stroke polylines, offsets in pixels.
    static const CPointList kGlyphs[3] = {
        {{2, 1}, {4, 0}, {4, 7}, {4, 7}},
        {{0, 1}, {1, 0}, {4, 0}, {5, 1}, {5, 3}, {0, 7}, {5, 7}},
        {{0, 0}, {5, 0}, {5, 1}, {3, 3}, {5, 4}, {5, 6}, {4, 7}, {1, 7}, {0, 6}, {0, 6}, {0, 6}},
    };
    CPoint o = m_pStyle->GetViewOrigin();
    double s = m_pStyle->GetViewScale();
    for (int i = 0; i < 3; ++i) {
        CPoint a = m_numberedLines[2 * i], b = m_numberedLines[2 * i + 1];
        CPoint at = ModelToViewPt(CPoint(a.x + (b.x - a.x) * 3 / 4, a.y + (b.y - a.y) * 3 / 4), s, o.x, o.y);
        CDPointList glyph;
        for (CPoint p : kGlyphs[i]) glyph.push_back(CDPoint(at.x + 10 + p.x, at.y + 10 + p.y));
        DrawPolyline(&dc, glyph, PS_SOLID, 1.0f, m_markColour);
    }
}
