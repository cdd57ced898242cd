// Pattern drawing: the elements of one size on a drawing context, the
// line-grading records with the reference marker, and plotting a size with
// its shadow twin on the plot output.
#include <cmath>

#include "geometry/lines.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/element_registry.h"
#include "model/model_state.h"
#include "model/mtm_primitive.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/plot_dc.h"
#include "model/plot_helpers.h"
#include "platform/drawing_context.h"

namespace {

// Kinds plotted in the main walk of a cutting pass; darts only of subtype 1 or 4.
constexpr int kCutPassMarks = kDrill | kNotch | kLinkedNotch | kPleat | kLinkedPleat | kAssistantLine;
constexpr int kCutPassInner = kInnerOutline | kInnerOutlineEx | kLaserTemplate;
constexpr int kCutPassOuter = kOutline | kOutlineEx;
constexpr int kTwinPen = 1;

// Arrow lines of the reference marker, relative to its centre.
constexpr int kMarkerLines[12][4] = {
    {-8, 0, -13, 0}, {-13, 0, -9, 4}, {-13, 0, -9, -4}, {8, 0, 13, 0},  {13, 0, 9, 4},    {13, 0, 9, -4},
    {0, -8, 0, -13}, {0, -13, -4, -9}, {0, -13, 4, -9}, {0, 8, 0, 13},  {0, 13, -4, 9},   {0, 13, 4, 9},
};

bool PlotsInCutPass(const CGPPrimitive* e) {
    if (e->GetType() & kCutPassMarks) return true;
    if (e->GetType() == kDart || e->GetType() == kLinkedDart) {
        int subtype = 0, value = 0;
        GetPieceParams(*e, subtype, value);
        return subtype == 1 || subtype == 4;
    }
    return false;
}

void CloseDrawnIfOpen(CPointList& points) {
    if (points.size() > 2 && points.front() != points.back()) points.push_back(points.front());
}

}  // namespace

CPlacement CGPattern::PlacementAt(double scale, CPoint origin, int grainLineSize) const {
    return CPlacement{{m_centre.x, m_centre.y, std::sin(m_angle), std::cos(m_angle)}, scale, origin, grainLineSize};
}

void CGPattern::DrawSizeElements(CDrawContext* dc, int size, double scale, CPoint origin, int grainLineSize) {
    if (!ValidSize(size)) return;
    const CPlacement place = PlacementAt(scale, origin, grainLineSize);
    for (CGPPrimitive* e : m_sizeLists[size])
        if (e->GetType() != kPicture) e->DrawDefault(dc, place, size);
    for (const auto& m : m_mtm) m->DrawDefault(dc, place, size);
}

void CGPattern::DrawSizePictures(CDrawContext* dc, int size, double scale, CPoint origin) {
    if (!ValidSize(size)) return;
    const CPlacement place = PlacementAt(scale, origin);
    for (CGPPrimitive* e : m_sizeLists[size])
        if (e->GetType() == kPicture) e->DrawDefault(dc, place, size);
}

void CGPattern::DrawLineGrades(CDrawContext* dc, double scale, CPoint origin) {
    const CModelSettings& settings = ModelSettings();
    const CPlacement place = PlacementAt(scale, origin);
    for (const auto& g : m_lineGrades) {
        const COLORREF colour = g->GetMode() == 1   ? settings.lineGradeColour1
                                : g->GetMode() == 2 ? settings.lineGradeColour2
                                                    : settings.lineGradeColourOther;
        g->Draw(dc, place, colour);
    }
    DrawMarker(dc, settings.lineGradeColour1, settings.markerFillColour, scale, origin);
}

