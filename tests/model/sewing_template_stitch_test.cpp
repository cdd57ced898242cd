// Machine stitch sequences of sewing templates: fitting the stitch lengths
// to each part, speed levels of control points, and the back-tack passes.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/point_transforms.h"
#include "sewing_template_fixture.h"

namespace {

CPointList TaggedPoints(const CTaggedPointList& list) {
    CPointList out;
    for (const CTaggedPoint& t : list) out.push_back(t.pt);
    return out;
}

CPointList Along(std::initializer_list<int> xs) {
    CPointList out;
    for (int x : xs) out.push_back({x, 0});
    return out;
}

}  // namespace

TEST(SewingTemplateStitches, EqualLengthsCoverAStraightLine) {
    TemplateFixture f;
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {10 * kMM, 0}});
    CTaggedPointList out, mirror;
    t->CalcMachineStitches(0, {25}, out, mirror);
    ASSERT_EQ(out.size(), 41u);
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].pt, CPoint(25 * static_cast<int>(i), 0));
    EXPECT_TRUE(mirror.empty());
}

TEST(SewingTemplateStitches, LengthsAreFittedToThePart) {
    TemplateFixture f;
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {10 * kMM, 0}});
    CTaggedPointList out, mirror;
    // Four lengths of 3 mm overshoot more than three fall short: three of 3.333 mm.
    t->CalcMachineStitches(0, {-3 * kMM}, out, mirror);
    EXPECT_EQ(TaggedPoints(out), Along({0, 333, 666, 1000}));
}

TEST(SewingTemplateStitches, LengthsOutsideTheMachineRangeGiveNothing) {
    for (int length : {5, 30 * kMM, 0}) {
        TemplateFixture f;
        CGPLaserTemplate* t = f.AddStraight({{0, 0}, {10 * kMM, 0}});
        CTaggedPointList out, mirror;
        t->CalcMachineStitches(0, {length}, out, mirror);
        EXPECT_TRUE(out.empty()) << length;
    }
    // With one unit per mm the shortest stitch still takes a whole unit.
    TemplateFixture f;
    f.style->SetUnitsPerMM(1);
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {1000, 0}});
    CTaggedPointList out, mirror;
    t->CalcMachineStitches(0, {0}, out, mirror);
    EXPECT_TRUE(out.empty());
}

TEST(SewingTemplateStitches, CornersAreCutPointsAndSpeedLevelsTagTheirStitch) {
    TemplateFixture f;
    const int s = 10 * kMM;
    CGPOutline* outline = f.AddCorners({{0, 0}, {s, 0}, {s, s}, {0, s}});
    outline->GetCtrlPointByIndex(1)->m_nAttr3 = 2;   // speed level at (s, 0)
    CTemplateParams p;
    p.speed = 1;
    CGPLaserTemplate* t = f.AddAlong(outline, 0, 2, p);
    CTaggedPointList out, mirror;
    t->CalcMachineStitches(0, {3 * kMM}, out, mirror);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[3].pt, CPoint(s, 0));
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].tag, i == 3 ? 2 : 1) << i;
}

TEST(SewingTemplateStitches, BackTacksOfAnOpenLine) {
    TemplateFixture f;
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {10 * kMM, 0}});
    CTaggedPointList out, mirror;
    t->CalcStartBackTack(0, 2, 3, {kMM}, out, mirror);
    EXPECT_EQ(TaggedPoints(out), Along({300, 200, 100, 0}));
    t->CalcEndBackTack(0, 3, 2, {kMM}, out, mirror);
    EXPECT_EQ(TaggedPoints(out), Along({1000, 900, 800, 900}));
    t->CalcStartBackTack(0, 1, 3, {kMM}, out, mirror);
    EXPECT_TRUE(out.empty());
    t->CalcEndBackTack(0, 2, 0, {kMM}, out, mirror);
    EXPECT_TRUE(out.empty());
}

TEST(SewingTemplateStitches, BackTacksOfAClosedLineRunBackAndForthOverItsEnd) {
    TemplateFixture f;
    const int s = 10 * kMM;
    CTemplateParams p;
    p.speed = 3;
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {s, 0}, {s, s}, {0, s}, {0, 0}}, p);
    CTaggedPointList seq, mirror, out;
    t->CalcMachineStitches(0, {5 * kMM}, seq, mirror);
    ASSERT_EQ(seq.size(), 9u);
    ASSERT_EQ(seq.front().pt, seq.back().pt);
    t->CalcStartBackTack(0, 2, 2, {5 * kMM}, out, mirror);
    EXPECT_EQ(TaggedPoints(out), (CPointList{seq[8].pt, seq[7].pt, seq[6].pt, seq[7].pt, seq[8].pt}));
    for (const CTaggedPoint& q : out) EXPECT_EQ(q.tag, 3);
    t->CalcEndBackTack(0, 2, 2, {5 * kMM}, out, mirror);
    // The return to the start is left out: it is where the sequence ends.
    EXPECT_EQ(TaggedPoints(out), (CPointList{seq[0].pt, seq[1].pt, seq[2].pt, seq[1].pt}));
}

