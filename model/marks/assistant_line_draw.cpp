// Picking, drawing and plotting assistant lines: the line with a small mark
// of its kind at its start, its end notches, and on a symmetric piece shown
// folded their mirror images. The view keeps each size's line in pixels as
// long as the mapping stays the same, so that a repaint computes nothing.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/bounds.h"
#include "geometry/draw_primitives.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "geometry/view_mapping.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/marks/hole_text_common.h"
#include "model/marks/notch_shape.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/style.h"
#include "model/structure/design_curve.h"
#include "platform/plot_dc.h"
#include "model/plot_helpers.h"

namespace {

// The mark of the line's kind, as polylines of pixel offsets from its start.
using Glyph = std::vector<std::vector<CPoint>>;
const Glyph kCutGlyph = {{{0, -8}, {0, 8}, {6, 2}, {6, -8}}};
const Glyph kCutPassGlyph = {{{0, -8}, {0, 8}, {6, 2}, {6, -8}},
                             {{6, 5}, {13, 5}, {13, 8}},
                             {{-2, 5}, {-10, 5}, {-10, 8}},
                             {{13, 9}, {-10, 9}, {-10, 10}, {13, 10}, {13, 11}, {-10, 11}}};

void DrawKindGlyph(CDrawContext* dc, int x, int y, int kind, COLORREF colour) {
    const Glyph* glyph = kind == kAssistCutLine ? &kCutGlyph : kind == kAssistCutPassLine ? &kCutPassGlyph : nullptr;
    if (!glyph) return;
    for (const std::vector<CPoint>& line : *glyph) {
        CDPointList points;
        for (CPoint d : line) points.push_back(CDPoint(x + d.x, y + d.y));
        DrawPolyline(dc, points, PS_SOLID, CurveSettings().extraLineWidth + 1.0f, colour);
    }
}

// Whether the size's structure points lie near p: the nearest referenced
// point within the tolerance (a later one only when strictly nearer).
bool NearestStructurePoint(const CGDPPrimitive& curve, int size, CPoint p, double tol, CGDPPrimitive*& point,
                           double& distance) {
    std::vector<CGDPPrimitive*> refs;
    curve.GetRefs(refs);
    double best = std::numeric_limits<double>::max();
    for (CGDPPrimitive* e : refs) {
        const auto* q = dynamic_cast<const CGDPoint*>(e);
        if (!q) continue;
        double d = 0;
        DistanceD(p, q->GetPosition(size), d);
        if (d < best) {
            best = d;
            point = e;
        }
    }
    if (best > tol) return false;
    distance = best;
    return true;
}

// The dash pattern length of a plotter line type, in millimetres.
double DashLength(int style) {
    const CModelSettings& s = ModelSettings();
    const int lengths[] = {0, s.plotDashLength, s.plotDashLength2, s.plotDashLength3};
    const double mm = style >= 1 && style <= 3 ? lengths[style] / 10000.0 : 3.0;
    return std::max(mm, 1.0);
}

bool IsMultiLinePen(int style) { return style >= 128 && style <= 130; }

}  // namespace

// The structure curve's pen width; other design curves are one unit wide.
int CGPAssistantLine::PenWidth() const {
    const CGDCurve* curve = StructureCurve();
    return curve ? curve->GetLineWidth() : 1;
}

bool CGPAssistantLine::IsVisible() const {
    const CModelSettings& s = ModelSettings();
    return m_bTemporary ? s.showTempAssistantLines != 0 : s.showAssistantLines != 0;
}

CRect CGPAssistantLine::CalcPlacedRect(int size, int cx, int cy, double sinA, double cosA, int shiftX, int shiftY) {
    CPointList line;
    if (!IsVisible() || !GetDesignPoints(size, line)) return {};
    RotatePointList(line, cx, cy, sinA, cosA, line);
    OffsetPointList(line, -shiftX, -shiftY, line);
    CRect rect = GetPolylineRect(line);
    if (CurveSettings().showGradeNotes) {
        const CRect labels = GradeLabelsRect(cx, cy, sinA, cosA, shiftX, shiftY);
        if (!labels.IsRectEmpty()) rect.UnionRect(rect, labels);
    }
    return rect;
}

// ---- Picking ----

