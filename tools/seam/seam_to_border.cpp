#include "tools/seam/seam_to_border.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "geometry/locate.h"
#include "geometry/curve_fitting.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/seam/size_outline_points.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "model/structure/design_curve.h"
#include "tools/seam/swap_darts_pleats.h"
#include "tools/seam/swap_notches.h"

namespace {

constexpr int kSwapCursor = 889;

double SwapGap(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

CGPCurve* SwapFirstCurveOfType(CGPattern* pattern, int size, int type) {
    CGPPrimitive* e = nullptr;
    return pattern->FindSizeElementByType(size, type, e) ? static_cast<CGPCurve*>(e) : nullptr;
}

CGPCurve* SwapFollowerOf(CGPattern* pattern, int size, CGPCurve* curve) {
    const int type = curve->GetType() == kOutline ? kOutlineEx : kInnerOutlineEx;
    for (CGPPrimitive* e : pattern->GetSizeElements(size))
        if (e->GetType() == type && (type == kOutlineEx || e->GetSource() == curve)) return static_cast<CGPCurve*>(e);
    return nullptr;
}

CGPCurve* SwapAddCurveToPattern(CGPattern* pattern, std::unique_ptr<CGPCurve> curve) {
    auto* raw = static_cast<CGPCurve*>(pattern->AddElement(std::move(curve)));
    pattern->AddSizeElement(-1, raw);
    raw->SetModified(-1);
    return raw;
}

// The points of a polyline that a chord within tol keeps (its ends always).
void ThinPolylineForSwap(const CPointList& in, double tol, std::size_t from, std::size_t to, std::vector<char>& keep) {
    if (to <= from + 1) return;
    double worst = -1;
    std::size_t at = from;
    for (std::size_t k = from + 1; k < to; ++k) {
        const double d = DistancePointSegment(in[k], in[from], in[to]);
        if (d > worst) {
            worst = d;
            at = k;
        }
    }
    if (worst <= tol) return;
    keep[at] = 1;
    ThinPolylineForSwap(in, tol, from, at, keep);
    ThinPolylineForSwap(in, tol, at, to, keep);
}

// The point at that share of the polyline's length.
CPoint SwapPointAtShare(const CPointList& line, double share) {
    double total = 0;
    PolylineLengthD(line, total);
    CPoint out = line.empty() ? CPoint() : line.front();
    PointAtPolylineLength(line, total * share, &out, nullptr, nullptr, nullptr);
    return out;
}

CPointList SwapSeamLineOf(CGPCurve* curve, int size) {
    CPointList seam;
    curve->GetSeamLinePoints(size, seam);
    if (seam.size() > 1 && seam.back() == seam.front()) seam.pop_back();
    return seam;
}

}  // namespace

CTSeamToBorder::CTSeamToBorder(IToolHost* host) : CKRVTool(host) {}

void CTSeamToBorder::Reset() {
    CKRVTool::Reset();
    m_pPickedPattern = nullptr;
    m_copiedPoints.clear();
    m_sourcePoints.clear();
}

int CTSeamToBorder::OnLButtonDown(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(kSwapCursor);
    const CPickResult& pick = CurrentPick();
    CGPattern* pattern = pick.m_pPattern;
    if (!pattern && pick.m_pPieceElement) pattern = pick.m_pPieceElement->GetPattern();
    if (!pattern) return 0;
    m_pPickedPattern = pattern;
    EndOperation();
    return 1;
}

void CTSeamToBorder::EndOperation() {
    CGPattern* pattern = m_pPickedPattern;
    if (pattern) {
        SwapSeamAndBorder(pattern);
        pattern->SetModified(-1);
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

bool CTSeamToBorder::SwapSeamAndBorder(CGPattern* pattern, const std::vector<CGPCurve*>& chosen) {
    CGStyle* style = GetStyle();
    if (!pattern || !style || pattern->GetStyle() != style) {
        Reset();
        return false;
    }
    const int base = style->GetBaseSize();
    bool changed = false;
    if (!SwapFirstCurveOfType(pattern, base, kInnerOutline)) {
        CGPCurve* outline = SwapFirstCurveOfType(pattern, base, kOutline);
        CGPCurve* follower = outline ? SwapFirstCurveOfType(pattern, base, kOutlineEx) : nullptr;
        if (outline) outline->EnsureSize(base);
        if (outline && (follower || outline->GetSeamInfo())) {
            PushUndo();
            SwapCurve(pattern, outline, follower, true);
            changed = true;
        }
    } else {
        std::vector<CGPCurve*> curves;
        for (CGPCurve* c : chosen)
            if (c && c->GetPattern() == pattern && std::find(curves.begin(), curves.end(), c) == curves.end())
                curves.push_back(c);
        for (CGPCurve* c : curves) {
            if (c->GetType() != kOutline && c->GetType() != kInnerOutline) continue;
            CGPCurve* follower = SwapFollowerOf(pattern, base, c);
            c->EnsureSize(base);
            if (!follower && !c->GetSeamInfo()) continue;
            PushUndo();
            SwapCurve(pattern, c, follower, c->GetType() == kOutline);
            changed = true;
        }
    }
    if (changed) CommitUndo();
    Reset();
    return changed;
}

void CTSeamToBorder::SwapCurve(CGPattern* pattern, CGPCurve* curve, CGPCurve* follower, bool outer) {
    m_copiedPoints.clear();
    m_sourcePoints.clear();
    if (follower) SwapBack(pattern, follower);
    else FirstSwap(pattern, curve, outer);
    RepairSymmetryAxis(pattern);
}

CGDPoint* CTSeamToBorder::MapDesignPoint(CGPattern* pattern, CGDPoint* source) {
    if (!source) return nullptr;
    for (std::size_t i = 0; i < m_sourcePoints.size(); ++i)
        if (m_sourcePoints[i] == source) return m_copiedPoints[i];
    auto point = std::make_unique<CGDPoint>(pattern, ToolSettings().currentLineColor, 1);
    CGDPoint* raw = point.get();
    const int sizes = pattern->GetStyle()->GetSizeCount();
    for (int s = 0; s < sizes; ++s) raw->SetPosition(s, source->GetPosition(s));
    pattern->AddDesignElement(std::move(point));
    m_sourcePoints.push_back(source);
    m_copiedPoints.push_back(raw);
    return raw;
}

CGDPPrimitive* CTSeamToBorder::MapDesignElement(CGPattern* pattern, CGDPPrimitive* element) {
    if (!element) return nullptr;
    if (element->GetType() == kDesignPoint) return MapDesignPoint(pattern, static_cast<CGDPoint*>(element));
    if (element->GetType() != kDesignCurve) return element;
    auto* source = static_cast<CGDCurve*>(element);
    auto copy = std::make_unique<CGDCurve>(pattern, source->GetColor(), source->IsVisible());
    CtrlPointOwnedList list;
    for (int i = 0; i < source->GetCtrlPointCount(); ++i) {
        const CGDCtrlPoint* c = source->GetCtrlPointAt(i);
        auto p = std::make_unique<CGDCtrlPoint>();
        p->kind = c->kind;
        p->isGradePoint = c->isGradePoint;
        p->extraFlag = c->extraFlag;
        p->designPoint = MapDesignPoint(pattern, c->designPoint);
        list.push_back(std::move(p));
    }
    copy->SetCtrlPoints(std::move(list));
    copy->SetClosed(source->IsClosed());
    CGDCurve* raw = copy.get();
    pattern->AddDesignElement(std::move(copy));
    return raw;
}

CGPCurve* CTSeamToBorder::CopyCurveWithNewPoints(CGPattern* pattern, CGPCurve* curve, bool outer) {
    std::unique_ptr<CGPCurve> copy;
    if (outer) copy = std::make_unique<CGPOutline>(pattern);
    else copy = std::make_unique<CGPInnerOutline>(pattern);
    const int version = curve->GetMaxSeamVersion();
    CCtrlPointPtrs points;
    curve->GetCtrlPoints(points);
    // The copy starts at a span start: a segment end (with its flag word
    // set first), else a corner likewise.
    std::size_t start = 0;
    bool found = false;
    for (int kind : {CPK_SEGMENT_END, CPK_CORNER})
        for (int flagged : {1, 0})
            for (std::size_t i = 0; i < points.size() && !found; ++i)
                if (points[i]->m_nKind == kind && (!flagged || points[i]->m_nAttr1)) {
                    start = i;
                    found = true;
                }
    std::rotate(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(start), points.end());
    for (CGPCtrlPoint* c : points) {
        auto p = std::make_unique<CGPCtrlPoint>(copy.get());
        p->m_nKind = c->m_nKind;
        p->m_nAttr1 = c->m_nAttr1;
        p->m_bGraded = c->m_bGraded;
        p->m_pPoint = MapDesignPoint(pattern, c->m_pPoint);
        if (const CGPSeamRec* r = c->m_pSeamRec.get()) {
            auto rec = std::make_unique<CGPSeamRec>(p.get(), r->m_nWidthIn, r->m_nWidthOut, r->m_nType, r->m_nExtend,
                                                    r->m_nLength1, r->m_nLength2, r->m_pLinkedRec);
            rec->m_nReserved1 = r->m_nReserved1;
            rec->m_nReserved2 = r->m_nReserved2;
            rec->m_nVersion = version;
            p->SetSeamRec(std::move(rec));
        }
        copy->AddCtrlPointTail(std::move(p));
    }
    return SwapAddCurveToPattern(pattern, std::move(copy));
}

void CTSeamToBorder::FitToSeamLine(CGPattern* pattern, CGPCurve* outline) {
    CGStyle* style = pattern->GetStyle();
    const int base = style->GetBaseSize(), sizes = style->GetSizeCount(), upm = style->GetUnitsPerMM();
    std::vector<COutlinePointRecs> A(sizes);
    CollectSizeOutline(base, outline, A[base]);
    const COutlinePointRecs& B = A[base];
    if (B.empty()) return;
    for (int s = 0; s < sizes; ++s) {
        if (s == base) continue;
        CollectSizeOutline(s, outline, A[s]);
        MatchSizeOutline(s, B, A[s], SwapSeamLineOf(outline, s));
    }
    // Each control point's main match: the one farthest from its own position.
    std::map<const CGPCtrlPoint*, std::size_t> main;
    std::map<const CGPCtrlPoint*, int> count;
    for (std::size_t k = 0; k < B.size(); ++k) {
        const CGPCtrlPoint* c = B[k].pCtrlPoint;
        ++count[c];
        auto it = main.find(c);
        if (it == main.end() || SwapGap(B[k].pt, c->GetPos(base)) > SwapGap(B[it->second].pt, c->GetPos(base)))
            main[c] = k;
    }
    std::vector<std::unique_ptr<CGPCtrlPoint>> list;
    for (std::size_t k = 0; k < B.size(); ++k) {
        const CGPCtrlPoint* c = B[k].pCtrlPoint;
        const bool stepped = c->m_pSeamRec && std::abs(c->m_pSeamRec->m_nWidthIn - c->m_pSeamRec->m_nWidthOut) > 2 * upm;
        auto p = std::make_unique<CGPCtrlPoint>(outline);
        p->m_bGraded = c->m_bGraded;
        if (main[c] == k) {
            p->m_pPoint = c->m_pPoint;
            p->m_nKind = count[c] > 1 && stepped ? CPK_SEGMENT_END : c->m_nKind;
            p->m_nAttr1 = count[c] > 1 && stepped ? 1 : c->m_nAttr1;
        } else {
            auto point = std::make_unique<CGDPoint>(pattern, RGB(255, 255, 255), 1);
            p->m_pPoint = point.get();
            for (int s = 0; s < sizes; ++s) point->SetPosition(s, B[k].pt);
            pattern->AddDesignElement(std::move(point));
            p->m_nKind = stepped ? CPK_SEGMENT_END : c->m_nKind;
            p->m_nAttr1 = stepped ? 1 : c->m_nAttr1;
        }
        if (p->m_pPoint)
            for (int s = 0; s < sizes; ++s)
                if (A[s].size() == B.size()) p->m_pPoint->SetPosition(s, A[s][k].pt);
        list.push_back(std::move(p));
    }
    // Coincident control points collapse into one.
    const double near = static_cast<int>(upm * 0.05);
    auto dropOne = [&](std::size_t first, std::size_t second) {
        const CGPCtrlPoint& a = *list[first];
        const CGPCtrlPoint& b = *list[second];
        const bool aCurve = a.m_nKind == CPK_CURVE || a.m_nKind == CPK_CURVE_OLD;
        const bool bCurve = b.m_nKind == CPK_CURVE || b.m_nKind == CPK_CURVE_OLD;
        return aCurve ? first : bCurve ? second : a.m_nAttr1 == 0 ? first : second;
    };
    if (list.size() >= 4) {
        for (std::size_t i = 0; i + 1 < list.size() && list.size() > 3;) {
            if (SwapGap(list[i]->GetPos(base), list[i + 1]->GetPos(base)) < near)
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(dropOne(i, i + 1)));
            else
                ++i;
        }
        if (list.size() > 3 && SwapGap(list.back()->GetPos(base), list.front()->GetPos(base)) < near) {
            const std::size_t gone = dropOne(list.size() - 1, 0);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(gone));
        }
    }
    // The new outline is a plain outline along the old cutting line.
    outline->SetCtrlPoints(std::move(list), true);
    outline->SetModified(-1);
}

void CTSeamToBorder::RebuildSpansFromSeamLine(CGPattern* pattern, CGPCurve* oldCurve, CGPCurve* outline) {
    CGStyle* style = pattern->GetStyle();
    const int base = style->GetBaseSize(), sizes = style->GetSizeCount(), upm = style->GetUnitsPerMM();
    oldCurve->EnsureSize(base);
    if (!oldCurve->GetSeamInfo()) return;
    std::vector<CPointList> seams(sizes);
    for (int s = 0; s < sizes; ++s) seams[s] = SwapSeamLineOf(oldCurve, s);
    CCtrlPointPtrs points;
    outline->GetCtrlPoints(points);
    const std::size_t n = points.size();
    if (n < 2) return;
    // Between each pair of corners, the points that keep the shape of the
    // cutting line (within 0.25 mm) become curve points.
    std::vector<std::pair<CGPCtrlPoint*, std::vector<CGDPoint*>>> inserts;
    for (std::size_t i = 0; i < n; ++i) {
        CGPCtrlPoint* a = points[i];
        CGPCtrlPoint* b = points[(i + 1) % n];
        if (a->m_nKind == CPK_OPENING_START) continue;   // a dart or pleat opening
        CPointList part;
        if (!GetClosedOutlinePartFwd(upm, seams[base], a->GetPos(base), b->GetPos(base), part) || part.size() < 3)
            continue;
        std::vector<char> keep(part.size(), 0);
        ThinPolylineForSwap(part, upm * 0.25, 0, part.size() - 1, keep);
        double total = 0;
        PolylineLengthD(part, total);
        if (total <= 0) continue;
        // A curve through the thinned part (0.05 mm steps, within 0.25 mm)
        // keeps only the points it needs; without a fit every thinned point stays.
        CPointList thinned;
        for (std::size_t k = 0; k < part.size(); ++k)
            if (keep[k] || k == 0 || k + 1 == part.size()) thinned.push_back(part[k]);
        CPointList keys{thinned.front(), thinned.back()};
        if (thinned.size() > 2 &&
            FitCurveToPoints(upm, thinned, keys, upm * 0.05, upm * 0.25, false, {}, false, {}, false, true)) {
            for (std::size_t k = 1; k + 1 < part.size(); ++k)
                keep[k] = std::find(keys.begin() + 1, keys.end() - 1, part[k]) != keys.end() - 1 ? 1 : 0;
        }
        std::vector<CGDPoint*> made;
        double along = 0;
        for (std::size_t k = 1; k + 1 < part.size(); ++k) {
            along += SwapGap(part[k - 1], part[k]);
            if (!keep[k]) continue;
            auto point = std::make_unique<CGDPoint>(pattern, ToolSettings().currentLineColor, 1);
            for (int s = 0; s < sizes; ++s) {
                CPointList sizePart;
                if (s == base) point->SetPosition(s, part[k]);
                else if (GetClosedOutlinePartFwd(upm, seams[s], a->GetPos(s), b->GetPos(s), sizePart) && sizePart.size() >= 2)
                    point->SetPosition(s, SwapPointAtShare(sizePart, along / total));
                else
                    point->SetPosition(s, part[k]);
            }
            made.push_back(point.get());
            pattern->AddDesignElement(std::move(point));
        }
        if (!made.empty()) inserts.push_back({b, std::move(made)});
    }
    for (auto& [before, made] : inserts)
        for (CGDPoint* d : made) {
            auto p = std::make_unique<CGPCtrlPoint>(outline);
            p->m_nKind = CPK_CURVE;
            p->m_nAttr1 = 1;
            p->m_pPoint = d;
            outline->InsertCtrlPointBefore(outline->GetCtrlPointIndex(before), std::move(p));
        }
    outline->SetModified(-1);
}

CGPCurve* CTSeamToBorder::MoveIntoNewCurve(CGPattern* pattern, CGPCurve* curve, int type, CGPCurve* source, int flag) {
    std::unique_ptr<CGPCurve> made = MakePatternCurve(pattern, type);
    if (!made) return nullptr;
    if (auto* derived = dynamic_cast<CGPDerivedCurve*>(made.get())) derived->SetSource(source, flag);
    CCtrlPointPtrs points;
    curve->GetCtrlPoints(points);
    for (CGPCtrlPoint* c : points) {
        auto p = std::make_unique<CGPCtrlPoint>(made.get());
        p->m_nKind = c->m_nKind;
        p->m_pPoint = c->m_pPoint;
        p->m_pTangentOut = c->m_pTangentOut;
        p->m_pTangentIn = c->m_pTangentIn;
        p->m_bGraded = c->m_bGraded;
        p->m_nAttr1 = c->m_nAttr1;
        p->m_nAttr2 = c->m_nAttr2;
        p->m_nAttr3 = c->m_nAttr3;
        p->m_nTag = c->m_nTag;
        p->SetAttachRecord(c->m_pAttachRec.get());
        // The records change owner; links to them stay valid.
        if (c->m_pSeamRec) {
            p->m_pSeamRec = std::move(c->m_pSeamRec);
            p->m_pSeamRec->m_pCtrlPoint = p.get();
        }
        if (c->m_pStitchRec) {
            p->m_pStitchRec = std::move(c->m_pStitchRec);
            p->m_pStitchRec->m_pCtrlPoint = p.get();
        }
        made->AddCtrlPointTail(std::move(p));
    }
    curve->SetModified(-1);
    return SwapAddCurveToPattern(pattern, std::move(made));
}

void CTSeamToBorder::RetargetCurveReferences(CGPattern* pattern, CGPCurve* from, CGPCurve* to) {
    const std::vector<CGPPrimitive*> list = pattern->GetSizeElements(pattern->GetStyle()->GetBaseSize());
    for (CGPPrimitive* e : list)
        if (e->GetType() == kQuilt || e->GetType() == kLaserTemplate) e->ReplacePatternRef(from, to);
}

void CTSeamToBorder::FirstSwap(CGPattern* pattern, CGPCurve* curve, bool outer) {
    CGPCurve* outline = CopyCurveWithNewPoints(pattern, curve, outer);
    FitToSeamLine(pattern, outline);
    RebuildSpansFromSeamLine(pattern, curve, outline);
    // Where each notch met the cutting line, read while the old curve still
    // has its seam.
    const std::vector<CSwapNotch> notches = CaptureSwapNotches(pattern, curve);
    const std::vector<CSwapMark> marks = CaptureSwapMarks(pattern, curve);
    CGPCurve* follower = MoveIntoNewCurve(pattern, curve, outer ? kOutlineEx : kInnerOutlineEx, outline, 0);
    outline->SetPartner(follower);
    for (const CSwapNotch& n : notches) {
        CGPNotch* placed = PlaceNotchOnNewOutline(pattern, n, outline);
        CGPNotchBase* linked = CopyNotchOnto(pattern, *n.notch, follower, true);
        PairNotches(placed, linked, 0);
    }
    for (const CSwapMark& mark : marks)
        TransferSwapMark(mark, curve, outline, follower,
                         [&](CGDPPrimitive* e) { return MapDesignElement(pattern, e); });
    RetargetCurveReferences(pattern, curve, follower);
    pattern->DeleteElement(-1, curve);
    outline->SetModified(-1);
    follower->SetModified(-1);
}

void CTSeamToBorder::SwapBack(CGPattern* pattern, CGPCurve* follower) {
    auto* source = static_cast<CGPCurve*>(follower->GetSource());
    const auto* derived = dynamic_cast<const CGPDerivedCurve*>(follower);
    if (!source || !derived) return;
    const int base = pattern->GetStyle()->GetBaseSize();
    // The pairs: linked notches of the follower with their partners, then
    // the unpaired ordinary notches of the outline.
    std::vector<CGPNotchBase*> plain, linked;
    for (CGPPrimitive* e : pattern->GetSizeElements(base)) {
        if (e->GetType() != kLinkedNotch || static_cast<CGPNotchBase*>(e)->GetCurve() != follower) continue;
        linked.push_back(static_cast<CGPNotchBase*>(e));
        CGPPrimitive* partner = static_cast<CGPLinkedNotch*>(e)->GetLinkedElement();
        plain.push_back(partner && partner->GetType() == kNotch ? static_cast<CGPNotchBase*>(partner) : nullptr);
    }
    for (CGPPrimitive* e : pattern->GetSizeElements(base)) {
        if (e->GetType() != kNotch || static_cast<CGPNotchBase*>(e)->GetCurve() != source) continue;
        if (std::find(plain.begin(), plain.end(), e) != plain.end()) continue;
        plain.push_back(static_cast<CGPNotchBase*>(e));
        linked.push_back(nullptr);
    }
    std::vector<CGPPrimitive*> markPlain, markLinked;
    CollectSwapMarkPairs(pattern, source, follower, markPlain, markLinked);
    const int flag = derived->GetFlag() == 0 ? 1 : 0;
    const bool outer = follower->GetType() == kOutlineEx;
    CGPCurve* outline = MoveIntoNewCurve(pattern, follower, outer ? kOutline : kInnerOutline, nullptr, 0);
    CGPCurve* newFollower = MoveIntoNewCurve(pattern, source, outer ? kOutlineEx : kInnerOutlineEx, outline, flag);
    outline->SetPartner(newFollower);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        CGPNotchBase* q1 = plain[i] ? CopyNotchOnto(pattern, *plain[i], newFollower, true) : nullptr;
        CGPNotchBase* q2 = linked[i] ? CopyNotchOnto(pattern, *linked[i], outline, false) : nullptr;
        PairNotches(q2, q1, flag);
    }
    for (std::size_t i = 0; i < markPlain.size(); ++i)
        ReattachSwapMarkPair(markPlain[i], markLinked[i], source, follower, outline, newFollower, flag);
    RetargetCurveReferences(pattern, source, newFollower);
    RetargetCurveReferences(pattern, follower, outline);
    pattern->DeleteElement(-1, follower);
    pattern->DeleteElement(-1, source);
    outline->SetModified(-1);
    newFollower->SetModified(-1);
}

