#include <gtest/gtest.h>

#include <cmath>

#include "curve_fixture.h"
#include "geometry/lines.h"
#include "geometry/point_lists.h"

#include <random>

namespace {

struct HelperFixture : CurveFixture {
    CGPOutline* curve = AddCorners({{0, 0}, {10000, 0}, {10000, 10000}});
};

TEST(SeamHelpers, FigureEightLosesTheSmallerLobe) {
    HelperFixture f;
    // Two lobes crossing at (2000, 2000): a small one at the origin and a larger one.
    CPointList list{{0, 0}, {4000, 4000}, {6000, 4000}, {6000, 0}, {4000, 0}, {0, 4000}};
    f.curve->RemoveClosedLoops(list);
    // What stays holds no crossing and keeps the larger area.
    EXPECT_GT(std::fabs(SignedArea(list)), 3000.0 * 3000.0);
    CPointList copy = list;
    f.curve->RemoveClosedLoops(copy);
    EXPECT_EQ(copy, list);
}

TEST(SeamHelpers, LoopOfAnOffsetAtATightNotchIsCut) {
    HelperFixture f;
    // A closed list whose edge from (10000, 0) crosses a later one: the small loop goes.
    CPointList list{{0, 0}, {10000, 0}, {4000, 2000}, {4000, 500}, {6000, 500}, {6000, 2000}, {0, 10000}};
    const double before = std::fabs(SignedArea(list));
    f.curve->RemoveClosedLoops(list);
    EXPECT_LT(list.size(), 7u);
    EXPECT_GT(std::fabs(SignedArea(list)), before * 0.5);
}

// The loop cut as plainly stated: every segment against every later one,
// the first crossing in list order cut, the smaller part dropped.
void PlainRemoveClosedLoops(CPointList& list) {
    size_t i = 0;
    while (list.size() > 3 && i + 1 < list.size()) {
        const int n = static_cast<int>(list.size());
        const CPoint q = list[i], r = list[i + 1];
        int cut = -1;
        CPoint x;
        for (int j = static_cast<int>(i) + 2; q != r && cut < 0 && j <= (i == 0 ? n - 2 : n - 1); ++j) {
            const CPoint s = list[j], p2 = list[(j + 1) % n];
            if (s == p2) continue;
            CPoint c;
            const int res = IntersectSegments(q, r, s, p2, c);
            if (res == kSegCross) x = c, cut = j;
            else if (res == kSegTouchEnds || res == kSegShareEnd) x = p2, cut = j;
        }
        if (cut < 0) {
            ++i;
            continue;
        }
        const CPoint p2 = list[(cut + 1) % n];
        CPointList loop{x};
        loop.insert(loop.end(), list.begin() + i + 1, list.begin() + cut + 1);
        list.erase(list.begin() + i + 1, list.begin() + cut + 1);
        size_t at = cut + 1 < n ? i + 1 : 0;
        if (x != q && x != p2) {
            list.insert(list.begin() + (at == 0 ? list.size() : at), x);
            if (at != 0) ++at;
        } else if (p2 == q) {
            const size_t before = (at + list.size() - 1) % list.size();
            list.erase(list.begin() + before);
            if (before < at) --at;
        }
        if (std::fabs(SignedArea(list)) < std::fabs(SignedArea(loop))) {
            list = loop;
            RemoveDuplicatePointsClosed(list);
            i = 0;
        } else {
            i = at >= 2 ? at - 2 : 0;
        }
    }
}

TEST(SeamHelpers, LoopCutMatchesThePlainRuleOnTangledLists) {
    HelperFixture f;
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<int> count(4, 40), coord(0, 60);
        CPointList list;
        const int n = count(random);
        for (int k = 0; k < n; ++k) list.push_back({coord(random) * 100, coord(random) * 100});
        CPointList expected = list;
        PlainRemoveClosedLoops(expected);
        f.curve->RemoveClosedLoops(list);
        ASSERT_EQ(list, expected) << "round " << round;
    }
}

