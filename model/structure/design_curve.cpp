#include "model/structure/design_curve.h"

#include <algorithm>
#include <limits>

#include "geometry/bounds.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/notifier.h"

namespace {

// Shown when a curve names a design point that the document does not hold.
constexpr const char* kCurveErrorMessage = "曲线数据有错误";

}  // namespace

CGDCurve::CGDCurve(CGStyle* owner, COLORREF colour, int shown) : CGDPPrimitive(owner, kDesignCurve, colour, shown) {
    ResizeCaches();
}

CGDCurve::CGDCurve(CGPattern* owner, COLORREF colour, int shown)
    : CGDPPrimitive(owner, kDesignCurve, colour, shown) {
    ResizeCaches();
}

CGDCurve::~CGDCurve() = default;

void CGDCurve::ResizeCaches() {
    const size_t n = static_cast<size_t>(GetSizeCount());
    m_points.resize(n);
    m_decorated.resize(n);
    m_pieces.resize(n);
    m_viewPieces.resize(n);
}

// ---- Attributes ----

void CGDCurve::SetClosed(int closed) {
    m_closed = closed;
    SetModified(-1);
}

void CGDCurve::SetDecoration(int kind, int variant, int amplitude, int pitch) {
    m_decorKind = kind;
    m_decorVariant = variant;
    m_decorAmplitude = amplitude;
    m_decorPitch = pitch;
    SetModified(-1);
}

void CGDCurve::GetDecoration(int& kind, int& variant, int& amplitude, int& pitch) const {
    kind = m_decorKind;
    variant = m_decorVariant;
    amplitude = m_decorAmplitude;
    pitch = m_decorPitch;
}

void CGDCurve::SetPieceParams(int length, int spacing) {
    m_pieceLength = length;
    m_pieceSpacing = spacing;
    SetModified(-1);
}

void CGDCurve::GetPieceParams(int& length, int& spacing) const {
    length = m_pieceLength;
    spacing = m_pieceSpacing;
}

void CGDCurve::SetParamRecord(const CGDCurveParam& param) {
    m_param = param;
    SetModified(-1);
}

void CGDCurve::StoreBasePolyline() {
    const CGStyle* style = GetStyle();
    if (style) CalcPoints(style->GetBaseSize(), m_storedPolyline);
    m_viewCacheValid = 0;
}

void CGDCurve::ClearStoredPolyline() {
    m_storedPolyline.clear();
    m_viewStored.clear();
}

CRect CGDCurve::GetBaseBoundRect() {
    const CGStyle* style = GetStyle();
    if (style && IsModified(style->GetBaseSize())) {
        CPointList scratch;
        CalcPoints(style->GetBaseSize(), scratch);
    }
    return m_baseRect;
}

bool CGDCurve::HasPositiveArea() {
    if (!m_closed) return true;
    const CGStyle* style = GetStyle();
    CPointList points;
    if (style) CalcPoints(style->GetBaseSize(), points);
    if (points.size() > 2 && points.back() != points.front()) points.push_back(points.front());
    return SignedArea(points) > 0;
}

void CGDCurve::GetDecoratedPoints(int size, CPointList& out) {
    out.clear();
    if (size < 0 || size >= GetSizeCount()) return;
    if (IsModified(size)) CalcPoints(size, out);
    out = m_decorated[size];
}

void CGDCurve::GetPieces(int size, std::vector<CPointList>& out) {
    out.clear();
    if (size < 0 || size >= GetSizeCount()) return;
    if (IsModified(size)) {
        CPointList scratch;
        CalcPoints(size, scratch);
    }
    if (size < static_cast<int>(m_pieces.size())) out = m_pieces[size];
}

void CGDCurve::GetCachedPieces(int size, std::vector<CPointList>& out) const {
    out.clear();
    if (size >= 0 && size < static_cast<int>(m_pieces.size())) out = m_pieces[size];
}

CPoint CGDCurve::PositionOf(const CGDPoint* point, int size) const {
    return point ? point->GetPosition(size) : CPoint();
}

// ---- Control points ----

void CGDCurve::GetCtrlPoints(CtrlPointList& out) const {
    out.clear();
    for (const auto& cp : m_ctrlPoints) out.push_back(cp.get());
}

