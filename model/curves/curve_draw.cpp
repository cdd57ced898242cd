// Drawing one size of a curve: stitch lines, outline, seam line, the whole
// or half symmetric piece with its fold line and mark, the seam amounts as
// turned texts and the control-point markers, as the display switches ask.
#include <cmath>
#include <cstdlib>

#include "geometry/bounds.h"
#include "geometry/angle_constants.h"
#include "geometry/circles.h"
#include "geometry/polylines.h"
#include "geometry/draw_primitives.h"
#include "geometry/locate.h"
#include "geometry/mark_primitives.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/curves/curve_draw_flags.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/seam/corner_frame.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/style.h"
#include "model/style_records.h"

struct CViewMap {
    CPlacementTurn turn;
    double scale = 1;
    int ox = 0, oy = 0;
    CDPointList Map(const CPointList& points) const {
        CDPointList out;
        ModelToViewRotatedList(points, scale, ox, oy, turn, out);
        return out;
    }
};

namespace {
bool IsDerived(int type) { return type == kOutlineEx || type == kInnerOutlineEx; }
}  // namespace

int CalcDrawFlagsRaw(const CGPCurve& curve) {
    int flags = DF_OUTLINE_NET | DF_STITCH;
    if (curve.GetSeamInfo()) flags |= DF_SEAMLINE | DF_SEAMAMOUNT;
    const int type = curve.GetType();
    int partnerFlag = -1;   // -1: no partner
    if (const auto* partner = dynamic_cast<const CGPDerivedCurve*>(curve.GetPartner())) partnerFlag = partner->GetFlag();
    if (const auto* derived = dynamic_cast<const CGPDerivedCurve*>(&curve)) partnerFlag = derived->GetFlag();
    if (partnerFlag >= 0) {
        // The member of a pair that plays the seam line is drawn as such, without amounts.
        const bool playsSeam = IsDerived(type) ? partnerFlag != 0 : partnerFlag == 0;
        if (playsSeam) {
            flags &= ~(DF_SEAMLINE | DF_OUTLINE_NET | DF_SEAMAMOUNT);
            flags |= DF_OUTLINE_SEAM;
            if (type == kOutline) flags |= DF_STITCH;
            else flags &= ~DF_STITCH;
        } else {
            flags &= ~(DF_SEAMLINE | DF_OUTLINE_SEAM);
            flags |= DF_OUTLINE_NET | DF_STITCH;
        }
    }
    if (!CurveSettings().showStitchLines) flags &= ~DF_STITCH;
    return flags;
}

int GetDrawFlags(const CGPCurve& curve) {
    int flags = CalcDrawFlagsRaw(curve);
    const bool seamLines = ModelSettings().showSeamLines != 0;
    const bool amounts = CurveSettings().showSeamAmounts && seamLines;
    if (!IsDerived(curve.GetType())) {
        if (!seamLines) flags &= ~DF_SEAMLINE;
        if (!amounts) flags &= ~DF_SEAMAMOUNT;
    } else {
        if (!seamLines) flags &= ~(DF_OUTLINE_SEAM | DF_OUTLINE_NET);
        if (!((flags & DF_OUTLINE_NET) && amounts && curve.GetSeamInfo())) flags &= ~DF_SEAMAMOUNT;
    }
    if (!CurveSettings().showStitchLines) flags &= ~DF_STITCH;
    return flags;
}

void CGPCurve::DrawDefault(CDrawContext* dc, const CPlacement& place, int size) {
    const CGStyle* style = GetCurveStyle();
    const CGSizeItem* item = style ? style->GetSize(size) : nullptr;
    Draw(dc, place, size, item ? item->GetColor() : RGB(0, 0, 0));
}

void CGPCurve::BuildViewCache(int size, const CViewMap& map) {
    SizeCache& c = m_cache[size];
    const int upm = StyleUnitsPerMM();
    CGPattern* pattern = GetPattern();
    const bool symmetric = pattern && pattern->IsSymmetric();
    CGDPoint *a = nullptr, *b = nullptr;
    if (pattern) pattern->GetSymmetryAxis(a, b);
    CPointList outline = c.points, seam = c.seamPoints, part;
    if (symmetric && a && b) {
        const CPoint pa = a->GetPosition(size), pb = b->GetPosition(size);
        if (GetType() == kOutline && GetClosedOutlinePart(upm, outline, pb, pa, part)) outline = part;
        if (GetType() == kOutlineEx) {
            CPointList hits;
            CPoint c1, c2;
            bool halved = false;
            if (IntersectPolylines(CPointList{pa, pb}, outline, hits) >= 2 && NearestOf(hits, pa, c1) &&
                NearestOf(hits, pb, c2) && GetClosedOutlinePart(upm, outline, c2, c1, part) && part.size() >= 2) {
                outline = part;
                halved = true;
            }
            if (!halved && outline.size() >= 3 && outline.back() != outline.front()) outline.push_back(outline.front());
        }
        if (GetClosedOutlinePart(upm, seam, pb, pa, part) && part.size() >= 2) seam = part;
    }
    c.viewPoints = map.Map(outline);
    c.viewSeamPoints = map.Map(seam);
    c.viewLineRecs.clear();
    for (const CCurveLineRec& r : c.lineRecs) c.viewLineRecs.emplace_back(r.kind, map.Map(r.points));
    c.viewUnfoldedPoints.clear();
    c.viewUnfoldedSeamPoints.clear();
    c.viewSymLineRecs.clear();
    if (symmetric) {
        c.viewUnfoldedPoints = map.Map(c.unfoldedPoints);
        c.viewUnfoldedSeamPoints = map.Map(c.unfoldedSeamPoints);
        for (const CCurveLineRec& r : c.symLineRecs) c.viewSymLineRecs.emplace_back(r.kind, map.Map(r.points));
    }
}

