#include "model/curves/pattern_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/bounds.h"
#include "geometry/locate.h"
#include "geometry/min_area_rect.h"
#include "geometry/units.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/model_state.h"
#include "model/mtm_primitive.h"
#include "model/pattern.h"
#include "model/style.h"

CGPCurve::CGPCurve(CGPattern* pattern, int type)
    : CGPPrimitive(pattern, type), m_cache(static_cast<size_t>(GetSizeCount())) {}

CGPCurve::~CGPCurve() {
    const CGStyle* style = GetCurveStyle();
    // A pattern being torn down has dropped its structure elements first; its
    // own element list is then mid-destruction and must not be walked.
    m_tearingDown = !GetPattern() || GetPattern()->GetDesignElementCount() == 0;
    if (style && !style->IsBeingDestroyed()) {
        // Other curves must not keep links to records that go away here.
        for (auto& p : m_listCtrlPoints) {
            DeleteSeamRec(p.get());
            DeleteStitchRec(p.get());
        }
    }
    // The error list must not keep a pattern that is going away.
    if (m_tearingDown && GetPattern()) ForgetPatternErrors(GetPattern());
    m_listCtrlPoints.clear();
}

CGStyle* CGPCurve::GetCurveStyle() const { return GetPattern() ? GetPattern()->GetStyle() : nullptr; }

int CGPCurve::StyleUnitsPerMM() const {
    const CGStyle* style = GetCurveStyle();
    return style ? std::max(1, style->GetUnitsPerMM()) : 100;
}

// ---- Control points -------------------------------------------------------

void CGPCurve::SetCtrlPoints(std::vector<std::unique_ptr<CGPCtrlPoint>> points, bool notify) {
    // Points that stay are taken over by the new list; the others leave with
    // their records, links and the pattern elements placed on them.
    std::vector<std::unique_ptr<CGPCtrlPoint>> old;
    old.swap(m_listCtrlPoints);
    for (auto& p : points) {
        for (auto& o : old)
            if (o.get() == p.get()) o.release();
        p->m_pCurve = this;
        m_listCtrlPoints.push_back(std::move(p));
    }
    for (auto& o : old)
        if (o) ReleaseCtrlPoint(o.get());
    old.clear();
    SetModified(-1);
    if (notify && GetPattern()) GetPattern()->RemoveCurveDependents(this);
}

int CGPCurve::GetCtrlPoints(CCtrlPointPtrs& out) const {
    out.clear();
    for (const auto& p : m_listCtrlPoints) out.push_back(p.get());
    return static_cast<int>(out.size());
}

CGPCtrlPoint* CGPCurve::AddCtrlPointTail(std::unique_ptr<CGPCtrlPoint> point, bool notify) {
    return m_listCtrlPoints[InsertCtrlPointBefore(GetCtrlPointCount(), std::move(point), notify)].get();
}

CGPCtrlPoint* CGPCurve::AddCtrlPointHead(std::unique_ptr<CGPCtrlPoint> point, bool notify) {
    return m_listCtrlPoints[InsertCtrlPointBefore(0, std::move(point), notify)].get();
}

int CGPCurve::InsertCtrlPointAfter(int position, std::unique_ptr<CGPCtrlPoint> point, bool notify) {
    return InsertCtrlPointBefore(position + 1, std::move(point), notify);
}

int CGPCurve::InsertCtrlPointBefore(int position, std::unique_ptr<CGPCtrlPoint> point, bool notify) {
    position = std::clamp(position, 0, GetCtrlPointCount());
    point->m_pCurve = this;
    m_listCtrlPoints.insert(m_listCtrlPoints.begin() + position, std::move(point));
    SetModified(-1);
    if (notify && GetPattern()) GetPattern()->RemoveCurveDependents(this);
    return position;
}

void CGPCurve::RemoveCtrlPoint(CGPCtrlPoint* point) {
    if (GetCtrlPointIndex(point) < 0) return;
    ReleaseCtrlPoint(point);
    m_listCtrlPoints.erase(m_listCtrlPoints.begin() + GetCtrlPointIndex(point));
    SetModified(-1);
}

