// The grade data label of a grade point: arrows along the view's axes with
// the point's grade steps at their tips. Only its offset from the point's
// base-size position is stored; the arrows and texts are derived when drawn.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/types.h"

class CGDCtrlPoint;
class CGDPoint;
class CGGradePoint;
class CGPattern;
class CDrawContext;
class CPlotDC;
struct CPlacementTurn;

class CGGradeDataLabel {
public:
    using TextBox = std::array<CPoint, 4>;   // origin, origin + (0, h), + (w, 0), + (w, h)

    CGGradeDataLabel() = default;
    CGGradeDataLabel(CGDCtrlPoint* owner, CPoint offset) : owner(owner), offset(offset) {}

    // The design point of the owning control point; null without an owner.
    CGDPoint* GetDesignPoint() const;
    // Anchor of both arrows: the point's base-size position plus the offset.
    CPoint GetAnchor() const;
    // The anchor and both arrow tips; each arrow points the way the point
    // moves in the view as the sizes grow (x along +x, y along -y without
    // growth). A point graded by rules takes the rule variant.
    void CalcGeometry();
    // The arrows along the axes of the point's grade record; an axis with
    // rules points along +x or -y whatever the growth.
    void CalcGeometryByRules(const CGGradePoint& record);
    // The step texts of both axes, the positions turned by the placement:
    // one text for an axis whose steps are all equal, else one per size
    // (0 for the base size). Shown without the sign of the growth. A point
    // graded by rules takes the rule variant.
    void CalcTexts(CPoint centre, double sinA, double cosA);
    // An axis with rules shows its formula; the others their steps measured
    // along the record's axes.
    void CalcTextsByRules(const CGGradePoint& record);
    // The move that puts the box at the tip with as much of it as possible
    // lying beyond the tip along anchor -> tip: each edge midpoint is tried
    // against the tip, the first best one wins.
    static CPoint PlaceTextBox(CPoint anchor, CPoint tip, const TextBox& box);
    // Recomputes what is stale (the point moved, the placement changed) and
    // draws both arrows with their texts kept level in the view.
    void Draw(CDrawContext* dc, const CPlacementTurn& turn, COLORREF colour, double scale, CPoint origin);
    // Plots the arrows and texts as the last drawing placed them, the texts
    // measured in the plotter's own font.
    void Plot(CPlotDC* plot, const CPlacementTurn& turn, double scale, CPoint origin);
    // A point inside or on a text box is a hit at distance 0; otherwise the
    // nearer shaft within the tolerance. The heads are not tested.
    int HitTest(CPoint p, double tolerance, double& distance) const;
    // Bounds of the arrows and text boxes of the last drawing, turned by the
    // placement and moved by -(ox, oy); empty until drawn.
    CRect GetPlacedRect(const CPlacementTurn& turn, int ox, int oy) const;

    CGDCtrlPoint* owner = nullptr;   // not owned
    CPoint offset;
    int needsUpdate = 1;             // the next drawing recomputes everything
    CPoint anchor, xTip, yTip;
    CPoint xHeadSide1, xHeadSide2, yHeadSide1, yHeadSide2;
    TextBox xTextBox{}, yTextBox{};
    std::vector<std::string> xTexts, yTexts;

private:
    struct Axis;
    // The grade record that still describes the point; a record whose rules
    // the point no longer follows is removed from the pattern.
    CGGradePoint* ApplicableGradePoint();
    void PlaceArrows(bool xRuled, bool yRuled);
    void FillTexts(const std::vector<CPoint>& q, CPoint growth, const std::string* xRule, const std::string* yRule);
    void CalcHeads();
    void CalcTextBoxes(const CPlacementTurn& turn);
    // The box of a text of the size (model units) level in the view, its
    // edge put on the tip as the axis and the growth say.
    TextBox PlacedBox(CSize size, const CPlacementTurn& turn, CPoint tip, bool xAxis, CPoint growth) const;
    void DrawArrow(CDrawContext* dc, const Axis& axis, const CPlacementTurn& turn, COLORREF colour, double scale,
                   CPoint origin) const;
    void PlotArrow(CPlotDC* plot, const Axis& axis, const CPlacementTurn& turn, double scale, CPoint origin,
                   int fontHeight) const;
    Axis XAxis() const;
    Axis YAxis() const;
    int ArrowLength() const;
    int LabelHeight() const;
    // The growth direction in view orientation: base size to the last
    // size, or the first size to the base for a base size that is the last.
    CPoint Growth() const;
    CGPattern* Pattern() const;

    // The placement of the last drawing.
    CPoint m_cachedCentre;
    double m_cachedScale = 0.0, m_cachedSin = 0.0, m_cachedCos = 1.0;
    // The point was graded by rules when the texts were last computed.
    bool m_byRules = false;
};
