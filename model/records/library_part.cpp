#include "model/records/library_part.h"

#include <algorithm>
#include <cstdint>

#include "geometry/bounds.h"
#include "geometry/draw_primitives.h"
#include "geometry/locate.h"
#include "geometry/mark_primitives.h"
#include "geometry/point_transforms.h"
#include "geometry/splines.h"
#include "geometry/units.h"
#include "model/curves/curve_settings.h"
#include "model/marks/mark_settings.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/records/symmetry_mirror.h"
#include "model/stream_format.h"
#include "model/style.h"
#include "model/plot_helpers.h"
#include "platform/archive.h"

using kvt::Int;

// ---- Items ----

CGGroupWareItem::CGGroupWareItem(CGPGroupWare* owner, int kind, int lineStyle, int lineWidth, CPointList ctrlPoints,
                                 int hasStartTangent, int hasEndTangent) {
    Set(owner, kind, lineStyle, lineWidth, ctrlPoints, hasStartTangent, hasEndTangent);
}

void CGGroupWareItem::Set(CGPGroupWare* owner, int kind, int lineStyle, int lineWidth, const CPointList& ctrlPoints,
                          int hasStartTangent, int hasEndTangent) {
    m_owner = owner;
    m_kind = kind;
    m_lineStyle = lineStyle;
    m_lineWidth = lineWidth;
    m_ctrlPoints = ctrlPoints;
    m_hasStartTangent = hasStartTangent;
    m_hasEndTangent = hasEndTangent;
    m_dirty = 1;
}

void CGGroupWareItem::Get(CGPGroupWare*& owner, int& kind, int& lineStyle, int& lineWidth, CPointList& ctrlPoints,
                          int& hasStartTangent, int& hasEndTangent) const {
    owner = m_owner;
    kind = m_kind;
    lineStyle = m_lineStyle;
    lineWidth = m_lineWidth;
    ctrlPoints = m_ctrlPoints;
    hasStartTangent = m_hasStartTangent;
    hasEndTangent = m_hasEndTangent;
}

void CGGroupWareItem::CopyFrom(const CGGroupWareItem& other) {
    Set(m_owner, other.m_kind, other.m_lineStyle, other.m_lineWidth, other.m_ctrlPoints, other.m_hasStartTangent,
        other.m_hasEndTangent);
}

double CGGroupWareItem::Tolerance() const {
    const CGStyle* style = m_owner ? m_owner->GetStyle() : nullptr;
    return 0.05 * (style ? style->GetUnitsPerMM() : kDefaultUnitsPerMM);
}

namespace {

void ClosePartList(CPointList& points) {
    if (!points.empty() && points.back() != points.front()) points.push_back(points.front());
}

}  // namespace

void CGGroupWareItem::Recalc() {
    if (!m_dirty) return;
    m_points.clear();
    const double tol = Tolerance();
    switch (m_kind) {
    case kOpenCurve: {
        CPointList work = m_ctrlPoints;
        CPoint startTangent, endTangent;
        const bool hasStart = m_hasStartTangent && !work.empty();
        if (hasStart) {
            startTangent = work.front();
            work.erase(work.begin());
        }
        const bool hasEnd = m_hasEndTangent && !work.empty();
        if (hasEnd) {
            endTangent = work.back();
            work.pop_back();
        }
        if (!work.empty()) SplinePointsEx(work, false, tol, m_points, hasStart, startTangent, hasEnd, endTangent, false);
        break;
    }
    case kClosedCurve:
        if (!m_ctrlPoints.empty()) SplinePoints(m_ctrlPoints, true, tol, m_points, true);
        ClosePartList(m_points);
        break;
    case kClosedPolyline:
        m_points = m_ctrlPoints;
        ClosePartList(m_points);
        break;
    case kPointMark:
    case kOpenPolyline: m_points = m_ctrlPoints; break;
    default: break;
    }
    m_rect = GetPolylineRect(m_points);
    m_dirty = 0;
}

CRect CGGroupWareItem::GetRect() {
    Recalc();
    return m_rect;
}

void CGGroupWareItem::GetPoints(CPointList& out) {
    Recalc();
    out = m_points;
}

bool CGGroupWareItem::HitTest(int x, int y, double tolerance, double& distance) {
    Recalc();
    if (!m_rect.PtInRect({x, y})) return false;
    return FindPointOnPolyline(m_points, tolerance, {x, y}, nullptr, &distance, nullptr, nullptr, nullptr);
}

void CGGroupWareItem::Transform(CPoint origin, double sinA, double cosA, double scaleX, double scaleY,
                                CPoint offset) {
    for (CPoint& p : m_ctrlPoints) {
        CPoint q = p - origin;
        q = CPoint(RoundToInt(q.x * scaleX), RoundToInt(q.y * scaleY)) + origin;
        RotatePoint(q, origin.x, origin.y, sinA, cosA);
        p = q + offset;
    }
    m_dirty = 1;
}

