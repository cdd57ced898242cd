#include "templates/board/board_elements.h"

#include "model/design_element.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"

CGDPoint* AddBoardPoint(CGPattern* pattern, COLORREF colour, int shown, const std::function<CPoint(int)>& at) {
    auto point = std::make_unique<CGDPoint>(pattern, colour, shown);
    CGDPoint* raw = point.get();
    pattern->AddDesignElement(std::move(point));
    for (int s = 0; s < pattern->GetSizeCount(); ++s) raw->SetPosition(s, at(s));
    return raw;
}

CGDPoint* AddBoardPointAt(CGPattern* pattern, COLORREF colour, int shown, CPoint at) {
    return AddBoardPoint(pattern, colour, shown, [at](int) { return at; });
}

CGDCurve* AddBoardCurve(CGPattern* pattern, COLORREF colour, int shown, int closed,
                        std::vector<std::unique_ptr<CGDCtrlPoint>> points) {
    auto curve = std::make_unique<CGDCurve>(pattern, colour, shown);
    if (!curve->SetCtrlPoints(std::move(points))) return nullptr;
    curve->SetClosed(closed);
    CGDCurve* raw = curve.get();
    pattern->AddDesignElement(std::move(curve));
    return raw;
}

CGPAssistantLine* ShowAsAssistantLine(CGPattern* pattern, CGDCurve* curve, const std::function<bool(int)>& inSize) {
    if (!curve) return nullptr;
    auto line = std::make_unique<CGPAssistantLine>(pattern, curve);
    auto* raw = static_cast<CGPAssistantLine*>(pattern->AddElement(std::move(line)));
    for (int s = 0; s < pattern->GetSizeCount(); ++s)
        if (!inSize || inSize(s)) pattern->AddSizeElement(s, raw);
    raw->SetModified(-1);
    return raw;
}

int GetTemplateElements(const CGPattern* pattern, std::vector<CGPLaserTemplate*>& out) {
    out.clear();
    if (!pattern) return 0;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (e->GetType() == kLaserTemplate)
            if (auto* t = dynamic_cast<CGPLaserTemplate*>(e)) out.push_back(t);
    }
    return static_cast<int>(out.size());
}

CGPLaserTemplate::SegmentList CopyLineRecords(const CGPLaserTemplate* t) {
    CGPLaserTemplate::SegmentList out;
    std::vector<CGQuiltSegment*> records;
    t->GetLineList(records);
    for (const CGQuiltSegment* r : records) {
        auto copy = std::make_unique<CGQuiltSegment>();
        copy->m_pCurve = r->m_pCurve;
        copy->m_pDesignCurve = r->m_pDesignCurve;
        copy->m_pStart = r->m_pStart;
        copy->m_pEnd = r->m_pEnd;
        out.push_back(std::move(copy));
    }
    return out;
}

CGPLaserTemplate* AddTemplateElement(CGPattern* pattern, const CTemplateParams& params,
                                     CGPLaserTemplate::SegmentList records, const std::function<bool(int)>& inSize) {
    auto t = std::make_unique<CGPLaserTemplate>(pattern);
    t->SetParameters(params, std::move(records));
    auto* raw = static_cast<CGPLaserTemplate*>(pattern->AddElement(std::move(t)));
    for (int s = 0; s < pattern->GetSizeCount(); ++s)
        if (!inSize || inSize(s)) pattern->AddSizeElement(s, raw);
    raw->SetModified(-1);
    return raw;
}

bool CurveCarriesSeam(CGPCurve* curve, int size) {
    if (!curve) return false;
    curve->EnsureSize(size);
    return curve->GetSeamInfo() != 0;
}