bool CGPAssistantLine::NearBounds(int size, CPoint p, double tolerance) const {
    CRect rect = m_rects[size];
    rect.NormalizeRect();
    rect.InflateRect(RoundToInt(tolerance), RoundToInt(tolerance));
    return rect.PtInRect(p) != 0;
}

bool CGPAssistantLine::HitTestDistance(int size, CPoint p, double tolerance, void*& detail, double& distance) {
    if (!IsVisible() || !m_pDesignCurve || !Fresh(size) || !NearBounds(size, p, tolerance)) return false;
    if (const CGDCurve* curve = StructureCurve()) {
        CGDCtrlPoint* cp = nullptr;
        if (!curve->FindCtrlPointNear(p, tolerance, size, cp, distance) || !cp) return false;
        detail = cp->designPoint;
        return true;
    }
    CGDPPrimitive* point = nullptr;
    if (!NearestStructurePoint(*m_pDesignCurve, size, p, tolerance, point, distance)) return false;
    detail = point;
    return true;
}

bool CGPAssistantLine::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!IsVisible() || !m_pDesignCurve || !Fresh(size) || !NearBounds(size, p, tolerance)) return false;
    return m_pDesignCurve->HitTest(p, tolerance, size, hit, distance) != 0;
}

bool CGPAssistantLine::HitTest(int size, CPoint p, double tolerance, int& detail1, int& detail2, CPoint& hit,
                               double& distance) {
    CGDCurve* curve = StructureCurve();
    if (!curve) {
        detail1 = detail2 = kNoCtrlPos;
        return HitTestPoint(size, p, tolerance, hit, distance);
    }
    if (!IsVisible() || !Fresh(size) || !NearBounds(size, p, tolerance)) return false;
    // The span hit, as the positions of the control points around it in the
    // curve's list; the curve itself is not changed.
    int before = kNoCtrlPos, at = kNoCtrlPos, after = kNoCtrlPos;
    if (!curve->FindCtrlPointsAround(size, tolerance, p, hit, distance, before, at, after)) return false;
    detail1 = before;
    detail2 = after;
    return true;
}

bool CGPAssistantLine::FindNearestPoint(int size, CPoint p, double tolerance, CGDPPrimitive*& point,
                                        CGPPrimitive*& element, double& distance) {
    if (!m_pDesignCurve) return false;
    const CGDCurve* curve = StructureCurve();
    if (!curve) {
        if (!NearestStructurePoint(*m_pDesignCurve, size, p, tolerance, point, distance)) return false;
        element = this;
        return true;
    }
    // Corners are always found; other points as the view shows them.
    CtrlPointList points;
    curve->GetCtrlPoints(points);
    const CGDCtrlPoint* best = nullptr;
    double best2 = std::numeric_limits<double>::max();
    for (const CGDCtrlPoint* cp : points) {
        if (!cp || !cp->designPoint || (cp->kind != 1 && !CtrlPointShown(*cp))) continue;
        const CPoint q = cp->designPoint->GetPosition(size);
        const double dx = double(q.x) - p.x, dy = double(q.y) - p.y;
        if (dx * dx + dy * dy < best2) {
            best2 = dx * dx + dy * dy;
            best = cp;
        }
    }
    if (!best || std::sqrt(best2) > tolerance) return false;
    point = best->designPoint;
    element = this;
    distance = std::sqrt(best2);
    return true;
}

// ---- Drawing ----

bool CGPAssistantLine::NotchesShown(int size) const {
    if (ModelSettings().showSeamLines) return true;
    // With seam lines hidden, notches show only where the cut line is the
    // outline itself.
    CGPattern* pattern = GetPattern();
    const CGStyle* style = GetStyle();
    CGPPrimitive* outline = nullptr;
    if (!pattern || !pattern->FindSizeElementByType(style ? style->GetBaseSize() : size, kOutline, outline))
        return true;
    if (const CGPPrimitive* partner = outline->GetPartner()) {
        const auto* derived = dynamic_cast<const CGPDerivedCurve*>(partner);
        const bool partnerIsSeam = derived && derived->GetFlag();
        return partnerIsSeam ? outline->HasOnlyNegativeSeam() : !partner->HasOnlyNegativeSeam();
    }
    return outline->HasOnlyNegativeSeam();
}

