// The grain line on screen and on the plot output: the shaft, arrowheads
// by the piece's grain direction and the two labels.
#include <cmath>

#include "geometry/draw_primitives.h"
#include "geometry/angle_constants.h"
#include "geometry/mark_primitives.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "geometry/text_extents.h"
#include "geometry/units.h"
#include "geometry/view_mapping.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/marks/grain_line.h"
#include "model/marks/mark_settings.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/plot_dc.h"

namespace {

constexpr double kBarbAngle = 0.523598775;   // 30 degrees

// The chevron with its vertex at t whose barbs run along w turned 30
// degrees to either side.
CPointList Chevron(double tx, double ty, double wx, double wy) {
    const double s = std::sin(kBarbAngle), c = std::cos(kBarbAngle);
    const CPoint vertex(RoundToInt(tx), RoundToInt(ty));
    return {{RoundToInt(tx + c * wx - s * wy), RoundToInt(ty + s * wx + c * wy)},
            vertex,
            {RoundToInt(tx + c * wx + s * wy), RoundToInt(ty - s * wx + c * wy)}};
}

// The shaft and the arrowheads of a grain direction, in model units.
std::vector<CPointList> GrainFigure(CPoint p1, CPoint p2, int u, int direction) {
    double vx = 0, vy = 0;
    GrainArrowVector(p1, p2, u, vx, vy);
    const double q1x = p1.x + vx, q1y = p1.y + vy, q2x = p2.x - vx, q2y = p2.y - vy;
    std::vector<CPointList> figure = {{p1, p2}};
    switch (direction) {
    case kGrainAny:
        figure.push_back(Chevron(q1x, q1y, p1.x - q1x, p1.y - q1y));
        figure.push_back(Chevron(q2x, q2y, p2.x - q2x, p2.y - q2y));
        break;
    case kGrainOneWay: figure.push_back(Chevron(p2.x, p2.y, q2x - p2.x, q2y - p2.y)); break;
    case kGrainTwoWay:
        figure.push_back(Chevron(p1.x, p1.y, q1x - p1.x, q1y - p1.y));
        figure.push_back(Chevron(p2.x, p2.y, q2x - p2.x, q2y - p2.y));
        break;
    case kGrainFourWay:
        figure.push_back(Chevron(p1.x, p1.y, q1x - p1.x, q1y - p1.y));
        figure.push_back(Chevron(q1x, q1y, q1x - p1.x, q1y - p1.y));
        figure.push_back(Chevron(p2.x, p2.y, q2x - p2.x, q2y - p2.y));
        figure.push_back(Chevron(q2x, q2y, q2x - p2.x, q2y - p2.y));
        break;
    default: break;
    }
    return figure;
}

}  // namespace

bool CGPGrainLine::ShownInSize(int size, int viewSwitch, int single) const {
    return viewSwitch && m_pEnd1 && m_pEnd2 && GetStyle() && !(GetPattern() && GetPattern()->IsLinkedTwin()) &&
           (single == -1 || single == size);
}

void CGPGrainLine::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!ValidSize(size)) return;
    if (IsModified(size)) Recalc(size);
    if (!ShownInSize(size, MarkSettings().showGrainLines, place.grainLineSize)) return;
    const int u = GetStyle()->GetUnitsPerMM();
    const CPlacementTurn& turn = place.turn;
    const float pen = 1.0f + CurveSettings().extraLineWidth;
    for (const CPointList& line : GrainFigure(m_pEnd1->GetPosition(size), m_pEnd2->GetPosition(size), u,
                                              GetPattern()->GetGrainDirection()))
        DrawPlacedPolyline(dc, line, 0, pen, colour, turn, place.scale, place.origin.x, place.origin.y);
    if (!MarkSettings().grainLineInfoText) return;
    const double angle = LabelAngle(size);
    const LOGFONT& base = MarkSettings().grainLineFont;
    for (const CGrainLabel* l : {&m_label1[size], &m_label2[size]}) {
        LOGFONT font = base;
        // DrawRotatedText takes the font in model units and maps it itself.
        font.lfHeight = RoundToInt(RoundToInt(u * base.lfHeight / 10000.0) * l->scale);
        font.lfWidth = RoundToInt(RoundToInt(u * base.lfWidth / 10000.0) * l->scale);
        font.lfEscapement = RoundToInt(-(GetPattern()->GetRotationAngle() + angle) / kPi * 1800);
        CPoint at = l->origin;
        RotatePoint(at, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA);
        DrawRotatedText(dc, at.x, at.y, font, l->text, colour, place.scale, place.origin.x, place.origin.y);
    }
}

