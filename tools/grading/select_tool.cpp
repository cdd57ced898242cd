#include "tools/grading/select_tool.h"

#include <algorithm>
#include <cmath>

#include "geometry/draw_primitives.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/command_ids.h"
#include "tools/base/grade_point_finders.h"
#include "tools/base/tool_drawing.h"
#include "tools/base/tool_settings.h"
#include "tools/grading/grade_bar_link.h"
#include "tools/grading/grade_pick_context.h"
#include "tools/grading/grade_regrouping.h"

namespace {

// A press and release closer than this (pixels) is a click, not a band.
constexpr int kSelectClickSlop = 10;
// Element types whose anchor points a click takes: grain line, drill, text,
// point, button hole.
constexpr unsigned kSelectAnchorTypes = kGrainLine | kDrill | kText | kPiecePoint | kButtonHole;
// Mark types whose points count as selected without a grade flag.
constexpr int kSelectMarkTypes = kGrainLine | kDrill | kText | kDart | kPleat | kPiecePoint | kButtonHole | kPicture;

CGradeSelectedPoint SelectRecordOf(const CPickLink& link) {
    CGradeSelectedPoint r;
    r.pieceElement = link.m_pPieceElement;
    r.patternCtrlPoint = link.m_pPieceCtrlPoint;
    r.designCtrlPoint = link.m_pDesignCtrlPoint;
    r.sizeIndex = link.m_nSize;
    r.designElement = link.GetDesignPoint();
    if (r.designCtrlPoint && r.pieceElement && r.pieceElement->GetType() == kAssistantLine)
        if (CGDPPrimitive* c = r.pieceElement->GetDesignElement(); c && c->GetType() == kDesignCurve)
            r.designCurve = static_cast<CGDCurve*>(c);
    return r;
}

CGradeSelectedPoint SelectRecordOf(const CGradeBandPoint& p) {
    return {p.point, p.element, p.pieceCtrl, p.designCtrl, p.curve, p.size};
}

CGPattern* SelectRecordPattern(const CGradeSelectedPoint& r) {
    if (r.pieceElement) return r.pieceElement->GetPattern();
    return r.designElement ? r.designElement->GetOwnerPattern() : nullptr;
}

CGDCurve* SelectLineCurve(const CGPPrimitive* line) {
    CGDPPrimitive* c = line ? line->GetDesignElement() : nullptr;
    return c && c->GetType() == kDesignCurve ? static_cast<CGDCurve*>(c) : nullptr;
}

bool SelectRecordHasPoint(const CGradeSelectedPoint& r) {
    return r.designElement && r.designElement->GetType() == kDesignPoint;
}

CGDPoint* SelectRecordDesignPoint(const CGradeSelectedPoint& r) {
    return SelectRecordHasPoint(r) ? static_cast<CGDPoint*>(r.designElement) : nullptr;
}

}  // namespace

// ---- The selection ----

int CTSelect::FindSelected(const CGDPPrimitive* point, const CGradeSelection& list) {
    if (!point) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].designElement == point) return static_cast<int>(i);
    return -1;
}

int CTSelect::GetSelectedCount() const {
    int n = 0;
    for (const CGradeSelectedPoint& r : m_selection) {
        if (r.patternCtrlPoint) n += r.patternCtrlPoint->m_bGraded ? 1 : 0;
        else if (!r.designCtrlPoint || r.designCtrlPoint->isGradePoint) ++n;
    }
    return n;
}

void CTSelect::GetSelectedElements(CGradeSelection& out) const {
    out.clear();
    for (const CGradeSelectedPoint& r : m_selection) {
        const bool flagged = (r.patternCtrlPoint && r.patternCtrlPoint->m_bGraded) ||
                             (!r.patternCtrlPoint && r.designCtrlPoint && r.designCtrlPoint->isGradePoint);
        const bool mark = r.pieceElement && (r.pieceElement->GetType() & kSelectMarkTypes);
        if (flagged || mark) out.push_back(r);
    }
}

void CTSelect::ClearSelection() { m_selection.clear(); }

int CTSelect::GetCurrentPoint(CGradeSelectedPoint& out) const {
    for (const CGradeSelectedPoint& r : m_selection)
        if ((r.patternCtrlPoint && r.patternCtrlPoint->m_bGraded) ||
            (!r.patternCtrlPoint && r.designCtrlPoint && r.designCtrlPoint->isGradePoint)) {
            out = r;
            return 1;
        }
    if (m_selection.size() == 1 && m_selection[0].pieceElement &&
        m_selection[0].pieceElement->GetType() == kGrainLine && m_pBars && m_pBars->IsPointBarVisible()) {
        out = m_selection[0];
        return 1;
    }
    return 0;
}

std::vector<CGDPoint*> CTSelect::SelectedDesignPoints() const {
    CGradeSelection live;
    GetSelectedElements(live);
    std::vector<CGDPoint*> out;
    for (const CGradeSelectedPoint& r : live)
        if (CGDPoint* p = SelectRecordDesignPoint(r)) out.push_back(p);
    return out;
}

