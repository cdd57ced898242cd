// The display of recorded lengths: each item's dimension line beside the
// measured path at the base size, its label box, picking, drawing and
// plotting.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/bounds.h"
#include "geometry/angle_constants.h"
#include "geometry/draw_primitives.h"
#include "geometry/locate.h"
#include "geometry/mark_primitives.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/text_extents.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "geometry/view_mapping.h"
#include "model/design_element.h"
#include "model/length_record.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/records/record_settings.h"
#include "model/style.h"
#include "model/plot_helpers.h"

namespace {


const CGDPoint* DisplayPointOf(const CGDPPrimitive* e) { return dynamic_cast<const CGDPoint*>(e); }

// Locates p on the polyline within half a millimetre; a point found
// between two vertices is put into it.
bool LocateAndInsert(int upm, CPointList& c, bool closed, CPoint& p) {
    CPoint nearest;
    int segStart = kNoPos, vertex = kNoPos, segEnd = kNoPos;
    const bool found = closed ? FindPointOnClosedPolyline(c, upm * 0.5, p, &nearest, nullptr, &segStart, &vertex, &segEnd)
                              : FindPointOnPolyline(c, upm * 0.5, p, &nearest, nullptr, &segStart, &vertex, &segEnd);
    if (!found) return false;
    p = nearest;
    if (vertex == kNoPos && segStart != kNoPos) c.insert(c.begin() + segStart + 1, p);
    return true;
}

CPoint PointAtDistance(const CPointList& r, CPoint p, double d, int upm) {
    CPoint out = p;
    PointAtDistanceOnPolyline(upm, r, p, d, &out);
    return out;
}

CPoint TurnedBySin(CPoint p, CPoint about, double sinA) {
    RotatePoint(p, about.x, about.y, sinA, 0);
    return p;
}

// The point at distance |offset| from the end toward the direction point.
// A direction point on the end itself gives no direction: the side is then
// straight above the end (below for a negative offset).
CPoint AtOffset(CPoint end, CPoint direction, int offset) {
    const double length = std::hypot(double(direction.x - end.x), double(direction.y - end.y));
    const int d = std::abs(offset);
    if (length == 0) return {end.x, end.y + (offset < 0 ? d : -d)};
    return {end.x + RoundToInt(d * (direction.x - end.x) / length), end.y + RoundToInt(d * (direction.y - end.y) / length)};
}

CPoint MidRounded(CPoint a, CPoint b) { return {RoundToInt((a.x + b.x) / 2.0), RoundToInt((a.y + b.y) / 2.0)}; }

CPointList Carried(CPoint origin, CPoint from, CPoint to, const CPointList& in) {
    CPointList out;
    ScaleRotatePointList(origin, from, to, in, out);
    return out;
}

// The measured path of an item at the size with its two direction points;
// false when the item lacks its references.
bool MeasuredPath(const CGLengthRecord::Item& item, int size, int upm, CPointList& r, CPoint& pa, CPoint& pb,
                  CPoint& e1, CPoint& e2) {
    const CGDPoint* a = DisplayPointOf(item.design[0]);
    const CGDPoint* b = DisplayPointOf(item.design[1]);
    if (!a || !b) return false;
    pa = a->GetPosition(size);
    pb = b->GetPosition(size);
    r = {pa, pb};
    e1 = pb;
    e2 = pa;
    if (item.kind == CGLengthRecord::kStraight) return true;
    CPointList c;
    bool closed = true;
    if (item.kind == CGLengthRecord::kAlongDesignCurve && item.design[2]) {
        item.design[2]->CalcPoints(size, c);
        closed = c.size() > 2 && c.front() == c.back();
    } else if (item.kind == CGLengthRecord::kAlongPieceCurve && item.element) {
        item.element->GetPoints(size, c);
    } else {
        return false;
    }
    CPoint la = pa, lb = pb;
    if (c.size() >= 2 && LocateAndInsert(upm, c, closed, la) && LocateAndInsert(upm, c, closed, lb)) {
        pa = la;
        pb = lb;
        CPointList part;
        const bool ok = item.kind == CGLengthRecord::kAlongPieceCurve ? GetClosedOutlinePart(upm, c, pa, pb, part)
                        : closed ? GetClosedOutlinePartFwd(upm, c, pa, pb, part)
                                 : GetPolylinePart(upm, c, pa, pb, part);
        if (ok && part.size() >= 2) r = part;
    }
    e1 = PointAtDistance(r, pa, upm, upm);
    e2 = PointAtDistance(r, pb, -upm, upm);
    if (item.kind == CGLengthRecord::kAlongDesignCurve && closed && pa == pb) {
        const CPoint q = MidRounded(e1, e2);
        e1 += pa - q;
        e2 += pa - q;
    }
    return true;
}

}  // namespace

