#include "tools/templates/stitch_attr_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "geometry/circles.h"
#include "geometry/point_lists.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/templates/stitch_attr_tool.h"
#include "tools/templates/stitch_dialog_requests.h"

namespace {

constexpr double kStitchDegrees = 180.0 / kAnglePi;

std::string StitchLengthText(int tenThousandths, int upm) {
    const int units = RoundToInt(static_cast<double>(tenThousandths) * upm / 10000.0);
    return FormatLength(units, upm, ToolSettings().lengthUnit, ToolSettings().lengthPrecision);
}

int StitchTenThousandths(int units, int upm) { return RoundToInt(static_cast<double>(units) * 10000.0 / upm); }

std::string StitchAngleText(double radians) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3lf", radians * kStitchDegrees);
    std::string text = buf;
    TrimTrailingZeros(text);
    return text;
}

int StitchRecordInt(const CGCtrlPointRec& r, std::size_t i) { return i < r.ints.size() ? r.ints[i] : 0; }

// The control points of the curve a line part runs along, with their
// speed codes to read and write.
struct CornerPoint {
    CPoint at;
    int* speed;
};

void CollectPartPoints(const CGQuiltSegment* part, int size, std::vector<CornerPoint>& out) {
    if (part->m_pCurve) {
        auto* curve = dynamic_cast<CGPCurve*>(part->m_pCurve);
        for (int i = 0; curve && i < curve->GetCtrlPointCount(); ++i) {
            CGPCtrlPoint* c = curve->GetCtrlPointByIndex(i);
            if (c && c->m_pPoint) out.push_back({c->m_pPoint->GetPosition(size), &c->m_nAttr3});
        }
    } else if (auto* curve = dynamic_cast<CGDCurve*>(part->m_pDesignCurve)) {
        CtrlPointList points;
        curve->GetCtrlPoints(points);
        for (CGDCtrlPoint* c : points)
            if (c && c->designPoint) out.push_back({c->designPoint->GetPosition(size), &c->speed});
    }
}

}  // namespace

int GetStitchSpeed(const CSelectedPoint& p) {
    if (p.link.m_pPieceCtrlPoint) return p.link.m_pPieceCtrlPoint->m_nAttr3;
    return p.link.m_pDesignCtrlPoint ? p.link.m_pDesignCtrlPoint->speed : -1;
}

void SetStitchSpeed(const CSelectedPoint& p, int code) {
    if (p.link.m_pPieceCtrlPoint) p.link.m_pPieceCtrlPoint->m_nAttr3 = code;
    else if (p.link.m_pDesignCtrlPoint) p.link.m_pDesignCtrlPoint->speed = code;
}

const CGCtrlPointRec* GetStitchRecord(const CSelectedPoint& p) {
    if (p.link.m_pPieceCtrlPoint) return p.link.m_pPieceCtrlPoint->m_pAttachRec.get();
    return p.link.m_pDesignCtrlPoint ? p.link.m_pDesignCtrlPoint->attachRecord.get() : nullptr;
}

void SetStitchRecord(const CSelectedPoint& p, const CGCtrlPointRec* record) {
    if (p.link.m_pPieceCtrlPoint) p.link.m_pPieceCtrlPoint->SetAttachRecord(record);
    else if (p.link.m_pDesignCtrlPoint) p.link.m_pDesignCtrlPoint->SetAttachRecord(record);
}

std::vector<std::string> StitchAttributeLabel(int speed, const CGCtrlPointRec* record, int upm) {
    std::vector<std::string> lines;
    if (speed >= 0 && speed <= 3) lines.push_back("速度 = " + std::to_string(speed));
    if (!record) return lines;
    const std::string unit = GetUnitName(ToolSettings().lengthUnit);
    const auto length = [&](int v) {
        return FormatLength(v, upm, ToolSettings().lengthUnit, ToolSettings().lengthPrecision) + unit;
    };
    std::string text;
    switch (record->kind) {
    case 1:
        text = "针距调整";
        if (StitchRecordInt(*record, 0))
            text += ",1边针距增量" + length(StitchRecordInt(*record, 1)) + ",针数" +
                    std::to_string(StitchRecordInt(*record, 2));
        if (StitchRecordInt(*record, 3))
            text += ",2边针距增量" + length(StitchRecordInt(*record, 4)) + ",针数" +
                    std::to_string(StitchRecordInt(*record, 5));
        break;
    case 2:
        text = std::string(StitchRecordInt(*record, 0) == 1 ? "补偿2边" : "补偿1边") + length(StitchRecordInt(*record, 1));
        break;
    case 3: {
        const int form = StitchRecordInt(*record, 0);
        text = std::string(form == 1 ? "角度补偿2" : form == 2 ? "角度补偿3" : "角度补偿1") + ",角度" +
               StitchAngleText(record->value);
        break;
    }
    case 4:
        text = "位置偏移";
        if (StitchRecordInt(*record, 0)) text += ",dx=" + length(StitchRecordInt(*record, 0));
        if (StitchRecordInt(*record, 1)) text += ",dy=" + length(StitchRecordInt(*record, 1));
        break;
    default: return lines;
    }
    lines.push_back(text);
    return lines;
}