TEST(SewingTemplateStitches, PresserPreviewTakesTheSideNearerThePreviousEnd) {
    TemplateFixture f;
    CTemplateParams first;
    first.linkIndex = 0;
    f.AddStraight({{0, 30 * kMM}, {0, -20 * kMM}}, first);   // ends below the next start
    CTemplateParams second;
    second.linkIndex = 1;
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {20 * kMM, 0}}, second);
    double angle = 0.0;
    CPoint end, start;
    EXPECT_EQ(t->CalcPresserLinePreview(0, -10 * kMM, angle, end, start), 1);
    EXPECT_EQ(start, CPoint(0, 0));
    EXPECT_EQ(end, CPoint(0, -10 * kMM));
    CPointList path;
    t->GetLinePoints(0, path);
    CPoint turned = {10 * kMM, 0};
    RotatePoint(turned, 0, 0, std::sin(angle), std::cos(angle));
    EXPECT_EQ(turned, end) << "the angle turns the first segment onto the line";
    EXPECT_EQ(t->CalcPresserLinePreview(0, 0, angle, end, start), 0);
    EXPECT_DOUBLE_EQ(angle, 1.570796326795);
    EXPECT_EQ(end, CPoint());
}

TEST(SewingTemplateStitches, AttachmentRecordsAdjustTheStitchesAtTheirPoint) {
    struct Case {
        CGCtrlPointRec record;
        size_t index;
        CPoint expected;
    };
    const int s = 10 * kMM;
    const Case cases[] = {
        // Length compensation on the side before the point: the stitch moves on by 0.5 mm.
        {{2, {0, 50}, 0.0}, 3, {s + 50, 0}},
        // Stitch-length adjustment after the point: its first stitch 0.5 mm longer.
        {{1, {0, 0, 1, 1, 50, 1}, 0.0}, 4, {s, 383}},
        // An unknown compensation side changes nothing.
        {{2, {5, 50}, 0.0}, 3, {s, 0}},
    };
    for (const Case& c : cases) {
        TemplateFixture f;
        CGPOutline* outline = f.AddCorners({{0, 0}, {s, 0}, {s, s}, {0, s}});
        outline->GetCtrlPointByIndex(1)->SetAttachRecord(&c.record);
        CGPLaserTemplate* t = f.AddAlong(outline, 0, 2);
        CTaggedPointList out, mirror;
        t->CalcMachineStitches(0, {3 * kMM}, out, mirror);
        ASSERT_EQ(out.size(), 7u) << c.record.kind;
        EXPECT_EQ(out[c.index].pt, c.expected) << c.record.kind;
        EXPECT_EQ(out.back().pt, CPoint(s, s));
    }
}

TEST(SewingTemplateStitches, ASpikeCloseToItsNeighbourIsNoCutPoint) {
    struct Case {
        int spikeLength;
        bool cut;
    };
    // A straight record out to the tip (both ends key points), then a
    // structure curve that turns back along itself by the spike length and
    // goes on (its vertices are no key points). Stitches of 1.5 mm.
    for (const Case& c : {Case{1 * kMM, false}, Case{5 * kMM, true}}) {
        TemplateFixture f;
        const CPoint tip(10 * kMM, 0);
        CGDPoint* a = AddPoint(f.pattern, {0, 0});
        CGDPoint* b = AddPoint(f.pattern, tip);
        CGDPoint* d = AddPoint(f.pattern, {10 * kMM - c.spikeLength, 10});
        CGDPoint* e = AddPoint(f.pattern, {10 * kMM - c.spikeLength, 20 * kMM});
        TestCurve* curve = AddCurve(f.pattern, {b, d, e});
        CGPLaserTemplate::SegmentList records;
        records.push_back(TemplateFixture::Record(nullptr, a, b));
        records.push_back(TemplateFixture::Record(nullptr, b, e));
        records.back()->m_pDesignCurve = curve;
        CGPLaserTemplate* t = f.Add({}, std::move(records));
        CPointList path;
        t->GetLinePoints(0, path);
        ASSERT_EQ(path.size(), 4u);
        CTaggedPointList out, mirror;
        t->CalcMachineStitches(0, {150}, out, mirror);
        ASSERT_FALSE(out.empty());
        const bool tipIsStitch =
            std::find_if(out.begin(), out.end(), [&](const CTaggedPoint& q) { return q.pt == tip; }) != out.end();
        EXPECT_EQ(tipIsStitch, c.cut) << c.spikeLength;
    }
}
