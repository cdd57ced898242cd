// The assistant line's values, references, copies and records.
#include "model/marks/assistant_line.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "geometry/lines.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/marks/hole_text_common.h"
#include "model/marks/notch_shape.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "platform/archive.h"

namespace {

// The notch fields came with this version.
constexpr int kVersionEndNotches = 105;

std::int32_t ReadAssistantInt(CArchive& ar) {
    std::int32_t v = 0;
    ar >> v;
    return v;
}

int DesignNumber(const CGPattern* pattern, const CGDPPrimitive* e) {
    if (!e) return -1;
    return pattern ? pattern->GetDesignElementIndex(e) : e->GetId();
}

// A curve as its index in the element list of the pattern that owns it.
int ElementNumber(const CGPPrimitive* e) {
    return e && e->GetPattern() ? e->GetPattern()->GetElementIndex(e) : -1;
}

}  // namespace

CAssistantLineSettings& AssistantLineSettings() {
    static CAssistantLineSettings settings;
    return settings;
}

CGPAssistantLine::CGPAssistantLine(CGPattern* pattern, CGDPPrimitive* designCurve)
    : CGPPrimitive(pattern, kAssistantLine),
      m_pDesignCurve(designCurve),
      m_aStartNotch(GetSizeCount()),
      m_aEndNotch(GetSizeCount()),
      m_aViewValid(GetSizeCount(), 0),
      m_aViewLine(GetSizeCount()),
      m_aViewMirrorLine(GetSizeCount()),
      m_aViewLines(GetSizeCount()),
      m_aViewMirrorLines(GetSizeCount()) {}

void CGPAssistantLine::SetDesignCurve(CGDPPrimitive* curve) {
    m_pDesignCurve = curve;
    SetModified(-1);
}

void CGPAssistantLine::SetGradeAttachment(const CLineEnd& start, const CLineEnd& end) {
    m_start = start;
    m_end = end;
    SetModified(-1);
}

void CGPAssistantLine::GetGradeAttachment(CLineEnd& start, CLineEnd& end) const {
    start = m_start;
    end = m_end;
}

bool CGPAssistantLine::GetLineParams(CLineEnd& start, CLineEnd& end) const {
    GetGradeAttachment(start, end);
    return true;
}

void CGPAssistantLine::SetLineParams(const CLineEnd& start, const CLineEnd& end) { SetGradeAttachment(start, end); }

void CGPAssistantLine::SetEndNotches(int atStart, int atEnd, int command, int kind, int depth, int width) {
    m_bStartNotch = atStart;
    m_bEndNotch = atEnd;
    m_nNotchCommand = command;
    m_nNotchKind = kind;
    m_nNotchDepth = depth;
    m_nNotchWidth = width;
    SetModified(-1);
}

void CGPAssistantLine::GetEndNotches(int& atStart, int& atEnd, int& command, int& kind, int& depth,
                                     int& width) const {
    atStart = m_bStartNotch;
    atEnd = m_bEndNotch;
    command = m_nNotchCommand;
    kind = m_nNotchKind;
    depth = m_nNotchDepth;
    width = m_nNotchWidth;
}

bool CGPAssistantLine::GetDesignPoints(int size, CPointList& out) {
    out.clear();
    CGDCurve* curve = StructureCurve();
    if (!curve) return m_pDesignCurve && m_pDesignCurve->CalcPoints(size, out);
    // A plain curve is computed afresh; a decorated one is read from its
    // cache, which is its plain polyline too, not the decorated line.
    int mode = 0, variant = 0, amplitude = 0, pitch = 0;
    curve->GetOffsetParams(mode, variant, amplitude, pitch);
    if (mode == 1) return curve->CalcPoints(size, out);
    curve->GetPoints(size, out);
    return true;
}

int CGPAssistantLine::UnitsPerMM() const {
    const CGStyle* style = GetStyle();
    return style ? style->GetUnitsPerMM() : kDefaultUnitsPerMM;
}

bool CGPAssistantLine::Fresh(int size) {
    if (!ValidSize(size)) return false;
    if (IsModified(size)) Recalc(size);
    return true;
}

// ---- Sizes ----

void CGPAssistantLine::InsertSize(int index) {
    CGPPrimitive::InsertSize(index);
    InsertSizeEntry(m_aStartNotch, index, CGPShapePoints());
    InsertSizeEntry(m_aEndNotch, index, CGPShapePoints());
    InsertSizeEntry(m_aViewLine, index, CDPointList());
    InsertSizeEntry(m_aViewMirrorLine, index, CDPointList());
    InsertSizeEntry(m_aViewLines, index, std::vector<CDPointList>());
    InsertSizeEntry(m_aViewMirrorLines, index, std::vector<CDPointList>());
    InsertSizeEntry(m_aViewValid, index, 0);
    m_aViewValid[std::clamp(index, 0, static_cast<int>(m_aViewValid.size()) - 1)] = 0;
}

