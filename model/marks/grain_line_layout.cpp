// The per-size layout of a grain line: the texts and boxes of its two
// labels beside the line (or across it, or on their own text line), the
// shrinking of labels that do not fit between the arrowheads or inside the
// piece, the bounding rectangle and the error entry for a grain line that
// lies outside its piece.
#include <algorithm>
#include <cmath>

#include "geometry/bounds.h"
#include "geometry/angle_constants.h"
#include "geometry/circles.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/text_extents.h"
#include "geometry/units.h"
#include "model/curves/curve_settings.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/marks/grain_line.h"
#include "model/marks/mark_settings.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {


CPoint MidOf(CPoint a, CPoint b) {
    return {RoundToInt((double(a.x) + b.x) / 2), RoundToInt((double(a.y) + b.y) / 2)};
}

CPoint ScaledAbout(CPoint o, CPoint p, double s) {
    return {o.x + RoundToInt((double(p.x) - o.x) * s), o.y + RoundToInt((double(p.y) - o.y) * s)};
}

void ScaleBox(CGrainLabel& l, double s) {
    l.widthEnd = ScaledAbout(l.origin, l.widthEnd, s);
    l.heightEnd = ScaledAbout(l.origin, l.heightEnd, s);
    l.far = ScaledAbout(l.origin, l.far, s);
}

void MoveBox(CGrainLabel& l, CPoint d) {
    for (CPoint* p : {&l.origin, &l.widthEnd, &l.heightEnd, &l.far}) *p += d;
}

CPointList BoxPolygon(const CGrainLabel& l) { return {l.origin, l.widthEnd, l.far, l.heightEnd}; }

// The contour closed back to its first point (more than two points).
CPointList ClosedContour(CPointList c) {
    if (c.size() > 2 && c.back() != c.front()) c.push_back(c.front());
    return c;
}

// Smallest t = |start X| / |start end| of the edge's crossings with the contour.
double FirstCrossing(CPoint start, CPoint end, const CPointList& contour) {
    if (start == end) return 1.0;
    CPointList crossings;
    IntersectPolylines({start, end}, contour, crossings);
    double edge = 0, best = 1.0;
    DistanceD(start, end, edge);
    for (CPoint x : crossings) {
        if (x == start) continue;
        double d = 0;
        DistanceD(start, x, d);
        best = std::min(best, d / edge);
    }
    return best;
}

}  // namespace

double CGPGrainLine::FitLabelToOutline(const CPointList& contourIn, CGrainLabel& l) {
    CPointList contour = contourIn;
    RemoveDuplicatePointsClosed(contour);
    contour = ClosedContour(contour);
    if (contour.size() < 4 || PointInPolygon(l.origin, contour) == -1) return 1.0;
    const double tw = std::min(FirstCrossing(l.origin, l.widthEnd, contour), FirstCrossing(l.heightEnd, l.far, contour));
    const double th = std::min(FirstCrossing(l.origin, l.heightEnd, contour), FirstCrossing(l.widthEnd, l.far, contour));
    if (tw >= 1 && th >= 1) return 1.0;
    // Both edges cut: the larger factor, so that the text stays readable.
    double k = tw < 1 && th < 1 ? std::max(tw, th) : std::min(tw, th);
    k *= 0.98;
    for (CPoint* corner : {&l.widthEnd, &l.heightEnd, &l.far}) {
        double d = 0;
        DistanceD(l.origin, *corner, d);
        PointAtDistanceToward(l.origin, *corner, d * k, *corner);
    }
    return k;
}

CPointList CGPGrainLine::PieceContour(int size) const {
    CGPPrimitive* e = nullptr;
    const CGPattern* pattern = GetPattern();
    if (!pattern || !pattern->FindSizeElementByType(size, kOutline, e)) return {};
    auto* curve = dynamic_cast<CGPCurve*>(e);
    if (!curve) return {};
    const bool seam = curve->GetSeamInfo() && !curve->HasMixedSeamSides() && !curve->HasOnlyNegativeSeam();
    CPointList c;
    if (pattern->IsSymmetric()) {
        if (seam) curve->GetUnfoldedSeamLinePoints(size, c);
        else curve->GetUnfoldedPoints(size, c);
    } else {
        if (seam) curve->GetSeamLinePoints(size, c);
        else curve->GetPoints(size, c);
    }
    return c;
}

bool CGPGrainLine::SameInEverySize() const {
    const CGStyle* style = GetStyle();
    const int base = style->GetBaseSize();
    for (int s = 0; s < GetSizeCount(); ++s)
        if (m_pEnd1->GetPosition(s) != m_pEnd1->GetPosition(base) || m_pEnd2->GetPosition(s) != m_pEnd2->GetPosition(base))
            return false;
    return true;
}

double CGPGrainLine::LabelAngle(int size) const {
    if (m_pTextStart && m_pTextEnd) return GetAngle(m_pTextStart->GetPosition(size), m_pTextEnd->GetPosition(size));
    const double a = GetAngle(m_pEnd1->GetPosition(size), m_pEnd2->GetPosition(size));
    return m_bTextAcross ? a + kQuarterTurn : a;
}

// Puts a box measured at the origin (0, 0) in its place: label 1 with its
// height-end edge on the line, label 2 with its origin edge on it.
void CGPGrainLine::PlaceLabel(CGrainLabel& l, bool first, CPoint mid, int size) const {
    CPoint d;
    if (m_pTextStart && m_pTextEnd) d = m_pTextStart->GetPosition(size) - (first ? l.heightEnd : l.origin);
    else if (m_bTextAcross) d = mid - (first ? l.heightEnd : l.origin);
    else d = mid - (first ? MidOf(l.heightEnd, l.far) : MidOf(l.origin, l.widthEnd));
    MoveBox(l, d);
}

