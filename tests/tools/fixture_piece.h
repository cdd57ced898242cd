// A rectangular piece for the tool tests: an outline through four corner
// points, placed in the work area with an offset and a turn about its centre.
#pragma once

#include <memory>
#include <vector>

#include "model/curves/curve_kinds.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

inline CGPattern* AddRectanglePiece(CGStyle* style, int w, int h, CPoint offset, double angle) {
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style));
    auto outline = std::make_unique<CGPOutline>(pattern);
    for (CPoint at : {CPoint(0, 0), CPoint(w, 0), CPoint(w, h), CPoint(0, h)}) {
        auto point = std::make_unique<CGDPoint>(pattern, RGB(0, 0, 0), 0);
        CGDPoint* raw = point.get();
        pattern->AddDesignElement(std::move(point));
        raw->SetPosition(-1, at);
        auto cp = std::make_unique<CGPCtrlPoint>();
        cp->m_nKind = CPK_CORNER;
        cp->m_pPoint = raw;
        outline->AddCtrlPointTail(std::move(cp));
    }
    auto* curve = static_cast<CGPOutline*>(pattern->AddElement(std::move(outline)));
    pattern->AddSizeElement(-1, curve);
    curve->SetModified(-1);
    pattern->SetPlacement(1, offset, CPoint(w / 2, h / 2), angle);
    return pattern;
}

// Makes every control point of the piece's outline a grade point; their
// points in outline order.
inline std::vector<CGDPoint*> GradeOutlineCorners(CGPattern* pattern) {
    std::vector<CGDPoint*> corners;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        if (pattern->GetElementAt(i)->GetType() != kOutline) continue;
        CCtrlPointPtrs points;
        static_cast<CGPCurve*>(pattern->GetElementAt(i))->GetCtrlPoints(points);
        for (CGPCtrlPoint* cp : points) {
            cp->m_bGraded = 1;
            corners.push_back(cp->m_pPoint);
        }
    }
    return corners;
}

// A piece's own structure point, at one position in every size.
inline CGDPoint* AddPiecePoint(CGPattern* pattern, CPoint at) {
    auto point = std::make_unique<CGDPoint>(pattern, RGB(0, 0, 0), 0);
    CGDPoint* raw = point.get();
    pattern->AddDesignElement(std::move(point));
    raw->SetPosition(-1, at);
    return raw;
}

// A piece's own shown structure line through the points (corner points),
// as internal lines and hole rows hang on.
inline CGDCurve* AddPieceLine(CGPattern* pattern, const std::vector<CGDPoint*>& points) {
    auto curve = std::make_unique<CGDCurve>(pattern, RGB(0, 0, 0), 1);
    CtrlPointOwnedList list;
    for (CGDPoint* p : points) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = 1;
        cp->designPoint = p;
        list.push_back(std::move(cp));
    }
    curve->SetCtrlPoints(std::move(list));
    CGDCurve* raw = curve.get();
    pattern->AddDesignElement(std::move(curve));
    return raw;
}