void CGPAssistantLine::RemoveSize(int index) {
    CGPPrimitive::RemoveSize(index);
    RemoveSizeEntry(m_aStartNotch, index);
    RemoveSizeEntry(m_aEndNotch, index);
    RemoveSizeEntry(m_aViewLine, index);
    RemoveSizeEntry(m_aViewMirrorLine, index);
    RemoveSizeEntry(m_aViewLines, index);
    RemoveSizeEntry(m_aViewMirrorLines, index);
    RemoveSizeEntry(m_aViewValid, index);
}

void CGPAssistantLine::SetModified(int size) {
    CGPPrimitive::SetModified(size);
    if (size == -1) std::fill(m_aViewValid.begin(), m_aViewValid.end(), 0);
    else if (size >= 0 && size < static_cast<int>(m_aViewValid.size())) m_aViewValid[size] = 0;
}

void CGPAssistantLine::SetPlacedModified(int size) {
    if (size == -1) std::fill(m_aViewValid.begin(), m_aViewValid.end(), 0);
    else if (size >= 0 && size < static_cast<int>(m_aViewValid.size())) m_aViewValid[size] = 0;
    CGPPrimitive::SetPlacedModified(size);
}

// ---- References ----

void CGPAssistantLine::ListDesignRefs(CDesignRefSlots& slots) {
    // The structure references among the stored numbers; 1 and 4 are the
    // piece curves the ends lie on.
    slots.Add(m_pDesignCurve, m_nRefIds[0])
        .Add(m_start.refA, m_nRefIds[2])
        .Add(m_start.refB, m_nRefIds[3])
        .Add(m_end.refA, m_nRefIds[5])
        .Add(m_end.refB, m_nRefIds[6]);
}

void CGPAssistantLine::GetDesignRefs(std::vector<CGDPPrimitive*>& out) const {
    out.clear();
    if (m_pDesignCurve) out.push_back(m_pDesignCurve);
    for (CGDPPrimitive* p : {m_start.refA, m_start.refB, m_end.refA, m_end.refB})
        if (p && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
}

bool CGPAssistantLine::RefersToDesign(const CGDPPrimitive* e) const {
    if (!e) return false;
    // Mode 4 counts point A of its end as a reference, mode 8 point B.
    auto endRefers = [e](const CLineEnd& end) {
        return (end.kind == 4 && end.refA == e) || (end.kind == 8 && end.refB == e);
    };
    return e == m_pDesignCurve || endRefers(m_start) || endRefers(m_end);
}

bool CGPAssistantLine::RefersToPattern(const CGPPrimitive* e) const {
    return e && (e == m_start.element || e == m_end.element);
}

void CGPAssistantLine::ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) {
    // A curve that goes away must not stay behind as an end's attachment.
    for (CLineEnd* end : {&m_start, &m_end})
        if (oldElement && end->element == oldElement) end->element = newElement;
}