void CGPCurve::ReleaseCtrlPoint(CGPCtrlPoint* point) {
    DeleteSeamRec(point);
    DeleteStitchRec(point);
    if (CGPattern* pattern = GetPattern(); pattern && point->m_pPoint) {
        pattern->DeleteNotchesAtCtrlPoint(this, point->m_pPoint);
        pattern->DeleteQuiltsAtCtrlPoint(this, point->m_pPoint);
        pattern->DetachLinesFromCtrlPoint(this, point->m_pPoint);
    }
}

int CGPCurve::GetCtrlPointIndex(const CGPCtrlPoint* point) const {
    for (size_t i = 0; i < m_listCtrlPoints.size(); ++i)
        if (m_listCtrlPoints[i].get() == point) return static_cast<int>(i);
    return -1;
}

CGPCtrlPoint* CGPCurve::GetCtrlPointByIndex(int index) const {
    return index >= 0 && index < GetCtrlPointCount() ? m_listCtrlPoints[index].get() : nullptr;
}

CGPCtrlPoint* CGPCurve::FindCtrlPointByPoint(const CGDPPrimitive* point) const {
    for (const auto& p : m_listCtrlPoints)
        if (p->m_pPoint == point) return p.get();
    return nullptr;
}

bool CGPCurve::GetPrevCtrlPointCyclic(const CGPCtrlPoint* point, CGPCtrlPoint*& out) const {
    out = nullptr;
    const int i = GetCtrlPointIndex(point);
    if (i < 0) return false;
    const int n = GetCtrlPointCount();
    out = m_listCtrlPoints[(i + n - 1) % n].get();
    return out->m_nKind == CPK_CURVE || out->m_nKind == CPK_CURVE_OLD;
}

bool CGPCurve::GetNextCtrlPointCyclic(const CGPCtrlPoint* point, CGPCtrlPoint*& out) const {
    out = nullptr;
    const int i = GetCtrlPointIndex(point);
    if (i < 0) return false;
    out = m_listCtrlPoints[(i + 1) % GetCtrlPointCount()].get();
    return out->m_nKind == CPK_CURVE || out->m_nKind == CPK_CURVE_OLD;
}

void CGPCurve::ConvertKind4To2() {
    bool changed = false;
    for (auto& p : m_listCtrlPoints)
        if (p->m_nKind == CPK_CURVE_OLD) {
            p->m_nKind = CPK_CURVE;
            changed = true;
        }
    if (changed && GetPattern()) GetPattern()->NotifyElementChanged(this, 0);
}

void CGPCurve::CalcBasePoints() {
    m_listBasePoints.clear();
    const int base = GetCurveStyle() ? GetCurveStyle()->GetBaseSize() : 0;
    for (const auto& p : m_listCtrlPoints)
        m_listBasePoints.push_back(p->m_pPoint ? p->m_pPoint->GetStoredPosition(base) : CPoint());
    m_bBasePointsValid = 1;
}

// ---- Caches ---------------------------------------------------------------

bool CGPCurve::Fresh(int size) {
    if (!ValidCacheSize(size)) return false;
    if (IsModified(size)) Recalc(size);
    return true;
}

void CGPCurve::EnsureSize(int size) { Fresh(size); }

namespace {
template <class List> bool CopyOut(bool ok, const List& from, List& out) {
    out.clear();
    if (ok) out = from;
    return ok && !out.empty();
}
}  // namespace