void CGPCurve::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    const double scale = place.scale;
    const int ox = place.origin.x, oy = place.origin.y;
    if (!dc || scale <= 0 || !Fresh(size)) return;
    SizeCache& c = m_cache[size];
    const CViewMap map{place.turn, scale, ox, oy};
    const ViewTransform transform{scale, place.origin, place.Centre(), place.turn.sinA, place.turn.cosA};
    // Repainting at an unchanged zoom and placement maps nothing again.
    const bool rebuilt = !c.drawValid || !(transform == m_viewTransform);
    if (rebuilt) {
        m_viewTransform = transform;
        BuildViewCache(size, map);
        c.drawValid = 1;
    }
    const float width = 1.0f + CurveSettings().extraLineWidth;
    CGPattern* pattern = GetPattern();
    const bool symmetric = pattern && pattern->IsSymmetric();
    const bool whole = symmetric && pattern->IsUnfolded();
    const int flags = GetDrawFlags(*this);
    const bool outlineDrawn = (flags & (DF_OUTLINE_NET | DF_OUTLINE_SEAM)) != 0;
    const int outlineStyle = IsDerived(GetType()) ? PS_DOT : PS_SOLID;

    if (flags & DF_STITCH) {
        for (const auto& [kind, line] : c.viewLineRecs) DrawPolyline(dc, line, kind, width, colour);
        if (whole)
            for (const auto& [kind, line] : c.viewSymLineRecs) DrawPolyline(dc, line, kind, width, colour);
    }
    CGDPoint *a = nullptr, *b = nullptr;
    if (pattern) pattern->GetSymmetryAxis(a, b);
    const bool halfShape = symmetric && a && b && (GetType() == kOutline || GetType() == kOutlineEx);
    if (!halfShape) {
        if (outlineDrawn) DrawClosedPolyline(dc, c.viewPoints, outlineStyle, width, colour);
        if (flags & DF_SEAMLINE) DrawClosedPolyline(dc, c.viewSeamPoints, PS_DOT, width, colour);
        if (symmetric) {
            if (outlineDrawn) DrawClosedPolyline(dc, c.viewUnfoldedPoints, outlineStyle, width, colour);
            if (flags & DF_SEAMLINE) DrawClosedPolyline(dc, c.viewUnfoldedSeamPoints, PS_DOT, width, colour);
        }
    } else {
        if (whole) {
            if (outlineDrawn) DrawClosedPolyline(dc, c.viewUnfoldedPoints, outlineStyle, width, colour);
            if (flags & DF_SEAMLINE) DrawClosedPolyline(dc, c.viewUnfoldedSeamPoints, PS_DOT, width, colour);
        } else {
            if (outlineDrawn) DrawPolyline(dc, c.viewPoints, outlineStyle, width, colour);
            int markShown = 0, markSize = 0;
            pattern->GetSymmetryMark(markShown, markSize);
            if (GetType() == kOutline && outlineDrawn && markShown)
                for (const CCurveLineRec& r : c.symMarkRecs)
                    DrawPlacedPolyline(dc, r.points, PS_SOLID, width, colour, map.turn, scale, ox, oy);
            if ((flags & DF_SEAMLINE) && (HasMixedSeamSides() || HasOnlyNegativeSeam()))
                DrawClosedPolyline(dc, c.viewSeamPoints, PS_DOT, width, colour);
            else if (flags & DF_SEAMLINE)
                DrawPolyline(dc, c.viewSeamPoints, PS_DOT, width, colour);
        }
        if (GetType() == kOutline && outlineDrawn)
            DrawPlacedPolyline(dc, CPointList{a->GetPosition(size), b->GetPosition(size)}, PS_DASHDOT, width, colour,
                               map.turn, scale, ox, oy);
    }
    if (flags & DF_SEAMAMOUNT) DrawSeamAmounts(dc, size, map, colour);
    if (outlineDrawn && (GetType() == kOutline || GetType() == kInnerOutline)) {
        const CModelSettings& s = ModelSettings();
        for (const auto& p : m_listCtrlPoints) {
            if (!p->m_pPoint || !(p->m_bGraded ? s.showGradePoints : s.showNonGradePoints)) continue;
            if (FindVertex(c.points, p->GetPos(size)) >= 0) p->DrawMarker(dc, size, map.turn, colour, scale, ox, oy);
        }
        if (ShowsGradeLengths(size)) DrawGradeLengths(dc, size, map);
    }
    if (rebuilt && GetCurveStyle()) {
        const CPoint view = GetCurveStyle()->GetViewOrigin();
        CalcPlacedRect(size, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA, ox - view.x,
                       oy - view.y);
    }
}