namespace {

CPoint StitchQuarterTurn(CPoint q, CPoint about) { return CPoint(about.x - (q.y - about.y), about.y + (q.x - about.x)); }

// The candidate beside the side from corner to p that lies further along
// the other side's direction toward p (the outer side of a corner).
CPoint StitchOuterMark(CPoint corner, CPoint p, CPoint otherCorner) {
    const CPoint s1 = StitchQuarterTurn(p, corner);
    const CPoint mirror(2 * corner.x - s1.x, 2 * corner.y - s1.y);
    CPoint f1, f2;
    ProjectPointOnLine(otherCorner, p, s1, f1);
    ProjectPointOnLine(otherCorner, p, mirror, f2);
    return GetSegmentRatio(f1, otherCorner, p) > GetSegmentRatio(f2, otherCorner, p) ? s1 : mirror;
}

}  // namespace

bool StitchSideMarks(CPoint a, CPoint p, CPoint b, double d, CPoint& one, CPoint& two) {
    CPoint a1, b1;
    PointAtDistanceToward(p, a, d, a1);
    PointAtDistanceToward(p, b, d, b1);
    if (a1 == p || b1 == p) return false;
    if (AreSegmentsParallel(a1, p, p, b1)) {
        one = StitchQuarterTurn(p, a1);
        two = CPoint(b1.x + one.x - a1.x, b1.y + one.y - a1.y);
        return true;
    }
    one = StitchOuterMark(a1, p, b1);
    two = StitchOuterMark(b1, p, a1);
    return true;
}

bool StitchSideNeighbours(CGPattern* piece, int size, CPoint p, CPoint& a, CPoint& b) {
    if (!piece || size < 0 || size >= piece->GetSizeCount()) return false;
    for (CGPPrimitive* e : piece->GetSizeElements(size)) {
        if (!e || e->GetType() != kLaserTemplate) continue;
        auto* t = static_cast<CGPLaserTemplate*>(e);
        const int mode = t->GetMode();
        if (mode != kTemplateSewing && mode != kTemplateLaser && mode != kTemplateKnife && mode != kTemplatePen)
            continue;
        CPointList line;
        t->GetLinePoints(size, line);
        const auto it = std::find(line.begin(), line.end(), p);
        if (it == line.end()) continue;
        const std::size_t i = static_cast<std::size_t>(it - line.begin());
        const bool closed = line.size() > 3 && line.front() == line.back();
        if ((i == 0 || i + 1 == line.size()) && !closed) continue;
        a = i > 0 ? line[i - 1] : line[line.size() - 2];
        b = i + 1 < line.size() ? line[i + 1] : line[1];
        return true;
    }
    return false;
}

int CornerSpeedCode(CPoint prev, CPoint p, CPoint next) {
    double d = AngleBetweenLines(p, prev, p, next) * kStitchDegrees;
    if (d > 180.0) d = 360.0 - d;
    // A right angle comes out a hair below 90 degrees: compare to 1e-9 degree.
    d = std::round(d * 1e9) / 1e9;
    if (d < 45.0) return 3;
    if (d < 90.0) return 2;
    if (d < 135.0) return 1;
    return -1;
}

