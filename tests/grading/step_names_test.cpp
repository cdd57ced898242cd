#include <gtest/gtest.h>

#include "grading/point_grade_values.h"
#include "grading/step_names.h"

TEST(GradeStepNames, EachModeNamesWhatAValueIsCountedFrom) {
    // Groups A (S M L, base M) and B (XL XXL, group base XXL).
    const CGradeSizeLayout layout({3, 2}, {1, 1}, 1);
    const std::vector<std::string> names = {"S", "M", "L", "XL", "XXL"};
    EXPECT_EQ(GradeStepNames(layout, names, kStepRelative),
              (std::vector<std::string>{"S - M", "M", "L - M", "XL - XXL", "XXL - M"}));
    EXPECT_EQ(GradeStepNames(layout, names, kStepAbsolute),
              (std::vector<std::string>{"S - M", "M", "L - M", "XL - XXL", "XXL - M"}));
    EXPECT_EQ(GradeStepNames(layout, names, kStepSmallToLarge),
              (std::vector<std::string>{"S - M", "M - L", "L", "XL - XXL", "XXL"}));
    const CGradeSizeLayout wide({4}, {1}, 1);
    EXPECT_EQ(GradeStepNames(wide, {"S", "M", "L", "XL"}, kStepRelative)[3], "XL - L");
    EXPECT_EQ(GradeStepNames(wide, {"S", "M", "L", "XL"}, kStepAbsolute)[3], "XL - M");
}
