#include <gtest/gtest.h>

#include "geometry/unit_choice.h"
#include "geometry/units.h"

TEST(UnitChoice, OpeningClickingAndOk) {
    struct Case {
        const char* name;
        int unit, precision;
        int click;          // radio clicked, -1 none
        int fractionAfter;  // fraction box afterwards, -1 as opened
        std::string selected;
        int writtenUnit, writtenPrecision;
    };
    const Case cases[] = {
        {"cm clicked again", geometry_units::kCentimetre, 100, kUnitChoiceCm, -1, "0.001", 2, 1000},
        {"cm as opened", geometry_units::kCentimetre, 100, -1, -1, "0.01", 2, 100},
        {"1/16 then decimal", geometry_units::kInchFraction, 16, -1, 0, "0.01", 1, 100},
        {"unit 0 with precision 1", geometry_units::kInchFraction, 1, -1, -1, "1", 1, 1},
        {"mm with 1000", geometry_units::kMillimetre, 1000, -1, -1, "0.01", 3, 100},
        {"inch radio with fraction", geometry_units::kInchFraction, 64, kUnitChoiceInch, -1, "1/16", 0, 16},
        {"1/32 and other fractions", geometry_units::kInchFraction, 32, -1, -1, "1/32", 0, 32},
        {"cun", geometry_units::kCun, 10000, -1, -1, "0.0001", 4, 10000},
    };
    for (const Case& c : cases) {
        CUnitChoice u = UnitChoiceOf(c.unit, c.precision);
        if (c.fractionAfter >= 0) u.fraction = c.fractionAfter;
        if (c.click >= 0) ChooseUnitRadio(u, c.click);
        const std::vector<std::string> entries = UnitPrecisionEntries(u);
        const int selected = UnitPrecisionSelection(u);
        ASSERT_LT(selected, static_cast<int>(entries.size())) << c.name;
        EXPECT_EQ(entries[selected], c.selected) << c.name;
        EXPECT_EQ(UnitCodeOf(u), c.writtenUnit) << c.name;
        EXPECT_EQ(UnitPrecisionOf(u, selected), c.writtenPrecision) << c.name;
    }
    EXPECT_EQ(UnitPrecisionEntries(UnitChoiceOf(geometry_units::kMillimetre, 100)).size(), 3u);
    EXPECT_EQ(UnitPrecisionEntries(UnitChoiceOf(geometry_units::kInchFraction, 8)).back(), "1/2048");
    EXPECT_EQ(UnitChoiceOf(7, 100).choice, -1);
}
