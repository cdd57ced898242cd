#include "model/records/quilt.h"

#include <algorithm>
#include <cstdint>

#include "geometry/bounds.h"
#include "geometry/draw_primitives.h"
#include "geometry/lines.h"
#include "geometry/view_mapping.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/records/record_settings.h"
#include "model/records/symmetry_mirror.h"
#include "model/stream_format.h"
#include "model/style.h"
#include "model/plot_helpers.h"
#include "platform/archive.h"

using kvt::Int;

namespace {

// Files before this version have no custom dash.
constexpr int kVersionCustomDash = 115;
constexpr std::size_t kSegmentBytes = CGQuiltSegment::kBytes;

template <class T>
void AppendQuiltOnce(std::vector<T*>& list, T* e) {
    if (e && std::find(list.begin(), list.end(), e) == list.end()) list.push_back(e);
}

int NumberOf(const CGPattern* pattern, const CGDPPrimitive* e) {
    return e && pattern ? pattern->GetDesignElementIndex(e) : -1;
}

// The per-size array grows by one entry at the index: a copy of the entry
// there, or of the last when appending.
template <class T>
void InsertCopy(std::vector<T>& v, int index) {
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    T entry = v.empty() ? T() : v[std::min<std::size_t>(index, v.size() - 1)];
    v.insert(v.begin() + index, std::move(entry));
}

}  // namespace

CGPQuilt::CGPQuilt(CGPattern* pattern)
    : CGPPrimitive(pattern, kQuilt),
      m_boundary(GetSizeCount()),
      m_lines(GetSizeCount()),
      m_viewLines(GetSizeCount()) {}

void CGPQuilt::ClearViewCache(int size) {
    if (size == -1)
        for (ViewLines& v : m_viewLines) v.valid = 0;
    else if (size >= 0 && size < static_cast<int>(m_viewLines.size()))
        m_viewLines[size].valid = 0;
}

void CGPQuilt::SetModified(int size) {
    CGPPrimitive::SetModified(size);
    ClearViewCache(size);
}

void CGPQuilt::SetPlacedModified(int size) {
    ClearViewCache(size);
    CGPPrimitive::SetPlacedModified(size);
}

void CGPQuilt::SetParameters(const CQuiltParams& params, SegmentList segments) {
    m_params = params;
    m_segments = std::move(segments);
}

void CGPQuilt::GetParameters(CQuiltParams& params, std::vector<CGQuiltSegment*>& segments) const {
    params = m_params;
    segments.clear();
    for (const auto& s : m_segments) segments.push_back(s.get());
}

int CGPQuilt::GetCustomDash(int& dashLength, int& gapLength) const {
    dashLength = m_dashLength;
    gapLength = m_gapLength;
    return m_customDash;
}

void CGPQuilt::SetCustomDash(int on, int dashLength, int gapLength) {
    m_customDash = on;
    m_dashLength = dashLength;
    m_gapLength = gapLength;
}

int CGPQuilt::UnitsPerMM() const {
    const CGStyle* style = GetStyle();
    return style ? style->GetUnitsPerMM() : kDefaultUnitsPerMM;
}

void CGPQuilt::GetLines(int size, CQuiltLineList& out) {
    out.clear();
    if (!ValidSize(size)) return;
    if (IsModified(size)) Recalc(size);
    out = m_lines[size];
}

void CGPQuilt::GetBoundary(int size, CPointList& out) {
    if (!ValidSize(size)) return;
    if (IsModified(size)) Recalc(size);
    out.insert(out.end(), m_boundary[size].begin(), m_boundary[size].end());
}

void CGPQuilt::InsertSize(int index) {
    CGPPrimitive::InsertSize(index);
    InsertCopy(m_boundary, index);
    InsertCopy(m_lines, index);
    InsertCopy(m_viewLines, index);
}

void CGPQuilt::RemoveSize(int index) {
    CGPPrimitive::RemoveSize(index);
    if (index < 0 || index >= static_cast<int>(m_lines.size())) return;
    m_boundary.erase(m_boundary.begin() + index);
    m_lines.erase(m_lines.begin() + index);
    m_viewLines.erase(m_viewLines.begin() + index);
}

