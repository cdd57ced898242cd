#include "model/darts/dart_frame.h"

#include <cmath>

#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/element_registry.h"
#include "model/marks/notch_shape.h"
#include "model/pattern.h"
#include "platform/archive.h"

CGPDart::CGPDart(CGPattern* pattern, int type, int subtype, CDartLayout layout)
    : CGPPrimitive(pattern, type), m_subtype(subtype), m_layout(layout), m_refs(layout.refs), m_offsets(layout.offsets, 0) {}

void CGPDart::SetDrillOffsets(const std::vector<int>& offsets) {
    for (size_t i = 0; i < m_offsets.size() && i < offsets.size(); ++i) m_offsets[i] = offsets[i];
}

bool CGPDart::IsDartPoint(const CGDPPrimitive* element) const { return m_refs.RefersTo(element, m_layout.points); }

void CGPDart::ReplaceDesignRef(CGDPPrimitive* a, CGDPPrimitive* b) {
    if (m_refs.Replace(a, b, m_refs.Count())) SetModified(-1);
}

bool CGPDart::RefersToDesign(const CGDPPrimitive* element) const { return m_refs.RefersTo(element, m_refs.Count()); }

void CGPDart::GetDesignRefs(std::vector<CGDPPrimitive*>& out) const {
    out.clear();
    for (int i = 0; i < m_refs.Count(); ++i) out.push_back(m_refs.Get(i));
}

CGPPrimitive* CGPDart::Clone(const CDesignMap& mapDesign) { return CloneAs(GetType(), mapDesign); }

CGPPrimitive* CGPDart::CloneAs(int type, const CDesignMap& mapDesign) {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    std::unique_ptr<CGPPrimitive> e = MakePieceElement(pattern, type, m_subtype, 0);
    auto* dart = dynamic_cast<CGPDart*>(e.get());
    if (!dart) return nullptr;
    dart->CloneFrom(*this, mapDesign);
    return pattern->AddElement(std::move(e));
}

void CGPDart::CloneFrom(const CGPDart& source, const CDesignMap& mapDesign) {
    m_processingMode = source.m_processingMode;
    SetDrillAttributes(source.m_drillKind, source.m_drillRadius);
    m_offsets = source.m_offsets;
    for (int i = 0; i < m_refs.Count(); ++i) {
        CGDPPrimitive* ref = source.m_refs.Get(i);
        m_refs.Set(i, ref && mapDesign ? mapDesign(ref) : nullptr);
    }
    SetModified(-1);
}
void CGPDart::MarkRefsUsed() { m_refs.MarkUsed(); }
void CGPDart::RegisterWithRefs() { m_refs.RegisterDependant(this); }
void CGPDart::ResolveReferences() { m_refs.Resolve(GetPattern()); }

void CGPDart::CopyFrom(const CGPPrimitive& source) {
    const auto* s = dynamic_cast<const CGPDart*>(&source);
    if (!s || s->m_subtype != m_subtype) return;
    m_processingMode = s->m_processingMode;
    SetDrillAttributes(s->m_drillKind, s->m_drillRadius);
    m_offsets = s->m_offsets;
    m_refs.StoreFrom(s->m_refs, s->GetPattern());
}

void CGPDart::Scale(double factor) {
    for (int& v : m_offsets) v = RoundToInt(v * factor);
    SetModified(-1);
}

void CGPDart::WriteOffsets(CArchive& ar) const {
    for (int v : m_offsets) PutInt(ar, v);
}

void CGPDart::ReadOffsets(CArchive& ar) {
    for (int& v : m_offsets) v = GetInt(ar);
}

void CGPDart::WriteCodes(CArchive& ar, bool perSizeRecord) const {
    // The per-size block does not tell a linked dart from a plain one.
    PutInt(ar, perSizeRecord && GetType() == kLinkedDart ? kDart : GetType());
    PutInt(ar, m_subtype);
}

// ---- Edge darts ------------------------------------------------------------

void CGPEdgeDart::SetNotchAttributes(int command, int type, int depth, int width) {
    m_notchCommand = command;
    m_notchType = type;
    m_notchDepth = depth;
    m_notchWidth = width;
}

void CGPEdgeDart::GetNotchAttributes(int& command, int& type, int& depth, int& width) const {
    command = m_notchCommand;
    type = m_notchType;
    depth = m_notchDepth;
    width = m_notchWidth;
}

CGPShapePoints CGPEdgeDart::CalcNotchShape(CPoint s, CPoint p) const {
    CGPShapePoints shape;
    CalcNotchShapeToward(s, p, m_notchDepth, m_notchWidth, shape);
    return shape;
}

bool CGPEdgeDart::LegNotchShape(CPoint legEnd, const CPointList& leg, CGPShapePoints& out) const {
    CPointList clean = leg;
    RemoveDuplicatePoints(clean);
    if (clean.size() < 2) return false;
    const int u = UnitsPerMM();
    // Measured from the end nearer to the leg end (from the last on a tie).
    const bool fromHead = Distance(legEnd, clean.front()) < Distance(legEnd, clean.back());
    CPoint p;
    if (!PointAtPolylineLength(clean, fromHead ? u : -u, &p, nullptr, nullptr, nullptr) || p == legEnd) return false;
    out = CalcNotchShape(legEnd, p);
    return true;
}

