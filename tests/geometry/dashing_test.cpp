#include "geometry/dashing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "tests/geometry/geometry_test_support.h"

namespace {


TEST(DashPolyline, DashesAndGapsAlongAStraightLine) {
    struct Case {
        int dash, gap;
        std::vector<CPointList> expected;
    };
    const CPointList line{{0, 0}, {100, 0}};
    const Case cases[] = {
        {30, 25, {{{0, 0}, {30, 0}}, {{55, 0}, {85, 0}}}},  // the last 15 stay empty
        {30, 10, {{{0, 0}, {30, 0}}, {{40, 0}, {70, 0}}, {{80, 0}, {100, 0}}}},
        {-30, -10, {{{0, 0}, {30, 0}}, {{40, 0}, {70, 0}}, {{80, 0}, {100, 0}}}},
        {30, 0, {line}},
        {0, 10, {}},
        {200, 10, {line}},  // shorter than a dash: one piece
    };
    for (const Case& c : cases) {
        std::vector<CPointList> out{{{1, 1}}};
        DashPolyline(kUpm, line, c.dash, c.gap, out);
        EXPECT_EQ(out, c.expected) << c.dash << "/" << c.gap;
    }
}

TEST(DashPolyline, ClosedLineKeepsAGapBeforeItsEnd) {
    const CPointList square{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    std::vector<CPointList> out;
    DashPolyline(kUpm, square, 50, 20, out);
    ASSERT_FALSE(out.empty());
    // The last dash stops at least one gap before the start point.
    const CPoint end = out.back().back();
    EXPECT_GE(std::hypot(end.x, end.y), 20.0 - 0.5);
    for (const CPointList& dash : out) EXPECT_LE(PolylineLength(dash), 50 + 1);
}

TEST(DashPolyline, DegenerateLinesGiveNothing) {
    std::vector<CPointList> out;
    DashPolyline(kUpm, {{5, 5}, {5, 5}}, 10, 5, out);
    EXPECT_TRUE(out.empty());
    DashPolyline(kUpm, {}, 10, 5, out);
    EXPECT_TRUE(out.empty());
}

TEST(CircleChainAlongPolyline, CirclesEverySpacingFromTheStart) {
    const CPointList line{{0, 0}, {100, 0}};
    struct Case {
        int radius, spacing;
        double tol;
        std::size_t count;
    };
    const Case cases[] = {{10, 25, 1.0, 5}, {10, 500, 1.0, 1}, {0, 25, 1.0, 0}, {10, 0, 1.0, 0}, {10, 25, 0.0, 0}};
    for (const Case& c : cases) {
        std::vector<CPointList> out;
        CircleChainAlongPolyline(line, c.radius, c.spacing, c.tol, out);
        ASSERT_EQ(out.size(), c.count) << c.radius << " " << c.spacing;
        for (std::size_t k = 0; k < out.size(); ++k)
            for (CPoint p : out[k]) EXPECT_NEAR(std::hypot(p.x - double(k) * c.spacing, p.y), c.radius, 1.0);
    }
}

}  // namespace

namespace {

// The chain walks on from circle to circle; its centres must be exactly the
// points PointAtDistanceFromPos gives from the start.
TEST(CircleChainAlongPolyline, CentresAreThoseOfWalksFromTheStart) {
    CPointList wave;
    for (int x = 0; x <= 5000; x += 37) wave.push_back({x, int(std::lround(800 * std::sin(x / 300.0)))});
    wave.push_back(wave.back());  // a repeated point walks as a step of no length
    std::vector<CPointList> out;
    CircleChainAlongPolyline(wave, 20, 93, 0.5, out);
    ASSERT_GT(out.size(), 50u);
    for (std::size_t k = 0; k < out.size(); ++k) {
        CPoint centre;
        ASSERT_TRUE(PointAtDistanceFromPos(wave, 0, double(k) * 93, &centre));
        EXPECT_EQ(out[k].front(), CPoint(centre.x + 20, centre.y)) << k;
    }
    CPoint beyond;
    EXPECT_FALSE(PointAtDistanceFromPos(wave, 0, double(out.size()) * 93, &beyond));
}

}  // namespace

namespace {

// The plain rule of dashing: every cut locates its point on the whole
// remainder and copies the tail; quadratic. The one-pass walk must give the
// same dashes wherever the line does not come back near a cut point.
bool PlainCutFront(int upm, CPointList& rest, double length, CPointList* head) {
    CPoint at;
    if (!PointAtDistanceFromPos(rest, 0, length, &at)) return false;
    CPointList tail;
    GetPolylineTail(upm, rest, at, tail);
    if (head) GetPolylineHead(upm, rest, at, *head);
    if (tail.size() > rest.size() || (tail.size() == rest.size() && tail.front() == rest.front())) tail.clear();
    rest = std::move(tail);
    return true;
}

std::vector<CPointList> PlainDashes(int upm, const CPointList& polyline, int dash, int gap) {
    std::vector<CPointList> out;
    CPointList rest(polyline);
    RemoveDuplicatePoints(rest);
    if (rest.size() < 2) return out;
    const double ends = std::hypot(double(rest.front().x) - rest.back().x, double(rest.front().y) - rest.back().y);
    if (rest.size() >= 3 && ends < upm * 0.05 && PolylineLength(rest) > dash + gap) {
        CPoint end;
        PointAtDistanceFromPos(rest, int(rest.size()) - 1, -gap, &end);
        CPointList head;
        GetPolylineHead(upm, rest, end, head);
        rest = std::move(head);
    }
    while (rest.size() >= 2) {
        CPointList piece;
        if (!PlainCutFront(upm, rest, dash, &piece)) {
            out.push_back(std::move(rest));
            break;
        }
        out.push_back(std::move(piece));
        if (rest.size() < 2 || !PlainCutFront(upm, rest, gap, nullptr)) break;
    }
    return out;
}

// Random lines of the shapes drawings hold: long strokes, densely sampled
// curves, axis-parallel steps whose cuts land on vertices, and closed rings.
// The lines run forward in x and never come back near themselves, where the
// plain rule would take a cut point for one on the later stretch.
CPointList RandomLine(std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 3), count(2, 120), along(120, 4000), across(-4000, 4000),
        fine(-12, 12);
    const int k = kind(rng);
    const int n = count(rng);
    CPointList line{{0, 0}};
    if (k == 3) {   // a ring of n + 3 corners, closed
        const int r = along(rng);
        for (int i = 1; i < n + 3; ++i) {
            const double a = 2 * 3.14159265358979 * i / (n + 3);
            line.push_back({int(std::lround(r - r * std::cos(a))), int(std::lround(r * std::sin(a)))});
        }
        line.push_back(line.front());
        return line;
    }
    for (int i = 1; i < n; ++i) {
        const CPoint last = line.back();
        if (k == 0) line.push_back({last.x + along(rng), last.y + across(rng)});
        else if (k == 1) line.push_back({last.x + 1 + std::abs(fine(rng)), last.y + fine(rng)});
        else if (i % 2) line.push_back({last.x + along(rng) / 100 * 10, last.y});
        else line.push_back({last.x, last.y + fine(rng) * 10});
    }
    return line;
}

std::string Text(const CPointList& list) {
    std::string text;
    for (CPoint p : list) text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return text;
}

// The first piece that differs, readably; empty when the dashes agree.
std::string FirstDifference(const std::vector<CPointList>& a, const std::vector<CPointList>& b) {
    for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
        const CPointList none;
        const CPointList& x = k < a.size() ? a[k] : none;
        const CPointList& y = k < b.size() ? b[k] : none;
        if (x != y) return "piece " + std::to_string(k) + ": " + Text(x) + " instead of " + Text(y);
    }
    return "";
}