void CGPQuilt::Recalc(int size) {
    if (!ValidSize(size)) return;
    ComputeSize(size, m_boundary[size], m_lines[size]);
    m_rects[size] = GetPolylineRect(m_boundary[size]);
    m_modified[size] = 0;
    m_viewLines[size].valid = 0;
}

void CGPQuilt::OnElementChanged(int size, CGPPrimitive* changed) {
    if (!changed || !GetPattern()) return;
    for (const auto& s : m_segments)
        if (s->m_pCurve == changed) {
            GetPattern()->NotifyElementChangedForSize(size, this, 0);
            return;
        }
}

bool CGPQuilt::HitTestPoint(int size, CPoint p, double, CPoint& hit, double& distance) {
    CPointList boundary;
    GetBoundary(size, boundary);
    if (!IsPointInPolygon(p.x, p.y, boundary)) return false;
    hit = p;
    distance = 0;
    return true;
}

void CGPQuilt::ReplaceDesignRef(CGDPPrimitive* a, CGDPPrimitive* b) {
    if (!a) return;
    bool changed = false;
    auto swap = [&](CGDPPrimitive*& e) {
        if (e != a) return;
        e = b;
        changed = true;
    };
    swap(m_params.ref1);
    swap(m_params.ref2);
    for (auto& s : m_segments) {
        swap(s->m_pDesignCurve);
        swap(s->m_pStart);
        swap(s->m_pEnd);
    }
    if (changed) SetModified(-1);
}

bool CGPQuilt::RefersToDesign(const CGDPPrimitive* e) const {
    if (!e) return false;
    if (e == m_params.ref1 || e == m_params.ref2) return true;
    return std::any_of(m_segments.begin(), m_segments.end(), [e](const auto& s) {
        return s->m_pDesignCurve == e || s->m_pStart == e || s->m_pEnd == e;
    });
}

bool CGPQuilt::RefersToPattern(const CGPPrimitive* e) const {
    return e && std::any_of(m_segments.begin(), m_segments.end(), [e](const auto& s) { return s->m_pCurve == e; });
}

void CGPQuilt::ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) {
    bool changed = false;
    for (auto& s : m_segments) changed |= s->ReplaceCurve(oldElement, newElement);
    if (changed) SetModified(-1);
}

// The records' structure curves are not listed: only the points.
void CGPQuilt::GetDesignRefs(std::vector<CGDPPrimitive*>& out) const {
    out.clear();
    AppendQuiltOnce(out, m_params.ref1);
    AppendQuiltOnce(out, m_params.ref2);
    for (const auto& s : m_segments) {
        AppendQuiltOnce(out, s->m_pStart);
        AppendQuiltOnce(out, s->m_pEnd);
    }
}

void CGPQuilt::GetPatternRefs(std::vector<CGPPrimitive*>& out) const {
    out.clear();
    for (const auto& s : m_segments) AppendQuiltOnce(out, s->m_pCurve);
}

void CGPQuilt::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!ValidSize(size)) return;
    if (IsModified(size)) Recalc(size);
    if (!RecordSettings().showQuiltLines) return;
    const CPlacementTurn& turn = place.turn;
    const ViewMapping mapping{
        place.scale, place.turn.sinA, place.turn.cosA, place.origin, {place.turn.centreX, place.turn.centreY}};
    ViewLines& view = m_viewLines[size];
    if (!view.valid || !(mapping == m_viewMapping)) {
        m_viewMapping = mapping;
        view.lines.clear();
        for (const CQuiltLine& line : m_lines[size]) {
            CDPointList points;
            ModelToViewRotatedList(line.points, place.scale, place.origin.x, place.origin.y, turn, points);
            view.lines.emplace_back(line.kind, std::move(points));
        }
        view.valid = 1;
    }
    const float width = CurveSettings().extraLineWidth + 1.0f;
    for (const auto& [kind, points] : view.lines) DrawPolyline(dc, points, kind, width, colour);
    CSymmetryAxisLine mirror;
    if (!GetFoldMirrorLine(GetPattern(), size, false, {}, 0, 1, mirror)) return;
    // The axis mapped like the lines; every line once more, mirrored about it.
    const CDPoint a = ModelToViewRotatedPtD(mirror.p1, place.scale, place.origin.x, place.origin.y, turn);
    const CDPoint b = ModelToViewRotatedPtD(mirror.p2, place.scale, place.origin.x, place.origin.y, turn);
    double la = 0, lb = 0, lc = 0;
    CalcLineCoefD(a.x, a.y, b.x, b.y, la, lb, lc);
    if (la == 0 && lb == 0) return;
    for (const auto& [kind, points] : view.lines) {
        CDPointList mirrored;
        for (const CDPoint& p : points) {
            double x = 0, y = 0;
            MirrorPointD(p.x, p.y, la, lb, lc, x, y);
            mirrored.push_back({x, y});
        }
        DrawPolyline(dc, mirrored, kind, width, colour);
    }
}