void CGPAssistantLine::DrawNotches(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!NotchesShown(size)) return;
    double a = 0, b = 0, c = 0;
    const CGPattern* p = GetPattern();
    const bool mirror = p && p->IsSymmetric() && !p->IsUnfolded() && SymmetryAxisCoef(p, size, a, b, c);
    for (const auto& [flag, shape] : {std::pair{m_bStartNotch, m_aStartNotch[size]}, {m_bEndNotch, m_aEndNotch[size]}}) {
        if (!flag || shape.m_ptBase == shape.m_ptTip) continue;
        DrawNotchShapeRotated(dc, shape, m_nNotchKind, m_nNotchWidth, PS_SOLID, colour, place.turn.centreX,
                              place.turn.centreY, place.turn.sinA, place.turn.cosA, place.scale, place.origin.x,
                              place.origin.y);
        if (mirror)
            DrawNotchShapeRotated(dc, MirrorShape(shape, a, b, c), m_nNotchKind, m_nNotchWidth, PS_SOLID, colour,
                                  place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA, place.scale,
                                  place.origin.x, place.origin.y);
    }
}

void CGPAssistantLine::UpdateViewCache(int size, int cx, int cy, double sinA, double cosA, double scale, int ox,
                                       int oy) {
    const ViewKey key{scale, ox, oy, cx, cy, sinA, cosA};
    if (m_aViewValid[size] && key == m_viewKey) return;
    // Other sizes were mapped with the old key.
    if (!(key == m_viewKey)) std::fill(m_aViewValid.begin(), m_aViewValid.end(), 0);
    m_viewKey = key;
    m_aViewValid[size] = 1;
    CPointList line;
    GetDesignPoints(size, line);
    const CPlacementTurn turn{cx, cy, sinA, cosA};
    ModelToViewRotatedList(line, scale, ox, oy, turn, m_aViewLine[size]);
    const std::vector<CPointList> pieces = MultiLinePieces(size);
    auto mapPieces = [&](const std::vector<CPointList>& in, std::vector<CDPointList>& out) {
        out.assign(in.size(), {});
        for (size_t i = 0; i < in.size(); ++i) ModelToViewRotatedList(in[i], scale, ox, oy, turn, out[i]);
    };
    mapPieces(pieces, m_aViewLines[size]);
    m_aViewMirrorLine[size].clear();
    m_aViewMirrorLines[size].clear();
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    const CGPattern* p = GetPattern();
    if (!p || !p->IsSymmetric() || p->IsUnfolded()) return;
    p->GetSymmetryAxis(a1, a2);
    if (!a1 || !a2) return;
    const CPoint q1 = a1->GetPosition(size), q2 = a2->GetPosition(size);
    CPointList mirrored;
    MirrorPointListAboutLine(line, q1, q2, mirrored);
    ModelToViewRotatedList(mirrored, scale, ox, oy, turn, m_aViewMirrorLine[size]);
    std::vector<CPointList> mirroredPieces(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) MirrorPointListAboutLine(pieces[i], q1, q2, mirroredPieces[i]);
    mapPieces(mirroredPieces, m_aViewMirrorLines[size]);
}

void CGPAssistantLine::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!dc || !Fresh(size) || place.scale <= 0) return;
    DrawNotches(dc, place, size, colour);   // also for a hidden line
    if (!IsVisible() || !m_pDesignCurve) return;
    const CGPattern* p = GetPattern();
    const CGStyle* style = GetStyle();
    const CGSizeItem* item = style ? style->GetSize(size) : nullptr;
    if (p && !p->IsLinkedTwin() && m_bTemporary && item && item->GetColor() == colour)
        colour = AssistantLineSettings().tempColour;
    const int pen = m_pDesignCurve->GetLineStyle();
    UpdateViewCache(size, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA, place.scale,
                    place.origin.x, place.origin.y);
    const float width = static_cast<float>(PenWidth()) + CurveSettings().extraLineWidth;
    const std::pair<const CDPointList*, const std::vector<CDPointList>*> figures[] = {
        {&m_aViewLine[size], &m_aViewLines[size]}, {&m_aViewMirrorLine[size], &m_aViewMirrorLines[size]}};
    for (const auto& [line, pieces] : figures) {
        // A dashed, circle-chain or motif style draws its pieces solid.
        if (IsMultiLinePen(pen) && !pieces->empty()) {
            for (const CDPointList& piece : *pieces) DrawPolyline(dc, piece, PS_SOLID, width, colour);
        } else if (!line->empty()) {
            DrawPolyline(dc, *line, IsMultiLinePen(pen) ? PS_SOLID : pen, width, colour);
        }
        if (!line->empty())
            DrawKindGlyph(dc, RoundToInt(line->front().x), RoundToInt(line->front().y), m_nKind, colour);
    }
    DrawCtrlPointMarks(dc, place, size, colour);
}