TEST(SeamHelpers, LoopCutMatchesThePlainRuleOnLongRings) {
    // Long rings that curl into a small loop every eight points (many short
    // segments in few cells), some with chords across the whole ring
    // (segments over many cells).
    HelperFixture f;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> jitter(-400, 400), chordAt(0, 1);
    for (const auto& [n, chords] : std::vector<std::pair<int, int>>{{300, 0}, {1200, 0}, {800, 3}, {1500, 12}}) {
        CPointList list;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * 3.14159265358979 * k / n, b = 2 * 3.14159265358979 * k / 8;
            list.push_back({static_cast<int>(100000 * std::cos(a) + 3000 * std::cos(b)) + jitter(random),
                            static_cast<int>(100000 * std::sin(a) + 3000 * std::sin(b)) + jitter(random)});
        }
        for (int c = 0; c < chords; ++c) {
            const size_t at = static_cast<size_t>(random() % list.size());
            list.insert(list.begin() + at, chordAt(random) ? CPoint(-list[at].x, -list[at].y) : CPoint(0, 0));
        }
        CPointList expected = list;
        PlainRemoveClosedLoops(expected);
        f.curve->RemoveClosedLoops(list);
        ASSERT_EQ(list, expected) << n << " " << chords;
    }
}

TEST(SeamHelpers, LoopCutMatchesThePlainRuleOnParallelRuns) {
    // Rings where many segments are parallel: back and forth over one line
    // (straight or slanted, with ends that repeat or not), lattice walks
    // along two directions that retrace and touch themselves, three
    // positions in turn, rings beyond the range where parallel runs are
    // passed over, and zigzags across a box.
    HelperFixture f;
    std::mt19937 random(31);
    std::vector<CPointList> lists;
    for (int n : {5, 9, 40, 301}) {
        CPointList flat, slanted, repeating, offset;
        for (int k = 0; k < n; ++k) {
            flat.push_back(CPoint(k % 2 ? 10000 + k : k, 0));
            slanted.push_back(k % 2 ? CPoint(9000 + 3 * k, 6000 + 2 * k) : CPoint(3 * k, 2 * k));
            repeating.push_back(k % 2 ? CPoint(10000 + 10 * (k % 5), 0) : CPoint(10 * (k % 7), 0));
            offset.push_back(CPoint(k % 2 ? 10000 + k : k, k % 3 == 0 ? 1 : 0));
        }
        lists.insert(lists.end(), {flat, slanted, repeating, offset});
    }
    std::uniform_int_distribution<int> step(0, 5), length(1, 4);
    for (int round = 0; round < 200; ++round) {
        CPointList walk{{0, 0}};
        const int n = 4 + round % 60;
        for (int k = 1; k < n; ++k) {
            const CPoint last = walk.back();
            const int s = step(random), d = length(random) * 100;
            walk.push_back(s == 0   ? CPoint(last.x + d, last.y)
                           : s == 1 ? CPoint(last.x - d, last.y)
                           : s == 2 ? CPoint(last.x, last.y + d)
                           : s == 3 ? CPoint(last.x, last.y - d)
                           : s == 4 ? CPoint(last.x + d, last.y + d)
                                    : walk[static_cast<size_t>(random() % walk.size())]);
        }
        lists.push_back(walk);
    }
    const CPoint corners[3] = {{0, 0}, {10000, 0}, {5000, 8000}};
    CPointList cycle;
    for (int k = 0; k < 200; ++k) cycle.push_back(corners[k % 3]);
    lists.push_back(cycle);
    CPointList far;
    for (int k = 0; k < 60; ++k) far.push_back(CPoint(k % 2 ? 40000000 + k : k, 0));
    lists.push_back(far);
    // Zigzags between two opposite sides of a box: every segment crosses
    // most others, so the cuts are looked for along the ring, and most
    // crossings fall between points.
    for (int n : {120, 400, 900}) {
        std::uniform_int_distribution<int> along(0, 100000), wobble(-3000, 3000);
        CPointList zigzag;
        for (int k = 0; k < n; ++k) zigzag.push_back(CPoint(along(random), (k % 2 ? 100000 : 0) + wobble(random)));
        lists.push_back(zigzag);
    }
    for (size_t i = 0; i < lists.size(); ++i) {
        CPointList list = lists[i], expected = lists[i];
        PlainRemoveClosedLoops(expected);
        f.curve->RemoveClosedLoops(list);
        ASSERT_EQ(list, expected) << "list " << i;
    }
}

