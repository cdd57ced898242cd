#include "tools/grading/grade_label_tool.h"

#include <algorithm>
#include <cmath>

#include "geometry/point_helpers.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/structure/grade_label.h"
#include "model/style.h"
#include "tools/base/tool_drawing.h"
#include "tools/grading/grade_feedback_pen.h"
#include "tools/grading/grade_line_pick.h"
#include "tools/grading/grade_pick_context.h"
#include "tools/grading/grading_dialog_requests.h"

namespace {

constexpr int kLabelElementTypes = kOutline | kInnerOutline | kAssistantLine;

CGDCurve* LabelLineCurve(const CGPPrimitive* element) {
    CGDPPrimitive* d = element && element->GetType() == kAssistantLine ? element->GetDesignElement() : nullptr;
    return d && d->GetType() == kDesignCurve ? static_cast<CGDCurve*>(d) : nullptr;
}

// Every control point of the element with its design point.
template <class Fn>
void ForEachLabelCtrl(CGPPrimitive* element, Fn fn) {
    if (!element) return;
    if (element->GetType() & kOutlineOrInner) {
        if (auto* curve = dynamic_cast<CGPCurve*>(element)) {
            CCtrlPointPtrs cps;
            curve->GetCtrlPoints(cps);
            for (CGPCtrlPoint* c : cps) fn(CGradeLabelRef{nullptr, c, element}, c->m_pPoint, c->m_bGraded != 0);
        }
    } else if (CGDCurve* curve = LabelLineCurve(element)) {
        CtrlPointList cps;
        curve->GetCtrlPoints(cps);
        for (CGDCtrlPoint* c : cps) fn(CGradeLabelRef{c, nullptr, element}, c->designPoint, c->isGradePoint != 0);
    }
}

CGDPoint* LabelPointOf(const CGradeLabelRef& ref) {
    if (ref.designCtrl) return ref.designCtrl->designPoint;
    return ref.pieceCtrl ? ref.pieceCtrl->m_pPoint : nullptr;
}

// The design points of the piece that have a label.
std::vector<CGDPoint*> LabelledPoints(CGPattern* piece) {
    std::vector<CGDPoint*> out;
    for (int i = 0; i < piece->GetElementCount(); ++i)
        ForEachLabelCtrl(piece->GetElementAt(i), [&](const CGradeLabelRef& ref, CGDPoint* p, bool) {
            CPoint offset;
            if (GetGradeLabelOffset(ref, offset)) out.push_back(p);
        });
    return out;
}

CGPattern* LabelPieceOf(const CGradeSelectedPoint& s) {
    if (s.pieceElement) return s.pieceElement->GetPattern();
    return s.designElement ? s.designElement->GetOwnerPattern() : nullptr;
}

}  // namespace

bool GetGradeLabelOffset(const CGradeLabelRef& ref, CPoint& offset) {
    if (ref.designCtrl && ref.designCtrl->gradeLabel) {
        offset = ref.designCtrl->gradeLabel->offset;
        return true;
    }
    if (!ref.designCtrl && ref.pieceCtrl && ref.pieceCtrl->m_pGradeNote) {
        offset = ref.pieceCtrl->m_pGradeNote->pt;
        return true;
    }
    return false;
}

void SetGradeLabelOffset(const CGradeLabelRef& ref, CPoint offset) {
    if (ref.designCtrl && ref.designCtrl->gradeLabel) {
        ref.designCtrl->gradeLabel->offset = offset;
        ref.designCtrl->gradeLabel->needsUpdate = 1;
    } else if (ref.pieceCtrl && ref.pieceCtrl->m_pGradeNote) {
        ref.pieceCtrl->m_pGradeNote->pt = offset;
    }
}

void CTGradeDataLabel::Reset() {
    CGStyle* style = GetStyle();
    m_nLabelDistance = 15 * (style ? style->GetUnitsPerMM() : 10);
    m_hot = CGradeLabelRef();
    m_bDeleteMode = 0;
    m_savedOffset = CPoint();
    m_pHoverElement = nullptr;
    m_bandPoints.clear();
    m_bandElements.clear();
    CKRVTool::Reset();
}