// ---- Plotting ----

void CGPAssistantLine::PlotNotches(CPlotDC* plot, const CPlacement& place, int size) {
    const CModelSettings& s = ModelSettings();
    const double width = s.plotLineWidth / 10000.0;
    if (m_nNotchCommand == 0 || m_nNotchCommand == 2) {
        if (s.plotPass != 1 && s.plotCutOutline) return;   // the knife cuts them in the cutting pass
        plot->SetPenClipMode(1, 0, width, 3.0);
    } else if (m_nNotchCommand == 1) {
        if (s.plotPass == 1) return;
        plot->SetPen(1, 0, width, 3.0);
    } else {
        return;
    }
    if (!NotchesShown(size)) return;
    double a = 0, b = 0, c = 0;
    const CGPattern* p = GetPattern();
    const bool mirror = p && p->IsSymmetric() && !p->IsUnfolded() && SymmetryAxisCoef(p, size, a, b, c);
    for (const auto& [flag, shape] : {std::pair{m_bStartNotch, m_aStartNotch[size]}, {m_bEndNotch, m_aEndNotch[size]}}) {
        if (!flag || shape.m_ptBase == shape.m_ptTip) continue;
        PlotNotchShape(plot,
                       RotateShape(shape, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA),
                       m_nNotchKind, m_nNotchWidth, place.scale, place.origin.x, place.origin.y);
        if (mirror)
            PlotNotchShape(plot,
                           RotateShape(MirrorShape(shape, a, b, c), place.turn.centreX, place.turn.centreY,
                                       place.turn.sinA, place.turn.cosA),
                           m_nNotchKind, m_nNotchWidth, place.scale, place.origin.x, place.origin.y);
    }
}

void CGPAssistantLine::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || !Fresh(size)) return;
    PlotNotches(plot, place, size);
    if (!IsVisible() || !m_pDesignCurve) return;
    const CModelSettings& s = ModelSettings();
    const int pen = m_pDesignCurve->GetLineStyle();
    const int lineType = IsMultiLinePen(pen) ? 0 : pen;
    const double width = s.plotLineWidth / 10000.0 * PenWidth();
    const double dash = DashLength(pen);
    // Pen lines in the single and the drawing pass, cut lines in the single
    // and the cutting pass, cutting-pass lines only there.
    if (m_nKind == kAssistPenLine && s.plotPass != 1) plot->SetPen(1, lineType, width, dash);
    else if (m_nKind == kAssistCutLine && s.plotPass != 2) plot->SetPenClipMode(1, lineType, width, dash);
    else if (m_nKind == kAssistCutPassLine && s.plotPass == 1) plot->SetPenClipMode(1, lineType, width, dash);
    else return;
    plot->SetPenColor(1, colour);
    // A dashed, circle-chain or motif style plots its pieces, each as a line
    // of its own; any other style the one polyline.
    std::vector<CPointList> lines;
    if (IsMultiLinePen(pen)) {
        for (CPointList& piece : MultiLinePieces(size))
            if (piece.size() >= 2) lines.push_back(std::move(piece));
    } else {
        GetDesignPoints(size, lines.emplace_back());
    }
    for (CPointList& line : lines) {
        RotatePointList(line, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA, line);
        PlotPointList(plot, line, place.scale, place.origin.x, place.origin.y);
    }
    if (const CGPattern* p = GetPattern(); p && p->IsSymmetric() && !p->IsUnfolded()) {
        CGDPoint *a1 = nullptr, *a2 = nullptr;
        p->GetSymmetryAxis(a1, a2);
        if (a1 && a2) {
            CPoint q1 = a1->GetPosition(size), q2 = a2->GetPosition(size);
            RotatePoint(q1, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA);
            RotatePoint(q2, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA);
            for (CPointList& line : lines) {
                MirrorPointListAboutLine(line, q1, q2, line);
                PlotPointList(plot, line, place.scale, place.origin.x, place.origin.y);
            }
        }
    }
    PlotGradeLabels(plot, place, size);
}
