#include "tools/seam/seam_tool.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/seam/seam_corner_types.h"
#include "tools/seam/seam_dialog_requests.h"
#include "tools/seam/seam_picking.h"

namespace {

constexpr int kSeamCursor = 597;

// The control points from a forward to b (both included; one lap for a == b).
std::vector<CGPCtrlPoint*> SeamRunPoints(const CGPCurve* curve, CGPCtrlPoint* a, CGPCtrlPoint* b) {
    std::vector<CGPCtrlPoint*> out;
    const int n = curve->GetCtrlPointCount();
    int k = curve->GetCtrlPointIndex(a);
    if (k < 0 || curve->GetCtrlPointIndex(b) < 0) return out;
    for (int i = 0; i < n; ++i, k = (k + 1) % n) {
        CGPCtrlPoint* p = curve->GetCtrlPointByIndex(k);
        out.push_back(p);
        if (p == b && i > 0) break;
        if (p == b && a != b) break;
    }
    return out;
}

// A seam record of the values read at a point, owned by the caller until
// the curve takes it.
CGPSeamRec* NewSeamRecFromValues(CGPCtrlPoint* at, const CGPCurve::SeamValues& v) {
    return new CGPSeamRec(at, v.widthIn, v.widthOut, v.type, v.extend, v.length1, v.length2, nullptr);
}

CGPCurve::SeamValues SeamValuesAtPoint(const CGPCurve* curve, const CGPCtrlPoint* point) {
    CGPCurve::SeamValues v;
    curve->GetSeamAtPoint(point->m_pPoint, v);
    return v;
}

// A point on the fold keeps corner type 1; its stored record takes it at once.
void ForceAxisCornerType(CGPCtrlPoint* point, CGPCurve::SeamValues& v) {
    if (!CTSeam::IsOnSymmetryAxis(point)) return;
    v.type = 1;
    if (point->m_pSeamRec) point->m_pSeamRec->m_nType = 1;
}

// The add-seam dialog's fields from the values at a segment's two ends.
void FillAddSeamRequest(const CGPCurve::SeamValues& atStart, const CGPCurve::SeamValues& atEnd, CAddSeamRequest& r) {
    const CSeamEndFields start = SeamStartToFields(atStart), end = SeamEndToFields(atEnd);
    r.startType = atStart.type;
    r.endType = atEnd.type;
    r.startWidth = start.width;
    r.startExtension = start.extension;
    r.startLength2 = start.length2;
    r.endWidth = end.width;
    r.endExtension = end.extension;
    r.endLength2 = end.length2;
}

}  // namespace

CTSeam::CTSeam(IToolHost* host) : CKRVTool(host) {}

void CTSeam::Reset() {
    m_labels = {};
    CKRVTool::Reset();
    m_bShiftLatch = m_bCtrlLatch = false;
    m_first = Pick();
    m_bCollecting = false;
    m_bBandDrag = false;
    m_band.clear();
    m_selected.clear();
    m_pPressed = nullptr;
    m_pPressedCurve = nullptr;
    m_hover = Pick();
}

void CTSeam::Activate() {
    CKRVTool::Activate();
    ShowLinkedSeamPanel(m_bLinkedMode);
}

void CTSeam::Deactivate() {
    CKRVTool::Deactivate();
    m_bTypedWidth = false;
    ShowLinkedSeamPanel(false);
}

void CTSeam::ShowLinkedSeamPanel(bool shown) {
    if (m_pHost) m_pHost->ShowToolPanel(kLinkedSeamDialog, shown, m_nLinkedKind, [this](int kind) { OnLinkedModeChanged(kind); });
}

void CTSeam::OnLinkedModeChanged(int kind) {
    if (m_bLinkedMode) SetLinkedKind(kind);
    if (m_pHost) m_pHost->InvalidateView();
}

void CTSeam::Cancel() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

namespace {
constexpr int kLinkedSeamCursors[3] = {715, 1049, 1078};
}

void CTSeam::SetLinkedKind(int kind) {
    m_nLinkedKind = kind < 0 || kind > 2 ? 0 : kind;
    if (m_bLinkedMode && m_pHost) m_pHost->SetToolCursor(kLinkedSeamCursors[m_nLinkedKind]);
    if (m_bLinkedMode) ShowLinkedSeamPanel(true);
    if (m_pHost) m_pHost->InvalidateView();
}