void CGPEdgeDart::WriteOptions(CArchive& ar) const {
    for (int v : {m_foldDirection, m_processingMode, m_drillKind, m_drillRadius, m_notchCommand, m_notchType,
                  m_notchDepth, m_notchWidth})
        PutInt(ar, v);
}

void CGPEdgeDart::ReadOptions(CArchive& ar) {
    for (int* v : {&m_foldDirection, &m_processingMode, &m_drillKind, &m_drillRadius, &m_notchCommand, &m_notchType,
                   &m_notchDepth, &m_notchWidth})
        *v = GetInt(ar);
}

void CGPEdgeDart::SetLinkedElement(CGPPrimitive* partner, int flag) {
    m_partner.ptr = partner;
    if (IsLinkedKind()) {
        m_linkFlag = flag;
        SetModified(-1);
    }
}

void CGPEdgeDart::GetPatternRefs(std::vector<CGPPrimitive*>& out) const {
    out.clear();
    if (m_curve.ptr) out.push_back(m_curve.ptr);
}

void CGPEdgeDart::CloneFrom(const CGPDart& source, const CDesignMap& mapDesign) {
    CGPDart::CloneFrom(source, mapDesign);
    const auto* s = dynamic_cast<const CGPEdgeDart*>(&source);
    if (!s) return;
    m_foldDirection = s->m_foldDirection;
    SetNotchAttributes(s->m_notchCommand, s->m_notchType, s->m_notchDepth, s->m_notchWidth);
    // The clone lies on the same curve; only it points to the partner.
    m_curve.ptr = s->m_curve.ptr;
    m_partner.ptr = s->m_partner.ptr;
    m_linkFlag = s->m_linkFlag;
}

void CGPEdgeDart::GetHostCurves(std::vector<CGPPrimitive*>& out) const {
    out.clear();
    if (m_curve.ptr) out.push_back(m_curve.ptr);
}

bool CGPEdgeDart::GetOpeningEnds(const CGPPrimitive* curve, CGDPPrimitive*& first, CGDPPrimitive*& second) const {
    if (!curve || curve != m_curve.ptr || !m_refs.Get(0) || !m_refs.Get(1)) return false;
    first = m_refs.Get(0);
    second = m_refs.Get(1);
    return true;
}

void CGPEdgeDart::OnElementChanged(int size, CGPPrimitive* changed) {
    if (changed && changed == m_curve.ptr && GetPattern()) GetPattern()->NotifyElementChangedForSize(size, this, 0);
}

bool CGPEdgeDart::RefersToPattern(const CGPPrimitive* element) const {
    return element && element == m_curve.ptr;
}

void CGPEdgeDart::ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) {
    const bool curve = m_curve.Replace(oldElement, newElement);
    const bool partner = m_partner.Replace(oldElement, newElement);
    if (curve || partner) SetModified(-1);
}

void CGPEdgeDart::ResolveReferences() {
    CGPDart::ResolveReferences();
    m_curve.Resolve(GetPattern());
    m_partner.Resolve(GetPattern());
}

void CGPEdgeDart::CopyFrom(const CGPPrimitive& source) {
    const auto* s = dynamic_cast<const CGPEdgeDart*>(&source);
    if (!s) return;
    CGPDart::CopyFrom(source);
    m_foldDirection = s->m_foldDirection;
    SetNotchAttributes(s->m_notchCommand, s->m_notchType, s->m_notchDepth, s->m_notchWidth);
    m_curve.StoreFrom(s->m_curve, s->GetPattern());
    m_partner.StoreFrom(s->m_partner, s->GetPattern());
    m_linkFlag = s->m_linkFlag;
}

void CGPEdgeDart::Scale(double factor) {
    m_drillRadius = RoundToInt(m_drillRadius * factor);
    m_notchDepth = RoundToInt(m_notchDepth * factor);
    m_notchWidth = RoundToInt(m_notchWidth * factor);
    CGPDart::Scale(factor);
}

int CGPEdgeDart::Write(CArchive& ar) {
    WriteCodes(ar, false);
    WriteOptions(ar);
    m_curve.Write(ar, GetPattern());
    m_refs.Write(ar, GetPattern());
    WriteOffsets(ar);
    if (IsLinkedKind()) PutInt(ar, m_linkFlag);
    m_partner.Write(ar, GetPattern());
    return 1;
}

