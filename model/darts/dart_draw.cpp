// How darts show in the view and on the plot: their legs, drill marks and
// leg notches, each a second time mirrored on a symmetric piece shown
// folded. A dart of 1 mm or less shows nothing.
#include <algorithm>
#include <cmath>

#include "geometry/draw_primitives.h"
#include "geometry/lines.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/curves/curve_draw_flags.h"
#include "model/curves/curve_settings.h"
#include "model/curves/pattern_curve.h"
#include "model/darts/dart_frame.h"
#include "model/marks/mark_settings.h"
#include "model/marks/notch_shape.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "platform/plot_dc.h"
#include "model/plot_helpers.h"

namespace {

constexpr double kDartPlotPatternMM = 3.0;

float ScreenWidth() { return 1.0f + CurveSettings().extraLineWidth; }
double PlotWidth() { return ModelSettings().plotLineWidth / 10000.0; }

CMirrorLine FoldedMirror(const CGPattern* pattern, int size) {
    if (!pattern || !pattern->IsSymmetric() || pattern->IsUnfolded()) return {};
    return SymmetryMirrorLine(pattern, size);
}

CPoint Mirrored(CPoint p, const CMirrorLine& m) { return m.on ? MirrorPoint(p.x, p.y, m.a, m.b, m.c) : p; }

CPointList Mirrored(const CPointList& list, const CMirrorLine& m) {
    CPointList out;
    MirrorPointList(list, m.a, m.b, m.c, out);
    return out;
}

// Half the length of each cross arm of a drill mark, by its kind; -1 for a
// kind no creator makes (no mark).
int CrossHalf(int kind, int radius, int u) {
    switch (kind) {
        case 0: return radius < 4 * u ? radius / 2 : 2 * u;
        case 1:
        case 2: return radius;
        case 3:
        case 4: return radius + 3 * u;
        default: return -1;
    }
}

// The two arms of the cross at d: along the axis and turned 90 degrees
// about their middle.
std::pair<CPointList, CPointList> CrossArms(CPoint d, CPoint from, CPoint to, int half) {
    const CPoint v = VectorOfLength(from, half, to == from ? from + CPoint(1, 0) : to);
    CPointList first = {d + v, d - v};
    const CPoint mid = MidPointRounded(first[0], first[1]);
    CPointList second = first;
    for (CPoint& p : second) RotatePoint(p, mid.x, mid.y, 1.0, 0.0);
    return {first, second};
}

CPointList DartPlotCircle(CPoint centre, int radius) {
    CPointList out;
    for (int i = 0; i <= 36; ++i) {
        const double t = i * 3.14159265359 / 18;
        out.push_back({centre.x + RoundToInt(radius * std::cos(t)), centre.y + RoundToInt(radius * std::sin(t))});
    }
    return out;
}

CPointList TurnedList(const CPointList& list, const CPlacementTurn& turn) {
    CPointList out;
    RotatePointList(list, turn.centreX, turn.centreY, turn.sinA, turn.cosA, out);
    return out;
}

}  // namespace

bool CGPDart::PlotsLegs() const { return ModelSettings().plotPass != 1; }

void CGPDart::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!dc || !ValidSize(size) || place.scale <= 0) return;
    Fresh(size);
    CDartShape shape;
    DescribeSize(size, shape);
    if (!shape.visible) return;
    const CPlacementTurn& turn = place.turn;
    const CMirrorLine mirror = FoldedMirror(GetPattern(), size);
    const float width = ScreenWidth();
    const int u = UnitsPerMM();
    for (int copy = 0; copy < (mirror.on ? 2 : 1); ++copy) {
        const CMirrorLine m = copy ? mirror : CMirrorLine{};
        for (const CPointList& leg : shape.legs)
            DrawPlacedPolyline(dc, copy ? Mirrored(leg, m) : leg, 0, width, colour, turn, place.scale, place.origin.x,
                               place.origin.y);
        if (m_processingMode == kDartNoMarks) continue;
        const int half = CrossHalf(m_drillKind, m_drillRadius, u);
        for (const CDartShape::Drill& d : shape.drills) {
            if (half < 0) break;
            const CPoint at = Mirrored(d.at, m);
            if (m_drillKind != 1)
                DrawCircleOutline(dc, ModelToViewRotatedPtD(at, place.scale, place.origin.x, place.origin.y, turn),
                                  std::max(m_drillRadius / place.scale, 2.0), 0, width, colour, true);
            const auto [arm1, arm2] = CrossArms(at, Mirrored(d.axisFrom, m), Mirrored(d.axisTo, m), half);
            DrawPlacedPolyline(dc, arm1, 0, width, colour, turn, place.scale, place.origin.x, place.origin.y);
            DrawPlacedPolyline(dc, arm2, 0, width, colour, turn, place.scale, place.origin.x, place.origin.y);
        }
    }
    if (m_processingMode != kDartNoMarks)
        DrawNotches(dc, turn, shape, colour, place.scale, place.origin.x, place.origin.y, mirror);
}

