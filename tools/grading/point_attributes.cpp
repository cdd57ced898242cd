#include "tools/grading/point_attributes.h"

#include <algorithm>

#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"

CPointAttrValues LoadPointAttrValues(const CGradeSelection& selection) {
    CPointAttrValues v;
    const CGradeSelectedPoint* first = nullptr;
    for (const CGradeSelectedPoint& r : selection) {
        if (r.patternCtrlPoint) v.segmentEndEnabled = true;
        if (!first && (r.patternCtrlPoint || r.designCtrlPoint)) first = &r;
    }
    if (!first) return v;
    if (const CGPCtrlPoint* cp = first->patternCtrlPoint) {
        switch (cp->m_nKind) {
        case CPK_CORNER: case CPK_OPENING_START: case CPK_OPENING_END: v.kindIndex = 1; break;
        case CPK_CURVE: case CPK_CURVE_OLD: v.kindIndex = 2; break;
        case CPK_ARC: v.kindIndex = 3; break;
        case CPK_SEGMENT_END: v.kindIndex = 0; break;
        default: v.kindIndex = -1;
        }
        v.gradePoint = cp->m_bGraded ? 1 : 0;
    } else {
        const CGDCtrlPoint* dc = first->designCtrlPoint;
        switch (dc->kind) {
        case CPK_CORNER: v.kindIndex = 1; break;
        case CPK_CURVE: case CPK_CURVE_OLD: v.kindIndex = 2; break;
        case CPK_ARC: v.kindIndex = 3; break;
        default: v.kindIndex = -1;
        }
        v.gradePoint = dc->isGradePoint ? 1 : 0;
    }
    return v;
}

int PointKindOfIndex(int kindIndex, bool piecePoint) {
    switch (kindIndex) {
    case 0: return piecePoint ? CPK_SEGMENT_END : CPK_CORNER;
    case 1: return CPK_CORNER;
    case 2: return CPK_CURVE;
    case 3: return CPK_ARC;
    default: return -1;
    }
}

bool SetPieceCtrlKind(CGPCurve* curve, CGPCtrlPoint* point, int wanted) {
    if (!curve || !point) return false;
    CCtrlPointPtrs cps;
    curve->GetCtrlPoints(cps);
    const auto at = std::find(cps.begin(), cps.end(), point);
    if (at == cps.end() || cps.size() < 3) return false;
    const std::size_t n = cps.size(), i = static_cast<std::size_t>(at - cps.begin());
    CGPCtrlPoint* prev = cps[(i + n - 1) % n];
    CGPCtrlPoint* next = cps[(i + 1) % n];
    const bool bothCornerLike = (prev->m_nKind & kCornerLikeKinds) && (next->m_nKind & kCornerLikeKinds);
    const bool besideArc = prev->m_nKind == CPK_ARC || next->m_nKind == CPK_ARC;
    const bool cornerWanted = wanted == CPK_CORNER || wanted == CPK_SEGMENT_END;
    const int kind = point->m_nKind;
    int made = kind;
    if (kind == CPK_CORNER || kind == CPK_SEGMENT_END) {
        if (cornerWanted) made = wanted;
        else if (wanted == CPK_CURVE && !besideArc) made = CPK_CURVE;
        else if (wanted == CPK_ARC && bothCornerLike) made = CPK_ARC;
    } else if (kind == CPK_CURVE || kind == CPK_CURVE_OLD) {
        if (cornerWanted) made = wanted;
        else if (wanted == CPK_CURVE && kind == CPK_CURVE_OLD) made = CPK_CURVE;
        else if (wanted == CPK_ARC && bothCornerLike) made = CPK_ARC;
    } else if (kind == CPK_ARC) {
        if (cornerWanted) {
            // Ending an arc leaves segment end points.
            made = CPK_SEGMENT_END;
            if (prev->m_nKind == CPK_ARC && next->m_nKind == CPK_ARC) prev->m_nKind = next->m_nKind = CPK_SEGMENT_END;
        } else if (wanted == CPK_CURVE && bothCornerLike) {
            made = CPK_CURVE;
        }
    }
    if (made == kind) return false;
    point->m_nKind = made;
    curve->SetModified(-1);
    return true;
}

bool SetDesignCtrlKind(CGDCurve* curve, CGDCtrlPoint* point, int wanted) {
    if (!curve || !point) return false;
    CtrlPointList cps;
    curve->GetCtrlPoints(cps);
    const auto at = std::find(cps.begin(), cps.end(), point);
    if (at == cps.end() || cps.size() < 2) return false;
    const std::size_t n = cps.size(), i = static_cast<std::size_t>(at - cps.begin());
    const bool closed = curve->IsClosed() != 0;
    if (!closed && (i == 0 || i + 1 == n)) return false;
    CGDCtrlPoint* prev = cps[(i + n - 1) % n];
    CGDCtrlPoint* next = cps[(i + 1) % n];
    const bool bothCornerLike = (prev->kind & CPK_CORNER) && (next->kind & CPK_CORNER);
    const bool besideArc = prev->kind == CPK_ARC || next->kind == CPK_ARC;
    const int kind = point->kind;
    int made = kind;
    if (kind == CPK_CORNER) {
        if (wanted == CPK_CURVE && !besideArc) made = CPK_CURVE;
        else if (wanted == CPK_ARC && bothCornerLike) made = CPK_ARC;
    } else if (kind == CPK_CURVE || kind == CPK_CURVE_OLD) {
        if (wanted == CPK_CORNER) made = CPK_CORNER;
        else if (wanted == CPK_CURVE && kind == CPK_CURVE_OLD) made = CPK_CURVE;
        else if (wanted == CPK_ARC && bothCornerLike) made = CPK_ARC;
    } else if (kind == CPK_ARC) {
        if (wanted == CPK_CORNER) {
            made = CPK_CORNER;
            if (prev->kind == CPK_ARC && next->kind == CPK_ARC) prev->kind = next->kind = CPK_CORNER;
        } else if (wanted == CPK_CURVE && bothCornerLike) {
            made = CPK_CURVE;
        }
    }
    if (made == kind) return false;
    point->kind = made;
    curve->SetModified(-1);
    return true;
}
