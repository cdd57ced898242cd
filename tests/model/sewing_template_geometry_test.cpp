// The per-size geometry of sewing templates: path chaining, slot outlines
// with their ends, guide lines, extensions, point marks, label boxes and
// presser lines, and what degenerate paths give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/polylines.h"
#include "sewing_template_fixture.h"

namespace {

struct Box {
    int minX, minY, maxX, maxY;
};

Box BoxOf(const CPointList& list) {
    Box b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (CPoint p : list) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

bool HasPoint(const CPointList& list, CPoint p) { return std::find(list.begin(), list.end(), p) != list.end(); }

}  // namespace

TEST(SewingTemplateGeometry, StraightLineGivesBandSlotAndItsStitchPath) {
    TemplateFixture f;
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {100 * kMM, 0}}, TemplateFixture::Sewing(4 * kMM));
    const CPointList slot = Slot(t);
    ASSERT_EQ(slot.size(), 4u);
    const Box b = BoxOf(slot);
    EXPECT_EQ(b.minX, 0);
    EXPECT_EQ(b.maxX, 100 * kMM);
    EXPECT_EQ(b.minY, -2 * kMM);
    EXPECT_EQ(b.maxY, 2 * kMM);
    EXPECT_EQ(Stitches(t), (CPointList{{0, 0}, {100 * kMM, 0}}));
    EXPECT_TRUE(Guide(t).empty());
}

TEST(SewingTemplateGeometry, StartBlankRunsTheSlotOnButNotTheStitches) {
    TemplateFixture f;
    CTemplateParams p = TemplateFixture::Sewing(4 * kMM);
    p.startBlank = 5 * kMM;
    p.endBlank = -2 * kMM;   // the sign of a blank does not matter
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {100 * kMM, 0}}, p);
    EXPECT_EQ(Centre(t), (CPointList{{-5 * kMM, 0}, {0, 0}, {100 * kMM, 0}, {102 * kMM, 0}}));
    EXPECT_EQ(Stitches(t), (CPointList{{0, 0}, {100 * kMM, 0}}));
    EXPECT_EQ(BoxOf(Slot(t)).minX, -5 * kMM);
}

TEST(SewingTemplateGeometry, SlotOffsetPutsTheGuideLineOnItsSideAndWidensTheSlot) {
    struct Case {
        int offset;
        int guideY;
        int slotMinY, slotMaxY;
    };
    // Side 1 of a line running in +x lies toward negative y.
    for (const Case& c : {Case{3 * kMM, -3 * kMM, -5 * kMM, 2 * kMM}, Case{-3 * kMM, 3 * kMM, -2 * kMM, 5 * kMM}}) {
        TemplateFixture f;
        CGPLaserTemplate* t = f.AddStraight({{0, 0}, {100 * kMM, 0}}, TemplateFixture::Sewing(4 * kMM, c.offset));
        const CPointList guide = Guide(t);
        ASSERT_EQ(guide.size(), 2u) << c.offset;
        EXPECT_EQ(guide.front(), CPoint(-10, c.guideY)) << "0.1 mm longer at the start";
        EXPECT_EQ(guide.back(), CPoint(100 * kMM + 10, c.guideY));
        const Box b = BoxOf(Slot(t));
        EXPECT_EQ(b.minY, c.slotMinY) << c.offset;
        EXPECT_EQ(b.maxY, c.slotMaxY) << c.offset;
    }
}

TEST(SewingTemplateGeometry, RoundEndsJoinTheEdgesWithArcs) {
    TemplateFixture f;
    CTemplateParams p = TemplateFixture::Sewing(4 * kMM);
    p.roundEnds = 1;
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {100 * kMM, 0}}, p);
    const CPointList slot = Slot(t);
    ASSERT_GT(slot.size(), 8u);
    // The edges stop 2 mm before their ends; the arcs reach the path ends.
    EXPECT_TRUE(HasPoint(slot, {98 * kMM, -2 * kMM}));
    EXPECT_TRUE(HasPoint(slot, {2 * kMM, 2 * kMM}));
    EXPECT_FALSE(HasPoint(slot, {100 * kMM, -2 * kMM}));
    const Box b = BoxOf(slot);
    EXPECT_EQ(b.maxX, 100 * kMM);
    EXPECT_EQ(b.minX, 0);
    for (CPoint q : slot) {
        double d = 0.0;
        if (q.x <= 98 * kMM) continue;
        DistanceD(q, {98 * kMM, 0}, d);
        EXPECT_NEAR(d, 2 * kMM, 2) << "the cap is a half circle";
    }
}

