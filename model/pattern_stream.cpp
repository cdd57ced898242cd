// The pattern record of the design document stream: writing the newest
// layout, reading every older one, and passing over it for the file search.
#include <unordered_map>

#include "geometry/units.h"
#include "model/element_registry.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/stream_framing.h"
#include "model/style.h"
#include "platform/archive.h"

namespace {

constexpr std::size_t kGradePointMinBytes = 4 + 4 + 4 + 8;
constexpr std::size_t kLineGradeMinBytes = 4 + 4 + 4;

using kvt::Int;

int ElementNumberOf(const CGDPPrimitive* e) { return e ? e->GetId() : -1; }

void WritePlacementSlot(CArchive& ar, int stored, int inWorkArea, CPoint offset, CPoint centre, double angle) {
    ar << Int(stored) << Int(inWorkArea) << offset << centre << angle;
}

// Reads the piece element's leading codes and builds it; null for a code
// or subtype the program does not know.
std::unique_ptr<CGPPrimitive> ReadPieceElementHead(CArchive& ar, CGPattern* pattern, int& code, int& subtype) {
    std::int32_t value = 0;
    subtype = kAnySubtype;
    ar >> code;
    if (PieceCodeHasSubtype(code)) ar >> subtype;
    if (PieceCodeHasValue(code)) ar >> value;
    return MakePieceElement(pattern, code, subtype, value);
}

}  // namespace

// ---- Writing ----

void CGPattern::WriteHead(CArchive& ar) {
    ar << Int(m_number) << m_name << m_description << m_code << m_xRatio << m_yRatio << Int(m_fold)
       << Int(m_grainDirection) << Int(m_allowFlip) << Int(m_positioning) << m_maxTilt << Int(m_knifeLoss)
       << Int(m_mirrored);
    ar << Int(static_cast<int>(m_materials.size()));
    for (const CPatternMaterial& m : m_materials) {
        ar << m.name << Int(static_cast<int>(m.pieceCounts.size()));
        for (int c : m.pieceCounts) ar << Int(c);
        ar << Int(static_cast<int>(m.secondCounts.size()));
        for (int c : m.secondCounts) ar << Int(c);
    }
}

int CGPattern::WriteHeader(CArchive& ar) {
    WriteHead(ar);
    ar << Int(GetDesignElementCount());
    for (size_t i = 0; i < m_designElements.size(); ++i) {
        WriteFrameStart(ar, static_cast<int>(i));
        m_designElements[i]->Write(ar);
        WriteFrameEnd(ar);
    }
    ar << Int(GetElementCount());
    std::unordered_map<const CGPPrimitive*, int> position;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        m_elements[i]->Write(ar);
        position[m_elements[i].get()] = static_cast<int>(i);
    }
    for (const auto& list : m_sizeLists) {
        ar << Int(static_cast<int>(list.size()));
        for (const CGPPrimitive* e : list) ar << Int(position.count(e) ? position[e] : -1);
    }
    ar << Int(GetGradePointCount());
    for (const auto& g : m_gradePoints) g->Write(ar);
    ar << Int(GetLineGradeCount());
    for (const auto& g : m_lineGrades) g->Write(ar);
    for (size_t i = 0; i < m_mtm.size(); ++i) m_mtm[i]->SetNumber(static_cast<int>(i));
    ar << Int(GetMTMCount());
    for (const auto& m : m_mtm) m->Write(ar);
    ar << Int(m_alignMode);
    for (const CGDPPrimitive* e : {m_alignRef1, m_alignRef2, static_cast<CGDPPrimitive*>(m_alignPoint1),
                                   static_cast<CGDPPrimitive*>(m_alignPoint2), m_gradeReferenceLine,
                                   static_cast<CGDPPrimitive*>(m_axis1), static_cast<CGDPPrimitive*>(m_axis2)})
        ar << Int(ElementNumberOf(e));
    ar << Int(m_linkedTwin) << Int(m_partner && m_style ? m_style->GetPatternIndex(m_partner) : -1)
       << Int(m_shadowShown);
    ar << Int(m_inWorkArea) << m_offset << m_centre << m_angle;
    for (const PlacementMemory& m : m_memory) WritePlacementSlot(ar, m.stored, m.inWorkArea, m.offset, m.centre, m.angle);
    ar << Int(m_unfolded) << Int(m_markShown) << Int(m_markSize);
    return 1;
}

// ---- Reading ----

void CGPattern::DiscardDefaultAlignmentPoints() {
    for (CGDPoint** field : {&m_alignPoint1, &m_alignPoint2}) {
        const int at = FindDesignElement(*field);
        if (at >= 0) m_designElements.erase(m_designElements.begin() + at);
        *field = nullptr;
    }
}

