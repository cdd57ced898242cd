#include "tools/base/pick_records.h"

#include <limits>

#include "geometry/polyline_intersections.h"
#include "geometry/units.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"

int CPickLink::GetGradeFlag() const {
    if (m_pPieceCtrlPoint) return m_pPieceCtrlPoint->m_bGraded;
    if (m_pDesignCtrlPoint) return m_pDesignCtrlPoint->isGradePoint;
    return 0;
}

CGDPoint* CPickLink::GetDesignPoint() const {
    if (m_pPieceCtrlPoint) return m_pPieceCtrlPoint->m_pPoint;
    if (m_pDesignCtrlPoint) return m_pDesignCtrlPoint->designPoint;
    return nullptr;
}

void CToolTipText::SetLengthText(const std::string& prefix, int length, int unitsPerMM) {
    const CToolSettings& s = ToolSettings();
    m_strText = prefix + FormatLength(length, unitsPerMM, s.lengthUnit, s.lengthPrecision) + GetUnitName(s.lengthUnit);
}

bool CPickContext::operator==(const CPickContext& other) const {
    return m_nPickWhat == other.m_nPickWhat && m_nPickKinds == other.m_nPickKinds &&
           m_nDesignTypes == other.m_nDesignTypes && m_nPieceTypes == other.m_nPieceTypes &&
           m_nPickSize == other.m_nPickSize && m_pPickPattern == other.m_pPickPattern && m_target == other.m_target &&
           m_pick == other.m_pick;
}

CPickContext& CPickContext::SetPatternMode(CGPattern* pattern) {
    m_pPickPattern = pattern;
    m_nPickWhat = pattern ? kPickWhatPieces : kPickWhatDesign;
    return *this;
}

namespace {

// The polyline of one element of a crossing in a size, closed when the
// element is.
CPointList CrossingPolylineOf(const CPickItem& item, int size) {
    CPointList list;
    if (CGDPPrimitive* e = item.m_pDesignElement) {
        e->CalcPoints(size, list);
        if (e->GetType() == kDesignCurve && static_cast<CGDCurve*>(e)->IsClosed() && !list.empty())
            list.push_back(list.front());
    } else if (CGPPrimitive* p = item.m_pPieceElement) {
        p->GetPoints(size, list);
        if (!list.empty()) list.push_back(list.front());
    }
    return list;
}

CPoint NearestOf(const CPointList& list, CPoint to) {
    CPoint best = list.front();
    double bestD = std::numeric_limits<double>::max();
    for (CPoint p : list) {
        const double d = double(p.x - to.x) * (p.x - to.x) + double(p.y - to.y) * (p.y - to.y);
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    }
    return best;
}

// Places a point of a piece for the pick's size and lets the element it
// lies on grade it into the other sizes.
void GradeOnPieceElement(CGPPrimitive* element, int size, CGDPoint* point) {
    const int type = element->GetType();
    if (type == kOutline || type == kInnerOutline) {
        static_cast<CGPCurve*>(element)->GradePointProportionally(size, point);
    } else if (type == kAssistantLine) {
        CGDPPrimitive* curve = element->GetDesignElement();
        if (curve && curve->GetType() == kDesignCurve) static_cast<CGDCurve*>(curve)->PlacePointOnCurve(size, point);
    }
}

bool GradesAlong(const CGPPrimitive* element) {
    if (!element) return false;
    const int type = element->GetType();
    return type == kOutline || type == kInnerOutline || type == kAssistantLine;
}

}  // namespace

CGDPoint* CPickResult::GetOrCreatePoint(CGStyle* style, COLORREF colour) {
    if (m_nKind == kPickPoint) return m_pDesignPoint;
    if (m_nKind == kPickGradePoint) return m_link.GetDesignPoint();
    if (!style) return nullptr;
    const int kinds = kPickFree | kPickOnCurve | kPickOnCurveRatio | kPickDivision | kPickCrossing |
                      kPickCrossingOffset | kPickPointOffset | kPickDivisionOffset;
    if (!(m_nKind & kinds)) return nullptr;
    if (m_nKind == kPickPointOffset && !m_pDesignPoint) return nullptr;
    // The point joins its owner before any position is set.
    std::unique_ptr<CGDPoint> made = m_pPattern ? std::make_unique<CGDPoint>(m_pPattern, colour, 0)
                                                : std::make_unique<CGDPoint>(style, colour, 0);
    CGDPoint* point = made.get();
    if (m_pPattern) m_pPattern->AddDesignElement(std::move(made));
    else style->AddDesignElement(std::move(made));
    const int sizes = style->GetSizeCount();
    const CPoint offset(m_nOffsetX, m_nOffsetY);
    switch (m_nKind) {
    case kPickFree:
        point->SetPosition(-1, m_pt);
        break;
    case kPickOnCurve:
    case kPickOnCurveRatio:
    case kPickDivision:
        point->SetPosition(-1, m_pt);
        if (m_pPattern && GradesAlong(m_pPieceElement)) GradeOnPieceElement(m_pPieceElement, m_nSize, point);
        break;
    case kPickCrossing:
    case kPickCrossingOffset: {
        const int base = style->GetBaseSize();
        const CPoint add = m_nKind == kPickCrossingOffset ? offset : CPoint();
        point->SetPosition(-1, m_pt);
        const CPoint crossingAtBase = m_pt - add;
        for (int dir : {1, -1}) {
            CPoint current = crossingAtBase;
            for (int s = base + dir; s >= 0 && s < sizes; s += dir) {
                CPointList crossings;
                IntersectPolylines(CrossingPolylineOf(m_item1, s), CrossingPolylineOf(m_item2, s), crossings);
                if (!crossings.empty()) current = NearestOf(crossings, current);
                point->SetPosition(s, current + add);
            }
        }
        break;
    }
    case kPickPointOffset:
        for (int s = 0; s < sizes; ++s) point->SetPosition(s, m_pDesignPoint->GetPosition(s) + offset);
        break;
    case kPickDivisionOffset:
        if (m_pPattern && GradesAlong(m_pPieceElement)) {
            m_pt = m_pt - offset;
            point->SetPosition(-1, m_pt);
            GradeOnPieceElement(m_pPieceElement, m_nSize, point);
            for (int s = 0; s < sizes; ++s) point->SetPosition(s, point->GetPosition(s) + offset);
        } else {
            point->SetPosition(-1, m_pt);
        }
        break;
    default:
        break;
    }
    return point;
}
