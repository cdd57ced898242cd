#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

std::vector<int> BoxesMeetingByScan(const CPointList& line, const SegmentBox& box) {
    std::vector<int> hits;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        if (SegmentBox::Of(line[i], line[i + 1]).Meets(box)) hits.push_back(static_cast<int>(i));
    return hits;
}

// Random walks with an occasional long jump (segments too wide for the
// cells), from a few segments (scanned) to thousands (celled).
CPointList GridTestWalk(std::mt19937& rng, int points) {
    std::uniform_int_distribution<int> step(-40, 40), jump(-20000, 20000), coin(0, 30);
    CPointList line;
    CPoint p(0, 0);
    for (int i = 0; i < points; ++i) {
        line.push_back(p);
        if (coin(rng) == 0) p = CPoint(jump(rng), jump(rng));
        else p = CPoint(p.x + step(rng), p.y + step(rng));
    }
    return line;
}

}  // namespace

TEST(SegmentGridQuery, FindsExactlyTheSegmentsWhoseBoxesMeet) {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> corner(-21000, 21000), extent(0, 3000);
    for (int points : {0, 1, 2, 3, 17, 18, 65, 200, 3000}) {
        const CPointList line = GridTestWalk(rng, points);
        SegmentGrid grid(line);
        std::vector<int> hits;
        for (int q = 0; q < 200; ++q) {
            const int x = corner(rng), y = corner(rng);
            const SegmentBox box{x, y, x + extent(rng) / (q % 4 + 1), y + extent(rng) / (q % 3 + 1)};
            grid.Query(box, hits);
            ASSERT_EQ(hits, BoxesMeetingByScan(line, box)) << points << " points, query " << q;
            // Against the direction of one of the line's own segments, so that parallels occur.
            if (line.size() < 2) continue;
            const size_t k = static_cast<size_t>(q) % (line.size() - 1);
            std::vector<int> notParallel;
            for (int i : BoxesMeetingByScan(line, box))
                if (!AreSegmentsParallel(line[k], line[k + 1], line[i], line[i + 1])) notParallel.push_back(i);
            grid.QueryNotParallel(box, line[k], line[k + 1], hits);
            ASSERT_EQ(hits, notParallel) << points << " points, query " << q;
        }
        // Each segment's own box finds at least itself.
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            grid.Query(SegmentBox::Of(line[i], line[i + 1]), hits);
            ASSERT_TRUE(std::binary_search(hits.begin(), hits.end(), static_cast<int>(i))) << points;
        }
    }
}