int CGPattern::ReadHead(CArchive& ar, int version, int sizeCount) {
    if (version >= kvt::kVersionPatternNumber) ar >> m_number;
    ar >> m_name >> m_description;
    if (version == kvt::kVersionFraming) ar >> m_number;
    else ar >> m_code;
    ar >> m_xRatio >> m_yRatio >> m_fold >> m_grainDirection >> m_allowFlip >> m_positioning >> m_maxTilt
       >> m_knifeLoss >> m_mirrored;
    m_materials.clear();
    const int count = ar.ReadCount(1 + 4);
    for (int i = 0; i < count; ++i) {
        CPatternMaterial m;
        std::int32_t n = 0;
        ar >> m.name >> n;
        if (n != sizeCount) return 0;
        m.pieceCounts.resize(n);
        for (int& c : m.pieceCounts) ar >> c;
        if (version >= kvt::kVersionSecondCounts) {
            ar >> n;
            if (n != sizeCount) return 0;
            m.secondCounts.resize(n);
            for (int& c : m.secondCounts) ar >> c;
        } else {
            m.secondCounts.resize(m.pieceCounts.size());
            for (size_t k = 0; k < m.pieceCounts.size(); ++k) m.secondCounts[k] = RoundToInt(m.pieceCounts[k] / 2.0);
        }
        m_materials.push_back(std::move(m));
    }
    return 1;
}

int CGPattern::ReadDesignList(CArchive& ar, int version) {
    const int count = ar.ReadCount(FramedRecordMinBytes(version));
    m_designElements.clear();
    std::vector<CGDPPrimitive*> index(count, nullptr);
    int ok = 1;
    for (int i = 0; i < count && ok; ++i) {
        SkipFrameStart(ar, version);
        std::int32_t code = 0;
        ar >> code;
        std::unique_ptr<CGDPPrimitive> e = code == kDesignPoint || code == kDesignCurve
            ? MakeDesignElement(this, code) : nullptr;
        if (!e) {
            ok = 0;
            break;
        }
        ok = e->Read(ar);
        index[i] = e.get();
        m_designElements.push_back(std::move(e));
        SkipFrameEnd(ar, version);
    }
    SetElementIndexArray(std::move(index));
    if (!ok) return 0;
    for (const auto& e : m_designElements) e->ResolveNumbers();
    return 1;
}

int CGPattern::ReadPieceList(CArchive& ar) {
    m_elements.clear();
    const int count = ar.ReadCount(4);
    for (int i = 0; i < count; ++i) {
        int code = 0, subtype = 0;
        std::unique_ptr<CGPPrimitive> e = ReadPieceElementHead(ar, this, code, subtype);
        if (!e) return 0;
        const int ok = e->Read(ar);
        m_elements.push_back(std::move(e));
        if (!ok) return 0;
    }
    return 1;
}

int CGPattern::ReadSizeLists(CArchive& ar) {
    for (auto& list : m_sizeLists) {
        list.clear();
        const int count = ar.ReadCount(4);
        for (int k = 0; k < count; ++k) {
            std::int32_t at = 0;
            ar >> at;
            CGPPrimitive* e = GetElementAt(at);
            if (!e) return 0;
            list.push_back(e);
        }
    }
    return 1;
}

int CGPattern::ReadGradeRecords(CArchive& ar) {
    m_gradePoints.clear();
    int count = ar.ReadCount(kGradePointMinBytes);
    for (int i = 0; i < count; ++i) {
        m_gradePoints.push_back(std::make_unique<CGGradePoint>(this));
        if (!m_gradePoints.back()->Read(ar)) return 0;
    }
    m_lineGrades.clear();
    count = ar.ReadCount(kLineGradeMinBytes);
    for (int i = 0; i < count; ++i) {
        m_lineGrades.push_back(std::make_unique<CGLineGrade>(this));
        if (!m_lineGrades.back()->Read(ar)) return 0;
    }
    return 1;
}

int CGPattern::ReadMTMList(CArchive& ar) {
    const int count = ar.ReadCount(4);
    for (int i = 0; i < count; ++i) {
        std::int32_t kind = 0;
        ar >> kind;
        std::unique_ptr<CGMTMPrimitive> m = MakeMTMObject(this, kind);
        if (!m) return 0;
        CGMTMPrimitive* raw = m.get();
        m_mtm.push_back(std::move(m));
        if (!raw->Read(ar)) return 0;
    }
    return 1;
}

void CGPattern::ReadReferences(CArchive& ar, int version, bool keep) {
    ar >> m_alignMode;
    auto point = [](CGDPPrimitive* e) { return dynamic_cast<CGDPoint*>(e); };
    CGDPPrimitive* refs[7] = {};
    for (int i = 0; i < 7; ++i) {
        // The grade reference line came with the framing version.
        if (i == 4 && version < kvt::kVersionFraming) continue;
        std::int32_t n = -1;
        ar >> n;
        if (keep && n >= 0) refs[i] = GetDesignElementAt(n);
    }
    m_alignRef1 = refs[0];
    m_alignRef2 = refs[1];
    m_alignPoint1 = point(refs[2]);
    m_alignPoint2 = point(refs[3]);
    m_gradeReferenceLine = refs[4];
    m_axis1 = point(refs[5]);
    m_axis2 = point(refs[6]);
}