void CGGroupWareItem::Scale(double factor) {
    for (CPoint& p : m_ctrlPoints) p = CPoint(RoundToInt(p.x * factor), RoundToInt(p.y * factor));
    m_dirty = 1;
}

CPointList CGGroupWareItem::PlacedPoints(const CPlacementTurn& turn, const CSymmetryAxisLine* mirror) {
    Recalc();
    CPointList points = m_points;
    if (turn.sinA != 0.0 || turn.cosA != 1.0) RotatePointList(m_points, turn.centreX, turn.centreY, turn.sinA, turn.cosA, points);
    if (mirror) points = MirroredAbout(points, *mirror);
    return points;
}

void CGGroupWareItem::Draw(CDrawContext* dc, COLORREF colour, const CPlacementTurn& turn, double scale, int ox,
                           int oy, const CSymmetryAxisLine* mirror) {
    const CPointList points = PlacedPoints(turn, mirror);
    if (points.empty()) return;
    if (m_kind == kPointMark) {
        DrawRoundDot(dc, points.front().x, points.front().y, colour, scale, ox, oy, MarkSettings().pointDotRadius);
        return;
    }
    DrawModelPolyline(dc, points, m_lineStyle, static_cast<float>(m_lineWidth + CurveSettings().extraLineWidth),
                      colour, scale, ox, oy);
}

void CGGroupWareItem::Plot(CPlotDC* plot, COLORREF colour, const CPlacementTurn& turn, double scale, int ox, int oy,
                           const CSymmetryAxisLine* mirror) {
    const CPointList points = PlacedPoints(turn, mirror);
    if (!plot || points.empty()) return;
    plot->SetPen(1, 0, ModelSettings().plotLineWidth / 10000.0 * m_lineWidth, 3.0);
    plot->SetPenColor(1, colour);
    if (m_kind == kPointMark) {
        const CGStyle* style = m_owner ? m_owner->GetStyle() : nullptr;
        const double upm = style ? style->GetUnitsPerMM() : kDefaultUnitsPerMM;
        PlotPointMark(plot, points.front(), MarkSettings().plotPointSize / 10000.0 * upm, scale, ox, oy);
    } else {
        PlotPointList(plot, points, scale, ox, oy);
    }
}

int CGGroupWareItem::Read(CArchive& ar) {
    std::int32_t kind = 0, lineStyle = 0, lineWidth = 0, start = 0, end = 0;
    ar >> kind >> lineStyle >> lineWidth;
    CPointList points(ar.ReadCount(8));
    for (CPoint& p : points) ar >> p;
    ar >> start >> end;
    Set(m_owner, kind, lineStyle, lineWidth, points, start, end);
    return 1;
}

int CGGroupWareItem::Write(CArchive& ar) const {
    ar << Int(m_kind) << Int(m_lineStyle) << Int(m_lineWidth) << Int(static_cast<int>(m_ctrlPoints.size()));
    for (const CPoint& p : m_ctrlPoints) ar << p;
    ar << Int(m_hasStartTangent) << Int(m_hasEndTangent);
    return 1;
}

int CGGroupWareItem::SkipRead(CArchive& ar) {
    CGGroupWareItem scratch;
    return scratch.Read(ar);
}

namespace {

void WriteItemHead(CArchive& ar, int kind, int lineStyle, int lineWidth, const CPointList& points) {
    ar << Int(kind) << Int(lineStyle) << Int(lineWidth) << Int(static_cast<int>(points.size()));
    for (const CPoint& p : points) ar << p;
}

}  // namespace

void CGGroupWareItem::WriteFlat(CArchive& ar) {
    Recalc();
    WriteItemHead(ar, m_kind, m_lineStyle, m_lineWidth, m_points);
}

void CGGroupWareItem::WriteMirrored(CArchive& ar, const CSymmetryAxisLine& mirror) {
    Recalc();
    WriteItemHead(ar, m_kind, m_lineStyle, m_lineWidth, MirroredAbout(m_points, mirror));
}

// ---- The element ----

CGPGroupWare::CGPGroupWare(CGPattern* pattern) : CGPPrimitive(pattern, kGroupWare) {}

void CGPGroupWare::SetItems(ItemList items) {
    m_items = std::move(items);
    for (auto& item : m_items) item->SetOwner(this);
    SetModified(-1);
}

void CGPGroupWare::SetItemRecords(const std::vector<CGGroupWareItem>& items) {
    m_items.clear();
    for (const CGGroupWareItem& item : items) {
        m_items.push_back(std::make_unique<CGGroupWareItem>(this));
        m_items.back()->CopyFrom(item);
    }
    SetModified(-1);
}

void CGPGroupWare::GetItems(std::vector<CGGroupWareItem*>& out) const {
    out.clear();
    for (const auto& item : m_items) out.push_back(item.get());
}

void CGPGroupWare::GetItemRecords(std::vector<CGGroupWareItem>& out) const {
    out.clear();
    for (const auto& item : m_items) out.push_back(*item);
}

