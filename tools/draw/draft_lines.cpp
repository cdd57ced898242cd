#include "tools/draw/draft_lines.h"

#include <memory>

#include "geometry/units.h"
#include "model/marks/assistant_line.h"
#include "model/marks/piece_point.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/pick_records.h"
#include "tools/base/tool_settings.h"

namespace {

void AddToEverySize(CGStyle* style, CGPattern* pattern, CGPPrimitive* element) {
    for (int s = 0; s < style->GetSizeCount(); ++s) pattern->AddSizeElement(s, element);
}

}  // namespace

CPoint CarryPoint(CPoint p, CGPattern* from, CGPattern* to) {
    if (from == to) return p;
    const CPoint model = from ? from->PatternToModel(p) : p;
    return to ? to->ModelToPattern(model) : model;
}

CDraftLine AddDraftLine(CGStyle* style, CGPattern* pattern, const std::vector<CDraftPoint>& points, bool closed,
                        CGPPrimitive* startOutline, CGPPrimitive* endOutline) {
    CDraftLine made;
    if (!style || points.size() < 2) return made;
    const CToolSettings& settings = ToolSettings();
    CtrlPointOwnedList list;
    for (const CDraftPoint& p : points) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = p.kind;
        cp->designPoint = p.point;
        list.push_back(std::move(cp));
    }
    list.front()->isGradePoint = 1;
    list.back()->isGradePoint = 1;
    const bool sameEnds = points.front().point == points.back().point;
    if (sameEnds) list.pop_back();
    std::unique_ptr<CGDCurve> curve = pattern ? std::make_unique<CGDCurve>(pattern, settings.currentLineColor, 0)
                                              : std::make_unique<CGDCurve>(style, settings.currentLineColor, 1);
    curve->SetClosed(closed || sameEnds ? 1 : 0);
    curve->SetLineStyle(settings.currentLineType);
    curve->SetLineWidth(settings.currentLineWidth);
    ApplyCurrentLineShape(curve.get());
    made.curve = curve.get();
    if (!made.curve->SetCtrlPoints(std::move(list))) return {};
    if (pattern) pattern->AddDesignElement(std::move(curve));
    else style->AddDesignElement(std::move(curve));
    if (pattern) {
        auto line = std::make_unique<CGPAssistantLine>(pattern, made.curve);
        made.line = line.get();
        pattern->AddElement(std::move(line));
        AddToEverySize(style, pattern, made.line);
        if (startOutline || endOutline) {
            CLineEnd start, end;
            if (startOutline) start = {2, startOutline, nullptr, nullptr};
            if (endOutline) end = {2, endOutline, nullptr, nullptr};
            made.line->SetLineParams(start, end);
        }
        pattern->NotifyElementChanged(made.line, 1);
    }
    return made;
}

void ApplyCurrentLineShape(CGDCurve* curve) {
    if (!curve) return;
    const CToolSettings& settings = ToolSettings();
    const CGStyle* style = curve->GetStyle();
    const int unitsPerMM = style ? style->GetUnitsPerMM() : kDefaultUnitsPerMM;
    auto units = [unitsPerMM](int tenThousandths) { return RoundToInt(unitsPerMM * (tenThousandths / 10000.0)); };
    const int height = units(settings.shapeHeight);
    const int spacing = units(settings.shapeSpacing);
    curve->SetPieceParams(height, spacing);
    const CToolLineShape& shape = settings.currentLineShape;
    if (settings.currentLineType != kLineShapeLineType || shape.name.empty() || shape.unitsPerMM <= 0) return;
    const double f = double(unitsPerMM) / shape.unitsPerMM;
    auto scaled = [&](CPoint p) {
        return shape.unitsPerMM == unitsPerMM ? p : CPoint(RoundToInt(p.x * f), RoundToInt(p.y * f));
    };
    CGDCurveParam param;
    for (const CPointList& list : shape.shapes) {
        CPointList& out = param.motifShapes.emplace_back();
        for (CPoint p : list) out.push_back(scaled(p));
    }
    param.motifAnchor = scaled(shape.anchor);
    param.refHeight = height;
    param.placementMode = settings.shapeRepeatMode;
    param.fitFlag = settings.shapeStretch;
    param.spacing = spacing;
    param.copyCount = settings.shapeCount;
    curve->SetParamRecord(param);
}

void TakeMarkAnchor(CPickResult& pick, bool onlyHoles) {
    if (pick.m_nKind != kPickPieceElement || !pick.m_pPieceElement) return;
    const int type = pick.m_pPieceElement->GetType();
    if (onlyHoles && type != 8 && type != 1024) return;
    CGDPPrimitive* anchor = pick.m_pPieceElement->GetAnchor();
    if (anchor && anchor->GetType() == kDesignPoint) {
        pick.m_nKind = kPickPoint;
        pick.m_pDesignPoint = static_cast<CGDPoint*>(anchor);
        pick.m_pt = pick.m_ptRef = pick.m_pDesignPoint->GetPosition(pick.m_nSize);
    } else {
        pick.m_nKind = kPickFree;
        pick.m_pPieceElement = nullptr;
    }
}

void ShowDraftPoint(CGStyle* style, CGPattern* pattern, CGDPoint* point) {
    if (!style || !point) return;
    if (!pattern) {
        point->SetVisible(1);
        return;
    }
    auto element = std::make_unique<CGPPoint>(pattern, point);
    CGPPrimitive* raw = pattern->AddElement(std::move(element));
    AddToEverySize(style, pattern, raw);
}
