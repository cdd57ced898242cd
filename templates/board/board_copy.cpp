#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "geometry/geometry.h"
#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/marks/grain_line.h"
#include "model/marks/mark_settings.h"
#include "model/marks/piece_text.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "templates/board/board_elements.h"
#include "templates/board/template_board.h"
#include "templates/board/template_mirror.h"

namespace {

// The source's design points with their copies on the board (and, for a
// symmetric source, their mirrored copies), each source point once.
class CBoardPointCopies {
public:
    void Add(CGDPoint* p) {
        if (p && std::find(m_sources.begin(), m_sources.end(), p) == m_sources.end()) m_sources.push_back(p);
    }
    void Make(CGPattern* source, CGPattern* board, bool symmetric, CGDPoint* a1, CGDPoint* a2) {
        const int sizes = board->GetSizeCount();
        auto transfer = [&](CPoint p) { return board->ModelToPattern(source->PatternToModel(p)); };
        for (CGDPoint* p : m_sources) {
            m_copies.push_back(AddBoardPoint(board, p->GetColor(), p->IsVisible(), [&](int s) {
                return s < sizes ? transfer(p->GetPosition(s)) : CPoint();
            }));
            if (symmetric)
                m_mirrors.push_back(AddBoardPoint(board, p->GetColor(), p->IsVisible(), [&](int s) {
                    return transfer(MirrorAboutAxis(p->GetPosition(s), a1, a2, s));
                }));
        }
    }
    CGDPoint* Copy(const CGDPPrimitive* p) const { return Lookup(p, m_copies); }
    CGDPoint* Mirror(const CGDPPrimitive* p) const { return Lookup(p, m_mirrors); }

private:
    CGDPoint* Lookup(const CGDPPrimitive* p, const std::vector<CGDPoint*>& list) const {
        for (size_t i = 0; i < m_sources.size() && i < list.size(); ++i)
            if (m_sources[i] == p) return list[i];
        return nullptr;
    }
    std::vector<CGDPoint*> m_sources, m_copies, m_mirrors;
};

// The copy of a structure curve on the board, through the given copies of its points.
CGDCurve* CopyDesignCurveOnto(CGPattern* board, const CGDCurve* c, const std::function<CGDPoint*(const CGDPoint*)>& map) {
    CtrlPointOwnedList points;
    for (int i = 0; i < c->GetCtrlPointCount(); ++i) {
        const CGDCtrlPoint* s = c->GetCtrlPointAt(i);
        auto cp = std::make_unique<CGDCtrlPoint>(*s);
        cp->designPoint = map(s->designPoint);
        cp->startTangentPoint = s->startTangentPoint ? map(s->startTangentPoint) : nullptr;
        cp->endTangentPoint = s->endTangentPoint ? map(s->endTangentPoint) : nullptr;
        points.push_back(std::move(cp));
    }
    auto copy = std::make_unique<CGDCurve>(board, c->GetColor(), c->IsVisible());
    copy->SetLineStyle(c->GetLineStyle());
    int kind = 0, variant = 0, amplitude = 0, pitch = 0;
    c->GetDecoration(kind, variant, amplitude, pitch);
    copy->SetDecoration(kind, variant, amplitude, pitch);
    copy->SetLineWidth(c->GetLineWidth());
    int length = 0, spacing = 0;
    c->GetPieceParams(length, spacing);
    copy->SetPieceParams(length, spacing);
    copy->SetParamRecord(c->GetParamRecord());
    if (!copy->SetCtrlPoints(std::move(points))) return nullptr;
    copy->SetClosed(c->IsClosed());
    CGDCurve* raw = copy.get();
    board->AddDesignElement(std::move(copy));
    return raw;
}

int DesignKindOfCopiedPieceKind(int kind) { return kind == 2 || kind == 4 || kind == 8 ? kind : 1; }

}  // namespace

