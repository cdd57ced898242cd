#include "model/mtm_axis.h"

#include <algorithm>

#include "model/pattern.h"

CGMTMAxis::CGMTMAxis(int directionKind, CGPattern* pattern) : CGMTMPrimitive(pattern), m_directionKind(directionKind) {}

void CGMTMAxis::GetPointLists(std::vector<CGDPoint*>& onAxis, std::vector<CGDPoint*>& second) const {
    onAxis = m_onAxis;
    second = m_second;
}

void CGMTMAxis::Set(CGDPoint* origin, int directionKind, std::vector<CGDPoint*> onAxis,
                    std::vector<CGDPoint*> second) {
    m_origin = origin;
    m_directionKind = directionKind;
    m_onAxis = std::move(onAxis);
    m_second = std::move(second);
    if (GetPattern()) GetPattern()->RebuildMTMRecords();
}

int CGMTMAxis::RefersTo(const CGDPPrimitive* element) const {
    if (!element) return 0;
    const auto has = [element](const std::vector<CGDPoint*>& list) {
        return std::find(list.begin(), list.end(), element) != list.end();
    };
    return element == m_origin || has(m_onAxis) || has(m_second);
}

void CGMTMAxis::MarkRefsUsed() {
    if (m_origin) m_origin->SetUsed(1);
    for (CGDPoint* p : m_onAxis) p->SetUsed(1);
}

void CGMTMAxis::LinkRefs() {
    if (m_origin) m_origin->AddDesignDependant(this);
    for (CGDPoint* p : m_onAxis) p->AddDesignDependant(this);
    for (CGDPoint* p : m_second) p->AddDesignDependant(this);
}
