#include "model/structure/grade_label.h"

#include <algorithm>

#include <cmath>

#include "geometry/draw_primitives.h"
#include "geometry/mark_primitives.h"
#include "geometry/point_transforms.h"
#include "model/curves/curve_settings.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/structure_settings.h"
#include "model/style.h"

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

}  // namespace

CGDPoint* CGGradeDataLabel::GetDesignPoint() const { return owner ? owner->designPoint : nullptr; }

CPoint CGGradeDataLabel::GetAnchor() const {
    const CGDPoint* p = GetDesignPoint();
    const CGStyle* style = p ? p->GetStyle() : nullptr;
    if (!style) return offset;
    const CPoint base = p->GetPosition(style->GetBaseSize());
    return CPoint(base.x + offset.x, base.y + offset.y);
}

CPoint CGGradeDataLabel::Growth() const {
    const CGDPoint* p = GetDesignPoint();
    const CGPattern* pattern = p ? p->GetOwnerPattern() : nullptr;
    const CGStyle* style = p ? p->GetStyle() : nullptr;
    if (!pattern || !style || style->GetSizeCount() < 2) return {};
    const int n = style->GetSizeCount(), b = style->GetBaseSize();
    auto view = [&](int size) {
        const CPoint q = p->GetPosition(size);
        return pattern->PatternVectorToViewPt(q.x, q.y);
    };
    const CPoint from = b < n - 1 ? view(b) : view(0);
    const CPoint to = b < n - 1 ? view(n - 1) : view(b);
    return CPoint(to.x - from.x, to.y - from.y);
}

void CGGradeDataLabel::CalcGeometry() {
    const CGDPoint* p = GetDesignPoint();
    const CGPattern* pattern = p ? p->GetOwnerPattern() : nullptr;
    const CGStyle* style = p ? p->GetStyle() : nullptr;
    if (!pattern || !style) return;
    const int length = std::max(1, RoundToInt(StructureSettings().gradeArrowLength / 10000.0 * style->GetUnitsPerMM()));
    const CPoint g = Growth();
    anchor = GetAnchor();
    const CPoint x = pattern->ViewVectorToPatternPt(g.x < 0 ? -length : length, 0);
    const CPoint y = pattern->ViewVectorToPatternPt(0, g.y > 0 ? length : -length);
    xTip = CPoint(anchor.x + x.x, anchor.y + x.y);
    yTip = CPoint(anchor.x + y.x, anchor.y + y.y);
}

void CGGradeDataLabel::CalcTexts(CPoint centre, double sinA, double cosA) {
    xTexts.clear();
    yTexts.clear();
    const CGDPoint* p = GetDesignPoint();
    const CGStyle* style = p ? p->GetStyle() : nullptr;
    if (!p || !p->GetOwnerPattern() || !style || style->GetSizeCount() < 2) return;
    const int n = style->GetSizeCount(), b = style->GetBaseSize(), upm = style->GetUnitsPerMM();
    std::vector<CPoint> q(n);
    for (int i = 0; i < n; ++i) {
        q[i] = p->GetPosition(i);
        RotatePoint(q[i], centre.x, centre.y, sinA, cosA);
    }
    const CPoint g = Growth();
    struct Axis {
        int CPoint::*member;
        int growth;
        std::vector<std::string>* texts;
    };
    for (const Axis& axis : {Axis{&CPoint::x, g.x, &xTexts}, Axis{&CPoint::y, g.y, &yTexts}}) {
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

int CGGradeDataLabel::ArrowLength() const {
    const CGDPoint* p = GetDesignPoint();
    const CGStyle* style = p ? p->GetStyle() : nullptr;
    const int upm = style ? style->GetUnitsPerMM() : 100;
    return std::max(1, RoundToInt(StructureSettings().gradeArrowLength / 10000.0 * upm));
}

void CGGradeDataLabel::DrawArrow(CDrawContext* dc, CPoint tip, const std::vector<std::string>& texts,
                                 const CPlacementTurn& turn, COLORREF colour, double scale, CPoint origin) const {
    if (texts.empty()) return;
    const double dx = double(tip.x) - anchor.x, dy = double(tip.y) - anchor.y;
    const double len = std::hypot(dx, dy);
    if (!(len > 0)) return;
    const int l = ArrowLength();
    const int h3 = std::max(1, RoundToInt(l / 3.0));
    const int hw = std::max(1, RoundToInt(h3 / 10.0));
    const double ex = dx / len, ey = dy / len;
    const CPoint base(anchor.x + RoundToInt(ex * (l - h3)), anchor.y + RoundToInt(ey * (l - h3)));
    const CPoint side1(base.x + RoundToInt(-ey * hw), base.y + RoundToInt(ex * hw));
    const CPoint side2(base.x + RoundToInt(ey * hw), base.y + RoundToInt(-ex * hw));
    const float width = 1.0f + CurveSettings().extraLineWidth;
    DrawPlacedPolyline(dc, {anchor, tip}, 0, width, colour, turn, scale, origin.x, origin.y);
    FillPlacedPolygon(dc, {side1, tip, side2}, 0, width, colour, colour, turn, scale, origin.x, origin.y);
    std::string text;
    for (size_t i = 0; i < texts.size(); ++i) text += (i ? "\r\n" : "") + texts[i];
    const CGDPoint* p = GetDesignPoint();
    const CGStyle* style = p ? p->GetStyle() : nullptr;
    LOGFONT font;
    font.lfHeight = RoundToInt(StructureSettings().gradeLabelHeight / 10000.0 * (style ? style->GetUnitsPerMM() : 100));
    CPoint at = tip;
    RotatePoint(at, turn.centreX, turn.centreY, turn.sinA, turn.cosA);
    DrawRotatedText(dc, at.x, at.y, font, text, colour, scale, origin.x, origin.y);
}

void CGGradeDataLabel::Draw(CDrawContext* dc, const CPlacementTurn& turn, COLORREF colour, double scale,
                            CPoint origin) {
    const CGDPoint* p = GetDesignPoint();
    if (!p || !p->GetOwnerPattern()) return;
    const CPoint centre(turn.centreX, turn.centreY);
    const bool moved = centre != m_cachedCentre || turn.sinA != m_cachedSin || turn.cosA != m_cachedCos;
    const bool stale = needsUpdate || p->IsModified(-1) || moved;
    if (stale) CalcGeometry();
    if (stale || scale != m_cachedScale) CalcTexts(centre, turn.sinA, turn.cosA);
    const CGStyle* style = p->GetStyle();
    if (style && style->GetSizeCount() >= 2) {
        DrawArrow(dc, xTip, xTexts, turn, colour, scale, origin);
        DrawArrow(dc, yTip, yTexts, turn, colour, scale, origin);
    }
    m_cachedCentre = centre;
    m_cachedScale = scale;
    m_cachedSin = turn.sinA;
    m_cachedCos = turn.cosA;
    needsUpdate = 0;
}