void CGPattern::ReadPlacementFields(CArchive& ar, int version) {
    ar >> m_linkedTwin >> m_twinIndex >> m_shadowShown >> m_inWorkArea >> m_offset >> m_centre >> m_angle;
    for (PlacementMemory& m : m_memory) ar >> m.stored >> m.inWorkArea >> m.offset >> m.centre >> m.angle;
    if (version >= kvt::kVersionSymmetryDisplay) ar >> m_unfolded >> m_markShown >> m_markSize;
}

void CGPattern::AddMissingAlignmentPoints() {
    const int span = 2000 * (m_style ? m_style->GetUnitsPerMM() : 0);
    for (auto [field, y] : {std::pair{&m_alignPoint1, 0}, std::pair{&m_alignPoint2, span}}) {
        if (*field) continue;
        auto p = std::make_unique<CGDPoint>(this, 0, 0);
        p->SetPosition(-1, 0, y);
        *field = p.get();
        m_designElements.push_back(std::move(p));
    }
}

int CGPattern::ReadBody(CArchive& ar) {
    const int version = m_style->GetVersion();
    // A pattern read alone (the clipboard) keeps to the drawing range too.
    if (ar.GetPointLimit() == 0) ar.SetPointLimit(kvt::CoordinateLimit(m_style->GetUnitsPerMM()));
    if (!ReadHead(ar, version, m_style->GetSizeCount())) return 0;
    if (!ReadDesignList(ar, version)) return 0;
    if (!ReadPieceList(ar) || !ReadSizeLists(ar) || !ReadGradeRecords(ar)) return 0;
    if (version >= kvt::kVersionMTM && !ReadMTMList(ar)) return 0;
    ReadReferences(ar, version, true);
    ReadPlacementFields(ar, version);
    AddMissingAlignmentPoints();
    return 1;
}

int CGPattern::Read(CArchive& ar) {
    if (!m_style) return 0;
    DiscardDefaultAlignmentPoints();
    int ok = 0;
    try {
        ok = ReadBody(ar);
    } catch (const CArchiveException&) {
        ok = 0;
    }
    ClearElementIndexArray();
    return ok;
}

// ---- Passing over a record ----

int CGPattern::SkipBody(CArchive& ar, int version, int sizeCount) {
    if (!ReadHead(ar, version, sizeCount)) return 0;
    const CStreamContext context{version, sizeCount};
    int count = ar.ReadCount(FramedRecordMinBytes(version));
    for (int i = 0; i < count; ++i) {
        SkipFrameStart(ar, version);
        std::int32_t code = 0;
        ar >> code;
        const CDesignKind* kind = code == kDesignPoint || code == kDesignCurve ? FindDesignKind(code) : nullptr;
        if (!kind || !kind->skip || !kind->skip(ar, context)) return 0;
        SkipFrameEnd(ar, version);
    }
    count = ar.ReadCount(4);
    for (int i = 0; i < count; ++i) {
        std::int32_t code = 0, subtype = kAnySubtype, value = 0;
        ar >> code;
        if (PieceCodeHasSubtype(code)) ar >> subtype;
        if (PieceCodeHasValue(code)) ar >> value;
        const CPieceKind* kind = FindPieceKind(code, subtype);
        if (!kind || !kind->skip || !kind->skip(ar, context)) return 0;
    }
    for (int s = 0; s < sizeCount; ++s) {
        const int n = ar.ReadCount(4);
        std::int32_t at = 0;
        for (int k = 0; k < n; ++k) ar >> at;
    }
    count = ar.ReadCount(kGradePointMinBytes);
    for (int i = 0; i < count; ++i)
        if (!CGGradePoint::SkipRead(ar)) return 0;
    m_lineGrades.clear();
    count = ar.ReadCount(kLineGradeMinBytes);
    for (int i = 0; i < count; ++i)
        if (!CGLineGrade::SkipRead(ar)) return 0;
    if (version >= kvt::kVersionMTM) {
        count = ar.ReadCount(4);
        for (int i = 0; i < count; ++i) {
            std::int32_t k = 0;
            ar >> k;
            const CMTMKind* kind = FindMTMKind(k);
            if (!kind || !kind->skip || !kind->skip(ar, context)) return 0;
        }
    }
    ReadReferences(ar, version, false);
    ReadPlacementFields(ar, version);
    return 1;
}

int CGPattern::ReadSummary(CArchive& ar) {
    if (!m_style) return 0;
    try {
        return SkipBody(ar, m_style->GetVersion(), m_style->GetSizeCount());
    } catch (const CArchiveException&) {
        return 0;
    }
}

CGLineGrade* CGPattern::GetLineGradeAt(int i) const {
    return i >= 0 && i < GetLineGradeCount() ? m_lineGrades[i].get() : nullptr;
}

CGGradePoint* CGPattern::GetGradePointAt(int i) const {
    return i >= 0 && i < GetGradePointCount() ? m_gradePoints[i].get() : nullptr;
}
