// How a sewing template shows itself on the view (slot outline, stitch path,
// guide line, the symbol of its kind, its number in the sewing order and,
// for a closed line, the sewing direction) and what the plotter cuts or
// draws of it (the slot outlines and the crosses of square marks). The view
// lists of a size are kept with the transform that made them, so that an
// unchanged element at an unchanged zoom is not transformed again.
#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/bounds.h"
#include "geometry/draw_primitives.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/mark_primitives.h"
#include "geometry/offset.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/text_extents.h"
#include "geometry/units.h"
#include "geometry/view_mapping.h"
#include "model/curves/curve_settings.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/sewing_template/template_settings.h"
#include "platform/plot_dc.h"
#include "model/plot_helpers.h"

namespace {

constexpr double kTiny = 2.2250738585072014e-308;
constexpr double kArrowAngle = 0.26179938779916667;   // 15 degrees
constexpr int kMinLabelPixels = 16;

using Stroke = std::vector<CPoint>;
// The symbols of laser, knife and pen lines in pixels around the first stitch.
const std::vector<Stroke> kLaserSymbol = {
    {{-5, -9}, {-5, 0}, {5, 0}, {5, -9}}, {{0, 0}, {0, 7}},   {{0, 11}, {0, 12}}, {{-3, 6}, {-1, 9}},
    {{3, 6}, {1, 9}},                     {{-4, 9}, {-1, 9}}, {{4, 9}, {1, 9}},   {{-3, 12}, {-1, 10}},
    {{3, 12}, {1, 10}}};
const std::vector<Stroke> kKnifeSymbol = {{{-5, -9}, {-5, 12}, {5, 2}, {5, -9}}, {{-4, 4}, {4, -4}}};
const std::vector<Stroke> kPenSymbol = {
    {{-5, -9}, {-5, 7}, {0, 12}, {5, 7}, {5, -9}}, {{-4, 6}, {4, 6}}, {{0, -9}, {0, 5}}};

const std::vector<Stroke>* SymbolOf(int mode) {
    switch (mode) {
    case kTemplateLaser: return &kLaserSymbol;
    case kTemplateKnife: return &kKnifeSymbol;
    case kTemplatePen: return &kPenSymbol;
    default: return nullptr;
    }
}

void DrawSymbol(CDrawContext* dc, int mode, const CDPointList& at, float width, COLORREF colour) {
    const std::vector<Stroke>* symbol = SymbolOf(mode);
    if (!symbol || at.empty()) return;
    for (const Stroke& stroke : *symbol) {
        CDPointList line;
        for (CPoint p : stroke) line.push_back({at.front().x + p.x, at.front().y + p.y});
        DrawPolyline(dc, line, PS_SOLID, width, colour);
    }
}

CPoint TurnedByPlacement(CPoint p, const CPlacementTurn& t) {
    RotatePoint(p, t.centreX, t.centreY, t.sinA, t.cosA);
    return p;
}

}  // namespace

COLORREF CGPLaserTemplate::TemplateColour(int size) const {
    if (GetPattern() && GetPattern()->IsLinkedTwin()) return DefaultColour(size);
    const CTemplateSettings& s = TemplateSettings();
    switch (m_p.mode) {
    case kTemplateSewing: return s.sewColours[m_p.needle == 1 ? 1 : 0];
    case kTemplateLaser: return s.laserColour;
    case kTemplateKnife: return s.knifeColour;
    case kTemplatePen: return s.penColour;
    default: return s.sewColours[0];
    }
}

void CGPLaserTemplate::DrawDefault(CDrawContext* dc, const CPlacement& place, int size) {
    Draw(dc, place, size, TemplateColour(size));
}

