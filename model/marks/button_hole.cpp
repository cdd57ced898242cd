#include "model/marks/button_hole.h"

#include <cstdint>
#include <memory>

#include "geometry/circles.h"
#include "geometry/locate.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/marks/hole_text_common.h"
#include "model/pattern.h"
#include "platform/archive.h"

namespace {

// Shape records came before per-size groups were stored.
constexpr int kVersionPerSizeHoles = 106;
constexpr int kShapeBytes = 32;

// The curve's direction at p as degrees to add to the template's angle:
// the angle is counted the other way round than the kernel's directions.
double LineAngle(int upm, const CPointList& curve, CPoint p) {
    CPoint q;
    PointAtDistanceExtrapolated(upm, curve, p, upm, &q);
    double a = -GetAngle(p, q);
    while (a > kAngleTwoPi) a -= kAngleTwoPi;
    while (a < 0) a += kAngleTwoPi;
    return a / kAnglePi * 180.0;
}

}  // namespace

CGPButtonHole::CGPButtonHole(CGPattern* pattern) : CGPHoleMark(pattern, kButtonHole), m_aShapes(GetSizeCount()) {}

CGPButtonHole::CGPButtonHole(CGPattern* pattern, CGDPPrimitive* anchor, const CGPButtonHoleShape& shape)
    : CGPButtonHole(pattern) {
    SetSingle(anchor, shape);
}

void CGPButtonHole::SetSingle(CGDPPrimitive* anchor, const CGPButtonHoleShape& shape) {
    m_layout.SetSingle(anchor);
    m_shape = shape;
    SetModified(-1);
}

void CGPButtonHole::SetFromStart(CGDPPrimitive* curve, const std::vector<int>& groupCounts, CGDPoint* startPoint,
                                 int forward, const std::vector<int>& startOffsets,
                                 const std::vector<std::vector<int>>& gaps, int perGroup,
                                 const std::vector<int>& spacing, const CGPButtonHoleShape& shape) {
    m_layout.SetAll(curve, 1, groupCounts, startPoint, forward, startOffsets, nullptr, {}, 1, 1, perGroup, spacing,
                    gaps);
    m_shape = shape;
    SetModified(-1);
}

void CGPButtonHole::SetBetween(CGDPPrimitive* curve, const std::vector<int>& groupCounts, CGDPoint* startPoint,
                               const std::vector<int>& startOffsets, CGDPoint* endPoint,
                               const std::vector<int>& endOffsets, int showFirst, int showLast, int perGroup,
                               const std::vector<int>& spacing, const CGPButtonHoleShape& shape) {
    m_layout.SetAll(curve, 0, groupCounts, startPoint, 1, startOffsets, endPoint, endOffsets, showFirst, showLast,
                    perGroup, spacing, {});
    m_shape = shape;
    SetModified(-1);
}

void CGPButtonHole::SetData(const CHoleLayout& layout, const CGPButtonHoleShape& shape) {
    SetLayout(layout);
    m_shape = shape;
    SetModified(-1);
}

void CGPButtonHole::GetData(CHoleLayout& layout, CGPButtonHoleShape& shape) const {
    layout = m_layout;
    shape = m_shape;
}

void CGPButtonHole::SetOption(int angleToLine) {
    m_bAngleToLine = angleToLine;
    SetModified(-1);
}

void CGPButtonHole::SetShape(const CGPButtonHoleShape& shape) {
    m_shape = shape;
    SetModified(-1);
}

int CGPButtonHole::GetHoleCount(int size) const {
    return ValidSize(size) ? static_cast<int>(m_aShapes[size].size()) : 0;
}

int CGPButtonHole::GetHole(int size, int index, CGPButtonHoleShape& out) {
    if (!Fresh(size) || index < 0 || index >= static_cast<int>(m_aShapes[size].size())) return 0;
    out = m_aShapes[size][index];
    return 1;
}

int CGPButtonHole::GetHoles(int size, std::vector<CGPButtonHoleShape>& out) {
    out.clear();
    if (Fresh(size)) out = m_aShapes[size];
    return 1;
}

void CGPButtonHole::InsertCache(int index) { InsertSizeEntry(m_aShapes, index, std::vector<CGPButtonHoleShape>()); }

void CGPButtonHole::RemoveCache(int index) { RemoveSizeEntry(m_aShapes, index); }

void CGPButtonHole::Recalc(int size) {
    if (!ValidSize(size)) return;
    const int upm = UnitsPerMM();
    const CPointList positions = m_layout.Positions(size, upm, CHoleLayout::kButtonHoleRule);
    const bool turn = m_bAngleToLine && m_layout.m_pAnchor && m_layout.m_pAnchor->GetType() == kDesignCurve;
    const CPointList curve = turn ? m_layout.AnchorPolyline(size) : CPointList();
    std::vector<CGPButtonHoleShape> shapes;
    CRect rect;
    for (CPoint p : positions) {
        CGPButtonHoleShape shape = m_shape;
        if (turn) shape.m_dAngle += LineAngle(upm, curve, p);
        shape.m_bStale = 1;
        shape.CalcPoints(p);
        rect |= shape.GetBoundRect();
        shapes.push_back(shape);
    }
    m_aShapes[size] = std::move(shapes);
    m_rects[size] = rect;
    m_modified[size] = 0;
}