bool CGPCurve::GetPoints(int size, CPointList& out) {
    const bool ok = Fresh(size);
    return CopyOut(ok, ok ? m_cache[size].points : out, out);
}
bool CGPCurve::GetSeamLinePoints(int size, CPointList& out) {
    const bool ok = Fresh(size);
    return CopyOut(ok, ok ? m_cache[size].seamPoints : out, out);
}
bool CGPCurve::GetUnfoldedPoints(int size, CPointList& out) {
    const bool ok = Fresh(size);
    return CopyOut(ok, ok ? m_cache[size].unfoldedPoints : out, out);
}
bool CGPCurve::GetUnfoldedSeamLinePoints(int size, CPointList& out) {
    const bool ok = Fresh(size);
    return CopyOut(ok, ok ? m_cache[size].unfoldedSeamPoints : out, out);
}
bool CGPCurve::GetVertexTags(int size, CTaggedPointList& out) {
    const bool ok = Fresh(size);
    return CopyOut(ok, ok ? m_cache[size].vertexTags : out, out);
}
bool CGPCurve::GetLineRecs(int size, CCurveLineList& out) {
    const bool ok = Fresh(size);
    return CopyOut(ok, ok ? m_cache[size].lineRecs : out, out);
}
bool CGPCurve::GetLineRecs2(int size, CCurveLineList& out) {
    const bool ok = Fresh(size);
    return CopyOut(ok, ok ? m_cache[size].symLineRecs : out, out);
}
CRect CGPCurve::GetSizeRect(int size) {
    if (!Fresh(size)) return CRect();
    SizeCache& cache = m_cache[size];
    if (!cache.minRectValid) {
        const CPointList* lists[] = {&cache.points, &cache.seamPoints, &cache.unfoldedPoints, &cache.unfoldedSeamPoints};
        CPointList cut = *lists[std::clamp(cache.minRectList, 0, 3)];
        GetMinAreaRotation(cache.minRect, cut);
        cache.minRectValid = 1;
    }
    return cache.minRect;
}

void CGPCurve::GetSymMarkRecs(int size, CCurveLineList& out) const {
    out.clear();
    if (ValidCacheSize(size)) out = m_cache[size].symMarkRecs;
}

const CCurveLineList& CGPCurve::GetCornerLines(int size) const {
    static const CCurveLineList none;
    return ValidCacheSize(size) ? m_cache[size].cornerLines : none;
}

const CPointList& CGPCurve::GetCachedPoints(int size) const {
    static const CPointList none;
    return ValidCacheSize(size) ? m_cache[size].points : none;
}

int CGPCurve::GetMaxSeamVersion() const {
    int v = 100;
    for (const auto& p : m_listCtrlPoints)
        if (p->m_pSeamRec) v = std::max(v, p->m_pSeamRec->m_nVersion);
    return v;
}

CRect CGPCurve::CalcBoundRect(int size) {
    return ValidCacheSize(size) ? GetPolylineRect(m_cache[size].points) : CRect();
}

// ---- Element slots --------------------------------------------------------

void CGPCurve::InsertSize(int index) {
    CGPPrimitive::InsertSize(index);
    index = std::clamp(index, 0, static_cast<int>(m_cache.size()));
    SizeCache copy = m_cache.empty() ? SizeCache() : m_cache[std::min<size_t>(index, m_cache.size() - 1)];
    copy.drawValid = 0;
    m_cache.insert(m_cache.begin() + index, std::move(copy));
}

void CGPCurve::RemoveSize(int index) {
    CGPPrimitive::RemoveSize(index);
    if (ValidCacheSize(index)) m_cache.erase(m_cache.begin() + index);
}

void CGPCurve::SetModified(int size) {
    if (size == -1 ? std::all_of(m_modified.begin(), m_modified.end(), [](int m) { return m != 0; })
                   : (!ValidSize(size) || IsModified(size)))
        return;
    CGPPrimitive::SetModified(size);
    InvalidateDrawCache(-1);
    ModifyLinkedCurves(size);
}

void CGPCurve::InvalidateDrawCache(int size) {
    for (size_t i = 0; i < m_cache.size(); ++i)
        if (size == -1 || static_cast<int>(i) == size) m_cache[i].drawValid = 0;
}

void CGPCurve::SetPlacedModified(int size) {
    InvalidateDrawCache(size);
    CGPPrimitive::SetPlacedModified(size);
}

bool CGPCurve::GetMTMCtrlPoints(std::vector<CMTMCtrlPoint>& out) const {
    out.clear();
    for (const auto& c : m_listCtrlPoints) out.push_back(CMTMCtrlPoint{c->m_pPoint, c->m_bGraded, c->GetTag()});
    return !out.empty();
}