bool CGPCurve::ShowsGradeLengths(int size) const {
    const CGStyle* style = GetCurveStyle();
    if (!CurveSettings().showSegmentLengths || !ModelSettings().showGradePoints || !style) return false;
    if (GetPattern() && GetPattern()->IsLinkedTwin()) return false;
    int shown = 0;
    for (int i = 0; i < style->GetSizeCount(); ++i) shown += style->GetSize(i) && style->GetSize(i)->IsShown() ? 1 : 0;
    return size == style->GetBaseSize() || shown == 1;
}

// The length of the outline between neighbouring grade points, written at its middle.
void CGPCurve::DrawGradeLengths(CDrawContext* dc, int size, const CViewMap& map) {
    const CPointList& o = m_cache[size].points;
    std::vector<const CGPCtrlPoint*> grades;
    for (const auto& p : m_listCtrlPoints)
        if (p->m_bGraded && p->m_pPoint && FindVertex(o, p->GetPos(size)) >= 0) grades.push_back(p.get());
    if (grades.empty()) return;
    const CModelSettings& s = ModelSettings();
    const int upm = StyleUnitsPerMM();
    LOGFONT font = CurveSettings().dimensionFont;
    font.lfHeight = RoundToInt(16.0 * map.scale);
    const CGSizeItem* item = GetCurveStyle()->GetSize(size);
    const COLORREF colour = item ? item->GetColor() : RGB(0, 0, 0);
    for (size_t k = 0; k < grades.size(); ++k) {
        CPointList part;
        if (!GetClosedOutlinePartFwd(upm, o, grades[k]->GetPos(size), grades[(k + 1) % grades.size()]->GetPos(size), part))
            continue;
        double len = 0;
        PolylineLengthD(part, len);
        CPoint mid;
        if (!PointAtPolylineLength(part, len / 2.0, &mid, nullptr, nullptr, nullptr)) continue;
        RotatePoint(mid, map.turn.centreX, map.turn.centreY, map.turn.sinA, map.turn.cosA);
        DrawRotatedText(dc, mid.x, mid.y, font, FormatLength(RoundToInt(len), upm, s.displayUnit, s.displayPrecision),
                        colour, map.scale, map.ox, map.oy);
    }
}

void CGPCtrlPoint::DrawMarker(CDrawContext* dc, int size, const CPlacementTurn& turn, COLORREF colour, double scale,
                              int ox, int oy) const {
    const CPoint p = GetPos(size);
    if (m_bGraded) DrawSquareDot(dc, p.x, p.y, colour, turn, scale, ox, oy, CurveSettings().squareMarkerSize);
    else DrawRoundDotRotated(dc, p.x, p.y, colour, turn, scale, ox, oy, CurveSettings().dotMarkerSize);
}

void CGPCtrlPoint::DrawHighlight(CDrawContext* dc, int size, const CPlacementTurn& turn, COLORREF colour,
                                 double scale, int ox, int oy) const {
    if (!dc) return;
    const CDPoint v = ModelToViewRotatedPtD(GetPos(size), scale, ox, oy, turn);
    const float width = 1.0f + CurveSettings().extraLineWidth;
    if (m_bGraded) {
        DrawViewSquare(dc, v, CurveSettings().squareMarkerSize + 4, PS_SOLID, width, colour);
        return;
    }
    // A circle of the dot's radius plus 2 pixels, as a polyline of 5-degree steps.
    const double r = CurveSettings().dotMarkerSize + 2.0;
    CDPointList circle;
    for (int k = 0; k <= 72; ++k) circle.push_back({v.x + r * std::cos(k * kPi / 36), v.y + r * std::sin(k * kPi / 36)});
    DrawPolyline(dc, circle, PS_SOLID, width, colour);
}

