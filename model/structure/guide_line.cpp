#include "model/structure/guide_line.h"

#include <cmath>

#include "geometry/draw_primitives.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/units.h"
#include "geometry/view_mapping.h"
#include "model/structure/structure_settings.h"
#include "model/style.h"
#include "platform/archive.h"

CGDGuideLine::CGDGuideLine(CGStyle* owner, COLORREF colour, int shown)
    : CGDPPrimitive(owner, kDesignGuideLine, colour, shown) {}

void CGDGuideLine::SetLine(int mode, int x, int y) {
    m_mode = mode;
    m_point = CPoint(x, y);
    m_angle = 0.0;
    m_notShown = 1;
    SetModified(-1);
}

void CGDGuideLine::SetAngledLine(int x, int y, double angle) {
    m_mode = kGuideAngled;
    m_point = CPoint(x, y);
    m_angle = angle;
    m_notShown = 1;
    SetModified(-1);
}

void CGDGuideLine::SetPoint(int x, int y) {
    m_point = CPoint(x, y);
    SetModified(-1);
}

void CGDGuideLine::GetEnds(CPoint& end1, CPoint& end2) const {
    end1 = m_end1;
    end2 = m_end2;
}

bool CGDGuideLine::ClipToModelRect(CPoint m0, CPoint m1, CPoint v, const CRect& client, CPoint& end1,
                                   CPoint& end2) const {
    if (m_mode == kGuideHorizontal) {
        if (v.y < client.top || v.y > client.bottom) return false;
        end1 = CPoint(m0.x, m_point.y);
        end2 = CPoint(m1.x, m_point.y);
        return true;
    }
    if (m_mode == kGuideVertical) {
        if (v.x < client.left || v.x > client.right) return false;
        end1 = CPoint(m_point.x, m0.y);
        end2 = CPoint(m_point.x, m1.y);
        return true;
    }
    // A damaged file may hold an angle that is no number.
    if (m_mode != kGuideAngled || !std::isfinite(m_angle)) return false;
    const double s = std::sin(m_angle), c = std::cos(m_angle);
    const double a = s, b = -c, k = c * m_point.y - s * m_point.x;
    // The borders in order: left, right, top, bottom, as a x + b y + c = 0.
    struct Border {
        double a, b, c;
        bool vertical;
    };
    const Border borders[4] = {{1, 0, -double(m0.x), true},
                               {1, 0, -double(m1.x), true},
                               {0, 1, -double(m0.y), false},
                               {0, 1, -double(m1.y), false}};
    int found = 0;
    for (int i = 0; i < 4 && found < 2; ++i) {
        int x = 0, y = 0;
        if (IntersectLines(a, b, k, borders[i].a, borders[i].b, borders[i].c, x, y) != 1) continue;
        const bool onBorder = borders[i].vertical ? (m0.y <= y && y <= m1.y) : (m0.x <= x && x <= m1.x);
        if (!onBorder) continue;
        const CPoint p(x, y);
        if (found == 0) {
            end1 = p;
            found = 1;
        } else {
            // A corner met by two borders counts once.
            const double dx = double(p.x) - end1.x, dy = double(p.y) - end1.y;
            if (dx * dx + dy * dy > 4) {
                end2 = p;
                found = 2;
            }
        }
    }
    return found == 2;
}

void CGDGuideLine::DrawLine(int size, CDrawContext* dc, int penStyle, COLORREF colour, double scale, CPoint origin) {
    m_notShown = 1;
    const CGStyle* style = GetStyle();
    if (!style || size != style->GetBaseSize() || scale <= 0) return;
    if (!dc) return;
    const CRect client = dc->GetClientRect();
    const CPoint v = ModelToViewPt(m_point, scale, origin.x, origin.y);
    const CPoint m0 = ViewToModelPt(CPoint(client.left, client.top), scale, origin.x, origin.y);
    const CPoint m1 = ViewToModelPt(CPoint(client.right, client.bottom), scale, origin.x, origin.y);
    CPoint e1, e2;
    if (!ClipToModelRect(m0, m1, v, client, e1, e2)) return;
    m_end1 = e1;
    m_end2 = e2;
    m_notShown = 0;
    DrawModelPolyline(dc, {m_end1, m_end2}, penStyle, 1.0f, colour, scale, origin.x, origin.y);
}

int CGDGuideLine::HitTest(CPoint p, double tolerance, int, CPoint& hit, double& distance) {
    if (m_notShown) return 0;
    CPoint nearest;
    double d = 0;
    if (!FindPointOnPolyline({m_end1, m_end2}, tolerance, p, &nearest, &d, nullptr, nullptr, nullptr)) return 0;
    hit = nearest;
    distance = d;
    return 1;
}

void CGDGuideLine::DrawAt(int size, CDrawContext* dc, double scale, CPoint origin) {
    DrawLine(size, dc, PS_DASH, StructureSettings().guideLineColour, scale, origin);
}

void CGDGuideLine::DrawPlaced(int size, CDrawContext* dc, const CPlacement& place, COLORREF colour) {
    DrawLine(size, dc, PS_DASH, colour, place.scale, place.origin);
}

void CGDGuideLine::CopyFrom(const CGDPPrimitive& source) {
    const auto* other = dynamic_cast<const CGDGuideLine*>(&source);
    if (!other) return;
    // The copy keeps its own shown flag.
    m_notShown = other->m_notShown;
    SetColor(other->GetColor());
    m_mode = other->m_mode;
    m_point = other->m_point;
    m_angle = other->m_angle;
}

CGDPPrimitive* CGDGuideLine::GetCopy(std::vector<CGDPPrimitive*>&, std::vector<CGDPPrimitive*>&, bool) {
    auto line = std::make_unique<CGDGuideLine>(GetOwnerStyle(), 0xFFFFFF, 1);
    line->CopyFrom(*this);
    return AddToOwner(std::move(line));
}

void CGDGuideLine::Scale(double factor) {
    m_point = CPoint(RoundToInt(m_point.x * factor), RoundToInt(m_point.y * factor));
}

int CGDGuideLine::Read(CArchive& ar) {
    try {
        if (!CGDPPrimitive::Read(ar)) return 0;
        std::int32_t mode = 0;
        ar >> mode >> m_point >> m_angle;
        m_mode = mode;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGDGuideLine::Write(CArchive& ar) {
    CGDPPrimitive::Write(ar);
    ar << static_cast<std::int32_t>(m_mode) << m_point << m_angle;
    return 1;
}

int CGDGuideLine::SkipRead(CArchive& ar) {
    try {
        if (!CGDPPrimitive::SkipRead(ar)) return 0;
        std::int32_t mode = 0;
        CPoint p;
        double angle = 0;
        ar >> mode >> p >> angle;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}