void CGPCurve::DetachFromStyleStructure() {
    for (auto& c : m_listCtrlPoints)
        if (CGCtrlPointRec* r = c->m_pAttachRec.get())
            for (size_t i = 0; i < r->ints.size() && i < 3; ++i) r->ints[i] = -1;
}

bool CGPCurve::HitTestDistance(int size, CPoint p, double tolerance, void*& detail, double& distance) {
    if (!Fresh(size) || m_cache[size].vertexTags.size() < 2) return false;
    double best = tolerance;
    bool found = false;
    for (const auto& c : m_listCtrlPoints) {
        if (!c->m_pPoint) continue;
        const CPoint q = c->GetPos(size);
        const double d = std::hypot(double(q.x) - p.x, double(q.y) - p.y);
        if (d < best) {
            best = d;
            detail = c->m_pPoint;
            found = true;
        }
    }
    if (found) distance = best;
    return found;
}

bool CGPCurve::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!Fresh(size) || m_cache[size].points.size() <= 1) return false;
    return FindPointOnClosedPolyline(m_cache[size].points, tolerance, p, &hit, &distance, nullptr, nullptr, nullptr);
}

void CGPCurve::ReplaceDesignRef(CGDPPrimitive* a, CGDPPrimitive* b) {
    bool changed = false;
    for (auto& p : m_listCtrlPoints)
        if (p->m_pPoint == a) {
            p->m_pPoint = dynamic_cast<CGDPoint*>(b);
            changed = true;
        }
    if (changed) SetModified(-1);
}

bool CGPCurve::RefersToDesign(const CGDPPrimitive* e) const {
    for (const auto& p : m_listCtrlPoints)
        if (e && (p->m_pPoint == e || p->m_pTangentOut == e || p->m_pTangentIn == e)) return true;
    return false;
}

void CGPCurve::Scale(double f) {
    auto scaled = [f](int& v) { v = RoundToInt(v * f); };
    for (auto& p : m_listCtrlPoints) {
        if (CGPSeamRec* r = p->m_pSeamRec.get()) {
            scaled(r->m_nWidthIn);
            scaled(r->m_nWidthOut);
            scaled(r->m_nExtend);
        }
        if (CGPStitchRec* s = p->m_pStitchRec.get())
            for (int h = 0; h < 2; ++h) {
                CStitchHalf& x = s->Half(h);
                for (int* v : {&x.offset, &x.spacing1, &x.spacing2, &x.decor1, &x.decor2, &x.length, &x.dash, &x.gap})
                    scaled(*v);
            }
    }
    SetModified(-1);
}

void CGPCurve::MarkRefsUsed() {
    for (auto& p : m_listCtrlPoints)
        for (CGDPoint* d : {p->m_pPoint, p->m_pTangentOut, p->m_pTangentIn})
            if (d) d->SetUsed(1);
}

void CGPCurve::RegisterWithRefs() {
    for (auto& p : m_listCtrlPoints)
        for (CGDPoint* d : {p->m_pPoint, p->m_pTangentOut, p->m_pTangentIn})
            if (d) d->AddPatternDependant(this);
}

bool CGPCurve::FindNearestCtrlPoint(int size, CPoint p, double tolerance, CGDPPrimitive*& point, double& distance) {
    const CModelSettings& s = ModelSettings();
    double best = std::numeric_limits<double>::max();
    CGDPoint* found = nullptr;
    for (const auto& c : m_listCtrlPoints) {
        if (!c->m_pPoint) continue;
        const bool cornerLike = (c->m_nKind & kCornerLikeKinds) != 0;
        const bool shown = c->m_bGraded ? s.showGradePoints : s.showNonGradePoints;
        if (!cornerLike && !shown) continue;
        const CPoint q = c->m_pPoint->GetPosition(size);
        const double d = std::hypot(double(q.x) - p.x, double(q.y) - p.y);
        if (d < best) {
            best = d;
            found = c->m_pPoint;
        }
    }
    if (!found || best > tolerance) return false;
    point = found;
    distance = best;
    return true;
}

// ---- Seam-record housekeeping ---------------------------------------------

