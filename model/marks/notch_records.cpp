// The notch's record in the design document stream and its record in the
// per-size output section.
#include "geometry/lines.h"
#include "geometry/polylines.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/style.h"
#include "platform/archive.h"

namespace {

using kvt::Int;

// File versions from which the reversed flag and the one-way flag are stored.
constexpr int kVersionNotchReverse = 101;
constexpr int kVersionNotchOneWay = 108;

// Fields 8 to 20 of a stored notch, read or passed over.
struct NotchTail {
    std::int32_t count = 1, spacing = 0, kind = 0, reverse = 1, oneWay = 0, depth = 0, width = 0;
    double angle = 0;
    std::int32_t command = 0, matchNo = 0, matchX = 0, matchY = 0, onAltLine = 0;

    void Read(CArchive& ar, int version) {
        ar >> count >> spacing >> kind;
        if (version >= kVersionNotchReverse) ar >> reverse;
        if (version >= kVersionNotchOneWay) ar >> oneWay;
        ar >> depth >> width >> angle >> command >> matchNo >> matchX >> matchY >> onAltLine;
    }
};

// Fields 5 to 7: the per-size distances and proportions.
void ReadValues(CArchive& ar, std::vector<int>& distances, std::vector<double>& ratios) {
    const int n = ar.ReadCount(4 + 8);
    distances.assign(n, 0);
    ratios.assign(n, 0.0);
    for (int& d : distances) ar >> d;
    for (double& r : ratios) ar >> r;
}

}  // namespace

int CGPNotchBase::Read(CArchive& ar) {
    if (!CGPPrimitive::Read(ar)) return 0;
    try {
        std::int32_t mode = 0;
        ar >> m_nCurveId >> m_nPoint1Id >> m_nPoint2Id >> mode;
        std::vector<int> distances;
        std::vector<double> ratios;
        ReadValues(ar, distances, ratios);
        NotchTail t;
        t.Read(ar, StyleVersion());
        // Every per-size array holds one entry per size of the style.
        if (static_cast<int>(distances.size()) != GetSizeCount()) return 0;
        m_nPlaceMode = mode;
        m_aDistance = std::move(distances);
        m_aRatio = std::move(ratios);
        m_nCount = t.count;
        m_nSpacing = t.spacing;
        m_nKind = t.kind;
        m_bReverse = t.reverse;
        m_bOneWay = t.oneWay;
        m_nDepth = t.depth;
        m_nWidth = t.width;
        m_dAngle = t.angle;
        m_nCommand = t.command;
        m_nMatchNo = t.matchNo;
        m_bMatchX = t.matchX;
        m_bMatchY = t.matchY;
        m_bOnAltLine = t.onAltLine;
        SetModified(-1);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPNotchBase::SkipRead(CArchive& ar, int version) {
    if (!CGPPrimitive::SkipRead(ar)) return 0;
    try {
        std::int32_t v = 0;
        ar >> v >> v >> v >> v;
        std::vector<int> distances;
        std::vector<double> ratios;
        ReadValues(ar, distances, ratios);
        NotchTail t;
        t.Read(ar, version);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPNotchBase::Write(CArchive& ar) {
    CGPPrimitive::Write(ar);
    const CGPattern* pattern = GetPattern();
    auto designIndex = [&](const CGDPoint* p) { return p && pattern ? pattern->GetDesignElementIndex(p) : -1; };
    ar << Int(m_pCurve && pattern ? pattern->GetElementIndex(m_pCurve) : -1) << Int(designIndex(m_pPoint1))
       << Int(designIndex(m_pPoint2)) << Int(m_nPlaceMode) << Int(static_cast<int>(m_aDistance.size()));
    for (int d : m_aDistance) ar << Int(d);
    for (double r : m_aRatio) ar << r;
    ar << Int(m_nCount) << Int(m_nSpacing) << Int(m_nKind) << Int(m_bReverse) << Int(m_bOneWay) << Int(m_nDepth)
       << Int(m_nWidth) << m_dAngle << Int(m_nCommand) << Int(m_nMatchNo) << Int(m_bMatchX) << Int(m_bMatchY)
       << Int(m_bOnAltLine);
    return 1;
}

void CGPNotchBase::WriteMarkList(CArchive& ar, const CShapePointsList& marks, int size, int mirrored) const {
    if (!mirrored) {
        ar << Int(static_cast<int>(marks.size()));
        for (const CGPShapePoints& m : marks) ar << m.m_ptBase << m.m_ptTip;
        return;
    }
    // The other half of a symmetric piece: a mark that the axis maps onto
    // itself (both ends within 1 mm) is already there.
    const CGPattern* pattern = GetPattern();
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    if (pattern) pattern->GetSymmetryAxis(a1, a2);
    double a = 0, b = 0, c = 0;
    if (a1 && a2) CalcLineCoef(a1->GetPosition(size), a2->GetPosition(size), a, b, c);
    const CGStyle* style = GetStyle();
    const int upm = style ? style->GetUnitsPerMM() : 1;
    std::vector<std::pair<CPoint, CPoint>> kept;
    for (const CGPShapePoints& m : marks) {
        const CPoint base = a1 && a2 ? MirrorPoint(m.m_ptBase.x, m.m_ptBase.y, a, b, c) : m.m_ptBase;
        const CPoint tip = a1 && a2 ? MirrorPoint(m.m_ptTip.x, m.m_ptTip.y, a, b, c) : m.m_ptTip;
        if (Distance(base, m.m_ptBase) > upm || Distance(tip, m.m_ptTip) > upm) kept.emplace_back(base, tip);
    }
    ar << Int(static_cast<int>(kept.size()));
    for (const auto& [base, tip] : kept) ar << base << tip;
}

int CGPNotchBase::WriteRecord(int size, CArchive& ar, int mirrored) {
    if (!ValidSize(size)) return 0;
    if (IsModified(size)) Recalc(size);
    WriteRecordTypeCode(ar);
    CGPCurve* curve = Curve();
    const int number = !curve ? -1 : mirrored ? curve->GetMirrorExportNumber() : curve->GetExportNumber();
    ar << Int(number) << Int(m_nKind) << Int(m_nWidth) << Int(m_nCommand) << Int(m_nMatchNo) << Int(m_bMatchX)
       << Int(m_bMatchY);
    const CShapePointsList none;
    const CShapePointsList* first = &m_aMarks[size];
    const CShapePointsList* second = &none;
    if (curve && curve->HasPartner()) {
        // The marks go with the line of the pair that plays the net line.
        if ((curve->GetSeamOutside() != 0) != (curve->IsPartnerFlagClear() != 0)) std::swap(first, second);
    } else if (curve && curve->GetSeamInfo()) {
        second = &m_aCutMarks[size];
        if (curve->GetSeamOutside()) std::swap(first, second);
    }
    WriteMarkList(ar, *first, size, mirrored);
    WriteMarkList(ar, *second, size, mirrored);
    return 1;
}
