#include "model/structure/grade_label.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "geometry/bounds.h"
#include "geometry/draw_primitives.h"
#include "geometry/locate.h"
#include "geometry/mark_primitives.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/segment_primitives.h"
#include "geometry/text_extents.h"
#include "geometry/units.h"
#include "geometry/view_mapping.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/grade_records.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/structure_settings.h"
#include "model/style.h"
#include "platform/plot_dc.h"
#include "model/plot_helpers.h"

// One arrow of the label with what belongs to it.
struct CGGradeDataLabel::Axis {
    bool isX;
    CPoint tip, side1, side2;
    const TextBox& box;
    const std::vector<std::string>& texts;
};

namespace {

// The step of a grade value as shown: whole tenths of a millimetre.
int ShownStep(int value, int upm) {
    const double f = upm / 10.0;
    if (!(f > 0)) return value;
    return RoundToInt(value / f) * RoundToInt(f);
}

std::string StepText(int value, int upm) {
    std::string text = FormatLength(value, upm, ModelSettings().displayUnit, ModelSettings().displayPrecision);
    TrimTrailingZeros(text);
    return text;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}

CPoint Plus(CPoint a, CPoint b) { return CPoint(a.x + b.x, a.y + b.y); }
CPoint Minus(CPoint a, CPoint b) { return CPoint(a.x - b.x, a.y - b.y); }

CPoint LabelMid(CPoint a, CPoint b) {
    CPoint m;
    MidPoint(a, b, m);
    return m;
}

// The arrow head's back corners for a shaft from anchor towards tip, the
// head h3 long and 2 hw wide; false for a shaft of no length.
bool ArrowHead(CPoint anchor, CPoint tip, int length, CPoint& side1, CPoint& side2) {
    const double dx = double(tip.x) - anchor.x, dy = double(tip.y) - anchor.y;
    const double len = std::hypot(dx, dy);
    if (!(len > 0)) return false;
    const int l = std::max(1, length);
    const int h3 = std::max(1, RoundToInt(l / 3.0));
    const int hw = std::max(1, RoundToInt(h3 / 10.0));
    const double ex = dx / len, ey = dy / len;
    const CPoint base(anchor.x + RoundToInt(ex * (l - h3)), anchor.y + RoundToInt(ey * (l - h3)));
    side1 = CPoint(base.x + RoundToInt(-ey * hw), base.y + RoundToInt(ex * hw));
    side2 = CPoint(base.x + RoundToInt(ey * hw), base.y + RoundToInt(-ex * hw));
    return true;
}

// Sets the pattern's placement angle to a grade record's while alive, so
// that the view's axes are the record's axes.
class GradeAxes {
public:
    GradeAxes(CGPattern* pattern, double angle) : m_pattern(pattern) {
        pattern->GetPlacement(m_inWorkArea, m_offset, m_centre, m_angle);
        pattern->SetPlacement(m_inWorkArea, m_offset, m_centre, angle);
    }
    ~GradeAxes() { m_pattern->SetPlacement(m_inWorkArea, m_offset, m_centre, m_angle); }
    GradeAxes(const GradeAxes&) = delete;
    GradeAxes& operator=(const GradeAxes&) = delete;

private:
    CGPattern* m_pattern;
    int m_inWorkArea = 0;
    CPoint m_offset, m_centre;
    double m_angle = 0;
};

}  // namespace

CGDPoint* CGGradeDataLabel::GetDesignPoint() const { return owner ? owner->designPoint : nullptr; }

CGPattern* CGGradeDataLabel::Pattern() const {
    const CGDPoint* p = GetDesignPoint();
    return p && p->GetStyle() ? p->GetOwnerPattern() : nullptr;
}

CPoint CGGradeDataLabel::GetAnchor() const {
    const CGDPoint* p = GetDesignPoint();
    const CGStyle* style = p ? p->GetStyle() : nullptr;
    if (!style) return offset;
    return Plus(p->GetPosition(style->GetBaseSize()), offset);
}

