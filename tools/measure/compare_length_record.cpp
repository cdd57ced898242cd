#include "tools/measure/compare_length_record.h"

#include <memory>
#include <utility>

#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/length_record.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

// A control point waiting to be inserted into a line: the line (a
// structure curve or a piece curve) and the point it will run through.
struct CComparePendingPoint {
    CGDCurve* designCurve = nullptr;
    CGPCurve* pieceCurve = nullptr;
    CGDPoint* point = nullptr;
};

class CCompareEndMaker {
public:
    explicit CCompareEndMaker(CCompareLengthState& state)
        : m_state(state), m_style(*state.m_pStyle), m_base(m_style.GetBaseSize()),
          m_tolerance(0.1 * m_style.GetUnitsPerMM()) {}

    void MakeGroup(CCompareGroup& group);
    void Commit();

private:
    void MakeDesignEnds(CGDCurve* line, CCompareEnds& ends);
    void MakePieceEnds(CGPPrimitive* element, CCompareEnds& ends);
    CGDPoint* PointOnDesignCurve(CGDCurve* curve, CPoint at);
    CGDPoint* PointOnPieceCurve(CGPCurve* curve, CPoint at);
    CGDPoint* NewPoint(CGPattern* owner, CPoint at);
    // The point a line already waits for at that place, else the given one.
    CGDPoint* Queue(CGDCurve* design, CGPCurve* piece, CGDPoint* point);

    CCompareLengthState& m_state;
    CGStyle& m_style;
    int m_base;
    double m_tolerance;
    std::vector<CComparePendingPoint> m_pending;
};

CGDPoint* CCompareEndMaker::NewPoint(CGPattern* owner, CPoint at) {
    auto point = owner ? std::make_unique<CGDPoint>(owner, RGB(0, 0, 0), 0)
                       : std::make_unique<CGDPoint>(&m_style, RGB(0, 0, 0), 0);
    CGDPoint* raw = point.get();
    if (owner) owner->AddDesignElement(std::move(point));
    else m_style.AddDesignElement(std::move(point));
    raw->SetPosition(-1, at);
    return raw;
}

CGDPoint* CCompareEndMaker::Queue(CGDCurve* design, CGPCurve* piece, CGDPoint* point) {
    const CPoint at = point->GetPosition(m_base);
    for (const CComparePendingPoint& p : m_pending)
        if (p.designCurve == design && p.pieceCurve == piece && p.point->GetPosition(m_base) == at) return p.point;
    if (design && design->UsesPoint(point)) return point;
    if (piece && piece->FindCtrlPointByPoint(point)) return point;
    m_pending.push_back({design, piece, point});
    return point;
}

// The structure point of a control point of the curve at that place, or null.
CGDPoint* CCompareEndMaker::PointOnDesignCurve(CGDCurve* curve, CPoint at) {
    CPoint foot;
    double distance = 0;
    int before = kNoCtrlPos, on = kNoCtrlPos, after = kNoCtrlPos;
    if (!curve || !curve->FindCtrlPointsAround(m_base, m_tolerance, at, foot, distance, before, on, after)) return nullptr;
    CGDCtrlPoint* cp = on != kNoCtrlPos ? curve->GetCtrlPointAt(on) : nullptr;
    return cp ? dynamic_cast<CGDPoint*>(cp->designPoint) : nullptr;
}

CGDPoint* CCompareEndMaker::PointOnPieceCurve(CGPCurve* curve, CPoint at) {
    CPoint nearest;
    double distance = 0;
    CGPCtrlPoint *before = nullptr, *on = nullptr, *after = nullptr;
    if (!curve || !curve->FindPointSpanCtrl(m_base, m_tolerance, at, nearest, distance, before, on, after)) return nullptr;
    return on ? on->m_pPoint : nullptr;
}

void CCompareEndMaker::MakeDesignEnds(CGDCurve* line, CCompareEnds& ends) {
    if (ends.size() != 2 || (ends[0].m_pDesignPoint && ends[1].m_pDesignPoint)) return;
    CPoint pos[2];
    if (!m_state.FindDesignEnds(m_base, line, ends, pos[0], pos[1])) {
        CGDCtrlPoint* first = line->GetCtrlPointAt(0);
        CGDPoint* p = first ? dynamic_cast<CGDPoint*>(first->designPoint) : nullptr;
        ends[0].m_pDesignPoint = ends[1].m_pDesignPoint = p;
        return;
    }
    const CCompareEnds original = ends;
    for (int k = 0; k < 2; ++k) {
        CCompareLineEnd& e = ends[static_cast<size_t>(k)];
        if (e.m_pDesignPoint) continue;
        CGDPoint* p = PointOnDesignCurve(e.m_pCrossDesignCurve, pos[k]);
        if (!p) {
            p = NewPoint(line->GetOwnerPattern(), pos[k]);
            p = Queue(e.m_pCrossDesignCurve, nullptr, p);
        }
        e.m_pDesignPoint = Queue(line, nullptr, p);
    }
    // Every other size at the place the ends have there.
    for (int size = 0; size < m_style.GetSizeCount(); ++size) {
        if (size == m_base) continue;
        CPoint at[2];
        const bool found = m_state.FindDesignEnds(size, line, original, at[0], at[1]);
        for (int k = 0; k < 2; ++k)
            if (!original[static_cast<size_t>(k)].m_pDesignPoint)
                ends[static_cast<size_t>(k)].m_pDesignPoint->SetPosition(size, found ? at[k] : pos[k]);
    }
}