CGradeSelection CTGradeDataLabel::CollectGradePoints(CGPPrimitive* element, int baseSize) {
    CGradeSelection out;
    CGDCurve* curve = LabelLineCurve(element);
    ForEachLabelCtrl(element, [&](const CGradeLabelRef& ref, CGDPoint* p, bool graded) {
        if (graded) out.push_back({p, element, ref.pieceCtrl, ref.designCtrl, ref.designCtrl ? curve : nullptr, baseSize});
    });
    return out;
}

bool CTGradeDataLabel::CreateLabel(const CGradeSelectedPoint& s) {
    CGStyle* style = GetStyle();
    const CGradeLabelRef ref{s.designCtrlPoint, s.designCtrlPoint ? nullptr : s.patternCtrlPoint, s.pieceElement};
    if (!style || !ref.IsSet() || !s.pieceElement) return false;
    CPoint existing;
    if (GetGradeLabelOffset(ref, existing)) return true;
    CGDPoint* point = LabelPointOf(ref);
    CGPattern* piece = s.pieceElement->GetPattern();
    if (!point || !piece) return false;
    const int n = style->GetSizeCount();
    const int b = style->GetBaseSize();
    const double D = m_nLabelDistance;
    const CPoint first = point->GetPosition(0), last = point->GetPosition(n - 1), c = point->GetPosition(b);
    CPoint target;
    if (first != last) {
        double span = 0;
        DistanceD(first, last, span);
        PointAtDistanceToward(first, last, span + D, target);
    } else {
        // Sides of the point in the work area's orientation.
        int count[4] = {0, 0, 0, 0};   // x <, x >, y <, y >
        double sum[4] = {0, 0, 0, 0};
        ForEachLabelCtrl(s.pieceElement, [&](const CGradeLabelRef& other, CGDPoint* p, bool) {
            if (other == ref || !p) return;
            const CPoint d = piece->PatternVectorToViewPt(p->GetPosition(b).x - c.x, p->GetPosition(b).y - c.y);
            const double dx2 = double(d.x) * d.x, dy2 = double(d.y) * d.y;
            if (d.x < 0) ++count[0], sum[0] += dx2;
            if (d.x > 0) ++count[1], sum[1] += dx2;
            if (d.y < 0) ++count[2], sum[2] += dy2;
            if (d.y > 0) ++count[3], sum[3] += dy2;
        });
        const int d = static_cast<int>(D);
        const CPoint directions[4] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}};
        CPoint dir;
        if (!count[2]) dir = directions[2];
        else if (!count[3]) dir = directions[3];
        else if (!count[1]) dir = directions[1];
        else if (!count[0]) dir = directions[0];
        else {
            int best = 0;
            for (int k = 1; k < 4; ++k)
                if (sum[k] < sum[best]) best = k;
            dir = directions[best];
        }
        const CPoint turned = piece->ViewVectorToPatternPt(dir.x, dir.y);
        target = CPoint(c.x + turned.x, c.y + turned.y);
        double tmax = 0;
        for (int i = 0; i < n; ++i)
            if (i != b) tmax = std::max(tmax, ProjectParam(c, target, point->GetPosition(i)));
        if (tmax > 0) PointAtDistanceToward(c, CPoint(target), (tmax + 1) * D, target);
    }
    const CPoint offset(target.x - c.x, target.y - c.y);
    if (ref.designCtrl) {
        ref.designCtrl->gradeLabel = std::make_unique<CGGradeDataLabel>(ref.designCtrl, offset);
    } else {
        ref.pieceCtrl->m_pGradeNote = std::make_unique<CGGradeNote>();
        ref.pieceCtrl->m_pGradeNote->pt = offset;
    }
    s.pieceElement->SetModified(-1);
    return true;
}

void CTGradeDataLabel::CreateLabels(const CGradeSelection& points) {
    std::vector<CGPattern*> pieces;
    std::vector<CGDPoint*> labelled;
    for (const CGradeSelectedPoint& s : points) {
        CGPattern* piece = LabelPieceOf(s);
        if (!piece) continue;
        if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) {
            pieces.push_back(piece);
            const std::vector<CGDPoint*> have = LabelledPoints(piece);
            labelled.insert(labelled.end(), have.begin(), have.end());
        }
        CGDPoint* p = s.designCtrlPoint ? s.designCtrlPoint->designPoint
                                        : s.patternCtrlPoint ? s.patternCtrlPoint->m_pPoint : nullptr;
        if (!p || std::find(labelled.begin(), labelled.end(), p) != labelled.end()) continue;
        const bool graded = s.designCtrlPoint ? s.designCtrlPoint->isGradePoint != 0
                                              : s.patternCtrlPoint && s.patternCtrlPoint->m_bGraded != 0;
        if (graded && CreateLabel(s)) labelled.push_back(p);
    }
}

