#include "model/marks/grain_line.h"

#include <algorithm>
#include <cmath>

#include "geometry/locate.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/marks/mark_settings.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/style.h"
#include "platform/archive.h"

using kvt::Int;

void GrainArrowVector(CPoint p1, CPoint p2, int u, double& vx, double& vy) {
    const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    vx = vy = 0;
    if (length == 0) return;
    const CMarkSettings& s = MarkSettings();
    if (s.grainLineFixedSize) {
        const double g = s.grainLineLength * (u / 10000.0);
        const double h = s.grainLineArrowLength * (u / 10000.0);
        if (length >= g || g <= 0) {
            vx = dx / length * h;
            vy = dy / length * h;
        } else {
            vx = dx * h / g;
            vy = dy * h / g;
        }
    } else if (120.0 * u > length) {
        vx = dx * 20 / 120;
        vy = dy * 20 / 120;
    } else {
        vx = dx * 20 * u / length;
        vy = dy * 20 * u / length;
    }
}

CGPGrainLine::CGPGrainLine(CGPattern* pattern, CGDPoint* end1, CGDPoint* end2)
    : CGPPrimitive(pattern, kGrainLine), m_pEnd1(end1), m_pEnd2(end2), m_label1(GetSizeCount()),
      m_label2(GetSizeCount()) {}

void CGPGrainLine::SetEndElements(CGDPoint* end1, CGDPoint* end2) {
    m_pEnd1 = end1;
    m_pEnd2 = end2;
    SetModified(-1);
}

bool CGPGrainLine::GetEndElements(CGDPPrimitive*& e1, CGDPPrimitive*& e2) const {
    e1 = m_pEnd1;
    e2 = m_pEnd2;
    return m_pEnd1 && m_pEnd2;
}

void CGPGrainLine::SetTextLine(CGDPoint* start, CGDPoint* end) {
    // The text line is set or cleared as a whole.
    m_pTextStart = start && end ? start : nullptr;
    m_pTextEnd = start && end ? end : nullptr;
    SetModified(-1);
}

void CGPGrainLine::GetTextLine(CGDPoint*& start, CGDPoint*& end) const {
    start = m_pTextStart;
    end = m_pTextEnd;
}

void CGPGrainLine::SetTextAcross(int across) {
    m_bTextAcross = across;
    SetModified(-1);
}

bool CGPGrainLine::GetLabel(int size, int first, CGrainLabel& out) {
    if (!ValidSize(size)) return false;
    if (IsModified(size)) Recalc(size);
    out = first ? m_label1[size] : m_label2[size];
    return true;
}

void CGPGrainLine::InsertSize(int index) {
    index = std::clamp(index, 0, GetSizeCount());
    CGPPrimitive::InsertSize(index);
    // A new size's labels are laid out when it is recomputed.
    m_label1.InsertSizeValue(index, CGrainLabel());
    m_label2.InsertSizeValue(index, CGrainLabel());
}

void CGPGrainLine::RemoveSize(int index) {
    if (!ValidSize(index)) return;
    CGPPrimitive::RemoveSize(index);
    m_label1.RemoveSize(index);
    m_label2.RemoveSize(index);
}

bool CGPGrainLine::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!m_pEnd1 || !m_pEnd2) return false;
    return NearestPointOnSegment(m_pEnd1->GetPosition(size), m_pEnd2->GetPosition(size), tolerance, p, &hit,
                                 &distance);
}

int CGPGrainLine::Read(CArchive& ar) {
    if (!CGPPrimitive::Read(ar)) return 0;
    try {
        ar >> m_nEnd1Id >> m_nEnd2Id >> m_nTextStartId >> m_nTextEndId >> m_bTextAcross;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPGrainLine::SkipRead(CArchive& ar) {
    if (!CGPPrimitive::SkipRead(ar)) return 0;
    try {
        std::int32_t v = 0;
        ar >> v >> v >> v >> v >> v;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPGrainLine::Write(CArchive& ar) {
    CGPPrimitive::Write(ar);
    const CGPattern* pattern = GetPattern();
    auto index = [&](const CGDPoint* p) { return p && pattern ? pattern->GetDesignElementIndex(p) : -1; };
    ar << Int(index(m_pEnd1)) << Int(index(m_pEnd2)) << Int(index(m_pTextStart)) << Int(index(m_pTextEnd))
       << Int(m_bTextAcross);
    return 1;
}

// The section never mirrors a grain line.
int CGPGrainLine::WriteRecord(int size, CArchive& ar, int) {
    WriteRecordTypeCode(ar);
    auto at = [size](const CGDPoint* p) { return p ? p->GetPosition(size) : CPoint(); };
    const bool textLine = m_pTextStart && m_pTextEnd;
    ar << Int(textLine ? 4 : 2) << at(m_pEnd1) << at(m_pEnd2);
    if (textLine) ar << at(m_pTextStart) << at(m_pTextEnd);
    ar << Int(m_bTextAcross);
    return 1;
}

void CGPGrainLine::CopyFrom(const CGPPrimitive& source) {
    const auto* s = dynamic_cast<const CGPGrainLine*>(&source);
    if (!s) return;
    m_bTextAcross = s->m_bTextAcross;
    const CGPattern* from = s->GetPattern();
    auto id = [from](const CGDPoint* p) { return p && from ? from->GetDesignElementIndex(p) : -1; };
    m_nEnd1Id = id(s->m_pEnd1);
    m_nEnd2Id = id(s->m_pEnd2);
    m_nTextStartId = id(s->m_pTextStart);
    m_nTextEndId = id(s->m_pTextEnd);
    m_pEnd1 = m_pEnd2 = m_pTextStart = m_pTextEnd = nullptr;
    SetModified(-1);
}

CGPPrimitive* CGPGrainLine::Clone(const CDesignMap& mapDesign) {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    auto map = [&](CGDPoint* p) { return p && mapDesign ? dynamic_cast<CGDPoint*>(mapDesign(p)) : p; };
    auto clone = std::make_unique<CGPGrainLine>(pattern, map(m_pEnd1), map(m_pEnd2));
    if (m_pTextStart && m_pTextEnd) clone->SetTextLine(map(m_pTextStart), map(m_pTextEnd));
    clone->SetTextAcross(m_bTextAcross);
    return pattern->AddElement(std::move(clone));
}

void CGPGrainLine::Scale(double) { SetModified(-1); }

void CGPGrainLine::ResolveReferences() {
    CGPPrimitive::ResolveReferences();
    // The text runs between both text points or along the line.
    if (!m_pTextStart || !m_pTextEnd) m_pTextStart = m_pTextEnd = nullptr;
}

void CGPGrainLine::ListDesignRefs(CDesignRefSlots& slots) {
    slots.Add(m_pEnd1, m_nEnd1Id).Add(m_pEnd2, m_nEnd2Id).Add(m_pTextStart, m_nTextStartId).Add(m_pTextEnd, m_nTextEndId);
}