int CalcCornerSpeeds(CGPLaserTemplate* element, int size, const std::function<void()>& beforeChange) {
    if (!element) return 0;
    CPointList line;
    element->GetLinePoints(size, line);
    const bool closed = line.size() > 2 && line.front() == line.back();
    std::vector<CGQuiltSegment*> parts;
    element->GetLineList(parts);
    int changed = 0;
    for (const CGQuiltSegment* part : parts) {
        std::vector<CornerPoint> points;
        CollectPartPoints(part, size, points);
        for (const CornerPoint& c : points) {
            const auto it = std::find(line.begin(), line.end(), c.at);
            if (it == line.end()) continue;
            const std::size_t i = static_cast<std::size_t>(it - line.begin());
            int code = -1;
            // Across the seam of a closed line the neighbour is the point
            // before the repeated last one.
            const bool hasPrev = i > 0 || closed;
            const bool hasNext = i + 1 < line.size() || closed;
            if (hasPrev && hasNext) {
                const CPoint prev = i > 0 ? line[i - 1] : line[line.size() - 2];
                const CPoint next = i + 1 < line.size() ? line[i + 1] : line[1];
                code = CornerSpeedCode(prev, c.at, next);
            }
            if (code != *c.speed) {
                if (changed++ == 0 && beforeChange) beforeChange();
                *c.speed = code;
            }
        }
    }
    return changed;
}

void CStitchAttrPanel::UpdateControls() {
    const std::vector<CSelectedPoint>& sel = m_tool->GetSelection();
    m_speedIndex = -1;
    m_pointControlsOn = !sel.empty();
    if (!sel.empty()) {
        const int first = GetStitchSpeed(sel.front());
        const bool same = std::all_of(sel.begin(), sel.end(), [first](const CSelectedPoint& p) {
            return GetStitchSpeed(p) == first;
        });
        if (same && first >= -1 && first <= 3) m_speedIndex = first + 1;
    }
    m_scope = -1;
    if (m_onUpdate) m_onUpdate();
}

void CStitchAttrPanel::OnSetSpeed() {
    if (m_speedIndex >= 0 && m_speedIndex <= 4) {
        const int code = m_speedIndex - 1;
        bool changed = false;
        for (const CSelectedPoint& p : m_tool->GetSelection()) {
            if (GetStitchSpeed(p) == code) continue;
            if (!changed) m_tool->BeginPanelEdit();
            changed = true;
            SetStitchSpeed(p, code);
        }
        if (changed) m_tool->EndPanelEdit();
    }
    UpdateControls();
    m_tool->Repaint();
}

void CStitchAttrPanel::OnCalcCornerSpeed() {
    bool opened = false;
    CGStyle* style = m_tool->GetStyle();
    const int base = style ? style->GetBaseSize() : 0;
    for (CGPattern* piece : m_tool->ScopePieces(m_scope)) {
        for (int i = 0; i < piece->GetElementCount(); ++i) {
            CGPPrimitive* e = piece->GetElementAt(i);
            if (!e || e->GetType() != kLaserTemplate) continue;
            auto* t = static_cast<CGPLaserTemplate*>(e);
            const int mode = t->GetMode();
            if (mode != kTemplateSewing && mode != kTemplateLaser && mode != kTemplateKnife && mode != kTemplatePen)
                continue;
            if (CalcCornerSpeeds(t, base, [&] {
                    if (!opened) m_tool->BeginPanelEdit();
                    opened = true;
                }) > 0)
                t->SetModified(-1);
        }
    }
    if (opened) m_tool->EndPanelEdit();
    UpdateControls();
    m_tool->Repaint();
}

void CStitchAttrPanel::OnAdjust() {
    IToolHost* host = m_tool->GetHost();
    CGStyle* style = m_tool->GetStyle();
    if (!host || !style) return;
    CStitchAdjustRequest request;
    request.Init(m_tool->GetSelection(), style->GetUnitsPerMM());
    m_adjustOpen = 1;
    m_tool->Repaint();
    const bool ok = host->RunToolDialog(request);
    m_adjustOpen = 0;
    if (ok) {
        bool opened = false;
        request.Apply(m_tool->GetSelection(), style->GetUnitsPerMM(), [&] {
            m_tool->BeginPanelEdit();
            opened = true;
        });
        if (opened) m_tool->EndPanelEdit();
    }
    m_tool->Repaint();
}