namespace {

// The scale a label is plotted at. A stroke-font plotter writes texts wider
// or narrower than the screen font the box was measured in, so the text is
// stretched until its plotted width fills the box; other plotters keep the
// layout's scale. A text the plotter measures as empty keeps it too.
double PlottedLabelScale(const CPlotDC& plot, const CGrainLabel& label, int height) {
    if (!plot.UsesStrokeFont()) return label.scale;
    const CSize extent = plot.GetTextExtent(label.text, RoundToInt(height * label.scale));
    double boxWidth = 0;
    DistanceD(label.origin, label.widthEnd, boxWidth);
    if (extent.cx <= 0 || !(boxWidth > 0)) return label.scale;
    return label.scale * boxWidth / extent.cx;
}

}  // namespace

void CGPGrainLine::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || !ValidSize(size)) return;
    if (IsModified(size)) Recalc(size);
    if (!ShownInSize(size, MarkSettings().plotGrainLines, place.grainLineSize)) return;
    const int u = GetStyle()->GetUnitsPerMM();
    const CPlacementTurn& turn = place.turn;
    const double penWidth = ModelSettings().plotLineWidth / 10000.0;
    auto pen = [&] {
        plot->SetPen(1, 0, penWidth, 3.0);
        plot->SetPenColor(1, colour);
    };
    auto map = [&](CPoint p) { return ModelToViewRotatedPt(p, place.scale, place.origin.x, place.origin.y, turn); };
    pen();
    for (const CPointList& line : GrainFigure(m_pEnd1->GetPosition(size), m_pEnd2->GetPosition(size), u,
                                              GetPattern()->GetGrainDirection())) {
        const CPoint first = map(line.front());
        plot->DoMoveTo(first.x, first.y);
        for (size_t i = 1; i < line.size(); ++i) {
            const CPoint p = map(line[i]);
            plot->DoLineTo(p.x, p.y);
        }
    }
    if (!MarkSettings().grainLineInfoText || !(place.scale > 0)) return;
    const double angle = LabelAngle(size);
    const LOGFONT& base = MarkSettings().grainLineFont;
    const int h = RoundToInt(u * base.lfHeight / 10000.0), w = RoundToInt(u * base.lfWidth / 10000.0);
    for (const CGrainLabel* l : {&m_label1[size], &m_label2[size]}) {
        pen();
        const double k = PlottedLabelScale(*plot, *l, h);
        LOGFONT font = base;
        font.lfHeight = RoundToInt(h * k / place.scale);
        font.lfWidth = RoundToInt(w * k / place.scale);
        font.lfEscapement = RoundToInt(-(GetPattern()->GetRotationAngle() + angle) / kPi * 1800);
        plot->SetFont(font);
        const int lines = CountTextLines(l->text);
        for (int i = 0; i < lines; ++i) {
            const double stepX = (double(l->heightEnd.x) - l->origin.x) / lines;
            const double stepY = (double(l->heightEnd.y) - l->origin.y) / lines;
            const CPoint at = map(l->origin + CPoint(RoundToInt(i * stepX), RoundToInt(i * stepY)));
            plot->TextOut(at.x, at.y, ::GetTextLine(l->text, i));
        }
    }
}