void MoveTemplatesToBoard(CGPattern* source, CGPattern* board, const CBoardContext& context) {
    if (!source || !board || source == board || !board->GetStyle()) return;
    const int sizes = board->GetSizeCount();
    const int base = board->GetStyle()->GetBaseSize();
    const bool symmetric = source->IsSymmetric();
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    source->GetSymmetryAxis(a1, a2);

    // 1-2. The templates in sewing order; the start marks stay behind.
    std::vector<CGPLaserTemplate*> ordered;
    const int count = GetTemplateElements(source, ordered);
    for (int i = 0; i < count; ++i) {
        auto it = std::find_if(ordered.begin(), ordered.end(), [i](CGPLaserTemplate* t) { return t->GetLinkIndex() == i; });
        if (it != ordered.end()) {
            CGPLaserTemplate* t = *it;
            ordered.erase(it);
            ordered.push_back(t);
        }
    }
    if (!ordered.empty() && ordered.front()->GetMode() == kTemplateSquareMark) {
        const auto marks = std::count_if(ordered.begin(), ordered.end(),
                                         [](CGPLaserTemplate* t) { return t->GetMode() == kTemplateSquareMark; });
        ordered.erase(ordered.begin(), ordered.begin() + std::min<std::ptrdiff_t>(marks, ordered.size()));
    }

    // 3. The piece curves and structure curves to copy, each once.
    std::vector<CGPCurve*> curves;
    std::vector<CGDCurve*> designCurves;
    auto addCurve = [&](CGPPrimitive* e) {
        auto* c = dynamic_cast<CGPCurve*>(e);
        if (c && std::find(curves.begin(), curves.end(), c) == curves.end()) curves.push_back(c);
    };
    auto addDesignCurve = [&](CGDPPrimitive* e) {
        auto* c = dynamic_cast<CGDCurve*>(e);
        if (c && std::find(designCurves.begin(), designCurves.end(), c) == designCurves.end()) designCurves.push_back(c);
    };
    for (CGPLaserTemplate* t : ordered) {
        std::vector<CGQuiltSegment*> records;
        t->GetLineList(records);
        for (CGQuiltSegment* r : records) {
            if (r->m_pCurve) addCurve(r->m_pCurve);
            else if (r->m_pDesignCurve) addDesignCurve(r->m_pDesignCurve);
        }
    }
    for (int i = 0; i < source->GetElementCount(); ++i) {
        CGPPrimitive* e = source->GetElementAt(i);
        if (e->GetType() == kOutline || e->GetType() == kInnerOutline) addCurve(e);
    }
    for (int i = 0; i < source->GetElementCount(); ++i) {
        CGPPrimitive* e = source->GetElementAt(i);
        if (e->GetType() == kAssistantLine) addDesignCurve(e->GetDesignElement());
    }

    // 4-5. The design points, copied (and mirrored) onto the board.
    CBoardPointCopies points;
    for (CGPLaserTemplate* t : ordered) {
        std::vector<CGQuiltSegment*> records;
        t->GetLineList(records);
        for (CGQuiltSegment* r : records) {
            points.Add(dynamic_cast<CGDPoint*>(r->m_pStart));
            points.Add(dynamic_cast<CGDPoint*>(r->m_pEnd));
        }
    }
    for (CGPCurve* c : curves) {
        CCtrlPointPtrs cps;
        c->GetCtrlPoints(cps);
        for (CGPCtrlPoint* cp : cps) {
            points.Add(cp->m_pPoint);
            points.Add(cp->m_pTangentIn);
            points.Add(cp->m_pTangentOut);
        }
    }
    for (CGDCurve* c : designCurves)
        for (int i = 0; i < c->GetCtrlPointCount(); ++i) {
            const CGDCtrlPoint* cp = c->GetCtrlPointAt(i);
            points.Add(cp->designPoint);
            points.Add(cp->startTangentPoint);
            points.Add(cp->endTangentPoint);
        }
    points.Make(source, board, symmetric, a1, a2);

    // 6. The structure curves, with a mirrored copy for a symmetric source.
    std::vector<CGDCurve*> designCopies, designMirrors;
    for (CGDCurve* c : designCurves) {
        CGDCurve* copy = CopyDesignCurveOnto(board, c, [&](const CGDPoint* p) { return points.Copy(p); });
        ShowAsAssistantLine(board, copy);
        designCopies.push_back(copy);
        CGDCurve* mirror = nullptr;
        if (symmetric) {
            mirror = CopyDesignCurveOnto(board, c, [&](const CGDPoint* p) { return points.Mirror(p); });
            ShowAsAssistantLine(board, mirror);
        }
        designMirrors.push_back(mirror);
    }

    // 7. The piece curves become internal lines of the board.
    std::vector<CGDCurve*> curveCopies;
    for (CGPCurve* c : curves) {
        CCtrlPointPtrs cps;
        c->GetCtrlPoints(cps);
        CtrlPointOwnedList list;
        CGDCtrlPoint *k1 = nullptr, *k2 = nullptr;
        std::vector<const CGPCtrlPoint*> sources;
        for (CGPCtrlPoint* s : cps) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->kind = DesignKindOfCopiedPieceKind(s->m_nKind);
            cp->designPoint = points.Copy(s->m_pPoint);
            cp->startTangentPoint = s->m_pTangentIn ? points.Copy(s->m_pTangentIn) : nullptr;
            cp->endTangentPoint = s->m_pTangentOut ? points.Copy(s->m_pTangentOut) : nullptr;
            cp->extraFlag = s->m_nAttr1;
            cp->SetAttachRecord(s->m_pAttachRec.get());
            if (symmetric && s->m_pPoint == a1) k1 = cp.get();
            if (symmetric && s->m_pPoint == a2) k2 = cp.get();
            sources.push_back(s);
            list.push_back(std::move(cp));
        }
        if (k1 && k2 && k1 != k2) {
            const int n = static_cast<int>(list.size());
            int i1 = 0, i2 = 0;
            for (int i = 0; i < n; ++i) {
                if (list[i].get() == k1) i1 = i;
                if (list[i].get() == k2) i2 = i;
            }
            std::vector<std::unique_ptr<CGDCtrlPoint>> mirrored;
            for (int i = (i1 - 1 + n) % n; i != i2; i = (i - 1 + n) % n) {
                const CGPCtrlPoint* q = sources[i];
                auto cp = std::make_unique<CGDCtrlPoint>();
                cp->kind = DesignKindOfCopiedPieceKind(q->m_nKind);
                cp->designPoint = points.Mirror(q->m_pPoint);
                cp->startTangentPoint = q->m_pTangentOut ? points.Mirror(q->m_pTangentOut) : nullptr;
                cp->endTangentPoint = q->m_pTangentIn ? points.Mirror(q->m_pTangentIn) : nullptr;
                cp->extraFlag = q->m_nAttr1;
                cp->SetAttachRecord(q->m_pAttachRec.get());
                mirrored.push_back(std::move(cp));
            }
            auto at = std::find_if(list.begin(), list.end(), [k2](const auto& p) { return p.get() == k2; });
            list.insert(at, std::make_move_iterator(mirrored.begin()), std::make_move_iterator(mirrored.end()));
        }
        CGDCurve* copy = AddBoardCurve(board, context.colour, 1, 1, std::move(list));
        if (copy) {
            copy->SetLineStyle(0);
            copy->SetLineWidth(context.lineWidth);
            ShowAsAssistantLine(board, copy, [&](int s) { return source->IsSizeElement(s, c); });
        }
        curveCopies.push_back(copy);
    }
    auto designFor = [&](const CGQuiltSegment* r, bool mirrored) -> CGDPPrimitive* {
        if (r->m_pCurve) {
            for (size_t i = 0; i < curves.size(); ++i)
                if (curves[i] == r->m_pCurve) return curveCopies[i];
            return nullptr;
        }
        for (size_t i = 0; i < designCurves.size(); ++i)
            if (designCurves[i] == r->m_pDesignCurve) return mirrored ? designMirrors[i] : designCopies[i];
        return nullptr;
    };

    // 8. The template lines, last in the board's sewing order.
    for (CGPLaserTemplate* t : ordered) {
        CTemplateParams params;
        t->GetParameters(params);
        if (params.startExtendMode == kExtendToSeam) params.startExtendMode = kExtendByLength;
        if (params.endExtendMode == kExtendToSeam) params.endExtendMode = kExtendByLength;
        params.linkIndex = -1;
        std::vector<CGQuiltSegment*> records;
        t->GetLineList(records);
        auto copied = [&]() {
            CGPLaserTemplate::SegmentList list;
            for (const CGQuiltSegment* r : records) {
                auto m = std::make_unique<CGQuiltSegment>();
                m->m_pDesignCurve = designFor(r, false);
                m->m_pStart = points.Copy(r->m_pStart);
                m->m_pEnd = points.Copy(r->m_pEnd);
                list.push_back(std::move(m));
            }
            return list;
        };
        auto inSize = [&](int s) { return source->IsSizeElement(s, t); };
        CPointList second;
        if (!symmetric) {
            AddTemplateElement(board, params, copied(), inSize);
        } else if (t->GetSizeSecondPath(base, second) && !second.empty()) {
            AddTemplateElement(board, params, copied(), inSize);
            CGPLaserTemplate::SegmentList list;
            for (const CGQuiltSegment* r : records) {
                auto m = std::make_unique<CGQuiltSegment>();
                m->m_pDesignCurve = designFor(r, true);
                m->m_pStart = points.Mirror(r->m_pStart);
                m->m_pEnd = points.Mirror(r->m_pEnd);
                list.push_back(std::move(m));
            }
            AddTemplateElement(board, params, std::move(list), inSize);
        } else {
            CGPLaserTemplate::SegmentList list = copied();
            CGPLaserTemplate::SegmentList mirrorList;
            for (const CGQuiltSegment* r : records) {
                auto m = std::make_unique<CGQuiltSegment>();
                m->m_pDesignCurve = designFor(r, true);
                m->m_pStart = points.Mirror(r->m_pEnd);
                m->m_pEnd = points.Mirror(r->m_pStart);
                mirrorList.insert(mirrorList.begin(), std::move(m));
            }
            double d1 = 0, d2 = 0;
            if (!records.empty() && a1 && a2) {
                const CPointList axis{a1->GetPosition(base), a2->GetPosition(base)};
                if (auto* s = dynamic_cast<CGDPoint*>(records.front()->m_pStart))
                    d1 = DistancePointPolyline(s->GetPosition(base), axis);
                if (auto* e = dynamic_cast<CGDPoint*>(records.back()->m_pEnd))
                    d2 = DistancePointPolyline(e->GetPosition(base), axis);
            }
            if (d2 > d1) {
                for (auto& g : list) mirrorList.push_back(std::move(g));
                list = std::move(mirrorList);
            } else {
                for (auto& m : mirrorList) list.push_back(std::move(m));
            }
            std::vector<CGQuiltSegment*> raw;
            for (const auto& g : list) raw.push_back(g.get());
            SnapLineEndsToCurves(raw, base);
            AddTemplateElement(board, params, std::move(list), inSize);
        }
    }

    // 9. The cutting line of each size: the partner curve or the seam-allowance line.
    for (int s = 0; s < sizes && s < source->GetSizeCount(); ++s) {
        CGPPrimitive* e = nullptr;
        if (!source->FindSizeElementByType(s, kOutline, e)) continue;
        auto* outline = dynamic_cast<CGPCurve*>(e);
        if (!outline) continue;
        CPointList line;
        if (CGPPrimitive* partner = outline->GetPartner()) {
            auto* pc = dynamic_cast<CGPCurve*>(partner);
            if (pc && symmetric) pc->GetUnfoldedPoints(s, line);
            else partner->GetPoints(s, line);
        } else if (CurveCarriesSeam(outline, s)) {
            if (symmetric) outline->GetUnfoldedSeamLinePoints(s, line);
            else outline->GetSeamLinePoints(s, line);
        } else {
            continue;
        }
        if (line.size() < 2) continue;
        CtrlPointOwnedList cps;
        for (CPoint p : line) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->kind = 1;
            cp->designPoint = AddBoardPointAt(board, context.colour, 0, board->ModelToPattern(source->PatternToModel(p)));
            cp->extraFlag = 0;
            cps.push_back(std::move(cp));
        }
        CGDCurve* cut = AddBoardCurve(board, context.colour, 1, 1, std::move(cps));
        if (!cut) continue;
        cut->SetLineStyle(2);
        cut->SetLineWidth(context.lineWidth);
        if (CGPAssistantLine* l = ShowAsAssistantLine(board, cut, [s](int k) { return k == s; })) l->SetKind(kAssistPenLine);
    }

    // 10. The grain line's two labels, as texts of the board.
    CopyGrainLabelsOntoBoard(source, board, context.colour);

    // 11. The notches' shapes.
    CopyNotchShapes(source, board, context.colour);
}