struct SpikeCase {
    double degrees;
    int shortLeg;
    bool removed;
};

TEST(SeamHelpers, SpikesByAngleAndOpening) {
    const SpikeCase cases[] = {{2, 50, true}, {2, 3000, false}, {4, 50, false}};
    for (const SpikeCase& k : cases) {
        HelperFixture f;
        const double a = k.degrees * 3.14159265358979 / 180;
        // Square with a needle at (10000, 5000) pointing out to the right.
        const CPoint tip(10000 + 40000, 5000);
        const CPoint back(tip.x - static_cast<int>(std::lround(k.shortLeg * std::cos(a))),
                          tip.y + static_cast<int>(std::lround(k.shortLeg * std::sin(a))));
        CPointList list{{0, 0}, {10000, 0}, {10000, 5000}, tip, back, {10000, 10000}, {0, 10000}};
        f.curve->RemoveSpikes(list);
        const bool gone = std::find(list.begin(), list.end(), tip) == list.end();
        EXPECT_EQ(gone, k.removed) << k.degrees << " degrees, leg " << k.shortLeg;
    }
}

TEST(SeamHelpers, OffsetSegmentPairLiesOnTheRight) {
    CPoint a, b, c, d;
    CGPCurve::OffsetSegmentPair({0, 0}, {100, 0}, {100, 100}, 10, 10, 10, 10, a, b, c, d);
    EXPECT_EQ(a, CPoint(0, -10));
    EXPECT_EQ(b, CPoint(100, -10));
    EXPECT_EQ(c, CPoint(110, 0));
    EXPECT_EQ(d, CPoint(110, 100));
}

TEST(SeamHelpers, PairedTypesMustCloseTheirRegion) {
    struct Case {
        std::vector<int> types;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{15, 1, 14, 1}, {15, 1, 14, 1}},
        {{14, 1, 15, 1}, {14, 1, 15, 1}},   // the curve is closed
        {{14, 1, 14, 1}, {1, 1, 1, 1}},
        {{16, 1, 1, 1}, {1, 1, 1, 1}},
        {{19, 1, 18, 1}, {19, 1, 18, 1}},
        {{17, 15, 16, 14}, {1, 1, 1, 1}},   // changes are seen by the records after
    };
    for (const Case& k : cases) {
        CurveFixture f;
        CGPOutline* c = f.AddCorners({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
        for (int i = 0; i < 4; ++i) CurveFixture::SetSeam(c, i, 1000, 1000, k.types[i]);
        const bool changed = c->CheckPairedSeamTypes();
        std::vector<int> after;
        for (int i = 0; i < 4; ++i) after.push_back(c->GetCtrlPointByIndex(i)->m_pSeamRec->m_nType);
        EXPECT_EQ(after, k.after);
        EXPECT_EQ(changed, after != k.types);
    }
}

TEST(SeamHelpers, PlainSeamLineOfAVertexListWithoutTypes) {
    HelperFixture f;
    const CSeamVertexList v = MakeSeamVertices({{0, 0}, {0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    CPointList seam;
    f.curve->BuildPlainSeamLine(0, v, seam);
    EXPECT_EQ(seam, (CPointList{{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}));
}

}  // namespace