bool CGDCurve::SetCtrlPoints(CtrlPointOwnedList list) {
    std::erase(list, nullptr);
    bool allSpline = false, allArc = false;
    int start = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const int kind = list[i]->kind;
        const bool first = i == 0;
        if (kind == 1) {
            allSpline = allArc = false;
            if (start < 0) start = static_cast<int>(i);
        } else if (kind == 2 || kind == 4) {
            if (first) allSpline = true;
            allArc = false;
        } else if (kind == 8) {
            if (first) allArc = true;
            allSpline = false;
        }
    }
    m_ctrlPoints.clear();
    SetModified(-1);
    if (allSpline || allArc) {
        m_ctrlPoints = std::move(list);
        return true;
    }
    if (start < 0) return false;
    // The stored list always begins with its first corner point.
    std::rotate(list.begin(), list.begin() + start, list.end());
    m_ctrlPoints = std::move(list);
    return true;
}

CtrlPointOwnedList CGDCurve::ReleaseCtrlPoints() {
    CtrlPointOwnedList out = std::move(m_ctrlPoints);
    m_ctrlPoints.clear();
    SetModified(-1);
    return out;
}

void CGDCurve::NormalizeCtrlPointKinds() {
    bool changed = false;
    for (const auto& cp : m_ctrlPoints) {
        if (cp->kind != 4) continue;
        cp->kind = 2;
        changed = true;
    }
    if (!changed) return;
    if (CGPattern* pattern = GetOwnerPattern()) pattern->OnDesignElementChanged(this);
    else if (CGStyle* style = GetOwnerStyle()) style->OnDesignElementChanged(this);
}

CGDCtrlPoint* CGDCurve::GetCtrlPointAt(int pos) const {
    return pos >= 0 && pos < GetCtrlPointCount() ? m_ctrlPoints[pos].get() : nullptr;
}

void CGDCurve::InsertCtrlPointAfter(int pos, std::unique_ptr<CGDCtrlPoint> point) {
    if (!point) return;
    const int at = pos >= 0 && pos < GetCtrlPointCount() ? pos + 1 : GetCtrlPointCount();
    m_ctrlPoints.insert(m_ctrlPoints.begin() + at, std::move(point));
    SetModified(-1);
}

int CGDCurve::FindCtrlPoint(const CGDCtrlPoint* point) const {
    for (int i = 0; i < GetCtrlPointCount(); ++i)
        if (m_ctrlPoints[i].get() == point) return i;
    return kNoCtrlPos;
}

CGDCtrlPoint* CGDCurve::FindCtrlPointAt(const CGDPPrimitive* point) const {
    for (const auto& cp : m_ctrlPoints)
        if (point && cp->designPoint == point) return cp.get();
    return nullptr;
}

bool CGDCurve::UsesPoint(const CGDPPrimitive* point) const { return FindCtrlPointAt(point) != nullptr; }

bool CGDCurve::GetNextCtrlPointOf(const CGDCtrlPoint* cp, CGDCtrlPoint*& out) const {
    out = nullptr;
    const int i = FindCtrlPoint(cp);
    if (i < 0) return false;
    int next = i + 1;
    if (next >= GetCtrlPointCount()) next = m_closed ? 0 : kNoCtrlPos;
    out = GetCtrlPointAt(next);
    return out && (out->kind == 2 || out->kind == 4);
}

bool CGDCurve::GetPrevCtrlPointOf(const CGDCtrlPoint* cp, CGDCtrlPoint*& out) const {
    out = nullptr;
    const int i = FindCtrlPoint(cp);
    if (i < 0) return false;
    int prev = i - 1;
    if (prev < 0) prev = m_closed ? GetCtrlPointCount() - 1 : kNoCtrlPos;
    out = GetCtrlPointAt(prev);
    return out && (out->kind == 2 || out->kind == 4);
}

// ---- References ----

int CGDCurve::RefersTo(const CGDPPrimitive* e) const {
    if (!e) return 0;
    for (const auto& cp : m_ctrlPoints)
        if (cp->designPoint == e || cp->startTangentPoint == e || cp->endTangentPoint == e) return 1;
    return 0;
}

void CGDCurve::GetRefs(std::vector<CGDPPrimitive*>& out) const {
    out.clear();
    for (const auto& cp : m_ctrlPoints)
        for (CGDPoint* p : {cp->designPoint, cp->startTangentPoint, cp->endTangentPoint})
            if (p) out.push_back(p);
}

void CGDCurve::ReplaceRef(CGDPPrimitive* a, CGDPPrimitive* b) {
    auto* point = dynamic_cast<CGDPoint*>(b);
    if (b && !point) return;
    bool replaced = false;
    for (const auto& cp : m_ctrlPoints)
        for (CGDPoint** p : {&cp->designPoint, &cp->startTangentPoint, &cp->endTangentPoint})
            if (*p && *p == a) {
                *p = point;
                replaced = true;
            }
    if (replaced) SetModified(-1);
}

