// The stitch-line and quilting presets and the settings file: read as the
// window opens, written back before the settings are saved; the one custom
// dash setting goes back from the tool whose dashes changed.
#include <gtest/gtest.h>

#include "app/seam_tool_defaults_sync.h"
#include "settings/config_values.h"
#include "tools/seam/quilt_dialog_request.h"
#include "tools/seam/stitch_dialog_requests.h"
#include "tools/seam/stitch_runs.h"

namespace {

// Restores the settings and both presets after each test.
class SeamToolDefaultsSync : public ::testing::Test {
protected:
    void SetUp() override {
        savedConfig = Config();
        savedStitch = StitchLineDefaults();
        savedQuilt = QuiltDefaults();
        Config().StitchDimA = 15000;
        Config().StitchExtendToBorder = 0;
        Config().StitchCurveDim1 = 70000;
        Config().QuiltCrossing = 1;
        Config().QuiltLineAngle = 30.0;
        Config().QuiltCurveDim1 = 250000;
        Config().CustomDashes = 1;
        Config().CustomDashLength = 50000;
        Config().CustomDashGap = 20000;
        LoadSeamToolDefaults();
    }
    void TearDown() override {
        Config() = savedConfig;
        StitchLineDefaults() = savedStitch;
        QuiltDefaults() = savedQuilt;
    }
    CConfigValues savedConfig;
    CStitchValues savedStitch;
    CQuiltValues savedQuilt;
};

struct SeamDashCase {
    const char* name;
    int stitchDash, quiltDash;   // 0: unchanged
    int expectDash;
};

class SeamToolDashes : public SeamToolDefaultsSync, public ::testing::WithParamInterface<SeamDashCase> {};

}  // namespace

TEST_F(SeamToolDefaultsSync, TheSettingsFileValuesAreTheDialogsPresets) {
    // The dialogs open with the presets in the style's units (10 per mm).
    const CStitchValues stitch = StitchDefaultsInUnits(10);
    EXPECT_EQ(stitch.a1, 15);
    EXPECT_EQ(stitch.stop, 0);
    EXPECT_EQ(stitch.period, 70);
    EXPECT_EQ((std::vector<int>{stitch.dashOn, stitch.dash, stitch.gap}), (std::vector<int>{1, 50, 20}));
    const CQuiltValues quilt = QuiltDefaultsInUnits(10);
    EXPECT_EQ(quilt.crossing, 1);
    EXPECT_DOUBLE_EQ(quilt.lineAngle, 30.0);
    EXPECT_EQ(quilt.period, 250);
    EXPECT_EQ((std::vector<int>{quilt.dashOn, quilt.dash, quilt.gap}), (std::vector<int>{1, 50, 20}));

    // Values confirmed in the dialogs go back.
    CStitchValues confirmed = stitch;
    confirmed.b1 = 40;
    StoreStitchDefaults(confirmed, 10, true);
    CQuiltValues quilted = quilt;
    quilted.crossing = 0;
    StoreQuiltDefaults(quilted, 10);
    StoreSeamToolDefaults();
    EXPECT_EQ(Config().StitchDimB, 40000);
    EXPECT_EQ(Config().StitchDimA, 15000);
    EXPECT_EQ(Config().QuiltCrossing, 0);
}

TEST_P(SeamToolDashes, TheToolWhoseDashesChangedWritesThem) {
    const SeamDashCase& c = GetParam();
    if (c.stitchDash) StitchLineDefaults().dash = c.stitchDash;
    if (c.quiltDash) QuiltDefaults().dash = c.quiltDash;
    StoreSeamToolDefaults();
    EXPECT_EQ(Config().CustomDashLength, c.expectDash);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeamToolDashes,
                         ::testing::Values(SeamDashCase{"Neither", 0, 0, 50000},
                                           SeamDashCase{"TheQuilting", 0, 80000, 80000},
                                           SeamDashCase{"TheStitchLines", 90000, 0, 90000},
                                           SeamDashCase{"BothTheStitchLinesWin", 90000, 80000, 90000}),
                         [](const auto& info) { return std::string(info.param.name); });