TEST(SewingTemplateGeometry, ClosedLineTakesTheLargerEdgeAndNoBlanks) {
    TemplateFixture f;
    CTemplateParams p = TemplateFixture::Sewing(4 * kMM);
    p.startBlank = p.endBlank = 5 * kMM;
    p.roundEnds = 1;
    const int s = 20 * kMM;
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {s, 0}, {s, s}, {0, s}, {0, 0}}, p);
    EXPECT_EQ(Centre(t).front(), CPoint(0, 0));
    const Box b = BoxOf(Slot(t));
    EXPECT_EQ(b.maxX - b.minX, s + 4 * kMM);
    EXPECT_EQ(b.maxY - b.minY, s + 4 * kMM);
}

TEST(SewingTemplateGeometry, NoSlotWithoutFlagOrWidthButStitchesAndLabelStay) {
    for (int flag : {0, 1}) {
        TemplateFixture f;
        CTemplateParams p = TemplateFixture::Sewing(flag ? 0 : 4 * kMM);
        p.slot = flag;
        CGPLaserTemplate* t = f.AddStraight({{0, 0}, {10 * kMM, 0}}, p);
        EXPECT_TRUE(Slot(t).empty());
        EXPECT_EQ(Stitches(t).size(), 2u);
        CPoint box[4];
        t->GetLabelBox(0, box);
        EXPECT_NE(box[0], box[3]);
    }
}

TEST(SewingTemplateGeometry, LabelBoxLiesOneTextHeightBeforeTheStart) {
    TemplateFixture f;
    CGPLaserTemplate* t = f.AddStraight({{10 * kMM, 0}, {50 * kMM, 0}}, TemplateFixture::Sewing(4 * kMM));
    CPoint box[4];
    t->GetLabelBox(0, box);
    const int height = box[1].y - box[0].y;
    EXPECT_GT(height, 0);
    EXPECT_EQ(box[0], CPoint(10 * kMM - height, 0));
    EXPECT_EQ(box[3] - box[0], CPoint(box[2].x - box[0].x, height));
}

TEST(SewingTemplateGeometry, PointMarksGiveCircleOrSquareWithStrokes) {
    TemplateFixture f;
    CTemplateParams circle;
    circle.mode = kTemplateCircleMark;
    CGPLaserTemplate* c = f.AddStraight({{50 * kMM, 50 * kMM}}, circle);
    const Box cb = BoxOf(Slot(c));
    EXPECT_NEAR(cb.maxX - 50 * kMM, 10 * kMM, 1);
    EXPECT_NEAR(50 * kMM - cb.minY, 10 * kMM, 1);
    EXPECT_EQ(Stitches(c), (CPointList{{50 * kMM + 707, 50 * kMM - 707}, {50 * kMM - 707, 50 * kMM + 707}}));

    CTemplateParams square;
    square.mode = kTemplateSquareMark;
    CGPLaserTemplate* s = f.AddStraight({{0, 0}}, square);
    EXPECT_EQ(Slot(s), (CPointList{{-250, -250}, {250, -250}, {250, 250}, {-250, 250}}));
    EXPECT_EQ(Stitches(s), (CPointList{{-500, 0}, {500, 0}, {0, -500}, {0, 500}}));
}