void CGDCurve::MarkRefsUsed() {
    std::vector<CGDPPrimitive*> refs;
    GetRefs(refs);
    for (CGDPPrimitive* r : refs) r->SetUsed(1);
}

void CGDCurve::LinkUsers() {
    std::vector<CGDPPrimitive*> refs;
    GetRefs(refs);
    for (CGDPPrimitive* r : refs) r->AddUser(this);
}

void CGDCurve::AddPatternDependant(CGPPrimitive* element) {
    CGDPPrimitive::AddPatternDependant(element);
    std::vector<CGDPPrimitive*> refs;
    GetRefs(refs);
    for (CGDPPrimitive* r : refs) r->AddPatternDependant(element);
}

bool CGDCurve::GetMTMCtrlPoints(std::vector<CMTMCtrlPoint>& out, bool& closed) const {
    out.clear();
    for (const auto& cp : m_ctrlPoints) out.push_back({cp->designPoint, cp->isGradePoint, cp->tag});
    closed = m_closed != 0;
    return !out.empty();
}

void CGDCurve::ResolveNumbers() {
    auto at = [&](int id) { return dynamic_cast<CGDPoint*>(GetOwnerElementAt(id)); };
    for (auto it = m_ctrlPoints.begin(); it != m_ctrlPoints.end();) {
        CGDCtrlPoint& cp = **it;
        cp.designPoint = at(cp.designPointId);
        cp.startTangentPoint = at(cp.startTangentId);
        cp.endTangentPoint = at(cp.endTangentId);
        if (cp.designPoint) {
            ++it;
            continue;
        }
        // A point the document does not hold: the rest of the curve stands.
        it = m_ctrlPoints.erase(it);
        NotifyUser(kCurveErrorMessage, MB_OK | MB_ICONWARNING);
    }
    SetModified(-1);
}

// ---- Sizes, bounds and picking ----

void CGDCurve::InsertSize(int index) {
    CGDPPrimitive::InsertSize(index);
    const int n = static_cast<int>(m_points.size());
    index = std::clamp(index, 0, n);
    // The new size starts with a copy of a neighbour until it is computed.
    const int from = n == 0 ? -1 : (index < n ? index : n - 1);
    auto grow = [&](auto& array) {
        auto copy = from >= 0 ? array[from] : typename std::decay_t<decltype(array)>::value_type{};
        array.insert(array.begin() + index, std::move(copy));
    };
    grow(m_points);
    grow(m_decorated);
    grow(m_pieces);
    grow(m_viewPieces);
}

void CGDCurve::RemoveSize(int index) {
    CGDPPrimitive::RemoveSize(index);
    auto shrink = [&](auto& array) {
        if (index >= 0 && index < static_cast<int>(array.size())) array.erase(array.begin() + index);
    };
    shrink(m_points);
    shrink(m_decorated);
    shrink(m_pieces);
    shrink(m_viewPieces);
}

void CGDCurve::Recalc() {
    SetModified(-1);
    m_viewCacheValid = 0;
}

CRect CGDCurve::GetBoundRect(int size) {
    const CGStyle* style = GetStyle();
    if (style && size == style->GetBaseSize()) return GetBaseBoundRect();
    CPointList points;
    CalcPoints(size, points);
    // One unit past the extreme points to the right and bottom.
    return GetPointListRect(points);
}

namespace {

bool RectHolds(const CRect& r, int grow, CPoint p) {
    return p.x >= r.left - grow && p.x <= r.right + grow && p.y >= r.top - grow && p.y <= r.bottom + grow;
}

}  // namespace

int CGDCurve::HitTest(CPoint p, double tolerance, int size, CPoint& hit, double& distance) {
    if (!RectHolds(GetBoundRect(size), RoundToInt(tolerance), p)) return 0;
    CPointList points;
    CalcPoints(size, points);
    CPoint nearest;
    double d = 0;
    if (!FindPointOnPolyline(points, tolerance, p, &nearest, &d, nullptr, nullptr, nullptr)) return 0;
    hit = nearest;
    distance = d;
    return 1;
}