namespace {

double QuiltPatternLength(int kind) {
    const CModelSettings& s = ModelSettings();
    const int lengths[] = {0, s.plotDashLength, s.plotDashLength2, s.plotDashLength3};
    const double length = kind >= 1 && kind <= 3 ? lengths[kind] / 10000.0 : 3.0;
    return std::max(length, 1.0);
}

}  // namespace

void CGPQuilt::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || !ValidSize(size)) return;
    if (IsModified(size)) Recalc(size);
    if (!RecordSettings().showQuiltLines) return;
    plot->SetPenColor(1, colour);
    CSymmetryAxisLine mirror;
    const bool mirrored = GetFoldMirrorLine(GetPattern(), size, false, {}, 0, 1, mirror);
    for (const CQuiltLine& line : m_lines[size]) {
        plot->SetPen(1, line.kind, ModelSettings().plotLineWidth / 10000.0, QuiltPatternLength(line.kind));
        CPointList turned;
        RotatePointList(line.points, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA, turned);
        PlotPointList(plot, turned, place.scale, place.origin.x, place.origin.y);
        if (!mirrored) continue;
        RotatePointList(MirroredAbout(line.points, mirror), place.turn.centreX, place.turn.centreY, place.turn.sinA,
                        place.turn.cosA, turned);
        PlotPointList(plot, turned, place.scale, place.origin.x, place.origin.y);
    }
}

CGPPrimitive* CGPQuilt::Clone(const CDesignMap& mapDesign) {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    auto map = [&](CGDPPrimitive* e) { return e && mapDesign ? mapDesign(e) : e; };
    auto copy = std::make_unique<CGPQuilt>(pattern);
    CQuiltParams params = m_params;
    params.ref1 = map(params.ref1);
    params.ref2 = map(params.ref2);
    SegmentList segments;
    for (const auto& s : m_segments) {
        auto c = std::make_unique<CGQuiltSegment>(*s);
        c->m_pDesignCurve = map(c->m_pDesignCurve);
        c->m_pStart = map(c->m_pStart);
        c->m_pEnd = map(c->m_pEnd);
        segments.push_back(std::move(c));
    }
    copy->SetParameters(params, std::move(segments));
    copy->SetCustomDash(m_customDash, m_dashLength, m_gapLength);
    return pattern->AddElement(std::move(copy));
}

// ---- Records ----

int CGPQuilt::Write(CArchive& ar) {
    CGPPrimitive::Write(ar);
    const CGPattern* pattern = GetPattern();
    const CQuiltParams& p = m_params;
    ar << Int(p.lineType) << Int(p.curveType) << Int(p.cross) << Int(p.offset1) << Int(p.offset2)
       << Int(p.unitLength) << Int(p.curveHeight) << Int(NumberOf(pattern, p.ref1)) << Int(NumberOf(pattern, p.ref2))
       << p.angle << p.crossAngle << Int(p.spacing) << Int(p.toSeamLine);
    ar << Int(m_customDash) << Int(m_dashLength) << Int(m_gapLength);
    ar << Int(GetSegmentCount());
    for (const auto& s : m_segments) s->Write(ar, pattern);
    return 1;
}

namespace {

// The fields after the type code up to the record count, in stored order.
struct StoredQuilt {
    CQuiltParams params;
    std::int32_t ref1 = -1, ref2 = -1;
    std::int32_t customDash = 0, dashLength = 0, gapLength = 0;
};

void ReadFields(CArchive& ar, int version, StoredQuilt& q) {
    CQuiltParams& p = q.params;
    ar >> p.lineType >> p.curveType >> p.cross >> p.offset1 >> p.offset2 >> p.unitLength >> p.curveHeight >> q.ref1 >>
        q.ref2 >> p.angle >> p.crossAngle >> p.spacing >> p.toSeamLine;
    if (version >= kVersionCustomDash) ar >> q.customDash >> q.dashLength >> q.gapLength;
}

}  // namespace

