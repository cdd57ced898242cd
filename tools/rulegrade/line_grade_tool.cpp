#include "tools/rulegrade/line_grade_tool.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "geometry/locate.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_distances.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/grade_records.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "tools/base/curve_adjust_finders.h"
#include "tools/base/tool_settings.h"
#include "tools/base/tool_table.h"
#include "tools/grading/select_tool.h"

namespace {

// MB_YESNO | MB_ICONQUESTION, and IDYES.
constexpr unsigned kLineGradeYesNoQuestion = 0x04 | 0x20;
constexpr int kLineGradeAnswerYes = 6;
// sin 15 degrees: within it a new input point snaps onto the axis.
constexpr double kLineGradeAxisSine = 0.25881904510252074;

CPointList LineGradePlacedPoints(const CGLineGrade* line) {
    CPointList out;
    const CGPattern* piece = line ? line->GetPattern() : nullptr;
    if (!piece) return out;
    for (const CPointKind& p : line->GetPoints()) out.push_back(piece->PatternToModel(p.point));
    return out;
}

CPointList LineGradeBaseOutline(CGPattern* piece, int base) {
    CPointList points;
    CGPPrimitive* outline = nullptr;
    if (!piece || !piece->FindSizeElementByType(base, kOutline, outline) || !outline) return points;
    outline->GetPoints(base, points);
    if (points.size() > 2 && points.front() != points.back()) points.push_back(points.front());
    return points;
}

template <class T> void LineGradeAddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

bool CTLineGrade::PiecesAndLinesShown() const {
    const CToolSettings& settings = ToolSettings();
    return settings.showPieces && settings.showGradeLines;
}

std::vector<CGPattern*> CTLineGrade::WorkAreaPatterns() const {
    std::vector<CGPattern*> out;
    CGStyle* style = GetStyle();
    if (!style || !ToolSettings().showPieces) return out;
    for (CGPattern* p : style->GetWorkAreaPatterns())
        if (p->IsInWorkArea() && !p->IsLinkedTwin()) out.push_back(p);
    return out;
}

void CTLineGrade::RefreshBar() const {
    if (m_barRefresh) m_barRefresh();
}

void CTLineGrade::SyncPatternSelection() {
    std::vector<CGPattern*> pieces;
    for (CGLineGrade* line : m_selected) LineGradeAddOnce(pieces, line->GetPattern());
    if (m_pHost) m_pHost->SetSelectedPatterns(pieces);
}

void CTLineGrade::SetMode(int mode) {
    if (mode == m_nMode) return;
    const CPoint at = GetCursorPoint();
    Reset();
    SyncPatternSelection();
    m_nMode = mode;
    OnMouseMove(0, at);
}

void CTLineGrade::Reset() {
    m_selected.clear();
    m_hover.clear();
    m_input.clear();
    m_bHasPick = false;
    m_pPickCtrl = nullptr;
    m_pPickReference = nullptr;
    m_bBand = false;
    RefreshBar();
    CKRVTool::Reset();
}

void CTLineGrade::Cancel() {
    CKRVTool::Cancel();
    SyncPatternSelection();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTLineGrade::EndOperation() {
    CommitUndo();
    Reset();
    CKRVTool::EndOperation();
    if (m_pHost) m_pHost->InvalidateView();
}

// ---- Picking ----

CPoint CTLineGrade::SnapToAxis(CPoint last, CPoint p) const {
    if (p == last) return p;
    const CGStyle* style = GetStyle();
    const int u = style ? std::max(1, style->GetUnitsPerMM()) : 1;
    const CPoint dirs[4] = {{-u, 0}, {u, 0}, {0, -u}, {0, u}};
    CPoint best = p;
    double bestDistance = -1;
    for (CPoint d : dirs) {
        CPoint foot;
        ProjectPointOnLine(last, last + d, p, foot);
        double distance = 0;
        DistanceD(foot, p, distance);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = foot;
        }
    }
    const double ax = double(p.x) - last.x, ay = double(p.y) - last.y;
    const double bx = double(best.x) - last.x, by = double(best.y) - last.y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la <= 0 || lb <= 0) return p;
    const double sine = (ax * by - ay * bx) / (la * lb);
    return std::abs(sine) < kLineGradeAxisSine ? best : p;
}

