#include "model/marks/drill_hole.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/marks/hole_text_common.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/archive.h"

namespace {

// Records of five ints came before per-size groups were stored.
constexpr int kDrillVersionPerSizeHoles = 106;

// The square a hole covers; one unit wider than the radius on the right and
// bottom, as every point rectangle, so that a hole of radius 0 still covers
// its centre.
CRect HoleRect(CPoint c, int r) { return {SatSub(c.x, r), SatSub(c.y, r), SatAdd(c.x, SatAdd(r, 1)), SatAdd(c.y, SatAdd(r, 1))}; }

}  // namespace

int CLineStyleRec::Read(CArchive& ar) {
    try {
        std::int32_t v[5] = {};
        for (std::int32_t& x : v) ar >> x;
        *this = {v[0], v[1], v[2], v[3], v[4]};
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CLineStyleRec::Write(CArchive& ar) const {
    for (int v : {m_nOperation, m_nRadius, m_nMatchNo, m_bMatchX, m_bMatchY}) ar << std::int32_t(v);
    return 1;
}

int CLineStyleRec::SkipRead(CArchive& ar) {
    CLineStyleRec scratch;
    return scratch.Read(ar);
}

CGPDrill::CGPDrill(CGPattern* pattern) : CGPHoleMark(pattern, kDrill), m_aHoles(GetSizeCount()) {}

CGPDrill::CGPDrill(CGPattern* pattern, CGDPPrimitive* anchor, const CLineStyleRec& hole) : CGPDrill(pattern) {
    SetSingle(anchor, hole);
}

void CGPDrill::SetSingle(CGDPPrimitive* anchor, const CLineStyleRec& hole) {
    m_layout.SetSingle(anchor);
    m_hole = hole;
    SetModified(-1);
}

void CGPDrill::SetFromStart(CGDPPrimitive* curve, const std::vector<int>& groupCounts, CGDPoint* startPoint,
                            int forward, const std::vector<int>& startOffsets,
                            const std::vector<std::vector<int>>& gaps, int perGroup, const std::vector<int>& spacing,
                            const CLineStyleRec& hole) {
    m_layout.SetAll(curve, 1, groupCounts, startPoint, forward, startOffsets, nullptr, {}, 1, 1, perGroup, spacing,
                    gaps);
    m_hole = hole;
    SetModified(-1);
}

void CGPDrill::SetBetween(CGDPPrimitive* curve, const std::vector<int>& groupCounts, CGDPoint* startPoint,
                          const std::vector<int>& startOffsets, CGDPoint* endPoint,
                          const std::vector<int>& endOffsets, int showFirst, int showLast, int perGroup,
                          const std::vector<int>& spacing, const CLineStyleRec& hole) {
    m_layout.SetAll(curve, 0, groupCounts, startPoint, 1, startOffsets, endPoint, endOffsets, showFirst, showLast,
                    perGroup, spacing, {});
    m_hole = hole;
    SetModified(-1);
}

void CGPDrill::SetData(const CHoleLayout& layout, const CLineStyleRec& hole) {
    SetLayout(layout);
    m_hole = hole;
    SetModified(-1);
}

void CGPDrill::GetData(CHoleLayout& layout, CLineStyleRec& hole) const {
    layout = m_layout;
    hole = m_hole;
}

void CGPDrill::SetHoleParams(const CLineStyleRec& hole) {
    m_hole = hole;
    SetModified(-1);
}

int CGPDrill::GetHoleCount(int size) const { return ValidSize(size) ? static_cast<int>(m_aHoles[size].size()) : 0; }

int CGPDrill::GetHole(int size, int index, CPoint& centre, CLineStyleRec& hole) {
    if (!Fresh(size)) return 0;
    if (index < 0 || index >= static_cast<int>(m_aHoles[size].size())) return 0;
    centre = m_aHoles[size][index];
    hole = m_hole;
    return 1;
}

void CGPDrill::InsertCache(int index) { InsertSizeEntry(m_aHoles, index, CPointList()); }

void CGPDrill::RemoveCache(int index) { RemoveSizeEntry(m_aHoles, index); }

void CGPDrill::Recalc(int size) {
    if (!ValidSize(size)) return;
    m_aHoles[size] = m_layout.Positions(size, UnitsPerMM(), CHoleLayout::kDrillRule);
    CRect rect;
    for (CPoint c : m_aHoles[size]) rect |= HoleRect(c, m_hole.m_nRadius);
    m_rects[size] = rect;
    m_modified[size] = 0;
}

bool CGPDrill::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!Fresh(size)) return false;
    double best = tolerance + 1.0;
    if (m_rects[size].PtInRect(p)) {
        for (CPoint c : m_aHoles[size]) {
            double e = 0.0;
            DistanceD(p, c, e);
            const double ring = std::abs(e - m_hole.m_nRadius);
            if (e < best) {
                best = e;
                hit = c;
            } else if (ring < best) {
                best = ring;
                hit = c;
            }
        }
    }
    if (best > tolerance) return false;
    distance = best;
    return true;
}

