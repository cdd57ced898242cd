// Grade records: their data, stream records, copying and the line-grade drawing.
#include "geometry/draw_primitives.h"
#include "geometry/point_transforms.h"
#include "geometry/view_mapping.h"
#include "model/curves/curve_settings.h"
#include "model/model_state.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/grade_records.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/archive.h"
#include "platform/drawing_context.h"

namespace {

constexpr int kRuleKinds[] = {1, 2, 4, 8};
constexpr int kRuleOps[] = {1, 2, 4, 8, 16, 32};
// Least bytes of a rule record: two ints, a double, an empty string.
constexpr std::size_t kRuleMinBytes = 4 + 4 + 8 + 1;

template <std::size_t N>
bool OneOf(const int (&table)[N], int v) {
    for (int t : table)
        if (t == v) return true;
    return false;
}

// An unknown kind or operator keeps the rule's previous value.
void ReadRule(CArchive& ar, CGGradeRule& rule) {
    std::int32_t kind = 0, op = 0;
    ar >> kind >> op >> rule.value >> rule.text;
    if (OneOf(kRuleKinds, kind)) rule.kind = kind;
    if (OneOf(kRuleOps, op)) rule.op = op;
}

void WriteRule(CArchive& ar, const CGGradeRule& rule) {
    ar << static_cast<std::int32_t>(rule.kind) << static_cast<std::int32_t>(rule.op) << rule.value << rule.text;
}

// Appends rule by rule, so that the rules read before a failure stay.
void ReadRules(CArchive& ar, CGGradeRuleList& rules) {
    const int n = ar.ReadCount(kRuleMinBytes);
    rules.clear();
    for (int i = 0; i < n; ++i) {
        CGGradeRule r;
        ReadRule(ar, r);
        rules.push_back(std::move(r));
    }
}

void WriteRules(CArchive& ar, const CGGradeRuleList& rules) {
    ar << static_cast<std::int32_t>(rules.size());
    for (const CGGradeRule& r : rules) WriteRule(ar, r);
}

void ReadPointKinds(CArchive& ar, std::vector<CPointKind>& list) {
    list.resize(ar.ReadCount(12));
    for (CPointKind& p : list) ar >> p.point.x >> p.point.y >> p.flag;
}

void WritePointKinds(CArchive& ar, const std::vector<CPointKind>& list) {
    ar << static_cast<std::int32_t>(list.size());
    for (const CPointKind& p : list)
        ar << static_cast<std::int32_t>(p.point.x) << static_cast<std::int32_t>(p.point.y)
           << static_cast<std::int32_t>(p.flag);
}

int PointNumberOf(const CGPattern* pattern, const CGDPPrimitive* point) {
    if (!point) return -1;
    return pattern ? pattern->GetDesignElementIndex(point) : point->GetId();
}

}  // namespace

// ---- Grade points ----

void CGGradePoint::Set(CGDPPrimitive* point, const CGGradeRuleList& xRules, const CGGradeRuleList& yRules,
                       double angle) {
    m_point = point;
    m_xRules = xRules;
    m_yRules = yRules;
    m_angle = angle;
}

void CGGradePoint::Get(CGDPPrimitive*& point, CGGradeRuleList& xRules, CGGradeRuleList& yRules,
                       double& angle) const {
    point = m_point;
    xRules = m_xRules;
    yRules = m_yRules;
    angle = m_angle;
}

int CGGradePoint::Read(CArchive& ar) {
    int ok = 1;
    try {
        std::int32_t pointId = -1;
        ar >> pointId;
        m_pointId = pointId;
        ReadRules(ar, m_xRules);
        ReadRules(ar, m_yRules);
        ar >> m_angle;
    } catch (const CArchiveException&) {
        ok = 0;
    }
    ResolvePoint();
    return ok;
}

int CGGradePoint::Write(CArchive& ar) {
    m_pointId = PointNumberOf(m_pattern, m_point);
    ar << static_cast<std::int32_t>(m_pointId);
    WriteRules(ar, m_xRules);
    WriteRules(ar, m_yRules);
    ar << m_angle;
    return 1;
}

int CGGradePoint::SkipRead(CArchive& ar) {
    CGGradePoint scratch(nullptr);
    return scratch.Read(ar);
}

void CGGradePoint::CopyFrom(const CGGradePoint& source) {
    m_xRules = source.m_xRules;
    m_yRules = source.m_yRules;
    m_angle = source.m_angle;
    m_pointId = PointNumberOf(source.m_pattern, source.m_point);
    m_point = nullptr;
}

void CGGradePoint::ResolvePoint() {
    m_point = m_pattern && m_pointId >= 0 ? m_pattern->GetDesignElementAt(m_pointId) : nullptr;
}

// ---- Line grades ----

void CGLineGrade::Set(const std::vector<CPointKind>& points, const std::vector<CPointKind>& sizeValues, int mode) {
    m_points = points;
    m_sizeValues = sizeValues;
    m_mode = mode;
}

