// How pleats show in the view and on the plot: their lines, slant lines
// and notches, each a second time mirrored on a symmetric piece shown
// folded. A pleat whose openings are both 1 mm or less shows nothing.
#include <algorithm>

#include "geometry/draw_primitives.h"
#include "geometry/lines.h"
#include "geometry/point_transforms.h"
#include "model/curves/curve_draw_flags.h"
#include "model/curves/curve_settings.h"
#include "model/curves/pattern_curve.h"
#include "model/element_registry.h"
#include "model/marks/mark_settings.h"
#include "model/marks/notch_shape.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/pleats/pleat_frame.h"
#include "platform/plot_dc.h"
#include "model/plot_helpers.h"

namespace {

constexpr double kPleatPlotPatternMM = 3.0;

double PleatPlotWidth() { return ModelSettings().plotLineWidth / 10000.0; }

// Every line of a piece's output once, and again mirrored about the
// symmetry axis when the piece is shown folded.
struct Output {
    CPlacementTurn turn;
    CMirrorLine mirror;
    int copies() const { return mirror.on ? 2 : 1; }
    CPointList Placed(const CPointList& list, int copy) const {
        CPointList out = list;
        if (copy) MirrorPointList(out, mirror.a, mirror.b, mirror.c, out);
        RotatePointList(out, turn.centreX, turn.centreY, turn.sinA, turn.cosA, out);
        return out;
    }
    CGPShapePoints Placed(const CGPShapePoints& shape, int copy) const {
        const CGPShapePoints m = copy ? MirrorShape(shape, mirror.a, mirror.b, mirror.c) : shape;
        return RotateShape(m, turn.centreX, turn.centreY, turn.sinA, turn.cosA);
    }
};

Output MakeOutput(const CGPattern* pattern, int size, int cx, int cy, double sinA, double cosA) {
    Output o{{cx, cy, sinA, cosA}, {}};
    if (pattern && pattern->IsSymmetric() && !pattern->IsUnfolded()) o.mirror = SymmetryMirrorLine(pattern, size);
    return o;
}

int DrawFlagsOf(const CGPPrimitive* curve) {
    const auto* c = dynamic_cast<const CGPCurve*>(curve);
    return c ? GetDrawFlags(*c) : 0;
}

}  // namespace

void CGPPleat::GetDesignRefs(std::vector<CGDPPrimitive*>& out) const {
    out.clear();
    for (int i : {kPointA, kPointB, kPointC, kPointD}) out.push_back(m_refs.Get(i));
}

void CGPPleat::GetPatternRefs(std::vector<CGPPrimitive*>& out) const { GetHostCurves(out); }

CGPPrimitive* CGPPleat::Clone(const CDesignMap& mapDesign) { return CloneAs(GetType(), mapDesign); }

CGPPrimitive* CGPPleat::CloneAs(int type, const CDesignMap& mapDesign) {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    std::unique_ptr<CGPPrimitive> e = MakePieceElement(pattern, type, m_subtype, m_oneSided);
    auto* p = dynamic_cast<CGPPleat*>(e.get());
    if (!p) return nullptr;
    p->SetParams4(m_notchCommand, m_notchKind, m_notchDepth, m_notchWidth);
    p->SetParams3(m_slantInterval, m_slantCount, m_slantStart);
    std::array<CGDPPrimitive*, 5> refs{};
    for (int i = 0; i < 5; ++i) refs[i] = m_refs.Get(i) && mapDesign ? mapDesign(m_refs.Get(i)) : nullptr;
    p->SetCommon(m_curve1.ptr, m_curve2.ptr, refs, m_lengths, m_hidden);
    p->m_foldOtherSide = m_foldOtherSide;
    p->m_partner.ptr = m_partner.ptr;
    p->m_linkValue = m_linkValue;
    p->SetModified(-1);
    return pattern->AddElement(std::move(e));
}