void CGPGrainLine::LayOutLabel(int size, bool first, const LOGFONT& font, CPoint mid, double angle,
                               double lineLength, int arrowLength, const CPointList& contour,
                               bool everySizeName) {
    CGrainLabel& l = first ? m_label1[size] : m_label2[size];
    const CMarkSettings& settings = MarkSettings();
    const int u = GetStyle()->GetUnitsPerMM();
    l = CGrainLabel();
    l.text = GetPattern()->ExpandLabelCodes(first ? settings.grainLineText1 : settings.grainLineText2, size,
                                            everySizeName);
    GetRotatedTextBox(font, l.text, l.origin, l.heightEnd, l.widthEnd, l.far, u / 10.0);
    for (CPoint* p : {&l.heightEnd, &l.widthEnd, &l.far}) RotatePoint(*p, 0, 0, std::sin(angle), std::cos(angle));
    if (!(m_pTextStart && m_pTextEnd) && !m_bTextAcross && settings.grainLineTextScaled) {
        double width = 0;
        DistanceD(l.origin, l.widthEnd, width);
        const double room = lineLength - 2.0 * arrowLength;
        if (room < width && width > 0) {
            l.scale = std::max(0.0, room / width);
            ScaleBox(l, l.scale);
        }
    }
    PlaceLabel(l, first, mid, size);
    l.scale *= FitLabelToOutline(contour, l);
}

void CGPGrainLine::CheckInsidePiece(int size, const CPointList& contourIn) {
    if (!IsErrorCheckOn(kGrainLine)) return;
    const CPointList c = ClosedContour(contourIn);
    const CPoint p1 = m_pEnd1->GetPosition(size), p2 = m_pEnd2->GetPosition(size);
    bool outside = false;
    if (c.size() > 3) {
        CPointList crossings;
        outside = p1 == p2 || IntersectPolylines({p1, p2}, c, crossings) > 0 ||
                  PointInPolygonArray(p1, c.data(), static_cast<int>(c.size())) == -1 ||
                  PointInPolygonArray(p2, c.data(), static_cast<int>(c.size())) == -1;
    }
    if (outside) AddPatternError(GetPattern(), size, kErrGrainLineOutside);
    else RemovePatternError(GetPattern(), size, kErrGrainLineOutside);
}

void CGPGrainLine::Recalc(int size) {
    if (!ValidSize(size)) return;
    const CGStyle* style = GetStyle();
    if (!m_pEnd1 || !m_pEnd2 || !style || !GetPattern()) {
        // A grain line whose ends did not survive (a damaged document) shows nothing.
        m_label1[size] = m_label2[size] = CGrainLabel();
        m_rects[size] = CRect();
        m_modified[size] = 0;
        return;
    }
    const int u = style->GetUnitsPerMM();
    const CPointList contour = PieceContour(size);
    const CModelSettings& model = ModelSettings();
    // A line the same in every size names every shown size in the base
    // size's labels, whichever size the view then draws it in.
    const bool everySizeName = model.showSeveralSizeNames && size == style->GetBaseSize() && SameInEverySize();
    LOGFONT font = MarkSettings().grainLineFont;
    font.lfHeight = RoundToInt(font.lfHeight / 10000.0 * u);
    font.lfWidth = RoundToInt(font.lfWidth / 10000.0 * u);
    const CPoint p1 = m_pEnd1->GetPosition(size), p2 = m_pEnd2->GetPosition(size);
    CPointList points = {p1, p2};
    if (m_pTextStart && m_pTextEnd) points.insert(points.end(), {m_pTextStart->GetPosition(size), m_pTextEnd->GetPosition(size)});
    const CPoint mid = MidOf(p1, p2);
    const double angle = LabelAngle(size);
    const double length = std::hypot(double(p2.x) - p1.x, double(p2.y) - p1.y);
    double vx = 0, vy = 0;
    GrainArrowVector(p1, p2, u, vx, vy);
    const int arrow = RoundToInt(std::hypot(vx, vy));
    LayOutLabel(size, true, font, mid, angle, length, arrow, contour, everySizeName);
    LayOutLabel(size, false, font, mid, angle, length, arrow, contour, everySizeName);
    // Both labels end up shrunk alike; two collapsed labels stay as they are.
    CGrainLabel& l1 = m_label1[size];
    CGrainLabel& l2 = m_label2[size];
    if ((l1.scale < 1 || l2.scale < 1) && std::max(l1.scale, l2.scale) > 0) {
        const bool firstLarger = l1.scale >= l2.scale;
        CGrainLabel& big = firstLarger ? l1 : l2;
        const double target = firstLarger ? l2.scale : l1.scale;
        MoveBox(big, CPoint() - big.origin);
        ScaleBox(big, target / big.scale);
        PlaceLabel(big, firstLarger, mid, size);
        big.scale = target;
    }
    for (const CGrainLabel* l : {&l1, &l2}) {
        const CPointList box = BoxPolygon(*l);
        points.insert(points.end(), box.begin(), box.end());
    }
    m_rects[size] = GetPolylineRect(points);
    m_modified[size] = 0;
    CheckInsidePiece(size, contour);
}