void CCompareEndMaker::MakePieceEnds(CGPPrimitive* element, CCompareEnds& ends) {
    if (ends.size() != 2) return;
    const bool outline = element->GetType() == kOutline || element->GetType() == kInnerOutline;
    CGDCurve* shown = CompareShownCurve(element);
    if (outline && ends[0].m_pPieceCtrlPoint && ends[1].m_pPieceCtrlPoint) return;
    if (!outline && (!shown || (ends[0].m_pDesignPoint && ends[1].m_pDesignPoint))) return;
    if (outline) {
        for (CCompareLineEnd& e : ends)
            if (e.m_pPieceCtrlPoint && !e.m_pDesignPoint) e.m_pDesignPoint = e.m_pPieceCtrlPoint->m_pPoint;
    }
    CPoint pos[2];
    if (!m_state.FindPieceEnds(m_base, element, ends, pos[0], pos[1])) return;
    const CCompareEnds original = ends;
    CGPattern* pattern = element->GetPattern();
    for (int k = 0; k < 2; ++k) {
        CCompareLineEnd& e = ends[static_cast<size_t>(k)];
        if (e.m_pDesignPoint || e.m_nKind != kCompareEndCrossing) continue;
        CGDPoint* p = nullptr;
        if (e.m_pCrossDesignCurve) {
            p = PointOnDesignCurve(e.m_pCrossDesignCurve, pos[k]);
            if (!p) p = Queue(e.m_pCrossDesignCurve, nullptr, NewPoint(pattern, pos[k]));
        } else if (auto* crossing = dynamic_cast<CGPCurve*>(e.m_pCrossPieceElement)) {
            p = PointOnPieceCurve(crossing, pos[k]);
            if (!p) p = Queue(nullptr, crossing, NewPoint(pattern, pos[k]));
        } else if (CGDCurve* crossingLine = CompareShownCurve(e.m_pCrossPieceElement)) {
            p = PointOnDesignCurve(crossingLine, pos[k]);
            if (!p) p = Queue(crossingLine, nullptr, NewPoint(pattern, pos[k]));
        }
        if (!p) continue;
        e.m_pDesignPoint = outline ? Queue(nullptr, static_cast<CGPCurve*>(element), p) : Queue(shown, nullptr, p);
    }
    for (int size = 0; size < m_style.GetSizeCount(); ++size) {
        if (size == m_base) continue;
        CPoint at[2];
        const bool found = m_state.FindPieceEnds(size, element, original, at[0], at[1]);
        for (int k = 0; k < 2; ++k) {
            const CCompareLineEnd& was = original[static_cast<size_t>(k)];
            CGDPoint* made = ends[static_cast<size_t>(k)].m_pDesignPoint;
            if (!was.m_pDesignPoint && made) made->SetPosition(size, found ? at[k] : pos[k]);
        }
    }
    element->SetModified(-1);
}

void CCompareEndMaker::MakeGroup(CCompareGroup& group) {
    size_t entry = 0;
    for (CGDCurve* line : group.designLines)
        if (entry < group.ends.size()) MakeDesignEnds(line, group.ends[entry++]);
    for (CGPPrimitive* element : group.pieceLines)
        if (entry < group.ends.size()) MakePieceEnds(element, group.ends[entry++]);
}

