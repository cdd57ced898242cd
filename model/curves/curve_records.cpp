// The curve records of the design document: the full record with its
// control points, the skip readers, the per-size geometry records, and the
// copies that move a curve into another pattern or style.
#include <cstdint>

#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/archive.h"

namespace {
// Every control-point record holds at least nine ints.
constexpr std::size_t kMinCtrlPointBytes = 9 * 4;

int StyleVersion(const CGPCurve& curve) {
    const CGStyle* style = curve.GetCurveStyle();
    return style ? style->GetVersion() : kStyleVersion;
}

void WriteInt(CArchive& ar, int v) { ar << static_cast<std::int32_t>(v); }

void WriteLine(CArchive& ar, const CPointList& line) {
    WriteInt(ar, static_cast<int>(line.size()));
    for (const CPoint& p : line) ar << p;
}

void WriteLineRecs(CArchive& ar, const CCurveLineList& recs) {
    WriteInt(ar, static_cast<int>(recs.size()));
    for (const CCurveLineRec& r : recs) {
        WriteInt(ar, r.kind);
        WriteLine(ar, r.points);
    }
}
}  // namespace

int CGPCurve::Read(CArchive& ar) {
    const int version = StyleVersion(*this);
    try {
        const int count = ar.ReadCount(kMinCtrlPointBytes);
        for (int i = 0; i < count; ++i) {
            auto point = std::make_unique<CGPCtrlPoint>(this);
            const int ok = point->Read(ar, version);
            m_listCtrlPoints.push_back(std::move(point));
            if (!ok) return 0;
        }
        return ReadKindFields(ar, version);
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPCurve::Write(CArchive& ar) {
    WriteInt(ar, GetType());
    WriteInt(ar, GetCtrlPointCount());
    for (const auto& p : m_listCtrlPoints) p->Write(ar);
    WriteKindFields(ar);
    return 1;
}

int CGPCurve::SkipArchive(CArchive& ar, int version) {
    try {
        const int count = ar.ReadCount(kMinCtrlPointBytes);
        for (int i = 0; i < count; ++i)
            if (!CGPCtrlPoint::SkipArchive(ar, version)) return 0;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

void CGPCurve::WriteKindFields(CArchive&) const {}
int CGPCurve::ReadKindFields(CArchive&, int) { return 1; }
CGPCurve* CGPCurve::NewSameKind() const { return new CGPCurve(GetPattern(), GetType()); }

void CGPCurve::CopyFrom(const CGPPrimitive& source) {
    const auto* s = dynamic_cast<const CGPCurve*>(&source);
    if (!s) return;
    for (const auto& p : s->m_listCtrlPoints) {
        auto copy = std::make_unique<CGPCtrlPoint>(this);
        copy->CopyFrom(*p);
        m_listCtrlPoints.push_back(std::move(copy));
    }
    SetModified(-1);
}

void CGPCurve::ResolveReferences() {
    for (auto& p : m_listCtrlPoints) p->ResolveReferences();
    SetModified(-1);
}

CGPCurve* CGPCurve::Clone(CGDPoint* (*mapPoint)(CGDPoint*, void*), void* context) const {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    std::unique_ptr<CGPCurve> curve(NewSameKind());
    auto map = [&](CGDPoint* p) { return p && mapPoint ? mapPoint(p, context) : p; };
    std::vector<std::unique_ptr<CGPCtrlPoint>> points;
    for (const auto& p : m_listCtrlPoints)
        points.push_back(p->Clone(curve.get(), map(p->m_pPoint), map(p->m_pTangentOut), map(p->m_pTangentIn)));
    curve->SetCtrlPoints(std::move(points), false);
    if (const auto* d = dynamic_cast<const CGPDerivedCurve*>(this))
        static_cast<CGPDerivedCurve*>(curve.get())->SetSource(dynamic_cast<CGPCurve*>(d->GetSource()), d->GetFlag());
    return static_cast<CGPCurve*>(pattern->AddElement(std::move(curve)));
}

// ---- Kinds ------------------------------------------------------------------

void CGPPairedCurve::WriteKindFields(CArchive& ar) const {
    WriteInt(ar, m_pPartner && GetPattern() ? GetPattern()->GetElementIndex(m_pPartner) : m_nPartnerIndex);
}

int CGPPairedCurve::ReadKindFields(CArchive& ar, int version) {
    m_nPartnerIndex = -1;
    if (version > 103) {
        std::int32_t v = -1;
        ar >> v;
        m_nPartnerIndex = v;
    }
    return 1;
}

void CGPDerivedCurve::WriteKindFields(CArchive& ar) const {
    WriteInt(ar, m_bIsSeamLine);
    WriteInt(ar, m_pSource && GetPattern() ? GetPattern()->GetElementIndex(m_pSource) : m_nSourceIndex);
}

int CGPDerivedCurve::ReadKindFields(CArchive& ar, int) {
    std::int32_t flag = 0, index = -1;
    ar >> flag >> index;
    m_bIsSeamLine = flag;
    m_nSourceIndex = index;
    return 1;
}

namespace {
int SkipInts(CArchive& ar, int count) {
    try {
        for (int i = 0; i < count; ++i) {
            std::int32_t v;
            ar >> v;
        }
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}
}  // namespace

int CGPOutline::SkipArchive(CArchive& ar, int version) {
    return CGPCurve::SkipArchive(ar, version) && (version <= 103 || SkipInts(ar, 1));
}
int CGPInnerOutline::SkipArchive(CArchive& ar, int version) { return CGPOutline::SkipArchive(ar, version); }
int CGPDerivedCurve::SkipArchive(CArchive& ar, int version) {
    return CGPCurve::SkipArchive(ar, version) && SkipInts(ar, 2);
}

void CGPPairedCurve::CopyFrom(const CGPPrimitive& source) {
    CGPCurve::CopyFrom(source);
    if (const auto* s = dynamic_cast<const CGPPairedCurve*>(&source))
        m_nPartnerIndex = s->m_pPartner && s->GetPattern() ? s->GetPattern()->GetElementIndex(s->m_pPartner) : -1;
}

void CGPDerivedCurve::CopyFrom(const CGPPrimitive& source) {
    CGPCurve::CopyFrom(source);
    if (const auto* s = dynamic_cast<const CGPDerivedCurve*>(&source)) {
        m_bIsSeamLine = s->m_bIsSeamLine;
        m_nSourceIndex = s->m_pSource && s->GetPattern() ? s->GetPattern()->GetElementIndex(s->m_pSource) : -1;
    }
}

void CGPPairedCurve::ResolveReferences() {
    CGPCurve::ResolveReferences();
    m_pPartner = GetPattern() && m_nPartnerIndex >= 0 ? dynamic_cast<CGPCurve*>(GetPattern()->GetElementAt(m_nPartnerIndex))
                                                      : nullptr;
}

void CGPDerivedCurve::ResolveReferences() {
    CGPCurve::ResolveReferences();
    m_pSource = GetPattern() && m_nSourceIndex >= 0 ? dynamic_cast<CGPCurve*>(GetPattern()->GetElementAt(m_nSourceIndex))
                                                    : nullptr;
}

// ---- Per-size geometry records ------------------------------------------------

namespace {
// The outermost crossings of the symmetry axis with the closed line, put
// into the line as vertices where they lie on an edge.
bool AxisEnds(const CGPattern& pattern, int size, CPointList& line, CPoint& s, CPoint& e) {
    CGDPoint *p1 = nullptr, *p2 = nullptr;
    pattern.GetSymmetryAxis(p1, p2);
    if (!p1 || !p2 || line.empty()) return false;
    const CPoint a = p1->GetPosition(size), b = p2->GetPosition(size);
    CPointList closed = line, hits;
    closed.push_back(closed.front());
    if (IntersectLineThroughPolyline(a, b, closed, hits) < 2) return false;
    s = hits.front();
    e = hits.back();
    for (const CPoint& h : hits) {
        const double t = GetSegmentRatio(h, a, b);
        if (t < GetSegmentRatio(s, a, b) && t < 0) s = h;
        if (t > GetSegmentRatio(e, a, b) && t > 1) e = h;
    }
    for (CPoint end : {s, e}) {
        int start = -1, vertex = -1;
        if (FindPointOnClosedPolyline(line, 2.0, end, nullptr, nullptr, &start, &vertex, nullptr) && vertex < 0)
            line.insert(line.begin() + start + 1, end);
    }
    return true;
}
}  // namespace

int CGPCurve::WriteRecord(int size, CArchive& ar, int flag) {
    if (!ValidCacheSize(size)) return 0;
    Fresh(size);
    const int type = GetType();
    if (type == kOutlineEx || type == kInnerOutlineEx) {
        WriteInt(ar, type == kOutlineEx ? kOutline : kInnerOutline);
        return 1;
    }
    auto* paired = dynamic_cast<CGPPairedCurve*>(this);
    if (!paired) return 0;
    if (type == kOutline && flag) return 1;
    WriteInt(ar, type);
    CGPattern* pattern = GetPattern();
    const bool unfolded = type == kOutline ? (pattern && pattern->IsSymmetric()) : flag != 0;
    CPointList cut, net;
    paired->GetCutAndNetLines(size, cut, net, unfolded);
    const auto* partner = dynamic_cast<CGPDerivedCurve*>(paired->GetPartner());
    const bool seam = partner || m_bHasSeam;
    // The cut line first: the seam line when it lies outside, else the net line.
    CPointList first = std::move(cut);
    CPointList second = std::move(net);
    const SizeCache& own = partner && !partner->GetFlag() && partner->ValidCacheSize(size) ? partner->m_cache[size] : m_cache[size];
    CCurveLineList recs = unfolded && type == kInnerOutline ? own.symLineRecs : own.lineRecs;
    if (type == kOutline) {
        CPoint s, e;
        const bool axis = pattern && pattern->IsSymmetric() && AxisEnds(*pattern, size, first, s, e);
        WriteInt(ar, axis ? 1 : 0);
        if (axis) ar << s << e;
        if (axis) recs.insert(recs.end(), own.symLineRecs.begin(), own.symLineRecs.end());
    }
    WriteInt(ar, seam ? 1 : 0);
    WriteLine(ar, first);
    if (seam) WriteLine(ar, second);
    WriteLineRecs(ar, recs);
    return 1;
}
