// The sewing template's record in the design document, the reader that
// passes over it, and its per-size record (written as an internal line so
// that marker programs cut the slot outline).
#include <cstdint>

#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "platform/archive.h"

namespace {

// Version gates of the record.
constexpr int kVersionRoundEnds = 122;
constexpr int kVersionOneStitchLength = 125;
constexpr int kVersionExtensions = 127;
constexpr int kVersionReversed = 128;
constexpr int kVersionStitchLengthList = 129;
constexpr int kVersionMotif = 130;
constexpr int kVersionSlotFlag = 134;
constexpr int kVersionTackSteps = 135;
constexpr int kVersionPresser = 139;

// Older files stored back-tack repetitions as a switch; these counts stand
// for "on" at the start and at the end.
constexpr int kOldStartTackTimes = 2;
constexpr int kOldEndTackTimes = 3;

int GetTemplateInt(CArchive& ar) {
    std::int32_t v = 0;
    ar >> v;
    return v;
}

void PutTemplateInt(CArchive& ar, int v) { ar << std::int32_t(v); }

std::vector<int> GetIntList(CArchive& ar) {
    const int n = ar.ReadCount(4);
    std::vector<int> list(n);
    for (int& v : list) v = GetTemplateInt(ar);
    return list;
}

void PutIntList(CArchive& ar, const std::vector<int>& list) {
    PutTemplateInt(ar, static_cast<int>(list.size()));
    for (int v : list) PutTemplateInt(ar, v);
}

// The fields of the record in stored order, each with the version from which
// the reader takes it; one table serves reading, writing and skipping.
struct Field {
    enum Kind { Int, IntList, StitchLengths, Motif, Word, Double };
    Kind kind;
    int since;
};

template <class Visit>
void VisitFields(CTemplateParams& p, std::uint32_t& reserved, Visit&& visit) {
    visit(Field{Field::Int, kVersionMotif}, &p.mode);
    visit(Field{Field::Int, 0}, &p.slotWidth);
    visit(Field{Field::Int, 0}, &p.startBlank);
    visit(Field{Field::Int, 0}, &p.endBlank);
    visit(Field{Field::Int, kVersionRoundEnds}, &p.roundEnds);
    visit(Field{Field::StitchLengths, kVersionOneStitchLength}, &p.stitchLengths);
    visit(Field{Field::Int, kVersionExtensions}, &p.startExtendMode);
    visit(Field{Field::Int, kVersionExtensions}, &p.endExtendMode);
    visit(Field{Field::IntList, kVersionExtensions}, &p.startExtend);
    visit(Field{Field::IntList, kVersionExtensions}, &p.endExtend);
    visit(Field{Field::Int, kVersionExtensions}, &p.startTackTimes);
    visit(Field{Field::Int, kVersionExtensions}, &p.endTackTimes);
    visit(Field{Field::Int, kVersionExtensions}, &p.startTackStitches);
    visit(Field{Field::Int, kVersionExtensions}, &p.endTackStitches);
    visit(Field{Field::Int, kVersionReversed}, &p.reversed);
    visit(Field{Field::Int, kVersionReversed}, &p.linkIndex);
    visit(Field{Field::Motif, kVersionMotif}, &p.motif);
    visit(Field{Field::Int, kVersionMotif}, &p.slotOffset);
    visit(Field{Field::Int, kVersionMotif}, &p.needle);
    visit(Field{Field::Word, kVersionMotif}, &reserved);
    visit(Field{Field::Int, kVersionMotif}, &p.speed);
    visit(Field{Field::Int, kVersionSlotFlag}, &p.slot);
    visit(Field{Field::Int, kVersionTackSteps}, &p.startTackStep);
    visit(Field{Field::Int, kVersionTackSteps}, &p.endTackStep);
    visit(Field{Field::Int, kVersionPresser}, &p.presserMode);
    visit(Field{Field::Int, kVersionPresser}, &p.presserLength);
    visit(Field{Field::Double, kVersionPresser}, &p.presserAngle);
}

void ReadField(CArchive& ar, const Field& f, void* target, int version) {
    if (version < f.since) return;
    switch (f.kind) {
    case Field::Int: *static_cast<int*>(target) = GetTemplateInt(ar); break;
    case Field::IntList: *static_cast<std::vector<int>*>(target) = GetIntList(ar); break;
    case Field::StitchLengths: {
        auto& list = *static_cast<std::vector<int>*>(target);
        if (version >= kVersionStitchLengthList) list = GetIntList(ar);
        else list = {GetTemplateInt(ar)};
        break;
    }
    case Field::Motif: {
        auto& motif = *static_cast<CPointList*>(target);
        motif.assign(ar.ReadCount(8), CPoint());
        for (CPoint& pt : motif) ar >> pt;
        break;
    }
    case Field::Word: ar >> *static_cast<std::uint32_t*>(target); break;
    case Field::Double: ar >> *static_cast<double*>(target); break;
    }
}

void WriteField(CArchive& ar, const Field& f, const void* source) {
    switch (f.kind) {
    case Field::Int: PutTemplateInt(ar, *static_cast<const int*>(source)); break;
    case Field::IntList:
    case Field::StitchLengths: PutIntList(ar, *static_cast<const std::vector<int>*>(source)); break;
    case Field::Motif: {
        const auto& motif = *static_cast<const CPointList*>(source);
        PutTemplateInt(ar, static_cast<int>(motif.size()));
        for (CPoint pt : motif) ar << pt;
        break;
    }
    case Field::Word: ar << *static_cast<const std::uint32_t*>(source); break;
    case Field::Double: ar << *static_cast<const double*>(source); break;
    }
}

// Reads the fields into p; files before the stitch-length list keep no lengths.
void ReadParams(CArchive& ar, int version, CTemplateParams& p, std::uint32_t& reserved) {
    if (version < kVersionOneStitchLength) p.stitchLengths.clear();
    VisitFields(p, reserved, [&](const Field& f, void* target) { ReadField(ar, f, target, version); });
    if (version >= kVersionExtensions && version < kVersionTackSteps) {
        if (p.startTackTimes > 0) p.startTackTimes = kOldStartTackTimes;
        if (p.endTackTimes > 0) p.endTackTimes = kOldEndTackTimes;
    }
}

}  // namespace