void CTSelect::NotifySelection() {
    if (m_pBars) m_pBars->SelectionChanged(SelectedDesignPoints());
    if (m_bAttrDlgOpen) ShowPointAttributes();
}

CGPattern* CTSelect::PickWholePiece(CPoint point, bool anySize) const {
    CGStyle* style = GetStyle();
    if (!style) return nullptr;
    const int base = style->GetBaseSize();
    for (CGPattern* pattern : style->GetWorkAreaPatterns()) {
        const CPoint q = pattern->ViewToPattern(point);
        for (int s = 0; s < style->GetSizeCount(); ++s) {
            if ((anySize || s == base) && pattern->IsPointInPiece(s, q)) return pattern;
        }
    }
    return nullptr;
}

void CTSelect::SelectPatternsOfSelection() {
    if (!m_pHost) return;
    std::vector<CGPattern*> patterns;
    for (const CGradeSelectedPoint& r : m_selection) {
        CGPattern* pattern = r.pieceElement ? r.pieceElement->GetPattern() : nullptr;
        if (pattern && std::find(patterns.begin(), patterns.end(), pattern) == patterns.end()) patterns.push_back(pattern);
    }
    m_pHost->SetSelectedPatterns(patterns);
}

void CTSelect::AppendUnlessSelected(const CGradeSelectedPoint& record) {
    if (record.designElement && FindSelected(record.designElement, m_selection) < 0) m_selection.push_back(record);
}

