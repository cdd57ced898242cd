#include "model/sewing_template/line_record.h"

#include <cstdint>

#include "model/design_element.h"
#include "model/pattern.h"
#include "platform/archive.h"

namespace {

int LineDesignNumber(const CGDPPrimitive* e, const CGPattern* pattern) {
    return e && pattern ? pattern->GetDesignElementIndex(e) : -1;
}

int CurveNumber(const CGPPrimitive* e, const CGPattern* pattern) {
    return e && pattern ? pattern->GetElementIndex(e) : -1;
}

}  // namespace

int CGQuiltSegment::Read(CArchive& ar) {
    try {
        std::int32_t v[4];
        for (std::int32_t& x : v) ar >> x;
        m_nCurveIndex = v[0];
        m_nDesignCurveId = v[1];
        m_nStartId = v[2];
        m_nEndId = v[3];
    } catch (const CArchiveException&) {
        return 0;
    }
    return 1;
}

int CGQuiltSegment::Write(CArchive& ar, const CGPattern* pattern) const {
    ar << std::int32_t(CurveNumber(m_pCurve, pattern)) << std::int32_t(LineDesignNumber(m_pDesignCurve, pattern))
       << std::int32_t(LineDesignNumber(m_pStart, pattern)) << std::int32_t(LineDesignNumber(m_pEnd, pattern));
    return 1;
}

int CGQuiltSegment::SkipRead(CArchive& ar) {
    CGQuiltSegment scratch;
    return scratch.Read(ar);
}

void CGQuiltSegment::StoreRefsFrom(const CGQuiltSegment& other, const CGPattern* otherPattern) {
    m_nCurveIndex = CurveNumber(other.m_pCurve, otherPattern);
    m_nDesignCurveId = LineDesignNumber(other.m_pDesignCurve, otherPattern);
    m_nStartId = LineDesignNumber(other.m_pStart, otherPattern);
    m_nEndId = LineDesignNumber(other.m_pEnd, otherPattern);
    m_pCurve = nullptr;
    m_pDesignCurve = m_pStart = m_pEnd = nullptr;
}

void CGQuiltSegment::ResolveRefs(const CGPattern* pattern) {
    if (!pattern) return;
    m_pCurve = pattern->GetElementAt(m_nCurveIndex);
    m_pDesignCurve = pattern->GetDesignElementAt(m_nDesignCurveId);
    m_pStart = pattern->GetDesignElementAt(m_nStartId);
    m_pEnd = pattern->GetDesignElementAt(m_nEndId);
}

bool CGQuiltSegment::ReplaceCurve(const CGPPrimitive* oldCurve, CGPPrimitive* newCurve) {
    if (m_pCurve != oldCurve) return false;
    m_pCurve = newCurve;
    return true;
}

void CGQuiltSegment::AppendDesignRefs(std::vector<CGDPPrimitive*>& out) const {
    for (CGDPPrimitive* e : {m_pDesignCurve, m_pStart, m_pEnd})
        if (e) out.push_back(e);
}