void CGPattern::DrawMarker(CDrawContext* dc, COLORREF outline, COLORREF fill, double scale, CPoint origin) {
    auto* point = dynamic_cast<CGDPoint*>(m_gradeReferenceLine);
    if (!dc || !point || !m_style || scale == 0) return;
    CPoint p = point->GetPosition(m_style->GetBaseSize());
    RotatePoint(p, m_centre.x, m_centre.y, std::sin(m_angle), std::cos(m_angle));
    const CPoint centre = ModelToViewPt(p, scale, origin);
    const CBrush oldBrush = dc->SelectObject(CBrush{BS_SOLID, fill});
    const CPen oldPen = dc->SelectObject(CPen{PS_SOLID, 1.0f, outline});
    dc->Ellipse(CRect(centre.x - 8, centre.y - 8, centre.x + 9, centre.y + 9));
    for (const auto& l : kMarkerLines) {
        dc->MoveTo(centre.x + l[0], centre.y + l[1]);
        dc->LineTo(centre.x + l[2], centre.y + l[3]);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CGPattern::PlotSize(CPlotDC* plot, int size, double scale, CPoint origin) {
    if (!plot || !ValidSize(size)) return;
    const CPlacement place = PlacementAt(scale, origin);
    const bool cutting = ModelSettings().plotPass == 1;
    CalcPieceCutAndSeamLines(*this);
    auto plotOne = [&](CGPPrimitive* e) { e->PlotDefault(plot, place, size); };
    for (CGPPrimitive* e : m_sizeLists[size])
        if (!cutting || PlotsInCutPass(e)) plotOne(e);
    if (!cutting)
        for (const auto& m : m_mtm) m->PlotDefault(plot, place, size);
    if (!m_linkedTwin && m_partner && m_shadowShown) PlotTwin(plot, size, scale, origin);
    if (!cutting) return;
    // A cutter cuts marks and inner cuts before it cuts the piece free.
    for (CGPPrimitive* e : m_sizeLists[size])
        if (e->GetType() & kCutPassInner) plotOne(e);
    for (CGPPrimitive* e : m_sizeLists[size])
        if (e->GetType() & kCutPassOuter) plotOne(e);
}

namespace {

// A piece curve's line in the size, or the whole (unfolded) line of a folded piece.
void TwinCurveLine(CGPPrimitive* e, int size, bool unfolded, bool seam, CPointList& out) {
    auto* curve = dynamic_cast<CGPCurve*>(e);
    out.clear();
    if (unfolded && curve) seam ? curve->GetUnfoldedSeamLinePoints(size, out) : curve->GetUnfoldedPoints(size, out);
    else if (!unfolded) seam ? e->GetSeamLinePoints(size, out) : e->GetPoints(size, out);
}

}  // namespace

void CGPattern::PlotTwin(CPlotDC* plot, int size, double scale, CPoint origin) {
    const CModelSettings& settings = ModelSettings();
    if (!plot || !m_partner || settings.plotPass == 1 || !m_partner->ValidSize(size)) return;
    CGPattern& twin = *m_partner;
    const double dash = std::max(1.0, settings.plotDashLength / 10000.0);
    auto setPen = [&] {
        plot->SetPen(kTwinPen, 1, settings.plotLineWidth / 10000.0, dash);
        plot->SetPenColor(kTwinPen, settings.twinPlotColour);
    };
    setPen();
    int inWorkArea = 0;
    CPoint offset, centre;
    double twinScale = 1, sinA = 0, cosA = 1;
    twin.GetPlacementTransform(inWorkArea, offset, centre, twinScale, sinA, cosA);
    const bool mirror = twin.IsSymmetric() && !twin.IsUnfolded();
    auto place = [&](CPointList points, bool close) {
        if (close) CloseDrawnIfOpen(points);
        CPointList placed;
        RotatePointList(points, centre.x, centre.y, sinA, cosA, placed);
        PlotPointList(plot, placed, scale, origin.x, origin.y);
        return placed;
    };
    auto placeMirrored = [&](const CPointList& placed) {
        CPoint a1 = twin.m_axis1->GetPosition(size), a2 = twin.m_axis2->GetPosition(size);
        RotatePoint(a1, centre.x, centre.y, sinA, cosA);
        RotatePoint(a2, centre.x, centre.y, sinA, cosA);
        CPointList mirrored;
        MirrorPointListAboutLine(placed, a1, a2, mirrored);
        PlotPointList(plot, mirrored, scale, origin.x, origin.y);
    };
    // Net line, then seam line (when shown), each also unfolded for an inner outline of a folded twin.
    auto plotCurve = [&](CGPPrimitive* e, bool alsoUnfolded, bool onlyUnfolded) {
        CPointList points;
        for (bool seam : {false, true}) {
            if (seam && (!settings.showSeamLines || !e->HasSeamAllowance())) break;
            TwinCurveLine(e, size, onlyUnfolded, seam, points);
            place(points, true);
            if (!alsoUnfolded) continue;
            TwinCurveLine(e, size, true, seam, points);
            place(points, true);
        }
    };
    for (CGPPrimitive* e : twin.m_sizeLists[size]) {
        if (e->GetType() == kOutline) {
            setPen();
            plotCurve(e, false, mirror);
        } else if (e->GetType() == kInnerOutline) {
            plotCurve(e, mirror, false);
        } else if (e->GetType() == kAssistantLine) {
            CPointList points;
            CGDPPrimitive* line = e->GetDesignElement();
            if (!line || !line->CalcPoints(size, points)) continue;
            const CPointList placed = place(points, false);
            if (mirror) placeMirrored(placed);
        }
    }
}

void CGPattern::ClearLaserPathRecords() {
    for (auto it = m_laserRecords.rbegin(); it != m_laserRecords.rend(); ++it) it->clear();
}

void CGPattern::BuildLaserPathRecords() {
    ClearLaserPathRecords();
    m_laserFlag = 0;
    for (const auto& e : m_elements)
        if (e->GetType() == kLaserTemplate) m_laserFlag = 1;
    if (!m_laserFlag || !m_style) return;
    for (int size = 0; size < GetSizeCount() && size < static_cast<int>(m_laserRecords.size()); ++size) {
        const CGSizeItem* item = m_style->GetSize(size);
        if (!item || !item->IsShown()) continue;
        for (CGPPrimitive* e : m_sizeLists[size]) {
            if (e->GetType() != kLaserTemplate) continue;
            CGLaserPathRec record;
            if (record.Fill(size, e)) m_laserRecords[size].push_back(std::move(record));
        }
    }
}
