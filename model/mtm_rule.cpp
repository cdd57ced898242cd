#include "model/mtm_rule.h"

#include <algorithm>

#include "model/pattern.h"
#include "model/style.h"

CGMTMRule::CGMTMRule(int type, CGPattern* pattern) : CGMTMPrimitive(pattern), m_type(type) {
    const int sizes = pattern && pattern->GetStyle() ? pattern->GetStyle()->GetSizeCount() : 0;
    m_proportions.assign(sizes, 0.5);
}

CGMTMAxis* CGMTMRule::GetAxis(std::vector<double>& proportions) const {
    proportions = m_proportions;
    return m_axis;
}

void CGMTMRule::Rebuild() {
    if (GetPattern()) GetPattern()->RebuildMTMRecords();
}

void CGMTMRule::Set(CGDPoint* a, CGDPoint* b, CGPPrimitive* curve, std::string formula) {
    m_a = a;
    m_b = b;
    m_curve = curve;
    m_formula = std::move(formula);
    Rebuild();
}

void CGMTMRule::SetAxis(CGMTMAxis* axis, std::vector<double> proportions) {
    m_axis = axis;
    proportions.resize(m_proportions.size(), proportions.empty() ? 0.5 : proportions.back());
    m_proportions = std::move(proportions);
    Rebuild();
}

void CGMTMRule::SetInactive(int inactive) {
    m_inactive = inactive;
    Rebuild();
}

void CGMTMRule::InsertSize(int index) {
    index = std::clamp(index, 0, static_cast<int>(m_proportions.size()));
    const double copy = m_proportions.empty() ? 0.5 : m_proportions[std::min<size_t>(index, m_proportions.size() - 1)];
    m_proportions.insert(m_proportions.begin() + index, copy);
}

void CGMTMRule::RemoveSize(int index) {
    if (index >= 0 && index < static_cast<int>(m_proportions.size())) m_proportions.erase(m_proportions.begin() + index);
}

int CGMTMRule::RefersTo(const CGDPPrimitive* element) const {
    return element && (element == m_a || element == m_b);
}

void CGMTMRule::MarkRefsUsed() {
    if (m_a) m_a->SetUsed(1);
    if (m_b) m_b->SetUsed(1);
}

void CGMTMRule::LinkRefs() {
    if (m_a) m_a->AddDesignDependant(this);
    if (m_b) m_b->AddDesignDependant(this);
}