int CTSeam::OnShiftDown() {
    if (m_bShiftLatch) return 1;
    Reset();
    m_bShiftLatch = true;
    m_bTypedWidth = false;
    m_bLinkedMode = !m_bLinkedMode;
    ShowLinkedSeamPanel(m_bLinkedMode);
    if (m_pHost) m_pHost->SetToolCursor(m_bLinkedMode ? kLinkedSeamCursors[m_nLinkedKind] : kSeamCursor);
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTSeam::OnCtrlDown() {
    if (m_bLinkedMode && !m_bCtrlLatch) SetLinkedKind((m_nLinkedKind + 1) % 3);
    m_bCtrlLatch = true;
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

CGPCtrlPoint* CTSeam::PickedCorner(const Pick& pick, CPoint view) const {
    if (pick.kind != 2 || !pick.pattern || pick.polyline.size() < 2) return pick.first;
    const CPoint at = pick.pattern->ViewToPattern(view);
    double total = 0, along = 0, best = -1, walked = 0;
    for (std::size_t i = 0; i + 1 < pick.polyline.size(); ++i) {
        const CPoint a = pick.polyline[i], b = pick.polyline[i + 1];
        const double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
        double t = 0;
        if (len > 0) t = std::clamp(((double(at.x) - a.x) * (b.x - a.x) + (double(at.y) - a.y) * (b.y - a.y)) / (len * len), 0.0, 1.0);
        const double px = a.x + t * (b.x - a.x), py = a.y + t * (b.y - a.y);
        const double d = std::hypot(px - at.x, py - at.y);
        if (best < 0 || d < best) {
            best = d;
            along = walked + t * len;
        }
        walked += len;
    }
    total = walked;
    return along <= total / 2 ? pick.first : pick.last;
}

void CTSeam::LinkCorners(const Pick& first, CPoint firstView, const Pick& second, CPoint secondView) {
    CGPCtrlPoint* p1 = PickedCorner(first, firstView);
    CGPCtrlPoint* p2 = PickedCorner(second, secondView);
    CGPCurve *c1 = first.curve, *c2 = second.curve;
    if (!p1 || !p2 || !c1 || !c2) return;
    const CGPCurve::SeamValues v1 = SeamValuesAtPoint(c1, p1), v2 = SeamValuesAtPoint(c2, p2);
    if (v1.widthIn == 0 && v1.widthOut == 0 && v2.widthIn == 0 && v2.widthOut == 0) return;
    if (p1 == p2) return;
    // 4/5, 8/9 and 2/3: the first when the corner closes its span.
    const bool closes1 = p1 == first.last && first.first != first.last;
    const bool closes2 = p2 == second.last && second.first != second.last;
    auto install = [](CGPCurve* curve, CGPCtrlPoint* p, int type, CGPSeamRec* link) {
        CGPCurve::SeamValues v = SeamValuesAtPoint(curve, p);
        auto* rec = new CGPSeamRec(p, v.widthIn, v.widthOut, type, v.extend, 0, 0, link);
        curve->SetSeamTypeAtAxis(rec);
        return p->m_pSeamRec.get();
    };
    const int base = GetStyle()->GetBaseSize();
    PushUndo();
    switch (m_nLinkedKind) {
    case 0: {
        CGPSeamRec* r1 = install(c1, p1, closes1 ? 4 : 5, nullptr);
        const int w1 = c1->CalcLinkedSeamWidth(base, r1);
        CGPSeamRec* r2 = install(c2, p2, closes2 ? 4 : 5, nullptr);
        const int w2 = c2->CalcLinkedSeamWidth(base, r2);
        if (w1 < w2) install(c1, p1, closes1 ? 8 : 9, r2);
        else install(c2, p2, closes2 ? 8 : 9, r1);
        break;
    }
    case 1: {
        CGPSeamRec* r1 = install(c1, p1, closes1 ? 4 : 5, nullptr);
        install(c2, p2, closes2 ? 8 : 9, r1);
        break;
    }
    default: {
        CGPSeamRec* r2 = install(c2, p2, 1, nullptr);
        install(c1, p1, closes1 ? 2 : 3, r2);
        break;
    }
    }
    Changed(c1);
    if (c2 != c1) Changed(c2);
    CommitUndo();
}

int CTSeam::OnEnterDown() {
    if (!m_bEnterHeld) {
        ApplyTypedInput();
        m_bEnterHeld = 1;
    }
    return 1;
}

int CTSeam::OnEnterUp() {
    m_bEnterHeld = 0;
    return 1;
}

int CTSeam::ApplyTypedInput() {
    CGStyle* style = GetStyle();
    if (!m_strTyped.empty() && style) {
        m_nTypedWidth = ParseToolLength(m_strTyped, style->GetUnitsPerMM());
        m_bTypedWidth = true;
    }
    m_strTyped.clear();
    return 1;
}

// ---- Fold rules ----

bool CTSeam::GetAxisCtrlPoints(const CGPCurve* curve, CGPCtrlPoint*& first, CGPCtrlPoint*& second) {
    first = second = nullptr;
    CGPattern* pattern = curve ? curve->GetPattern() : nullptr;
    if (!pattern || !pattern->IsSymmetric()) return false;
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    pattern->GetSymmetryAxis(a1, a2);
    CGPCtrlPoint* p = curve->FindCtrlPointByPoint(a1);
    CGPCtrlPoint* q = curve->FindCtrlPointByPoint(a2);
    if (!p || !q || p == q) return false;
    first = p;
    second = q;
    return true;
}

bool CTSeam::IsOnSymmetryAxis(const CGPCtrlPoint* point) {
    if (!point || !point->m_pCurve || !point->m_pPoint) return false;
    CGPattern* pattern = point->m_pCurve->GetPattern();
    if (!pattern || !pattern->IsSymmetric()) return false;
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    pattern->GetSymmetryAxis(a1, a2);
    return point->m_pPoint == a1 || point->m_pPoint == a2;
}

bool CTSeam::RunsAlongFold(const CGPCtrlPoint* start, const CGPCtrlPoint* end) {
    if (!start || !end || !start->m_pCurve || start->m_pCurve != end->m_pCurve) return false;
    const CGPCurve* curve = start->m_pCurve;
    CGPCtrlPoint *f1 = nullptr, *f2 = nullptr;
    if (!GetAxisCtrlPoints(curve, f1, f2)) return false;
    const std::vector<CGPCtrlPoint*> fold = SeamRunPoints(curve, f1, f2);
    std::vector<CGPCtrlPoint*> run =
        SeamRunPoints(curve, const_cast<CGPCtrlPoint*>(start), const_cast<CGPCtrlPoint*>(end));
    if (!run.empty() && start == f2) run.erase(run.begin());
    if (!run.empty() && end == f1) run.pop_back();
    return std::any_of(run.begin(), run.end(),
                       [&](CGPCtrlPoint* p) { return std::find(fold.begin(), fold.end(), p) != fold.end(); });
}

// ---- Picking ----

CTSeam::Pick CTSeam::PickAt(CPoint view, bool points, bool spans) const {
    return PickSeamTarget(GetStyle(), view, points, spans);
}

CSeamSegment CTSeam::SegmentOfPick(const Pick& pick) const {
    return CSeamSegment{pick.curve, pick.first, pick.last, pick.size, pick.polyline};
}

// ---- Applying ----

void CTSeam::Changed(CGPCurve* curve) {
    if (CGPattern* pattern = curve ? curve->GetPattern() : nullptr) {
        pattern->NotifyElementChanged(curve, 1);
        pattern->RemoveCurveDependents(curve);
    }
}

void CTSeam::ApplyTypedWidthToSpan(const Pick& pick) {
    CGPCurve* curve = pick.curve;
    CGPCtrlPoint *a = pick.first, *b = pick.last;
    if (RunsAlongFold(a, b)) return;
    CGPCurve::SeamValues va = SeamValuesAtPoint(curve, a), vb = SeamValuesAtPoint(curve, b);
    PushUndo();
    if (IsOnSymmetryAxis(a)) va.type = 1;
    if (IsOnSymmetryAxis(b)) vb.type = 1;
    if (a == b) {
        curve->AlignSeamRecToAxis(new CGPSeamRec(a, va.widthIn, m_nTypedWidth, 1, 0, 0, 0, nullptr));
    } else {
        va.widthOut = m_nTypedWidth;
        vb.widthIn = m_nTypedWidth;
        curve->LinkSeamRecs(NewSeamRecFromValues(a, va), NewSeamRecFromValues(b, vb));
    }
    Changed(curve);
    CommitUndo();
}

void CTSeam::RunAddSeamDialog(CGPCurve* curve, CGPCtrlPoint* a, CGPCtrlPoint* b, int size) {
    CGStyle* style = GetStyle();
    if (!m_pHost || !style || !curve || !a || !b) return;
    CGPCurve::SeamValues va = SeamValuesAtPoint(curve, a), vb = SeamValuesAtPoint(curve, b);
    CAddSeamRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.innerOutline = curve->GetType() == kInnerOutline;
    if (IsOnSymmetryAxis(a)) {
        ForceAxisCornerType(a, va);
        request.startListEnabled = false;
    }
    if (IsOnSymmetryAxis(b)) {
        ForceAxisCornerType(b, vb);
        request.endListEnabled = false;
    }
    FillAddSeamRequest(va, vb, request);
    ShowCornerLabels(curve, size, a, b, true);
    if (!RunLabelledDialog(request)) return;
    PushUndo();
    if (a == b) {
        curve->AlignSeamRecToAxis(new CGPSeamRec(a, va.widthIn, request.startWidth, 1, 0, 0, 0, nullptr));
    } else {
        FieldsToSeamStart(IsOnSymmetryAxis(a) ? 1 : request.startType,
                          {request.startWidth, request.startExtension, request.startLength2}, va);
        FieldsToSeamEnd(IsOnSymmetryAxis(b) ? 1 : request.endType,
                        {request.endWidth, request.endExtension, request.endLength2}, vb);
        curve->LinkSeamRecs(NewSeamRecFromValues(a, va), NewSeamRecFromValues(b, vb));
    }
    Changed(curve);
    CommitUndo();
}

void CTSeam::RunPatternSeamDialog(CGPCurve* curve, CGPCtrlPoint* point) {
    CGStyle* style = GetStyle();
    if (!m_pHost || !style || !curve || !point) return;
    CPatternSeamRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.innerOutline = curve->GetType() == kInnerOutline;
    request.width = SeamValuesAtPoint(curve, point).widthOut;
    if (!m_pHost->RunToolDialog(request)) return;
    const int w = request.width;
    PushUndo();
    auto setWhole = [&](CGPCurve* c, CGPCtrlPoint* at) {
        if (!c || !at) return;
        c->AlignSeamRecToAxis(new CGPSeamRec(at, w, w, 1, 0, 0, 0, nullptr));
        Changed(c);
    };
    if (request.scope == kSeamScopeCurve) {
        setWhole(curve, point);
    } else {
        std::vector<CGPattern*> patterns = request.scope == kSeamScopeWorkArea ? style->GetWorkAreaPatterns()
                                                                               : std::vector<CGPattern*>();
        if (request.scope == kSeamScopeStyle)
            for (int i = 0; i < style->GetPatternCount(); ++i) patterns.push_back(style->GetPatternAt(i));
        for (CGPattern* pattern : patterns) {
            if (!pattern || pattern->IsLinkedTwin()) continue;
            std::vector<CGPCurve*> curves;
            for (CGPPrimitive* e : pattern->GetSizeElements(style->GetBaseSize()))
                if (e->GetType() & kOutlineOrInner) curves.push_back(static_cast<CGPCurve*>(e));
            for (CGPCurve* c : curves) setWhole(c, c->GetCtrlPointByIndex(0));
        }
    }
    CommitUndo();
}

void CTSeam::RunCornerDialog(CGPCurve* curve, CGPCtrlPoint* point, int size) {
    CGStyle* style = GetStyle();
    if (!m_pHost || !style || !curve || !point) return;
    CGPCurve::SeamValues v = SeamValuesAtPoint(curve, point);
    CCornerSeamTypeRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    if (IsOnSymmetryAxis(point)) {
        ForceAxisCornerType(point, v);
        request.listEnabled = false;
    }
    request.type = v.type;
    SeamToCornerFields(v, request.extension, request.length2);
    ShowCornerLabels(curve, size, point, point, false);
    if (!RunLabelledDialog(request)) return;
    CornerFieldsToSeam(IsOnSymmetryAxis(point) ? 1 : request.type, request.extension, request.length2, v);
    PushUndo();
    CGPSeamRec* rec = NewSeamRecFromValues(point, v);
    if (point->m_pSeamRec) rec->m_pLinkedRec = point->m_pSeamRec->m_pLinkedRec;
    curve->SetSeamTypeAtAxis(rec);
    Changed(curve);
    CommitUndo();
}

void CTSeam::ShowCornerLabels(CGPCurve* curve, int size, const CGPCtrlPoint* r, const CGPCtrlPoint* s, bool run) {
    m_labels = {};
    CGStyle* style = GetStyle();
    if (!style || !curve || !r || !s) return;
    CPointList polyline;
    curve->GetPoints(size, polyline);
    // 15 pixels off the outline.
    m_labels = PlaceSeamCornerLabels(polyline, r->GetPos(size), s->GetPos(size), 15.0 * style->GetViewScale(),
                                     style->GetUnitsPerMM(), run);
    m_labels.pattern = curve->GetPattern();
    if (m_pHost) m_pHost->InvalidateView();
}

bool CTSeam::RunLabelledDialog(CToolDialogRequest& request) {
    const bool ok = m_pHost->RunToolDialog(request);
    m_labels = {};
    return ok;
}

void CTSeam::ApplyToSelectedSegments() {
    CGStyle* style = GetStyle();
    if (!m_pHost || !style || m_selected.empty()) return;
    const CSeamSegment& first = m_selected.front();
    CAddSeamRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.innerOutline = first.curve->GetType() == kInnerOutline;
    const CGPCurve::SeamValues fa = SeamValuesAtPoint(first.curve, first.start), fb = SeamValuesAtPoint(first.curve, first.end);
    FillAddSeamRequest(fa, fb, request);
    ShowCornerLabels(first.curve, first.size, first.start, first.end, true);
    if (!RunLabelledDialog(request)) return;
    PushUndo();
    for (const CSeamSegment& seg : m_selected) {
        if (seg.start == seg.end) {
            seg.curve->AlignSeamRecToAxis(
                new CGPSeamRec(seg.start, request.endWidth, request.startWidth, 1, 0, 0, 0, nullptr));
        } else {
            CGPCurve::SeamValues va = SeamValuesAtPoint(seg.curve, seg.start), vb = SeamValuesAtPoint(seg.curve, seg.end);
            FieldsToSeamStart(IsOnSymmetryAxis(seg.start) ? 1 : request.startType,
                              {request.startWidth, request.startExtension, request.startLength2}, va);
            FieldsToSeamEnd(IsOnSymmetryAxis(seg.end) ? 1 : request.endType,
                            {request.endWidth, request.endExtension, request.endLength2}, vb);
            for (CGPCurve::SeamValues* v : {&va, &vb})
                if (!IsStepSeamType(v->type)) v->length1 = v->length2 = 0;
            seg.curve->LinkSeamRecs(NewSeamRecFromValues(seg.start, va), NewSeamRecFromValues(seg.end, vb));
        }
        Changed(seg.curve);
    }
    CommitUndo();
}

void CTSeam::CollectBandSegments() {
    m_band.clear();
    CGStyle* style = GetStyle();
    if (!style) return;
    const int base = style->GetBaseSize();
    for (CGPattern* pattern : style->GetWorkAreaPatterns()) {
        if (pattern->IsLinkedTwin()) continue;
        const CPoint c1 = pattern->ViewToPattern(m_ptBandStart), c2 = pattern->ViewToPattern(m_ptBandEnd);
        const CRect band(std::min(c1.x, c2.x), std::min(c1.y, c2.y), std::max(c1.x, c2.x), std::max(c1.y, c2.y));
        auto inBand = [&](CPoint p) { return p.x >= band.left && p.x <= band.right && p.y >= band.top && p.y <= band.bottom; };
        for (CGPPrimitive* e : pattern->GetSizeElements(base)) {
            if (!(e->GetType() & kOutlineOrInner)) continue;
            auto* curve = static_cast<CGPCurve*>(e);
            CCtrlPointPtrs points;
            curve->GetCtrlPoints(points);
            // The graded points inside the band, as one run even when the
            // band covers the curve's starting point.
            std::vector<CGPCtrlPoint*> run, front;
            bool gap = false, all = true;
            for (CGPCtrlPoint* p : points) {
                if (!inBand(p->GetPos(base))) {
                    all = false;
                    if (!run.empty()) gap = true;
                    continue;
                }
                if (!p->m_bGraded) continue;
                (gap ? front : run).push_back(p);
            }
            run.insert(run.begin(), front.begin(), front.end());
            if (run.size() < 2) continue;
            CGPCtrlPoint* first = run.front();
            CGPCtrlPoint* last = all ? first : run.back();
            std::vector<std::pair<CGPCtrlPoint*, CGPCtrlPoint*>> runs;
            CGPCtrlPoint *f1 = nullptr, *f2 = nullptr;
            if (GetAxisCtrlPoints(curve, f1, f2) &&
                (first == last || (std::find(run.begin(), run.end(), f1) != run.end() &&
                                   std::find(run.begin(), run.end(), f2) != run.end()))) {
                if (first != f1) runs.push_back({first, f1});
                if (f2 != last) runs.push_back({f2, last});
            } else {
                runs.push_back({first, last});
            }
            CPointList outline;
            curve->GetPoints(base, outline);
            for (auto [a, b] : runs) {
                CSeamSegment seg{curve, a, b, base, {}};
                if (a == b) {
                    seg.points = outline;
                    if (!outline.empty() && outline.back() != outline.front()) seg.points.push_back(outline.front());
                } else {
                    GetClosedOutlinePartFwd(style->GetUnitsPerMM(), outline, a->GetPos(base), b->GetPos(base),
                                            seg.points);
                }
                if (seg.points.size() >= 2) m_band.push_back(std::move(seg));
            }
        }
    }
}

// ---- Mouse ----

int CTSeam::OnMouseMove(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(kSeamCursor);
    ClearTipTexts();
    int found = 0;
    if (m_bLinkedMode) {
        if (m_pHost) m_pHost->SetToolCursor(kLinkedSeamCursors[m_nLinkedKind]);
        m_hover = PickAt(point, false, true);
        // A second click on the same piece in another size picks nothing.
        if (m_first.kind && m_hover.pattern == m_first.pattern && m_hover.size != m_first.size) m_hover = Pick();
        if (m_pHost) m_pHost->InvalidateView();
        return m_hover.kind != 0;
    }
    if (m_bBandDrag) {
        m_ptBandEnd = point;
        CollectBandSegments();
        found = 1;
    } else if (m_bCollecting) {
        m_hover = PickAt(point, false, true);
        found = 1;
    } else {
        m_hover = PickAt(point, true, !m_pPressed);
        found = m_hover.kind != 0;
    }
    CGStyle* style = GetStyle();
    if (style) {
        const CPoint at = ViewToModel(point);
        if (!m_strTyped.empty())
            AddTipText(at.x, at.y, CToolTipText(at.x, at.y, " S=" + m_strTyped, 1));
        else if (m_hover.kind == 2 && m_bTypedWidth)
            AddTipText(at.x, at.y,
                       CToolTipText(at.x, at.y,
                                    " S=" + FormatLength(m_nTypedWidth, style->GetUnitsPerMM(),
                                                         ToolSettings().lengthUnit, ToolSettings().lengthPrecision)));
    }
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

int CTSeam::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    if (m_bLinkedMode) {
        if (m_hover.kind != 2) return 1;
        if (!m_first.kind) {
            m_first = m_hover;
            m_ptFirst = point;
            m_nStep = 1;
        } else {
            LinkCorners(m_first, m_ptFirst, m_hover, point);
            Reset();
        }
        if (m_pHost) m_pHost->InvalidateView();
        return 1;
    }
    if (m_bCollecting) {
        const Pick pick = PickAt(point, false, true);
        if (pick.kind == 2 && pick.first != pick.last) {
            if (!RunsAlongFold(pick.first, pick.last)) {
                CSeamSegment seg = SegmentOfPick(pick);
                if (std::find(m_selected.begin(), m_selected.end(), seg) == m_selected.end())
                    m_selected.push_back(std::move(seg));
            }
        } else {
            m_bBandDrag = true;
            m_bRubberBand = 1;
            m_ptBandStart = m_ptBandEnd = point;
        }
        if (m_pHost) m_pHost->InvalidateView();
        return 1;
    }
    const Pick pick = m_hover;
    if (pick.kind == 2) {
        if (m_bTypedWidth) ApplyTypedWidthToSpan(pick);
        else if (!RunsAlongFold(pick.first, pick.last)) RunAddSeamDialog(pick.curve, pick.first, pick.last, pick.size);
        Reset();
    } else if (pick.kind == 1) {
        m_pPressed = pick.point;
        m_pPressedCurve = pick.curve;
    } else {
        m_bCollecting = true;
        m_bBandDrag = true;
        m_bRubberBand = 1;
        m_ptBandStart = m_ptBandEnd = point;
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTSeam::OnLButtonUp(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_bLinkedMode) return m_hover.kind != 0;
    if (m_bBandDrag) {
        m_ptBandEnd = point;
        CollectBandSegments();
        const bool fold = std::any_of(m_band.begin(), m_band.end(),
                                      [](const CSeamSegment& s) { return RunsAlongFold(s.start, s.end); });
        if (!fold) {
            for (const CSeamSegment& s : m_band)
                m_selected.erase(std::remove(m_selected.begin(), m_selected.end(), s), m_selected.end());
            m_selected.insert(m_selected.end(), m_band.begin(), m_band.end());
        }
        m_band.clear();
        m_bBandDrag = false;
        m_bRubberBand = 0;
        if (m_selected.empty()) Reset();
        if (m_pHost) m_pHost->InvalidateView();
        return 1;
    }
    if (!m_pPressed) return 0;
    CGPCtrlPoint* pressed = m_pPressed;
    CGPCurve* curve = m_pPressedCurve;
    const Pick release = PickAt(point, true, false);
    if (release.kind == 1 && release.curve == curve && release.point != pressed) {
        // The run from the pressed point forward to the released one, of
        // the points the view shows.
        const CToolSettings& s = ToolSettings();
        std::vector<CGPCtrlPoint*> run;
        for (CGPCtrlPoint* p : SeamRunPoints(curve, pressed, release.point))
            if (p->m_bGraded ? s.showGradePoints : s.showNonGradePoints) run.push_back(p);
        if (run.size() >= 2 && !RunsAlongFold(run.front(), run.back()))
            RunAddSeamDialog(curve, run.front(), run.back(), release.size);
        else if (run.size() == 1)
            RunPatternSeamDialog(curve, run.front());
    } else {
        RunPatternSeamDialog(curve, pressed);
    }
    (void)flags;
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTSeam::OnRButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_bLinkedMode) return 1;
    if (m_bCollecting) {
        if (m_selected.empty()) return 1;
        ApplyToSelectedSegments();
        Reset();
        if (m_pHost) m_pHost->InvalidateView();
        return 1;
    }
    const Pick pick = PickAt(point, true, true);
    if (pick.kind == 1) {
        RunCornerDialog(pick.curve, pick.point, pick.size);
        Reset();
        if (m_pHost) m_pHost->InvalidateView();
        return 1;
    }
    if (pick.kind == 0) return CKRVTool::OnRButtonDown(flags, point);
    return 1;
}

// ---- Drawing ----

void CTSeam::Draw(CDrawContext* dc) {
    const COLORREF colour = ToolSettings().operationMarkColor1;
    if (m_first.kind == 2 && m_first.pattern) DrawMarkLine(dc, m_first.pattern, m_first.polyline, colour);
    if (m_hover.kind == 2 && m_hover.pattern) DrawMarkLine(dc, m_hover.pattern, m_hover.polyline, colour);
    if (m_hover.kind == 1 && m_hover.pattern && m_hover.point)
        DrawMarkDot(dc, m_hover.pattern, m_hover.point->GetPos(m_hover.size), colour);
    DrawTipTexts(dc);
    for (const std::vector<CSeamSegment>* list : {&m_selected, &m_band})
        for (const CSeamSegment& seg : *list)
            if (seg.curve && seg.curve->GetPattern()) DrawMarkLine(dc, seg.curve->GetPattern(), seg.points, colour);
    DrawBandFeedback(dc);
    DrawCornerLabels(dc);
}

void CTSeam::DrawCornerLabels(CDrawContext* dc) {
    if (!dc || !m_labels.pattern || m_labels.count == 0) return;
    const CToolSettings& settings = ToolSettings();
    LOGFONT font = dc->GetCurrentFont();
    font.lfHeight = settings.tipFontHeight;
    font.lfEscapement = 0;
    CSelectObject<LOGFONT> selectFont(*dc, font);
    const int oldMode = dc->SetBkMode(1);   // transparent
    dc->SetTextColor(settings.operationMarkColor1);
    const char* const names[] = {"1", "2", "3"};
    for (int i = 0; i < m_labels.count; ++i) {
        const CPoint at = m_labels.pattern->PatternToView(m_labels.at[static_cast<std::size_t>(i)]);
        dc->TextOut(at.x, at.y, names[i]);
    }
    dc->SetBkMode(oldMode);
}