CPoint CGGradeDataLabel::Growth() const {
    const CGDPoint* p = GetDesignPoint();
    const CGPattern* pattern = Pattern();
    if (!pattern || p->GetStyle()->GetSizeCount() < 2) return {};
    const int n = p->GetStyle()->GetSizeCount(), b = p->GetStyle()->GetBaseSize();
    auto view = [&](int size) {
        const CPoint q = p->GetPosition(size);
        return pattern->PatternVectorToViewPt(q.x, q.y);
    };
    return b < n - 1 ? Minus(view(n - 1), view(b)) : Minus(view(b), view(0));
}

int CGGradeDataLabel::ArrowLength() const {
    const CGDPoint* p = GetDesignPoint();
    const CGStyle* style = p ? p->GetStyle() : nullptr;
    const int upm = style ? style->GetUnitsPerMM() : 100;
    return std::max(1, RoundToInt(StructureSettings().gradeArrowLength / 10000.0 * upm));
}

int CGGradeDataLabel::LabelHeight() const {
    const CGDPoint* p = GetDesignPoint();
    const CGStyle* style = p ? p->GetStyle() : nullptr;
    return RoundToInt(StructureSettings().gradeLabelHeight / 10000.0 * (style ? style->GetUnitsPerMM() : 100));
}

CGGradePoint* CGGradeDataLabel::ApplicableGradePoint() {
    CGPattern* pattern = Pattern();
    CGGradePoint* record = pattern ? pattern->FindGradePoint(GetDesignPoint()) : nullptr;
    if (record && !pattern->ApplyGradePoint(record)) {
        // The point was moved by hand since: its rules no longer hold.
        pattern->DeleteGradePoint(record);
        return nullptr;
    }
    return record;
}

void CGGradeDataLabel::PlaceArrows(bool xRuled, bool yRuled) {
    const CGPattern* pattern = Pattern();
    const int length = ArrowLength();
    const CPoint g = Growth();
    anchor = GetAnchor();
    xTip = Plus(anchor, pattern->ViewVectorToPatternPt(!xRuled && g.x < 0 ? -length : length, 0));
    yTip = Plus(anchor, pattern->ViewVectorToPatternPt(0, !yRuled && g.y > 0 ? length : -length));
}

void CGGradeDataLabel::CalcGeometry() {
    if (!Pattern()) return;
    if (const CGGradePoint* record = ApplicableGradePoint()) return CalcGeometryByRules(*record);
    PlaceArrows(false, false);
}

void CGGradeDataLabel::CalcGeometryByRules(const CGGradePoint& record) {
    CGPattern* pattern = Pattern();
    if (!pattern) return;
    GradeAxes axes(pattern, record.GetValue());
    CGGradeRuleList xRules, yRules;
    record.GetFirstRules(xRules);
    record.GetSecondRules(yRules);
    PlaceArrows(!xRules.empty(), !yRules.empty());
}

void CGGradeDataLabel::FillTexts(const std::vector<CPoint>& q, CPoint growth, const std::string* xRule,
                                 const std::string* yRule) {
    const CGStyle* style = GetDesignPoint()->GetStyle();
    const int n = static_cast<int>(q.size()), b = style->GetBaseSize(), upm = style->GetUnitsPerMM();
    struct Line {
        int CPoint::*member;
        int growth;
        const std::string* rule;
        std::vector<std::string>* texts;
    };
    for (const Line& axis : {Line{&CPoint::x, growth.x, xRule, &xTexts}, Line{&CPoint::y, growth.y, yRule, &yTexts}}) {
        if (axis.rule) {
            axis.texts->push_back(*axis.rule);
            continue;
        }
        auto step = [&](int i, int j) { return ShownStep(q[i].*axis.member - q[j].*axis.member, upm); };
        const int sign = axis.growth < 0 ? -1 : 1;
        const int first = step(1, 0);
        bool uniform = true;
        for (int i = 2; i < n && uniform; ++i) uniform = step(i, i - 1) == first;
        if (uniform) {
            axis.texts->push_back(StepText(sign * first, upm));
            continue;
        }
        for (int i = 0; i < n; ++i) {
            const int v = i == b ? 0 : i < b ? step(i, i + 1) : step(i, i - 1);
            axis.texts->push_back(StepText(sign * v, upm));
        }
    }
}

