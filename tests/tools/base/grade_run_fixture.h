// A piece for the grade-point run tests: an outline of eight grade points
// around a square of side 1000 and an open internal line of four grade
// points, in a style of two sizes at view scale 1.
#pragma once

#include <memory>
#include <vector>

#include "model/marks/assistant_line.h"
#include "model/model_state.h"
#include "tests/tools/base/helper_fixture.h"
#include "tools/base/grade_point_run.h"

// A piece with an outline of eight grade points around a square and an
// open internal line of four grade points.
struct GradeRunFixture {
    std::unique_ptr<CGStyle> style = MakeHelperStyle(2);
    CGPattern* piece = nullptr;
    CGPPrimitive* outline = nullptr;
    CCtrlPointPtrs ring;
    CGPPrimitive* line = nullptr;
    CtrlPointList linePoints;

    GradeRunFixture() {
        piece = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        piece->SetPlacement(1, CPoint(0, 0), CPoint(0, 0), 0.0);
        auto curve = std::make_unique<CGPOutline>(piece);
        std::vector<std::unique_ptr<CGPCtrlPoint>> points;
        const CPoint at[8] = {{0, 0}, {500, 0}, {1000, 0}, {1000, 500}, {1000, 1000}, {500, 1000}, {0, 1000}, {0, 500}};
        for (CPoint p : at) {
            auto cp = std::make_unique<CGPCtrlPoint>(curve.get());
            cp->m_nKind = 1;
            cp->m_bGraded = 1;
            cp->m_pPoint = HelperAddPoint(piece, p);
            points.push_back(std::move(cp));
        }
        curve->SetCtrlPoints(std::move(points), false);
        outline = piece->AddElement(std::move(curve));
        piece->AddSizeElement(-1, outline);
        static_cast<CGPCurve*>(outline)->GetCtrlPoints(ring);

        CGDCurve* structure = HelperAddCurve(piece, {{200, 200}, {400, 200}, {600, 200}, {800, 200}}, {1, 1, 1, 1});
        structure->GetCtrlPoints(linePoints);
        for (CGDCtrlPoint* cp : linePoints) cp->isGradePoint = 1;
        line = piece->AddElement(std::make_unique<CGPAssistantLine>(piece, structure));
        piece->AddSizeElement(-1, line);
    }
    CPickLink Ring(int oneBased) const { return {ring[oneBased - 1], nullptr, outline, 0}; }
    CPickLink Line(int oneBased) const { return {nullptr, linePoints[oneBased - 1], line, 0}; }
    std::vector<CGPCtrlPoint*> RingOf(const std::vector<CPickLink>& links) const {
        std::vector<CGPCtrlPoint*> out;
        for (const auto& l : links) out.push_back(l.m_pPieceCtrlPoint);
        return out;
    }
    std::vector<CGPCtrlPoint*> RingPoints(std::initializer_list<int> oneBased) const {
        std::vector<CGPCtrlPoint*> out;
        for (int i : oneBased) out.push_back(ring[i - 1]);
        return out;
    }
};