int CGLineGrade::Read(CArchive& ar) {
    std::vector<CPointKind> points, values;
    std::int32_t mode = 0;
    try {
        ReadPointKinds(ar, points);
        ReadPointKinds(ar, values);
        ar >> mode;
    } catch (const CArchiveException&) {
        return 0;
    }
    // Too few records for the style's sizes: repeat the last one.
    const int sizes = m_pattern && m_pattern->GetStyle() ? m_pattern->GetStyle()->GetSizeCount() : 0;
    const CPointKind last = values.empty() ? CPointKind() : values.back();
    while (static_cast<int>(values.size()) < sizes) values.push_back(last);
    m_points = std::move(points);
    m_sizeValues = std::move(values);
    m_mode = mode;
    return 1;
}

int CGLineGrade::Write(CArchive& ar) const {
    WritePointKinds(ar, m_points);
    WritePointKinds(ar, m_sizeValues);
    ar << static_cast<std::int32_t>(m_mode);
    return 1;
}

int CGLineGrade::SkipRead(CArchive& ar) {
    CGLineGrade scratch(nullptr);
    return scratch.Read(ar);
}

namespace {

// One of the three values of a size record: the point's x and y and the flag.
int& PointKindField(CPointKind& k, int i) { return i == 0 ? k.point.x : i == 1 ? k.point.y : k.flag; }
int PointKindField(const CPointKind& k, int i) { return i == 0 ? k.point.x : i == 1 ? k.point.y : k.flag; }

// Each value on its own: a step continued past an end, the mean inside.
CPointKind InsertedRecord(const std::vector<CPointKind>& v, int i) {
    const int n = static_cast<int>(v.size());
    CPointKind out;
    if (n == 0) return out;
    if (n == 1) return v[0];
    for (int f = 0; f < 3; ++f) {
        if (i == 0) PointKindField(out, f) = 2 * PointKindField(v[0], f) - PointKindField(v[1], f);
        else if (i == n) PointKindField(out, f) = 2 * PointKindField(v[n - 1], f) - PointKindField(v[n - 2], f);
        else PointKindField(out, f) = RoundToInt((PointKindField(v[i - 1], f) + static_cast<double>(PointKindField(v[i], f))) / 2.0);
    }
    return out;
}

}  // namespace

void CGLineGrade::InsertSize(int index) {
    if (index < 0) return;
    const int n = static_cast<int>(m_sizeValues.size());
    if (index > n) {
        m_sizeValues.resize(index + 1);
        return;
    }
    const CPointKind record = InsertedRecord(m_sizeValues, index);
    m_sizeValues.insert(m_sizeValues.begin() + index, record);
}

void CGLineGrade::RemoveSize(int index) {
    if (index >= 0 && index < static_cast<int>(m_sizeValues.size())) m_sizeValues.erase(m_sizeValues.begin() + index);
}

// The copy stays with its own pattern: taking the source's owner would
// leave a copied pattern's record pointing into the source.
void CGLineGrade::CopyFrom(const CGLineGrade& source) {
    m_points = source.m_points;
    m_sizeValues = source.m_sizeValues;
    m_mode = source.m_mode;
}

namespace {

struct MarkerHalf {
    int mode, hx, hy;
    bool diamond;
};
constexpr MarkerHalf kMarkers[] = {{1, 9, 3, true}, {2, 3, 9, true}, {3, 4, 4, false}};

// Filled in the alignment colour, outlined in the record's colour.
void DrawAlignmentMarker(CDrawContext* dc, CDPoint p, int mode, COLORREF colour) {
    for (const MarkerHalf& m : kMarkers) {
        if (m.mode != mode) continue;
        const CDPointList shape = m.diamond
            ? CDPointList{{p.x - m.hx, p.y}, {p.x, p.y + m.hy}, {p.x + m.hx, p.y}, {p.x, p.y - m.hy}}
            : CDPointList{{p.x - m.hx, p.y + m.hy}, {p.x + m.hx, p.y + m.hy}, {p.x + m.hx, p.y - m.hy},
                          {p.x - m.hx, p.y - m.hy}};
        FillPolygon(dc, shape, PS_SOLID, 1.0f, colour, ModelSettings().markerFillColour);
    }
}

}  // namespace

void CGLineGrade::Draw(CDrawContext* dc, const CPlacement& place, COLORREF colour) const {
    if (!dc || m_points.size() < 2 || place.scale <= 0) return;
    CPointList model;
    for (const CPointKind& k : m_points) model.push_back(k.point);
    CDPointList view;
    ModelToViewRotatedList(model, place.scale, place.origin.x, place.origin.y, place.turn, view);
    DrawPolyline(dc, view, PS_SOLID, CurveSettings().extraLineWidth + 1.0f, colour);
    // Markers at the first point, the first flagged inner point and the last.
    DrawAlignmentMarker(dc, view.front(), m_mode, colour);
    for (size_t i = 1; i + 1 < m_points.size(); ++i)
        if (m_points[i].flag) {
            DrawAlignmentMarker(dc, view[i], m_mode, colour);
            break;
        }
    DrawAlignmentMarker(dc, view.back(), m_mode, colour);
}
