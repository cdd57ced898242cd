// Blocks of consecutive points of an offset with their bounding boxes, kept
// up to date while points are inserted, so that the corner lines of a section
// with many control points search a stretch of the offset without visiting
// every point of it. Every search answers as the plain scan of the stretch.
#pragma once

#include <vector>

#include "platform/types.h"

namespace seam_steps {

class OffsetSpanIndex {
public:
    // The list (and the tags, one per point, when given) must outlive the
    // index; after inserting a point and its tag, call Inserted with their
    // index, and after setting a tag, Tagged.
    explicit OffsetSpanIndex(const CPointList& list, const std::vector<int>* tags = nullptr);
    void Inserted(int at);
    void Tagged(int at);
    // The last and the first index whose tag is the value (-1 when none;
    // values below 0 are not indexed).
    int LastTagged(int value) const;
    int FirstTagged(int value) const;

    // FirstHit(p, r, list[s0..s1]); seg receives the stretch's segment of the
    // hit (counted from s0).
    bool FirstHit(CPoint p, CPoint r, int s0, int s1, CPoint& out, int& seg) const;
    // NearestListPoint(p, list[s0..s1]), with the index of the point in the
    // list; hint is an index in the stretch near p (searched first).
    CPoint Nearest(CPoint p, int s0, int s1, int hint, int& dist, int& index) const;
    // FindVertex(list, p), and the same within list[s0..s1] (-1 when absent).
    int Find(CPoint p) const;
    int Find(CPoint p, int s0, int s1) const;
    // FindPointOnPolyline(list[s0..s1], tol, p, ...), with the vertex and the
    // segment's start as indices in the list (vertex -1 when none).
    bool Locate(double tol, CPoint p, int s0, int s1, CPoint& nearest, int& vertex, int& segStart) const;

private:
    struct Block {
        int start = 0;  // first point; the box also holds the next block's first point
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int tagLow = 0, tagHigh = -1;  // holds every tag of 0 or more of the block's own points
    };
    void Rebuild();
    int BlockOf(int index) const;
    int BlockEnd(size_t k) const;  // one past the block's own points
    void Grow(Block& b, CPoint p) const;
    void GrowTags(Block& b, int at) const;
    bool MayHoldTag(const Block& b, int value) const { return b.tagLow <= value && value <= b.tagHigh; }

    const CPointList& m_list;
    const std::vector<int>* m_tags;
    std::vector<Block> m_blocks;
};

}  // namespace seam_steps