TEST(SewingTemplateGeometry, TemplateAlongAnOutlinePartFollowsTheOutline) {
    TemplateFixture f;
    const int s = 100 * kMM;
    CGPOutline* outline = f.AddCorners({{0, 0}, {s, 0}, {s, s}, {0, s}});
    CGPLaserTemplate* part = f.AddAlong(outline, 0, 2, TemplateFixture::Sewing(4 * kMM));
    CPointList path;
    part->GetLinePoints(0, path);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path.front(), CPoint(0, 0));
    EXPECT_EQ(path.back(), CPoint(s, s));
    EXPECT_EQ(Stitches(part), path);
    EXPECT_FALSE(Slot(part).empty());

    CGPLaserTemplate* whole = f.AddAlong(outline, 1, 1);
    whole->GetLinePoints(0, path);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path.front(), path.back()) << "the whole closed curve, from its own first point";
}

TEST(SewingTemplateGeometry, ReversedPathAndSetReversedKeepExtensionsAtTheirEnds) {
    TemplateFixture f;
    CTemplateParams p = TemplateFixture::Sewing(4 * kMM, 3 * kMM);
    p.startExtendMode = kExtendByLength;
    p.startExtend = {10 * kMM};
    p.endExtend = {0};
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {20 * kMM, 0}}, p);
    EXPECT_EQ(Stitches(t).front(), CPoint(-10 * kMM, 0));
    t->SetReversed(!t->IsReversed());
    EXPECT_EQ(Stitches(t), (CPointList{{20 * kMM, 0}, {0, 0}, {-10 * kMM, 0}}));
    EXPECT_EQ(t->GetParams().slotOffset, -3 * kMM);
}

TEST(SewingTemplateGeometry, ExtensionByLengthAddsOrCutsUnlessTooLong) {
    struct Case {
        int line, extend;
        CPointList expected;
    };
    const Case cases[] = {
        {20 * kMM, 10 * kMM, {{-10 * kMM, 0}, {0, 0}, {20 * kMM, 0}}},
        {20 * kMM, -5 * kMM, {{5 * kMM, 0}, {20 * kMM, 0}}},
        {6 * kMM, -10 * kMM, {{0, 0}, {6 * kMM, 0}}},
    };
    for (const Case& c : cases) {
        TemplateFixture f;
        CTemplateParams p = TemplateFixture::Sewing(4 * kMM);
        p.startExtendMode = kExtendByLength;
        p.startExtend = {c.extend};
        CGPLaserTemplate* t = f.AddStraight({{0, 0}, {c.line, 0}}, p);
        EXPECT_EQ(Stitches(t), c.expected) << c.extend;
        EXPECT_EQ(t->GetStartExtend(0), c.extend);
    }
}

TEST(SewingTemplateGeometry, ExtensionToTheSeamLineStoresWhatItAdded) {
    TemplateFixture f;
    const int s = 100 * kMM;
    CGPOutline* outline = f.AddCorners({{0, 0}, {s, 0}, {s, s}, {0, s}});
    TemplateFixture::SeamEverywhere(outline, 10 * kMM);
    CTemplateParams p = TemplateFixture::Sewing(4 * kMM);
    p.startExtendMode = p.endExtendMode = kExtendToSeam;
    p.startExtend = p.endExtend = {0};
    CGPLaserTemplate* t = f.AddStraight({{20 * kMM, 50 * kMM}, {80 * kMM, 50 * kMM}}, p);
    const CPointList stitches = Stitches(t);
    ASSERT_GE(stitches.size(), 2u);
    const int seamLeft = BoxOf(TemplateFixture::Seam(outline)).minX;
    EXPECT_EQ(stitches.front(), CPoint(seamLeft, 50 * kMM));
    EXPECT_EQ(t->GetStartExtend(0), 20 * kMM - seamLeft);
    EXPECT_GT(t->GetEndExtend(0), 0);
}

TEST(SewingTemplateGeometry, LaserLinesHaveNoGuideLine) {
    TemplateFixture f;
    CTemplateParams p = TemplateFixture::Sewing(4 * kMM, 3 * kMM);
    p.mode = kTemplateLaser;
    p.motif = {{0, 0}, {100, 50}, {200, 0}};
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {10 * kMM, 0}}, p);
    EXPECT_TRUE(Guide(t).empty());
    EXPECT_EQ(Stitches(t), (CPointList{{0, 0}, {10 * kMM, 0}})) << "no motif either";
}