TEST(DashPolyline, AgreesWithThePlainRuleOnRandomLines) {
    std::mt19937 rng(20261217);
    std::uniform_int_distribution<int> length(1, 300);
    const int upms[] = {10, 100, 1000};
    for (int trial = 0; trial < 600; ++trial) {
        const CPointList line = RandomLine(rng);
        const int upm = upms[trial % 3], dash = length(rng), gap = length(rng);
        std::vector<CPointList> out;
        DashPolyline(upm, line, dash, gap, out);
        ASSERT_EQ(FirstDifference(out, PlainDashes(upm, line, dash, gap)), "")
            << "trial " << trial << " dash " << dash << " gap " << gap;
    }
}

// A cut point where the line crosses itself is cut on the stretch the walk
// reached, not on the later one through the same point: no dash takes in
// the loop between.
TEST(DashPolyline, CutAtACrossingStaysOnTheWalkedStretch) {
    const CPointList line{{0, 0}, {1000, 0}, {1000, 500}, {500, 500}, {500, -500}};
    std::vector<CPointList> out;
    DashPolyline(kUpm, line, 500, 100, out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), CPointList({{0, 0}, {500, 0}}));
    for (const CPointList& dash : out) EXPECT_LE(PolylineLength(dash), 501);
}

// One pass along the line: short dashes on a long densely sampled line stay
// cheap (copying the remainder at every cut took minutes here).
TEST(DashPolyline, LongLineIsCutInOnePass) {
    CPointList line;
    for (int x = 0; x <= 400000; x += 2) line.push_back({x, (x / 2) % 2});
    std::vector<CPointList> out;
    DashPolyline(kUpm, line, 7, 3, out);
    ASSERT_GT(out.size(), 30000u);
    for (std::size_t k = 0; k + 1 < out.size(); ++k) ASSERT_NEAR(PolylineLength(out[k]), 7, 2) << k;
}

}  // namespace

namespace {

// Lengths and coordinates at the ends of the integer range, and tolerances
// of nothing, still end the walk with pieces no longer than a dash.
TEST(DashPolyline, ExtremeInputsStaySound) {
    struct Case {
        int upm;
        CPointList line;
        int dash, gap;
    };
    const int lo = std::numeric_limits<int>::min() + 1, hi = std::numeric_limits<int>::max() - 1;
    const Case cases[] = {
        {kUpm, {{lo, lo}, {hi, hi}}, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
        {kUpm, {{lo, 0}, {hi, 0}, {hi, 7}}, 1 << 30, 1 << 29},
        {0, {{0, 0}, {700, 300}, {0, 600}}, 33, 17},
        {-5, {{0, 0}, {700, 300}}, 33, 17},
    };
    for (const Case& c : cases) {
        std::vector<CPointList> out;
        DashPolyline(c.upm, c.line, c.dash, c.gap, out);
        for (const CPointList& piece : out)
            EXPECT_LE(PolylineLength(piece), std::abs(double(c.dash)) + 2) << c.upm << " " << c.dash;
    }
}

}  // namespace
