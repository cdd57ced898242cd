#include <gtest/gtest.h>

#include "../model/sewing_template_fixture.h"
#include "stitch_test_support.h"
#include "templates/stitch/stitch_run_assembly.h"

namespace {

// A 100 mm square piece whose corner of largest x and smallest y is (100, 0) mm.
struct StitchRunPiece : TemplateFixture {
    StitchRunPiece() { AddCorners({{0, 0}, {100 * kMM, 0}, {100 * kMM, 100 * kMM}, {0, 100 * kMM}, {0, 0}}); }

    static CTemplateParams Mode(int mode, int needle = 0, int order = -1) {
        CTemplateParams p;
        p.mode = mode;
        p.needle = needle;
        p.linkIndex = order;
        p.stitchLengths = {5 * kMM};
        return p;
    }
};

std::vector<int> StitchRunKinds(const CSewTemplateGroupList& runs) {
    std::vector<int> kinds;
    for (const CSewTemplateGroup& g : runs) kinds.push_back(g.kind);
    return kinds;
}

}  // namespace

TEST(StitchRunAssembly, PieceWithOnlyMarksGetsNoFile) {
    StitchRunPiece f;
    f.AddStraight({{10 * kMM, 10 * kMM}}, StitchRunPiece::Mode(kTemplateCircleMark));
    f.AddStraight({{20 * kMM, 10 * kMM}}, StitchRunPiece::Mode(kTemplateSquareMark));
    EXPECT_TRUE(BuildFileRuns(f.pattern, 0, {}).empty());
    const auto path = StitchScratchDir() / "marks.dsr";
    EXPECT_EQ(WritePieceStitchFile(path.string(), f.pattern, 0, {}), StitchWriteResult::kEmpty);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(StitchRunAssembly, LeadPointStartRecordAndJoinedSewingLines) {
    for (int secondNeedle : {0, 1}) {
        StitchRunPiece f;
        f.AddStraight({{10 * kMM, 10 * kMM}, {30 * kMM, 10 * kMM}}, StitchRunPiece::Mode(kTemplateSewing, 0, 0));
        f.AddStraight({{30 * kMM, 10 * kMM}, {30 * kMM, 30 * kMM}},
                      StitchRunPiece::Mode(kTemplateSewing, secondNeedle, 1));
        const CSewTemplateGroupList runs = BuildFileRuns(f.pattern, 0, {});
        ASSERT_FALSE(runs.empty());
        // The start record sees the lead point 100 mm left of and beyond the corner.
        EXPECT_EQ(runs[0].kind, kSewGroupOrigin);
        ASSERT_EQ(runs[0].points.size(), 1u);
        EXPECT_DOUBLE_EQ(runs[0].points[0].x, -100.0);
        EXPECT_DOUBLE_EQ(runs[0].points[0].y, 100.0);
        // Points are relative to the lead point at (0, 100) mm.
        ASSERT_GE(runs.size(), 2u);
        EXPECT_DOUBLE_EQ(runs[1].points.front().x, 10.0);
        EXPECT_DOUBLE_EQ(runs[1].points.front().y, -90.0);
        if (secondNeedle == 0) {
            EXPECT_EQ(StitchRunKinds(runs), (std::vector<int>{kSewGroupOrigin, kSewGroupSewing}));
            int corners = 0;
            for (const CSewTemplateItem& q : runs[1].points) corners += q.x == 30.0 && q.y == -90.0;
            EXPECT_EQ(corners, 1);   // the shared point is written once
        } else {
            EXPECT_EQ(StitchRunKinds(runs), (std::vector<int>{kSewGroupOrigin, kSewGroupSewing, kSewGroupSewing}));
        }
    }
}

TEST(StitchRunAssembly, SquareMarkFirstInOrderIsTheOrigin) {
    StitchRunPiece f;
    f.AddStraight({{10 * kMM, 10 * kMM}, {30 * kMM, 10 * kMM}}, StitchRunPiece::Mode(kTemplateSewing, 0, 1));
    f.AddStraight({{5 * kMM, 5 * kMM}}, StitchRunPiece::Mode(kTemplateSquareMark, 0, 0));
    const CSewTemplateGroupList runs = BuildFileRuns(f.pattern, 0, {});
    ASSERT_EQ(StitchRunKinds(runs), (std::vector<int>{kSewGroupOrigin, kSewGroupSewing}));
    EXPECT_DOUBLE_EQ(runs[0].points[0].x, 5.0 - 100.0);
    EXPECT_DOUBLE_EQ(runs[0].points[0].y, 5.0);
    EXPECT_DOUBLE_EQ(runs[1].points.front().x, 5.0);
}

TEST(StitchRunAssembly, CuttingLinesNeverGetBackTacks) {
    StitchRunPiece f;
    CTemplateParams laser = StitchRunPiece::Mode(kTemplateLaser);
    laser.startTackTimes = laser.endTackTimes = 3;
    CGPLaserTemplate* t = f.AddStraight({{10 * kMM, 10 * kMM}, {40 * kMM, 10 * kMM}}, laser);
    CStitchRunOptions options;
    options.uniformStart = options.uniformEnd = true;
    CSewTemplateGroupList runs;
    AddTemplateRuns(0, t, options, runs);
    CTaggedPointList plain, mirror;
    t->CalcMachineStitches(0, laser.stitchLengths, plain, mirror);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, kSewGroupLaser);
    EXPECT_EQ(runs[0].needle, kSewNeedleLaser);
    EXPECT_EQ(runs[0].points.size(), plain.size());
}

TEST(StitchRunAssembly, UniformStartCountRaisesOneBackTackTimeToTwo) {
    for (bool uniform : {false, true}) {
        StitchRunPiece f;
        CTemplateParams sew = StitchRunPiece::Mode(kTemplateSewing);
        sew.startTackTimes = 1;
        CGPLaserTemplate* t = f.AddStraight({{10 * kMM, 10 * kMM}, {40 * kMM, 10 * kMM}}, sew);
        CStitchRunOptions options;
        options.uniformStart = uniform;
        CSewTemplateGroupList runs;
        AddTemplateRuns(0, t, options, runs);
        CTaggedPointList plain, mirror;
        t->CalcMachineStitches(0, sew.stitchLengths, plain, mirror);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].points.size() > plain.size(), uniform);
    }
}