void CGPDart::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || !ValidSize(size) || place.scale <= 0) return;
    Fresh(size);
    CDartShape shape;
    DescribeSize(size, shape);
    if (!shape.visible) return;
    const CPlacementTurn& turn = place.turn;
    const CMirrorLine mirror = FoldedMirror(GetPattern(), size);
    PlotNotches(plot, turn, shape, false, colour, place.scale, place.origin.x, place.origin.y, mirror);
    if (PlotsLegs()) {
        plot->SetPen(1, 0, PlotWidth(), kDartPlotPatternMM);
        plot->SetPenColor(1, colour);
        const int u = UnitsPerMM();
        const int half = CrossHalf(m_drillKind, m_drillRadius, u);
        for (int copy = 0; copy < (mirror.on ? 2 : 1); ++copy) {
            const CMirrorLine m = copy ? mirror : CMirrorLine{};
            for (const CPointList& leg : shape.legs)
                PlotPointList(plot, TurnedList(copy ? Mirrored(leg, m) : leg, turn), place.scale, place.origin.x,
                              place.origin.y);
            if (m_processingMode == kDartNoMarks || half < 0) continue;
            for (const CDartShape::Drill& d : shape.drills) {
                const CPoint at = Mirrored(d.at, m);
                // Never smaller than 2 mm on the plot.
                if (m_drillKind != 1)
                    PlotPointList(plot, TurnedList(DartPlotCircle(at, std::max(m_drillRadius, 2 * u)), turn),
                                  place.scale, place.origin.x, place.origin.y);
                const auto [arm1, arm2] = CrossArms(at, Mirrored(d.axisFrom, m), Mirrored(d.axisTo, m), half);
                PlotPointList(plot, TurnedList(arm1, turn), place.scale, place.origin.x, place.origin.y);
                PlotPointList(plot, TurnedList(arm2, turn), place.scale, place.origin.x, place.origin.y);
            }
        }
    }
    PlotNotches(plot, turn, shape, true, colour, place.scale, place.origin.x, place.origin.y, mirror);
}

// ---- Edge darts ------------------------------------------------------------

void CGPEdgeDart::DrawNotches(CDrawContext* dc, const CPlacementTurn& turn, const CDartShape& shape, COLORREF colour,
                              double scale, int ox, int oy, const CMirrorLine& mirror) {
    const int flags = CurveDrawFlags();
    // Notches at the outline's leg ends solid, at the seam line's dotted.
    for (bool seam : {false, true}) {
        if (!(flags & (seam ? DF_SEAMLINE : DF_OUTLINE_SEAM | DF_OUTLINE_NET))) continue;
        for (const auto& [end, leg] : seam ? shape.seamNotches : shape.outlineNotches) {
            CGPShapePoints notch;
            if (!LegNotchShape(end, leg, notch)) continue;
            for (int copy = 0; copy < (mirror.on ? 2 : 1); ++copy)
                DrawNotchShapeRotated(dc, copy ? MirrorShape(notch, mirror.a, mirror.b, mirror.c) : notch, m_notchType,
                                      m_notchWidth, seam ? PS_DOT : PS_SOLID, colour, turn.centreX, turn.centreY,
                                      turn.sinA, turn.cosA, scale, ox, oy);
        }
    }
}

int CGPEdgeDart::CurveDrawFlags() const {
    const auto* curve = dynamic_cast<const CGPCurve*>(m_curve.ptr);
    return curve ? GetDrawFlags(*curve) : 0;
}

bool CGPEdgeDart::PlotsLegs() const {
    if (ModelSettings().plotPass == 1) return false;
    // Of a paired dart on paired curves only one plots its legs and marks.
    const auto* curve = dynamic_cast<const CGPCurve*>(m_curve.ptr);
    if (!curve || !curve->HasPartner() || !HasLinkedDart()) return true;
    return (curve->GetSeamOutside() != 0) != (curve->IsPartnerFlagClear() != 0);
}

void CGPEdgeDart::PlotNotches(CPlotDC* plot, const CPlacementTurn& turn, const CDartShape& shape, bool seam,
                              COLORREF colour, double scale, int ox, int oy, const CMirrorLine& mirror) {
    const auto* curve = dynamic_cast<const CGPCurve*>(m_curve.ptr);
    if (!curve || m_processingMode == kDartNoMarks || m_notchCommand == 1) return;
    const CModelSettings& s = ModelSettings();
    const bool netNotches = MarkSettings().plotNetNotches != 0;
    if (s.plotPass == 1) {
        if (!(curve->GetPlotFlags() & (seam ? 1 : 8))) return;
        plot->SetPenClipMode(2, 0, PlotWidth(), kDartPlotPatternMM);
    } else {
        const int raw = curve->CalcPlotFlagsRaw();
        const bool wanted = seam ? (raw & 2) || ((raw & 4) && netNotches) : (raw & 0x10) || ((raw & 0x20) && netNotches);
        if (!wanted) return;
        const int lineType = seam ? s.plotOuterLineType : 0;
        const double length = lineType ? std::max(s.plotDashLength / 10000.0, 1.0) : kDartPlotPatternMM;
        plot->SetPen(1, lineType, PlotWidth(), length);
        plot->SetPenColor(1, colour);
    }
    for (const auto& [end, leg] : seam ? shape.seamNotches : shape.outlineNotches) {
        CGPShapePoints notch;
        if (!LegNotchShape(end, leg, notch)) continue;
        for (int copy = 0; copy < (mirror.on ? 2 : 1); ++copy) {
            const CGPShapePoints placed = copy ? MirrorShape(notch, mirror.a, mirror.b, mirror.c) : notch;
            PlotNotchShape(plot, RotateShape(placed, turn.centreX, turn.centreY, turn.sinA, turn.cosA), m_notchType,
                           m_notchWidth, scale, ox, oy);
        }
    }
}