int CGPQuilt::Read(CArchive& ar) {
    if (!CGPPrimitive::Read(ar)) return 0;
    const CGStyle* style = GetStyle();
    const int version = style ? style->GetVersion() : kvt::kCurrentVersion;
    try {
        StoredQuilt q;
        ReadFields(ar, version, q);
        m_params = q.params;
        m_refId1 = q.ref1;
        m_refId2 = q.ref2;
        if (version >= kVersionCustomDash) SetCustomDash(q.customDash, q.dashLength, q.gapLength);
        m_segments.clear();
        const int count = ar.ReadCount(kSegmentBytes);
        for (int i = 0; i < count; ++i) {
            // A record that fails stays, as far as it was read.
            m_segments.push_back(std::make_unique<CGQuiltSegment>());
            if (!m_segments.back()->Read(ar)) return 0;
        }
    } catch (const CArchiveException&) {
        return 0;
    }
    SetModified(-1);
    return 1;
}

int CGPQuilt::SkipRead(CArchive& ar, int version) {
    try {
        if (!CGPPrimitive::SkipRead(ar)) return 0;
        StoredQuilt q;
        ReadFields(ar, version, q);
        const int count = ar.ReadCount(kSegmentBytes);
        for (int i = 0; i < count; ++i)
            if (!CGQuiltSegment::SkipRead(ar)) return 0;
    } catch (const CArchiveException&) {
        return 0;
    }
    return 1;
}

int CGPQuilt::WriteRecord(int size, CArchive& ar, int mirrored) {
    CQuiltLineList lines;
    GetLines(size, lines);
    WriteRecordTypeCode(ar);
    CSymmetryAxisLine mirror;
    const bool flip = mirrored && GetSymmetryAxisLine(GetPattern(), size, mirror);
    ar << Int(static_cast<int>(lines.size()));
    for (const CQuiltLine& line : lines) {
        const CPointList points = flip ? MirroredAbout(line.points, mirror) : line.points;
        ar << Int(line.kind) << Int(static_cast<int>(points.size()));
        for (const CPoint& p : points) ar << p;
    }
    return 1;
}

void CGPQuilt::CopyFrom(const CGPPrimitive& source) {
    const auto* other = dynamic_cast<const CGPQuilt*>(&source);
    if (!other || other == this) return;
    const CGPattern* from = other->GetPattern();
    m_params = other->m_params;
    m_params.ref1 = m_params.ref2 = nullptr;
    m_refId1 = NumberOf(from, other->m_params.ref1);
    m_refId2 = NumberOf(from, other->m_params.ref2);
    SetCustomDash(other->m_customDash, other->m_dashLength, other->m_gapLength);
    m_segments.clear();
    for (const auto& s : other->m_segments) {
        m_segments.push_back(std::make_unique<CGQuiltSegment>());
        m_segments.back()->StoreRefsFrom(*s, from);
    }
}

void CGPQuilt::Scale(double factor) {
    for (int* v : {&m_params.offset1, &m_params.offset2, &m_params.unitLength, &m_params.curveHeight,
                   &m_params.spacing, &m_dashLength, &m_gapLength})
        *v = RoundToInt(*v * factor);
    SetModified(-1);
}

void CGPQuilt::ResolveReferences() {
    CGPattern* pattern = GetPattern();
    if (!pattern) return;
    m_params.ref1 = pattern->GetDesignElementAt(m_refId1);
    m_params.ref2 = pattern->GetDesignElementAt(m_refId2);
    for (auto& s : m_segments) s->ResolveRefs(pattern);
    SetModified(-1);
}

void CGPQuilt::MarkRefsUsed() {
    std::vector<CGDPPrimitive*> refs = {m_params.ref1, m_params.ref2};
    for (const auto& s : m_segments) s->AppendDesignRefs(refs);
    for (CGDPPrimitive* e : refs)
        if (e) e->SetUsed(1);
}

void CGPQuilt::RegisterWithRefs() {
    std::vector<CGDPPrimitive*> refs = {m_params.ref1, m_params.ref2};
    for (const auto& s : m_segments) s->AppendDesignRefs(refs);
    for (CGDPPrimitive* e : refs)
        if (e) e->AddPatternDependant(this);
}
