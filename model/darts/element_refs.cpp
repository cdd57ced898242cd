#include "model/darts/element_refs.h"

#include <algorithm>

#include "geometry/lines.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/stream_format.h"
#include "model/style.h"
#include "platform/archive.h"

bool CDesignRefs::Complete(int points) const {
    for (int i = 0; i < Count(); ++i) {
        if (!m_refs[i]) return false;
        if (i < points && m_refs[i]->GetType() != kDesignPoint) return false;
    }
    return true;
}

bool CDesignRefs::RefersTo(const CGDPPrimitive* e, int count) const {
    if (!e) return false;
    count = std::min(count, Count());
    return std::find(m_refs.begin(), m_refs.begin() + count, e) != m_refs.begin() + count;
}

bool CDesignRefs::Replace(const CGDPPrimitive* oldRef, CGDPPrimitive* newRef, int count) {
    bool changed = false;
    for (int i = 0; i < std::min(count, Count()); ++i)
        if (m_refs[i] == oldRef) {
            m_refs[i] = newRef;
            changed = true;
        }
    return changed;
}

void CDesignRefs::MarkUsed() const {
    for (CGDPPrimitive* e : m_refs)
        if (e) e->SetUsed(1);
}

void CDesignRefs::RegisterDependant(CGPPrimitive* owner) const {
    for (CGDPPrimitive* e : m_refs)
        if (e) e->AddPatternDependant(owner);
}

void CDesignRefs::Write(CArchive& ar, const CGPattern* pattern) const {
    for (CGDPPrimitive* e : m_refs) PutInt(ar, pattern && e ? pattern->GetDesignElementIndex(e) : -1);
}

void CDesignRefs::Read(CArchive& ar, int count) {
    std::fill(m_stored.begin(), m_stored.end(), -1);
    for (int i = 0; i < std::min(count, Count()); ++i) m_stored[i] = GetInt(ar);
}

void CDesignRefs::StoreFrom(const CDesignRefs& source, const CGPattern* sourcePattern) {
    for (int i = 0; i < Count(); ++i) {
        const CGDPPrimitive* e = source.Get(i);
        m_stored[i] = e && sourcePattern ? sourcePattern->GetDesignElementIndex(e) : -1;
    }
}

void CDesignRefs::Resolve(const CGPattern* pattern) {
    for (int i = 0; i < Count(); ++i) m_refs[i] = pattern ? pattern->GetDesignElementAt(m_stored[i]) : nullptr;
}

CPoint CDesignRefs::Position(int i, int size) const {
    const CGDPPrimitive* e = Get(i);
    return e && e->GetType() == kDesignPoint ? static_cast<const CGDPoint*>(e)->GetPosition(size) : CPoint();
}

CPointList CDesignRefs::Polyline(int i, int size) const {
    CPointList out;
    if (CGDPPrimitive* e = Get(i)) e->CalcPoints(size, out);
    return out;
}

void CPieceRef::Write(CArchive& ar, const CGPattern* pattern) const {
    PutInt(ar, pattern && ptr ? pattern->GetElementIndex(ptr) : -1);
}

void CPieceRef::Read(CArchive& ar) { stored = GetInt(ar); }

void CPieceRef::StoreFrom(const CPieceRef& source, const CGPattern* sourcePattern) {
    stored = source.ptr && sourcePattern ? sourcePattern->GetElementIndex(source.ptr) : -1;
}

void CPieceRef::Resolve(const CGPattern* pattern) { ptr = pattern ? pattern->GetElementAt(stored) : nullptr; }

bool CPieceRef::Replace(const CGPPrimitive* oldRef, CGPPrimitive* newRef) {
    if (!ptr || ptr != oldRef) return false;
    ptr = newRef;
    return true;
}

void PutInt(CArchive& ar, int v) { ar << kvt::Int(v); }

int GetInt(CArchive& ar) {
    std::int32_t v = 0;
    ar >> v;
    return v;
}

void SkipIntFields(CArchive& ar, int n) {
    for (int i = 0; i < n; ++i) GetInt(ar);
}

void PutPoint(CArchive& ar, CPoint p, const CMirrorLine& mirror) {
    if (mirror.on) p = MirrorPoint(p.x, p.y, mirror.a, mirror.b, mirror.c);
    PutInt(ar, p.x);
    PutInt(ar, p.y);
}

void PutPointList(CArchive& ar, const CPointList& list, const CMirrorLine& mirror) {
    PutInt(ar, static_cast<int>(list.size()));
    for (CPoint p : list) PutPoint(ar, p, mirror);
}

CMirrorLine SymmetryMirrorLine(const CGPattern* pattern, int size) {
    CMirrorLine line;
    CGDPoint *p1 = nullptr, *p2 = nullptr;
    if (pattern) pattern->GetSymmetryAxis(p1, p2);
    if (!p1 || !p2) return line;
    CalcLineCoef(p1->GetPosition(size), p2->GetPosition(size), line.a, line.b, line.c);
    line.on = true;
    return line;
}

CPoint MidPointRounded(CPoint a, CPoint b) {
    CPoint m;
    MidPoint(a, b, m);
    return m;
}

int UnitsPerMMOf(const CGPattern* pattern) {
    const CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    const int u = style ? style->GetUnitsPerMM() : 0;
    return u > 0 ? u : kDefaultUnitsPerMM;
}

int StyleVersionOf(const CGPattern* pattern) {
    const CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    return style ? style->GetVersion() : kvt::kCurrentVersion;
}

std::pair<int, int> ExportRecordPlaces(const CGPPrimitive* curvePtr) {
    const auto* curve = dynamic_cast<const CGPCurve*>(curvePtr);
    if (!curve) return {0, 1};
    const bool seamFlag = curve->GetSeamOutside() != 0;
    if (curve->HasPartner()) return seamFlag != (curve->IsPartnerFlagClear() != 0) ? std::pair{1, 0} : std::pair{0, 1};
    if (!curve->HasSeamAllowance()) return {0, 1};
    return seamFlag ? std::pair{1, 2} : std::pair{2, 1};
}
