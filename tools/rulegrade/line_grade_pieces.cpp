#include "tools/rulegrade/line_grade_pieces.h"

#include <algorithm>
#include <memory>

#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/document/grade_span_walk.h"
#include "model/grade_records.h"
#include "model/length_record.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/grading/grade_regrouping.h"
#include "tools/rulegrade/line_grade_compute.h"

namespace {

void AddLineGradePoint(std::vector<CGDPoint*>& out, CGDPoint* p) {
    if (p && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
}

void AddCurvePoints(std::vector<CGDPoint*>& out, const CGDCurve* curve) {
    if (!curve) return;
    CtrlPointList cps;
    curve->GetCtrlPoints(cps);
    for (const CGDCtrlPoint* cp : cps) {
        AddLineGradePoint(out, cp->designPoint);
        AddLineGradePoint(out, cp->startTangentPoint);
        AddLineGradePoint(out, cp->endTangentPoint);
    }
}

// Every structure point that fixes the geometry of the elements, once.
std::vector<CGDPoint*> CollectLineGradeDesignPoints(const std::vector<CGPPrimitive*>& elements) {
    std::vector<CGDPoint*> out;
    for (CGPPrimitive* e : elements) {
        if (e->GetType() & kAnyOutline) {
            auto* curve = dynamic_cast<CGPCurve*>(e);
            CCtrlPointPtrs cps;
            if (curve) curve->GetCtrlPoints(cps);
            for (const CGPCtrlPoint* cp : cps) {
                AddLineGradePoint(out, cp->m_pPoint);
                AddLineGradePoint(out, cp->m_pTangentOut);
                AddLineGradePoint(out, cp->m_pTangentIn);
            }
            continue;
        }
        std::vector<CGDPPrimitive*> refs;
        e->GetDesignRefs(refs);
        for (CGDPPrimitive* r : refs) {
            if (!r) continue;
            if (r->GetType() == kDesignPoint) AddLineGradePoint(out, static_cast<CGDPoint*>(r));
            if (r->GetType() == kDesignCurve) AddCurvePoints(out, static_cast<CGDCurve*>(r));
        }
        for (CGDCurve* curve : ElementStructureCurves(e)) AddCurvePoints(out, curve);
    }
    return out;
}

// E (and what hangs on E) takes the new point where it had the old one,
// directly or through the structure curves it uses.
void ReplaceLineGradeReference(CGPattern* piece, CGPPrimitive* e, CGDPPrimitive* from, CGDPPrimitive* to) {
    if (e->RefersToDesign(from)) {
        e->ReplaceDesignRef(from, to);
        std::vector<CGPPrimitive*> users;
        piece->GetElementsUsingElement(e, users);
        for (CGPPrimitive* u : users)
            if (u != e && u->RefersToDesign(from)) u->ReplaceDesignRef(from, to);
        std::vector<CGLengthRecord*> records;
        piece->GetMeasureRecordsUsingElement(e, records);
        for (CGLengthRecord* r : records)
            if (r->RefersToDesignElement(from)) r->ReplaceElement(from, to);
    }
    std::vector<CGDPPrimitive*> refs;
    e->GetDesignRefs(refs);
    for (CGDPPrimitive* d : refs) {
        if (!d || d == from || d == to || !d->RefersTo(from)) continue;
        d->ReplaceRef(from, to);
        std::vector<CGPPrimitive*> users;
        piece->GetElementsUsing(d, users);
        for (CGPPrimitive* u : users)
            if (u != e && u->RefersToDesign(from)) u->ReplaceDesignRef(from, to);
        std::vector<CGLengthRecord*> records;
        piece->GetMeasureRecordsUsing(d, records);
        for (CGLengthRecord* r : records)
            if (r->RefersToDesignElement(from)) r->ReplaceElement(from, to);
    }
}

// A structure point that graded and ungraded elements share is given a
// copy for the smaller of the two groups, so that grading moves only the
// graded elements' point.
void SeparateLineGradeSharedPoints(CGPattern* piece, const std::vector<CGPPrimitive*>& graded,
                                   const std::vector<CGPPrimitive*>& others) {
    if (graded.empty() || others.empty()) return;
    const bool copyOthers = others.size() < graded.size();
    const std::vector<CGPPrimitive*>& receiving = copyOthers ? others : graded;
    const std::vector<CGDPoint*> receivingPoints = CollectLineGradeDesignPoints(receiving);
    const std::vector<CGDPoint*> keepingPoints = CollectLineGradeDesignPoints(copyOthers ? graded : others);
    for (CGDPoint* p : receivingPoints) {
        if (std::find(keepingPoints.begin(), keepingPoints.end(), p) == keepingPoints.end()) continue;
        CGDPoint* copy = CopyDesignPoint(piece, p);
        if (!copy) continue;
        for (CGPPrimitive* e : receiving) ReplaceLineGradeReference(piece, e, p, copy);
    }
}

CPointList BaseOutlinePoints(CGPattern* piece) {
    CPointList points;
    CGPPrimitive* outline = nullptr;
    CGStyle* style = piece ? piece->GetStyle() : nullptr;
    if (!style || !piece->FindSizeElementByType(style->GetBaseSize(), kOutline, outline) || !outline) return points;
    outline->GetPoints(style->GetBaseSize(), points);
    if (points.size() > 2 && points.front() != points.back()) points.push_back(points.front());
    return points;
}

// Elements that line grading may leave behind: every kind that can take
// part, and grain lines and pictures; the other kinds follow their parents.
bool IsLineGradeBystander(int type) {
    return (type & (kOutline | kInnerOutline | kGrainLine | kDrill | kText | kNotch | kDart | kPleat | kPiecePoint |
                    kAssistantLine | kButtonHole | kPicture)) != 0;
}

}  // namespace

bool IsLineGradedElement(const CGPPrimitive* element, const CLineGradeOptions& options) {
    if (!element) return false;
    switch (element->GetType()) {
    case kOutline:
    case kInnerOutline:
    case kNotch:
    case kDart:
    case kPleat:
        return options.outlines != 0;
    case kDrill:
    case kText:
    case kPiecePoint:
        return options.drillHoles != 0;
    case kButtonHole:
        return options.buttonholes != 0;
    case kAssistantLine: {
        const std::vector<CGDCurve*> curves = ElementStructureCurves(const_cast<CGPPrimitive*>(element));
        const bool closed = !curves.empty() && curves.front()->IsClosed();
        return closed ? options.closedAssistantLines != 0 : options.openAssistantLines != 0;
    }
    default:
        return false;
    }
}

CPoint LineGradeInputToModel(const CLineGradeInputPoint& input) {
    return input.piece ? input.piece->PatternToModel(input.point) : input.point;
}

CPointList LineGradeInputToPattern(const CGPattern* piece, const std::vector<CLineGradeInputPoint>& input) {
    CPointList out;
    if (!piece || input.size() < 2) return out;
    for (const CLineGradeInputPoint& p : input)
        out.push_back(p.piece == piece ? p.point : piece->ModelToPattern(LineGradeInputToModel(p)));
    return out;
}

CGLineGrade* CreatePatternGradeLine(CGPattern* piece, const CPointList& polyline, int mode) {
    if (!piece || polyline.size() < 2 || !piece->GetStyle()) return nullptr;
    std::vector<CPointKind> values(static_cast<std::size_t>(std::max(0, piece->GetStyle()->GetSizeCount())));
    std::vector<CPointKind> points;
    for (CPoint p : polyline) points.push_back({p, 0});
    points.front().flag = 1;
    points.back().flag = 1;
    CGLineGrade* line = piece->AddLineGrade(std::make_unique<CGLineGrade>(piece));
    if (line) line->Set(points, values, mode);
    return line;
}

void ExtendGradeLineEnds(CGLineGrade* line, bool start, bool end) {
    if (!line || (!start && !end) || !line->GetPattern() || !line->GetPattern()->GetStyle()) return;
    const int upm = line->GetPattern()->GetStyle()->GetUnitsPerMM();
    std::vector<CPointKind> points = line->GetPoints();
    CPointList positions;
    for (const CPointKind& p : points) positions.push_back(p.point);
    RemoveDuplicatePoints(positions);
    if (positions.size() < 2) return;
    const double d = double(kLineGradeEndExtensionMM) * upm;
    CPoint moved;
    if (start && PointAtDistanceFromPosExtrapolated(upm, positions, 0, -d, &moved)) points.front().point = moved;
    if (end && PointAtDistanceFromPosExtrapolated(upm, positions, static_cast<int>(positions.size()) - 1, d, &moved))
        points.back().point = moved;
    line->Set(points, line->GetSizeValues(), line->GetMode());
}

std::vector<CGPattern*> FindCrossedPatterns(CGStyle* style, const std::vector<CLineGradeInputPoint>& input,
                                            bool searchAll) {
    std::vector<CGPattern*> out;
    if (!style || input.size() < 2) return out;
    auto test = [&](CGPattern* piece) {
        if (!piece || std::find(out.begin(), out.end(), piece) != out.end()) return;
        const CPointList outline = BaseOutlinePoints(piece);
        if (outline.size() < 2) return;
        CPointList crossings;
        if (IntersectPolylines(outline, LineGradeInputToPattern(piece, input), crossings) >= 2 ||
            crossings.size() >= 2)
            out.push_back(piece);
    };
    for (const CLineGradeInputPoint& p : input) test(p.piece);
    if (searchAll)
        for (CGPattern* piece : style->GetWorkAreaPatterns())
            if (piece->IsInWorkArea() && !piece->IsLinkedTwin()) test(piece);
    return out;
}

void GradePatternByLines(CGPattern* piece, const CLineGradeOptions& options) {
    CGStyle* style = piece ? piece->GetStyle() : nullptr;
    if (!style) return;
    const int base = style->GetBaseSize();
    const int sizes = style->GetSizeCount();
    std::vector<CGPPrimitive*> graded, others;
    for (int i = 0; i < piece->GetElementCount(); ++i) {
        CGPPrimitive* e = piece->GetElementAt(i);
        if (IsLineGradedElement(e, options)) graded.push_back(e);
        else if (e && IsLineGradeBystander(e->GetType())) others.push_back(e);
    }
    SeparateLineGradeSharedPoints(piece, graded, others);
    const std::vector<CGDPoint*> points = CollectLineGradeDesignPoints(graded);
    for (CGDPoint* p : points) p->SetPosition(-1, p->GetPosition(base));

    CGradeSelection records;
    for (CGPPrimitive* e : graded)
        for (const CGradeSelectedPoint& r : CollectElementGradePoints(e, points, base))
            if (std::none_of(records.begin(), records.end(),
                             [&](const CGradeSelectedPoint& o) { return o.designElement == r.designElement; }))
                records.push_back(r);
    std::vector<CGDPoint*> moving;
    for (const CGradeSelectedPoint& r : records)
        if (r.designElement && r.designElement->GetType() == kDesignPoint)
            moving.push_back(static_cast<CGDPoint*>(r.designElement));

    if (!moving.empty()) {
        std::vector<std::vector<CPoint>> positions(moving.size(), std::vector<CPoint>(std::max(0, sizes)));
        for (std::size_t i = 0; i < moving.size(); ++i)
            for (int s = 0; s < sizes; ++s) positions[i][s] = piece->PatternToModel(moving[i]->GetPosition(s));
        const std::vector<std::vector<CPoint>> placedBefore = positions;
        CPoint reference;
        const CPoint* referencePtr = nullptr;
        if (CGDPPrimitive* ref = piece->GetGradeReferenceLine(); ref && ref->GetType() == kDesignPoint) {
            reference = piece->PatternToModel(static_cast<CGDPoint*>(ref)->GetPosition(base));
            referencePtr = &reference;
        }
        for (int k = 0; k < piece->GetLineGradeCount(); ++k) {
            const CGLineGrade* line = piece->GetLineGradeAt(k);
            if (!line) continue;
            std::vector<CPointKind> placed = line->GetPoints();
            for (CPointKind& p : placed) p.point = piece->PatternToModel(p.point);
            ApplyLineGrade(placed, line->GetSizeValues(), line->GetMode(), referencePtr, base,
                           style->GetUnitsPerMM(), positions);
        }
        for (std::size_t i = 0; i < moving.size(); ++i)
            for (int s = 0; s < sizes; ++s)
                // A point that did not move keeps its exact position (a turned
                // piece would round it on the way there and back).
                if (positions[i][s] != placedBefore[i][s])
                    moving[i]->SetPosition(s, piece->ModelToPattern(positions[i][s]));
    }
    for (CGPPrimitive* e : graded) e->SetModified(-1);
    if (!records.empty()) UpdatePatternGrading(piece, records);
}