int CGDCurve::FindNearestPoint(CPoint p, double tolerance, int size, int& part, double& distance) {
    if (!RectHolds(GetBoundRect(size), RoundToInt(tolerance), p)) return 0;
    double best = std::numeric_limits<double>::max();
    int found = kNoCtrlPos;
    for (int i = 0; i < GetCtrlPointCount(); ++i) {
        const CGDCtrlPoint& cp = *m_ctrlPoints[i];
        if (!cp.designPoint || (!cp.designPoint->IsVisible() && cp.kind != 1)) continue;
        double d = 0;
        DistanceD(cp.designPoint->GetPosition(size), p, d);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    if (found < 0 || best > tolerance) return 0;
    part = found;
    distance = best;
    return 1;
}

// ---- Copies ----

namespace {

// A new control point with the source's values; references left to the caller.
std::unique_ptr<CGDCtrlPoint> CopyCtrlPoint(const CGDCtrlPoint& s) {
    auto cp = std::make_unique<CGDCtrlPoint>();
    cp->kind = s.kind;
    cp->isGradePoint = s.isGradePoint;
    cp->extraFlag = s.extraFlag;
    cp->tag = s.tag;
    cp->speed = s.speed;
    if (s.gradeLabel) cp->gradeLabel = std::make_unique<CGGradeDataLabel>(cp.get(), s.gradeLabel->offset);
    cp->SetAttachRecord(s.attachRecord.get());
    return cp;
}

}  // namespace

void CGDCurve::CopyFrom(const CGDPPrimitive& source) {
    const auto* other = dynamic_cast<const CGDCurve*>(&source);
    if (!other) return;
    CGDPPrimitive::CopyFrom(source);
    m_closed = other->m_closed;
    m_penStyle = other->m_penStyle;
    m_penWidth = other->m_penWidth;
    m_decorKind = other->m_decorKind;
    m_decorVariant = other->m_decorVariant;
    m_decorAmplitude = other->m_decorAmplitude;
    m_decorPitch = other->m_decorPitch;
    m_pieceLength = other->m_pieceLength;
    m_pieceSpacing = other->m_pieceSpacing;
    m_param = other->m_param;
    m_storedPolyline = other->m_storedPolyline;
    // The copy refers by number: it belongs to a copy of the whole owner,
    // whose elements keep their numbers, and resolves them there.
    for (const auto& s : other->m_ctrlPoints) {
        auto cp = CopyCtrlPoint(*s);
        cp->designPointId = other->GetOwnerIndexOf(s->designPoint);
        cp->startTangentId = other->GetOwnerIndexOf(s->startTangentPoint);
        cp->endTangentId = other->GetOwnerIndexOf(s->endTangentPoint);
        m_ctrlPoints.push_back(std::move(cp));
    }
    SetModified(-1);
}

CGDPPrimitive* CGDCurve::GetCopy(std::vector<CGDPPrimitive*>& originals, std::vector<CGDPPrimitive*>& copies,
                                 bool copy) {
    std::unique_ptr<CGDCurve> curve = GetOwnerPattern() ? std::make_unique<CGDCurve>(GetOwnerPattern(), 0xFFFFFF, 1)
                                                        : std::make_unique<CGDCurve>(GetOwnerStyle(), 0xFFFFFF, 1);
    CGDCurve* raw = curve.get();
    if (!AddToOwner(std::move(curve))) return nullptr;
    raw->SetColor(GetColor());
    raw->SetVisible(IsVisible());
    raw->m_closed = m_closed;
    raw->m_penStyle = m_penStyle;
    raw->m_penWidth = m_penWidth;
    raw->SetDecoration(m_decorKind, m_decorVariant, m_decorAmplitude, m_decorPitch);
    raw->SetPieceParams(m_pieceLength, m_pieceSpacing);
    raw->m_param = m_param;
    auto mapped = [&](CGDPoint* p) {
        return p ? dynamic_cast<CGDPoint*>(p->GetCopy(originals, copies, copy)) : nullptr;
    };
    CtrlPointOwnedList list;
    for (const auto& s : m_ctrlPoints) {
        auto cp = CopyCtrlPoint(*s);
        cp->designPoint = mapped(s->designPoint);
        cp->startTangentPoint = mapped(s->startTangentPoint);
        cp->endTangentPoint = mapped(s->endTangentPoint);
        list.push_back(std::move(cp));
    }
    raw->SetCtrlPoints(std::move(list));
    return raw;
}

void CGDCurve::Scale(double factor) {
    m_decorAmplitude = RoundToInt(m_decorAmplitude * factor);
    m_decorPitch = RoundToInt(m_decorPitch * factor);
    m_pieceLength = RoundToInt(m_pieceLength * factor);
    m_pieceSpacing = RoundToInt(m_pieceSpacing * factor);
    SetModified(-1);
}

int CGDCurve::GetStreamVersion() const {
    const CGStyle* style = GetStyle();
    return style ? style->GetVersion() : kStyleVersion;
}
