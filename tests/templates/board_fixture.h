// A style of two sizes (10 units per mm) with pieces for the board tests:
// polygon pieces through corner points (the large size 10 % bigger), seam
// allowances, notches, template lines along the outline and a fold axis.
#pragma once

#include <memory>
#include <vector>

#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "templates/board/board_elements.h"

class CBoardFixture {
public:
    std::unique_ptr<CGStyle> style;

    CBoardFixture() {
        style = std::make_unique<CGStyle>("T", "fixture", "", "", "", 141, 10);
        style->InsertSize(0, "M", 0, 1, "", 1);
        style->InsertSize(1, "L", 0, 1, "", 0);
        style->SetBaseSize(0);
    }

    // A piece whose outline runs through the corners (base size; the large
    // size has each corner scaled by large / 100), placed at offset.
    CGPattern* AddPiece(const std::vector<CPoint>& corners, CPoint offset = {}, int large = 100) {
        CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        auto outline = std::make_unique<CGPOutline>(pattern);
        for (CPoint at : corners) {
            CGDPoint* p = AddBoardPoint(pattern, 0, 0, [&](int s) {
                return s == 0 ? at : CPoint(at.x * large / 100, at.y * large / 100);
            });
            auto cp = std::make_unique<CGPCtrlPoint>(outline.get());
            cp->m_nKind = CPK_CORNER;
            cp->m_pPoint = p;
            outline->AddCtrlPointTail(std::move(cp));
        }
        auto* curve = static_cast<CGPOutline*>(pattern->AddElement(std::move(outline)));
        pattern->AddSizeElement(-1, curve);
        curve->SetModified(-1);
        pattern->SetPlacement(1, offset, CPoint(0, 0), 0.0);
        return pattern;
    }
    static CGPCurve* Outline(CGPattern* pattern) {
        CGPPrimitive* e = nullptr;
        pattern->FindSizeElementByType(0, kOutline, e);
        return dynamic_cast<CGPCurve*>(e);
    }
    static void SeamEverywhere(CGPCurve* curve, int width) {
        for (int i = 0; i < curve->GetCtrlPointCount(); ++i) {
            CGPCtrlPoint* p = curve->GetCtrlPointByIndex(i);
            p->SetSeamRec(std::make_unique<CGPSeamRec>(p, width, width, 1, 0, 0, 0, nullptr));
        }
        curve->SetModified(-1);
    }
    static CGPNotch* AddNotch(CGPattern* pattern, CGPCurve* curve, int fromCtrl, int distance, int kind, int depth,
                              int width) {
        auto* notch = static_cast<CGPNotch*>(pattern->AddElement(std::make_unique<CGPNotch>(
            pattern, curve, curve->GetCtrlPointByIndex(fromCtrl)->m_pPoint, distance, 1, 0)));
        pattern->AddSizeElement(-1, notch);
        notch->SetShapeParams({kind, depth, width, 0.0, 0, 0, 0, 0});
        return notch;
    }
    // A template along the outline from one control point to another.
    static CGPLaserTemplate* AddAlong(CGPattern* pattern, CGPCurve* curve, int from, int to, CTemplateParams params) {
        CGPLaserTemplate::SegmentList records;
        auto r = std::make_unique<CGQuiltSegment>();
        r->m_pCurve = curve;
        r->m_pStart = curve->GetCtrlPointByIndex(from)->m_pPoint;
        r->m_pEnd = curve->GetCtrlPointByIndex(to)->m_pPoint;
        records.push_back(std::move(r));
        return AddTemplateElement(pattern, params, std::move(records));
    }
    static CTemplateParams SewingParams(int sizes) {
        CTemplateParams p;
        p.slotWidth = 30;
        p.startExtendMode = kExtendToSeam;
        p.endExtendMode = kExtendToSeam;
        p.startExtend.assign(sizes, 0);
        p.endExtend.assign(sizes, 0);
        return p;
    }

    // ---- What a piece holds ----
    template <class Kind> static std::vector<Kind*> Elements(const CGPattern* pattern, int type) {
        std::vector<Kind*> out;
        for (int i = 0; i < pattern->GetElementCount(); ++i)
            if (pattern->GetElementAt(i)->GetType() == type)
                if (auto* k = dynamic_cast<Kind*>(pattern->GetElementAt(i))) out.push_back(k);
        return out;
    }
    static std::vector<CGPAssistantLine*> Lines(const CGPattern* pattern) {
        return Elements<CGPAssistantLine>(pattern, kAssistantLine);
    }
    static CGDCurve* CurveOf(const CGPAssistantLine* line) { return dynamic_cast<CGDCurve*>(line->GetDesignCurve()); }
    static std::vector<CPoint> CtrlPositions(const CGDCurve* curve, int size) {
        std::vector<CPoint> out;
        for (int i = 0; i < curve->GetCtrlPointCount(); ++i)
            out.push_back(curve->GetCtrlPointAt(i)->designPoint->GetPosition(size));
        return out;
    }
    // The piece outline's control points in work-area coordinates.
    static std::vector<CPoint> OutlineCorners(CGPattern* pattern, int size) {
        std::vector<CPoint> out;
        CGPCurve* curve = Outline(pattern);
        for (int i = 0; curve && i < curve->GetCtrlPointCount(); ++i)
            out.push_back(pattern->PatternToModel(curve->GetCtrlPointByIndex(i)->GetPos(size)));
        return out;
    }
    static std::vector<int> OutlineKinds(CGPattern* pattern) {
        std::vector<int> out;
        CGPCurve* curve = Outline(pattern);
        for (int i = 0; curve && i < curve->GetCtrlPointCount(); ++i) out.push_back(curve->GetCtrlPointByIndex(i)->m_nKind);
        return out;
    }
};