void CTSelect::RegroupSelection() {
    const auto groups = GroupSelectionByPattern(m_selection);
    if (groups.empty()) return;
    for (const auto& [pattern, records] : groups) UpdatePatternGrading(pattern, records);
    m_bRegrouped = 1;
    ResetTypedEntry();
    if (m_pBars) m_pBars->GradeDataChanged();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTSelect::StepSelection(bool backwards) {
    if (m_selection.empty()) return 0;
    CGradeSelection next;
    for (CGradeSelectedPoint r : m_selection) {
        if (!r.designElement || !r.pieceElement || !IsLiveGradeRecord(r)) continue;
        if (r.patternCtrlPoint && (r.pieceElement->GetType() & kOutlineOrInner)) {
            auto* curve = static_cast<CGPCurve*>(r.pieceElement);
            CCtrlPointPtrs cps;
            curve->GetCtrlPoints(cps);
            auto it = std::find(cps.begin(), cps.end(), r.patternCtrlPoint);
            if (it == cps.end()) continue;
            const int n = static_cast<int>(cps.size());
            const int start = static_cast<int>(it - cps.begin());
            for (int k = 1; k < n; ++k) {
                CGPCtrlPoint* cp = cps[((start + (backwards ? -k : k)) % n + n) % n];
                if (cp->m_bGraded && cp->m_pPoint) {
                    r.patternCtrlPoint = cp;
                    r.designElement = cp->m_pPoint;
                    break;
                }
            }
        } else if (r.designCtrlPoint && r.pieceElement->GetType() == kAssistantLine && SelectLineCurve(r.pieceElement)) {
            CtrlPointList cps;
            SelectLineCurve(r.pieceElement)->GetCtrlPoints(cps);
            auto it = std::find(cps.begin(), cps.end(), r.designCtrlPoint);
            if (it == cps.end()) continue;
            const int n = static_cast<int>(cps.size());
            const int start = static_cast<int>(it - cps.begin());
            for (int k = 1; k < n; ++k) {
                CGDCtrlPoint* cp = cps[((start + (backwards ? -k : k)) % n + n) % n];
                if (cp->isGradePoint && cp->designPoint) {
                    r.designCtrlPoint = cp;
                    r.designElement = cp->designPoint;
                    break;
                }
            }
        } else {
            continue;
        }
        if (FindSelected(r.designElement, next) < 0) next.push_back(r);
    }
    m_selection = std::move(next);
    EndRubberBand();
    NotifySelection();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

// ---- Life cycle ----

void CTSelect::ResetTypedEntry() {
    m_bTypedInput = 1;
    m_strTyped.clear();
    m_strTypedX.clear();
    m_strTypedY.clear();
    m_bTypingFirst = 1;
    m_bTyping = m_bXOnly = m_bYOnly = 0;
}

void CTSelect::Reset() {
    if (CKRVTool* sub = m_pSubTool) {
        m_pSubTool = nullptr;
        sub->SetOwnerTool(nullptr);
        sub->Reset();
    }
    m_bCtrlDown = 0;
    m_bCtrlReleased = 1;
    // The records point into the style, which may be gone: only dropped.
    const bool hadSelection = !m_selection.empty();
    m_selection.clear();
    m_candidates.clear();
    m_anchor = CGradeSelectedPoint();
    m_bRegrouped = 0;
    m_bDoubleClick = 0;
    CKRVTool::Reset();
    ResetTypedEntry();
    if (hadSelection && m_pBars) m_pBars->SelectionChanged({});
}

void CTSelect::Activate() {
    if (m_pBars) m_pBars->GradeDataChanged();
    CKRVTool::Activate();
}

void CTSelect::Deactivate() {
    if (m_bAttrDlgOpen) {
        m_bAttrDlgOpen = 0;
        if (m_pHost) m_pHost->ShowToolPanel(kPointAttrDialog, false, 0, nullptr);
    }
    CKRVTool::Deactivate();
    if (m_pBars) m_pBars->GradeDataChanged();
}

void CTSelect::Cancel() {
    Reset();
    if (m_pBars) m_pBars->SelectionChanged({});
    if (m_pHost) m_pHost->InvalidateView();
}

int CTSelect::UndoStep() {
    if (!IsRubberBand() && !IsRangePending()) return 0;
    EndRubberBand();
    m_anchor = CGradeSelectedPoint();
    m_candidates.clear();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTSelect::CanUndoStep() const { return (IsRubberBand() || IsRangePending()) ? 1 : 0; }

// ---- Picking ----

bool CTSelect::PickGradePoint(unsigned flags, CPoint point, unsigned typeMask, CGradeSelectedPoint& out) {
    CGStyle* style = GetStyle();
    CPickContext& ctx = m_pickContext;
    SetGradePickContext(ctx, (typeMask == kAssistantLine) ? 0xC000u : 0xF000u, typeMask, style->GetBaseSize(), nullptr);
    CKRVTool::OnMouseMove(flags & ~MK_CONTROL, point);
    const CPickResult& pick = ctx.m_pick;
    if (pick.m_nKind != kPickGradePoint) return false;
    out = SelectRecordOf(pick.m_link);
    out.sizeIndex = style->GetBaseSize();
    return out.designElement != nullptr;
}

void CTSelect::CollectBandPoints(CPoint a, CPoint b, bool shift, CGradeSelection& out) const {
    CGStyle* style = GetStyle();
    CGradePointFinder finder(style);
    const int base = style->GetBaseSize();
    for (int pass = 0; pass < 2; ++pass) {
        const int mask = pass == 0 ? ~kGrainLine : kGrainLine;
        for (CGPattern* pattern : style->GetWorkAreaPatterns()) {
            if (pattern->IsLinkedTwin()) continue;
            std::vector<CGradeBandPoint> found;
            finder.CollectGradePointsInRect(base, pattern, kGradePointsOnly, a, b, mask, found);
            for (const CGradeBandPoint& p : found) {
                // Outline points take only grade points the view shows.
                if (p.pieceCtrl && !p.pieceCtrl->m_bGraded) continue;
                if (p.designCtrl && !p.designCtrl->isGradePoint) continue;
                // Hidden assistant lines offer nothing.
                if (p.element && p.element->GetType() == kAssistantLine && !CGPattern::IsElementVisible(p.element))
                    continue;
                if (FindSelected(p.point, out) < 0) out.push_back(SelectRecordOf(p));
            }
        }
        if (!out.empty()) break;
    }
    if (!shift) return;
    // Shift keeps the points of structure lines shown on the pieces.
    std::erase_if(out, [](const CGradeSelectedPoint& r) {
        CGPattern* pattern = r.designElement ? r.designElement->GetOwnerPattern() : nullptr;
        if (!pattern) return true;
        for (int i = 0; i < pattern->GetElementCount(); ++i) {
            CGPPrimitive* e = pattern->GetElementAt(i);
            if (e && e->GetType() == kAssistantLine)
                if (CGDCurve* c = SelectLineCurve(e); c && c->FindCtrlPointAt(r.designElement)) return false;
        }
        return true;
    });
}

void CTSelect::FindCandidates(unsigned flags, CPoint point) {
    CGStyle* style = GetStyle();
    const int base = style->GetBaseSize();
    const double tol = GetSnapTolerance();
    m_candidates.clear();
    ClearTipTexts();
    if (IsRangePending()) {
        m_pickContext.m_pick.Clear();
        CGPattern* pattern = SelectRecordPattern(m_anchor);
        if (!pattern) return;
        const CPoint q = pattern->ViewToPattern(point);
        double best = tol * tol;
        auto consider = [&](CGDPoint* d, CGradeSelectedPoint r) {
            if (!d) return;
            const CPoint v = d->GetPosition(base) - q;
            const double dd = double(v.x) * v.x + double(v.y) * v.y;
            if (dd < best) {
                best = dd;
                m_candidates = {r};
            }
        };
        if (m_anchor.patternCtrlPoint) {
            CCtrlPointPtrs cps;
            m_anchor.patternCtrlPoint->m_pCurve->GetCtrlPoints(cps);
            for (CGPCtrlPoint* cp : cps)
                consider(cp->m_pPoint, {cp->m_pPoint, m_anchor.pieceElement, cp, nullptr, nullptr, base});
        } else if (CGDCurve* curve = SelectLineCurve(m_anchor.pieceElement)) {
            CtrlPointList cps;
            curve->GetCtrlPoints(cps);
            for (CGDCtrlPoint* cp : cps)
                consider(cp->designPoint, {cp->designPoint, m_anchor.pieceElement, nullptr, cp, curve, base});
        }
        return;
    }
    if (IsRubberBand()) {
        m_ptBandEnd = point;
        CollectBandPoints(m_ptBandStart, point, (flags & MK_SHIFT) != 0, m_candidates);
        return;
    }
    CGradeSelectedPoint r;
    if (((flags & MK_SHIFT) && PickGradePoint(flags, point, kAssistantLine, r)) ||
        PickGradePoint(flags, point, kOutline | kInnerOutline | kAssistantLine, r)) {
        m_candidates.push_back(r);
        return;
    }
    // The anchor points of marks under the cursor.
    CPickContext& ctx = m_pickContext;
    ctx.m_nPickKinds = kSnapPieceElements;
    ctx.m_nPieceTypes = kSelectAnchorTypes;
    ctx.m_pick.Clear();
    CKRVTool::OnMouseMove(flags & ~MK_CONTROL, point);
    CGPPrimitive* e = ctx.m_pick.m_nKind == kPickPieceElement ? ctx.m_pick.m_pPieceElement : nullptr;
    if (e) {
        CGPattern* pattern = e->GetPattern();
        const int size = ctx.m_pick.m_nSize >= 0 ? ctx.m_pick.m_nSize : base;
        auto asPoint = [](CGDPPrimitive* d) {
            return d && d->GetType() == kDesignPoint ? static_cast<CGDPoint*>(d) : nullptr;
        };
        if (e->GetType() == kGrainLine) {
            CGDPPrimitive* e1 = nullptr;
            CGDPPrimitive* e2 = nullptr;
            e->GetEndElements(e1, e2);
            const CPoint q = pattern->ViewToPattern(point);
            auto near = [&](CGDPoint* d) {
                if (!d) return false;
                double dist = 0;
                DistanceD(d->GetPosition(size), q, dist);
                return dist < tol;
            };
            CGDPoint* p1 = asPoint(e1);
            CGDPoint* p2 = asPoint(e2);
            if (near(p1)) p2 = nullptr;
            else if (near(p2)) p1 = nullptr;
            for (CGDPoint* p : {p1, p2})
                if (p) m_candidates.push_back({p, e, nullptr, nullptr, nullptr, size});
        } else if (CGDPoint* anchor = asPoint(e->GetAnchor())) {
            m_candidates.push_back({anchor, e, nullptr, nullptr, nullptr, size});
        }
        if (!m_candidates.empty()) return;
    }
    // Grade points of dart and pleat legs.
    for (CGPattern* pattern : style->GetWorkAreaPatterns()) {
        if (pattern->IsLinkedTwin()) continue;
        const CPoint q = pattern->ViewToPattern(point);
        for (int i = 0; i < pattern->GetElementCount() && m_candidates.empty(); ++i) {
            CGPPrimitive* el = pattern->GetElementAt(i);
            if (!el || !(el->GetType() & (kDart | kPleat))) continue;
            std::vector<CGDPPrimitive*> refs;
            el->GetDesignRefs(refs);
            for (CGDPPrimitive* ref : refs) {
                if (!ref || ref->GetType() != kDesignCurve) continue;
                auto* curve = static_cast<CGDCurve*>(ref);
                CtrlPointList cps;
                curve->GetCtrlPoints(cps);
                for (CGDCtrlPoint* cp : cps) {
                    if (!cp->isGradePoint || !cp->designPoint) continue;
                    double dist = 0;
                    DistanceD(cp->designPoint->GetPosition(base), q, dist);
                    if (dist < tol) {
                        m_candidates.push_back({cp->designPoint, el, nullptr, cp, curve, base});
                        break;
                    }
                }
                if (!m_candidates.empty()) break;
            }
        }
        if (!m_candidates.empty()) return;
    }
    // A notch stays in the pick for a press.
    ctx.m_nPieceTypes = kNotch;
    ctx.m_pick.Clear();
    CKRVTool::OnMouseMove(flags & ~MK_CONTROL, point);
}

int CTSelect::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pSubTool) return m_pSubTool->OnMouseMove(flags, point);
    m_ptCursor = point;
    CGStyle* style = GetStyle();
    if (m_pHost) m_pHost->SetToolCursor(kSelectToolCursor);
    if (!style) return 0;
    if (IsRubberBand()) flags &= ~MK_CONTROL;
    FindCandidates(flags, point);
    SetPrompt(kIdlePrompt);
    if (m_bTyping) {
        const CPoint at = ViewToModel(CPoint(point.x + 10, point.y - 5));
        const std::string unit = GetUnitName(ToolSettings().lengthUnit);
        if (m_bXOnly) {
            AddTipText(at.x, at.y, CToolTipText(0, 0, " dx=" + m_strTypedX, 1));
        } else if (m_bYOnly) {
            AddTipText(at.x, at.y, CToolTipText(0, 0, " dy=" + m_strTypedY, 1));
        } else if (m_bTypingFirst) {
            AddTipText(at.x, at.y, CToolTipText(0, 0, " dx=" + m_strTypedX, 1));
            AddTipText(at.x, at.y, CToolTipText(0, 0, " dy=?", 1));
        } else {
            AddTipText(at.x, at.y, CToolTipText(0, 0, " dx=" + m_strTypedX + unit, 1));
            AddTipText(at.x, at.y, CToolTipText(0, 0, " dy=" + m_strTypedY, 1));
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return m_candidates.empty() ? 0 : 1;
}

// ---- Buttons ----

int CTSelect::OnLButtonDown(unsigned flags, CPoint point) {
    if (m_pSubTool) return m_pSubTool->OnLButtonDown(flags, point);
    m_ptCursor = point;
    if (!GetStyle()) return 0;
    OnMouseMove(flags & ~MK_LBUTTON, point);
    int result = 0;
    if (flags & MK_CONTROL) {
        if (!m_candidates.empty()) {
            for (const CGradeSelectedPoint& c : m_candidates) {
                const int at = FindSelected(c.designElement, m_selection);
                if (at < 0) m_selection.push_back(c);
                else m_selection.erase(m_selection.begin() + at);
            }
            SelectPatternsOfSelection();
        } else if (m_selection.empty()) {
            // Ctrl on a piece with no grade point under the cursor adds the
            // piece to the selected pieces or takes it out.
            if (CGPattern* piece = m_pHost ? PickWholePiece(point, false) : nullptr) {
                std::vector<CGPattern*> patterns = m_pHost->GetSelectedPatterns();
                auto it = std::find(patterns.begin(), patterns.end(), piece);
                if (it == patterns.end()) patterns.push_back(piece);
                else patterns.erase(it);
                m_pHost->SetSelectedPatterns(patterns);
            }
            result = 1;
        }
    } else if (IsRangePending()) {
        return OnLButtonUp(flags, point);
    } else if (IsRubberBand()) {
        return OnLButtonUp(flags, point);
    } else if (m_candidates.size() == 1) {
        if (m_bRegrouped || !(flags & MK_SHIFT)) m_selection.clear();
        m_bRegrouped = 0;
        const CGradeSelectedPoint& c = m_candidates.front();
        const int type = c.pieceElement ? c.pieceElement->GetType() : 0;
        if ((c.patternCtrlPoint && (type & kOutlineOrInner)) || (c.designCtrlPoint && type == kAssistantLine)) {
            m_anchor = c;
            result = 1;
        } else {
            result = FindSelected(c.designElement, m_selection) < 0 ? 1 : 0;
            AppendUnlessSelected(c);
        }
    } else if (!m_candidates.empty()) {
        if (m_bRegrouped || !(flags & MK_SHIFT)) m_selection.clear();
        m_bRegrouped = 0;
        for (const CGradeSelectedPoint& c : m_candidates) AppendUnlessSelected(c);
        result = 1;
    } else {
        if (m_bRegrouped) {
            m_selection.clear();
            m_bRegrouped = 0;
        }
        BeginRubberBand(point);
        result = 1;
    }
    NotifySelection();
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

void CTSelect::CollectRange(const CGradeSelectedPoint& from, const CGradeSelectedPoint& to, bool gradeOnly,
                            CGradeSelection& out) const {
    const int base = GetStyle()->GetBaseSize();
    auto append = [&](const CGradeSelectedPoint& r) {
        if (r.designElement && FindSelected(r.designElement, out) < 0) out.push_back(r);
    };
    if (to.designElement == from.designElement) {
        if (!gradeOnly || IsLiveGradeRecord(to)) append(to);
    } else if (from.patternCtrlPoint && to.patternCtrlPoint) {
        CCtrlPointPtrs cps;
        from.patternCtrlPoint->m_pCurve->GetCtrlPoints(cps);
        auto start = std::find(cps.begin(), cps.end(), from.patternCtrlPoint);
        if (start != cps.end() && std::find(cps.begin(), cps.end(), to.patternCtrlPoint) != cps.end()) {
            const std::size_t n = cps.size();
            for (std::size_t k = 0, i = static_cast<std::size_t>(start - cps.begin()); k < n; ++k, i = (i + 1) % n) {
                CGPCtrlPoint* cp = cps[i];
                if (cp->m_pPoint && (!gradeOnly || cp->m_bGraded))
                    append({cp->m_pPoint, from.pieceElement, cp, nullptr, nullptr, base});
                if (cp == to.patternCtrlPoint) break;
            }
        }
    } else if (from.designCtrlPoint && to.designCtrlPoint) {
        CGDCurve* curve = SelectLineCurve(from.pieceElement);
        CtrlPointList cps;
        if (curve) curve->GetCtrlPoints(cps);
        auto fromIt = std::find(cps.begin(), cps.end(), from.designCtrlPoint);
        auto toIt = std::find(cps.begin(), cps.end(), to.designCtrlPoint);
        if (fromIt != cps.end() && toIt != cps.end()) {
            const int n = static_cast<int>(cps.size());
            int i = static_cast<int>(fromIt - cps.begin());
            const int last = static_cast<int>(toIt - cps.begin());
            const int step = (curve->IsClosed() || last > i) ? 1 : -1;
            for (int k = 0; k < n; ++k, i = ((i + step) % n + n) % n) {
                CGDCtrlPoint* cp = cps[i];
                if (cp->designPoint && (!gradeOnly || cp->isGradePoint))
                    append({cp->designPoint, from.pieceElement, nullptr, cp, curve, base});
                if (i == last) break;
            }
        }
    }
}

int CTSelect::CompleteRange(unsigned flags) {
    if (m_candidates.empty()) return 0;
    if (!(flags & MK_SHIFT)) m_selection.clear();
    CGradeSelection run;
    CollectRange(m_anchor, m_candidates.front(), false, run);
    for (const CGradeSelectedPoint& r : run) AppendUnlessSelected(r);
    m_anchor = CGradeSelectedPoint();
    return 1;
}

int CTSelect::OnLButtonUp(unsigned flags, CPoint point) {
    if (m_pSubTool) return m_pSubTool->OnLButtonUp(flags, point);
    m_ptCursor = point;
    if (!GetStyle()) return 0;
    if (m_bCtrlDown && (flags & MK_CONTROL)) return 0;
    OnMouseMove(flags & ~MK_LBUTTON, point);
    int result = 0;
    CGPattern* pickedPiece = nullptr;
    if (IsRangePending()) {
        result = CompleteRange(flags);
    } else if (IsRubberBand() && !m_candidates.empty()) {
        for (const CGradeSelectedPoint& c : m_candidates) AppendUnlessSelected(c);
        result = 1;
    } else if (IsRubberBand()) {
        const CPoint d = m_ptBandEnd - m_ptBandStart;
        if (std::hypot(double(d.x), double(d.y)) < kSelectClickSlop) {
            // A click on empty space: the piece under it becomes the only
            // selected piece; outside every piece the tool starts afresh.
            EndRubberBand();
            pickedPiece = PickWholePiece(point, false);
            if (!pickedPiece) Reset();
            m_selection.clear();
            if (m_pHost) m_pHost->SetSelectedPatterns(pickedPiece ? std::vector<CGPattern*>{pickedPiece}
                                                                  : std::vector<CGPattern*>{});
            result = 1;
        }
    }
    if (!m_bDoubleClick && !pickedPiece) SelectPatternsOfSelection();
    EndRubberBand();
    m_bDoubleClick = 0;
    NotifySelection();
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTSelect::OnLButtonDblClk(unsigned flags, CPoint point) {
    m_bDoubleClick = 1;
    if (m_pSubTool) return m_pSubTool->OnLButtonDblClk(flags, point);
    m_ptCursor = point;
    if (!m_pHost) return 1;
    if (!m_selection.empty()) {
        ShowPointAttributes();
        return 1;
    }
    // A double click on a piece shows it in the piece information window.
    if (CGPattern* piece = PickWholePiece(point, true)) {
        m_pHost->SetSelectedPatterns({piece});
        m_pHost->PostFrameCommand(ID_PATTERN_INFO);
        m_pHost->InvalidateView();
    }
    return 1;
}

int CTSelect::ToggleGradePoint(const CPickResult& pick) {
    CGPPrimitive* element = pick.m_link.m_pPieceElement;
    CGPattern* pattern = element ? element->GetPattern() : nullptr;
    CGStyle* style = GetStyle();
    if (!pattern || !style) return 0;
    const int base = style->GetBaseSize();
    if (CGDCtrlPoint* dc = pick.m_link.m_pDesignCtrlPoint) {
        CGDCurve* curve = SelectLineCurve(element);
        if (!curve) return 0;
        CtrlPointList cps;
        curve->GetCtrlPoints(cps);
        // The ends of a line stay grade points.
        if (!curve->IsClosed() && (dc == cps.front() || dc == cps.back())) return 0;
        PushUndo();
        dc->isGradePoint = dc->isGradePoint ? 0 : 1;
        if (!dc->isGradePoint) {
            if (CGGradePoint* rule = pattern->FindGradePoint(dc->designPoint)) pattern->DeleteGradePoint(rule);
            UngradeDesignCurvePoint(element, dc);
        } else {
            CGradeSelection own{{dc->designPoint, element, nullptr, dc, curve, base}};
            UpdatePatternGrading(pattern, own);
        }
    } else if (CGPCtrlPoint* pc = pick.m_link.m_pPieceCtrlPoint) {
        auto* curve = dynamic_cast<CGPCurve*>(element);
        if (!curve) return 0;
        PushUndo();
        pc->m_bGraded = pc->m_bGraded ? 0 : 1;
        if (!pc->m_bGraded) {
            if (CGGradePoint* rule = pattern->FindGradePoint(pc->m_pPoint)) pattern->DeleteGradePoint(rule);
            UngradePatternCurvePoint(curve, pc);
        } else {
            CGradeSelection own{{pc->m_pPoint, curve, pc, nullptr, nullptr, base}};
            UpdateCurveElement(-1, curve, own);
        }
    } else {
        return 0;
    }
    CommitUndo();
    return 1;
}

int CTSelect::OnRButtonDown(unsigned flags, CPoint point) {
    if (m_pSubTool) return m_pSubTool->OnRButtonDown(flags, point);
    m_ptCursor = point;
    if (!GetStyle()) return 0;
    OnMouseMove(flags & ~MK_RBUTTON, point);
    int result = 0;
    if (m_pickContext.m_pick.m_nKind == kPickGradePoint) {
        result = (flags & MK_SHIFT) ? ToggleCtrlPointKind(m_pickContext.m_pick) : ToggleGradePoint(m_pickContext.m_pick);
        if (m_pHost) {
            if (CGPPrimitive* element = m_pickContext.m_pick.m_link.m_pPieceElement)
                m_pHost->SetSelectedPatterns({element->GetPattern()});
        }
        NotifySelection();
    } else if (m_pickContext.m_pick.m_nKind != kPickGradePoint) {
        result = CKRVTool::OnRButtonDown(flags, point);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

// ---- Keys ----

int CTSelect::OnCtrlDown() {
    if (m_pSubTool) return m_pSubTool->OnCtrlDown();
    m_bCtrlReleased = 0;
    if (m_bCtrlDown) return 0;
    m_bCtrlDown = 1;
    return 1;
}

int CTSelect::OnCtrlUp() {
    if (m_pSubTool) return m_pSubTool->OnCtrlUp();
    m_bCtrlDown = 0;
    if (m_bCtrlReleased) return 0;
    m_bCtrlReleased = 1;
    return 1;
}

int CTSelect::OnTabDown() {
    if (m_pSubTool) return m_pSubTool->OnTabDown();
    return StepSelection(false);
}

int CTSelect::OnDeleteDown() {
    if (m_pSubTool) return m_pSubTool->OnDeleteDown();
    CGStyle* style = GetStyle();
    if (!style) return 1;
    const int base = style->GetBaseSize();
    bool moved = false;
    for (const CGradeSelectedPoint& r : m_selection) {
        CGDPoint* p = SelectRecordDesignPoint(r);
        if (!p || !IsLiveGradeRecord(r)) continue;
        const CPoint at = p->GetPosition(base);
        for (int s = 0; s < style->GetSizeCount(); ++s) {
            if (p->GetPosition(s) == at) continue;
            if (!IsUndoOpen()) PushUndo();
            p->SetPosition(s, at);
            moved = true;
        }
        // The rule record goes too, as one undo step with the positions.
        CGPattern* pattern = p->GetOwnerPattern();
        if (CGGradePoint* rule = pattern ? pattern->FindGradePoint(p) : nullptr) {
            if (!IsUndoOpen()) PushUndo();
            pattern->DeleteGradePoint(rule);
        }
    }
    if (moved) RegroupSelection();
    if (IsUndoOpen()) CommitUndo();
    if (moved && m_pBars) m_pBars->GradeDataChanged();
    return 1;
}

int CTSelect::RefreshTypedInput() {
    int result = 0;
    if (m_bTyping) {
        if (m_bTypingFirst) m_strTypedX = m_strTyped;
        else m_strTypedY = m_strTyped;
        OnMouseMove(0, m_ptCursor);
        result = 1;
    } else {
        std::string text = m_strTyped;
        text.erase(0, text.find_first_not_of(" \t"));
        text.erase(text.find_last_not_of(" \t") + 1);
        m_bXOnly = m_bYOnly = 0;
        CGStyle* style = GetStyle();
        if (GetSelectedCount() > 0 && style && style->GetSizeCount() > 1 && !text.empty()) {
            if (text == "x" || text == "X") {
                m_strTyped.clear();
                m_strTypedX.clear();
                m_strTypedY.clear();
                m_bTypingFirst = 1;
                m_bXOnly = 1;
            } else if (text == "y" || text == "Y") {
                m_strTyped.clear();
                m_strTypedX.clear();
                m_strTypedY.clear();
                m_bTypingFirst = 0;
                m_bYOnly = 1;
            } else {
                m_strTypedX = text;
                m_bTypingFirst = 1;
            }
            m_bTyping = 1;
            OnMouseMove(0, m_ptCursor);
            result = 1;
        } else {
            // Nothing to grade: the key leaves no text behind.
            m_strTyped.clear();
        }
    }
    if (result && m_bTypedInput && m_pBars)
        m_pBars->SetReferenceCellText(m_bTypingFirst ? 1 : 0, m_bTypingFirst ? m_strTypedX : m_strTypedY);
    return result;
}

int CTSelect::OnEnterDown() {
    if (m_pSubTool) return m_pSubTool->OnEnterDown();
    if (!m_bTyping) {
        if (m_selection.empty()) return 0;
        ShowPointAttributes();
        return 1;
    }
    if (m_bTypingFirst && !m_strTypedX.empty()) {
        if (!m_bXOnly) {
            m_bTypingFirst = 0;
            m_strTypedY.clear();
            m_strTyped.clear();
            OnMouseMove(0, m_ptCursor);
            return 1;
        }
        m_strTyped.clear();
        if (m_pBars) m_pBars->MakeEqualFromReference(1);
    } else if (!m_bTypingFirst && !m_strTypedY.empty()) {
        m_strTyped.clear();
        const int mode = m_bYOnly ? 2 : 4;
        if (m_pBars) m_pBars->MakeEqualFromReference(mode);
    } else {
        return 0;
    }
    // The bar regrades and regroups; the entry is over either way.
    ResetTypedEntry();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

// ---- Drawing ----

void CTSelect::DrawSelectedPoint(CDrawContext* dc, const CGradeSelectedPoint& record, COLORREF colour) const {
    CGDPoint* p = SelectRecordDesignPoint(record);
    CGStyle* style = GetStyle();
    if (!p || !style) return;
    CGPattern* pattern = SelectRecordPattern(record);
    const CPoint at = p->GetPosition(style->GetBaseSize());
    const CToolSettings& settings = ToolSettings();
    const bool big = (record.designCtrlPoint && record.designCtrlPoint->isGradePoint) ||
                     (record.patternCtrlPoint && record.patternCtrlPoint->m_bGraded) ||
                     (!record.designCtrlPoint && !record.patternCtrlPoint);
    CToolDrawing drawing(style);
    if (big) drawing.DrawSquareDot(pattern, dc, at.x, at.y, colour, settings.pointHintSize3);
    else drawing.DrawRoundDot(pattern, dc, at.x, at.y, colour, settings.pointHintSize1);
    if (record.designCurve && record.pieceElement && (record.pieceElement->GetType() & (kDrill | kButtonHole | kDart | kPleat))) {
        CPointList line;
        record.designCurve->CalcPoints(style->GetBaseSize(), line);
        drawing.DrawPolyline(pattern, dc, line, 0, settings.lineThickness + 1.0f, settings.operationMarkColor2);
    }
}

void CTSelect::DrawGradeAxes(CDrawContext* dc) const {
    if (!m_pBars || !m_pBars->IsPointBarVisible() || m_selection.empty()) return;
    CGradeSelectedPoint ref;
    if (!GetCurrentPoint(ref)) {
        auto it = std::find_if(m_selection.begin(), m_selection.end(), [](const CGradeSelectedPoint& r) {
            return r.designElement && r.pieceElement &&
                   (r.pieceElement->GetType() & (kGrainLine | kText | kPiecePoint | kDrill | kButtonHole));
        });
        if (it == m_selection.end()) return;
        ref = *it;
    }
    CGDPoint* p = SelectRecordDesignPoint(ref);
    if (!p) return;
    const CDPoint o = PointToViewD(SelectRecordPattern(ref), p->GetPosition(GetStyle()->GetBaseSize()));
    constexpr double kPi = 3.14159265359;
    const double angle = -m_pBars->GetBarAngle() * kPi / 180.0;
    const COLORREF colour = ToolSettings().operationMarkColor2;
    const float width = ToolSettings().lineThickness + 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        const double a = angle - axis * kPi / 2;   // y up on the screen
        const CDPoint end{o.x + 60 * std::cos(a), o.y + 60 * std::sin(a)};
        DrawPolyline(dc, {o, end}, 0, width, colour);
        for (double barb : {kPi / 12, -kPi / 12}) {
            const double b = a + kPi + barb;
            DrawPolyline(dc, {end, {end.x + 10 * std::cos(b), end.y + 10 * std::sin(b)}}, 0, width, colour);
        }
        if (dc) {
            dc->SetTextColor(colour);
            dc->TextOut(static_cast<int>(o.x + 76 * std::cos(a)), static_cast<int>(o.y + 76 * std::sin(a)),
                        axis == 0 ? "x" : "y");
        }
    }
}

void CTSelect::Draw(CDrawContext* dc) {
    if (m_pSubTool) return m_pSubTool->Draw(dc);
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const CToolSettings& settings = ToolSettings();
    const COLORREF mark = settings.operationMarkColor1;
    for (const CGradeSelectedPoint& r : m_selection) DrawSelectedPoint(dc, r, mark);
    for (const CGradeSelectedPoint& r : m_candidates) DrawSelectedPoint(dc, r, mark);
    if (IsRangePending()) {
        DrawSelectedPoint(dc, m_anchor, mark);
        CGPattern* pattern = SelectRecordPattern(m_anchor);
        const int base = style->GetBaseSize();
        const CPoint from = SelectRecordDesignPoint(m_anchor)->GetPosition(base);
        CGDPoint* to = m_candidates.empty() ? nullptr : SelectRecordDesignPoint(m_candidates.front());
        const CPoint end = to ? to->GetPosition(base) : pattern ? pattern->ViewToPattern(m_ptCursor) : m_ptCursor;
        CToolDrawing(style).DrawPolyline(pattern, dc, {from, end}, 2, settings.lineThickness + 1.0f, mark);
    } else if (IsRubberBand()) {
        DrawBandFeedback(dc);
    } else if (m_pickContext.m_pick.m_nKind != kPickNone) {
        DrawPickFeedback(dc);
    }
    if (!IsTipListEmpty()) DrawTipTexts(dc);
    if (m_pBars && m_pBars->IsAngleGrading()) DrawGradeAxes(dc);
}
