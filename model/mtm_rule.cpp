#include "model/mtm_rule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/mtm_axis.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/style.h"
#include "platform/archive.h"

CGMTMRule::CGMTMRule(int type, CGPattern* pattern)
    : CGMTMPrimitive(pattern), m_type(type), m_proportions(GetSizeCount(), 0.0), m_lines(GetSizeCount()) {
    m_formula.SetStyle(GetStyle());
}

CGMTMAxis* CGMTMRule::GetAxis(std::vector<double>& proportions) const {
    proportions = m_proportions;
    return m_axis;
}

void CGMTMRule::Rebuild() {
    if (GetPattern()) GetPattern()->RebuildMTMRecords();
    SetModified(-1);
}

void CGMTMRule::Set(CGDPoint* a, CGDPoint* b, CGPPrimitive* curve, std::string formula) {
    m_a = a;
    m_b = b;
    m_curve = curve;
    m_formula.SetStyle(GetStyle());
    m_formula.SetText(formula);
    m_resolved = true;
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

void CGMTMRule::SetLineOffset(int offset) {
    m_lineOffset = offset;
    SetModified(-1);
}

int CGMTMRule::MeasureLength(int size) const {
    const CGPattern* pattern = GetPattern();
    if (!pattern || !m_a || !m_b) return 0;
    if (m_type == kMTMAlongCurve) {
        CPointList part;
        return GetCurvePart(size, part) ? PolylineLength(part) : 0;
    }
    const CPoint a = pattern->PatternToModel(m_a->GetPosition(size));
    const CPoint b = pattern->PatternToModel(m_b->GetPosition(size));
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    switch (m_type) {
    case kMTMVertical: return RoundToInt(std::fabs(dy));
    case kMTMHorizontal: return RoundToInt(std::fabs(dx));
    case kMTMStraight: return RoundToInt(std::hypot(dx, dy));
    default: return 0;
    }
}

void CGMTMRule::InsertSize(int index) {
    CGMTMPrimitive::InsertSize(index);
    mtm::InsertSizeEntry(m_proportions, index, 0.0);
    mtm::InsertSizeEntry(m_lines, index);
}

void CGMTMRule::RemoveSize(int index) {
    CGMTMPrimitive::RemoveSize(index);
    mtm::RemoveSizeEntry(m_proportions, index);
    mtm::RemoveSizeEntry(m_lines, index);
}

int CGMTMRule::RefersTo(const CGDPPrimitive* element) const {
    return element && (element == m_a || element == m_b);
}

int CGMTMRule::RefersToElement(const CGPPrimitive* element) const {
    return element && (element == m_curve || element == m_endElement);
}

void CGMTMRule::MarkRefsUsed() {
    if (m_a) m_a->SetUsed(1);
    if (m_b) m_b->SetUsed(1);
}

void CGMTMRule::LinkRefs() {
    if (m_a) m_a->AddDesignDependant(this);
    if (m_b) m_b->AddDesignDependant(this);
}

// ---- Record ----

CGMTMRule::Stored CGMTMRule::GetStored() const {
    if (!m_resolved) return m_stored;
    const CGPattern* pattern = GetPattern();
    return {IdOf(m_a), IndexOf(m_curve), IdOf(m_b), IndexOf(m_endElement),
            m_axis && pattern ? pattern->FindMTM(m_axis) - 1 : -1};
}

int CGMTMRule::Read(CArchive& ar) {
    Stored stored;
    CGMTMTokenList tokens;
    std::vector<double> factors;
    std::int32_t type = 0, inactive = 0, offset = 0, extra = 0;
    try {
        ar >> type >> stored.start >> stored.element >> stored.end >> stored.endElement;
        // Each token takes an int and a double.
        tokens.resize(ar.ReadCount(12));
        for (CGMTMToken& t : tokens)
            if (!t.Read(ar)) return 0;
        ar >> stored.axis;
        factors.resize(ar.ReadCount(8));
        for (double& f : factors) ar >> f;
        ar >> inactive >> offset >> extra;
    } catch (const CArchiveException&) {
        return 0;
    }
    m_type = type;
    m_stored = stored;
    m_formula.SetStyle(GetStyle());
    m_formula.SetTextAndTokens("", tokens);
    m_proportions = std::move(factors);
    m_inactive = inactive;
    m_lineOffset = offset;
    m_extraValue = extra;
    m_a = m_b = nullptr;
    m_curve = m_endElement = nullptr;
    m_axis = nullptr;
    m_resolved = false;
    SetModified(-1);
    return 1;
}

int CGMTMRule::Write(CArchive& ar) {
    m_stored = GetStored();
    const CGMTMTokenList& tokens = m_formula.GetTokens();
    ar << kvt::Int(kMTMRule) << kvt::Int(m_type) << kvt::Int(m_stored.start) << kvt::Int(m_stored.element)
       << kvt::Int(m_stored.end) << kvt::Int(m_stored.endElement);
    ar << kvt::Int(static_cast<int>(tokens.size()));
    for (const CGMTMToken& t : tokens) t.Write(ar);
    ar << kvt::Int(m_stored.axis) << kvt::Int(static_cast<int>(m_proportions.size()));
    for (double f : m_proportions) ar << f;
    ar << kvt::Int(m_inactive) << kvt::Int(m_lineOffset) << kvt::Int(m_extraValue);
    return 1;
}

int CGMTMRule::SkipRead(CArchive& ar) {
    CGMTMRule rule(kMTMVertical, nullptr);
    return rule.Read(ar);
}

void CGMTMRule::CopyFrom(const CGMTMPrimitive& source) {
    const auto* from = dynamic_cast<const CGMTMRule*>(&source);
    if (!from) return;
    const CGMTMRule& other = *from;
    // The copy holds the source's numbers; its own pattern turns them into
    // pointers to the copied objects at the same positions. The extra value
    // and the conflict flag stay the new dimension's own.
    m_type = other.m_type;
    m_stored = other.GetStored();
    m_formula = other.m_formula;
    m_formula.SetStyle(GetStyle());
    m_proportions = other.m_proportions;
    m_inactive = other.m_inactive;
    m_lineOffset = other.m_lineOffset;
    m_a = m_b = nullptr;
    m_curve = m_endElement = nullptr;
    m_axis = nullptr;
    m_resolved = false;
    SetModified(-1);
}

void CGMTMRule::ResolveReferences() {
    m_formula.SetStyle(GetStyle());
    m_formula.RebuildText();
    m_a = PointAt(m_stored.start);
    m_b = PointAt(m_stored.end);
    m_curve = ElementAt(m_stored.element);
    m_endElement = ElementAt(m_stored.endElement);
    m_axis = GetPattern() ? dynamic_cast<CGMTMAxis*>(GetPattern()->GetMTMAt(m_stored.axis)) : nullptr;
    m_resolved = true;
    SetModified(-1);
}
