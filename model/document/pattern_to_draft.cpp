#include "model/document/pattern_to_draft.h"

#include <memory>
#include <optional>
#include <vector>

#include "geometry/curve_fitting.h"
#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/units.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/darts/dart_frame.h"
#include "model/design_element.h"
#include "model/document/grade_span_walk.h"
#include "model/marks/button_hole.h"
#include "model/marks/drill_hole.h"
#include "model/marks/notch.h"
#include "model/marks/piece_text.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/pleats/box_pleat.h"
#include "model/pleats/knife_pleat.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/structure/design_text.h"
#include "model/style.h"

namespace {

class CDraftSketcher {
public:
    CDraftSketcher(CGPattern& pattern, const CSketchLines& lines)
        : m_pattern(pattern), m_style(*pattern.GetStyle()), m_lines(lines), m_base(m_style.GetBaseSize()) {}

    // A structure point of the style at a work-area place.
    CGDPoint* NewSketchPoint(CPoint at, int shown) {
        auto point = std::make_unique<CGDPoint>(&m_style, m_lines.colour, shown);
        point->SetPosition(-1, at);
        CGDPoint* raw = point.get();
        m_style.AddDesignElement(std::move(point));
        return raw;
    }
    // A structure point of the style at the piece point's place.
    CGDPoint* SketchPointAt(CPoint piecePoint, int shown) { return NewSketchPoint(m_pattern.PatternToModel(piecePoint), shown); }
    CGDPoint* SketchOf(const CGDPoint* p) { return p ? SketchPointAt(p->GetPosition(m_base), 0) : nullptr; }

    CGDCurve* AddCurve(CtrlPointOwnedList list, int style, int width, int closed) {
        if (list.size() < 2) return nullptr;
        auto curve = std::make_unique<CGDCurve>(&m_style, m_lines.colour, 1);
        if (!curve->SetCtrlPoints(std::move(list))) return nullptr;
        curve->SetClosed(closed);
        curve->SetLineStyle(style);
        curve->SetLineWidth(width);
        CGDCurve* raw = curve.get();
        m_style.AddDesignElement(std::move(curve));
        return raw;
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

    CGDCurve* SketchDesignCurve(const CGDPPrimitive* element) {
        if (!element || element->GetType() != kDesignCurve || element->GetOwnerPattern() != &m_pattern) return nullptr;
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
        return AddCurve(std::move(list), source->GetLineStyle(), source->GetLineWidth(), source->IsClosed());
    }

    // A copy of a style curve mirrored about the line a-b.
    CGDCurve* SketchMirroredCurve(const CGDCurve* curve, CPoint a, CPoint b) {
        if (!curve || curve->GetOwnerPattern()) return nullptr;
        CtrlPointList points;
        curve->GetCtrlPoints(points);
        CPointList at, mirrored;
        for (const CGDCtrlPoint* c : points)
            if (c->designPoint) at.push_back(c->designPoint->GetPosition(m_base));
        MirrorPointListAboutLine(at, a, b, mirrored);
        CtrlPointOwnedList list;
        std::size_t k = 0;
        for (const CGDCtrlPoint* c : points) {
            if (!c->designPoint || k >= mirrored.size()) continue;
            auto cp = std::make_unique<CGDCtrlPoint>(*c);
            cp->designPoint = NewSketchPoint(mirrored[k++], 0);
            cp->startTangentPoint = nullptr;
            cp->endTangentPoint = nullptr;
            list.push_back(std::move(cp));
        }
        return AddCurve(std::move(list), curve->GetLineStyle(), curve->GetLineWidth(), 0);
    }

    // A curve through work-area points: a straight line for two, else the
    // key points a fitted curve needs.
    CGDCurve* SketchCurveFromPoints(CPointList points) {
        RemoveDuplicatePoints(points);
        if (points.size() < 2) return nullptr;
        CPointList keys;
        const int upm = m_style.GetUnitsPerMM();
        if (points.size() == 2) {
            keys = points;
        } else if (!FitCurveToPoints(upm, points, keys, 0.05 * upm, 0.1 * upm, false, CPoint(), false, CPoint(), false,
                                     false) ||
                   keys.size() < 2) {
            keys = points;
        }
        CtrlPointOwnedList list;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->designPoint = NewSketchPoint(keys[i], 0);
            const bool end = i == 0 || i + 1 == keys.size();
            cp->kind = end || keys.size() == 2 ? 1 : 2;
            cp->isGradePoint = end ? 1 : 0;
            list.push_back(std::move(cp));
        }
        return AddCurve(std::move(list), m_lines.style, m_lines.width, 0);
    }
    CGDCurve* SketchPieceLine(const CPointList& piecePoints) {
        CPointList at;
        for (CPoint p : piecePoints) at.push_back(m_pattern.PatternToModel(p));
        return SketchCurveFromPoints(std::move(at));
    }

