#include "model/sewing_template/sewing_template.h"

#include <algorithm>
#include <cmath>

#include "geometry/bounds.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// Per-size entries follow the style's size list: a new entry copies the one
// that was at the index (the size that now follows it), or the last one
// when the size is appended.
template <class T>
void InsertEntry(std::vector<T>& list, int index) {
    const int n = static_cast<int>(list.size());
    index = std::clamp(index, 0, n);
    const T copy = n == 0 ? T{} : list[index < n ? index : n - 1];
    list.insert(list.begin() + index, copy);
}

template <class T>
void RemoveEntry(std::vector<T>& list, int index) {
    if (index >= 0 && index < static_cast<int>(list.size())) list.erase(list.begin() + index);
}

bool TemplateListHolds(const std::vector<CGDPPrimitive*>& list, const CGDPPrimitive* e) {
    return std::find(list.begin(), list.end(), e) != list.end();
}

// A motif keeps no consecutive repeats and is empty below two points.
CPointList CleanMotif(CPointList motif) {
    RemoveDuplicatePoints(motif);
    if (motif.size() < 2) motif.clear();
    return motif;
}

}  // namespace

CGPLaserTemplate::CGPLaserTemplate(CGPattern* pattern)
    : CGPPrimitive(pattern, kLaserTemplate), m_cache(GetSizeCount()) {
    m_p.startExtend.assign(GetSizeCount(), 0);
    m_p.endExtend.assign(GetSizeCount(), 0);
}

CGPLaserTemplate::~CGPLaserTemplate() = default;

// ---- Helpers ----

int CGPLaserTemplate::Upm() const {
    const CGStyle* style = GetStyle();
    return style && style->GetUnitsPerMM() > 0 ? style->GetUnitsPerMM() : kDefaultUnitsPerMM;
}

int CGPLaserTemplate::Version() const {
    const CGStyle* style = GetStyle();
    return style ? style->GetVersion() : kStyleVersion;
}

bool CGPLaserTemplate::Fresh(int size) {
    if (!ValidSize(size) || size >= static_cast<int>(m_cache.size())) return false;
    if (m_modified[size]) Recalc(size);
    return true;
}

bool CGPLaserTemplate::SymmetryAxis(int size, CPoint& a1, CPoint& a2) const {
    const CGPattern* pattern = GetPattern();
    if (!pattern || !pattern->IsSymmetric()) return false;
    CGDPoint* p1 = nullptr;
    CGDPoint* p2 = nullptr;
    pattern->GetSymmetryAxis(p1, p2);
    if (!p1 || !p2) return false;
    a1 = p1->GetPosition(size);
    a2 = p2->GetPosition(size);
    return a1 != a2;
}

CGPLaserTemplate* CGPLaserTemplate::PreviousTemplate() const {
    const CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (e && e != this && e->GetType() == kLaserTemplate && e->GetLinkIndex() == m_p.linkIndex - 1)
            return dynamic_cast<CGPLaserTemplate*>(e);
    }
    return nullptr;
}

// ---- Parameters ----

void CGPLaserTemplate::SetMode(int mode) {
    m_p.mode = mode;
    SetModified(-1);
}

void CGPLaserTemplate::SetParameters(const CTemplateParams& params, SegmentList segments) {
    SetLineList(std::move(segments));
    m_p = params;
    m_p.motif = CleanMotif(params.motif);
    if (m_p.linkIndex == -1) {
        // Last in the sewing order: the number of the other templates, so
        // that a template not yet added does not take the last one's number.
        int others = 0;
        if (const CGPattern* pattern = GetPattern())
            for (int i = 0; i < pattern->GetElementCount(); ++i) {
                const CGPPrimitive* e = pattern->GetElementAt(i);
                if (e != this && e->GetType() == kLaserTemplate) ++others;
            }
        m_p.linkIndex = others;
    }
    SetModified(-1);
}

void CGPLaserTemplate::GetLineList(std::vector<CGQuiltSegment*>& out) const {
    out.clear();
    for (const auto& s : m_segments) out.push_back(s.get());
}

void CGPLaserTemplate::SetLineList(SegmentList segments) {
    // A record handed back in the new list stays; the others go with the old list.
    for (auto& kept : segments)
        for (auto& old : m_segments)
            if (old.get() == kept.get()) old.release();
    m_segments = std::move(segments);
    std::erase(m_segments, nullptr);
}

void CGPLaserTemplate::SetReversed(int flag) {
    m_p.reversed = flag;
    std::swap(m_p.startExtendMode, m_p.endExtendMode);
    const size_t n = std::min(m_p.startExtend.size(), m_p.endExtend.size());
    for (size_t i = 0; i < n; ++i) std::swap(m_p.startExtend[i], m_p.endExtend[i]);
    m_p.slotOffset = -m_p.slotOffset;
    SetModified(-1);
}

void CGPLaserTemplate::SetLinkIndex(int index) {
    m_p.linkIndex = index;
    SetModified(-1);
}

