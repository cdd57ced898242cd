#include "tools/draw/ellipse_tool.h"

#include <cmath>
#include <cstdlib>

#include "geometry/circles.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/construction_dialog_requests.h"
#include "tools/draw/draft_lines.h"
#include "tools/draw/shape_points.h"

namespace {

constexpr int kEllipseCursor = 928;

CPoint EllipseMid(CPoint a, CPoint b) {
    return {static_cast<int>(std::lround((double(a.x) + b.x) / 2)), static_cast<int>(std::lround((double(a.y) + b.y) / 2))};
}

int EllipseGap(CPoint a, CPoint b) {
    return static_cast<int>(std::lround(std::hypot(double(a.x) - b.x, double(a.y) - b.y)));
}

}  // namespace

void CTEllipse::Reset() {
    CKRVTool::Reset();
    m_pickFirst.Clear();
    m_pickSecond.Clear();
    m_bTypedInput = 1;
    m_bWidthTyped = 0;
    m_bBoxMode = 1;
    m_bDialogOpen = 0;
}

CPoint CTEllipse::Placed(CPoint p, CGPattern* pattern) const { return pattern ? pattern->PatternToModel(p) : p; }

CPoint CTEllipse::ToViewAxes(CPoint v) const { return Frame() ? Frame()->PatternVectorToViewPt(v.x, v.y) : v; }

CPoint CTEllipse::FromViewAxes(CPoint v) const { return Frame() ? Frame()->ViewVectorToPatternPt(v.x, v.y) : v; }

CPointList CTEllipse::AxisEllipse(CPoint p1, CPoint p2, int width, int height) const {
    if (width == 0 && height == 0) return {};
    return MakeEllipsePoints(EllipseMid(p1, p2), width / 2, height / 2, GetAngle(p1, p2));
}

CPointList CTEllipse::CurrentEllipse(bool forDrawing) const {
    CGPattern* frame = Frame();
    const CPoint p1 = Placed(m_pickFirst.m_pt, frame);
    const CPoint p2 = Placed(CarryPoint(m_pickSecond.m_pt, m_pickSecond.m_pPattern, frame), frame);
    CPointList points;
    if (m_bBoxMode) {
        // The placed frame runs along the screen: the box's sides do too.
        const int a = std::abs(p2.x - p1.x) / 2, b = std::abs(p2.y - p1.y) / 2;
        if (a == 0 && b == 0) return {};
        points = MakeEllipsePoints(CPoint((p1.x + p2.x) / 2, (p1.y + p2.y) / 2), a, b, 0.0);
    } else {
        // Before the dialog the preview is the axis itself.
        if (forDrawing && !m_bDialogOpen) return {m_pickFirst.m_pt, CarryPoint(m_pickSecond.m_pt, m_pickSecond.m_pPattern, frame)};
        points = AxisEllipse(p1, p2, m_nWidth, m_nHeight);
    }
    if (frame)
        for (CPoint& p : points) p = frame->ModelToPattern(p);
    return points;
}