TEST(SewingTemplateGeometry, MotifIsFittedAlongThePart) {
    TemplateFixture f;
    CTemplateParams p = TemplateFixture::Sewing(4 * kMM);
    p.motif = {{0, 0}, {2 * kMM, 1 * kMM}, {4 * kMM, 0}};
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {10 * kMM, 0}}, p);
    const CPointList stitches = Stitches(t);
    // Three copies scaled by 10/12: peaks at 1/6, 1/2 and 5/6 of the line.
    EXPECT_EQ(stitches.size(), 7u);
    ASSERT_EQ(stitches.size(), 7u);
    EXPECT_NEAR(stitches[3].x, 5 * kMM, 1);
    EXPECT_NEAR(stitches[3].y, 83, 1);
    EXPECT_NEAR(stitches[2].x, 333, 1);
    EXPECT_EQ(stitches.back(), CPoint(10 * kMM, 0));
    for (size_t i = 1; i < stitches.size(); ++i) {
        double d = 0.0;
        DistanceD(stitches[i - 1], stitches[i], d);
        EXPECT_GE(d, 0.1 * kMM);
        EXPECT_LE(d, 12.1 * kMM);
    }
}

TEST(SewingTemplateGeometry, PresserLineOfTheFirstTemplateTurnsPlusNinety) {
    TemplateFixture f;
    CTemplateParams p = TemplateFixture::Sewing(4 * kMM);
    p.presserMode = kPresserAuto;
    p.presserLength = 10 * kMM;
    CGPLaserTemplate* t = f.AddStraight({{0, 0}, {20 * kMM, 0}}, p);
    CPoint end, start, mirrorEnd, mirrorStart;
    t->GetPresserLinePoints(0, end, start, mirrorEnd, mirrorStart);
    EXPECT_EQ(start, CPoint(0, 0));
    EXPECT_EQ(end, CPoint(0, 10 * kMM));
    EXPECT_DOUBLE_EQ(t->GetParams().presserAngle, 1.5707963267948966);
}

TEST(SewingTemplateGeometry, DegeneratePathsGiveEmptyResults) {
    TemplateFixture f;
    CGPLaserTemplate* none = f.Add(TemplateFixture::Sewing(4 * kMM), {});
    CGPLaserTemplate* point = f.AddStraight({{5, 5}}, TemplateFixture::Sewing(4 * kMM));
    CTemplateParams p = TemplateFixture::Sewing(4 * kMM, 2 * kMM);
    p.roundEnds = 1;
    p.startBlank = p.endBlank = kMM;
    p.motif = {{0, 0}, {0, 0}, {100, 0}};
    p.presserMode = kPresserAuto;
    p.presserLength = kMM;
    CGPLaserTemplate* same = f.AddStraight({{7, 7}, {7, 7}, {7, 7}}, p);
    for (CGPLaserTemplate* t : {none, point, same}) {
        EXPECT_TRUE(Slot(t).empty());
        EXPECT_TRUE(Stitches(t).empty());
        EXPECT_TRUE(Guide(t).empty());
        CTaggedPointList out, mirror;
        t->CalcMachineStitches(0, {250}, out, mirror);
        EXPECT_TRUE(out.empty());
        t->CalcStartBackTack(0, 2, 3, {250}, out, mirror);
        EXPECT_TRUE(out.empty());
        double angle = 0.0;
        CPoint end, start;
        EXPECT_EQ(t->CalcPresserLinePreview(0, 10 * kMM, angle, end, start), 0);
        EXPECT_EQ(end, CPoint());
        CPointList resampled;
        t->GetResampledMirrorGuidePath(0, resampled);
        EXPECT_TRUE(resampled.empty());
    }
}

