// Groups no larger than a plotted letter are dropped, and the extent of the
// whole plot is measured.
#include <algorithm>
#include <cmath>

#include "exchange/hpgl/hpgl_converter.h"
#include "exchange/hpgl/hpgl_value_stats.h"
#include "geometry/units.h"

void CValueStats::SortAscending() { std::sort(values.begin(), values.end()); }

void CValueStats::Compute() {
    if (values.size() < 4) return;
    SortAscending();
    std::size_t best = 1;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j < values.size() && values[j] == values[i]) ++j;
        if (j - i >= 2 && j - i > best) {
            best = j - i;
            mode = values[i];
        }
        i = j;
    }
}

void CHpglConverter::DropGlyphGroups() {
    double maxW = 0.0, maxH = 0.0;
    CValueStats stats;
    for (auto& group : m_groups) {
        stats.RemoveAll();
        for (CHpglStroke* s : group->innerStrokes) {
            s->UpdateBox();
            if (std::fabs(static_cast<double>(s->box.bottom) - s->box.top) > 1.0) stats.Add(s->box.bottom);
        }
        stats.Compute();
        for (CHpglStroke* s : group->innerStrokes) {
            if (!(std::fabs(s->box.bottom - stats.mode) < 0.1)) continue;
            maxH = std::max(maxH, static_cast<double>(HpglBoxHeight(s->box)));
            maxW = std::max(maxW, static_cast<double>(HpglBoxWidth(s->box)));
        }
    }
    m_glyphWidth = std::max(m_glyphWidth, maxW);
    m_glyphHeight = std::max(m_glyphHeight, maxH);
    std::erase_if(m_groups, [&](const std::unique_ptr<CHpglPieceGroup>& group) {
        if (group->outline.empty()) return false;
        CHpglStroke* outline = group->outline[0];
        outline->UpdateBox();
        if (!group->innerStrokes.empty()) return false;
        return outline->SignedArea() < 1440000.0 && HpglBoxWidth(outline->box) < m_glyphWidth + 100.0 &&
               HpglBoxHeight(outline->box) < m_glyphHeight + 100.0;
    });
}

CRect CHpglConverter::GetPlotExtent() {
    double minX = 2147483648.0, minY = 2147483648.0, maxX = -2147483648.0, maxY = -2147483648.0;
    for (const CHpglStroke* c : m_contours)
        for (const CHpglPoint& p : c->points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    m_plotExtent = CRect(RoundToInt(minX), RoundToInt(minY), RoundToInt(maxX), RoundToInt(maxY));
    return m_plotExtent;
}
