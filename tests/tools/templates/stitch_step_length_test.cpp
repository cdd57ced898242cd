#include <gtest/gtest.h>

#include "tools/base/tool_settings.h"
#include "tools/templates/step_length_text.h"

TEST(StitchStepLengthText, SeparatorsRangeAndFallback) {
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;   // mm
    struct Case {
        const char* text;
        std::vector<int> lengths;   // 100 units per mm
    };
    for (const Case& c : {Case{"0.25,0.3,0.35", {25, 30, 35}}, Case{"0.25，0.3", {25, 30}}, Case{"30", {250}},
                          Case{"  2 + 3 ", {200, 300}}, Case{"", {250}}, Case{"0.05;1", {100}}}) {
        EXPECT_EQ(ParseStepLengthText(c.text, 100), c.lengths) << c.text;
    }
    // The first separator kind of the list that occurs splits first: in
    // "1;2,3" the comma does, so "1;2" is one token (the length parser reads
    // its leading 1) and "2" is never a length of its own.
    EXPECT_EQ(ParseStepLengthText("1;2,3", 100), (std::vector<int>{100, 300}));
    EXPECT_EQ(FormatStepLengthText({25, 30}, 100), "0.25,0.3");
    ToolSettings() = CToolSettings();
}