bool CTLineGrade::SnapInputPoint(unsigned flags, CPoint view) {
    CGStyle* style = GetStyle();
    if (!style) return false;
    const int base = style->GetBaseSize();
    std::vector<CGPattern*> crossed;
    for (const CLineGradeInputPoint& p : m_input) LineGradeAddOnce(crossed, p.piece);
    std::reverse(crossed.begin(), crossed.end());
    std::vector<CGPattern*> others;
    for (CGPattern* p : WorkAreaPatterns())
        if (std::find(crossed.begin(), crossed.end(), p) == crossed.end()) others.push_back(p);
    const bool ctrl = (flags & MK_CONTROL) != 0;
    const bool snapAxis = !m_input.empty() && !ctrl;
    const CPoint last = m_input.empty() ? CPoint() : LineGradeInputToModel(m_input.back());
    CCurveAdjustFinder finder(style);
    auto ctrlPoint = [&](CGPattern* piece) {
        CGPCtrlPoint* pc = nullptr;
        CGDCtrlPoint* dc = nullptr;
        if (ctrl || !finder.HitOutlinePoint(piece, base, piece->ViewToPattern(view), pc, dc) || !pc) return false;
        m_pick = {piece, pc->GetPos(base), true};
        return true;
    };
    auto inside = [&](CGPattern* piece) {
        const CGSizeItem* item = style->GetSize(base);
        if (!item || !item->IsShown()) return false;
        const CPointList outline = LineGradeBaseOutline(piece, base);
        if (outline.size() < 3 || PointInPolygon(piece->ViewToPattern(view), outline) != 1) return false;
        CPoint at = piece->ViewToPattern(view);
        if (snapAxis) at = piece->ModelToPattern(SnapToAxis(last, style->ViewToModel(view)));
        m_pick = {piece, at, false};
        return true;
    };
    for (auto* list : {&crossed, &others}) {
        for (CGPattern* piece : *list)
            if (ctrlPoint(piece)) return true;
        for (CGPattern* piece : *list)
            if (inside(piece)) return true;
    }
    CPoint at = style->ViewToModel(view);
    if (snapAxis) at = SnapToAxis(last, at);
    m_pick = {nullptr, at, false};
    return true;
}

bool CTLineGrade::CanAddInputPoint() const {
    if (m_input.empty()) return true;
    const CGStyle* style = GetStyle();
    const double limit = kLineGradeMinInputMM * (style ? style->GetUnitsPerMM() : 1);
    const CPoint at = LineGradeInputToModel(m_pick);
    for (const CLineGradeInputPoint& p : m_input) {
        double d = 0;
        DistanceD(at, LineGradeInputToModel(p), d);
        if (d < limit) return false;
    }
    return true;
}

bool CTLineGrade::HoverGradeLines(unsigned flags, CPoint view) {
    m_hover.clear();
    CCurveAdjustFinder finder(GetStyle());
    if (m_bBand)
        finder.FindLineGradesInRect(flags, m_ptBandStart.x, m_ptBandStart.y, view.x, view.y, m_hover, nullptr);
    else
        finder.FindLineGradesAtPoint(flags, view.x, view.y, m_hover, true, nullptr);
    return !m_hover.empty();
}

