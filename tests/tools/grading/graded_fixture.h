// The graded fixture of the grading tool tests: the harness style with three
// sizes S, M (base) and L, and pieces whose outline runs through points of
// the piece given per size, each flagged as a grade point or not. A bar link
// that records what the selection tool asked of the grading bars.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../tool_harness.h"
#include "model/curves/ctrl_point.h"
#include "model/marks/assistant_line.h"
#include "model/structure/design_ctrl_point.h"
#include "tools/grading/grade_bar_link.h"

inline constexpr int kSizeS = 0;
inline constexpr int kSizeM = 1;   // the base size
inline constexpr int kSizeL = 2;

struct CFixturePoint {
    CPoint base;
    int graded = 1;
    CPoint small;   // size S; the base position when left (0, 0) with base
    CPoint large;   // size L
};

struct CGradedPiece {
    CGPattern* pattern = nullptr;
    CGPOutline* outline = nullptr;
    std::vector<CGDPoint*> points;
    std::vector<CGPCtrlPoint*> ctrl;
};

class CGradedHarness : public CToolHarness {
public:
    CGradedHarness() {
        style->InsertSize(0, "S", 0, 1, "", 0);
        style->SetBaseSize(kSizeM);
    }

    // A piece at the origin of the work area (piece units are model units).
    CGradedPiece AddGradedPiece(const std::vector<CFixturePoint>& spec, int cornerKind = CPK_CORNER) {
        CGradedPiece piece;
        piece.pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        auto outline = std::make_unique<CGPOutline>(piece.pattern);
        for (const CFixturePoint& f : spec) {
            auto point = std::make_unique<CGDPoint>(piece.pattern, RGB(0, 0, 0), 0);
            CGDPoint* raw = point.get();
            piece.pattern->AddDesignElement(std::move(point));
            raw->SetPosition(-1, f.base);
            if (f.small != CPoint()) raw->SetPosition(kSizeS, f.small);
            if (f.large != CPoint()) raw->SetPosition(kSizeL, f.large);
            auto cp = std::make_unique<CGPCtrlPoint>();
            cp->m_nKind = cornerKind;
            cp->m_pPoint = raw;
            cp->m_bGraded = f.graded;
            piece.ctrl.push_back(cp.get());
            outline->AddCtrlPointTail(std::move(cp));
            piece.points.push_back(raw);
        }
        piece.outline = static_cast<CGPOutline*>(piece.pattern->AddElement(std::move(outline)));
        piece.pattern->AddSizeElement(-1, piece.outline);
        piece.outline->SetModified(-1);
        piece.pattern->SetPlacement(1, CPoint(0, 0), CPoint(0, 0), 0.0);
        return piece;
    }

    // A point of the piece at one position in every size.
    static CGDPoint* AddPiecePoint(CGradedPiece& piece, CPoint at) {
        auto point = std::make_unique<CGDPoint>(piece.pattern, RGB(0, 0, 0), 0);
        CGDPoint* raw = point.get();
        piece.pattern->AddDesignElement(std::move(point));
        raw->SetPosition(-1, at);
        return raw;
    }
    // An assistant line of the piece through the points, each a grade point.
    static CGPAssistantLine* AddAssistantLine(CGradedPiece& piece, const std::vector<CGDPoint*>& points) {
        auto curve = std::make_unique<CGDCurve>(piece.pattern, RGB(0, 0, 0), 1);
        CtrlPointOwnedList list;
        for (CGDPoint* p : points) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->designPoint = p;
            cp->isGradePoint = 1;
            list.push_back(std::move(cp));
        }
        curve->SetCtrlPoints(std::move(list));
        CGDCurve* raw = curve.get();
        piece.pattern->AddDesignElement(std::move(curve));
        auto* line = static_cast<CGPAssistantLine*>(
            piece.pattern->AddElement(std::make_unique<CGPAssistantLine>(piece.pattern, raw)));
        piece.pattern->AddSizeElement(-1, line);
        return line;
    }

    // Mouse input at piece points.
    CPoint At(const CGradedPiece& piece, CPoint p) const { return piece.pattern->PatternToView(p); }
    void Press(const CGradedPiece& piece, CPoint p, unsigned flags = 0) {
        tool->OnMouseMove(flags, At(piece, p));
        tool->OnLButtonDown(flags | MK_LBUTTON, At(piece, p));
    }
    void Release(const CGradedPiece& piece, CPoint p, unsigned flags = 0) {
        tool->OnMouseMove(flags | MK_LBUTTON, At(piece, p));
        tool->OnLButtonUp(flags, At(piece, p));
    }
    void ClickAt(const CGradedPiece& piece, CPoint p, unsigned flags = 0) {
        Press(piece, p, flags);
        Release(piece, p, flags);
    }
    void Band(const CGradedPiece& piece, CPoint from, CPoint to, unsigned flags = 0) {
        Press(piece, from, flags);
        Release(piece, to, flags);
    }
    // The point of a kept undo step whose base position is at.
    const CGDPoint* SavedPoint(int step, CPoint at) const {
        const CGStyle& saved = *host.undoSteps.at(static_cast<std::size_t>(step));
        for (int i = 0; i < saved.GetPatternCount(); ++i) {
            const CGPattern* pattern = saved.GetPatternAt(i);
            for (int k = 0; k < pattern->GetDesignElementCount(); ++k) {
                const CGDPPrimitive* e = pattern->GetDesignElementAt(k);
                if (e && e->GetType() == kDesignPoint && static_cast<const CGDPoint*>(e)->GetPosition(kSizeM) == at)
                    return static_cast<const CGDPoint*>(e);
            }
        }
        return nullptr;
    }
    static std::vector<CPoint> Positions(const CGDPoint* p, int sizes = 3) {
        std::vector<CPoint> out;
        for (int s = 0; s < sizes; ++s) out.push_back(p->GetPosition(s));
        return out;
    }
};

// A piece 3000 x 2000 whose right side moves out to x 2900 (S) and 3100
// (L), its top right corner rising to 2200 in L: the border the assistant
// line tools grade along.
inline std::vector<CFixturePoint> RightSideGradedPiece() {
    return {{{0, 0}}, {{3000, 0}, 1, {2900, 0}, {3100, 0}}, {{3000, 2000}, 1, {2900, 2000}, {3100, 2200}}, {{0, 2000}}};
}

class CRecordingBarLink : public IGradeBarLink {
public:
    std::vector<std::vector<CGDPoint*>> selections;
    int dataChanges = 0;
    std::vector<std::pair<int, std::string>> cellTexts;
    std::vector<int> equalModes;
    bool barVisible = true;

    void SelectionChanged(const std::vector<CGDPoint*>& points) override { selections.push_back(points); }
    void GradeDataChanged() override { ++dataChanges; }
    bool IsPointBarVisible() const override { return barVisible; }
    void SetReferenceCellText(int isX, const std::string& text) override { cellTexts.push_back({isX, text}); }
    void MakeEqualFromReference(int mode) override { equalModes.push_back(mode); }
};
