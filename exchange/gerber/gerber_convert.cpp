// Gerber piece records become pieces of the new style: sizes and colours,
// the graded outline, drill holes, symmetry axis, internal lines, grain line,
// notches and texts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "exchange/gerber/gerber_import.h"
#include "exchange/model_coordinate_range.h"
#include "geometry/units.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/marks/drill_hole.h"
#include "model/marks/grain_line.h"
#include "model/marks/notch.h"
#include "model/marks/piece_text.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

constexpr COLORREF kGerberWhite = RGB(255, 255, 255);

// Truncation toward zero, clamped to the int range.
int GerberTrunc(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -2147483647.0, 2147483647.0));
}

CPoint GerberClampedSum(CPoint p, CPoint s, int sign) {
    auto clampInt = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -2147483647LL, 2147483647LL)); };
    return CPoint(clampInt(static_cast<long long>(p.x) + sign * static_cast<long long>(s.x)),
                  clampInt(static_cast<long long>(p.y) + sign * static_cast<long long>(s.y)));
}

struct GerberColour {
    int r, g, b;
};
constexpr GerberColour kGerberSizeColours[22] = {
    {0, 255, 0},     {255, 0, 0},    {0, 0, 255},    {0, 255, 255},  {128, 0, 128},   {255, 128, 0},
    {128, 128, 128}, {128, 128, 0},  {192, 192, 192}, {0, 128, 0},   {0, 0, 128},     {255, 0, 255},
    {0, 128, 128},   {128, 0, 0},    {0, 255, 0},    {49, 65, 206},  {247, 56, 9},    {220, 3, 149},
    {220, 151, 35},  {131, 193, 13}, {0, 255, 128},  {255, 0, 255}};

// Whether every position of the piece, in every size, stays within the
// drawing range: its points, and the sum of its largest grade steps.
bool GerberPieceInRange(const CGerberPieceRecord& record, double scale, int sizes) {
    const double half = kImportMaxModelCoordinate / 2;
    auto pointsIn = [&](const std::vector<CGerberPointRecord>& points) {
        return std::all_of(points.begin(), points.end(), [&](const CGerberPointRecord& p) {
            return std::fabs(p.x * scale) <= half && std::fabs(p.y * scale) <= half;
        });
    };
    if (!pointsIn(record.outline)) return false;
    for (const CGerberLineRecord& line : record.lines)
        if (!pointsIn(line.points)) return false;
    for (const CGerberTextRecord& t : record.texts)
        if (std::fabs(t.x * scale) > half || std::fabs(t.y * scale) > half || std::fabs(t.height * scale) > half)
            return false;
    for (const CGerberGradeRule& rule : record.rules)
        for (const CPoint& step : rule.steps)
            if ((std::fabs(step.x * scale) + std::fabs(step.y * scale)) * sizes > half) return false;
    return true;
}

}  // namespace

COLORREF GerberSizeColour(int i) {
    if (i < 22) return RGB(kGerberSizeColours[i].r, kGerberSizeColours[i].g, kGerberSizeColours[i].b);
    const int green = ((i + 5) * 30) % 255;
    return RGB((i * 200) % 255, green, 255 - green);
}

CGerberImport::CGerberImport() = default;

void CGerberImport::SetupSizes(CGStyle& style) {
    for (int i = 0; i < m_sizeCount; ++i) {
        std::string name;
        if (i < static_cast<int>(m_sizeNames.size())) {
            name = m_sizeNames[i];
        } else {
            char number[16];
            std::snprintf(number, sizeof number, "%d", i);
            name = number;
        }
        const bool base = i == m_baseSize;
        style.InsertSize(i, name, base ? RGB(0, 0, 0) : GerberSizeColour(i), 1, "", base ? 1 : 0);
    }
    style.SetBaseSize(m_baseSize);
}

bool CGerberImport::BuildStyle(CGStyle& out, std::string& error) {
    if (m_style.pieces.empty()) {
        error = "No piece could be read";
        return false;
    }
    if (m_baseSize < 0 || m_baseSize >= m_sizeCount) {
        error = "Base size outside the sizes";
        return false;
    }
    m_target = &out;
    out.SetStyleName(m_style.styleName);
    m_scale = static_cast<double>(out.GetUnitsPerMM());
    out.SetRulerOrigin(CPoint(0, 0));
    out.SetViewTransform(m_scale, CPoint(0, 0));
    // File coordinates are ten-thousandths of an inch.
    m_scale = out.GetUnitsPerMM() * 25.4 / 10000.0;
    SetupSizes(out);
    for (CGerberPieceRecord& record : m_style.pieces) {
        if (record.outline.size() <= 2 || !GerberPieceInRange(record, m_scale, m_sizeCount)) continue;
        CGPattern* pattern = out.AddPattern(std::make_unique<CGPattern>(&out));
        if (ConvertPiece(*pattern, record)) {
            InterpolateGrades(*pattern);
            pattern->SetModified(-1);
        } else {
            out.DeletePattern(pattern);
        }
    }
    return true;
}