void CTGradeDataLabel::DeleteLabel(const CGradeSelectedPoint& s) {
    if (s.designCtrlPoint) s.designCtrlPoint->gradeLabel.reset();
    else if (s.patternCtrlPoint) s.patternCtrlPoint->m_pGradeNote.reset();
    if (s.pieceElement) s.pieceElement->SetModified(-1);
}

void CTGradeDataLabel::DeleteElementLabels(CGPPrimitive* element) {
    ForEachLabelCtrl(element, [](const CGradeLabelRef& ref, CGDPoint*, bool) {
        if (ref.designCtrl) ref.designCtrl->gradeLabel.reset();
        else ref.pieceCtrl->m_pGradeNote.reset();
    });
    if (element) element->SetModified(-1);
}

void CTGradeDataLabel::CreatePieceLabels(CGPattern* piece) {
    const int base = GetStyle()->GetBaseSize();
    for (int i = 0; i < piece->GetElementCount(); ++i)
        if (CGPPrimitive* e = piece->GetElementAt(i); e && (e->GetType() & kLabelElementTypes))
            CreateLabels(CollectGradePoints(e, base));
}

void CTGradeDataLabel::DeletePieceLabels(CGPattern* piece) {
    for (int i = 0; i < piece->GetElementCount(); ++i)
        if (CGPPrimitive* e = piece->GetElementAt(i); e && (e->GetType() & kLabelElementTypes)) DeleteElementLabels(e);
}

bool CTGradeDataLabel::FindLabelAt(CPoint view, CGradeLabelRef& out) const {
    CGStyle* style = GetStyle();
    const int base = style->GetBaseSize();
    double best = GetSnapTolerance();
    bool found = false;
    for (CGPattern* piece : style->GetWorkAreaPatterns()) {
        if (piece->IsLinkedTwin()) continue;
        const CPoint q = piece->ViewToPattern(view);
        for (int i = 0; i < piece->GetElementCount(); ++i)
            ForEachLabelCtrl(piece->GetElementAt(i), [&](const CGradeLabelRef& ref, CGDPoint* p, bool) {
                CPoint offset;
                if (!p || !GetGradeLabelOffset(ref, offset)) return;
                const CPoint at = p->GetPosition(base);
                double d = 0;
                DistanceD(q, CPoint(at.x + offset.x, at.y + offset.y), d);
                if (d < best) {
                    best = d;
                    out = ref;
                    found = true;
                }
            });
    }
    return found;
}

void CTGradeDataLabel::CollectBand(CPoint a, CPoint b) {
    m_bandPoints.clear();
    m_bandElements.clear();
    CGStyle* style = GetStyle();
    const int base = style->GetBaseSize();
    const int x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x), y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
    auto inside = [&](CPoint v) { return v.x >= x1 && v.x <= x2 && v.y >= y1 && v.y <= y2; };
    for (CGPattern* piece : style->GetWorkAreaPatterns()) {
        if (piece->IsLinkedTwin()) continue;
        for (int i = 0; i < piece->GetElementCount(); ++i) {
            CGPPrimitive* e = piece->GetElementAt(i);
            if (!e || !(e->GetType() & kLabelElementTypes)) continue;
            for (const CGradeSelectedPoint& s : CollectGradePoints(e, base))
                if (inside(piece->PatternToView(static_cast<CGDPoint*>(s.designElement)->GetPosition(base))))
                    m_bandPoints.push_back(s);
        }
    }
    if (!m_bandPoints.empty()) return;
    const CPointList band = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    for (CGPattern* piece : style->GetWorkAreaPatterns()) {
        if (piece->IsLinkedTwin()) continue;
        for (int i = 0; i < piece->GetElementCount(); ++i) {
            CGPPrimitive* e = piece->GetElementAt(i);
            if (!e || !(e->GetType() & kLabelElementTypes)) continue;
            CPointList list;
            if (e->GetType() == kAssistantLine) list = AssistantLinePolyline(e, base);
            else e->GetPoints(base, list);
            for (CPoint& p : list) p = piece->PatternToView(p);
            CPointList crossings;
            const bool meets = std::any_of(list.begin(), list.end(), inside) ||
                               (list.size() > 1 && IntersectPolylines(list, band, crossings) > 0 && !crossings.empty());
            if (meets) m_bandElements.push_back(e);
        }
    }
}

