#include "templates/board/template_mirror.h"

#include <memory>

#include "geometry/geometry.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "templates/board/board_elements.h"

namespace {

int MirrorBaseSize(const CGPattern* pattern) {
    const CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    return style ? style->GetBaseSize() : 0;
}

// A new design point of the piece at the mirror image of the source in every size.
CGDPoint* MirroredPointOf(CGPattern* pattern, const CGDPoint* source, CGDPoint* a1, CGDPoint* a2) {
    return AddBoardPoint(pattern, source->GetColor(), source->IsVisible(),
                         [&](int s) { return MirrorAboutAxis(source->GetPosition(s), a1, a2, s); });
}

CGDPoint* AsPoint(CGDPPrimitive* e) { return dynamic_cast<CGDPoint*>(e); }

// The design point of the curve's control point nearest to p (base size);
// the first of equal ones.
CGDPoint* NearestCtrlDesignPoint(const CGDCurve* curve, CPoint p, int base) {
    CGDPoint* best = nullptr;
    double bestDist = 0;
    for (int i = 0; i < curve->GetCtrlPointCount(); ++i) {
        CGDPoint* dp = curve->GetCtrlPointAt(i)->designPoint;
        if (!dp) continue;
        const CPoint q = dp->GetPosition(base);
        const double d = std::hypot(double(q.x) - p.x, double(q.y) - p.y);
        if (!best || d < bestDist) {
            best = dp;
            bestDist = d;
        }
    }
    return best;
}

}  // namespace

CPoint MirrorAboutAxis(CPoint p, const CGDPoint* a1, const CGDPoint* a2, int size) {
    if (!a1 || !a2) return p;
    return MirrorPointAboutLine(p.x, p.y, a1->GetPosition(size), a2->GetPosition(size));
}

CGDCurve* MirrorDesignCurve(CGDCurve* curve, CGDPoint* a1, CGDPoint* a2) {
    if (!curve || !a1 || !a2) return nullptr;
    CGPattern* pattern = curve->GetOwnerPattern();
    if (!pattern) return nullptr;
    std::vector<const CGDPoint*> sources;
    std::vector<CGDPoint*> copies;
    auto mirrored = [&](CGDPoint* p) -> CGDPoint* {
        if (!p) return nullptr;
        for (size_t i = 0; i < sources.size(); ++i)
            if (sources[i] == p) return copies[i];
        sources.push_back(p);
        copies.push_back(MirroredPointOf(pattern, p, a1, a2));
        return copies.back();
    };
    CtrlPointOwnedList points;
    for (int i = 0; i < curve->GetCtrlPointCount(); ++i) {
        const CGDCtrlPoint* s = curve->GetCtrlPointAt(i);
        auto cp = std::make_unique<CGDCtrlPoint>(*s);
        cp->designPoint = mirrored(s->designPoint);
        cp->startTangentPoint = mirrored(s->startTangentPoint);
        cp->endTangentPoint = mirrored(s->endTangentPoint);
        points.push_back(std::move(cp));
    }
    auto copy = std::make_unique<CGDCurve>(pattern, curve->GetColor(), curve->IsVisible());
    copy->SetLineStyle(curve->GetLineStyle());
    int kind = 0, variant = 0, amplitude = 0, pitch = 0;
    curve->GetDecoration(kind, variant, amplitude, pitch);
    copy->SetDecoration(kind, variant, amplitude, pitch);
    copy->SetLineWidth(curve->GetLineWidth());
    int length = 0, spacing = 0;
    curve->GetPieceParams(length, spacing);
    copy->SetPieceParams(length, spacing);
    copy->SetParamRecord(curve->GetParamRecord());
    if (!copy->SetCtrlPoints(std::move(points))) return nullptr;
    copy->SetClosed(curve->IsClosed());
    CGDCurve* raw = copy.get();
    pattern->AddDesignElement(std::move(copy));
    return raw;
}

