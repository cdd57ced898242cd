#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "geometry/segment_grid.h"
#include "geometry/segment_primitives.h"

namespace {

using geometry_detail::SegmentBox;
using geometry_detail::SegmentGrid;

// Polylines rich in parallel segments: lines back and forth over one line,
// lattice walks along few directions, zero-length steps, a few long chords.
std::vector<CPointList> ParallelRichPolylines() {
    std::vector<CPointList> lines;
    std::mt19937 random(23);
    for (int round = 0; round < 60; ++round) {
        CPointList line;
        const int n = 20 + round * 7;
        std::uniform_int_distribution<int> coord(0, 12), pick(0, 9);
        for (int k = 0; k < n; ++k) {
            const int kind = round % 3;
            if (kind == 0) {
                line.push_back(CPoint(k % 2 ? 1000 + 3 * k : 3 * k, 0));   // back and forth on y = 0
            } else if (kind == 1) {
                line.push_back(CPoint(coord(random) * 100, coord(random) * 100));
            } else {
                // Mostly steps of slope 2 and -1/3 and repeated points, now and then far away.
                const CPoint last = line.empty() ? CPoint(0, 0) : line.back();
                const int p = pick(random);
                line.push_back(p < 4   ? CPoint(last.x + 100, last.y + 200)
                               : p < 8 ? CPoint(last.x - 300, last.y + 100)
                               : p < 9 ? last
                                       : CPoint(-last.x, 4000 - last.y));
            }
        }
        if (round % 6 == 0) line.push_back(CPoint(2000000000, -2000000000));   // one wide segment
        lines.push_back(line);
    }
    return lines;
}

TEST(SegmentGridQuery, NotParallelMatchesTheBoxTestOverEverySegment) {
    for (const CPointList& line : ParallelRichPolylines()) {
        SegmentGrid grid(line);
        const int segments = static_cast<int>(line.size()) - 1;
        std::vector<int> got, all;
        for (int i = 0; i < segments; ++i) {
            const CPoint a = line[i], b = line[i + 1];
            // The segment's own box, and a box wider than the whole line.
            for (const SegmentBox box : {SegmentBox::Of(a, b), SegmentBox{-2100000000, -2100000000, 2100000000, 2100000000}}) {
                std::vector<int> expected;
                for (int j = 0; j < segments; ++j)
                    if (SegmentBox::Of(line[j], line[j + 1]).Meets(box) && !AreSegmentsParallel(a, b, line[j], line[j + 1]))
                        expected.push_back(j);
                grid.QueryNotParallel(box, a, b, got);
                ASSERT_EQ(got, expected) << "segment " << i << " of " << segments;
                // The plain query still gives every segment in the box after the grouping.
                grid.Query(box, all);
                std::vector<int> inBox;
                for (int j = 0; j < segments; ++j)
                    if (SegmentBox::Of(line[j], line[j + 1]).Meets(box)) inBox.push_back(j);
                ASSERT_EQ(all, inBox);
            }
        }
    }
}

}  // namespace
