// Marks and internal lines of a Gerber piece: drill holes, the symmetry
// axis, internal lines, the grain line, notches and texts.
#include <algorithm>
#include <cmath>
#include <memory>

#include "exchange/gerber/gerber_import.h"
#include "geometry/circles.h"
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
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

constexpr COLORREF kGerberCurveWhite = RGB(255, 255, 255);
constexpr double kGerberPi = 3.14159265359;

int GerberCornerKind(const CGerberPointRecord& prev, const CGerberPointRecord& cur, const CGerberPointRecord& next) {
    double degrees = AngleBetweenLines(CPoint(prev.x, prev.y), CPoint(cur.x, cur.y), CPoint(next.x, next.y),
                                       CPoint(cur.x, cur.y)) * 180.0 / kGerberPi;
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return std::fabs(degrees) > 120 ? 3 : 2;
}

CGPCurve* GerberBaseOutline(CGPattern& pattern, int base) {
    CGPPrimitive* element = nullptr;
    if (!pattern.FindSizeElementByType(base, kOutline, element)) return nullptr;
    return dynamic_cast<CGPCurve*>(element);
}

void AddGerberElement(CGPattern& pattern, CGPPrimitive* element) { pattern.AddSizeElement(-1, element); }

}  // namespace

void CGerberImport::BuildMarks(CGPattern& pattern, CGerberPieceRecord& record,
                               const std::vector<CGerberGradeRule>& rules) {
    // Sort the line entries by their kind letter.
    record.drills.clear();
    record.grain.clear();
    record.mirror.clear();
    record.firstLines.clear();
    record.secondLines.clear();
    for (const CGerberLineRecord& line : record.lines) {
        switch (line.kind) {
        case 'D': record.drills.insert(record.drills.end(), line.points.begin(), line.points.end()); break;
        case 'G': record.grain.insert(record.grain.end(), line.points.begin(), line.points.end()); break;
        case 'M': record.mirror.insert(record.mirror.end(), line.points.begin(), line.points.end()); break;
        case 'S': record.secondLines.push_back(line.points); break;
        default: record.firstLines.push_back(line.points); break;
        }
    }
    auto place = [&](const CGerberPointRecord& p) {
        CGDPoint* point = MakeDesignPoint(pattern, RoundToInt(p.x * m_scale), RoundToInt(-p.y * m_scale));
        if (IsPointGraded(p)) ApplyGradeRule(p.ruleNumber, *point, rules);
        return point;
    };

    // Drill holes.
    for (const CGerberPointRecord& p : record.drills) {
        CGDPoint* point = place(p);
        auto drill = std::make_unique<CGPDrill>(&pattern, point, m_marks.drill);
        AddGerberElement(pattern, pattern.AddElement(std::move(drill)));
    }

    const int base = m_baseSize;
    const double unitsPerMM = m_target ? m_target->GetUnitsPerMM() : 100.0;
    CGPCurve* outline = GerberBaseOutline(pattern, base);

    // Symmetry axis between two neighbouring control points.
    if (outline && record.mirror.size() == 2 &&
        (record.mirror[0].x != record.mirror[1].x || record.mirror[0].y != record.mirror[1].y)) {
        CGPCtrlPoint* ends[2] = {nullptr, nullptr};
        for (int k = 0; k < 2; ++k) {
            const CPoint at(RoundToInt(record.mirror[k].x * m_scale), RoundToInt(-record.mirror[k].y * m_scale));
            CPoint nearest;
            double dist = 0;
            CGPCtrlPoint *before = nullptr, *on = nullptr, *after = nullptr;
            if (!outline->FindPointSpanCtrl(base, unitsPerMM * 0.05, at, nearest, dist, before, on, after)) break;
            if (on) {
                ends[k] = on;
            } else if (before && after) {
                const double db = std::hypot(before->GetPos(base).x - nearest.x, before->GetPos(base).y - nearest.y);
                const double da = std::hypot(after->GetPos(base).x - nearest.x, after->GetPos(base).y - nearest.y);
                ends[k] = db < da ? before : after;
            }
        }
        if (ends[0] && ends[1]) {
            CGPCtrlPoint* next = nullptr;
            CGPCtrlPoint* prev = nullptr;
            if (outline->GetNextCtrlPointCyclic(ends[0], next) && next == ends[1])
                pattern.SetSymmetryAxis(ends[0]->m_pPoint, ends[1]->m_pPoint);
            else if (outline->GetPrevCtrlPointCyclic(ends[0], prev) && prev == ends[1])
                pattern.SetSymmetryAxis(ends[1]->m_pPoint, ends[0]->m_pPoint);
        }
    }

    // Internal lines.
    for (auto* lines : {&record.firstLines, &record.secondLines})
        for (std::vector<CGerberPointRecord> points : *lines) {
            if (points.size() < 2) continue;
            const bool closed = points.front().x == points.back().x && points.front().y == points.back().y;
            if (closed) points.pop_back();
            if (points.size() < 2) continue;
            CtrlPointOwnedList ctrls;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const CGerberPointRecord& cur = points[i];
                const CGerberPointRecord& prev = points[i == 0 ? 0 : i - 1];
                const bool last = i + 1 == points.size();
                int kind = GetPointKind(cur);
                if (kind == -1) {
                    if (last || (cur.x == prev.x && cur.y == prev.y))
                        kind = last && closed ? 3 : 2;
                    else
                        kind = GerberCornerKind(prev, cur, points[i + 1]);
                }
                auto ctrl = std::make_unique<CGDCtrlPoint>();
                ctrl->designPoint = place(cur);
                ctrl->isGradePoint = IsPointGraded(cur);
                ctrl->kind = kind == 3 ? 2 : 1;
                ctrls.push_back(std::move(ctrl));
            }
            if (!closed) {
                for (auto* end : {ctrls.front().get(), ctrls.back().get()}) {
                    end->isGradePoint = 1;
                    end->kind = 1;
                }
            }
            auto curve = std::make_unique<CGDCurve>(&pattern, kGerberCurveWhite, 1);
            CGDCurve* rawCurve = curve.get();
            pattern.AddDesignElement(std::move(curve));
            rawCurve->SetCtrlPoints(std::move(ctrls));
            rawCurve->SetClosed(closed ? 1 : 0);
            auto line = std::make_unique<CGPAssistantLine>(&pattern, rawCurve);
            CGPPrimitive* element = pattern.AddElement(std::move(line));
            AddGerberElement(pattern, element);
            element->SetModified(-1);
        }

    // Grain line, or the default one.
    if (record.grain.size() == 2 && (record.grain[0].x != record.grain[1].x || record.grain[0].y != record.grain[1].y)) {
        CGDPoint* a = place(record.grain[0]);
        CGDPoint* b = place(record.grain[1]);
        auto grain = std::make_unique<CGPGrainLine>(&pattern, a, b);
        CGPPrimitive* element = pattern.AddElement(std::move(grain));
        AddGerberElement(pattern, element);
        element->SetModified(-1);
    } else {
        pattern.ResetGrainLine(0.0, 0.618);
    }

    // Notches at the flagged outline points.
    if (outline) {
        for (const CGerberPointRecord& p : record.notchPoints) {
            const CPoint at(RoundToInt(p.x * m_scale), RoundToInt(-p.y * m_scale));
            outline->SetModified(base);
            outline->Recalc(base);
            CPoint nearest;
            double dist = 0;
            CGPCtrlPoint *before = nullptr, *on = nullptr, *after = nullptr;
            if (!outline->FindPointSpanCtrl(base, unitsPerMM * 0.1, at, nearest, dist, before, on, after)) continue;
            auto notch = std::make_unique<CGPNotch>(&pattern);
            CGPNotch* raw = notch.get();
            AddGerberElement(pattern, pattern.AddElement(std::move(notch)));
            raw->SetShapeParams(m_marks.notchKind, m_marks.notchDepth, m_marks.notchWidth, 0.0, m_marks.notchCommand,
                                0, 0, 0);
            if (on) {
                raw->SetPlacement0(outline, on->m_pPoint, 0, 1, 0, 0);
            } else if (before && after) {
                const CPoint b = before->GetPos(base), a = after->GetPos(base);
                const double whole = std::hypot(a.x - b.x, a.y - b.y);
                const double part = std::hypot(nearest.x - b.x, nearest.y - b.y);
                raw->SetPlacement1Values(outline, before->m_pPoint, after->m_pPoint, whole > 0 ? part / whole : 0.0,
                                         1, 0, 0);
            }
            if (p.flags & 8) {
                const double dx = p.directionX, dy = p.directionY;
                double a = std::fabs(dx) >= 0.001 ? std::atan(std::fabs(dy) / std::fabs(dx)) * 180.0 / kGerberPi
                                                  : (dy >= 0 ? 90.0 : 270.0);
                if (std::fabs(dx) >= 0.001) {
                    if (dx > 0 && dy < 0) a = 360 - a;
                    else if (dx < 0 && dy > 0) a = 180 - a;
                    else if (dx < 0 && dy < 0) a = 180 + a;
                    else if (dx < 0 && dy == 0) a = 180;
                }
                double angle = 360 - a;
                while (angle > 360) angle -= 360;
                while (angle < -360) angle += 360;
                raw->SetShapeParams(m_marks.notchKind, m_marks.notchDepth, m_marks.notchWidth, angle,
                                    m_marks.notchCommand, 0, 0, 0);
            }
            raw->SetModified(base);
        }
    }

    // Texts inside the piece's rectangle.
    const CRect box = pattern.GetSizeBoundRect(base);
    for (const CGerberTextRecord& t : record.texts) {
        if (t.text.empty()) continue;
        const int x = static_cast<int>(std::clamp(t.x * m_scale, -2147483647.0, 2147483647.0));
        const int y = static_cast<int>(std::clamp(-t.y * m_scale, -2147483647.0, 2147483647.0));
        if (!(x >= box.left && x < box.right && y >= box.top && y < box.bottom)) continue;
        CGDPoint* anchor = MakeDesignPoint(pattern, x, y);
        if (t.ruleNumber >= 0) ApplyGradeRule(t.ruleNumber, *anchor, rules);
        LOGFONT font;
        font.lfHeight = t.height != 0 ? static_cast<int>(std::clamp(t.height * m_scale, -1e9, 1e9)) : m_marks.textHeight;
        font.lfEscapement = RoundToInt(t.angle * 180.0 / kGerberPi * 10);
        auto text = std::make_unique<CGPText>(&pattern, anchor, font, t.text);
        CGPPrimitive* element = pattern.AddElement(std::move(text));
        AddGerberElement(pattern, element);
        element->SetModified(-1);
    }
}