void CGPLaserTemplate::SetMotif(const CPointList& motif) {
    m_p.motif = CleanMotif(motif);
    SetModified(-1);
}

void CGPLaserTemplate::GetPresserLine(int& mode, int& length, double& angle) const {
    mode = m_p.presserMode;
    length = m_p.presserLength;
    angle = m_p.presserAngle;
}

void CGPLaserTemplate::SetPresserLine(int mode, int length, double angle) {
    m_p.presserMode = mode;
    m_p.presserLength = length;
    m_p.presserAngle = angle;
    SetModified(-1);
}

// ---- Per-size accessors ----

bool CGPLaserTemplate::GetSizeFirstPath(int size, CPointList& out) {
    out.clear();
    if (!Fresh(size)) return false;
    out = m_cache[size].slot;
    return !out.empty();
}

bool CGPLaserTemplate::GetSizeSecondPath(int size, CPointList& out) {
    out.clear();
    if (!Fresh(size)) return false;
    out = m_cache[size].mirrorSlot;
    return !out.empty();
}

void CGPLaserTemplate::GetStitchPath(int size, CPointList& out) {
    out = Fresh(size) ? m_cache[size].stitch : CPointList();
}

void CGPLaserTemplate::GetMirrorStitchPath(int size, CPointList& out) {
    out = Fresh(size) ? m_cache[size].mirrorStitch : CPointList();
}

void CGPLaserTemplate::GetCentrePath(int size, CPointList& out) {
    out = Fresh(size) ? m_cache[size].centre : CPointList();
}

void CGPLaserTemplate::GetGuidePath(int size, CPointList& out, bool mirror) {
    out = !Fresh(size) ? CPointList() : mirror ? m_cache[size].mirrorGuide : m_cache[size].guide;
}

void CGPLaserTemplate::GetPresserLinePoints(int size, CPoint& end, CPoint& start, CPoint& mirrorEnd,
                                            CPoint& mirrorStart) {
    end = start = mirrorEnd = mirrorStart = CPoint();
    if (!Fresh(size)) return;
    const CTemplateSizeCache& c = m_cache[size];
    end = c.presserEnd;
    start = c.presserStart;
    mirrorEnd = c.mirrorPresserEnd;
    mirrorStart = c.mirrorPresserStart;
}

void CGPLaserTemplate::GetLabelBox(int size, CPoint corners[4]) {
    for (int i = 0; i < 4; ++i) corners[i] = Fresh(size) ? m_cache[size].label[i] : CPoint();
}

// ---- Sizes and staleness ----

void CGPLaserTemplate::InsertSize(int index) {
    CGPPrimitive::InsertSize(index);
    InsertEntry(m_p.startExtend, index);
    InsertEntry(m_p.endExtend, index);
    InsertEntry(m_cache, index);   // the new size is stale: its caches are rebuilt when read
}

void CGPLaserTemplate::RemoveSize(int index) {
    CGPPrimitive::RemoveSize(index);
    RemoveEntry(m_p.startExtend, index);
    RemoveEntry(m_p.endExtend, index);
    RemoveEntry(m_cache, index);
}

void CGPLaserTemplate::SetModified(int size) {
    CGPPrimitive::SetModified(size);
    SetPlacedModified(size);
}

void CGPLaserTemplate::SetPlacedModified(int size) {
    for (int i = 0; i < static_cast<int>(m_cache.size()); ++i)
        if (size == -1 || size == i) m_cache[i].viewValid = 0;
}

void CGPLaserTemplate::OnElementChanged(int size, CGPPrimitive* changed) {
    if (!changed || !RefersToPattern(changed)) return;
    if (CGPattern* pattern = GetPattern()) pattern->NotifyElementChangedForSize(size, this, 0);
}

// ---- Picking and rectangles ----

CRect CGPLaserTemplate::CalcPlacedRect(int size, int cx, int cy, double sinA, double cosA, int shiftX, int shiftY) {
    if (!Fresh(size)) return {};
    CPointList points = m_cache[size].slot;
    CPoint a1, a2;
    const CGPattern* pattern = GetPattern();
    if (pattern && !pattern->IsUnfolded() && SymmetryAxis(size, a1, a2)) {
        CPointList mirrored;
        MirrorPointListAboutLine(m_cache[size].slot, a1, a2, mirrored);
        points.insert(points.end(), mirrored.begin(), mirrored.end());
    }
    RotatePointList(points, cx, cy, sinA, cosA, points);
    OffsetPointList(points, -shiftX, -shiftY, points);
    const CRect rect = GetPolylineRect(points);
    m_placedRects[size] = rect;
    m_placedModified[size] = 0;
    return rect;
}

