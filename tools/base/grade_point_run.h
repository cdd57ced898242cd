// Choosing a run of grade points of one piece outline or internal line, for
// the tools that act on such runs (the seam allowance tool first): a click
// on a first grade point and a release on a second one take every grade
// point between them along the element; a press off any point starts a
// rubber band that takes every grade point inside it. The tool snaps the
// cursor itself and hands this class what it snapped to.
#pragma once

#include <vector>

#include "platform/types.h"
#include "tools/base/pick_records.h"

class CGDCtrlPoint;
class CGPattern;
class CGPCtrlPoint;
class CGPPrimitive;
class CGStyle;

// Candidate bits that ask for grade points: of any outline (grade, other),
// any internal line (grade, other), and of the one element of the context.
enum : int {
    kRunOutlineGrade = 0x1000,
    kRunOutlineOther = 0x2000,
    kRunLineGrade = 0x4000,
    kRunLineOther = 0x8000,
    kRunElementOutlineGrade = 0x10000,
    kRunElementOutlineOther = 0x20000,
    kRunElementLineGrade = 0x40000,
    kRunElementLineOther = 0x80000,
    kRunAnyGradeBits = 0xFF000,
};

// The points from the second link's control point forward (wrapping) to the
// first's on an outline or closed line; on an open line from whichever
// comes first to the other. Only points the view shows by their grade flag
// are taken. Links on different elements give the second link alone.
void CollectGradePointRange(const CPickLink& second, const CPickLink& first,
                            std::vector<CPickLink>& out);

// The candidate bits while a first point on that element is held: the
// general bits become the element-restricted ones.
int NarrowGradePointMask(int mask, bool onInternalLine);

class CGradePointRun {
public:
    CGradePointRun(CGStyle* style, int candidateMask) : m_pStyle(style), m_nMask(candidateMask) {}

    void Reset();
    void SetStyle(CGStyle* style) { m_pStyle = style; }
    bool IsGradePointMode() const { return (m_nMask & kRunAnyGradeBits) != 0; }
    // A press: on a snapped grade point it becomes the first point, else a
    // band starts at the view point. False while a point or band is held.
    bool ButtonDown(const CPickLink* snapped, CPoint view);
    // A move during a band: the corner follows and the band is collected.
    bool MoveBand(CPoint view);
    // A release: the band's points, or the run from the first point to the
    // snapped one (the first point alone when nothing or the same was
    // snapped). True when something is selected.
    bool ButtonUp(const CPickLink* snapped, CPoint view);
    // The view's undo goes to the tool while a point or a band is held.
    int CanUndoStep() const { return (!m_bWaiting || m_bBand) ? 1 : 0; }

    bool IsWaiting() const { return m_bWaiting; }
    bool IsBandActive() const { return m_bBand; }
    const CPickLink& GetFirst() const { return m_first; }
    const std::vector<CPickLink>& GetSelection() const { return m_selection; }
    CPoint GetBandStart() const { return m_bandStart; }
    CPoint GetBandCorner() const { return m_bandCorner; }
    // The band's points: the base size first, then the others without
    // repeating a control point; restricted to one element when given.
    void CollectGradePointsInRect(CPoint start, CPoint corner, const CGPPrimitive* onlyElement,
                                  std::vector<CPickLink>& out) const;

private:
    CGStyle* m_pStyle;
    int m_nMask;
    bool m_bWaiting = true;
    bool m_bBand = false;
    CPickLink m_first;
    CPoint m_bandStart, m_bandCorner;
    std::vector<CPickLink> m_selection;
};