TEST(SewingTemplateGeometry, SymmetricPieceUnfoldsALineThatEndsOnTheAxis) {
    TemplateFixture f;
    CGDPoint* a1 = AddPoint(f.pattern, {0, 0});
    CGDPoint* a2 = AddPoint(f.pattern, {0, 100 * kMM});
    f.pattern->SetSymmetryAxis(a1, a2);
    CGPLaserTemplate* onAxis = f.AddStraight({{20 * kMM, 10 * kMM}, {0, 10 * kMM}}, TemplateFixture::Sewing(4 * kMM));
    EXPECT_EQ(Stitches(onAxis), (CPointList{{20 * kMM, 10 * kMM}, {0, 10 * kMM}, {-20 * kMM, 10 * kMM}}));
    CPointList mirror;
    onAxis->GetSizeSecondPath(0, mirror);
    EXPECT_TRUE(mirror.empty());

    CGPLaserTemplate* away = f.AddStraight({{20 * kMM, 10 * kMM}, {10 * kMM, 10 * kMM}}, TemplateFixture::Sewing(4 * kMM));
    away->GetSizeSecondPath(0, mirror);
    EXPECT_EQ(BoxOf(mirror).maxX, -10 * kMM);
    away->GetMirrorStitchPath(0, mirror);
    EXPECT_EQ(mirror, (CPointList{{-20 * kMM, 10 * kMM}, {-10 * kMM, 10 * kMM}}));
}

TEST(SewingTemplateGeometry, MotifStitchesKeepTheirSpacing) {
    struct Case {
        CPointList motif;
        int line;
        CPointList expectedHead;
        size_t count;
    };
    const Case cases[] = {
        // Shorter than 1 mm: repeated every millimetre at its own length.
        {{{0, 0}, {25, 10}, {50, 0}}, 10 * kMM, {{0, 0}, {25, 10}, {50, 0}, {100, 0}}, 30},
        // One copy of 24.4 mm is halved until no step exceeds 12.1 mm.
        {{{0, 0}, {2440, 0}}, 2440, {{0, 0}, {610, 0}, {1220, 0}, {1830, 0}}, 5},
    };
    for (const Case& c : cases) {
        TemplateFixture f;
        CTemplateParams p;
        p.motif = c.motif;
        CGPLaserTemplate* t = f.AddStraight({{0, 0}, {c.line, 0}}, p);
        const CPointList stitches = Stitches(t);
        ASSERT_EQ(stitches.size(), c.count);
        EXPECT_EQ(CPointList(stitches.begin(), stitches.begin() + 4), c.expectedHead);
    }
}

TEST(SewingTemplateGeometry, TemplateAlongAnOutlinePartYieldsEveryPart) {
    size_t slotPoints[2] = {0, 0};
    for (int round : {0, 1}) {
        TemplateFixture f;
        const int s = 100 * kMM;
        CGPOutline* outline = f.AddCorners({{0, 0}, {s, 0}, {s, s}, {0, s}});
        CTemplateParams p = TemplateFixture::Sewing(4 * kMM, 3 * kMM);
        p.roundEnds = round;
        p.startBlank = p.endBlank = 2 * kMM;
        p.presserMode = kPresserGiven;
        p.presserLength = 10 * kMM;
        p.presserAngle = 1.5707963267948966;
        CGPLaserTemplate* t = f.AddAlong(outline, 0, 2, p);
        const CPointList stitches = Stitches(t);
        ASSERT_EQ(stitches.size(), 3u);
        EXPECT_EQ(Centre(t).size(), 5u) << "the blanks run on at both ends";
        const CPointList slot = Slot(t);
        slotPoints[round] = slot.size();
        EXPECT_GE(Guide(t).size(), 3u);
        CPoint end, start, mirrorEnd, mirrorStart;
        t->GetPresserLinePoints(0, end, start, mirrorEnd, mirrorStart);
        EXPECT_EQ(start, stitches.front());
        double length = 0.0;
        DistanceD(start, end, length);
        EXPECT_NEAR(length, 10 * kMM, 1);
        CPoint box[4];
        t->GetLabelBox(0, box);
        EXPECT_NE(box[0], box[3]);
        EXPECT_FALSE(t->GetBoundRect(0).IsRectEmpty());
    }
    EXPECT_GE(slotPoints[0], 6u);
    EXPECT_GT(slotPoints[1], slotPoints[0]) << "round ends add arcs";
}
