// Plotting a piece curve: which of its two lines is the cut line, the plot
// flags of the running pass and the lines sent to the pen or the knife.
#include <algorithm>
#include <cmath>

#include "geometry/point_transforms.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "geometry/view_mapping.h"
#include "model/curves/curve_draw_flags.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/curve_settings.h"
#include "model/laser_path_rec.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/plot_dc.h"
#include "model/plot_helpers.h"

namespace {

bool IsDerivedOutline(int type) { return type == kOutlineEx || type == kInnerOutlineEx; }
bool IsPaired(int type) { return type == kOutline || type == kInnerOutline; }

// Pattern length (mm) of a dashed line type, never below 1 mm; a solid line gets 3 mm.
double PatternLength(int lineType, int setting) { return std::max(1.0, lineType != 0 ? setting / 10000.0 : 3.0); }

double StitchPatternLength(int kind) {
    const CModelSettings& m = ModelSettings();
    const int setting = kind == 1 ? m.plotDashLength : kind == 2 ? m.plotDashLength2 : m.plotDashLength3;
    return std::max(1.0, kind >= 1 && kind <= 3 ? setting / 10000.0 : 3.0);
}

// The fold line is plotted in one size only: the base size when shown, else
// the first shown size above it, else the nearest shown one below.
int FoldLineSize(const CGStyle& style) {
    const int base = style.GetBaseSize();
    auto shown = [&](int i) { return style.GetSize(i) && style.GetSize(i)->IsShown(); };
    for (int i = base; i < style.GetSizeCount(); ++i)
        if (shown(i)) return i;
    for (int i = base - 1; i >= 0; --i)
        if (shown(i)) return i;
    return -1;
}

}  // namespace

int CGPCurve::HasPartner() const { return IsDerivedOutline(GetType()) || GetPartner() ? 1 : 0; }

int CGPCurve::IsPartnerFlagClear() const {
    if (const auto* self = dynamic_cast<const CGPDerivedCurve*>(this)) return self->GetFlag() != 0;
    const auto* partner = dynamic_cast<const CGPDerivedCurve*>(GetPartner());
    return partner && partner->GetFlag() == 0;
}

void CGPCurve::CalcCutAndSeamLines() {
    const CGStyle* style = GetCurveStyle();
    if (!IsPaired(GetType()) || !style) return;
    const int base = style->GetBaseSize();
    auto* partner = dynamic_cast<CGPDerivedCurve*>(GetPartner());
    // net is the net line and seam the seam line of the pair.
    CPointList net, seam;
    if (!partner) {
        GetPoints(base, net);
        GetSeamLinePoints(base, seam);
    } else if (partner->GetFlag()) {
        GetPoints(base, net);
        partner->GetPoints(base, seam);
    } else {
        partner->GetPoints(base, net);
        GetPoints(base, seam);
    }
    // An outer cut line encloses more, an inner cut-out's cut line less.
    const bool seamLarger = PolygonArea(seam) >= PolygonArea(net);
    const int outside = GetType() == kOutline ? seamLarger : !seamLarger;
    SetSeamOutside(outside);
    if (partner) partner->SetSeamOutside(outside);
}

int CGPCurve::CalcPlotFlagsRaw() const {
    const CModelSettings& m = ModelSettings();
    const bool amounts = CurveSettings().showSeamAmounts != 0;
    const int cutSeam = m.plotCutOutline ? PF_CUT_SEAMLINE : PF_PEN_SEAMLINE_CUT;
    const int cutOutline = m.plotCutOutline ? PF_CUT_OUTLINE : PF_PEN_OUTLINE_CUT;
    const bool seam = m_bHasSeam != 0, outside = m_bSeamOutside != 0, shown = m.showSeamLines != 0;
    int flags = 0;
    if (!HasPartner()) {
        flags = PF_STITCH;
        if (!seam) return flags | cutOutline;
        if (shown) flags |= outside ? PF_PEN_OUTLINE_NET | cutSeam : PF_PEN_SEAMLINE_NET | cutOutline;
        else flags |= cutOutline;
        if (!m.plotNetOutline) flags &= ~(PF_PEN_SEAMLINE_NET | PF_PEN_OUTLINE_NET);
        if (shown && amounts) flags |= PF_SEAMAMOUNT;
        return flags;
    }
    const bool seamMember = IsPartnerFlagClear() != 0;
    // The member on the side of the cut is the cut line, the other the net line.
    const bool isCut = outside == seamMember;
    if (shown) {
        if (isCut) flags |= cutOutline;
        else flags |= PF_STITCH | (m.plotNetOutline ? PF_PEN_OUTLINE_NET : 0);
    } else {
        if (IsPaired(GetType())) flags |= cutOutline;
        if (!isCut) flags |= PF_STITCH;
    }
    if (!seamMember && amounts && shown && seam) flags |= PF_SEAMAMOUNT;
    return flags;
}

