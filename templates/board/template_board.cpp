#include "templates/board/template_board.h"

#include <algorithm>
#include <memory>

#include "geometry/geometry.h"
#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/length_record.h"
#include "model/marks/assistant_line.h"
#include "model/records/quilt.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "templates/board/board_elements.h"
#include "templates/board/template_mirror.h"

namespace {

constexpr int kBoardCurveTypes = kOutline | kInnerOutline | kOutlineEx | kInnerOutlineEx;

CGPCurve* SizeOutline(const CGPattern* pattern, int size) {
    CGPPrimitive* e = nullptr;
    if (!pattern->FindSizeElementByType(size, kOutline, e)) return nullptr;
    return dynamic_cast<CGPCurve*>(e);
}

// The outline's points of the size, with its seam-allowance line when it
// carries one, the whole piece when symmetric; in work-area coordinates.
CPointList BoardSourcePoints(CGPattern* pattern, CGPCurve* outline, int size) {
    CPointList points, seam;
    const bool symmetric = pattern->IsSymmetric();
    if (symmetric) outline->GetUnfoldedPoints(size, points);
    else outline->GetPoints(size, points);
    if (CurveCarriesSeam(outline, size)) {
        if (symmetric) outline->GetUnfoldedSeamLinePoints(size, seam);
        else outline->GetSeamLinePoints(size, seam);
        points.insert(points.end(), seam.begin(), seam.end());
    }
    for (CPoint& p : points) p = pattern->PatternToModel(p);
    return points;
}

int DesignKindOfPieceKind(int kind) {
    switch (kind) {
    case CPK_CURVE:
        return 2;
    case CPK_CURVE_OLD:
        return 4;
    case CPK_ARC:
        return 8;
    default:
        return 1;
    }
}

void ExtendByLengthAtBothEnds(CGPLaserTemplate* t) {
    CTemplateParams params;
    t->GetParameters(params);
    if (params.startExtendMode == kExtendToSeam) params.startExtendMode = kExtendByLength;
    if (params.endExtendMode == kExtendToSeam) params.endExtendMode = kExtendByLength;
    t->SetParameters(params, CopyLineRecords(t));
}

// A closed hidden design curve through new points at the polyline's points,
// shown by an assistant line in the one size.
void AddSeamLineAsInternalLine(CGPattern* pattern, const CPointList& points, int size, COLORREF colour) {
    CtrlPointOwnedList cps;
    for (CPoint p : points) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = 1;
        cp->designPoint = AddBoardPointAt(pattern, colour, 0, p);
        cp->extraFlag = 1;
        cps.push_back(std::move(cp));
    }
    CGDCurve* curve = AddBoardCurve(pattern, colour, 0, 1, std::move(cps));
    ShowAsAssistantLine(pattern, curve, [size](int s) { return s == size; });
}

// The mirrored copy of a control point for unfolding: its tangents swap sides.
std::unique_ptr<CGDCtrlPoint> MirroredCtrlPoint(CGPattern* pattern, const CGDCtrlPoint& q, CGDPoint* a1, CGDPoint* a2) {
    auto mirrorOf = [&](const CGDPoint* p) -> CGDPoint* {
        if (!p) return nullptr;
        return AddBoardPoint(pattern, p->GetColor(), p->IsVisible(),
                             [&](int s) { return MirrorAboutAxis(p->GetPosition(s), a1, a2, s); });
    };
    auto cp = std::make_unique<CGDCtrlPoint>(q);
    cp->designPoint = mirrorOf(q.designPoint);
    cp->startTangentPoint = mirrorOf(q.endTangentPoint);
    cp->endTangentPoint = mirrorOf(q.startTangentPoint);
    return cp;
}