void CGPAssistantLine::GetPatternRefs(std::vector<CGPPrimitive*>& out) const {
    out.clear();
    for (CGPPrimitive* e : {m_start.element, m_end.element})
        if (e && std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
}

void CGPAssistantLine::ResolveReferences() {
    const CGPattern* p = GetPattern();
    if (!p) return;
    auto design = [p](int n) { return p->GetDesignElementAt(n); };
    m_pDesignCurve = design(m_nRefIds[0]);
    m_start.element = p->GetElementAt(m_nRefIds[1]);
    m_start.refA = design(m_nRefIds[2]);
    m_start.refB = design(m_nRefIds[3]);
    m_end.element = p->GetElementAt(m_nRefIds[4]);
    m_end.refA = design(m_nRefIds[5]);
    m_end.refB = design(m_nRefIds[6]);
    SetModified(-1);
}

// ---- Copies ----

void CGPAssistantLine::CopyFrom(const CGPPrimitive& source) {
    const auto* s = dynamic_cast<const CGPAssistantLine*>(&source);
    if (!s) return;
    const CGPattern* sp = s->GetPattern();
    m_nKind = s->m_nKind;
    m_bTemporary = s->m_bTemporary;
    m_start = {s->m_start.kind, nullptr, nullptr, nullptr};
    m_end = {s->m_end.kind, nullptr, nullptr, nullptr};
    const int ids[7] = {DesignNumber(sp, s->m_pDesignCurve), ElementNumber(s->m_start.element),
                        DesignNumber(sp, s->m_start.refA),   DesignNumber(sp, s->m_start.refB),
                        ElementNumber(s->m_end.element),     DesignNumber(sp, s->m_end.refA),
                        DesignNumber(sp, s->m_end.refB)};
    std::copy(std::begin(ids), std::end(ids), m_nRefIds);
    m_pDesignCurve = nullptr;
    SetEndNotches(s->m_bStartNotch, s->m_bEndNotch, s->m_nNotchCommand, s->m_nNotchKind, s->m_nNotchDepth,
                  s->m_nNotchWidth);
}

CGPPrimitive* CGPAssistantLine::Clone(const CDesignMap& mapDesign) {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    auto map = [&](CGDPPrimitive* e) { return e && mapDesign ? mapDesign(e) : e; };
    auto copy = std::make_unique<CGPAssistantLine>(pattern, map(m_pDesignCurve));
    copy->m_nKind = m_nKind;
    copy->m_bTemporary = m_bTemporary;
    copy->SetGradeAttachment({m_start.kind, m_start.element, map(m_start.refA), map(m_start.refB)},
                             {m_end.kind, m_end.element, map(m_end.refA), map(m_end.refB)});
    copy->SetEndNotches(m_bStartNotch, m_bEndNotch, m_nNotchCommand, m_nNotchKind, m_nNotchDepth, m_nNotchWidth);
    return pattern->AddElement(std::move(copy));
}

void CGPAssistantLine::Scale(double factor) {
    m_nNotchDepth = RoundToInt(m_nNotchDepth * factor);
    m_nNotchWidth = RoundToInt(m_nNotchWidth * factor);
    SetModified(-1);
}

// ---- Records ----

int CGPAssistantLine::Write(CArchive& ar) {
    CGPPrimitive::Write(ar);
    const CGPattern* p = GetPattern();
    const int values[] = {DesignNumber(p, m_pDesignCurve), m_nKind, m_bTemporary, m_start.kind,
                          ElementNumber(m_start.element), DesignNumber(p, m_start.refA), DesignNumber(p, m_start.refB),
                          m_end.kind, ElementNumber(m_end.element), DesignNumber(p, m_end.refA),
                          DesignNumber(p, m_end.refB), m_bStartNotch, m_bEndNotch, m_nNotchCommand, m_nNotchKind,
                          m_nNotchDepth, m_nNotchWidth};
    for (int v : values) ar << std::int32_t(v);
    return 1;
}

int CGPAssistantLine::Read(CArchive& ar) {
    const CGStyle* style = GetStyle();
    const int version = style ? style->GetVersion() : kStyleVersion;
    try {
        m_nRefIds[0] = ReadAssistantInt(ar);
        m_nKind = ReadAssistantInt(ar);
        m_bTemporary = ReadAssistantInt(ar);
        m_start.kind = ReadAssistantInt(ar);
        m_nRefIds[1] = ReadAssistantInt(ar);
        m_nRefIds[2] = ReadAssistantInt(ar);
        m_nRefIds[3] = ReadAssistantInt(ar);
        m_end.kind = ReadAssistantInt(ar);
        for (int i = 4; i < 7; ++i) m_nRefIds[i] = ReadAssistantInt(ar);
        m_bStartNotch = m_bEndNotch = 0;
        if (version >= kVersionEndNotches)
            for (int* v : {&m_bStartNotch, &m_bEndNotch, &m_nNotchCommand, &m_nNotchKind, &m_nNotchDepth,
                           &m_nNotchWidth})
                *v = ReadAssistantInt(ar);
    } catch (const CArchiveException&) {
        return 0;
    }
    SetModified(-1);
    return 1;
}

int CGPAssistantLine::SkipRead(CArchive& ar, int version) {
    try {
        const int count = version >= kVersionEndNotches ? 17 : 11;
        for (int i = 0; i < count; ++i) ReadAssistantInt(ar);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

void CGPAssistantLine::WriteNotch(CArchive& ar, int flag, const CGPShapePoints& shape, int mirror, double a,
                                  double b, double c) const {
    const int written = flag && shape.m_ptBase != shape.m_ptTip ? flag : 0;
    ar << std::int32_t(written);
    if (!written) return;
    const CGPShapePoints out = mirror ? MirrorShape(shape, a, b, c) : shape;
    for (CPoint p : out.Points()) ar << p;
}

int CGPAssistantLine::WriteRecord(int size, CArchive& ar, int mirrored) {
    const bool fresh = Fresh(size);
    WriteRecordTypeCode(ar);
    double a = 0, b = 0, c = 0;
    const int mirror = mirrored && SymmetryAxisCoef(GetPattern(), size, a, b, c) ? 1 : 0;
    const int style = m_pDesignCurve ? m_pDesignCurve->GetLineStyle() : 0;
    for (int v : {style, PenWidth(), m_nKind, m_bTemporary, 0, 0}) ar << std::int32_t(v);
    CPointList line;
    if (m_pDesignCurve) m_pDesignCurve->CalcPoints(size, line);
    if (mirror) MirrorPointList(line, a, b, c, line);
    ar << std::int32_t(line.size());
    for (CPoint p : line) ar << p;
    // The pieces of a motif pen: this line keeps none of its own.
    if (style == 130) ar << std::int32_t(0);
    ar << std::int32_t(0);
    for (int v : {m_nNotchCommand, m_nNotchKind, m_nNotchDepth, m_nNotchWidth}) ar << std::int32_t(v);
    const CGPShapePoints none;
    WriteNotch(ar, m_bStartNotch, fresh ? m_aStartNotch[size] : none, mirror, a, b, c);
    WriteNotch(ar, m_bEndNotch, fresh ? m_aEndNotch[size] : none, mirror, a, b, c);
    return 1;
}