    void SketchDrillHoles(CGPDrill& drill) {
        CPoint centre;
        CLineStyleRec hole;
        for (int k = 0; drill.GetHole(m_base, k, centre, hole); ++k) SketchPointAt(centre, 1);
    }
    void SketchButtonHoles(CGPButtonHole& holes) {
        CGPButtonHoleShape shape;
        for (int k = 0; holes.GetHole(m_base, k, shape); ++k) SketchPointAt(shape.m_ptPos, 1);
    }
    void SketchText(const CGPText& text) {
        const CGDPoint* anchor = text.GetAnchorPoint();
        const std::vector<std::string>& texts = text.GetTexts();
        if (!anchor || texts.empty()) return;
        const std::string& line = m_base < static_cast<int>(texts.size()) ? texts[m_base] : texts.front();
        auto sketch = std::make_unique<CGDText>(&m_style, m_lines.colour, 1);
        sketch->SetText(m_pattern.PatternToModel(anchor->GetPosition(m_base)), line, text.GetFont());
        m_style.AddDesignElement(std::move(sketch));
    }
    // A visible point where the notch sits on a traced curve; nothing off every curve.
    void SketchNotch(CGPNotchBase& notch) {
        const CPoint at = m_pattern.PatternToModel(notch.CalcPosition(m_base));
        const double tolerance = 0.1 * m_style.GetUnitsPerMM();
        CGDPPrimitive* found = nullptr;
        CPoint hit;
        double distance = 0;
        if (!m_style.FindDesignElementAt(at, tolerance, kDesignCurve, found, hit, distance) || !found ||
            found->GetType() != kDesignCurve)
            return;
        auto* curve = static_cast<CGDCurve*>(found);
        CPoint foot;
        int before = kNoCtrlPos, on = kNoCtrlPos, after = kNoCtrlPos;
        if (!curve->FindCtrlPointsAround(m_base, tolerance, at, foot, distance, before, on, after)) return;
        const CGDCtrlPoint* cp = on != kNoCtrlPos ? curve->GetCtrlPointAt(on) : nullptr;
        if (cp && cp->designPoint) cp->designPoint->SetVisible(1);
        else NewSketchPoint(foot, 1);
    }
    // The dart's legs, each with its mirror image about the dart's axis.
    void SketchDart(CGPDart& dart) {
        const int sub = dart.GetSubtype();
        if (sub != 1 && sub != 2 && sub != 4 && sub != 8 && sub != 16) return;
        auto placed = [&](int ref) -> std::optional<CPoint> {
            CGDPPrimitive* e = dart.GetDesignRef(ref);
            if (!e || e->GetType() != kDesignPoint) return std::nullopt;
            return m_pattern.PatternToModel(static_cast<CGDPoint*>(e)->GetPosition(m_base));
        };
        std::optional<CPoint> a = placed(0), b = placed(1);
        if (sub != 16) {
            const std::optional<CPoint> tip = placed(sub == 1 || sub == 2 ? 2 : 3);
            if (!a || !b || !tip) return;
            a = CPoint(RoundToInt((a->x + b->x) / 2.0), RoundToInt((a->y + b->y) / 2.0));
            b = tip;
        }
        if (!a || !b) return;
        for (CGDCurve* leg : ElementStructureCurves(&dart))
            if (CGDCurve* copy = SketchDesignCurve(leg)) SketchMirroredCurve(copy, *a, *b);
    }
    template <class Record>
    void SketchPleatRecord(const Record& record, int lines) {
        for (int i = 0; i < lines && i < static_cast<int>(record.m_aLine.size()); ++i) SketchPieceLine(record.m_aLine[i]);
        for (const auto& set : record.m_lstSlant)
            for (const CPointPair& pair : set) SketchPieceLine({pair.p1, pair.p2});
    }
    void SketchPleat(CGPPleat& pleat) {
        if (auto* knife = dynamic_cast<CGPPleatBase1*>(&pleat)) {
            SketchPleatRecord(knife->GetSizeRecord(m_base), 3);
        } else if (auto* box = dynamic_cast<CGPPleatBase2*>(&pleat)) {
            // A hidden pleat has no outer lines.
            SketchPleatRecord(box->GetSizeRecord(m_base), box->IsHidden() ? 5 : 7);
        }
    }

    int Run(bool withMarks) {
        int made = 0;
        const std::vector<CGPPrimitive*> elements = m_pattern.GetSizeElements(m_base);
        for (CGPPrimitive* e : elements) {
            const int type = e->GetType();
            if (type == kOutline || type == kInnerOutline) {
                made += SketchOutline(*static_cast<const CGPCurve*>(e));
            } else if (type == kPiecePoint) {
                const CGDPPrimitive* anchor = e->GetAnchor();
                if (anchor && anchor->GetType() == kDesignPoint && anchor->GetOwnerPattern() == &m_pattern)
                    SketchPointAt(static_cast<const CGDPoint*>(anchor)->GetPosition(m_base), 1);
            } else if (type == kAssistantLine) {
                made += SketchDesignCurve(e->GetDesignElement()) ? 1 : 0;
            }
        }
        if (!withMarks) return made;
        // After the outlines: the notches find the curves traced from them.
        for (CGPPrimitive* e : elements) {
            const int type = e->GetType();
            if (type == kDrill) {
                if (auto* drill = dynamic_cast<CGPDrill*>(e)) SketchDrillHoles(*drill);
            } else if (type == kButtonHole) {
                if (auto* holes = dynamic_cast<CGPButtonHole*>(e)) SketchButtonHoles(*holes);
            } else if (type == kText) {
                if (auto* text = dynamic_cast<CGPText*>(e)) SketchText(*text);
            } else if (type == kNotch) {
                if (auto* notch = dynamic_cast<CGPNotchBase*>(e)) SketchNotch(*notch);
            } else if (type == kDart) {
                if (auto* dart = dynamic_cast<CGPDart*>(e)) SketchDart(*dart);
            } else if (type == kPleat) {
                if (auto* pleat = dynamic_cast<CGPPleat*>(e)) SketchPleat(*pleat);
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

int PatternToDraftSketch(CGPattern& pattern, const CSketchLines& lines, bool withMarks) {
    if (!pattern.GetStyle() || pattern.GetStyle()->GetSizeCount() == 0) return 0;
    return CDraftSketcher(pattern, lines).Run(withMarks);
}
