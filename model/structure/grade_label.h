// The grade data label of a grade point: arrows along the view's axes with
// the point's grade steps at their tips. Only its offset from the point's
// base-size position is stored; the arrows and texts are derived when drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class CGDCtrlPoint;
class CGDPoint;
class CDrawContext;
struct CPlacementTurn;

class CGGradeDataLabel {
public:
    CGGradeDataLabel() = default;
    CGGradeDataLabel(CGDCtrlPoint* owner, CPoint offset) : owner(owner), offset(offset) {}

    // The design point of the owning control point; null without an owner.
    CGDPoint* GetDesignPoint() const;
    // Anchor of both arrows: the point's base-size position plus the offset.
    CPoint GetAnchor() const;
    // The anchor and both arrow tips; each arrow points the way the point
    // moves in the view as the sizes grow (x along +x, y along -y without growth).
    void CalcGeometry();
    // The step texts of both axes, the positions turned by the placement:
    // one text for an axis whose steps are all equal, else one per size
    // (0 for the base size). Shown without the sign of the growth.
    void CalcTexts(CPoint centre, double sinA, double cosA);
    // Recomputes what is stale (the point moved, the placement changed) and
    // draws both arrows with their texts kept level in the view.
    void Draw(CDrawContext* dc, const CPlacementTurn& turn, COLORREF colour, double scale, CPoint origin);

    CGDCtrlPoint* owner = nullptr;   // not owned
    CPoint offset;
    int needsUpdate = 1;             // the next drawing recomputes everything
    CPoint anchor, xTip, yTip;
    std::vector<std::string> xTexts, yTexts;

private:
    void DrawArrow(CDrawContext* dc, CPoint tip, const std::vector<std::string>& texts, const CPlacementTurn& turn,
                   COLORREF colour, double scale, CPoint origin) const;
    int ArrowLength() const;
    // The placement of the last drawing.
    CPoint m_cachedCentre;
    double m_cachedScale = 0.0, m_cachedSin = 0.0, m_cachedCos = 1.0;
    // The growth direction in view orientation: base size to the last
    // size, or the first size to the base for a base size that is the last.
    CPoint Growth() const;
};
