// The steps the corner rules of seam versions 101 to 103 are written with:
// finding the two sections that meet at a corner, the parts of a list before
// and after a point, setting the ends of a list, first hits of rays, the
// ahead test of two lines and the crossing that keeps the shortest part.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/types.h"

namespace seam_steps {

using SectionList = std::vector<CPointList>;
class VertexIndex;

// The sections that end (in) and start (out) at q, skipping sections of
// fewer than two points; false unless both were found.
bool FindInOut(const SectionList& sections, CPoint q, int& in, int& out);
// While it lives, FindInOut answers for this section list from an index of
// its end points instead of scanning it (the dispatcher keeps one for its
// outline sections while the corner rules run; the list must not change).
class SectionEndsScope {
public:
    explicit SectionEndsScope(const SectionList& sections);
    ~SectionEndsScope();
    SectionEndsScope(const SectionEndsScope&) = delete;
    SectionEndsScope& operator=(const SectionEndsScope&) = delete;
    bool Lookup(const SectionList& sections, CPoint q, int& in, int& out) const;

private:
    const SectionList& m_sections;
    // The last and first points of the sections of two points or more, the
    // section each comes from, and their vertex indexes (the first section
    // of each end point answers).
    CPointList m_lasts, m_firsts;
    std::vector<int> m_lastSection, m_firstSection;
    std::unique_ptr<VertexIndex> m_in, m_out;
    const SectionEndsScope* m_outer;
};
// Both found and both offset sections hold two points or more.
bool SectionsUsable(const SectionList& offsets, int in, int out);

// The part of the list up to x and from x on (x located within 0.05 mm);
// empty when x does not lie on the list.
CPointList HeadAt(int upm, const CPointList& list, CPoint x);
CPointList TailFrom(int upm, const CPointList& list, CPoint x);
void SetEnd(CPointList& list, CPoint x);
void SetStart(CPointList& list, CPoint x);
void Dedup(CPointList& list);
CPointList ReversedList(CPointList list);
// The sections read backwards: section k of the result is section n-1-k
// reversed, so that the outgoing section of a corner becomes its incoming one.
SectionList ReversedSections(const SectionList& sections);
CPointList MirrorListAbout(const CPointList& list, CPoint a, CPoint b);
CPoint MirrorPointAbout(CPoint p, CPoint a, CPoint b);

// The crossing of the ray p->r with the list nearest to p (rounded
// distances, the first of equals); false without one.
bool FirstHit(CPoint p, CPoint r, const CPointList& list, CPoint& out);
// The line a x + b y + c = 0 through p and r crosses the segment s-e at x, not
// behind p (the test FirstHit makes of each segment).
bool RayCrossesSegment(double a, double b, double c, CPoint p, CPoint r, CPoint s, CPoint e, CPoint& x);
// The ray's crossings with the list (empty when none).
CPointList RayHits(CPoint p, CPoint r, const CPointList& list);
// The lines p1-p2 and p3-p4 meet ahead of p1 toward p2 and of p3 toward p4.
bool Ahead(CPoint p1, CPoint p2, CPoint p3, CPoint p4, CPoint& out);
// Among the crossings of a and b, the one whose kept length is smallest
// (strictly; the first of equals); false without crossings.
bool ShortestCrossing(const CPointList& a, const CPointList& b, const std::function<double(CPoint)>& length,
                      CPoint& out);
double LengthD(const CPointList& list);
// The segment or list crosses the list at any point.
bool Crosses(const CPointList& a, const CPointList& b);
// a + (b - a) * t, rounded.
CPoint Lerp(CPoint a, CPoint b, double t);
// The point at distance d from p toward q (p itself when they coincide).
CPoint StepToward(CPoint p, CPoint q, double d);
// Angle at p from p->a to p->b in degrees, with the seam code's pi.
double AngleDegrees(CPoint p, CPoint a, CPoint b);
// The neighbours of a vertex equal to p in a closed list; false when p is not a vertex.
bool ClosedNeighbours(const CPointList& list, CPoint p, CPoint& prev, CPoint& next);

// The first index of every point of a list, for lookups in constant time.
class VertexIndex {
public:
    explicit VertexIndex(const CPointList& list);
    int Find(CPoint p) const;
    const CPointList& List() const { return m_list; }
    // The neighbours of p in the list read as closed; false when p is not a vertex.
    bool Neighbours(CPoint p, CPoint& prev, CPoint& next) const;

private:
    const CPointList& m_list;
    // Open addressing over a power-of-two table of (point key, first index);
    // an empty slot holds index -1. Built in one pass, no sort.
    std::vector<std::pair<std::uint64_t, int>> m_slots;
    std::uint64_t m_mask = 0;
};
// The part of the outline from p1 to p2 as GetClosedOutlinePart gives it,
// sliced through the index when both are vertices of the counter-clockwise outline.
bool SectionOfOutline(int upm, const CPointList& ccw, const VertexIndex& index, CPoint p1, CPoint p2, CPointList& out);

}  // namespace seam_steps

// Working lists of the corner lines of one section, kept from section to
// section so that their storage is reused.
struct CCornerLineScratch {
    CPointList corners, span;
    std::vector<CPointList> lines;
    std::vector<double> deviation;
    std::vector<int> tags, order;
    std::vector<std::pair<std::uint64_t, int>> owners;
};

// The index in a corner-line list of the first line of two points or more
// that starts at each point, kept while the corner lines of a size are built.
struct CCornerLineLookup {
    std::unordered_map<std::uint64_t, size_t> first;
    // The positions of the curve's control points in the size.
    const seam_steps::VertexIndex* controls = nullptr;
    CCornerLineScratch scratch;
    static std::uint64_t Key(CPoint p) { return (std::uint64_t(std::uint32_t(p.x)) << 32) | std::uint32_t(p.y); }
};