CPoint CGLengthRecord::LabelSize(const std::string& text) const {
    LOGFONT font;
    if (m_style) m_style->GetOptions(font);
    const int upm = UnitsPerMM();
    font.lfHeight = RoundToInt(font.lfHeight / double(upm) * 10);
    font.lfWidth = RoundToInt(font.lfWidth / double(upm) * 10);
    const CSize extent = GetFontTextExtent(font, text);
    return {RoundToInt(extent.cx / 10.0 * upm), RoundToInt(extent.cy / 10.0 * upm)};
}

void CGLengthRecord::RecalcItem(Item& item, int index) const {
    const int upm = UnitsPerMM();
    const int base = m_style ? m_style->GetBaseSize() : 0;
    CPointList r;
    CPoint pa, pb, e1, e2;
    if (!MeasuredPath(item, base, upm, r, pa, pb, e1, e2) || r.size() < 2) {
        item.stale = false;
        return;
    }
    // A quarter turn to the side the offset's sign chooses, then out to its length.
    const double side = item.offset < 0 ? 1 : -1;
    e1 = AtOffset(pa, TurnedBySin(e1, pa, side), item.offset);
    e2 = AtOffset(pb, TurnedBySin(e2, pb, -side), item.offset);
    const CPoint s = r.front(), t = r.back();
    double total = 0;
    PolylineLengthD(r, total);
    CPoint m = s;
    int segStart = kNoPos, vertex = kNoPos;
    if (PointAtPolylineLength(r, total / 2, &m, &segStart, &vertex, nullptr) && vertex == kNoPos && segStart != kNoPos)
        r.insert(r.begin() + segStart + 1, m);
    CPointList h = r, k;
    CPoint f;
    if (Distance(s, t) < Distance(s, m)) {
        // The path turns back on itself: two halves meeting beside its middle.
        GetPolylineHead(upm, r, m, h);
        GetPolylineTail(upm, r, m, k);
        const CPoint f1 = TurnedBySin(PointAtDistance(h, m, -upm, upm), m, -side);
        const CPoint f2 = TurnedBySin(PointAtDistance(k, m, upm, upm), m, side);
        f = AtOffset(m, MidRounded(f1, f2), item.offset);
    }
    item.points.clear();
    if (!h.empty()) {
        item.points = Carried(h.back(), h.front(), e1, h);
        item.points = Carried(item.points.front(), item.points.back(), k.empty() ? e2 : f, item.points);
    }
    if (!k.empty()) {
        CPointList second = Carried(k.back(), k.front(), f, k);
        second = Carried(second.front(), second.back(), e2, second);
        item.points.insert(item.points.end(), second.begin(), second.end());
    }
    item.boundRect = GetPolylineRect(item.points);
    double length = 0;
    PolylineLengthD(item.points, length);
    CPoint md = item.points.empty() ? pa : item.points.front();
    PointAtPolylineLength(item.points, length / 2, &md, nullptr, nullptr, nullptr);
    // The label box, centred beside the middle and turned by the label angle.
    const CPoint size = LabelSize(GetLabel(index));
    const CPoint c = md + item.labelOffset;
    const CPoint corners[4] = {{c.x - size.x / 2, c.y - size.y / 2}, {c.x + size.x / 2, c.y - size.y / 2},
                               {c.x - size.x / 2, c.y + size.y / 2}, {c.x + size.x / 2, c.y + size.y / 2}};
    const double a = -item.labelAngle / 1800 * kPi;
    for (int i = 0; i < 4; ++i) {
        item.labelCorners[i] = corners[i];
        RotatePoint(item.labelCorners[i], c.x, c.y, std::sin(a), std::cos(a));
    }
    item.stale = false;
}

void CGLengthRecord::Recalc() {
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[i].stale) RecalcItem(m_items[i], i);
}

namespace {

CPointList LabelPolygon(const CGLengthRecord::Item& item) {
    return {item.labelCorners[0], item.labelCorners[1], item.labelCorners[3], item.labelCorners[2]};
}

// How an item's model points reach the view: a pattern's items go through
// its placement.
struct ItemMapping {
    CPlacementTurn turn;
    CPoint origin;
    double angle = 0;
    bool visible = true;
};

ItemMapping MappingOf(const CGStyle* style, const CGLengthRecord::Item& item, CPoint origin) {
    ItemMapping m;
    m.origin = origin;
    const CGPattern* pattern = item.pattern;
    if (!pattern) return m;
    int inWorkArea = 0;
    CPoint offset, centre;
    pattern->GetPlacement(inWorkArea, offset, centre, m.angle);
    m.visible = inWorkArea != 0;
    m.turn = {centre.x, centre.y, std::sin(m.angle), std::cos(m.angle)};
    m.origin = origin + offset - (style ? style->GetViewOrigin() : CPoint());
    return m;
}

}  // namespace

