// Small styles for the tests of the tools' shared helpers: a style of a
// few sizes at 100 units per millimetre and view scale 1, points and curves
// added in code, and a pattern piece with a square outline.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/curves/curve_kinds.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

inline std::unique_ptr<CGStyle> MakeHelperStyle(int sizes = 2) {
    auto style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, 100);
    for (int i = 0; i < sizes; ++i) style->InsertSize(i, "S" + std::to_string(i), 0, 1, "", i == 0);
    style->SetBaseSize(0);
    style->SetViewTransform(1.0, CPoint(0, 0));
    return style;
}

// A shown design point at p in every size, added to the owner.
template <class Owner> CGDPoint* HelperAddPoint(Owner* owner, CPoint p) {
    auto point = std::make_unique<CGDPoint>(owner, 0, 1);
    point->SetPosition(-1, p);
    CGDPoint* raw = point.get();
    owner->AddDesignElement(std::move(point));
    return raw;
}

// A curve of the owner through new points with the given control-point kinds.
template <class Owner>
CGDCurve* HelperAddCurve(Owner* owner, const std::vector<CPoint>& at, const std::vector<int>& kinds, int closed = 0) {
    auto curve = std::make_unique<CGDCurve>(owner, 0xFF, 1);
    curve->SetClosed(closed);
    CtrlPointOwnedList list;
    for (std::size_t i = 0; i < at.size(); ++i) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = kinds[i];
        cp->designPoint = HelperAddPoint(owner, at[i]);
        list.push_back(std::move(cp));
    }
    curve->SetCtrlPoints(std::move(list));
    CGDCurve* raw = curve.get();
    owner->AddDesignElement(std::move(curve));
    return raw;
}

// A pattern of the style, in the work area unturned, with a square outline
// of corners through (0, 0) and (side, side) in every size.
inline CGPattern* HelperAddSquarePiece(CGStyle* style, int side) {
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style));
    pattern->SetPlacement(1, CPoint(0, 0), CPoint(0, 0), 0.0);
    auto outline = std::make_unique<CGPOutline>(pattern);
    std::vector<std::unique_ptr<CGPCtrlPoint>> points;
    for (CPoint p : {CPoint(0, 0), CPoint(side, 0), CPoint(side, side), CPoint(0, side)}) {
        auto cp = std::make_unique<CGPCtrlPoint>(outline.get());
        cp->m_nKind = 1;
        cp->m_pPoint = HelperAddPoint(pattern, p);
        points.push_back(std::move(cp));
    }
    outline->SetCtrlPoints(std::move(points), false);
    CGPPrimitive* raw = pattern->AddElement(std::move(outline));
    pattern->AddSizeElement(-1, raw);
    return pattern;
}
