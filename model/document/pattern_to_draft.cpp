#include "model/document/pattern_to_draft.h"

#include <memory>
#include <vector>

#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

class CDraftSketcher {
public:
    CDraftSketcher(CGPattern& pattern, const CSketchLines& lines)
        : m_pattern(pattern), m_style(*pattern.GetStyle()), m_lines(lines), m_base(m_style.GetBaseSize()) {}

    // A structure point of the style at the piece point's place.
    CGDPoint* SketchPointAt(CPoint piecePoint, int shown) {
        auto point = std::make_unique<CGDPoint>(&m_style, m_lines.colour, shown);
        point->SetPosition(-1, m_pattern.PatternToModel(piecePoint));
        CGDPoint* raw = point.get();
        m_style.AddDesignElement(std::move(point));
        return raw;
    }
    CGDPoint* SketchOf(const CGDPoint* p) { return p ? SketchPointAt(p->GetPosition(m_base), 0) : nullptr; }

    bool AddCurve(CtrlPointOwnedList list, int style, int width, int closed) {
        if (list.size() < 2) return false;
        auto curve = std::make_unique<CGDCurve>(&m_style, m_lines.colour, 1);
        if (!curve->SetCtrlPoints(std::move(list))) return false;
        curve->SetClosed(closed);
        curve->SetLineStyle(style);
        curve->SetLineWidth(width);
        m_style.AddDesignElement(std::move(curve));
        return true;
    }

    int SketchOutline(const CGPCurve& curve) {
        int made = 0;
        int first = -1;
        int position = curve.FindFirstSpanPosition(first);
        CCtrlPointPtrs span;
        while (curve.GetNextSpan(first, position, span) != kSpanNone) {
            CtrlPointOwnedList list;
            for (const CGPCtrlPoint* c : span) {
                if (!c->m_pPoint) continue;
                auto cp = std::make_unique<CGDCtrlPoint>();
                cp->designPoint = SketchOf(c->m_pPoint);
                cp->kind = SketchCtrlPointKind(c->m_nKind);
                cp->isGradePoint = c->m_bGraded;
                cp->extraFlag = c->m_nAttr1;
                cp->SetAttachRecord(c->m_pAttachRec.get());
                cp->startTangentPoint = SketchOf(c->m_pTangentIn);
                cp->endTangentPoint = SketchOf(c->m_pTangentOut);
                list.push_back(std::move(cp));
            }
            made += AddCurve(std::move(list), m_lines.style, m_lines.width, 0) ? 1 : 0;
        }
        return made;
    }

    int SketchDesignCurve(const CGDPPrimitive* element) {
        if (!element || element->GetType() != kDesignCurve || element->GetOwnerPattern() != &m_pattern) return 0;
        const auto* source = static_cast<const CGDCurve*>(element);
        CtrlPointList points;
        source->GetCtrlPoints(points);
        CtrlPointOwnedList list;
        for (const CGDCtrlPoint* c : points) {
            if (!c->designPoint) continue;
            auto cp = std::make_unique<CGDCtrlPoint>(*c);
            cp->designPoint = SketchOf(c->designPoint);
            cp->startTangentPoint = SketchOf(c->startTangentPoint);
            cp->endTangentPoint = SketchOf(c->endTangentPoint);
            list.push_back(std::move(cp));
        }
        return AddCurve(std::move(list), source->GetLineStyle(), source->GetLineWidth(), source->IsClosed()) ? 1 : 0;
    }

    int Run() {
        int made = 0;
        for (CGPPrimitive* e : m_pattern.GetSizeElements(m_base)) {
            const int type = e->GetType();
            if (type == kOutline || type == kInnerOutline) {
                made += SketchOutline(*static_cast<const CGPCurve*>(e));
            } else if (type == kPiecePoint) {
                const CGDPPrimitive* anchor = e->GetAnchor();
                if (anchor && anchor->GetType() == kDesignPoint && anchor->GetOwnerPattern() == &m_pattern)
                    SketchPointAt(static_cast<const CGDPoint*>(anchor)->GetPosition(m_base), 1);
            } else if (type == kAssistantLine) {
                made += SketchDesignCurve(e->GetDesignElement());
            }
        }
        return made;
    }

private:
    CGPattern& m_pattern;
    CGStyle& m_style;
    CSketchLines m_lines;
    int m_base;
};

}  // namespace

int SketchCtrlPointKind(int pieceKind) {
    switch (pieceKind) {
    case 1: case 16: case 32: case 64: return 1;
    case 2: return 2;
    case 4: return 4;
    case 8: return 8;
    default: return 0;
    }
}

int PatternToDraftSketch(CGPattern& pattern, const CSketchLines& lines) {
    if (!pattern.GetStyle() || pattern.GetStyle()->GetSizeCount() == 0) return 0;
    return CDraftSketcher(pattern, lines).Run();
}