void CTSeamToBorder::RepairSymmetryAxis(CGPattern* pattern) {
    if (!pattern->IsSymmetric()) return;
    const int base = pattern->GetStyle()->GetBaseSize(), upm = pattern->GetStyle()->GetUnitsPerMM();
    CGPCurve* outline = SwapFirstCurveOfType(pattern, base, kOutline);
    if (!outline) return;
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    pattern->GetSymmetryAxis(a1, a2);
    if (outline->FindCtrlPointByPoint(a1) || outline->FindCtrlPointByPoint(a2)) return;
    // The control points on the old axis line: the first and the last along it.
    const CPoint p1 = a1->GetPosition(base), p2 = a2->GetPosition(base);
    const double length = SwapGap(p1, p2);
    CCtrlPointPtrs points;
    outline->GetCtrlPoints(points);
    CGPCtrlPoint *low = nullptr, *high = nullptr;
    double lowAt = 0, highAt = 0;
    for (CGPCtrlPoint* c : points) {
        const CPoint q = c->GetPos(base);
        if (length <= 0) continue;
        const double off =
            std::fabs((double(q.x) - p1.x) * (p2.y - p1.y) - (double(q.y) - p1.y) * (p2.x - p1.x)) / length;
        if (off > upm * 0.1)
            continue;
        const double at = ((double(q.x) - p1.x) * (p2.x - p1.x) + (double(q.y) - p1.y) * (p2.y - p1.y)) / length;
        if (!low || at < lowAt) {
            low = c;
            lowAt = at;
        }
        if (!high || at > highAt) {
            high = c;
            highAt = at;
        }
    }
    if (!low || !high || low == high || !low->m_pPoint || !high->m_pPoint) {
        pattern->SetSymmetryAxis(nullptr, nullptr);
        return;
    }
    // The axis runs from one to the next in the outline's order.
    CGPCtrlPoint* next = nullptr;
    outline->GetNextCtrlPointCyclic(low, next);
    if (next == high) pattern->SetSymmetryAxis(low->m_pPoint, high->m_pPoint);
    else pattern->SetSymmetryAxis(high->m_pPoint, low->m_pPoint);
}
