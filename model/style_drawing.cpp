// Drawing and plotting the style's two layers: the structure drawing at the
// base size, and the work-area pieces with every shown size, the base size
// last so that it lies on top.
#include "model/pattern.h"
#include "model/style.h"

namespace {

// The shown sizes other than the base size, then the base size when shown.
std::vector<int> SizesBaseLast(const CGStyle& style) {
    std::vector<int> sizes;
    const int base = style.GetBaseSize();
    for (int s = 0; s < style.GetSizeCount(); ++s)
        if (s != base && style.GetSize(s)->IsShown()) sizes.push_back(s);
    if (const CGSizeItem* item = style.GetSize(base); item && item->IsShown()) sizes.push_back(base);
    return sizes;
}

}  // namespace

void CGStyle::DrawDesign(CDrawContext* dc, double scale, CPoint origin) {
    // The drawing's transform becomes the view transform; nothing is stale
    // because of it, so no change is marked.
    if (scale > 0) m_viewScale = scale;
    m_viewOrigin = origin;
    for (const auto& e : m_designElements)
        if (e->IsVisible()) e->DrawAt(m_baseSize, dc, scale, origin);
    for (const auto& r : m_lengthRecords)
        if (r->IsShown()) r->Draw(dc, scale, origin);
}

void CGStyle::PlotDesign(CPlotDC* plot, double scale, CPoint origin) {
    for (const auto& e : m_designElements)
        if (e->IsVisible()) e->PlotAt(m_baseSize, plot, scale, origin);
    PlotMeasureRecords(plot, scale, origin);
}

void CGStyle::PlotMeasureRecords(CPlotDC* plot, double scale, CPoint origin) {
    for (const auto& r : m_lengthRecords)
        if (r->IsShown()) r->Plot(plot, scale, origin);
}

void CGStyle::DrawWorkAreaPatterns(CDrawContext* dc, double scale, CPoint origin) {
    if (scale > 0) m_viewScale = scale;
    const std::vector<CGPattern*> patterns = GetWorkAreaPatterns();
    const std::vector<int> sizes = SizesBaseLast(*this);
    for (CGPattern* p : patterns)
        for (int s : sizes) p->DrawSizePictures(dc, s, scale, origin);
    for (CGPattern* p : patterns) {
        for (int s : sizes) {
            p->DrawSizeElements(dc, s, scale, origin);
            if (s != m_baseSize) continue;
            int twin = 0;
            CGPattern* partner = nullptr;
            p->GetLinkedTwin(twin, partner);
            if (!twin && partner && p->GetShadow()) partner->DrawSizeElements(dc, s, scale, origin);
        }
    }
    for (const auto& r : m_lengthRecords)
        if (r->IsShown()) r->Draw(dc, scale, origin);
}

void CGStyle::PlotWorkAreaPatterns(CPlotDC* plot, double scale, CPoint origin) {
    for (CGPattern* p : GetWorkAreaPatterns())
        for (int s = 0; s < GetSizeCount(); ++s)
            if (GetSize(s)->IsShown()) p->PlotSize(plot, s, scale, origin);
    PlotMeasureRecords(plot, scale, origin);
}