CRect CGLengthRecord::GetBoundRect() {
    if (!m_shown) return {};
    Recalc();
    CRect rect;
    for (const Item& item : m_items) {
        CPointList corners = LabelPolygon(item);
        if (!item.pattern) {
            rect |= GetPolylineRect(corners) | item.boundRect;
            continue;
        }
        corners.insert(corners.end(), item.points.begin(), item.points.end());
        const ItemMapping m = MappingOf(m_style, item, {});
        CPointList placed;
        for (CPoint p : corners) {
            double x = 0, y = 0;
            RotatePointD(p.x, p.y, m.turn.centreX, m.turn.centreY, m.turn.sinA, m.turn.cosA, x, y);
            placed.push_back(CPoint(RoundToInt(x), RoundToInt(y)) - m.origin);
        }
        rect |= GetPolylineRect(placed);
    }
    return rect;
}

bool CGLengthRecord::HitTest(CPoint p) {
    if (!m_shown) return false;
    Recalc();
    return std::any_of(m_items.begin(), m_items.end(),
                       [p](const Item& item) { return IsPointInPolygon(p.x, p.y, LabelPolygon(item)); });
}

bool CGLengthRecord::FindNearest(CPoint p, double tolerance, double& distance) {
    if (!m_shown) return false;
    Recalc();
    for (const Item& item : m_items) {
        double d = 0;
        if (FindPointOnPolyline(item.points, tolerance, p, nullptr, &d, nullptr, nullptr, nullptr) &&
            d < tolerance + 1.0) {
            distance = d;
            return true;
        }
    }
    return false;
}

void CGLengthRecord::Draw(CDrawContext* dc, double scale, CPoint origin) {
    DrawInColor(dc, RecordSettings().measureColour, scale, origin);
}

namespace {

std::string LengthText(const CGLengthRecord& record, int index, int upm, int base) {
    return record.GetLabel(index) +
           FormatLength(record.GetLength(base), upm, ModelSettings().displayUnit, ModelSettings().displayPrecision);
}

}  // namespace

void CGLengthRecord::DrawInColor(CDrawContext* dc, COLORREF colour, double scale, CPoint origin) {
    if (!m_shown || !dc || scale <= 0) return;
    Recalc();
    const int base = m_style ? m_style->GetBaseSize() : 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        const Item& item = m_items[i];
        const ItemMapping m = MappingOf(m_style, item, origin);
        if (item.points.size() < 2 || !m.visible) continue;
        CDPointList view;
        ModelToViewRotatedList(item.points, scale, m.origin.x, m.origin.y, m.turn, view);
        DrawPolyline(dc, view, 0, 1.4f, colour);
        LOGFONT font;
        if (m_style) m_style->GetOptions(font);
        font.lfHeight = std::abs(RoundToInt(font.lfHeight / scale));
        font.lfEscapement = RoundToInt(m.angle / kPi * 1800 + item.labelAngle);
        const CPoint at = ModelToViewRotatedPt(item.labelCorners[0], scale, m.origin.x, m.origin.y, m.turn);
        DrawRotatedText(dc, at.x, at.y, font, LengthText(*this, i, UnitsPerMM(), base), colour, 1.0, 0, 0);
    }
}

void CGLengthRecord::Plot(CPlotDC* plot, double scale, CPoint origin) {
    if (!m_shown || !plot || scale <= 0) return;
    Recalc();
    const int base = m_style ? m_style->GetBaseSize() : 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        const Item& item = m_items[i];
        if (item.points.size() < 2) continue;
        const ItemMapping m = MappingOf(m_style, item, origin);
        plot->SetPen(1, 0, ModelSettings().plotLineWidth / 10000.0, 3.0);
        plot->SetPenColor(1, RecordSettings().measureColour);
        CPointList mapped;
        ModelToViewRotatedPtList(item.points, scale, m.origin.x, m.origin.y, m.turn, mapped);
        plot->Polyline(mapped.data(), static_cast<int>(mapped.size()));
        LOGFONT font;
        if (m_style) m_style->GetOptions(font);
        font.lfEscapement = RoundToInt(m.angle / kPi * 1800 + item.labelAngle);
        plot->SetFont(font);
        plot->SetPen(1, 0, 0.35, 3.0);
        const CPoint at = ModelToViewRotatedPt(item.labelCorners[0], scale, m.origin.x, m.origin.y, m.turn);
        plot->TextOut(at.x, at.y, LengthText(*this, i, UnitsPerMM(), base));
    }
}
