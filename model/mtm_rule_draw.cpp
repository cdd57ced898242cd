// Drawing and plotting a made-to-measure dimension.
#include <initializer_list>

#include "geometry/draw_primitives.h"
#include "geometry/mark_primitives.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/model_state.h"
#include "model/mtm_axis.h"
#include "model/mtm_rule.h"
#include "model/plot_helpers.h"
#include "model/style.h"

void CGMTMRule::GetShownLines(int size, const DimensionLine& g, std::vector<CPointList>& lines) const {
    lines.clear();
    if (!m_a || !m_b || g.line.size() < 2) return;
    const CPoint start = m_a->GetPosition(size), end = m_b->GetPosition(size);
    // The extension lines: from the start point onto the line, from the line to the end point.
    auto joined = [](std::initializer_list<const CPointList*> parts) {
        CPointList out;
        for (const CPointList* p : parts) out.insert(out.end(), p->begin(), p->end());
        return out;
    };
    const CPointList first = {start}, last = {end};
    if (g.before.size() >= 2 && g.after.size() >= 2) {
        lines.push_back(joined({&first, &g.before}));
        lines.push_back(joined({&g.after, &last}));
    } else {
        lines.push_back(joined({&first, &g.line, &last}));
    }
    lines.push_back(g.startArrow);
    lines.push_back(g.endArrow);
}

void CGMTMRule::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!dc || size < 0 || size >= static_cast<int>(m_lines.size())) return;
    const DimensionLine& g = GetLine(size);
    std::vector<CPointList> lines;
    GetShownLines(size, g, lines);
    if (lines.empty()) return;
    if (m_conflict) colour = ~colour & 0x00FFFFFF;
    const CPlacementTurn& turn = place.turn;
    const float width = 1.0f + CurveSettings().extraLineWidth;
    CDPointList view;
    for (const CPointList& l : lines) {
        ModelToViewRotatedList(l, place.scale, place.origin.x, place.origin.y, turn, view);
        DrawPolyline(dc, view, PS_SOLID, width, colour);
    }
    LOGFONT font;
    if (const CGStyle* style = GetStyle()) {
        style->GetMTMParameters(font);
        CPoint anchor = g.textBox[0];
        RotatePoint(anchor, place.Centre().x, place.Centre().y, place.turn.sinA, place.turn.cosA);
        DrawRotatedText(dc, anchor.x, anchor.y, font, g.text, colour, place.scale, place.origin.x, place.origin.y);
    }
    // The foot of the linked axis level with the start of the dimension line.
    CGDPoint* axisOrigin = m_axis ? m_axis->GetOrigin() : nullptr;
    if (!axisOrigin || (m_type != kMTMVertical && m_type != kMTMHorizontal)) return;
    const CDPoint lineStart = ModelToViewRotatedPtD(g.line.front(), place.scale, place.origin.x, place.origin.y, turn);
    CDPoint foot =
        ModelToViewRotatedPtD(axisOrigin->GetPosition(size), place.scale, place.origin.x, place.origin.y, turn);
    (m_type == kMTMVertical ? foot.x : foot.y) = m_type == kMTMVertical ? lineStart.x : lineStart.y;
    DrawViewSquare(dc, foot, CurveSettings().squareMarkerSize, PS_SOLID, width, colour);
}

void CGMTMRule::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || size < 0 || size >= static_cast<int>(m_lines.size())) return;
    const DimensionLine& g = GetLine(size);
    if (ModelSettings().plotPass == 1) return;
    std::vector<CPointList> lines;
    GetShownLines(size, g, lines);
    if (lines.empty()) return;
    plot->SetPen(1, 0, ModelSettings().plotLineWidth / 10000.0, 3.0);
    plot->SetPenColor(1, colour);
    CPointList turned;
    for (const CPointList& l : lines) {
        RotatePointList(l, place.Centre().x, place.Centre().y, place.turn.sinA, place.turn.cosA, turned);
        PlotPointList(plot, turned, place.scale, place.origin.x, place.origin.y);
    }
    const CGStyle* style = GetStyle();
    if (!style || place.scale <= 0) return;
    LOGFONT font;
    style->GetMTMParameters(font);
    font.lfHeight = RoundToInt(font.lfHeight / place.scale);
    font.lfWidth = RoundToInt(font.lfWidth / place.scale);
    const CPlacementTurn& turn = place.turn;
    const CPoint anchor = ModelToViewRotatedPt(g.textBox[0], place.scale, place.origin.x, place.origin.y, turn);
    plot->SetFont(font);
    plot->TextOut(anchor.x, anchor.y, g.text);
}