int CGPEdgeDart::Read(CArchive& ar) {
    try {
        ReadOptions(ar);
        m_curve.Read(ar);
        m_refs.Read(ar, m_refs.Count());
        ReadOffsets(ar);
        // Plain darts carry their partner from version 104 on.
        m_partner.stored = -1;
        if (IsLinkedKind()) m_linkFlag = GetInt(ar);
        if (IsLinkedKind() || StyleVersionOf(GetPattern()) > 103) m_partner.Read(ar);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPEdgeDart::SkipRead(CArchive& ar) {
    try {
        if (!CGPDart::SkipRead(ar)) return 0;
        SkipIntFields(ar, 8);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPEdgeDart::SkipKind(CArchive& ar, int version, bool linked, CDartLayout layout) {
    if (!SkipRead(ar)) return 0;
    try {
        SkipIntFields(ar, 1 + layout.refs + layout.offsets);
        if (linked) SkipIntFields(ar, 2);
        else if (version > 103) SkipIntFields(ar, 1);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

bool CGPEdgeDart::CurveSeamLine(int size, CPointList& seam) const {
    seam.clear();
    if (!m_curve.ptr) return false;
    // Asking for the seam line brings the curve's seam flag up to date.
    m_curve.ptr->GetSeamLinePoints(size, seam);
    return m_curve.ptr->HasSeamAllowance() && !seam.empty();
}


int CGPEdgeDart::WriteRecord(int size, CArchive& ar, int mirrored) {
    if (!ValidSize(size)) return 0;
    Fresh(size);
    WriteCodes(ar, true);
    WriteOptions(ar);
    const CGPPrimitive* curve = m_curve.ptr;
    PutInt(ar, !curve ? -1 : mirrored ? curve->GetMirrorExportNumber() : curve->GetExportNumber());
    const CMirrorLine mirror = mirrored ? SymmetryMirrorLine(GetPattern(), size) : CMirrorLine{};
    const auto [first, second] = ExportRecordPlaces(curve);
    for (int place : {first, second}) {
        PutInt(ar, place ? 1 : 0);
        if (place) WriteSizeRecord(size, place == 2, ar, mirror);
    }
    WriteOffsets(ar);
    return 1;
}

// ---- Inner darts -----------------------------------------------------------

void CGPInnerDart::WriteOptions(CArchive& ar) const {
    for (int v : {m_processingMode, m_drillKind, m_drillRadius}) PutInt(ar, v);
}

void CGPInnerDart::ReadOptions(CArchive& ar) {
    for (int* v : {&m_processingMode, &m_drillKind, &m_drillRadius}) *v = GetInt(ar);
}

void CGPInnerDart::CopyFrom(const CGPPrimitive& source) {
    if (!dynamic_cast<const CGPInnerDart*>(&source)) return;
    CGPDart::CopyFrom(source);
}

void CGPInnerDart::Scale(double factor) {
    m_drillRadius = RoundToInt(m_drillRadius * factor);
    CGPDart::Scale(factor);
}

int CGPInnerDart::Write(CArchive& ar) {
    WriteCodes(ar, false);
    WriteOptions(ar);
    m_refs.Write(ar, GetPattern());
    WriteOffsets(ar);
    return 1;
}

int CGPInnerDart::Read(CArchive& ar) {
    try {
        ReadOptions(ar);
        m_refs.Read(ar, m_refs.Count());
        ReadOffsets(ar);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPInnerDart::WriteRecord(int size, CArchive& ar, int mirrored) {
    if (!ValidSize(size)) return 0;
    Fresh(size);
    WriteCodes(ar, true);
    WriteOptions(ar);
    WriteSizeRecord(size, ar, mirrored ? SymmetryMirrorLine(GetPattern(), size) : CMirrorLine{});
    WriteOffsets(ar);
    return 1;
}

int CGPInnerDart::SkipRead(CArchive& ar) {
    try {
        if (!CGPDart::SkipRead(ar)) return 0;
        SkipIntFields(ar, 3);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPInnerDart::SkipKind(CArchive& ar, CDartLayout layout) {
    if (!SkipRead(ar)) return 0;
    try {
        SkipIntFields(ar, layout.refs + layout.offsets);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

// ---- Shared point helpers ----------------------------------------------------

bool IsDartOpen(int u, CPoint e1, CPoint e2, CPoint tip) {
    return Distance(e1, e2) > u && Distance(MidPointRounded(e1, e2), tip) > u;
}

CPoint OffsetToward(CPoint from, CPoint to, int offset) {
    if (from == to) return from;
    const double dx = static_cast<double>(to.x) - from.x, dy = static_cast<double>(to.y) - from.y;
    const double len = std::hypot(dx, dy);
    return {SatAdd(from.x, RoundToInt(dx / len * offset)), SatAdd(from.y, RoundToInt(dy / len * offset))};
}

CPointList LegFrom(CPointList leg, CPoint start) {
    if (!leg.empty() && leg.back() == start) ReversePointList(leg, leg);
    return leg;
}

bool HitTestLegs(std::initializer_list<const CPointList*> legs, CPoint p, double tolerance, CPoint& hit,
                 double& distance) {
    for (const CPointList* leg : legs) {
        double d = 0;
        if (FindPointOnPolyline(*leg, tolerance, p, nullptr, &d, nullptr, nullptr, nullptr)) {
            hit = p;
            distance = d;
            return true;
        }
    }
    return false;
}

void AppendMarkPair(CPoint a, CPoint b, int offset, CPointList& out) {
    out.push_back(OffsetToward(a, b, offset));
    out.push_back(OffsetToward(b, a, offset));
}
