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
    // The list must outlive the index; after inserting a point into it, call
    // Inserted with the point's index.
    explicit OffsetSpanIndex(const CPointList& list);
    void Inserted(int at);

    // FirstHit(p, r, list[s0..s1]); seg receives the stretch's segment of the
    // hit (counted from s0).
    bool FirstHit(CPoint p, CPoint r, int s0, int s1, CPoint& out, int& seg) const;
    // NearestListPoint(p, list[s0..s1]), with the index of the point in the
    // list; hint is an index in the stretch near p (searched first).
    CPoint Nearest(CPoint p, int s0, int s1, int hint, int& dist, int& index) const;
    // FindVertex(list, p).
    int Find(CPoint p) const;

private:
    struct Block {
        int start = 0;  // first point; the box also holds the next block's first point
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    void Rebuild();
    int BlockOf(int index) const;
    int BlockEnd(size_t k) const;  // one past the block's own points
    void Grow(Block& b, CPoint p) const;

    const CPointList& m_list;
    std::vector<Block> m_blocks;
};

}  // namespace seam_steps