bool CGPLaserTemplate::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!Fresh(size)) return false;
    const CTemplateSizeCache& c = m_cache[size];
    for (const CPointList* closed : {&c.slot, &c.mirrorSlot})
        if (closed->size() >= 3 && FindPointOnClosedPolyline(*closed, tolerance, p, &hit, &distance, nullptr, nullptr,
                                                             nullptr))
            return true;
    for (const CPointList* open : {&c.stitch, &c.mirrorStitch, &c.guide, &c.mirrorGuide})
        if (open->size() >= 2 &&
            FindPointOnPolyline(*open, tolerance, p, &hit, &distance, nullptr, nullptr, nullptr))
            return true;
    const CPointList box = {c.label[0], c.label[2], c.label[3], c.label[1], c.label[0]};
    if (FindPointOnPolyline(box, tolerance, p, &hit, &distance, nullptr, nullptr, nullptr)) return true;
    if (PointInPolygon(p, {c.label[0], c.label[2], c.label[3], c.label[1]}) == 1) {
        hit = p;
        distance = 0.0;
        return true;
    }
    return false;
}

// ---- References ----

void CGPLaserTemplate::ReplaceDesignRef(CGDPPrimitive* oldRef, CGDPPrimitive* newRef) {
    if (!oldRef || !newRef || oldRef == newRef) return;
    bool changed = false;
    for (auto& s : m_segments)
        for (CGDPPrimitive** ref : {&s->m_pDesignCurve, &s->m_pStart, &s->m_pEnd})
            if (*ref == oldRef) {
                *ref = newRef;
                changed = true;
            }
    if (changed) SetModified(-1);
}

void CGPLaserTemplate::GetDesignRefs(std::vector<CGDPPrimitive*>& out) const {
    out.clear();
    std::vector<CGDPPrimitive*> refs;
    for (const auto& s : m_segments) s->AppendDesignRefs(refs);
    for (CGDPPrimitive* e : refs)
        if (!TemplateListHolds(out, e)) out.push_back(e);
}

bool CGPLaserTemplate::RefersToDesign(const CGDPPrimitive* element) const {
    if (!element) return false;
    for (const auto& s : m_segments)
        if (s->m_pDesignCurve == element || s->m_pStart == element || s->m_pEnd == element) return true;
    return false;
}

void CGPLaserTemplate::ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) {
    // A null replacement comes from the pattern deleting the curve: the
    // reference must go, or the record would point at a deleted element.
    if (!oldElement || oldElement == newElement) return;
    bool changed = false;
    for (auto& s : m_segments) changed = s->ReplaceCurve(oldElement, newElement) || changed;
    if (changed) SetModified(-1);
}

void CGPLaserTemplate::GetPatternRefs(std::vector<CGPPrimitive*>& out) const {
    out.clear();
    for (const auto& s : m_segments)
        if (s->m_pCurve && std::find(out.begin(), out.end(), s->m_pCurve) == out.end()) out.push_back(s->m_pCurve);
}

bool CGPLaserTemplate::RefersToPattern(const CGPPrimitive* element) const {
    if (!element) return false;
    for (const auto& s : m_segments)
        if (s->m_pCurve == element) return true;
    return false;
}

void CGPLaserTemplate::ResolveReferences() {
    for (auto& s : m_segments) s->ResolveRefs(GetPattern());
}

void CGPLaserTemplate::MarkRefsUsed() {
    std::vector<CGDPPrimitive*> refs;
    GetDesignRefs(refs);
    for (CGDPPrimitive* e : refs) e->SetUsed(1);
}

void CGPLaserTemplate::RegisterWithRefs() {
    std::vector<CGDPPrimitive*> refs;
    GetDesignRefs(refs);
    for (CGDPPrimitive* e : refs) e->AddPatternDependant(this);
}

// ---- Copies and scaling ----

void CGPLaserTemplate::CopyFrom(const CGPPrimitive& source) {
    const auto* s = dynamic_cast<const CGPLaserTemplate*>(&source);
    if (!s) return;
    // The reserved word belongs to the file it came from, not to copies.
    const std::uint32_t reserved = m_dwReserved;
    m_p = s->m_p;
    m_dwReserved = reserved;
    m_segments.clear();
    for (const auto& r : s->m_segments) {
        auto copy = std::make_unique<CGQuiltSegment>();
        copy->StoreRefsFrom(*r, s->GetPattern());
        m_segments.push_back(std::move(copy));
    }
}

CGPPrimitive* CGPLaserTemplate::Clone(const CDesignMap& mapDesign) {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    auto map = [&](CGDPPrimitive* e) { return e && mapDesign ? mapDesign(e) : e; };
    SegmentList records;
    for (const auto& r : m_segments) {
        auto copy = std::make_unique<CGQuiltSegment>(*r);
        copy->m_pDesignCurve = map(r->m_pDesignCurve);
        copy->m_pStart = map(r->m_pStart);
        copy->m_pEnd = map(r->m_pEnd);
        records.push_back(std::move(copy));
    }
    auto clone = std::make_unique<CGPLaserTemplate>(pattern);
    clone->SetParameters(m_p, std::move(records));
    return pattern->AddElement(std::move(clone));
}

void CGPLaserTemplate::Scale(double factor) {
    for (int* v : {&m_p.slotWidth, &m_p.slotOffset, &m_p.startBlank, &m_p.endBlank})
        *v = RoundToInt(*v * factor);
    SetModified(-1);
}