void CGPCurve::ForEachSeamAmount(int size, double pixelScale,
                                 const std::function<void(CPoint, const LOGFONT&, const std::string&)>& fn) const {
    const CModelSettings& s = ModelSettings();
    const int upm = StyleUnitsPerMM();
    const CPointList& o = m_cache[size].points;
    const int maxH = RoundToInt(upm * (s.seamTextFont.lfHeight / 10000.0));
    const bool negative = HasOnlyNegativeSeam();
    const int sign = (GetType() == kInnerOutline || GetType() == kOutlineEx) ? -1 : 1;
    const double rotation = GetPattern() ? GetPattern()->GetRotationAngle() : 0.0;
    std::vector<CGPCtrlPoint*> seamed;
    for (auto& p : m_listCtrlPoints)
        if (p->m_pSeamRec) seamed.push_back(p.get());
    for (size_t k = 0; k < seamed.size(); ++k) {
        const CGPCtrlPoint* from = seamed[k];
        const CGPCtrlPoint* to = seamed[(k + 1) % seamed.size()];
        const int w1 = from->m_pSeamRec->m_nWidthOut, w2 = to->m_pSeamRec->m_nWidthIn;
        if (w1 == 0 && w2 == 0) continue;
        int h = RoundToInt((std::abs(w1) + std::abs(w2)) / 2.0);
        if (h > upm) h -= upm;
        if (h > maxH) h = maxH;
        // On screen a text is never smaller than 12 pixels.
        if (pixelScale > 0 && h < RoundToInt(12.0 * pixelScale)) h = RoundToInt(10.0 * pixelScale);
        CPointList e;
        if (!GetClosedOutlinePart(upm, o, from->GetPos(size), to->GetPos(size), e)) continue;
        double len = 0;
        PolylineLengthD(e, len);
        CPoint m, q;
        int start = -1, vertex = -1;
        if (!PointAtPolylineLength(e, len / 2, &m, &start, &vertex, nullptr)) continue;
        if (vertex < 0 && start >= 0) e.insert(e.begin() + start + 1, m);
        if (!VertexAtDistanceOnPolyline(e, m, upm, &q) && q == m) continue;   // too short to give a direction
        if (q == m) continue;
        LOGFONT font = s.seamTextFont;
        font.lfEscapement = RoundToInt(-GetAngle(m, q) / kPi * 1800.0) - RoundToInt(rotation / kPi * 1800.0);
        font.lfHeight = h;
        const double off = ((std::abs(w1) + std::abs(w2)) / 2.0 - h) / 2.0 + h;
        const double dl = std::hypot(double(q.x) - m.x, double(q.y) - m.y);
        const double dx = (q.x - m.x) * off / dl, dy = (q.y - m.y) * off / dl;
        const CPoint t = negative ? CPoint(RoundToInt(-dy) + m.x, RoundToInt(dx) + m.y)
                                  : CPoint(RoundToInt(dy) + m.x, RoundToInt(-dx) + m.y);
        const std::string v1 = FormatLength(sign * w1, upm, s.displayUnit, s.displayPrecision);
        const std::string v2 = FormatLength(sign * w2, upm, s.displayUnit, s.displayPrecision);
        fn(t, font, (w1 == w2 ? v2 : v1 + " ~ " + v2) + GetUnitName(s.displayUnit));
    }
}

void CGPCurve::DrawSeamAmounts(CDrawContext* dc, int size, const CViewMap& map, COLORREF) {
    const CGStyle* style = GetCurveStyle();
    const CGSizeItem* item = style ? style->GetSize(size) : nullptr;
    const COLORREF colour = item ? item->GetColor() : RGB(0, 0, 0);
    ForEachSeamAmount(size, map.scale, [&](CPoint t, const LOGFONT& font, const std::string& text) {
        RotatePoint(t, map.turn.centreX, map.turn.centreY, map.turn.sinA, map.turn.cosA);
        DrawRotatedText(dc, t.x, t.y, font, text, colour, map.scale, map.ox, map.oy);
    });
}

CRect CGPCurve::CalcPlacedRect(int size, int cx, int cy, double sinA, double cosA, int shiftX, int shiftY) {
    if (!Fresh(size)) return {};
    const SizeCache& c = m_cache[size];
    auto placed = [&](const CPointList& pts) {
        CPointList turned;
        RotatePointList(pts, cx, cy, sinA, cosA, turned);
        OffsetPointList(turned, -shiftX, -shiftY, turned);
        return GetPolylineRect(turned);
    };
    const bool whole = GetPattern() && GetPattern()->IsSymmetric() && GetPattern()->IsUnfolded();
    CRect r = placed(c.points);
    if (whole) r.UnionRect(r, placed(c.unfoldedPoints));
    if (ModelSettings().showSeamLines && m_bHasSeam) {
        r.UnionRect(r, placed(c.seamPoints));
        if (whole) r.UnionRect(r, placed(c.unfoldedSeamPoints));
    }
    m_placedRects[size] = r;
    m_placedModified[size] = 0;
    return r;
}