bool CTLineGrade::HoverLinePoint(unsigned flags, CPoint view) {
    m_hover.clear();
    if ((flags & MK_CONTROL) || !PiecesAndLinesShown()) return false;
    const double tol = GetSnapTolerance();
    for (CGPattern* piece : WorkAreaPatterns()) {
        const CPoint p = piece->ViewToPattern(view);
        for (int k = 0; k < piece->GetLineGradeCount(); ++k) {
            CGLineGrade* line = piece->GetLineGradeAt(k);
            CPointList points;
            for (const CPointKind& q : line->GetPoints()) points.push_back(q.point);
            RemoveDuplicatePoints(points);
            if (points.size() < 2) continue;
            CPoint nearest;
            double dist = 0;
            int seg = kNoPos, vertex = kNoPos, segEnd = kNoPos;
            if (!FindPointOnPolyline(points, tol, p, &nearest, &dist, &seg, &vertex, &segEnd)) continue;
            m_hover.push_back(line);
            m_pick = {piece, nearest, false};
            const auto& lp = line->GetPoints();
            for (std::size_t i = 1; i + 1 < lp.size(); ++i) {
                double d = 0;
                DistanceD(lp[i].point, nearest, d);
                if (lp[i].flag && d < tol) {
                    m_pick.point = lp[i].point;
                    break;
                }
            }
            return true;
        }
    }
    return false;
}

bool CTLineGrade::HoverReferencePoint(unsigned flags, CPoint view) {
    m_pPickCtrl = nullptr;
    m_pPickReference = nullptr;
    CGStyle* style = GetStyle();
    if (!style) return false;
    const int base = style->GetBaseSize();
    CCurveAdjustFinder finder(style);
    CGDPPrimitive* reference = nullptr;
    if (finder.FindGradeReferenceAt(flags, view.x, view.y, reference, nullptr) && reference) {
        m_pPickReference = static_cast<CGDPoint*>(reference);
        m_pick = {reference->GetOwnerPattern(), m_pPickReference->GetPosition(base), false};
        return true;
    }
    if (!(flags & MK_CONTROL))
        for (CGPattern* piece : WorkAreaPatterns()) {
            CGPCtrlPoint* pc = nullptr;
            CGDCtrlPoint* dc = nullptr;
            if (finder.HitOutlinePoint(piece, base, piece->ViewToPattern(view), pc, dc) && pc && pc->m_pPoint) {
                m_pPickCtrl = pc;
                m_pick = {piece, pc->GetPos(base), true};
                return true;
            }
        }
    const CGSizeItem* item = style->GetSize(base);
    if (!item || !item->IsShown()) return false;
    for (CGPattern* piece : WorkAreaPatterns()) {
        const CPointList outline = LineGradeBaseOutline(piece, base);
        const CPoint p = piece->ViewToPattern(view);
        if (outline.size() >= 3 && PointInPolygon(p, outline) == 1) {
            m_pick = {piece, p, false};
            return true;
        }
    }
    return false;
}

int CTLineGrade::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pHost) m_pHost->SetToolCursor(m_nMode >= 1 && m_nMode <= 6 ? kLineGradeCursors[m_nMode - 1]
                                                                     : kLineGradeOtherCursor);
    SetCursorPoint(point);
    m_bHasPick = false;
    bool found = false;
    if (IsInputMode()) found = SnapInputPoint(flags, point);
    else if (m_nMode == kLineGradeSelect) found = HoverGradeLines(flags, point);
    else if (m_nMode == kLineGradeMiddlePoint) found = HoverLinePoint(flags, point);
    else if (m_nMode == kLineGradeReference) found = HoverReferencePoint(flags, point);
    m_bHasPick = found && (IsInputMode() || m_nMode == kLineGradeMiddlePoint || m_nMode == kLineGradeReference);
    if (m_nMode >= 1 && m_nMode <= 6) SetPrompt(kLineGradePrompts[m_nMode - 1]);
    if (m_pHost) m_pHost->InvalidateView();
    return found ? 1 : 0;
}

// ---- Selection ----

std::vector<CGLineGrade*> CTLineGrade::FindCoincidentLines(CGLineGrade* line) const {
    std::vector<CGLineGrade*> out;
    const CGStyle* style = GetStyle();
    if (!line || !style || !PiecesAndLinesShown()) return out;
    const CPointList placed = LineGradePlacedPoints(line);
    const double same = 0.1 * style->GetUnitsPerMM();
    for (CGPattern* piece : WorkAreaPatterns())
        for (int k = 0; k < piece->GetLineGradeCount(); ++k) {
            CGLineGrade* other = piece->GetLineGradeAt(k);
            if (HausdorffDistance(placed, LineGradePlacedPoints(other)) < same) out.push_back(other);
        }
    return out;
}