void CGPLaserTemplate::FillViewCaches(int size, int cx, int cy, double sinA, double cosA, double scale, int ox,
                                      int oy) {
    CTemplateSizeCache& c = m_cache[size];
    const bool same = c.viewValid && std::fabs(m_dViewScale - scale) <= kTiny && std::fabs(m_dViewSin - sinA) <= kTiny &&
                      std::fabs(m_dViewCos - cosA) <= kTiny && m_viewOrigin == CPoint(ox, oy) &&
                      m_viewCentre == CPoint(cx, cy);
    if (same) return;
    m_dViewScale = scale;
    m_viewOrigin = {ox, oy};
    m_viewCentre = {cx, cy};
    m_dViewSin = sinA;
    m_dViewCos = cosA;
    const CPlacementTurn turn{cx, cy, sinA, cosA};
    auto map = [&](const CPointList& in, size_t least, CDPointList& out) {
        out.clear();
        if (in.size() >= least) ModelToViewRotatedList(in, scale, ox, oy, turn, out);
    };
    map(c.slot, 3, c.viewSlot);
    map(c.mirrorSlot, 3, c.viewMirrorSlot);
    map(c.stitch, 2, c.viewStitch);
    map(c.mirrorStitch, 2, c.viewMirrorStitch);
    map(c.guide, 2, c.viewGuide);
    map(c.mirrorGuide, 2, c.viewMirrorGuide);
    if (c.centre.size() >= 2) {
        PlaceLabel(size, c.centre, std::to_string(m_p.linkIndex + 1), RoundToInt(scale * kMinLabelPixels));
        m_rects[size] = LabelledBounds(size);
    }
    c.viewValid = 1;
    ++m_viewRebuilds;
}

void CGPLaserTemplate::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!dc || !(place.scale > 0) || !Fresh(size)) return;
    CPoint a1, a2;
    const bool axis = SymmetryAxis(size, a1, a2);
    const bool mirrorShown = axis && GetPattern() && !GetPattern()->IsUnfolded();
    FillViewCaches(size, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA, place.scale,
                   place.origin.x, place.origin.y);
    const CTemplateSizeCache& c = m_cache[size];
    const float w1 = CurveSettings().extraLineWidth + 1.0f, w2 = CurveSettings().extraLineWidth + 2.0f;
    const CPlacementTurn& turn = place.turn;
    const int upm = Upm();

    // Outlines and guide lines.
    const float outlineWidth = m_p.mode == kTemplateCircleMark ? w2 : w1;
    if (c.viewSlot.size() > 2) DrawClosedPolyline(dc, c.viewSlot, PS_SOLID, outlineWidth, colour);
    if (c.viewMirrorSlot.size() > 2 && mirrorShown) DrawClosedPolyline(dc, c.viewMirrorSlot, PS_SOLID, outlineWidth, colour);
    const bool isMark = m_p.mode == kTemplateCircleMark || m_p.mode == kTemplateSquareMark;
    if (!isMark) {
        if (c.viewGuide.size() > 1) DrawPolyline(dc, c.viewGuide, PS_SOLID, w1, colour);
        if (c.viewMirrorGuide.size() > 1) DrawPolyline(dc, c.viewMirrorGuide, PS_SOLID, w1, colour);
    }

    // Stitches, strokes and symbols.
    if (m_p.mode == kTemplateCircleMark) {
        auto drawP = [&](const CPointList& outline) {
            LOGFONT font = TemplateLabelFont(upm, 0);
            CPoint k1, k2, k3, k4;
            GetRotatedTextBox(font, "P", k1, k2, k3, k4, upm / 10.0);
            double wP = 0.0, hP = 0.0;
            DistanceD(k1, k3, wP);
            DistanceD(k1, k2, hP);
            const double f = std::max(wP, hP) / (upm * 12.0);
            if (!(f > 0)) return;
            wP /= f;
            hP /= f;
            font.lfHeight = RoundToInt(font.lfHeight / f);
            CPointList turned;
            RotatePointList(outline, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA, turned);
            CRect box = GetPolylineRect(turned);
            box.NormalizeRect();
            const CPoint at = box.CenterPoint() + CPoint(RoundToInt(-0.9 * wP / 2), RoundToInt(-0.9 * hP / 2));
            DrawRotatedText(dc, at.x, at.y, font, "P", colour, place.scale, place.origin.x, place.origin.y);
        };
        drawP(c.slot);
        if (mirrorShown && !c.mirrorSlot.empty()) {
            CPointList mirrored;
            MirrorPointListAboutLine(c.slot, a1, a2, mirrored);
            drawP(mirrored);
        }
    } else if (m_p.mode == kTemplateSquareMark) {
        for (const CDPointList* strokes : {&c.viewStitch, &c.viewMirrorStitch})
            if (strokes->size() == 4) {
                DrawClosedPolyline(dc, {(*strokes)[0], (*strokes)[1]}, PS_SOLID, w1, colour);
                DrawClosedPolyline(dc, {(*strokes)[2], (*strokes)[3]}, PS_SOLID, w1, colour);
            }
    } else {
        if (c.viewStitch.size() > 1) DrawPolyline(dc, c.viewStitch, PS_SOLID, w1, colour);
        if (c.viewMirrorStitch.size() > 1) DrawPolyline(dc, c.viewMirrorStitch, PS_SOLID, w1, colour);
        DrawSymbol(dc, m_p.mode, c.viewStitch, w1, colour);
        DrawSymbol(dc, m_p.mode, c.viewMirrorStitch, w1, colour);
    }

    // Label and direction arrow.
    if (c.centre.size() < 2) return;
    const LOGFONT font = TemplateLabelFont(upm, RoundToInt(place.scale * kMinLabelPixels));
    const std::string text = std::to_string(m_p.linkIndex + 1);
    const CPoint at = TurnedByPlacement(c.label[0], turn);
    DrawRotatedText(dc, at.x, at.y, font, text, colour, place.scale, place.origin.x, place.origin.y);
    if (mirrorShown && !c.mirrorSlot.empty()) {
        const CPoint m = TurnedByPlacement(MirrorPointAboutLine(c.label[2].x, c.label[2].y, a1, a2), turn);
        DrawRotatedText(dc, m.x, m.y, font, text, colour, place.scale, place.origin.x, place.origin.y);
    }
    if (c.centre.front() != c.centre.back()) return;
    double perimeter = 0.0;
    ClosedPolylineLengthD(c.centre, perimeter);
    const double d = perimeter > upm * 10.0 ? upm * 10.0 : perimeter / 2.0;
    CPoint t;
    CPointList part;
    if (!PointAtDistanceOnClosedPolyline(c.centre, c.centre.front(), d, &t) ||
        !GetClosedOutlinePartFwd(upm, c.centre, c.centre.front(), t, part))
        return;
    const double o = m_p.slotWidth < 1 ? upm * 5.0 : m_p.slotWidth / 4.0;
    CPointList arc;
    OffsetPolylineVarWidth(part, o, o, SignedArea(c.centre) > 0, arc, 0.0);
    if (arc.size() <= 1) return;
    double a = 0.0;
    PolylineLengthD(arc, a);
    const CPoint b = arc.back();
    CPoint cc, f, g;
    PointAtDistanceToward(b, arc[arc.size() - 2], a / 3.0, cc);
    f = g = cc;
    RotatePoint(f, b.x, b.y, std::sin(kArrowAngle), std::cos(kArrowAngle));
    RotatePoint(g, b.x, b.y, -std::sin(kArrowAngle), std::cos(kArrowAngle));
    for (const CPointList& line : {arc, CPointList{b, f}, CPointList{b, g}}) {
        CDPointList view;
        ModelToViewRotatedList(line, place.scale, place.origin.x, place.origin.y, turn, view);
        DrawPolyline(dc, view, PS_SOLID, w1, colour);
    }
}