int CGerberImport::GetPointKind(const CGerberPointRecord& p) {
    if (p.attributes.empty()) return -1;
    int kind = 0;
    bool marker = false;
    for (const std::string& a : p.attributes) {
        const int c = a.empty() ? 0 : static_cast<unsigned char>(a[0]);
        if (c == 1) {
            marker = true;
        } else if (c == 9) {
            kind = 2;
            break;
        } else if (c == 10) {
            kind = 3;
            break;
        }
    }
    if (kind == 0 && marker) kind = 2;
    return kind;
}

CGDPoint* CGerberImport::MakeDesignPoint(CGPattern& pattern, int x, int y) {
    auto point = std::make_unique<CGDPoint>(&pattern, kGerberWhite, 1);
    point->SetPosition(-1, x, y);
    CGDPoint* raw = point.get();
    pattern.AddDesignElement(std::move(point));
    return raw;
}

void CGerberImport::ApplyGradeRule(int ruleNumber, CGDPoint& point, const std::vector<CGerberGradeRule>& rules) {
    const auto rule = std::find_if(rules.begin(), rules.end(), [&](const CGerberGradeRule& r) {
        return r.ruleNumber == static_cast<std::uint16_t>(ruleNumber);
    });
    if (rule == rules.end()) return;
    const int base = m_baseSize;
    const int count = m_target ? m_target->GetSizeCount() : m_sizeCount;
    const int steps = static_cast<int>(rule->steps.size());
    auto step = [&](int k) {
        if (k < 0 || k >= steps) return CPoint(0, 0);
        return CPoint(GerberTrunc(rule->steps[k].x * m_scale), GerberTrunc(-rule->steps[k].y * m_scale));
    };
    CPoint p = point.GetPosition(base);
    for (int e = base - 1; e >= 0; --e) {
        p = GerberClampedSum(p, step(e), -1);
        point.SetPosition(e, p);
    }
    p = point.GetPosition(base);
    for (int e = base + 1; e < count; ++e) {
        p = GerberClampedSum(p, step(e - 1), 1);
        point.SetPosition(e, p);
    }
    point.SetModified(-1);
}

bool CGerberImport::ConvertPiece(CGPattern& pattern, CGerberPieceRecord& record) {
    static const std::vector<CGerberGradeRule> kNoRules;
    const std::vector<CGerberGradeRule>& rules = record.sizeCount < 2 ? kNoRules : record.rules;
    pattern.SetName(record.name);
    pattern.SetDescription(record.description);
    auto& materials = pattern.GetMaterials();
    if (materials.empty()) materials.emplace_back();
    CPatternMaterial& material = materials[0];
    const int sizes = m_target ? m_target->GetSizeCount() : m_sizeCount;
    material.name = record.material;
    material.pieceCounts.assign(sizes, record.quantity == 0 ? 1 : record.quantity);
    if (material.secondCounts.size() != static_cast<std::size_t>(sizes)) material.secondCounts.assign(sizes, 0);
    if (!BuildOutline(pattern, record, rules)) return false;
    BuildMarks(pattern, record, rules);
    return true;
}

bool CGerberImport::BuildOutline(CGPattern& pattern, CGerberPieceRecord& record,
                                 const std::vector<CGerberGradeRule>& rules) {
    record.notchPoints.clear();
    std::vector<CGerberPointRecord> points = record.outline;
    if (points.size() >= 2 && points.front().x == points.back().x && points.front().y == points.back().y)
        points.pop_back();
    if (points.size() < 3) return false;
    auto curve = std::make_unique<CGPOutline>(&pattern);
    CGPOutline* outline = curve.get();
    pattern.AddElement(std::move(curve));
    pattern.AddSizeElement(-1, outline);
    std::vector<std::unique_ptr<CGPCtrlPoint>> ctrls;
    for (const CGerberPointRecord& p : points) {
        if (p.flags != 0) record.notchPoints.push_back(p);
        int kind = GetPointKind(p);
        if (kind == -1) kind = 3;
        auto ctrl = std::make_unique<CGPCtrlPoint>(outline);
        ctrl->m_pPoint = MakeDesignPoint(pattern, RoundToInt(p.x * m_scale), RoundToInt(-p.y * m_scale));
        ctrl->m_bGraded = IsPointGraded(p);
        ctrl->m_nKind = kind == 3 ? CPK_CURVE : IsPointGraded(p) ? CPK_SEGMENT_END : CPK_CORNER;
        if (IsPointGraded(p)) ApplyGradeRule(p.ruleNumber, *ctrl->m_pPoint, rules);
        ctrls.push_back(std::move(ctrl));
    }
    outline->SetCtrlPoints(std::move(ctrls), true);
    outline->NormalizeDirection();
    outline->SetModified(-1);
    return true;
}