void CGGradeDataLabel::CalcTexts(CPoint centre, double sinA, double cosA) {
    xTexts.clear();
    yTexts.clear();
    m_byRules = false;
    const CGDPoint* p = GetDesignPoint();
    if (!Pattern()) return;
    if (const CGGradePoint* record = ApplicableGradePoint()) return CalcTextsByRules(*record);
    const int n = p->GetStyle()->GetSizeCount();
    if (n < 2) return;
    std::vector<CPoint> q(n);
    for (int i = 0; i < n; ++i) {
        q[i] = p->GetPosition(i);
        RotatePoint(q[i], centre.x, centre.y, sinA, cosA);
    }
    FillTexts(q, Growth(), nullptr, nullptr);
}

void CGGradeDataLabel::CalcTextsByRules(const CGGradePoint& record) {
    xTexts.clear();
    yTexts.clear();
    CGPattern* pattern = Pattern();
    if (!pattern) return;
    m_byRules = true;
    const CGDPoint* p = GetDesignPoint();
    const int n = p->GetStyle()->GetSizeCount();
    if (n < 2) return;
    GradeAxes axes(pattern, record.GetValue());
    const CPoint centre = pattern->GetRotationCentre();
    const double sinA = std::sin(record.GetValue()), cosA = std::cos(record.GetValue());
    std::vector<CPoint> q(n);
    for (int i = 0; i < n; ++i) {
        q[i] = p->GetPosition(i);
        RotatePoint(q[i], centre.x, centre.y, sinA, cosA);
    }
    CGGradeRuleList xRules, yRules;
    record.GetFirstRules(xRules);
    record.GetSecondRules(yRules);
    CPoint g = Growth();
    if (!xRules.empty()) g.x = std::abs(g.x);
    if (!yRules.empty()) g.y = -std::abs(g.y);
    const std::string xRule = xRules.empty() ? "" : record.FormatRules(xRules);
    const std::string yRule = yRules.empty() ? "" : record.FormatRules(yRules);
    FillTexts(q, g, xRules.empty() ? nullptr : &xRule, yRules.empty() ? nullptr : &yRule);
}

CPoint CGGradeDataLabel::PlaceTextBox(CPoint anchor, CPoint tip, const TextBox& box) {
    if (anchor == tip) return Minus(tip, LabelMid(box[0], box[1]));
    // Attached edge midpoint and the far one opposite it.
    const int edges[4][4] = {{0, 1, 2, 3}, {2, 3, 0, 1}, {0, 2, 1, 3}, {1, 3, 0, 2}};
    CPoint best;
    double bestScore = 0;
    for (int k = 0; k < 4; ++k) {
        const int* e = edges[k];
        const CPoint move = Minus(tip, LabelMid(box[e[0]], box[e[1]]));
        CPoint foot;
        ProjectPointOnLine(anchor, tip, Plus(LabelMid(box[e[2]], box[e[3]]), move), foot);
        const double score = GetSegmentRatio(foot, anchor, tip);
        if (k == 0 || score > bestScore) {
            best = move;
            bestScore = score;
        }
    }
    return best;
}

void CGGradeDataLabel::CalcHeads() {
    const int length = ArrowLength();
    if (!ArrowHead(anchor, xTip, length, xHeadSide1, xHeadSide2)) xHeadSide1 = xHeadSide2 = xTip;
    if (!ArrowHead(anchor, yTip, length, yHeadSide1, yHeadSide2)) yHeadSide1 = yHeadSide2 = yTip;
}