void CGPLaserTemplate::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || !(place.scale > 0) || !Fresh(size) || m_p.mode == kTemplateCircleMark) return;
    const CTemplateSizeCache& c = m_cache[size];
    const int pass = ModelSettings().plotPass;
    const bool knife = TemplateSettings().knifePlotter != 0;
    auto turned = [&](const CPointList& in) {
        CPointList out;
        RotatePointList(in, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA, out);
        return out;
    };
    if (m_p.mode == kTemplateSquareMark) {
        if (!((pass == 0 && !knife) || (pass != 0 && pass != 1))) return;
        for (const CPointList* strokes : {&c.stitch, &c.mirrorStitch})
            if (strokes->size() == 4) {
                PlotPointList(plot, turned({(*strokes)[0], (*strokes)[1]}), place.scale, place.origin.x,
                              place.origin.y);
                PlotPointList(plot, turned({(*strokes)[2], (*strokes)[3]}), place.scale, place.origin.x,
                              place.origin.y);
            }
        return;
    }
    const double width = ModelSettings().plotLineWidth / 10000.0;
    if (pass == 1 || (pass == 0 && knife)) {
        plot->SetPenClipMode(1, 0, width, 3.0);
    } else if (pass == 0) {
        plot->SetPen(1, 0, width, 3.0);
        plot->SetPenColor(1, colour);
    } else {
        return;
    }
    const bool mirrorShown = GetPattern() && GetPattern()->IsSymmetric() && !GetPattern()->IsUnfolded();
    for (const CPointList* outline : {&c.slot, &c.mirrorSlot}) {
        if (outline->size() <= 2 || (outline == &c.mirrorSlot && !mirrorShown)) continue;
        CPointList points = turned(*outline);
        if (points.front() != points.back()) points.push_back(points.front());
        PlotPointList(plot, points, place.scale, place.origin.x, place.origin.y);
    }
}