void CTLineGrade::Select(CGLineGrade* line) {
    LineGradeAddOnce(m_selected, line);
    for (CGLineGrade* other : FindCoincidentLines(line)) LineGradeAddOnce(m_selected, other);
}

// ---- Buttons and keys ----

int CTLineGrade::OnLButtonDown(unsigned flags, CPoint point) {
    if (m_bBand) return OnLButtonUp(flags, point);
    OnMouseMove(flags, point);
    int result = 0;
    if (IsInputMode()) {
        if (m_bHasPick && CanAddInputPoint()) {
            m_input.push_back(m_pick);
            result = 1;
        }
    } else if (m_nMode == kLineGradeSelect) {
        if (m_hover.empty()) {
            m_bBand = true;
            m_ptBandStart = point;
        } else {
            if (!(flags & MK_SHIFT)) m_selected.clear();
            for (CGLineGrade* line : std::vector<CGLineGrade*>(m_hover)) Select(line);
            SyncPatternSelection();
            RefreshBar();
        }
        result = 1;
    } else if (m_nMode == kLineGradeMiddlePoint) {
        result = ClickMiddlePoint();
    } else if (m_nMode == kLineGradeReference && m_bHasPick) {
        CGPattern* piece = m_pick.piece;
        if (m_pPickReference) {
            if (piece && piece->GetGradeReferenceLine() == m_pPickReference) {
                PushUndo();
                piece->SetGradeReferenceLine(nullptr);
                CommitUndo();
                result = 1;
            }
        } else {
            SetReferencePoint();
            EndOperation();
            result = 1;
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTLineGrade::ClickMiddlePoint() {
    if (m_hover.empty()) return 0;
    const double tol = GetSnapTolerance();
    for (CGLineGrade* line : std::vector<CGLineGrade*>(m_hover)) {
        std::vector<CPointKind> points = line->GetPoints();
        if (points.size() < 2) continue;
        CPointList positions;
        for (const CPointKind& p : points) positions.push_back(p.point);
        CPoint nearest;
        double dist = 0;
        int seg = kNoPos, vertex = kNoPos, segEnd = kNoPos;
        if (!FindPointOnPolyline(positions, tol, m_pick.point, &nearest, &dist, &seg, &vertex, &segEnd)) continue;
        const int last = static_cast<int>(points.size()) - 1;
        if (vertex != kNoPos) {
            if (vertex == 0 || vertex == last) continue;
            PushUndo();
            points[vertex].flag = points[vertex].flag ? 0 : 1;
        } else if (seg != kNoPos) {
            PushUndo();
            for (int i = 1; i < last; ++i) points[i].flag = 0;
            points.insert(points.begin() + seg + 1, CPointKind{nearest, 1});
        } else {
            continue;
        }
        line->Set(points, line->GetSizeValues(), line->GetMode());
    }
    CommitUndo();
    return 1;
}

void CTLineGrade::SetReferencePoint() {
    CGPattern* piece = m_pick.piece;
    if (!piece) return;
    PushUndo();
    CGDPPrimitive* current = piece->GetGradeReferenceLine();
    CGDPoint* point = current && current->GetType() == kDesignPoint ? static_cast<CGDPoint*>(current) : nullptr;
    if (!point) {
        auto made = std::make_unique<CGDPoint>(piece, RGB(255, 255, 255), 1);
        point = made.get();
        piece->AddDesignElement(std::move(made));
    }
    if (m_pPickCtrl && m_pPickCtrl->m_pPoint) {
        point->SetPosition(-1, CPoint(0, 0));
        point->CopyFrom(*m_pPickCtrl->m_pPoint);
    } else {
        point->SetPosition(-1, m_pick.point);
    }
    piece->SetGradeReferenceLine(point);
}

int CTLineGrade::OnLButtonUp(unsigned flags, CPoint point) {
    SetCursorPoint(point);
    int result = 0;
    if (m_nMode == kLineGradeSelect && m_bBand) {
        HoverGradeLines(flags, point);
        if (!m_hover.empty()) {
            for (CGLineGrade* line : m_hover) LineGradeAddOnce(m_selected, line);
        } else if (RoundToInt(std::hypot(double(point.x) - m_ptBandStart.x, double(point.y) - m_ptBandStart.y)) <=
                   kLineGradeClickPixels) {
            m_selected.clear();
        }
        SyncPatternSelection();
        RefreshBar();
        result = 1;
    }
    m_bBand = false;
    m_hover.clear();
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTLineGrade::OnRButtonDown(unsigned flags, CPoint point) {
    int result = 0;
    if (IsInputMode() && m_input.size() >= 2) {
        CreateGradeLines();
        EndOperation();
        result = 1;
    } else if (IsInputMode() && m_input.size() == 1) {
        result = 0;
    } else {
        result = CKRVTool::OnRButtonDown(flags, point);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

void CTLineGrade::CreateGradeLines() {
    CGStyle* style = GetStyle();
    if (!style || m_input.size() < 2) return;
    const CGSizeItem* baseItem = style->GetSize(style->GetBaseSize());
    const bool searchAll = ToolSettings().showPieces && baseItem && baseItem->IsShown();
    std::vector<CLineGradeInputPoint> input = m_input;
    // Work-area pieces hidden from the search are not crossed.
    for (CLineGradeInputPoint& p : input)
        if (p.piece && !(p.piece->IsInWorkArea() && !p.piece->IsLinkedTwin())) p = {nullptr, LineGradeInputToModel(p), false};
    const std::vector<CGPattern*> pieces = FindCrossedPatterns(style, input, searchAll);
    for (CGPattern* piece : pieces) {
        PushUndo();
        CGLineGrade* line = CreatePatternGradeLine(piece, LineGradeInputToPattern(piece, input), m_nMode);
        ExtendGradeLineEnds(line, input.front().ctrlPoint, input.back().ctrlPoint);
    }
}

int CTLineGrade::OnDeleteDown() {
    OnMouseMove(0, GetCursorPoint());
    int result = 0;
    if (m_nMode == kLineGradeSelect && !m_bBand && m_hover.size() == 1) {
        CGLineGrade* line = m_hover.front();
        CGPattern* piece = line->GetPattern();
        PushUndo();
        m_hover.clear();
        m_selected.erase(std::remove(m_selected.begin(), m_selected.end(), line), m_selected.end());
        if (piece) piece->DeleteLineGrade(line);
        CommitUndo();
        SyncPatternSelection();
        RefreshBar();
        result = 1;
    } else if (m_nMode == kLineGradeMiddlePoint && !m_hover.empty()) {
        for (CGLineGrade* line : m_hover) {
            std::vector<CPointKind> points = line->GetPoints();
            if (points.size() <= 2) continue;
            for (std::size_t i = 1; i + 1 < points.size(); ++i)
                if (points[i].flag && points[i].point == m_pick.point) {
                    PushUndo();
                    points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                    line->Set(points, line->GetSizeValues(), line->GetMode());
                    break;
                }
        }
        CommitUndo();
        result = 1;
    } else if (m_nMode == kLineGradeReference && m_pPickReference && m_pick.piece &&
               m_pick.piece->GetGradeReferenceLine() == m_pPickReference) {
        PushUndo();
        m_pick.piece->SetGradeReferenceLine(nullptr);
        CommitUndo();
        result = 1;
    }
    OnMouseMove(0, GetCursorPoint());
    return result;
}

int CTLineGrade::UndoStep() {
    bool done = false;
    if (m_bBand) {
        m_bBand = false;
        done = true;
    } else if (IsInputMode() && !m_input.empty()) {
        m_input.pop_back();
        done = true;
    } else if (m_nMode == kLineGradeSelect && !m_selected.empty()) {
        m_selected.pop_back();
        done = true;
    }
    if (!done) return 0;
    OnMouseMove(0, GetCursorPoint());
    return 1;
}

int CTLineGrade::CanUndoStep() const {
    if (IsInputMode()) return m_bBand || !m_input.empty() ? 1 : 0;
    if (m_nMode == kLineGradeSelect) return m_bBand || !m_selected.empty() ? 1 : 0;
    return 0;
}

// ---- Clearing and grading ----

void CTLineGrade::ClearWorkAreaGradeLines() {
    std::vector<CGLineGrade*> lines;
    for (CGPattern* piece : WorkAreaPatterns())
        for (int k = 0; k < piece->GetLineGradeCount(); ++k) lines.push_back(piece->GetLineGradeAt(k));
    if (lines.empty() || !m_pHost) return;
    if (m_pHost->MessageBox(kClearGradeLinesQuestion, kLineGradeYesNoQuestion) != kLineGradeAnswerYes) return;
    PushUndo();
    for (CGLineGrade* line : lines)
        if (CGPattern* piece = line->GetPattern()) piece->DeleteLineGrade(line);
    CommitUndo();
    Reset();
    m_pHost->InvalidateView();
}

void CTLineGrade::GradeSelected(const CLineGradeOptions& options) {
    if (!options.AnyElement()) {
        Reset();
        return;
    }
    std::vector<CGPattern*> pieces;
    for (CGLineGrade* line : m_selected) LineGradeAddOnce(pieces, line->GetPattern());
    if (options.allPatterns)
        for (CGPattern* piece : WorkAreaPatterns()) LineGradeAddOnce(pieces, piece);
    if (pieces.empty()) {
        Reset();
        return;
    }
    PushUndo();
    for (CGPattern* piece : pieces) GradePatternByLines(piece, options);
    CommitUndo();
    if (m_pHost)
        if (CKRVTool* select = m_pHost->FindTool(kToolSelect); select && select->GetClassName() == std::string_view("CTSelect"))
            static_cast<CTSelect*>(select)->ClearSelection();
    const std::vector<CGLineGrade*> kept = m_selected;
    EndOperation();
    if (!kept.empty()) {
        m_selected = kept;
        SyncPatternSelection();
        RefreshBar();
    }
}

// ---- Drawing ----

void CTLineGrade::Draw(CDrawContext* dc) {
    if (!dc) return;
    const COLORREF colour = ToolSettings().operationMarkColor1;
    if (IsInputMode()) {
        CPointList polyline;
        for (const CLineGradeInputPoint& p : m_input) polyline.push_back(LineGradeInputToModel(p));
        if (m_bHasPick) polyline.push_back(LineGradeInputToModel(m_pick));
        if (polyline.size() >= 2) DrawMarkLine(dc, nullptr, polyline, colour);
        for (const CLineGradeInputPoint& p : m_input)
            if (p.ctrlPoint) DrawMarkTarget(dc, p.piece, p.point, colour);
        if (m_bHasPick) DrawMarkDot(dc, m_pick.piece, m_pick.point, colour);
        return;
    }
    std::vector<CGLineGrade*> shown = m_selected;
    for (CGLineGrade* line : m_hover) LineGradeAddOnce(shown, line);
    for (CGLineGrade* line : shown) DrawMarkLine(dc, nullptr, LineGradePlacedPoints(line), colour);
    if (m_nMode == kLineGradeSelect && m_bBand) {
        const CPoint a = ViewToModel(m_ptBandStart), b = ViewToModel(GetCursorPoint());
        DrawMarkLine(dc, nullptr, {a, {b.x, a.y}, b, {a.x, b.y}, a}, colour);
    }
    if (m_bHasPick && m_nMode != kLineGradeSelect) DrawMarkCross(dc, m_pick.piece, m_pick.point, colour);
}
