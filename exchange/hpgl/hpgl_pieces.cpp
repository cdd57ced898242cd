#include "exchange/hpgl/hpgl_pieces.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "exchange/model_coordinate_range.h"
#include "geometry/units.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/marks/drill_hole.h"
#include "model/marks/notch.h"
#include "model/marks/piece_text.h"
#include "model/marks/shape_point_records.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "platform/text_encoding.h"

namespace {

constexpr COLORREF kHpglPieceWhite = RGB(255, 255, 255);

struct HpglPlacement {
    double scale;
    CPoint origin;   // plot point at the model origin (left, bottom)
    CPoint Map(int x, int y) const {
        return {RoundToInt((static_cast<double>(x) - origin.x) * scale),
                RoundToInt((static_cast<double>(origin.y) - y) * scale)};
    }
};

CGDPoint* NewHpglPoint(CGPattern& pattern, CPoint at) {
    auto point = std::make_unique<CGDPoint>(&pattern, kHpglPieceWhite, 1);
    point->SetPosition(-1, at);
    CGDPoint* raw = point.get();
    pattern.AddDesignElement(std::move(point));
    return raw;
}

// Consecutive equal points are dropped; a closing repeat of the first too.
std::vector<CPoint> HpglModelPoints(const CHpglPolyline& line, const HpglPlacement& place, bool closed) {
    std::vector<CPoint> out;
    for (const CPoint& p : line.points) {
        const CPoint m = place.Map(p.x, p.y);
        if (out.empty() || out.back() != m) out.push_back(m);
    }
    if (closed && out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

template <class Curve> Curve* AddHpglCurve(CGPattern& pattern, const std::vector<CPoint>& points) {
    auto curve = std::make_unique<Curve>(&pattern);
    Curve* raw = curve.get();
    pattern.AddElement(std::move(curve));
    pattern.AddSizeElement(-1, raw);
    std::vector<std::unique_ptr<CGPCtrlPoint>> ctrls;
    for (const CPoint& p : points) {
        auto ctrl = std::make_unique<CGPCtrlPoint>(raw);
        ctrl->m_nKind = CPK_CORNER;
        ctrl->m_pPoint = NewHpglPoint(pattern, p);
        ctrls.push_back(std::move(ctrl));
    }
    raw->SetCtrlPoints(std::move(ctrls), true);
    raw->SetModified(-1);
    return raw;
}

void AddHpglInnerLine(CGPattern& pattern, const std::vector<CPoint>& points, bool closed) {
    CtrlPointOwnedList ctrls;
    for (const CPoint& p : points) {
        auto ctrl = std::make_unique<CGDCtrlPoint>();
        ctrl->designPoint = NewHpglPoint(pattern, p);
        ctrl->kind = 1;
        ctrls.push_back(std::move(ctrl));
    }
    auto curve = std::make_unique<CGDCurve>(&pattern, kHpglPieceWhite, 1);
    CGDCurve* raw = curve.get();
    pattern.AddDesignElement(std::move(curve));
    raw->SetCtrlPoints(std::move(ctrls));
    raw->SetClosed(closed ? 1 : 0);
    CGPPrimitive* line = pattern.AddElement(std::make_unique<CGPAssistantLine>(&pattern, raw));
    pattern.AddSizeElement(-1, line);
    line->SetModified(-1);
}

int HpglNotchKind(int markType) {
    switch (markType) {
    case kHpglMarkT: return kNotchT;
    case kHpglMarkVee: return kNotchV;
    case kHpglMarkArc: return kNotchU;
    case kHpglMarkBox: return kNotchBox;
    default: return kNotchI;
    }
}

// A notch where the mark meets the curve: at the control point there, or
// between the control points around it.
void AddHpglNotch(CGPattern& pattern, CGPCurve& curve, const CHpglResultMark& mark, const HpglPlacement& place) {
    const CPoint at = place.Map(mark.startX, mark.startY);
    const double tolerance = 4.0 * place.scale + 1.0;
    CPoint nearest;
    double dist = 0;
    CGPCtrlPoint *before = nullptr, *on = nullptr, *after = nullptr;
    curve.Recalc(0);
    if (!curve.FindPointSpanCtrl(0, tolerance, at, nearest, dist, before, on, after)) return;
    auto notch = std::make_unique<CGPNotch>(&pattern);
    CGPNotch* raw = notch.get();
    pattern.AddSizeElement(-1, pattern.AddElement(std::move(notch)));
    raw->SetShapeParams(HpglNotchKind(mark.type), std::max(1, RoundToInt(mark.length * place.scale)),
                        RoundToInt(mark.width * place.scale), 0.0, 0, 0, 0, 0);
    if (on) {
        raw->SetPlacement0(&curve, on->m_pPoint, 0, 1, 0, 0);
    } else if (before && after) {
        const CPoint b = before->GetPos(0), a = after->GetPos(0);
        const double whole = std::hypot(a.x - b.x, a.y - b.y);
        const double part = std::hypot(nearest.x - b.x, nearest.y - b.y);
        raw->SetPlacement1Values(&curve, before->m_pPoint, after->m_pPoint, whole > 0 ? part / whole : 0.0, 1, 0, 0);
    }
    raw->SetModified(-1);
}

}  // namespace

bool ProbeHpglFile(const std::uint8_t* bytes, std::size_t size) {
    std::size_t i = 0;
    while (i < size && (bytes[i] == ' ' || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\t' || bytes[i] == ';'))
        ++i;
    if (i < size && bytes[i] == 27) return true;
    if (i + 1 >= size) return false;
    const char a = static_cast<char>(std::toupper(bytes[i])), b = static_cast<char>(std::toupper(bytes[i + 1]));
    static const char* const kStarts[] = {"IN", "DF", "PU", "PA", "PD", "SP", "SC", "IP", "CO", "LT", "PG"};
    for (const char* s : kStarts)
        if (a == s[0] && b == s[1]) return true;
    return false;
}

// Whether every point of the group lies within the drawing range.
bool HpglGroupInRange(const CHpglResultGroup& group, double scale, CPoint origin) {
    auto inRange = [&](int x, int y) {
        return IsImportCoordinateInRange((static_cast<double>(x) - origin.x) * scale) &&
               IsImportCoordinateInRange((static_cast<double>(origin.y) - y) * scale);
    };
    for (const auto* lines : {&group.outlines, &group.innerContours, &group.innerStrokes})
        for (const CHpglPolyline& line : *lines)
            for (const CPoint& p : line.points)
                if (!inRange(p.x, p.y)) return false;
    for (const CHpglResultMark& m : group.marks)
        if (!inRange(m.startX, m.startY) || !inRange(m.endX, m.endY) ||
            !IsImportCoordinateInRange(static_cast<double>(m.length) * scale) ||
            !IsImportCoordinateInRange(static_cast<double>(m.width) * scale))
            return false;
    for (const CHpglResultPointMark& m : group.pointMarks)
        if (!inRange(m.x, m.y)) return false;
    for (const CHpglResultText& t : group.texts)
        if (!inRange(t.x, t.y)) return false;
    return true;
}

CGPattern* BuildHpglPattern(const CHpglResultGroup& group, double scale, CPoint origin, CGStyle& style) {
    if (group.outlines.empty() || !HpglGroupInRange(group, scale, origin)) return nullptr;
    const HpglPlacement place{scale, origin};
    const std::vector<CPoint> outlinePoints = HpglModelPoints(group.outlines[0], place, true);
    if (outlinePoints.size() <= 2) return nullptr;
    CGPattern* pattern = style.AddPattern(std::make_unique<CGPattern>(&style));
    CGPOutline* outline = AddHpglCurve<CGPOutline>(*pattern, outlinePoints);
    outline->NormalizeDirection();
    std::vector<CGPCurve*> cutOuts;
    for (const CHpglPolyline& line : group.innerContours) {
        const std::vector<CPoint> points = HpglModelPoints(line, place, true);
        if (points.size() > 2) cutOuts.push_back(AddHpglCurve<CGPInnerOutline>(*pattern, points));
    }
    for (const CHpglPolyline& line : group.innerStrokes) {
        std::vector<CPoint> points = HpglModelPoints(line, place, false);
        if (points.size() < 2) continue;
        const bool closed = points.size() > 3 && points.front() == points.back();
        if (closed) points.pop_back();
        AddHpglInnerLine(*pattern, points, closed);
    }
    for (const CHpglResultMark& mark : group.marks) {
        CGPCurve* target = mark.flag == 1 && !cutOuts.empty() ? cutOuts[0] : outline;
        AddHpglNotch(*pattern, *target, mark, place);
    }
    for (const CHpglResultPointMark& mark : group.pointMarks) {
        CGDPoint* at = NewHpglPoint(*pattern, place.Map(mark.x, mark.y));
        CLineStyleRec hole;
        hole.m_nRadius = std::max(1, RoundToInt(mark.size * scale / 2));
        pattern->AddSizeElement(-1, pattern->AddElement(std::make_unique<CGPDrill>(pattern, at, hole)));
    }
    for (const CHpglResultText& text : group.texts) {
        CGDPoint* at = NewHpglPoint(*pattern, place.Map(text.x, text.y));
        LOGFONT font;
        font.lfHeight = std::max(1, RoundToInt(std::clamp(text.height * scale, 1.0, kImportMaxModelCoordinate)));
        font.lfEscapement = RoundToInt(text.direction * 1800.0 / 3.14159265359);
        CGPPrimitive* element = pattern->AddElement(std::make_unique<CGPText>(pattern, at, font, LocalToUtf8(text.text)));
        pattern->AddSizeElement(-1, element);
    }
    if (!group.texts.empty()) pattern->SetName(LocalToUtf8(group.texts.front().text));
    pattern->ResetGrainLine(0.0, 0.618);
    pattern->SetModified(-1);
    return pattern;
}

int BuildHpglPieces(const CHpglImport& import, double unit, CGStyle& style) {
    const double scale = unit * style.GetUnitsPerMM();
    const CRect& box = import.Box();
    int built = 0;
    for (const CHpglResultGroup& group : import.Groups())
        built += BuildHpglPattern(group, scale, CPoint(box.left, box.bottom), style) ? 1 : 0;
    return built;
}

bool ReadHpglPlot(const std::string& path, const HpglImportOptions& options, CGStyle& out, std::string& error) {
    if (!(options.unit > 0.0) || !std::isfinite(options.unit)) {
        error = "Invalid plotter unit";
        return false;
    }
    CHpglImport import;
    if (!import.Import(path, options.branch, options.unit, options.spacingMM / options.unit, error)) return false;
    if (import.Groups().empty()) {
        error = "No piece found in the plot";
        return false;
    }
    if (out.GetSizeCount() == 0) out.InsertSize(0, "M", RGB(0, 0, 0), 1, "", 1);
    if (BuildHpglPieces(import, options.unit, out) == 0) {
        error = "No piece of the plot lies within the drawing range";
        return false;
    }
    return true;
}