bool CGPButtonHole::HitTestPoint(int size, CPoint p, double tolerance, CPoint& hit, double& distance) {
    if (!Fresh(size)) return false;
    double best = tolerance + 1.0;
    if (m_rects[size].PtInRect(p)) {
        for (const CGPButtonHoleShape& shape : m_aShapes[size]) {
            double d = 0.0;
            if (shape.HitTest(p, tolerance, d) && d < best) best = d;
        }
    }
    if (best > tolerance) return false;
    hit = p;
    distance = best;
    return true;
}

int CGPButtonHole::Read(CArchive& ar) {
    const int sizes = GetSizeCount();
    try {
        m_layout.ReadIds(ar);
        if (Version() < kVersionPerSizeHoles) {
            const int groups = m_layout.ReadOldValues(ar, sizes);
            std::int32_t option = 0;
            ar >> option;
            m_bAngleToLine = option;
            if (!CHoleLayout::HoldsRecords(ar, groups, kShapeBytes)) return 0;
            for (int i = 0; i < groups; ++i) {
                CGPButtonHoleShape shape;
                if (!shape.Read(ar)) return 0;
                if (i == 0) m_shape = shape;
            }
        } else {
            m_layout.ReadHeadRest(ar);
            if (!m_shape.Read(ar)) return 0;
            m_layout.ReadSizes(ar, sizes);
            std::int32_t option = 0;
            ar >> option;
            m_bAngleToLine = option;
        }
    } catch (const CArchiveException&) {
        return 0;
    }
    m_aShapes.assign(sizes, {});
    SetModified(-1);
    return 1;
}

int CGPButtonHole::SkipRead(CArchive& ar, int version, int sizeCount) {
    try {
        CHoleLayout layout(0);
        std::int32_t option = 0;
        layout.ReadIds(ar);
        if (version < kVersionPerSizeHoles) {
            const int groups = layout.ReadOldValues(ar, 0);
            ar >> option;
            if (!CHoleLayout::HoldsRecords(ar, groups, kShapeBytes)) return 0;
            for (int i = 0; i < groups; ++i)
                if (!CGPButtonHoleShape::SkipRead(ar)) return 0;
            return 1;
        }
        layout.ReadHeadRest(ar);
        if (!CGPButtonHoleShape::SkipRead(ar)) return 0;
        CHoleLayout::SkipSizes(ar, sizeCount);
        ar >> option;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPButtonHole::Write(CArchive& ar) {
    CGPPrimitive::Write(ar);
    m_layout.WriteHead(ar, GetPattern());
    m_shape.Write(ar);
    m_layout.WriteSizes(ar);
    ar << std::int32_t(m_bAngleToLine);
    return 1;
}

int CGPButtonHole::WriteRecord(int size, CArchive& ar, int mirrored) {
    WriteRecordTypeCode(ar);
    const std::vector<CGPButtonHoleShape> none;
    const std::vector<CGPButtonHoleShape>& shapes = Fresh(size) ? m_aShapes[size] : none;
    ar << std::int32_t(shapes.size());
    if (shapes.empty()) return 1;
    ar << std::int32_t(shapes.front().m_nKind);
    double a = 0, b = 0, c = 0;
    const bool mirror = mirrored && SymmetryAxisCoef(GetPattern(), size, a, b, c);
    for (const CGPButtonHoleShape& shape : shapes) {
        if (mirror) shape.WritePointsMirrored(ar, a, b, c);
        else shape.WritePoints(ar);
    }
    return 1;
}

void CGPButtonHole::CopyFrom(const CGPPrimitive& source) {
    const auto* s = dynamic_cast<const CGPButtonHole*>(&source);
    if (!s) return;
    m_layout.CopyNumbered(s->m_layout, s->GetPattern());
    m_shape = s->m_shape;
    m_bAngleToLine = s->m_bAngleToLine;
    SetModified(-1);
}

CGPPrimitive* CGPButtonHole::Clone(const CDesignMap& mapDesign) {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    auto copy = std::make_unique<CGPButtonHole>(pattern);
    copy->SetData(MappedLayout(mapDesign), m_shape);
    copy->SetOption(m_bAngleToLine);
    return pattern->AddElement(std::move(copy));
}

void CGPButtonHole::Scale(double factor) {
    m_layout.Scale(factor);
    for (int* v : {&m_shape.m_nLength, &m_shape.m_nWidth, &m_shape.m_nSizeA, &m_shape.m_nSizeB, &m_shape.m_nSizeC})
        *v = RoundToInt(factor * *v);
    m_shape.m_bStale = 1;
    SetModified(-1);
}