void CopyGrainLabelsOntoBoard(CGPattern* source, CGPattern* board, COLORREF colour) {
    CGStyle* style = board ? board->GetStyle() : nullptr;
    if (!source || !style) return;
    const int base = style->GetBaseSize(), sizes = style->GetSizeCount();
    CGPPrimitive* e = nullptr;
    if (base < 0 || base >= sizes || !source->FindSizeElementByType(base, kGrainLine, e)) return;
    auto* grain = dynamic_cast<CGPGrainLine*>(e);
    if (!grain) return;
    auto transfer = [&](CPoint p) { return board->ModelToPattern(source->PatternToModel(p)); };
    std::vector<CGrainLabel> first(static_cast<std::size_t>(sizes)), second(static_cast<std::size_t>(sizes));
    std::vector<LOGFONT> fonts(static_cast<std::size_t>(sizes));
    const double u = style->GetUnitsPerMM();
    for (int s = 0; s < sizes; ++s) {
        const auto k = static_cast<std::size_t>(s);
        grain->GetLabel(s, 1, first[k]);
        grain->GetLabel(s, 0, second[k]);
        // The grain-line font in model units at the first label's scale,
        // turned as the first label runs on the board.
        LOGFONT f = MarkSettings().grainLineFont;
        f.lfHeight = RoundToInt(RoundToInt(f.lfHeight / 10000.0 * u) * first[k].scale);
        f.lfWidth = RoundToInt(RoundToInt(f.lfWidth / 10000.0 * u) * first[k].scale);
        const CPoint a = transfer(first[k].origin), d = transfer(first[k].widthEnd);
        int escapement = RoundToInt(-10 * std::atan2(double(d.y) - a.y, double(d.x) - a.x) * 180 / 3.14159265359);
        while (escapement < 0) escapement += 3600;
        while (escapement >= 3600) escapement -= 3600;
        f.lfEscapement = escapement;
        fonts[k] = f;
    }
    bool uniform = true;
    for (int s = 0; s < sizes; ++s)
        if (std::abs(fonts[static_cast<std::size_t>(s)].lfEscapement - fonts[static_cast<std::size_t>(base)].lfEscapement) > 10) uniform = false;
    auto place = [&](const std::vector<CGrainLabel>& labels) {
        bool any = false;
        for (const CGrainLabel& l : labels) any = any || !l.text.empty();
        if (!any) return;
        if (uniform) {
            CGDPoint* anchor = AddBoardPoint(board, colour, 1, [&](int s) { return transfer(labels[static_cast<std::size_t>(s)].origin); });
            std::vector<std::string> texts;
            for (const CGrainLabel& l : labels) texts.push_back(l.text);
            CGPPrimitive* text = board->AddElement(std::make_unique<CGPText>(board, anchor, texts, fonts[static_cast<std::size_t>(base)]));
            for (int s = 0; s < sizes; ++s)
                if (!labels[static_cast<std::size_t>(s)].text.empty()) board->AddSizeElement(s, text);
            return;
        }
        for (int s = 0; s < sizes; ++s) {
            const CGrainLabel& l = labels[static_cast<std::size_t>(s)];
            if (l.text.empty()) continue;
            const CPoint at = transfer(l.origin);
            CGDPoint* anchor = AddBoardPointAt(board, colour, 1, at);
            CGPPrimitive* text = board->AddElement(std::make_unique<CGPText>(board, anchor, fonts[static_cast<std::size_t>(s)], l.text));
            board->AddSizeElement(s, text);
        }
    };
    place(first);
    place(second);
}