// A curve with control points on both axis points becomes the whole piece:
// the half beyond the axis is replaced by the mirror image of the other.
void UnfoldDesignCurve(CGPattern* pattern, CGDCurve* curve, CGDPoint* a1, CGDPoint* a2) {
    CGDCtrlPoint* k1 = curve->FindCtrlPointAt(a1);
    CGDCtrlPoint* k2 = curve->FindCtrlPointAt(a2);
    if (!k1 || !k2 || k1 == k2) return;
    CtrlPointOwnedList list = curve->ReleaseCtrlPoints();
    const int n = static_cast<int>(list.size());
    int i1 = -1, i2 = -1;
    for (int i = 0; i < n; ++i) {
        if (list[i].get() == k1) i1 = i;
        if (list[i].get() == k2) i2 = i;
    }
    CtrlPointOwnedList unfolded;
    unfolded.push_back(std::move(list[i1]));
    for (int i = (i1 - 1 + n) % n; i != i2; i = (i - 1 + n) % n)
        unfolded.push_back(MirroredCtrlPoint(pattern, *list[i], a1, a2));
    for (int i = i2; i != i1; i = (i + 1) % n) unfolded.push_back(std::move(list[i]));
    curve->SetCtrlPoints(std::move(unfolded));
}

}  // namespace

CRect BoardSourceRect(CGPattern* pattern, int size) {
    CGPCurve* outline = pattern ? SizeOutline(pattern, size) : nullptr;
    if (!outline) return CRect();
    CRect r = GetPolylineRect(BoardSourcePoints(pattern, outline, size));
    r.NormalizeRect();
    return r;
}

void RedirectCurveDependants(CGPCurve* curve, CGDCurve* designCurve) {
    if (!curve || !designCurve) return;
    CGPattern* pattern = curve->GetPattern();
    std::vector<CGPPrimitive*> doomed;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if ((e->GetType() & (kDart | kPleat | kLinkedDart | kLinkedPleat)) && e->RefersToPattern(curve))
            doomed.push_back(e);
    }
    for (CGPPrimitive* e : doomed)
        if (pattern->FindElement(e) >= 0) pattern->DeleteElement(-1, e);
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (e->GetType() == kAssistantLine) {
            CLineEnd start, end;
            if (e->GetLineParams(start, end) && (start.element == curve || end.element == curve)) {
                if (start.element == curve) start = CLineEnd();
                if (end.element == curve) end = CLineEnd();
                e->SetLineParams(start, end);
                e->SetModified(-1);
            }
        } else if (e->GetType() == kQuilt) {
            auto* quilt = dynamic_cast<CGPQuilt*>(e);
            if (!quilt) continue;
            CQuiltParams params;
            std::vector<CGQuiltSegment*> records;
            quilt->GetParameters(params, records);
            bool changed = false;
            for (CGQuiltSegment* r : records)
                if (r->m_pCurve == curve) {
                    r->m_pCurve = nullptr;
                    r->m_pDesignCurve = designCurve;
                    changed = true;
                }
            if (changed) quilt->SetModified(-1);
        } else if (e->GetType() == kLaserTemplate) {
            auto* t = dynamic_cast<CGPLaserTemplate*>(e);
            if (!t) continue;
            std::vector<CGQuiltSegment*> records;
            t->GetLineList(records);
            for (CGQuiltSegment* r : records)
                if (r->m_pCurve == curve) {
                    r->m_pCurve = nullptr;
                    r->m_pDesignCurve = designCurve;
                }
            ExtendByLengthAtBothEnds(t);
        }
    }
    if (CGStyle* style = pattern->GetStyle())
        for (int i = 0; i < style->GetMeasureRecordCount(); ++i)
            style->GetMeasureRecordAt(i)->RedirectPieceCurve(curve, designCurve);
}