// Inserts each waiting point after the control point before its place, one
// at a time on the line as it then is, so that points sharing a neighbour
// end up in order along the line.
void CCompareEndMaker::Commit() {
    for (const CComparePendingPoint& p : m_pending) {
        const CPoint at = p.point->GetPosition(m_base);
        if (p.designCurve) {
            CPoint foot;
            double distance = 0;
            int before = kNoCtrlPos, on = kNoCtrlPos, after = kNoCtrlPos;
            if (!p.designCurve->FindCtrlPointsAround(m_base, m_tolerance, at, foot, distance, before, on, after) ||
                on != kNoCtrlPos || before == kNoCtrlPos)
                continue;
            const CGDCtrlPoint* prev = p.designCurve->GetCtrlPointAt(before);
            const CGDCtrlPoint* next = after != kNoCtrlPos ? p.designCurve->GetCtrlPointAt(after) : nullptr;
            const int nextKind = next ? next->kind : 1;
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->designPoint = p.point;
            // A curve point where the line runs as a spline or between two
            // corners (it stays straight there); a corner next to an arc.
            const bool nextPlain = nextKind == 1 || nextKind == 2 || nextKind == 4;
            cp->kind = prev->kind == 2 || prev->kind == 4 || (prev->kind == 1 && nextPlain) ? 2 : 1;
            p.designCurve->InsertCtrlPointAfter(before, std::move(cp));
            p.designCurve->SetModified(-1);
        } else if (p.pieceCurve) {
            CPoint nearest;
            double distance = 0;
            CGPCtrlPoint *before = nullptr, *on = nullptr, *after = nullptr;
            if (!p.pieceCurve->FindPointSpanCtrl(m_base, m_tolerance, at, nearest, distance, before, on, after) ||
                on || !before)
                continue;
            const int prevKind = before->m_nKind;
            const int nextKind = after ? after->m_nKind : CPK_CORNER;
            auto cp = std::make_unique<CGPCtrlPoint>(p.pieceCurve);
            cp->m_pPoint = p.point;
            const int plain = CPK_CORNER | CPK_CURVE | CPK_CURVE_OLD | CPK_SEGMENT_END;
            const bool curved = prevKind == CPK_CURVE || prevKind == CPK_CURVE_OLD ||
                                ((prevKind == CPK_CORNER || prevKind == CPK_SEGMENT_END) && (nextKind & plain));
            cp->m_nKind = curved ? CPK_CURVE : CPK_CORNER;
            p.pieceCurve->InsertCtrlPointAfter(p.pieceCurve->GetCtrlPointIndex(before), std::move(cp));
            p.pieceCurve->SetModified(-1);
        }
    }
    m_pending.clear();
}

void AddCompareGroupItems(CGLengthRecord& record, const CCompareGroup& group, int sign) {
    size_t entry = 0;
    for (CGDCurve* line : group.designLines) {
        if (entry >= group.ends.size()) return;
        const CCompareEnds& ends = group.ends[entry++];
        if (ends.size() != 2) continue;
        CGDPoint* a = ends[0].m_pDesignPoint;
        CGDPoint* b = ends[1].m_pDesignPoint;
        if (!line->HasPositiveArea()) std::swap(a, b);
        record.AddAlongDesignCurve(sign, a, b, line);
    }
    for (CGPPrimitive* element : group.pieceLines) {
        if (entry >= group.ends.size()) return;
        const CCompareEnds& ends = group.ends[entry++];
        if (ends.size() != 2) continue;
        if (element->GetType() == kOutline || element->GetType() == kInnerOutline) {
            const bool ctrl = ends[0].m_pPieceCtrlPoint && ends[1].m_pPieceCtrlPoint;
            CGDPoint* a = ctrl ? ends[0].m_pPieceCtrlPoint->m_pPoint : ends[0].m_pDesignPoint;
            CGDPoint* b = ctrl ? ends[1].m_pPieceCtrlPoint->m_pPoint : ends[1].m_pDesignPoint;
            record.AddAlongPieceCurve(sign, a, b, element);
        } else if (CGDCurve* curve = CompareShownCurve(element)) {
            CGDPoint* a = ends[0].m_pDesignPoint;
            CGDPoint* b = ends[1].m_pDesignPoint;
            if (!curve->HasPositiveArea()) std::swap(a, b);
            record.AddAlongDesignCurve(sign, a, b, curve);
        }
    }
}

}  // namespace

std::string FirstFreeRecordName(const CGStyle& style, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        int index = -1;
        style.FindMeasureRecord(name, index);
        if (index < 0) return name;
    }
    return {};
}

CGLengthRecord* RecordComparison(CCompareLengthState& state, const std::vector<std::string>& names,
                                 bool& singleLine) {
    singleLine = false;
    if (!state.m_pStyle || state.m_plus.IsEmpty() || state.m_bRecorded || !state.ValidatePicks(state.m_pStyle))
        return nullptr;
    CGStyle& style = *state.m_pStyle;
    auto record = std::make_unique<CGLengthRecord>(&style);
    record->SetName(FirstFreeRecordName(style, names));
    CCompareEndMaker maker(state);
    maker.MakeGroup(state.m_plus);
    maker.MakeGroup(state.m_minus);
    maker.Commit();
    AddCompareGroupItems(*record, state.m_plus, 1);
    AddCompareGroupItems(*record, state.m_minus, 0);
    singleLine = (state.m_plus.designLines.size() == 1 && state.m_minus.designLines.empty()) ||
                 (state.m_plus.pieceLines.size() == 1 && state.m_minus.pieceLines.empty());
    CGLengthRecord* raw = record.get();
    style.AddMeasureRecord(std::move(record));
    raw->RegisterWithRefs();
    state.m_bRecorded = 1;
    return raw;
}