int CTGradeDataLabel::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = m_lastPoint = point;
    if (m_pHost) m_pHost->SetToolCursor(kGradeLabelCursor);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    m_bDeleteMode = (flags & MK_SHIFT) ? 1 : 0;
    m_pickContext.m_pick.Clear();
    m_pHoverElement = nullptr;
    int found = 0;
    if (m_nStep == 0) {
        m_hot = CGradeLabelRef();
        if (!(flags & MK_CONTROL)) {
            if (IsRubberBand()) {
                m_ptBandEnd = point;
                CollectBand(m_ptBandStart, point);
                found = (m_bandPoints.empty() && m_bandElements.empty()) ? 0 : 1;
            } else {
                SetGradePickContext(m_pickContext, 0x5000, kLabelElementTypes, style->GetBaseSize(), nullptr);
                found = CKRVTool::OnMouseMove(flags, point);
                if (m_pickContext.m_pick.m_nKind != kPickGradePoint) {
                    m_pickContext.m_pick.Clear();
                    found = 0;
                }
                if (!found && FindLabelAt(point, m_hot)) found = 1;
                CGradeLinePick line;
                if (!found && FindGradeLineAt(style, point, GetSnapTolerance(), style->GetBaseSize(), line)) {
                    m_pHoverElement = line.element;
                    found = 1;
                }
            }
        }
    } else if (!(flags & MK_CONTROL) && m_hot.IsSet()) {
        const CPoint q = m_hot.element->GetPattern()->ViewToPattern(point);
        SetGradeLabelOffset(m_hot, CPoint(m_savedOffset.x + q.x - m_grab.x, m_savedOffset.y + q.y - m_grab.y));
    }
    SetPrompt(kGradeLabelPrompt);
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