void MakeTemplateBoard(CGPattern* pattern, const CBoardSpacing& spacing, const CBoardContext& context) {
    if (!pattern || !pattern->GetStyle()) return;
    CGStyle* style = pattern->GetStyle();
    const int sizes = pattern->GetSizeCount();
    const int base = style->GetBaseSize();
    const int upm = style->GetUnitsPerMM();
    const bool symmetric = pattern->IsSymmetric();
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    pattern->GetSymmetryAxis(a1, a2);
    // A piece without an outline in any size has nothing to surround.
    bool anyOutline = false;
    for (int s = 0; s < sizes; ++s) anyOutline = anyOutline || SizeOutline(pattern, s);
    if (!anyOutline) return;

    // 1. The templates (with whether they keep a second path) and the curves.
    std::vector<CGPLaserTemplate*> templates;
    GetTemplateElements(pattern, templates);
    std::vector<bool> hasSecondPath;
    for (CGPLaserTemplate* t : templates) {
        CPointList second;
        hasSecondPath.push_back(symmetric && t->GetSizeSecondPath(base, second) && !second.empty());
    }
    std::vector<CGPCurve*> curves;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (e->GetType() & kBoardCurveTypes)
            if (auto* c = dynamic_cast<CGPCurve*>(e)) curves.push_back(c);
    }

    // The board rectangles come from the outline and its seam line as they are now.
    std::vector<CRect> rects(sizes);
    for (int s = 0; s < sizes; ++s) rects[s] = BoardSourceRect(pattern, s);

    // 2-4. Notch shapes become internal lines; the notches and what measures to them go.
    CopyNotchShapes(pattern, pattern, context.colour);
    std::vector<CGPPrimitive*> notches;
    for (CGPCurve* c : curves)
        for (int i = 0; i < pattern->GetElementCount(); ++i) {
            CGPPrimitive* e = pattern->GetElementAt(i);
            if (e->GetType() == kNotch && e->RefersToPattern(c) &&
                std::find(notches.begin(), notches.end(), e) == notches.end())
                notches.push_back(e);
        }
    for (int i = style->GetMeasureRecordCount() - 1; i >= 0; --i) {
        CGLengthRecord* record = style->GetMeasureRecordAt(i);
        for (CGPPrimitive* n : notches)
            if (record->RefersToElement(n)) {
                style->DeleteMeasureRecord(record);
                break;
            }
    }
    for (CGPPrimitive* n : notches) pattern->DeleteElement(-1, n);

    // 5-6. Seam-allowance lines become internal lines of their size; the seam records go.
    for (CGPCurve* c : curves) {
        if (!CurveCarriesSeam(c, base) || c->HasPartner()) continue;
        for (int s = 0; s < sizes; ++s) {
            if (!pattern->IsSizeElement(s, c)) continue;
            CPointList seam;
            if (symmetric) c->GetUnfoldedSeamLinePoints(s, seam);
            else c->GetSeamLinePoints(s, seam);
            if (seam.size() >= 2) AddSeamLineAsInternalLine(pattern, seam, s, context.colour);
        }
    }
    for (CGPCurve* c : curves) {
        CCtrlPointPtrs points;
        c->GetCtrlPoints(points);
        for (CGPCtrlPoint* cp : points)
            if (cp->m_pSeamRec) c->DeleteSeamRec(cp);
    }

    // 7. A start mark at the board's right bottom, first in the sewing order.
    const bool hasStartMark = std::any_of(templates.begin(), templates.end(),
                                          [](CGPLaserTemplate* t) { return t->GetMode() == kTemplateSquareMark; });
    if (!hasStartMark) {
        std::vector<CPoint> starts(sizes), ends(sizes);
        for (int s = 0; s < sizes; ++s) {
            starts[s] = CPoint(0, 0);
            ends[s] = CPoint(10 * upm, 0);
            CGPCurve* outline = SizeOutline(pattern, s);
            if (!outline) continue;
            CPointList points;
            outline->GetPoints(s, points);
            CPoint m(-2147483647 - 1, -2147483647 - 1);
            for (CPoint p : points) {
                const CPoint w = pattern->PatternToModel(p);
                m.x = std::max(m.x, w.x);
                m.y = std::max(m.y, w.y);
            }
            starts[s] = pattern->ModelToPattern(m);
            ends[s] = pattern->ModelToPattern(CPoint(SatAdd(m.x, 10 * upm), m.y));
        }
        CGPLaserTemplate::SegmentList records;
        auto record = std::make_unique<CGQuiltSegment>();
        record->m_pStart = AddBoardPoint(pattern, context.colour, 0, [&](int s) { return starts[s]; });
        record->m_pEnd = AddBoardPoint(pattern, context.colour, 0, [&](int s) { return ends[s]; });
        records.push_back(std::move(record));
        CTemplateParams params = MarkParamsFromDefaults(context.defaults, kTemplateSquareMark, upm, sizes);
        params.speed = context.defaults.speed;
        params.linkIndex = 0;
        AddTemplateElement(pattern, params, std::move(records));
        for (CGPLaserTemplate* t : templates) t->SetLinkIndex(t->GetLinkIndex() + 1);
    }

    // 8-9. The grown rectangles and their corner lists; one size too small
    // for the radius leaves every size square.
    bool rounded = true;
    for (int s = 0; s < sizes; ++s) {
        if (!rects[s].IsRectNull()) rects[s] = GrowBoardRect(rects[s], spacing);
        if (rounded && spacing.radius > 0 && spacing.side >= 0 && spacing.side <= 3)
            rounded = BoardRoundingFits(rects[s], spacing.side, spacing.radius);
    }
    std::vector<CBoardPointList> corners(sizes);
    for (int s = 0; s < sizes; ++s) {
        corners[s] = BoardCornerList(rects[s], spacing.side, spacing.radius, rounded && spacing.radius > 0);
        for (CBoardPoint& p : corners[s]) p.pt = pattern->ModelToPattern(p.pt);
    }

    // 10. The board outline, first element of the piece.
    if (base >= 0 && base < sizes) {
        auto outline = std::make_unique<CGPOutline>(pattern);
        std::vector<std::unique_ptr<CGPCtrlPoint>> points;
        for (size_t i = 0; i < corners[base].size(); ++i) {
            auto cp = std::make_unique<CGPCtrlPoint>(outline.get());
            cp->m_nKind = corners[base][i].kind;
            cp->m_pPoint = AddBoardPoint(pattern, context.colour, 0, [&](int s) {
                return i < corners[s].size() ? corners[s][i].pt : corners[base][i].pt;
            });
            cp->m_nAttr1 = 1;
            points.push_back(std::move(cp));
        }
        CGPCurve* raw = outline.get();
        pattern->AddElementFirst(std::move(outline));
        pattern->AddSizeElementFirst(-1, raw);
        raw->SetCtrlPoints(std::move(points), true);
        raw->SetModified(-1);
    }

    // 11. The former curves become closed internal lines.
    std::vector<CGDCurve*> designCurves;
    for (CGPCurve* c : curves) {
        CtrlPointOwnedList cps;
        CCtrlPointPtrs points;
        c->GetCtrlPoints(points);
        for (const CGPCtrlPoint* p : points) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->kind = DesignKindOfPieceKind(p->m_nKind);
            cp->designPoint = p->m_pPoint;
            cp->startTangentPoint = p->m_pTangentIn;
            cp->endTangentPoint = p->m_pTangentOut;
            cp->extraFlag = p->m_nAttr1;
            cps.push_back(std::move(cp));
        }
        CGDCurve* d = AddBoardCurve(pattern, context.colour, 1, 1, std::move(cps));
        if (!d) continue;
        designCurves.push_back(d);
        ShowAsAssistantLine(pattern, d, [&](int s) { return pattern->IsSizeElement(s, c); });
        RedirectCurveDependants(c, d);
    }

    // 12. Ends that extended to the seam allowance extend by their lengths.
    for (CGPLaserTemplate* t : templates) ExtendByLengthAtBothEnds(t);

    // 13. A symmetric piece is unfolded, its templates mirrored.
    if (symmetric) {
        for (CGDCurve* d : designCurves) UnfoldDesignCurve(pattern, d, a1, a2);
        for (size_t i = 0; i < templates.size(); ++i) {
            if (hasSecondPath[i]) MirrorTemplate(templates[i], a1, a2);
            else ExtendTemplateByMirror(templates[i], a1, a2, designCurves);
        }
    }

    // 14. The former curves go.
    for (CGPCurve* c : curves)
        if (pattern->FindElement(c) >= 0) pattern->DeleteElement(-1, c);
    if (symmetric) pattern->SetSymmetryAxis(nullptr, nullptr);
    pattern->SetModified(-1);
}