void CStitchAdjustRequest::Init(const std::vector<CSelectedPoint>& selection, int upm) {
    const CStitchToolMemory& m = StitchToolMemory();
    side1On = m.pitchSide1On;
    side1Incr = StitchLengthText(m.pitchSide1Increment, upm);
    side1Count = std::to_string(m.pitchSide1Stitches);
    side2On = m.pitchSide2On;
    side2Incr = StitchLengthText(m.pitchSide2Increment, upm);
    side2Count = std::to_string(m.pitchSide2Stitches);
    compSide = m.compensationSide;
    compLength = StitchLengthText(m.compensationLength, upm);
    angleForm = m.angleForm;
    angle = StitchAngleText(m.angle);
    dx = StitchLengthText(m.offsetX, upm);
    dy = StitchLengthText(m.offsetY, upm);
    kind = -1;
    if (selection.empty()) {
        kind = 0;
        return;
    }
    const auto allOfKind = [&](int k) {
        return std::all_of(selection.begin(), selection.end(), [k](const CSelectedPoint& p) {
            const CGCtrlPointRec* r = GetStitchRecord(p);
            return r && r->kind == k;
        });
    };
    const CGCtrlPointRec* last = GetStitchRecord(selection.back());
    const auto units = [upm](int v) { return FormatLength(v, upm, ToolSettings().lengthUnit, ToolSettings().lengthPrecision); };
    if (allOfKind(1)) {
        kind = 1;
        side1On = StitchRecordInt(*last, 0);
        side1Incr = units(StitchRecordInt(*last, 1));
        side1Count = std::to_string(StitchRecordInt(*last, 2));
        side2On = StitchRecordInt(*last, 3);
        side2Incr = units(StitchRecordInt(*last, 4));
        side2Count = std::to_string(StitchRecordInt(*last, 5));
    } else if (allOfKind(2)) {
        kind = 2;
        compSide = StitchRecordInt(*last, 0);
        compLength = units(StitchRecordInt(*last, 1));
    } else if (allOfKind(3)) {
        kind = 3;
        angleForm = StitchRecordInt(*last, 0);
        angle = StitchAngleText(last->value);
    } else if (allOfKind(4)) {
        kind = 4;
        dx = units(StitchRecordInt(*last, 0));
        dy = units(StitchRecordInt(*last, 1));
    } else if (std::none_of(selection.begin(), selection.end(),
                            [](const CSelectedPoint& p) { return GetStitchRecord(p) != nullptr; })) {
        kind = 0;
    }
}

bool CStitchAdjustRequest::Apply(const std::vector<CSelectedPoint>& selection, int upm,
                                 const std::function<void()>& beforeChange) {
    CStitchToolMemory& m = StitchToolMemory();
    CGCtrlPointRec record;
    record.kind = kind;
    switch (kind) {
    case 0: {
        bool changed = false;
        for (const CSelectedPoint& p : selection) {
            if (!GetStitchRecord(p)) continue;
            if (!changed && beforeChange) beforeChange();
            changed = true;
            SetStitchRecord(p, nullptr);
        }
        return changed;
    }
    case 1: {
        const int incr1 = ParseToolLength(side1Incr, upm), incr2 = ParseToolLength(side2Incr, upm);
        const int count1 = std::abs(std::atoi(side1Count.c_str())), count2 = std::abs(std::atoi(side2Count.c_str()));
        int on1 = side1On && incr1 != 0 && count1 != 0;
        int on2 = side2On && incr2 != 0 && count2 != 0;
        if (!on1 && !on2) return false;
        record.ints = {on1, incr1, count1, on2, incr2, count2};
        m.pitchSide1On = on1;
        m.pitchSide2On = on2;
        if (on1) {
            m.pitchSide1Increment = StitchTenThousandths(incr1, upm);
            m.pitchSide1Stitches = count1;
        }
        if (on2) {
            m.pitchSide2Increment = StitchTenThousandths(incr2, upm);
            m.pitchSide2Stitches = count2;
        }
        break;
    }
    case 2: {
        const int length = ParseToolLength(compLength, upm);
        const int side = length == 0 ? -1 : compSide;
        if (side != 0 && side != 1) return false;
        record.ints = {side, length};
        m.compensationSide = side;
        m.compensationLength = StitchTenThousandths(length, upm);
        break;
    }
    case 3:
        if (angleForm < 0 || angleForm > 2) return false;
        record.ints = {angleForm};
        record.value = std::atof(angle.c_str()) / kStitchDegrees;
        m.angleForm = angleForm;
        m.angle = record.value;
        break;
    case 4: {
        const int x = ParseToolLength(dx, upm), y = ParseToolLength(dy, upm);
        if (x == 0 && y == 0) return false;
        record.ints = {x, y};
        m.offsetX = StitchTenThousandths(x, upm);
        m.offsetY = StitchTenThousandths(y, upm);
        break;
    }
    default: return false;
    }
    if (selection.empty()) return false;
    if (beforeChange) beforeChange();
    for (const CSelectedPoint& p : selection) SetStitchRecord(p, &record);
    return true;
}