int CGPDrill::Read(CArchive& ar) {
    const int sizes = GetSizeCount();
    try {
        m_layout.ReadIds(ar);
        if (Version() < kDrillVersionPerSizeHoles) {
            const int groups = m_layout.ReadOldValues(ar, sizes);
            if (!CHoleLayout::HoldsRecords(ar, groups, CLineStyleRec::kBytes)) return 0;
            for (int i = 0; i < groups; ++i) {
                CLineStyleRec hole;
                if (!hole.Read(ar)) return 0;
                if (i == 0) m_hole = hole;
            }
        } else {
            m_layout.ReadHeadRest(ar);
            if (!m_hole.Read(ar)) return 0;
            m_layout.ReadSizes(ar, sizes);
        }
    } catch (const CArchiveException&) {
        return 0;
    }
    m_aHoles.assign(sizes, CPointList());
    SetModified(-1);
    return 1;
}

int CGPDrill::SkipRead(CArchive& ar, int version, int sizeCount) {
    try {
        CHoleLayout layout(0);
        layout.ReadIds(ar);
        if (version < kDrillVersionPerSizeHoles) {
            const int groups = layout.ReadOldValues(ar, 0);
            if (!CHoleLayout::HoldsRecords(ar, groups, CLineStyleRec::kBytes)) return 0;
            for (int i = 0; i < groups; ++i)
                if (!CLineStyleRec::SkipRead(ar)) return 0;
            return 1;
        }
        layout.ReadHeadRest(ar);
        if (!CLineStyleRec::SkipRead(ar)) return 0;
        CHoleLayout::SkipSizes(ar, sizeCount);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPDrill::Write(CArchive& ar) {
    CGPPrimitive::Write(ar);
    m_layout.WriteHead(ar, GetPattern());
    m_hole.Write(ar);
    m_layout.WriteSizes(ar);
    return 1;
}

int CGPDrill::WriteRecord(int size, CArchive& ar, int mirrored) {
    WriteRecordTypeCode(ar);
    const CPointList none;
    const CPointList& holes = Fresh(size) ? m_aHoles[size] : none;
    ar << std::int32_t(holes.size());
    for (CPoint c : holes) {
        ar << (mirrored && GetPattern() ? GetPattern()->MirrorAboutSymmetryAxis(size, c) : c);
        m_hole.Write(ar);
    }
    return 1;
}

void CGPDrill::CopyFrom(const CGPPrimitive& source) {
    const auto* s = dynamic_cast<const CGPDrill*>(&source);
    if (!s) return;
    m_layout.CopyNumbered(s->m_layout, s->GetPattern());
    m_hole = s->m_hole;
    SetModified(-1);
}

CGPPrimitive* CGPDrill::Clone(const CDesignMap& mapDesign) {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    auto copy = std::make_unique<CGPDrill>(pattern);
    copy->SetData(MappedLayout(mapDesign), m_hole);
    return pattern->AddElement(std::move(copy));
}

void CGPDrill::Scale(double factor) {
    m_layout.Scale(factor);
    m_hole.m_nRadius = RoundToInt(factor * m_hole.m_nRadius);
    SetModified(-1);
}