int CTEllipse::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pHost) m_pHost->SetToolCursor(kEllipseCursor);
    CPickContext& ctx = m_pickContext;
    int result = 1;
    if (m_bDialogOpen && m_bBoxMode) {
        // The dialog moves the second point itself (frame coordinates).
        ctx.m_pick.m_pt = point;
        ctx.m_pick.m_pPattern = Frame();
        ctx.m_pick.m_nKind = kPickFree;
    } else {
        ctx.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
        ctx.m_nPickKinds = kSnapArea | kSnapPoints;
        ctx.m_pPickPattern = nullptr;
        ctx.m_nPickSize = -1;
        if (m_nStep == 1) {
            ctx.m_pPickPattern = Frame();
            ctx.m_nPickWhat = Frame() ? kPickWhatPieces : kPickWhatDesign;
            if (Frame()) ctx.m_nPickSize = m_pickFirst.m_nSize;
            ctx.m_nPickKinds = m_bBoxMode ? kSnapArea : kSnapArea | kSnapPoints;
        }
        result = CKRVTool::OnMouseMove(flags, point);
    }
    m_pickSecond = ctx.m_pick;
    CGStyle* style = GetStyle();
    if (m_nStep == 1 && m_bBoxMode && style) {
        const CPoint at = style->ViewToModel(point);
        const int upm = style->GetUnitsPerMM();
        const CPoint d = ToViewAxes(CarryPoint(m_pickSecond.m_pt, m_pickSecond.m_pPattern, Frame()) - m_pickFirst.m_pt);
        CToolTipText x, y;
        x.SetLengthText("X=", std::abs(d.x), upm);
        y.SetLengthText("Y=", std::abs(d.y), upm);
        const int kind = m_pickSecond.m_nKind;
        if (kind != kPickOnCurve && kind != kPickOnCurveRatio) ClearTipTexts();
        if (m_bWidthTyped && kind == kPickFree) {
            CToolTipText typedX;
            typedX.SetLengthText("X=", m_nWidth, upm);
            typedX.m_bTyped = 1;
            AddTipText(at.x, at.y, typedX);
            AddTipText(at.x, at.y, CToolTipText(0, 0, "Y=" + m_strTyped, 1));
        } else if (!m_strTyped.empty() && kind == kPickFree) {
            AddTipText(at.x, at.y, CToolTipText(0, 0, "X=" + m_strTyped, 1));
            AddTipText(at.x, at.y, CToolTipText(0, 0, "Y=?", 1));
        } else {
            AddTipText(at.x, at.y, x);
            AddTipText(at.x, at.y, y);
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

void CTEllipse::SetSecondBySize(int width, int height, int signX, int signY) {
    const CPoint offset = FromViewAxes(CPoint(signX * std::abs(width), signY * std::abs(height)));
    m_pickSecond.Clear();
    m_pickSecond.m_nKind = kPickFree;
    m_pickSecond.m_pPattern = Frame();
    m_pickSecond.m_nSize = m_pickFirst.m_nSize;
    m_pickSecond.m_pt = m_pickFirst.m_pt + offset;
    m_pickContext.m_pick = m_pickSecond;
}

int CTEllipse::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    if (m_nStep == 0) {
        if (m_pickContext.m_pick.m_nKind == kPickNone) return 1;
        m_pickFirst = m_pickContext.m_pick;
        m_bBoxMode = m_pickFirst.m_nKind == kPickFree ? 1 : 0;
        m_nStep = 1;
    } else {
        m_pickSecond = m_pickContext.m_pick;
        CEllipseRequest request;
        request.unitsPerMM = style->GetUnitsPerMM();
        request.boxMode = m_bBoxMode != 0;
        const CPoint d = ToViewAxes(CarryPoint(m_pickSecond.m_pt, m_pickSecond.m_pPattern, Frame()) - m_pickFirst.m_pt);
        const int signX = d.x >= 0 ? 1 : -1, signY = d.y >= 0 ? 1 : -1;
        if (m_bBoxMode) {
            request.first = std::abs(d.x);
            request.second = std::abs(d.y);
        } else {
            m_nWidth = EllipseGap(Placed(m_pickFirst.m_pt, Frame()),
                                  Placed(CarryPoint(m_pickSecond.m_pt, m_pickSecond.m_pPattern, Frame()), Frame()));
            m_nHeight = 0;
            request.first = m_nWidth;
            request.second = 0;
        }
        request.onEdit = [this, signX, signY](int first, int second) {
            if (m_bBoxMode) SetSecondBySize(first, second, signX, signY);
            else m_nHeight = std::abs(second);
            if (m_pHost) m_pHost->InvalidateView();
        };
        m_bDialogOpen = 1;
        const bool ok = m_pHost && m_pHost->RunToolDialog(request);
        m_bDialogOpen = 0;
        if (ok) {
            if (m_bBoxMode) SetSecondBySize(request.first, request.second, signX, signY);
            else m_nHeight = std::abs(request.second);
            EndOperation();
        } else {
            Reset();
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTEllipse::ApplyTypedInput() {
    CGStyle* style = GetStyle();
    if (m_nStep != 1 || !m_bBoxMode || !style) return 0;
    if (!m_strTyped.empty()) {
        const int value = std::abs(ParseToolLength(m_strTyped, style->GetUnitsPerMM()));
        m_strTyped.clear();
        if (!m_bWidthTyped) {
            m_nWidth = value;
            m_bWidthTyped = 1;
            OnMouseMove(0, m_ptCursor);
        } else {
            m_nHeight = value;
            const CPoint cursor = CarryPoint(m_pickSecond.m_pt, m_pickSecond.m_pPattern, Frame());
            const CPoint d = ToViewAxes(cursor - m_pickFirst.m_pt);
            SetSecondBySize(m_nWidth, m_nHeight, d.x >= 0 ? 1 : -1, d.y >= 0 ? 1 : -1);
            EndOperation();
        }
    }
    CKRVTool::ApplyTypedInput();
    return 1;
}

void CTEllipse::Cancel() {
    CKRVTool::Cancel();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTEllipse::UndoStep() {
    if (m_nStep == 1) {
        m_pickFirst.Clear();
        m_nStep = 0;
    } else {
        Reset();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTEllipse::EndOperation() {
    CGStyle* style = GetStyle();
    const CPointList points = style ? CurrentEllipse(false) : CPointList();
    if (points.size() != kEllipsePointCount) {
        Reset();
        if (m_pHost) m_pHost->InvalidateView();
        return;
    }
    PushUndo();
    CGPattern* pattern = Frame();
    const COLORREF colour = ToolSettings().currentLineColor;
    std::vector<CDraftPoint> draft;
    for (CPoint at : points) {
        std::unique_ptr<CGDPoint> p = pattern ? std::make_unique<CGDPoint>(pattern, colour, 0)
                                              : std::make_unique<CGDPoint>(style, colour, 0);
        CGDPoint* raw = p.get();
        if (pattern) pattern->AddDesignElement(std::move(p));
        else style->AddDesignElement(std::move(p));
        raw->SetPosition(-1, at);
        draft.push_back({raw, kDraftSmooth});
    }
    CDraftLine line = AddDraftLine(style, pattern, draft, true);
    if (line.curve) {
        for (int i = 0; i < line.curve->GetCtrlPointCount(); ++i)
            line.curve->GetCtrlPointAt(i)->isGradePoint = i % 7 == 0 ? 1 : 0;
        if (pattern && !m_bBoxMode) {
            // Every other size follows the two points; the second axis keeps
            // its ratio to the first (or its length when the points coincide).
            const int base = m_pickFirst.m_nSize;
            auto positionIn = [](const CPickResult& pick, int size) {
                return pick.m_nKind == kPickPoint && pick.m_pDesignPoint ? pick.m_pDesignPoint->GetPosition(size)
                                                                         : pick.m_pt;
            };
            for (int s = 0; s < style->GetSizeCount(); ++s) {
                if (s == base) continue;
                const CPoint p1 = Placed(positionIn(m_pickFirst, s), pattern);
                const CPoint p2 = Placed(CarryPoint(positionIn(m_pickSecond, s), m_pickSecond.m_pPattern, pattern), pattern);
                const int q = EllipseGap(p1, p2);
                const int r = m_nWidth > 0 ? static_cast<int>(m_nHeight * (double(q) / m_nWidth)) : m_nHeight;
                CPointList sized = AxisEllipse(p1, p2, q, r);
                if (static_cast<int>(sized.size()) != line.curve->GetCtrlPointCount()) continue;
                for (int i = 0; i < line.curve->GetCtrlPointCount(); ++i)
                    line.curve->GetCtrlPointAt(i)->designPoint->SetPosition(s, pattern->ModelToPattern(sized[i]));
            }
        }
        line.curve->Recalc();
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTEllipse::Draw(CDrawContext* dc) {
    CKRVTool::Draw(dc);
    if (!dc || m_nStep != 1) return;
    CPointList points = CurrentEllipse(true);
    if (points.size() < 2) return;
    if (points.front() != points.back()) points.push_back(points.front());
    DrawMarkLine(dc, Frame(), points, ToolSettings().operationMarkColor1);
}