CGGradeDataLabel::TextBox CGGradeDataLabel::PlacedBox(CSize size, const CPlacementTurn& turn, CPoint tip, bool xAxis,
                                                      CPoint growth) const {
    TextBox box = {CPoint(0, 0), CPoint(0, size.cy), CPoint(size.cx, 0), CPoint(size.cx, size.cy)};
    // Turned back against the placement so that the text stays level in the view.
    for (CPoint& c : box) RotatePoint(c, 0, 0, -turn.sinA, turn.cosA);
    CPoint move;
    if (m_byRules) {
        move = PlaceTextBox(anchor, tip, box);
    } else if (xAxis) {
        move = Minus(tip, growth.x >= 0 ? LabelMid(box[0], box[1]) : LabelMid(box[2], box[3]));
    } else {
        move = Minus(tip, growth.y > 0 ? LabelMid(box[0], box[2]) : LabelMid(box[1], box[3]));
    }
    for (CPoint& c : box) c = Plus(c, move);
    return box;
}

void CGGradeDataLabel::CalcTextBoxes(const CPlacementTurn& turn) {
    LOGFONT font;
    font.lfHeight = LabelHeight();
    const CPoint growth = Growth();
    auto measure = [&](const std::vector<std::string>& texts) {
        CPoint cy, cx, cxy;
        return GetRotatedTextBox(font, Joined(texts), CPoint(0, 0), cy, cx, cxy, 10.0);
    };
    if (!xTexts.empty()) xTextBox = PlacedBox(measure(xTexts), turn, xTip, true, growth);
    if (!yTexts.empty()) yTextBox = PlacedBox(measure(yTexts), turn, yTip, false, growth);
}

CGGradeDataLabel::Axis CGGradeDataLabel::XAxis() const { return {true, xTip, xHeadSide1, xHeadSide2, xTextBox, xTexts}; }
CGGradeDataLabel::Axis CGGradeDataLabel::YAxis() const {
    return {false, yTip, yHeadSide1, yHeadSide2, yTextBox, yTexts};
}

void CGGradeDataLabel::DrawArrow(CDrawContext* dc, const Axis& axis, const CPlacementTurn& turn, COLORREF colour,
                                 double scale, CPoint origin) const {
    if (axis.texts.empty()) return;
    const float width = 1.0f + CurveSettings().extraLineWidth;
    DrawPlacedPolyline(dc, {anchor, axis.tip}, 0, width, colour, turn, scale, origin.x, origin.y);
    FillPlacedPolygon(dc, {axis.side1, axis.tip, axis.side2}, 0, width, colour, colour, turn, scale, origin.x,
                      origin.y);
    LOGFONT font;
    font.lfHeight = LabelHeight();
    CPoint at = axis.box[0];
    RotatePoint(at, turn.centreX, turn.centreY, turn.sinA, turn.cosA);
    DrawRotatedText(dc, at.x, at.y, font, Joined(axis.texts), colour, scale, origin.x, origin.y);
}

void CGGradeDataLabel::Draw(CDrawContext* dc, const CPlacementTurn& turn, COLORREF colour, double scale,
                            CPoint origin) {
    const CGDPoint* p = GetDesignPoint();
    if (!Pattern()) return;
    const CPoint centre(turn.centreX, turn.centreY);
    const bool moved = centre != m_cachedCentre || turn.sinA != m_cachedSin || turn.cosA != m_cachedCos;
    const bool stale = needsUpdate || p->IsModified(-1) || moved;
    if (stale) CalcGeometry();
    const bool redo = stale || scale != m_cachedScale;
    if (redo) CalcTexts(centre, turn.sinA, turn.cosA);
    if (p->GetStyle()->GetSizeCount() >= 2) {
        if (redo) {
            CalcHeads();
            CalcTextBoxes(turn);
        }
        DrawArrow(dc, XAxis(), turn, colour, scale, origin);
        DrawArrow(dc, YAxis(), turn, colour, scale, origin);
    }
    m_cachedCentre = centre;
    m_cachedScale = scale;
    m_cachedSin = turn.sinA;
    m_cachedCos = turn.cosA;
    needsUpdate = 0;
}