void CGPCurve::ForEachStyleCurve(const std::function<void(CGPCurve*)>& fn) const {
    const CGStyle* style = GetCurveStyle();
    std::vector<const CGPattern*> patterns;
    for (int i = 0; style && i < style->GetPatternCount(); ++i) patterns.push_back(style->GetPatternAt(i));
    // A pattern not (yet) in the style still sees its own curves.
    if (std::find(patterns.begin(), patterns.end(), GetPattern()) == patterns.end()) patterns.push_back(GetPattern());
    for (const CGPattern* pattern : patterns) {
        if (!pattern || (m_tearingDown && pattern == GetPattern())) continue;
        for (int j = 0; j < pattern->GetElementCount(); ++j)
            if (auto* c = dynamic_cast<CGPCurve*>(pattern->GetElementAt(j)); c && (c->GetType() & kAnyOutline))
                fn(c);
    }
}

void CGPCurve::DeleteSeamRec(CGPCtrlPoint* point) {
    if (!point || !point->m_pSeamRec) return;
    CGPSeamRec* rec = point->m_pSeamRec.get();
    const int type = rec->m_nType;
    if (type == 1 || type == 4 || type == 5) {
        ForEachStyleCurve([&](CGPCurve* curve) {
            for (auto& p : curve->m_listCtrlPoints) {
                CGPSeamRec* r = p->m_pSeamRec.get();
                if (!r || r->m_pLinkedRec != rec) continue;
                if (type == 1 && (r->m_nType == 2 || r->m_nType == 3)) {
                    // A mirrored corner joined to this record has nothing left to join.
                    r->m_nType = 1;
                    SetModified(-1);
                }
                r->m_pLinkedRec = nullptr;
                curve->SetModified(-1);
            }
        });
    }
    point->m_pSeamRec.reset();
}

void CGPCurve::UnlinkSeamRecsTo(const CGPSeamRec* rec, int type) {
    if (!rec || (type != 4 && type != 5)) return;
    ForEachStyleCurve([&](CGPCurve* curve) {
        for (auto& p : curve->m_listCtrlPoints)
            if (p->m_pSeamRec && p->m_pSeamRec->m_pLinkedRec == rec) p->m_pSeamRec->m_pLinkedRec = nullptr;
    });
}

void CGPCurve::ModifyLinkedCurves(int size) {
    const CGPattern* own = GetPattern();
    ForEachStyleCurve([&](CGPCurve* curve) {
        if (curve->GetPattern() == own) return;
        for (auto& p : curve->m_listCtrlPoints) {
            const CGPSeamRec* r = p->m_pSeamRec.get();
            const CGPCtrlPoint* lp = r && r->m_pLinkedRec ? r->m_pLinkedRec->m_pCtrlPoint : nullptr;
            if (lp && lp->m_pCurve == this) {
                curve->SetModified(size);
                return;
            }
        }
    });
}

void CGPCurve::DeleteStitchRec(CGPCtrlPoint* point) {
    if (!point || !point->m_pStitchRec) return;
    const CGPStitchRec rec = *point->m_pStitchRec;
    point->m_pStitchRec.reset();
    const int n = GetCtrlPointCount();
    const int at = GetCtrlPointIndex(point);
    if (at < 0) return;
    // The nearest stitch point in the direction step (+1 or -1).
    auto neighbour = [&](int step) -> CGPCtrlPoint* {
        for (int k = 1; k < n; ++k) {
            CGPCtrlPoint* c = m_listCtrlPoints[((at + step * k) % n + n) % n].get();
            if (c->m_pStitchRec) return c;
        }
        return nullptr;
    };
    // The neighbour's half that ran to this point goes; its whole record when
    // the other half is not in use.
    auto drop = [](CGPCtrlPoint* c, int half) {
        if (!c) return;
        if (c->m_pStitchRec->Half(1 - half).use) c->m_pStitchRec->Half(half) = CStitchHalf();
        else c->m_pStitchRec.reset();
    };
    if (rec.m_out.use && rec.m_out.length == 0) drop(neighbour(+1), 0);
    if (rec.m_in.use) drop(neighbour(-1), 1);
}