CGPLaserTemplate* MirrorTemplate(CGPLaserTemplate* t, CGDPoint* a1, CGDPoint* a2) {
    if (!t || !a1 || !a2) return nullptr;
    CGPattern* pattern = t->GetPattern();
    const int base = MirrorBaseSize(pattern);
    std::vector<CGQuiltSegment*> records;
    t->GetLineList(records);
    CGPLaserTemplate::SegmentList mirroredRecords;
    std::vector<CGDCurve*> newCurves;
    for (const CGQuiltSegment* g : records) {
        if (g->m_pCurve) continue;
        auto m = std::make_unique<CGQuiltSegment>();
        CGDPoint* start = AsPoint(g->m_pStart);
        CGDPoint* end = AsPoint(g->m_pEnd);
        auto* source = dynamic_cast<CGDCurve*>(g->m_pDesignCurve);
        if (source) {
            CGDCurve* copy = MirrorDesignCurve(source, a1, a2);
            if (!copy) continue;
            newCurves.push_back(copy);
            m->m_pDesignCurve = copy;
            // The copy's control point at the index of the source's nearest one.
            auto counterpart = [&](CGDPoint* p) -> CGDPPrimitive* {
                if (!p) return nullptr;
                CGDPoint* near = NearestCtrlDesignPoint(source, p->GetPosition(base), base);
                for (int i = 0; i < source->GetCtrlPointCount() && i < copy->GetCtrlPointCount(); ++i)
                    if (source->GetCtrlPointAt(i)->designPoint == near) return copy->GetCtrlPointAt(i)->designPoint;
                return nullptr;
            };
            m->m_pStart = counterpart(start);
            m->m_pEnd = counterpart(end);
        } else {
            m->m_pStart = start ? MirroredPointOf(pattern, start, a1, a2) : nullptr;
            m->m_pEnd = end ? MirroredPointOf(pattern, end, a1, a2) : nullptr;
        }
        mirroredRecords.push_back(std::move(m));
    }
    CTemplateParams params;
    t->GetParameters(params);
    params.linkIndex = -1;
    auto inSize = [&](int s) { return pattern->IsSizeElement(s, t); };
    CGPLaserTemplate* result = AddTemplateElement(pattern, params, std::move(mirroredRecords), inSize);
    for (CGDCurve* c : newCurves) ShowAsAssistantLine(pattern, c, [&](int s) { return pattern->IsSizeElement(s, result); });
    return result;
}

void ExtendTemplateByMirror(CGPLaserTemplate* t, CGDPoint* a1, CGDPoint* a2, const std::vector<CGDCurve*>& mirrored) {
    if (!t || !a1 || !a2) return;
    CGPattern* pattern = t->GetPattern();
    const int base = MirrorBaseSize(pattern);
    CGPLaserTemplate::SegmentList list = CopyLineRecords(t);
    if (list.empty()) return;
    const CPointList axis{a1->GetPosition(base), a2->GetPosition(base)};
    CGDPoint* firstStart = AsPoint(list.front()->m_pStart);
    CGDPoint* lastEnd = AsPoint(list.back()->m_pEnd);
    const double d1 = firstStart ? DistancePointPolyline(firstStart->GetPosition(base), axis) : 0.0;
    const double d2 = lastEnd ? DistancePointPolyline(lastEnd->GetPosition(base), axis) : 0.0;
    CGPLaserTemplate::SegmentList mirrorList;
    for (const auto& g : list) {
        if (g->m_pCurve) continue;
        auto m = std::make_unique<CGQuiltSegment>();
        CGDPoint* start = AsPoint(g->m_pStart);
        CGDPoint* end = AsPoint(g->m_pEnd);
        auto* c = dynamic_cast<CGDCurve*>(g->m_pDesignCurve);
        if (c) {
            CGDCurve* runOn = c;
            if (std::find(mirrored.begin(), mirrored.end(), c) != mirrored.end()) runOn = MirrorDesignCurve(c, a1, a2);
            if (!runOn) continue;
            m->m_pDesignCurve = runOn;
            if (end) m->m_pStart = NearestCtrlDesignPoint(runOn, MirrorAboutAxis(end->GetPosition(base), a1, a2, base), base);
            if (start) m->m_pEnd = NearestCtrlDesignPoint(runOn, MirrorAboutAxis(start->GetPosition(base), a1, a2, base), base);
        } else {
            m->m_pStart = end ? MirroredPointOf(pattern, end, a1, a2) : nullptr;
            m->m_pEnd = start ? MirroredPointOf(pattern, start, a1, a2) : nullptr;
        }
        mirrorList.insert(mirrorList.begin(), std::move(m));
    }
    if (d1 >= d2) {
        for (auto& m : mirrorList) list.push_back(std::move(m));
    } else {
        for (auto& g : list) mirrorList.push_back(std::move(g));
        list = std::move(mirrorList);
    }
    std::vector<CGQuiltSegment*> raw;
    for (const auto& g : list) raw.push_back(g.get());
    SnapLineEndsToCurves(raw, base);
    CTemplateParams params;
    t->GetParameters(params);
    t->SetParameters(params, std::move(list));
}

void SnapLineEndsToCurves(const std::vector<CGQuiltSegment*>& records, int baseSize) {
    for (CGQuiltSegment* g : records) {
        auto* c = g ? dynamic_cast<CGDCurve*>(g->m_pDesignCurve) : nullptr;
        if (!c) continue;
        const bool startOn = g->m_pStart && c->FindCtrlPointAt(g->m_pStart);
        const bool endOn = g->m_pEnd && c->FindCtrlPointAt(g->m_pEnd);
        if (startOn && endOn) continue;
        if (!startOn)
            if (CGDPoint* s = AsPoint(g->m_pStart))
                if (CGDPoint* near = NearestCtrlDesignPoint(c, s->GetPosition(baseSize), baseSize)) g->m_pStart = near;
        if (!endOn)
            if (CGDPoint* e = AsPoint(g->m_pEnd))
                if (CGDPoint* near = NearestCtrlDesignPoint(c, e->GetPosition(baseSize), baseSize)) g->m_pEnd = near;
    }
}