int CGPLaserTemplate::Read(CArchive& ar) {
    const int version = Version();
    try {
        CTemplateParams p = m_p;
        std::uint32_t reserved = m_dwReserved;
        ReadParams(ar, version, p, reserved);
        m_p = std::move(p);
        m_dwReserved = reserved;
        m_segments.clear();
        const int n = ar.ReadCount(CGQuiltSegment::kBytes);
        for (int i = 0; i < n; ++i) {
            m_segments.push_back(std::make_unique<CGQuiltSegment>());
            if (!m_segments.back()->Read(ar)) return 0;
        }
    } catch (const CArchiveException&) {
        return 0;
    }
    SetModified(-1);
    return 1;
}

int CGPLaserTemplate::SkipRead(CArchive& ar, int version) {
    try {
        if (!CGPPrimitive::SkipRead(ar)) return 0;
        CTemplateParams p;
        std::uint32_t reserved = 0;
        ReadParams(ar, version, p, reserved);
        const int n = ar.ReadCount(CGQuiltSegment::kBytes);
        for (int i = 0; i < n; ++i)
            if (!CGQuiltSegment::SkipRead(ar)) return 0;
    } catch (const CArchiveException&) {
        return 0;
    }
    return 1;
}

int CGPLaserTemplate::Write(CArchive& ar) {
    CGPPrimitive::Write(ar);
    VisitFields(m_p, m_dwReserved, [&](const Field& f, const void* source) { WriteField(ar, f, source); });
    PutTemplateInt(ar, static_cast<int>(m_segments.size()));
    for (const auto& s : m_segments) s->Write(ar, GetPattern());
    return 1;
}

int CGPLaserTemplate::WriteRecord(int size, CArchive& ar, int mirrored) {
    CPointList outline;
    if (Fresh(size)) outline = m_cache[size].slot;
    if (!outline.empty()) outline.push_back(outline.front());
    const CGPattern* pattern = GetPattern();
    const bool isMark = m_p.mode == kTemplateCircleMark || m_p.mode == kTemplateSquareMark;
    for (int v : {int(kAssistantLine), 0, 1, isMark ? 0 : 1, 0, 0, 0, static_cast<int>(outline.size())}) PutTemplateInt(ar, v);
    for (CPoint pt : outline) ar << (mirrored && pattern ? pattern->MirrorAboutSymmetryAxis(size, pt) : pt);
    const int upm = Upm();
    for (int v : {0, 0, 2, upm * 5, upm * 3, 0, 0}) PutTemplateInt(ar, v);
    return 1;
}