int CTGradeDataLabel::OnLButtonDown(unsigned flags, CPoint point) {
    if (m_nStep == 0 && IsRubberBand()) return OnLButtonUp(flags, point);
    if (m_nStep == 1) {
        CommitUndo();
        m_nStep = 0;
        m_hot = CGradeLabelRef();
        if (m_pHost) m_pHost->InvalidateView();
        return 1;
    }
    OnMouseMove(flags & ~MK_LBUTTON, point);
    CGStyle* style = GetStyle();
    const CPickResult pick = m_pickContext.m_pick;
    if (m_pHoverElement) {
        PushUndo();
        if (m_bDeleteMode) DeleteElementLabels(m_pHoverElement);
        else CreateLabels(CollectGradePoints(m_pHoverElement, style->GetBaseSize()));
        CommitUndo();
    } else if (pick.m_nKind == kPickGradePoint && pick.m_link.m_pPieceElement) {
        CGradeSelectedPoint s;
        s.pieceElement = pick.m_link.m_pPieceElement;
        s.patternCtrlPoint = pick.m_link.m_pPieceCtrlPoint;
        s.designCtrlPoint = pick.m_link.m_pDesignCtrlPoint;
        s.designElement = pick.m_link.GetDesignPoint();
        s.designCurve = LabelLineCurve(s.pieceElement);
        s.sizeIndex = pick.m_nSize;
        PushUndo();
        if (m_bDeleteMode) DeleteLabel(s);
        else CreateLabels({s});
        CommitUndo();
    } else if (m_hot.IsSet()) {
        PushUndo();
        m_grab = m_hot.element->GetPattern()->ViewToPattern(point);
        GetGradeLabelOffset(m_hot, m_savedOffset);
        m_nStep = 1;
    } else {
        BeginRubberBand(point);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTGradeDataLabel::OnLButtonUp(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    if (m_nStep == 0 && IsRubberBand()) {
        CGStyle* style = GetStyle();
        if (!m_bandPoints.empty()) {
            PushUndo();
            if (m_bDeleteMode) {
                for (const CGradeSelectedPoint& s : m_bandPoints) DeleteLabel(s);
            } else {
                CreateLabels(m_bandPoints);
            }
            CommitUndo();
        } else if (!m_bandElements.empty()) {
            PushUndo();
            for (CGPPrimitive* e : m_bandElements) {
                if (m_bDeleteMode) DeleteElementLabels(e);
                else CreateLabels(CollectGradePoints(e, style->GetBaseSize()));
            }
            CommitUndo();
        } else if (std::abs(m_ptBandStart.x - point.x) < 5 && std::abs(m_ptBandStart.y - point.y) < 5) {
            std::vector<CGPattern*> pieces;
            if (CGPattern* piece = CToolDrawing(style).FindPatternAtPoint(point.x, point.y)) {
                pieces.push_back(piece);
            } else if (m_pHost) {
                // Outside every piece: the user chooses the pieces.
                CPatternScopeRequest request;
                request.title = m_bDeleteMode ? "删除档差标注" : "生成档差标注";
                request.scope = 2;
                if (m_pHost->RunToolDialog(request)) {
                    if (request.scope == 0) pieces = m_pHost->GetSelectedPatterns();
                    const std::vector<CGPattern*> candidates =
                        request.scope == 1 ? style->GetWorkAreaPatterns() : std::vector<CGPattern*>();
                    for (CGPattern* p : candidates)
                        if (!p->IsLinkedTwin()) pieces.push_back(p);
                    for (int i = 0; request.scope == 2 && i < style->GetPatternCount(); ++i)
                        if (!style->GetPatternAt(i)->IsLinkedTwin()) pieces.push_back(style->GetPatternAt(i));
                }
            }
            if (!pieces.empty()) {
                PushUndo();
                for (CGPattern* piece : pieces) {
                    if (m_bDeleteMode) DeletePieceLabels(piece);
                    else CreatePieceLabels(piece);
                }
                CommitUndo();
            }
        }
        EndRubberBand();
        m_bandPoints.clear();
        m_bandElements.clear();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTGradeDataLabel::OnRButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_nStep == 1 || IsRubberBand()) return 1;
    return CKRVTool::OnRButtonDown(flags, point);
}

int CTGradeDataLabel::OnDeleteDown() {
    if (m_nStep != 0 || !m_hot.IsSet()) return 0;
    if (m_hot.designCtrl) m_hot.designCtrl->gradeLabel.reset();
    else m_hot.pieceCtrl->m_pGradeNote.reset();
    m_hot.element->SetModified(-1);
    m_hot = CGradeLabelRef();
    OnMouseMove(0, m_lastPoint);
    return 1;
}

void CTGradeDataLabel::Cancel() {
    if (m_nStep == 1 && m_hot.IsSet()) {
        SetGradeLabelOffset(m_hot, m_savedOffset);
        DropUndo();
        m_hot = CGradeLabelRef();
        m_nStep = 0;
        OnMouseMove(0, m_lastPoint);
    } else {
        Reset();
    }
    if (m_pHost) m_pHost->InvalidateView();
}

void CTGradeDataLabel::EndOperation() {
    Reset();
    CKRVTool::EndOperation();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTGradeDataLabel::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const auto [mark, width] = GradeFeedbackPen();
    const int base = style->GetBaseSize();
    CToolDrawing drawing(style);
    if (m_nStep == 0 && IsRubberBand()) {
        DrawBandFeedback(dc);
        for (const CGradeSelectedPoint& s : m_bandPoints)
            DrawMarkDot(dc, LabelPieceOf(s), static_cast<CGDPoint*>(s.designElement)->GetPosition(base), mark);
        for (CGPPrimitive* e : m_bandElements) {
            CPointList list;
            if (e->GetType() == kAssistantLine) list = AssistantLinePolyline(e, base);
            else e->GetPoints(base, list);
            drawing.DrawPolyline(e->GetPattern(), dc, list, 0, width, mark);
        }
        return;
    }
    CPoint offset;
    if (m_hot.IsSet() && GetGradeLabelOffset(m_hot, offset)) {
        CGPattern* piece = m_hot.element->GetPattern();
        const CPoint at = LabelPointOf(m_hot)->GetPosition(base);
        const CPoint label(at.x + offset.x, at.y + offset.y);
        DrawMarkTarget(dc, piece, label, mark);
        if (m_nStep == 1) drawing.DrawPolyline(piece, dc, {at, label}, 2, width, mark);
    } else if (m_pickContext.m_pick.m_nKind != kPickNone) {
        CKRVTool::Draw(dc);
    }
}