void CGPPleat::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!dc || !ValidSize(size) || place.scale <= 0) return;
    Fresh(size);
    if (!HasCompleteRefs() || !IsOpen(size)) return;
    CPleatShape shape;
    DescribeSize(size, shape);
    const Output o =
        MakeOutput(GetPattern(), size, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA);
    const float width = 1.0f + CurveSettings().extraLineWidth;
    const bool farEnds = ReachesFarEnd(size);
    auto notches = [&](const std::vector<std::pair<CPoint, CPoint>>& pairs, int style) {
        for (auto [s, e] : pairs)
            for (int copy = 0; copy < o.copies(); ++copy) {
                DrawNotchShape(dc, o.Placed(CalcNotchShape(s, e), copy), m_notchKind, m_notchWidth, style, colour,
                               place.scale, place.origin.x, place.origin.y);
                if (farEnds)
                    DrawNotchShape(dc, o.Placed(CalcNotchShape(e, s), copy), m_notchKind, m_notchWidth, style, colour,
                                   place.scale, place.origin.x, place.origin.y);
            }
    };
    for (int copy = 0; copy < o.copies(); ++copy) {
        for (const auto& [line, style] : shape.lines)
            if (line.size() >= 2)
                DrawModelPolyline(dc, o.Placed(line, copy), style, width, colour, place.scale, place.origin.x,
                                  place.origin.y);
        for (const CPointPair& s : shape.slants)
            DrawModelPolyline(dc, o.Placed({s.p1, s.p2}, copy), PS_SOLID, width, colour, place.scale, place.origin.x,
                              place.origin.y);
    }
    const int f1 = DrawFlagsOf(m_curve1.ptr), f2 = DrawFlagsOf(m_curve2.ptr);
    if (f1 & (DF_OUTLINE_SEAM | DF_OUTLINE_NET)) notches(shape.outlinePairs, PS_SOLID);
    if ((f1 & DF_SEAMLINE) || (m_curve2.ptr && (f2 & DF_SEAMLINE))) notches(shape.seamPairs, PS_DOT);
}

void CGPPleat::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || !ValidSize(size) || place.scale <= 0) return;
    Fresh(size);
    const auto* curve = dynamic_cast<const CGPCurve*>(m_curve1.ptr);
    if (!curve || !HasCompleteRefs() || !IsOpen(size)) return;
    CPleatShape shape;
    DescribeSize(size, shape);
    const Output o =
        MakeOutput(GetPattern(), size, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA);
    const CModelSettings& settings = ModelSettings();
    const bool cutting = settings.plotPass == 1;
    const bool netNotches = MarkSettings().plotNetNotches != 0;
    const double dash = std::max(settings.plotDashLength / 10000.0, 1.0);
    const bool farEnds = ReachesFarEnd(size);
    auto pen = [&](int lineType, double length) {
        plot->SetPen(1, lineType, PleatPlotWidth(), length);
        plot->SetPenColor(1, colour);
    };
    auto notches = [&](const std::vector<std::pair<CPoint, CPoint>>& pairs, bool seam) {
        if (m_notchCommand == 1) return;   // "只画": shown, never cut or plotted
        if (cutting) {
            if (!(curve->GetPlotFlags() & (seam ? 1 : 8))) return;
            plot->SetPenClipMode(2, 0, PleatPlotWidth(), kPleatPlotPatternMM);
        } else {
            const int raw = curve->CalcPlotFlagsRaw();
            if (seam ? !((raw & 2) || ((raw & 4) && netNotches)) : !((raw & 0x10) || ((raw & 0x20) && netNotches)))
                return;
            const int type = seam ? shape.seamNotchLineType : 0;
            pen(type, type ? dash : kPleatPlotPatternMM);
        }
        for (auto [s, e] : pairs)
            for (int copy = 0; copy < o.copies(); ++copy) {
                PlotNotchShape(plot, o.Placed(CalcNotchShape(s, e), copy), m_notchKind, m_notchWidth, place.scale,
                               place.origin.x, place.origin.y);
                if (farEnds)
                    PlotNotchShape(plot, o.Placed(CalcNotchShape(e, s), copy), m_notchKind, m_notchWidth, place.scale,
                                   place.origin.x, place.origin.y);
            }
    };
    notches(shape.outlinePairs, false);
    // Of a pair of linked pleats on paired curves only one plots its lines.
    const bool once = !curve->HasPartner() || !HasPartnerPleat() ||
                      (curve->GetSeamOutside() != 0) != (curve->IsPartnerFlagClear() != 0);
    if (!cutting && once) {
        for (int copy = 0; copy < o.copies(); ++copy) {
            for (const auto& [line, style] : shape.lines) {
                if (line.size() < 2) continue;
                pen(style, style ? dash : kPleatPlotPatternMM);
                PlotPointList(plot, o.Placed(line, copy), place.scale, place.origin.x, place.origin.y);
            }
            pen(0, kPleatPlotPatternMM);
            for (const CPointPair& s : shape.slants)
                PlotPointList(plot, o.Placed({s.p1, s.p2}, copy), place.scale, place.origin.x, place.origin.y);
        }
    }
    notches(shape.seamPairs, true);
}