void CGPGroupWare::Transform(CPoint origin, double sinA, double cosA, double scaleX, double scaleY, CPoint offset) {
    for (auto& item : m_items) item->Transform(origin, sinA, cosA, scaleX, scaleY, offset);
    SetModified(-1);
}

void CGPGroupWare::SetModified(int size) {
    CGPPrimitive::SetModified(size);
    for (auto& item : m_items) item->SetDirty();
}

CRect CGPGroupWare::CalcBoundRect(int) {
    CRect rect;
    for (auto& item : m_items) rect |= item->GetRect();
    return rect;
}

bool CGPGroupWare::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!ValidSize(size)) return false;
    double best = tolerance + 1.0;
    if (GetBoundRect(size).PtInRect(p)) {
        for (auto& item : m_items) {
            double d = 0;
            if (item->HitTest(p.x, p.y, tolerance, d) && d < best) best = d;
        }
    }
    if (best >= tolerance) return false;
    hit = p;
    distance = best;
    return true;
}

void CGPGroupWare::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!ValidSize(size)) return;
    GetBoundRect(size);
    const CPlacementTurn& turn = place.turn;
    CSymmetryAxisLine mirror;
    const bool mirrored = GetFoldMirrorLine(GetPattern(), size, true, {place.turn.centreX, place.turn.centreY},
                                            place.turn.sinA, place.turn.cosA, mirror);
    for (auto& item : m_items) {
        item->Draw(dc, colour, turn, place.scale, place.origin.x, place.origin.y, nullptr);
        if (mirrored) item->Draw(dc, colour, turn, place.scale, place.origin.x, place.origin.y, &mirror);
    }
}

void CGPGroupWare::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || !ValidSize(size)) return;
    GetBoundRect(size);
    plot->SetPen(1, 0, ModelSettings().plotLineWidth / 10000.0, 3.0);
    plot->SetPenColor(1, colour);
    const CPlacementTurn& turn = place.turn;
    CSymmetryAxisLine mirror;
    const bool mirrored = GetFoldMirrorLine(GetPattern(), size, true, {place.turn.centreX, place.turn.centreY},
                                            place.turn.sinA, place.turn.cosA, mirror);
    for (auto& item : m_items) {
        item->Plot(plot, colour, turn, place.scale, place.origin.x, place.origin.y, nullptr);
        if (mirrored) item->Plot(plot, colour, turn, place.scale, place.origin.x, place.origin.y, &mirror);
    }
}

CGPPrimitive* CGPGroupWare::Clone(const CDesignMap&) {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    auto copy = std::make_unique<CGPGroupWare>(pattern);
    copy->CopyFrom(*this);
    return pattern->AddElement(std::move(copy));
}

int CGPGroupWare::Read(CArchive& ar) {
    if (!CGPPrimitive::Read(ar)) return 0;
    m_items.clear();
    SetModified(-1);
    try {
        const int count = ar.ReadCount(CGGroupWareItem::kMinBytes);
        for (int i = 0; i < count; ++i) {
            // An item that fails stays in the list, as far as it was read.
            m_items.push_back(std::make_unique<CGGroupWareItem>(this));
            m_items.back()->Read(ar);
        }
    } catch (const CArchiveException&) {
        return 0;
    }
    return 1;
}

int CGPGroupWare::Write(CArchive& ar) {
    CGPPrimitive::Write(ar);
    ar << Int(GetItemCount());
    for (const auto& item : m_items) item->Write(ar);
    return 1;
}

int CGPGroupWare::WriteRecord(int size, CArchive& ar, int mirrored) {
    if (ValidSize(size)) GetBoundRect(size);
    WriteRecordTypeCode(ar);
    ar << Int(GetItemCount());
    CSymmetryAxisLine mirror;
    const bool flip = mirrored && GetSymmetryAxisLine(GetPattern(), size, mirror);
    for (auto& item : m_items) {
        if (flip) item->WriteMirrored(ar, mirror);
        else item->WriteFlat(ar);
    }
    ar << Int(0);
    return 1;
}

void CGPGroupWare::CopyFrom(const CGPPrimitive& source) {
    const auto* other = dynamic_cast<const CGPGroupWare*>(&source);
    if (!other || other == this) return;
    std::vector<CGGroupWareItem> items;
    other->GetItemRecords(items);
    SetItemRecords(items);
}

void CGPGroupWare::Scale(double factor) {
    for (auto& item : m_items) item->Scale(factor);
    SetModified(-1);
}

int CGPGroupWare::SkipRead(CArchive& ar) {
    try {
        if (!CGPPrimitive::SkipRead(ar)) return 0;
        const int count = ar.ReadCount(CGGroupWareItem::kMinBytes);
        for (int i = 0; i < count; ++i) CGGroupWareItem::SkipRead(ar);
    } catch (const CArchiveException&) {
        return 0;
    }
    return 1;
}