int CGPCurve::GetPlotFlags() const {
    constexpr int knife = PF_CUT_SEAMLINE | PF_CUT_OUTLINE;
    int flags = CalcPlotFlagsRaw();
    flags = ModelSettings().plotPass == 1 ? flags & knife : flags & ~knife;
    if (!CurveSettings().showStitchLines) flags &= ~PF_STITCH;
    return flags;
}

void CGPCurve::PlotDefault(CPlotDC* plot, const CPlacement& place, int size) {
    const CGStyle* style = GetCurveStyle();
    const CGSizeItem* item = style ? style->GetSize(size) : nullptr;
    Plot(plot, place, size, item ? item->GetColor() : RGB(0, 0, 0));
}

std::vector<CGPPrimitive*> CGPCurve::GetReferringTemplates(int size) const {
    std::vector<CGPPrimitive*> templates;
    CGPattern* pattern = GetPattern();
    if (!pattern || !pattern->HasLaserTemplates()) return templates;
    for (const CGLaserPathRec& r : pattern->GetLaserRecords(size))
        if (r.element && r.element->RefersToPattern(this) &&
            std::find(templates.begin(), templates.end(), r.element) == templates.end())
            templates.push_back(r.element);
    return templates;
}

void CGPCurve::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!GetReferringTemplates(size).empty()) return PlotWithTemplates(plot, place, size, colour);
    PlotSizeLines(plot, place, size, colour, nullptr);
}

void CGPCurve::PlotWithTemplates(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    const std::vector<CGPPrimitive*> templates = GetReferringTemplates(size);
    PlotSizeLines(plot, place, size, colour, &templates);
}

