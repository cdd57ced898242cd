#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/pattern_info_dialog.h"
#include "app/pattern_info_placement.h"
#include "settings/config_values.h"

namespace {

// A 300 x 200 window (its frame 4 pixels wider and 24 higher) in a
// 1000 x 800 view.
CInfoPlacementInput InfoPlacementFor(CRect piece) {
    CInfoPlacementInput in;
    in.piece = piece;
    in.clientWidth = 300;
    in.clientHeight = 200;
    in.windowWidth = 304;
    in.windowHeight = 224;
    in.viewRight = 1000;
    in.viewBottom = 800;
    return in;
}

TEST(PatternInfoPlacement, BesideUnderOverOrInTheMiddle) {
    struct Case {
        const char* name;
        CRect piece;
        CPoint at;
    };
    const Case cases[] = {
        {"room below: under the piece", {400, 100, 600, 300}, {400, 300}},
        {"no room below: over it", {400, 500, 600, 700}, {400, 310}},
        {"no room left: right of it, at its top", {50, 300, 250, 500}, {250, 300}},
        {"no room left, low piece: right of it, ending at its top", {50, 650, 250, 790}, {250, 460}},
        {"no room right: left of it", {800, 300, 950, 500}, {490, 300}},
        {"a piece filling the view: the middle", {0, -10, 1000, 810}, {350, 300}},
        {"a place that would leave the view: the middle", {850, -400, 990, -300}, {350, 300}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceInfoBesidePattern(InfoPlacementFor(c.piece)), c.at) << c.name;
}

TEST(PatternInfoLayout, TheDotsButtonSwitchesTheFullFormAndRemembersIt) {
    const CConfigValues saved = Config();
    Config().PatternInfoWide = 0;
    {
        CPatternInfoDlg dialog(CPatternInfoDlg::Host{});
        dialog.show();
        EXPECT_FALSE(dialog.IsExpanded());
        EXPECT_FALSE(dialog.FullPart()->isVisible());
        const int shortHeight = dialog.height();
        QTest::mouseClick(dialog.ExpandButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.IsExpanded());
        EXPECT_TRUE(dialog.FullPart()->isVisible());
        EXPECT_EQ(Config().PatternInfoWide, 1);
        EXPECT_GT(dialog.height(), shortHeight);
        // Only wider: the height is fixed.
        EXPECT_EQ(dialog.maximumHeight(), dialog.height());
        EXPECT_EQ(dialog.minimumHeight(), dialog.height());
        QTest::mouseClick(dialog.ExpandButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.IsExpanded());
        EXPECT_EQ(Config().PatternInfoWide, 0);
        EXPECT_EQ(dialog.height(), shortHeight);
    }
    // The next window opens in the form chosen last.
    Config().PatternInfoWide = 1;
    CPatternInfoDlg full(CPatternInfoDlg::Host{});
    EXPECT_TRUE(full.IsExpanded());
    Config() = saved;
}

}  // namespace