void CGGradeDataLabel::PlotArrow(CPlotDC* plot, const Axis& axis, const CPlacementTurn& turn, double scale,
                                 CPoint origin, int fontHeight) const {
    if (axis.texts.empty()) return;
    const double dx = double(axis.tip.x) - anchor.x, dy = double(axis.tip.y) - anchor.y;
    const double len = std::hypot(dx, dy);
    // A label never placed has no direction to plot.
    if (!(len > 0)) return;
    const int length = ArrowLength();
    const CPoint tip(anchor.x + RoundToInt(dx / len * length), anchor.y + RoundToInt(dy / len * length));
    CPoint side1, side2;
    ArrowHead(anchor, tip, length, side1, side2);
    // The plotter measures in plot units; the box is laid out in model units.
    const CSize extent = plot->GetTextExtent(Joined(axis.texts), fontHeight);
    const CSize size(RoundToInt(extent.cx * scale), RoundToInt(extent.cy * scale));
    const TextBox box = PlacedBox(size, turn, tip, axis.isX, Growth());
    CPointList turned;
    RotatePointList({anchor, tip}, turn.centreX, turn.centreY, turn.sinA, turn.cosA, turned);
    PlotPointList(plot, turned, scale, origin.x, origin.y);
    RotatePointList({side1, tip, side2, side1}, turn.centreX, turn.centreY, turn.sinA, turn.cosA, turned);
    PlotPointList(plot, turned, scale, origin.x, origin.y);
    const int lines = static_cast<int>(axis.texts.size());
    for (int i = 0; i < lines; ++i) {
        const CPoint at(box[0].x + RoundToInt(double(i) * (box[1].x - box[0].x) / lines),
                        box[0].y + RoundToInt(double(i) * (box[1].y - box[0].y) / lines));
        const CPoint q = ModelToViewRotatedPt(at, scale, origin.x, origin.y, turn);
        plot->TextOut(q.x, q.y, axis.texts[i]);
    }
}

void CGGradeDataLabel::Plot(CPlotDC* plot, const CPlacementTurn& turn, double scale, CPoint origin) {
    if (!owner || !plot || !(scale > 0) || !Pattern()) return;
    if (needsUpdate) CalcTexts(CPoint(turn.centreX, turn.centreY), turn.sinA, turn.cosA);
    if (GetDesignPoint()->GetStyle()->GetSizeCount() < 2) return;
    LOGFONT font;
    font.lfHeight = RoundToInt(LabelHeight() / scale);
    font.lfEscapement = 0;
    plot->SetFont(font);
    PlotArrow(plot, XAxis(), turn, scale, origin, font.lfHeight);
    PlotArrow(plot, YAxis(), turn, scale, origin, font.lfHeight);
}

int CGGradeDataLabel::HitTest(CPoint p, double tolerance, double& distance) const {
    distance = DBL_MAX;
    for (const TextBox* box : {&xTextBox, &yTextBox})
        if (IsPointInPolygon(p.x, p.y, {(*box)[0], (*box)[2], (*box)[3], (*box)[1]})) {
            distance = 0.0;
            return 1;
        }
    int hit = 0;
    for (CPoint tip : {xTip, yTip}) {
        CPoint foot;
        double d = 0;
        int start = -1, vertex = -1, end = -1;
        if (FindPointOnPolyline({anchor, tip}, tolerance, p, &foot, &d, &start, &vertex, &end) && d < distance) {
            distance = d;
            hit = 1;
        }
    }
    return hit;
}

CRect CGGradeDataLabel::GetPlacedRect(const CPlacementTurn& turn, int ox, int oy) const {
    if (needsUpdate) return CRect();
    CPointList points = {anchor, xTip, yTip, xHeadSide1, xHeadSide2, yHeadSide1, yHeadSide2};
    points.insert(points.end(), xTextBox.begin(), xTextBox.end());
    points.insert(points.end(), yTextBox.begin(), yTextBox.end());
    CPointList turned;
    RotatePointList(points, turn.centreX, turn.centreY, turn.sinA, turn.cosA, turned);
    CRect rect = GetPolylineRect(turned);
    rect.OffsetRect(-ox, -oy);
    return rect;
}