void CGPCurve::PlotSizeLines(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour,
                             const std::vector<CGPPrimitive*>* templates) {
    if (!plot || !Fresh(size)) return;
    const CModelSettings& m = ModelSettings();
    const double width = m.plotLineWidth / 10000.0;
    const double cutLength = PatternLength(m.plotOuterLineType, m.plotDashLength);
    const double netLength = PatternLength(m.plotInnerLineType, m.plotDashLength);
    CGPattern* pattern = GetPattern();
    const bool symmetric = pattern && pattern->IsSymmetric();
    const bool whole = symmetric && pattern->IsUnfolded();
    const bool outer = GetType() == kOutline || GetType() == kOutlineEx;
    CalcCutAndSeamLines();
    const int flags = GetPlotFlags();
    const SizeCache& c = m_cache[size];

    auto send = [&](const CPointList& points) {
        if (points.empty()) return;
        CPointList placed;
        RotatePointList(points, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA, placed);
        PlotPointList(plot, placed, place.scale, place.origin.x, place.origin.y);
    };
    auto pen = [&](int lineType, double length) {
        plot->SetPen(1, lineType, width, length);
        plot->SetPenColor(1, colour);
    };
    if (flags & PF_STITCH) {
        auto stitch = [&](const CCurveLineList& recs) {
            for (const CCurveLineRec& r : recs) {
                pen(r.kind, StitchPatternLength(r.kind));
                send(r.points);
            }
        };
        stitch(c.lineRecs);
        if (whole) stitch(c.symLineRecs);
    }
    // A curve without seam and partner has only its net line to draw.
    const bool cutTyped = HasPartner() || m_bHasSeam;
    auto plotLines = [&](CPointList outline, CPointList seam) {
        for (CPointList* l : {&outline, &seam})
            if (!l->empty()) l->push_back(l->front());
        if (flags & PF_CUT_SEAMLINE) {
            plot->SetPenClipMode(2, m.plotOuterLineType, width, cutLength);
            send(seam);
        }
        if (flags & PF_PEN_SEAMLINE_CUT) {
            pen(m.plotOuterLineType, cutLength);
            send(seam);
        }
        if (flags & PF_PEN_SEAMLINE_NET) {
            pen(m.plotInnerLineType, netLength);
            send(seam);
        }
        // The templates that refer to the curve leave out their parts of the outline.
        CCurveLineList pieces;
        if (templates && pattern && !outline.empty()) pattern->CutLinesAtLaserTemplates(size, outline, *templates, pieces);
        else pieces.push_back(CCurveLineRec{0, outline, nullptr, nullptr});
        auto sendOutline = [&] {
            for (const CCurveLineRec& piece : pieces) send(piece.points);
        };
        if (flags & PF_CUT_OUTLINE) {
            plot->SetPenClipMode(2, m.plotOuterLineType, width, cutLength);
            sendOutline();
        }
        if (flags & PF_PEN_OUTLINE_CUT) {
            pen(cutTyped ? m.plotOuterLineType : m.plotInnerLineType, cutTyped ? cutLength : netLength);
            sendOutline();
        }
        if (flags & PF_PEN_OUTLINE_NET) {
            pen(m.plotInnerLineType, netLength);
            sendOutline();
        }
    };
    if (outer && whole) plotLines(c.unfoldedPoints, c.unfoldedSeamPoints);
    else plotLines(c.points, c.seamPoints);
    // The inner curves of a piece shown whole are plotted again mirrored.
    if (!outer && whole) plotLines(c.unfoldedPoints, c.unfoldedSeamPoints);

    const CGStyle* style = GetCurveStyle();
    if (m.plotPass != 1 && symmetric && outer && style && size == FoldLineSize(*style)) {
        int markShown = 0, markSize = 0;
        pattern->GetSymmetryMark(markShown, markSize);
        CGDPoint *a = nullptr, *b = nullptr;
        pattern->GetSymmetryAxis(a, b);
        if (!whole && markShown) {
            pen(m.plotOuterLineType, cutLength);
            for (const CCurveLineRec& r : c.symMarkRecs) send(r.points);
        } else if (whole && a && b) {
            // The fold line keeps its pattern length, however short.
            plot->SetPen(1, 3, width, m.plotDashLength3 / 10000.0);
            plot->SetPenColor(1, colour);
            send(CPointList{a->GetPosition(size), b->GetPosition(size)});
        }
    }

    const CPlacementTurn& turn = place.turn;
    if ((flags & PF_SEAMAMOUNT) && place.scale != 0 && std::isfinite(place.scale)) {
        ForEachSeamAmount(size, 0.0, [&](CPoint t, const LOGFONT& font, const std::string& text) {
            LOGFONT plotFont = font;
            plotFont.lfHeight = RoundToInt(font.lfHeight / place.scale);
            const CPoint at = ModelToViewRotatedPt(t, place.scale, place.origin.x, place.origin.y, turn);
            plot->SetPen(1, 0, width, 3.0);
            plot->SetPenColor(1, colour);
            plot->SetFont(plotFont);
            plot->TextOut(at.x, at.y, text);
        });
    }

    // The grading annotations go with the outline drawn in the base size.
    if (m.plotPass != 1 && IsPaired(GetType()) && (GetDrawFlags(*this) & (DF_OUTLINE_SEAM | DF_OUTLINE_NET)))
        for (const auto& p : m_listCtrlPoints)
            if (p->GradeNotePlotted(size)) p->m_pGradeNote->Plot(plot, p->m_pPoint, turn, place.scale, place.origin);
}

void CalcPieceCutAndSeamLines(const CGPattern& pattern) {
    for (int i = 0; i < pattern.GetElementCount(); ++i)
        if (auto* curve = dynamic_cast<CGPCurve*>(pattern.GetElementAt(i))) curve->CalcCutAndSeamLines();
}
