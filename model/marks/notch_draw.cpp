// How a notch shows its marks on screen and on the plot output, and how the
// tools pick it.
#include <cmath>

#include "geometry/arcs.h"
#include "geometry/lines.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/curves/curve_draw_flags.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/marks/mark_settings.h"
#include "model/marks/notch.h"
#include "model/marks/notch_shape.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/plot_dc.h"
#include "model/plot_helpers.h"

namespace {

// The symmetry axis of a piece shown as a half, turned by the placement:
// every mark is output a second time reflected about it.
struct MirrorLine {
    bool on = false;
    double a = 0, b = 0, c = 0;
};

MirrorLine PlacedMirrorLine(const CGPattern* pattern, int size, int cx, int cy, double sinA, double cosA) {
    MirrorLine m;
    if (!pattern || !pattern->IsSymmetric() || pattern->IsUnfolded()) return m;
    CGDPoint *p1 = nullptr, *p2 = nullptr;
    pattern->GetSymmetryAxis(p1, p2);
    CPoint a = p1->GetPosition(size), b = p2->GetPosition(size);
    RotatePoint(a, cx, cy, sinA, cosA);
    RotatePoint(b, cx, cy, sinA, cosA);
    CalcLineCoef(a, b, m.a, m.b, m.c);
    m.on = true;
    return m;
}

// Each mark turned by the placement, then its mirror image when mirroring.
template <class Fn>
void ForEachPlaced(const CShapePointsList& marks, const MirrorLine& mirror, int cx, int cy, double sinA, double cosA,
                   Fn fn) {
    for (const CGPShapePoints& m : marks) {
        const CGPShapePoints placed = RotateShape(m, cx, cy, sinA, cosA);
        fn(placed);
        if (mirror.on) fn(MirrorShape(placed, mirror.a, mirror.b, mirror.c));
    }
}

}  // namespace

void CGPNotchBase::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!ValidSize(size)) return;
    if (IsModified(size)) Recalc(size);
    const CGPCurve* curve = Curve();
    if (!curve) return;
    const MirrorLine mirror =
        PlacedMirrorLine(GetPattern(), size, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA);
    const int flags = GetDrawFlags(*curve);
    if (flags & (DF_OUTLINE_SEAM | DF_OUTLINE_NET)) {
        const int style = curve->GetType() == kOutline || curve->GetType() == kInnerOutline ? 0 : 2;
        ForEachPlaced(m_aMarks[size], mirror, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA,
                      [&](const CGPShapePoints& s) {
                          DrawNotchShape(dc, s, m_nKind, m_nWidth, style, colour, place.scale, place.origin.x,
                                         place.origin.y);
                      });
    }
    if (flags & DF_SEAMLINE)
        ForEachPlaced(m_aCutMarks[size], mirror, place.turn.centreX, place.turn.centreY, place.turn.sinA,
                      place.turn.cosA, [&](const CGPShapePoints& s) {
                          DrawNotchShape(dc, s, m_nKind, m_nWidth, 2, colour, place.scale, place.origin.x,
                                         place.origin.y);
                      });
}

void CGPNotchBase::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || !ValidSize(size)) return;
    if (IsModified(size)) Recalc(size);
    const CGPCurve* curve = Curve();
    if (!curve) return;
    const MirrorLine mirror =
        PlacedMirrorLine(GetPattern(), size, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA);
    const CMarkSettings& marks = MarkSettings();
    const double penWidth = ModelSettings().plotLineWidth / 10000.0;
    const bool cutting = ModelSettings().plotPass == 1;
    auto pen = [&] {
        if (cutting) {
            plot->SetPenClipMode(2, 0, penWidth, 3.0);
        } else {
            plot->SetPen(1, 0, penWidth, 3.0);
            plot->SetPenColor(1, colour);
        }
    };
    CPointList bases;
    auto plotList = [&](const CShapePointsList& list, bool collect) {
        pen();
        ForEachPlaced(list, mirror, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA,
                      [&](const CGPShapePoints& s) {
                          PlotNotchShape(plot, s, m_nKind, m_nWidth, place.scale, place.origin.x, place.origin.y);
                          if (collect) bases.push_back(s.m_ptBase);
                      });
    };
    // A cutting table takes the notches as records and cuts each one when
    // its knife passes the notch's point on the line.
    auto handOver = [&](const CShapePointsList& list) {
        ForEachPlaced(list, mirror, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA,
                      [&](const CGPShapePoints& s) {
                          if (s.m_ptBase == s.m_ptTip || !(place.scale > 0)) return;
                          CPoint six[6];
                          const CPointList points = s.Points();
                          for (int i = 0; i < 6; ++i) six[i] = ModelToViewPt(points[i], place.scale, place.origin);
                          plot->AddNotch(m_nKind, six);
                      });
    };
    if (cutting) {
        const int f = curve->GetPlotFlags();
        auto cut = [&](const CShapePointsList& list) {
            if (plot->IsCutter()) handOver(list);
            else plotList(list, false);
        };
        if ((f & PF_CUT_OUTLINE) && m_nCommand != 1) cut(m_aMarks[size]);
        if ((f & PF_CUT_SEAMLINE) && m_nCommand != 1) cut(m_aCutMarks[size]);
        return;
    }
    const int f = curve->CalcPlotFlagsRaw();
    const bool net = marks.plotNetNotches != 0;
    if ((f & (PF_PEN_OUTLINE_CUT | PF_CUT_OUTLINE)) || ((f & PF_PEN_OUTLINE_NET) && net))
        plotList(m_aMarks[size], (f & (PF_PEN_OUTLINE_CUT | PF_CUT_OUTLINE)) != 0);
    if ((f & (PF_PEN_SEAMLINE_CUT | PF_CUT_SEAMLINE)) || ((f & PF_PEN_SEAMLINE_NET) && net))
        plotList(m_aCutMarks[size], (f & (PF_PEN_SEAMLINE_CUT | PF_CUT_SEAMLINE)) != 0);
    if (!marks.markNotchesOnCut || !marks.notchMarkRadius || bases.empty()) return;
    const CGStyle* style = GetStyle();
    const int r = std::abs(RoundToInt((style ? style->GetUnitsPerMM() : 1) * marks.notchMarkRadius / 10000.0));
    for (CPoint p : bases) {
        CPointList circle;
        CircleToPolyline(p, p + CPoint(r, 0), circle, 0.2 * place.scale);
        if (!circle.empty() && circle.back() != circle.front()) circle.push_back(circle.front());
        if (circle.size() >= 3) PlotPointList(plot, circle, place.scale, place.origin.x, place.origin.y);
    }
}

bool CGPNotchBase::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!ValidSize(size)) return false;
    if (IsModified(size)) Recalc(size);
    double best = tolerance + 1.0;
    bool found = false;
    for (const CGPShapePoints& m : m_aMarks[size]) {
        CPoint at;
        double d = 0;
        if (m.HitTest(m_nKind, p, tolerance, at, d) && d < best) {
            best = d;
            hit = at;
            distance = d;
            found = true;
        }
    }
    return found;
}
